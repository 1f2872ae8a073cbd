#pragma once
// A fresh image for a test: every byte 0xFF, as the radio's erased memory.

#include "image/RadioImage.h"

#include <memory>
#include <vector>

inline std::unique_ptr<RadioImage> MakeBlankImage(Byte fill = 0xFF)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(fill);
    return image;
}

// Image offsets whose byte differs between the two images.
inline std::vector<int> ChangedOffsets(const RadioImage& before, const RadioImage& after)
{
    std::vector<int> changed;
    for (int i = 0; i < kImageSize; ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    return changed;
}

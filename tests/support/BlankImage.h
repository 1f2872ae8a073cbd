#pragma once
// A fresh image for a test: every byte 0xFF, as the radio's erased memory.

#include "image/RadioImage.h"

#include <memory>

inline std::unique_ptr<RadioImage> MakeBlankImage(Byte fill = 0xFF)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(fill);
    return image;
}

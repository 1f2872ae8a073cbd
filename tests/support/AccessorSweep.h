#pragma once
// Walks accessor tables on a random image: writing back what was read changes nothing but the bits a
// narrower value mask clears, and writing any value changes only the item's own bits.

#include "image/ItemAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>

namespace accessor_sweep {

inline std::unique_ptr<RadioImage> RandomImage(unsigned seed)
{
    auto image = std::make_unique<RadioImage>();
    std::mt19937 random(seed);
    // No erased bytes (0xFF): some items read an erased byte as 0, so writing back what they read
    // legitimately changes it.
    for (Byte& b : *image)
        b = static_cast<Byte>(random() % 0xFF);
    return image;
}

// Bits of byte i (0 = first) of the item that a write may change, and those it keeps as they were.
inline Byte MaskByte(std::uint32_t mask, int length, int i)
{
    return static_cast<Byte>(mask >> (8 * (length - 1 - i)));
}

// Every byte outside the footprint equal; inside it only bits of `allowed` may differ.
inline void ExpectOnlyFootprintChanged(const RadioImage& before, const RadioImage& after,
                                       const ItemFootprint& f, int recordOffset, const char* name)
{
    const int first = f.imageOffset + recordOffset;
    const int end = first + f.length;
    ASSERT_TRUE(first >= 0 && end <= kImageSize) << name << " lies outside the image";
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + first, after.begin()) &&
                std::equal(before.begin() + end, before.end(), after.begin() + end))
        << name << " changed bytes outside its own";
    for (int i = 0; i < f.length; ++i) {
        const Byte changed = before[first + i] ^ after[first + i];
        EXPECT_EQ(changed & ~MaskByte(f.mask, f.length, i), 0) << name << " changed bits outside its mask";
    }
}

// Writing back what was read: only mask bits outside a nonzero value mask may change (to 0).
inline void ExpectRewriteKeepsBytes(const RadioImage& before, const RadioImage& after, const ItemFootprint& f,
                                    int recordOffset, const char* name)
{
    const std::uint32_t cleared = f.valueMask != 0 ? f.mask & ~f.valueMask : 0;
    for (int i = 0; i < f.length; ++i) {
        const int at = f.imageOffset + recordOffset + i;
        EXPECT_EQ(after[at], before[at] & ~MaskByte(cleared, f.length, i)) << name << " byte " << i;
    }
    ExpectOnlyFootprintChanged(before, after, f, recordOffset, name);
}

inline void SweepPlain(std::span<const ItemAccessorRow> rows, unsigned seed = 1)
{
    std::mt19937 random(seed);
    const auto before = RandomImage(seed);
    auto image = std::make_unique<RadioImage>();
    for (const ItemAccessorRow& row : rows) {
        *image = *before;
        if (row.get && row.set) {
            row.set(image->data(), row.get(image->data()));
            ExpectRewriteKeepsBytes(*before, *image, row.footprint, 0, row.name);
        }
        if (row.set) {
            *image = *before;
            row.set(image->data(), static_cast<int>(random()));
            ExpectOnlyFootprintChanged(*before, *image, row.footprint, 0, row.name);
        }
    }
}

inline void SweepIndexed(std::span<const IndexedItemAccessorRow> rows, unsigned seed = 2)
{
    std::mt19937 random(seed);
    const auto before = RandomImage(seed);
    auto image = std::make_unique<RadioImage>();
    for (const IndexedItemAccessorRow& row : rows) {
        for (int index : {0, row.count - 1}) {
            const int recordOffset = index * row.stride;
            *image = *before;
            if (row.get && row.set) {
                row.set(image->data(), index, row.get(image->data(), index));
                ExpectRewriteKeepsBytes(*before, *image, row.footprint, recordOffset, row.name);
            }
            if (row.set) {
                *image = *before;
                row.set(image->data(), index, static_cast<int>(random()));
                ExpectOnlyFootprintChanged(*before, *image, row.footprint, recordOffset, row.name);
            }
        }
    }
}

} // namespace accessor_sweep

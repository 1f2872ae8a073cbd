#pragma once
// Test images for the frequency code, built from raw bytes so that a layout error in the code under test
// cannot be mirrored by the fixture.

#include "image/RadioImage.h"
#include "support/BlankImage.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace pll_test {

constexpr int kPage0 = 0x1000;
constexpr int kChannelBase = 0xC000;

inline int RecordOffset(int channel, int byte)
{
    return kChannelBase + 64 * channel + byte;
}

// Page 0 PLL data: reference oscillator and first IF in kHz, oscillator side, reference dividers 1-8.
inline void PutPllReference(Byte* image, int referenceKhz, int ifKhz, int side,
                            std::initializer_list<int> dividers)
{
    image[kPage0 + 0xB5] = static_cast<Byte>(referenceKhz);
    image[kPage0 + 0xB6] = static_cast<Byte>(referenceKhz >> 8);
    for (int i = 0; i < 4; ++i)
        image[kPage0 + 0xB1 + i] = static_cast<Byte>(ifKhz >> (8 * i));
    image[kPage0 + 0xB0] = static_cast<Byte>((image[kPage0 + 0xB0] & 0xFE) | side);
    int i = 0;
    for (int divider : dividers) {
        Byte* word = image + kPage0 + 0xB9 + 6 * i++;
        word[0] = static_cast<Byte>((word[0] & 0xF0) | (divider >> 4));
        word[1] = static_cast<Byte>((word[1] & 0x0F) | ((divider & 0x0F) << 4));
    }
}

inline void PutReferenceIndexes(Byte* image, int channel, int rxIndex, int txIndex)
{
    image[RecordOffset(channel, 0x13)] = static_cast<Byte>(rxIndex << 4 | txIndex);
}

inline void Put24(Byte* at, std::uint32_t mask, std::uint32_t value)
{
    std::uint32_t word = at[0] << 16 | at[1] << 8 | at[2];
    word = (word & ~mask) | (value & mask);
    at[0] = static_cast<Byte>(word >> 16);
    at[1] = static_cast<Byte>(word >> 8);
    at[2] = static_cast<Byte>(word);
}

// rxTx 0 receive, 1 transmit: fraction at record 0x14 / 0x1A, N at 0x17 / 0x1D, both shifted by 4.
inline void PutWord(Byte* image, int channel, int rxTx, int n, int fraction)
{
    Put24(image + RecordOffset(channel, rxTx == 0 ? 0x14 : 0x1A), 0x3FFFF0,
          static_cast<std::uint32_t>(fraction) << 4);
    Put24(image + RecordOffset(channel, rxTx == 0 ? 0x17 : 0x1D), 0x7FFF0,
          static_cast<std::uint32_t>(n) << 4);
}

// 12.8 MHz reference, IF 45.1 MHz, the given oscillator side; REF 1 divides by 100 (128 kHz steps, one
// fraction unit 0.48828125 Hz), REF 2 by 0; channels select REF 1 for both directions.
inline std::unique_ptr<RadioImage> MakePllImage(int side = 1)
{
    auto image = MakeBlankImage();
    PutPllReference(image->data(), 12800, 45100, side, {100, 0, 50, 25, 200, 10, 5, 1});
    for (int channel = 0; channel < kChannelCount; ++channel)
        PutReferenceIndexes(image->data(), channel, 0, 0);
    return image;
}

inline std::string Mhz5(double mhz)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", mhz);
    return text;
}

} // namespace pll_test

#pragma once
// A small image for the channel edit rules and the grid model, set byte by byte: a UHF band 400-470 MHz,
// the PLL references of PllTestImage.h, every channel step permitted, a group and channel count, and
// channel records of zeros (all fields off, TX off) that are all in use.

#include "PllTestImage.h"

#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"

namespace rule_test {

using pll_test::RecordOffset;
using pll_test::kPage0;
constexpr int kPage1 = 0x1000 + 512;
constexpr int kPresenceBits = 0x1000 + 0x4E * 512;

inline void PutBandEdges(Byte* image, int lower100kHz, int upper100kHz)
{
    image[kPage0 + 0x25] = static_cast<Byte>(lower100kHz >> 8);
    image[kPage0 + 0x26] = static_cast<Byte>(lower100kHz);
    image[kPage0 + 0x27] = static_cast<Byte>(upper100kHz >> 8);
    image[kPage0 + 0x28] = static_cast<Byte>(upper100kHz);
}

// Sign and magnitude, little-endian, 100 kHz units.
inline void PutDefaultSplit(Byte* image, int split100kHz)
{
    std::uint32_t word = static_cast<std::uint32_t>(split100kHz < 0 ? -split100kHz : split100kHz);
    if (split100kHz < 0)
        word |= 0x80000000u;
    for (int i = 0; i < 4; ++i)
        image[0x1D000 + i] = static_cast<Byte>(word >> (8 * i));
}

inline bool IsPresent(const RadioImage& image, int channel)
{
    return (image[kPresenceBits + channel / 8] & (0x80 >> channel % 8)) == 0;
}

inline void PutPresent(Byte* image, int channel, bool present)
{
    Byte& bits = image[kPresenceBits + channel / 8];
    bits = static_cast<Byte>(present ? bits & ~(0x80 >> channel % 8) : bits | (0x80 >> channel % 8));
}

// The AUS firmware on a UHF "ud" mobile of the keypad kind 5: the radio that has no Power(H) level 1.
inline void MakeAusUdMobileKind5(Byte* image)
{
    WriteModelIdentity(image, {kProductMobile, 0, 4, 3, 3, 2});
    SetFlashItem(kFlashKeypadHighNibble, image, 0, 0, 5);
    image[0x003] = kFirmwareAus; // EEPROM firmware variant
}

// Firmware 1.10 with 1 Group Mode set.
inline void PutOneGroupMode(Byte* image, bool firmware110)
{
    image[0x000] = 0x01; // EEPROM firmware version, BCD
    image[0x001] = firmware110 ? 0x10 : 0x09;
    image[kPage1 + 0x10C] = 0x02;
}

inline std::unique_ptr<RadioImage> MakeRuleImage(int groupCount = 4, int capacity = 80)
{
    auto image = MakeBlankImage(0x00);
    Byte* bytes = image->data();
    pll_test::PutPllReference(bytes, 12800, 45100, 1, {100, 0, 50, 25, 200, 10, 5, 1});
    PutBandEdges(bytes, 4000, 4700);
    bytes[kPage0 + 0x1C] = static_cast<Byte>(groupCount);
    bytes[kPage0 + 0x1D] = static_cast<Byte>(capacity);
    bytes[kPage0 + 0x50] = 0x00; // every channel step permitted
    bytes[kPage1 + 0x05] = 0x01; // narrowband rule switched off: W/N stays as the test sets it
    PutDefaultSplit(bytes, 0);
    return image;
}

} // namespace rule_test

#pragma once
// Firmware version 1.second.third.fourth as the radio stores it: BCD digits in EEPROM bytes 0, 1, 4 and 5,
// written byte by byte so that a layout error in the code under test cannot be mirrored here.

#include "image/RadioImage.h"

inline void SetFirmware(RadioImage& image, int second, int third, int fourth)
{
    const auto bcd = [](int value) { return static_cast<Byte>((value / 10) << 4 | value % 10); };
    image[0] = 0x01;
    image[1] = bcd(second);
    image[4] = bcd(third);
    image[5] = bcd(fourth);
}

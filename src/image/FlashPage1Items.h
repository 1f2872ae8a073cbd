#pragma once
// Flash page 1: the radio's common operating settings (identity block, serial number, switches, keys,
// panel, emergency and passwords).

#include "image/ItemAccessors.h"

#include <span>

constexpr int kFlashPage1 = 1;

// Plain pairs: (getter, setter, page, offset, length, mask, valueMask).
#define RD_FLASH_PAGE1_PAIRS(X)                                                                                   \
    X(GetHardwareCode, SetHardwareCode, kFlashPage1, 0x050, 4, 0xFFFFFFFF, 0)                                     \
    X(GetSerialNumberHead, SetSerialNumberHead, kFlashPage1, 0x056, 1, 0xF0, 0)                                   \
    X(GetSerialNumberLetter, SetSerialNumberLetter, kFlashPage1, 0x056, 1, 0x0F, 0)                               \
    X(GetSerialNumberByte, SetSerialNumberByte, kFlashPage1, 0x057, 1, 0xFF, 0)                                   \
    X(GetSerialNumberWord, SetSerialNumberWord, kFlashPage1, 0x058, 2, 0xFFFF, 0)                                 \
    X(GetOneGroupMode, SetOneGroupMode, kFlashPage1, 0x10C, 1, 0x02, 0)

RD_FLASH_PAGE1_PAIRS(RD_DECLARE_PAIR)

// Every accessor pair of the page, for tests and benchmarks.
std::span<const ItemAccessorRow> FlashPage1Accessors();

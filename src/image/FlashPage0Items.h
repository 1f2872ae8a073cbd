#pragma once
// Flash page 0: what the radio is and how its hardware is built (identity, capacity, display and keypad,
// band edges, squelch and VOX timing, DCS, first IF and PLL references).

#include "image/ItemAccessors.h"

#include <span>

constexpr int kFlashPage0 = 0;

// Plain pairs: (getter, setter, page, offset, length, mask, valueMask).
#define RD_FLASH_PAGE0_PAIRS(X)                                                                              \
    X(GetProductType, SetProductType, kFlashPage0, 0x018, 1, 0x30, 0)                                        \
    X(GetSafetyType, SetSafetyType, kFlashPage0, 0x018, 1, 0x0F, 0)                                          \
    X(GetBandType, SetBandType, kFlashPage0, 0x01A, 1, 0xE0, 0)                                              \
    X(GetFrequencyType, SetFrequencyType, kFlashPage0, 0x01A, 1, 0x1F, 0)                                    \
    X(GetMaxGroup, SetMaxGroup, kFlashPage0, 0x01C, 1, 0xFF, 0)                                              \
    X(GetMaxChannel, SetMaxChannel, kFlashPage0, 0x01D, 1, 0xFF, 0)                                          \
    X(GetKeypadType, SetKeypadType, kFlashPage0, 0x01E, 1, 0x0F, 0)                                          \
    X(GetChannelSelectorType, SetChannelSelectorType, kFlashPage0, 0x01F, 1, 0xF0, 0)                        \
    X(GetDisplayType, SetDisplayType, kFlashPage0, 0x01F, 1, 0x0F, 0)                                        \
    X(GetDisplayDigit, SetDisplayDigit, kFlashPage0, 0x020, 1, 0x0F, 0)                                      \
    X(GetRemoteControlHead, SetRemoteControlHead, kFlashPage0, 0x024, 1, 0x10, 0)                            \
    X(GetOptionBoard, SetOptionBoard, kFlashPage0, 0x024, 1, 0x01, 0)                                        \
    X(GetChannelStep, SetChannelStep, kFlashPage0, 0x050, 1, 0xF0, 0)                                        \
    X(GetSqlStabilityTime, SetSqlStabilityTime, kFlashPage0, 0x051, 1, 0xFF, 0)                              \
    X(GetSqlReleaseTime, SetSqlReleaseTime, kFlashPage0, 0x052, 1, 0xFF, 0)                                  \
    X(GetSqlAttackTime, SetSqlAttackTime, kFlashPage0, 0x053, 1, 0xFF, 0)                                    \
    X(GetSqlHysteresis, SetSqlHysteresis, kFlashPage0, 0x054, 1, 0xFF, 0)                                    \
    X(GetVoxOffsetStep, SetVoxOffsetStep, kFlashPage0, 0x055, 1, 0xFF, 0)                                    \
    X(GetVoxHysteresis, SetVoxHysteresis, kFlashPage0, 0x056, 1, 0xFF, 0)                                    \
    X(GetTailEliminationTime, SetTailEliminationTime, kFlashPage0, 0x05B, 1, 0xFF, 0)                        \
    X(GetRxDcsData, SetRxDcsData, kFlashPage0, 0x0B0, 1, 0x80, 0)                                            \
    X(GetTxDcsData, SetTxDcsData, kFlashPage0, 0x0B0, 1, 0x40, 0)                                            \
    X(GetLocalOffset, SetLocalOffset, kFlashPage0, 0x0B0, 1, 0x01, 0)                                        \
    X(GetStandardRxPllRef, SetStandardRxPllRef, kFlashPage0, 0x0B7, 1, 0xF0, 0)                              \
    X(GetStandardTxPllRef, SetStandardTxPllRef, kFlashPage0, 0x0B7, 1, 0x0F, 0)

RD_FLASH_PAGE0_PAIRS(RD_DECLARE_PAIR)

// Values joined from one-byte items: the band edges big-endian, first IF and reference crystal little-endian.
int GetMinFrequency(const Byte* image);
int SetMinFrequency(Byte* image, int value);
int GetMaxFrequency(const Byte* image);
int SetMaxFrequency(Byte* image, int value);
int GetFirstIfFrequency(const Byte* image);
int SetFirstIfFrequency(Byte* image, int value);
int GetRefXtal(const Byte* image);
int SetRefXtal(Byte* image, int value);

// Direct items: their users call the primitives with these descriptors.
inline constexpr FlashItemDescriptor kFlashModelSubType{kFlashPage0, 0x019, 1, 0x0F, 0};
inline constexpr FlashItemDescriptor kFlashKeypadHighNibble{kFlashPage0, 0x01E, 1, 0xF0,
                                                            0}; // 5: one mobile variant
// PLL reference divider k + 1 (k = 0-7): the low nibble of the first byte and the high nibble of the second.
inline constexpr FlashItemDescriptor kFlashPllReferenceDivider{kFlashPage0, 0x0B9, 2, 0x0FF0, 0};
constexpr int kPllReferenceDividerStride = 6;
constexpr int kPllReferenceDividerCount = 8;

// Every accessor pair of the page, for tests and benchmarks.
std::span<const ItemAccessorRow> FlashPage0Accessors();

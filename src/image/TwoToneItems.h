#pragma once
// Flash pages 7 to 9 (descriptor offsets 0x000-0x5FF of page 7): 2-Tone signalling. The common 2-Tone
// settings, 16 systems of 16 bytes, 16 decode entries of 32 bytes and 16 encode entries of 32 bytes. The
// user tones that the tone codes name, with their frequencies and decode windows, are in ToneTableItems.h.

#include "image/ItemAccessors.h"

#include <span>

constexpr int kFlashPage7 = 7;

constexpr int kTwoToneSystemBase = 0x100;
constexpr int kTwoToneSystemStride = 16;
constexpr int kTwoToneSystemCount = 16;
constexpr int kTwoToneDecodeBase = 0x200;
constexpr int kTwoToneEncodeBase = 0x400;
constexpr int kTwoToneEntryStride = 32;
constexpr int kTwoToneEntryCount = 16;
constexpr int kTwoToneCodeCount = 16; // decode codes 1-16 of a system

// Common settings (2-Tone Setting dialog): (getter, setter, page, offset, length, mask, valueMask).
#define RD_TWO_TONE_COMMON_PAIRS(X)                                                                          \
    X(Get2ToneGroupTone, Set2ToneGroupTone, kFlashPage7, 0x000, 1, 0x30, 0)                                  \
    X(Get2ToneGroupToneCode, Set2ToneGroupToneCode, kFlashPage7, 0x000, 1, 0x0F, 0)                          \
    X(Get2ToneDecodePrecision, Set2ToneDecodePrecision, kFlashPage7, 0x001, 1, 0xFF, 0)                      \
    X(Get2ToneBeepRepeatInterval, Set2ToneBeepRepeatInterval, kFlashPage7, 0x005, 1, 0xFF, 0)                \
    X(Get2ToneCallBeepLevel, Set2ToneCallBeepLevel, kFlashPage7, 0x006, 1, 0xFF, 0)                          \
    X(Get2ToneCall1EncodeCode, Set2ToneCall1EncodeCode, kFlashPage7, 0x00A, 1, 0xFF, 0)                      \
    X(Get2ToneCall2EncodeCode, Set2ToneCall2EncodeCode, kFlashPage7, 0x00B, 1, 0xFF, 0)                      \
    X(Get2ToneCall3EncodeCode, Set2ToneCall3EncodeCode, kFlashPage7, 0x00C, 1, 0xFF, 0)                      \
    X(Get2ToneCall4EncodeCode, Set2ToneCall4EncodeCode, kFlashPage7, 0x00D, 1, 0xFF, 0)                      \
    X(Get2ToneCall5EncodeCode, Set2ToneCall5EncodeCode, kFlashPage7, 0x00E, 1, 0xFF, 0)

RD_TWO_TONE_COMMON_PAIRS(RD_DECLARE_PAIR)

// Decode codes of system s (one pair per system, in system order): bit c (decode code c + 1) of the 16-bit
// array at 0x10E + 16 s, least significant bit of the lower byte first; 1 = the code belongs to the system.
// Pairs (image, code[, on]): (getter, setter, page, offset of the array, number of codes).
#define RD_TWO_TONE_SYSTEM_DECODE_CODES(X)                                                                   \
    X(Get2ToneSystem1DecodeCode, Set2ToneSystem1DecodeCode, kFlashPage7, 0x10E, kTwoToneCodeCount)           \
    X(Get2ToneSystem2DecodeCode, Set2ToneSystem2DecodeCode, kFlashPage7, 0x11E, kTwoToneCodeCount)           \
    X(Get2ToneSystem3DecodeCode, Set2ToneSystem3DecodeCode, kFlashPage7, 0x12E, kTwoToneCodeCount)           \
    X(Get2ToneSystem4DecodeCode, Set2ToneSystem4DecodeCode, kFlashPage7, 0x13E, kTwoToneCodeCount)           \
    X(Get2ToneSystem5DecodeCode, Set2ToneSystem5DecodeCode, kFlashPage7, 0x14E, kTwoToneCodeCount)           \
    X(Get2ToneSystem6DecodeCode, Set2ToneSystem6DecodeCode, kFlashPage7, 0x15E, kTwoToneCodeCount)           \
    X(Get2ToneSystem7DecodeCode, Set2ToneSystem7DecodeCode, kFlashPage7, 0x16E, kTwoToneCodeCount)           \
    X(Get2ToneSystem8DecodeCode, Set2ToneSystem8DecodeCode, kFlashPage7, 0x17E, kTwoToneCodeCount)           \
    X(Get2ToneSystem9DecodeCode, Set2ToneSystem9DecodeCode, kFlashPage7, 0x18E, kTwoToneCodeCount)           \
    X(Get2ToneSystem10DecodeCode, Set2ToneSystem10DecodeCode, kFlashPage7, 0x19E, kTwoToneCodeCount)         \
    X(Get2ToneSystem11DecodeCode, Set2ToneSystem11DecodeCode, kFlashPage7, 0x1AE, kTwoToneCodeCount)         \
    X(Get2ToneSystem12DecodeCode, Set2ToneSystem12DecodeCode, kFlashPage7, 0x1BE, kTwoToneCodeCount)         \
    X(Get2ToneSystem13DecodeCode, Set2ToneSystem13DecodeCode, kFlashPage7, 0x1CE, kTwoToneCodeCount)         \
    X(Get2ToneSystem14DecodeCode, Set2ToneSystem14DecodeCode, kFlashPage7, 0x1DE, kTwoToneCodeCount)         \
    X(Get2ToneSystem15DecodeCode, Set2ToneSystem15DecodeCode, kFlashPage7, 0x1EE, kTwoToneCodeCount)         \
    X(Get2ToneSystem16DecodeCode, Set2ToneSystem16DecodeCode, kFlashPage7, 0x1FE, kTwoToneCodeCount)

RD_TWO_TONE_SYSTEM_DECODE_CODES(RD_DECLARE_INDEXED_PAIR)

// Grid setters of the (value, image, record) shape: (setter, page, offset, length, mask, valueMask, stride,
// count).
#define RD_TWO_TONE_RECORD_SETTERS(X)                                                                        \
    X(Set2ToneSystemCdComp, kFlashPage7, 0x103, 1, 0x02, 0, kTwoToneSystemStride, kTwoToneSystemCount)       \
    X(Set2ToneDecodeLedColorHigh, kFlashPage7, 0x203, 1, 0x02, 0, kTwoToneEntryStride, kTwoToneEntryCount)   \
    X(Set2ToneDecodeLedColorLow, kFlashPage7, 0x203, 1, 0x01, 0, kTwoToneEntryStride, kTwoToneEntryCount)    \
    X(Set2ToneDecodeAlertRepeat, kFlashPage7, 0x205, 1, 0xFF, 0, kTwoToneEntryStride, kTwoToneEntryCount)

RD_TWO_TONE_RECORD_SETTERS(RD_DECLARE_VALUE_FIRST_SETTER)

// Direct items: the dialog and the grids call the primitives with these descriptors (records: index = the
// record number, stride = the record size).

// Lead in and lead out delays in units of 10 ms (typed in ms).
inline constexpr FlashItemDescriptor kTwoToneLeadInDelay{kFlashPage7, 0x002, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneLeadOutDelay{kFlashPage7, 0x003, 1, 0xFF, 0};

// System records (stride kTwoToneSystemStride).
inline constexpr FlashItemDescriptor kTwoToneSystemCallCode{kFlashPage7, 0x100, 1, 0x0F, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemSyncMute{kFlashPage7, 0x101, 1, 0x10, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemDuty{kFlashPage7, 0x101, 1, 0x02, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemAutoResetBeep{kFlashPage7, 0x101, 1, 0x01, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemAutoResetTime{kFlashPage7, 0x102, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemMoniSw{kFlashPage7, 0x103, 1, 0xC0, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemChSw{kFlashPage7, 0x103, 1, 0x30, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemPttSw{kFlashPage7, 0x103, 1, 0x08, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemCdComp{kFlashPage7, 0x103, 1, 0x02, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemSprImp{kFlashPage7, 0x103, 1, 0x01, 0};
// Tone period times in units of 50 ms (a value v shows as v / 20 s; 0 = not used).
inline constexpr FlashItemDescriptor kTwoToneSystemTonePeriod1st{kFlashPage7, 0x104, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemTonePeriod2nd{kFlashPage7, 0x105, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneSystemTonePeriodGrp{kFlashPage7, 0x106, 1, 0xFF, 0};
// The decode-code bit array of a system: SetFlashBitLsb / GetFlashBitLsb with bit = code.
inline constexpr FlashItemDescriptor kTwoToneSystemDecodeCodes{kFlashPage7, 0x10E, 1, 0x01, 0};

// Decode entries (stride kTwoToneEntryStride). LED Color is high x 2 + low.
inline constexpr FlashItemDescriptor kTwoToneDecodeFirstTone{kFlashPage7, 0x200, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeSecondTone{kFlashPage7, 0x201, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeCallDisp{kFlashPage7, 0x202, 1, 0x30, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeAfMute{kFlashPage7, 0x202, 1, 0x03, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeLed{kFlashPage7, 0x203, 1, 0x70, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeLedColorHigh{kFlashPage7, 0x203, 1, 0x02, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeLedColorLow{kFlashPage7, 0x203, 1, 0x01, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeAlertMode{kFlashPage7, 0x204, 1, 0x30, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeAlertRepeat{kFlashPage7, 0x205, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneDecodeAlertBeep{kFlashPage7, 0x206, 1, 0xF0, 0};

// Encode entries (stride kTwoToneEntryStride).
inline constexpr FlashItemDescriptor kTwoToneEncodeFirstTone{kFlashPage7, 0x400, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneEncodeSecondTone{kFlashPage7, 0x402, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kTwoToneEncodeSel{kFlashPage7, 0x405, 1, 0x80, 0};

// Every accessor of the area, for tests and benchmarks: the common pairs; the decode-code pairs and the
// record setters (adapted to (image, index, value)).
std::span<const ItemAccessorRow> TwoToneAccessors();
std::span<const IndexedItemAccessorRow> TwoToneIndexedAccessors();

/*
 * Describes where each 5-Tone value sits in the radio's flash image and declares the functions
 * that read and write it. Most items are rows of macro lists: one list is expanded with different
 * macros to declare, define and tabulate its accessors, so page, offset and mask are written once.
 * Fields that the grids handle themselves are plain descriptors instead, giving the place in
 * record 0, and the caller supplies the record index and the stride. Argument order differs
 * between lists: ordinary setters take the value last, grid-column setters take it first. The few
 * functions written by hand cover texts and values composed from several fields.
 */
#pragma once
// 5-Tone signalling data.
//
// Flash page 0x0A: the common settings at the start of the page and, from offset 0x200, thirty-two 32-byte
// system records. Bytes 0x00-0x10 of a system record repeat the layout of the common bytes 0x00-0x10 (the
// simple setup mode copies the common values into every system); each record ends with a 32-bit map of the
// decode codes the system listens for.
//
// Flash page 0x0D: thirty-two 32-byte decode records (record 31 is the group entry "Grp") and, from offset
// 0x400, thirty-two 32-byte encode entries. A code is a digit count and eight 4-bit digits, digit 1 in the
// high nibble of byte 0x01. Flash page 0x11 holds the hundred 16-byte status text records.

#include "image/ItemAccessors.h"

#include <span>
#include <string>

// Common settings and system records share this page. The highest common item here is at 0x28,
// well below the first system record at 0x200, so the two groups do not overlap.
constexpr int kFiveToneCommonPage = 0x0A;
// The index n counts from 0, while the decode map accessors carry system numbers from 1. System 5
// is therefore index 4 and starts at 0x200 + 32 x 4 = 0x280.
constexpr int kFiveToneSystemStride = 32; // system n at page offset 0x200 + 32 x n
// The records fill 0x200 to 0x5FF. The decode maps are listed one row per system, so a change of
// this count also needs rows added to or removed from that list.
constexpr int kFiveToneSystemCount = 32;
// The map takes the last four bytes of a record, 0x1C to 0x1F. Decode code 1 is bit 7 of byte
// 0x1C, and decode code 10 (k = 9) is bit 6 of byte 0x1D.
constexpr int kFiveToneDecodeMapBits = 32; // decode code k + 1 is bit k, most significant bit first

// Decode records take 0x000 to 0x3FF of this page and encode entries 0x400 to 0x7FF, so a decode
// field and its encode counterpart often differ only by 0x400, as the digit counts at 0x00 and
// 0x400 do.
constexpr int kFiveToneCodePage = 0x0D;
// Serves both tables of the code page. The encode descriptors already include the 0x400 base, so
// the same index and stride arithmetic works for either one: encode index 2 has its digit count at
// 0x400 + 64 = 0x440.
constexpr int kFiveToneCodeStride = 32;
// Thirty-two records of 32 bytes end at 0x3FF, directly before the first encode entry. A larger
// count would make the decode accessors reach into the encode table.
constexpr int kFiveToneDecodeRecordCount = 32; // records 0-30 are decode codes 1-31
// Lies inside the decode record count, so the ordinary decode accessors reach it like any other
// record. Its bytes start at 31 x 32 = 0x3E0.
constexpr int kFiveToneGroupDecodeRecord = 31; // shown as "Grp"
// Entry numbers start at 1 but the indexed accessors start at 0, so subtract 1 before calling
// them. Entry 32 is index 31 and starts at 0x400 + 0x3E0 = 0x7E0.
constexpr int kFiveToneEncodeEntryCount = 32;  // entry e (1-32) at index e - 1
// The accessors take the column counted from 0, so column 1 is passed as 0 and is bit 7, and
// column 8 is passed as 7 and is bit 0.
constexpr int kFiveToneInputDigitBits = 8;     // input digit column i is bit 7 - (i - 1)
// Eight 4-bit digits fill bytes 0x01 to 0x04 of a record. The stored count can hold up to 15, so
// this limit, and not the count, bounds a loop over digits.
constexpr int kFiveToneMaxCodeDigits = 8;
// Valid indexes are 0 to 99. At 16 bytes a record the table spans 1600 bytes, and the text itself
// uses the first 8 bytes of its record.
constexpr int kFiveToneStatusTextCount = 100;

// ---- Common settings, page 0x0A: (getter, setter, page, offset, length, mask, valueMask) ----
#define RD_FIVE_TONE_COMMON_PAIRS(X)                                                                         \
    X(Get5ToneSetupMode, Set5ToneSetupMode, kFiveToneCommonPage, 0x00, 1, 0x03, 0)                           \
    X(Get5ToneTagDisplay, Set5ToneTagDisplay, kFiveToneCommonPage, 0x01, 1, 0x80, 0)                         \
    X(Get5ToneAniDisplay, Set5ToneAniDisplay, kFiveToneCommonPage, 0x01, 1, 0x40, 0)                         \
    X(Get5ToneSignalMute, Set5ToneSignalMute, kFiveToneCommonPage, 0x01, 1, 0x08, 0)                         \
    X(Get5ToneEmergencySideTone, Set5ToneEmergencySideTone, kFiveToneCommonPage, 0x01, 1, 0x04, 0)           \
    X(Get5ToneCallSideTone, Set5ToneCallSideTone, kFiveToneCommonPage, 0x01, 1, 0x02, 0)                     \
    X(Get5ToneAniSideTone, Set5ToneAniSideTone, kFiveToneCommonPage, 0x01, 1, 0x01, 0)                       \
    X(Get5ToneMinimumDecodeDigit, Set5ToneMinimumDecodeDigit, kFiveToneCommonPage, 0x02, 1, 0xE0, 0)         \
    X(Get5ToneSignalingMonitorMode, Set5ToneSignalingMonitorMode, kFiveToneCommonPage, 0x02, 1, 0x0C, 0)     \
    X(Get5ToneRepeatTone, Set5ToneRepeatTone, kFiveToneCommonPage, 0x03, 1, 0xF0, 0)                         \
    X(Get5ToneGroupTone, Set5ToneGroupTone, kFiveToneCommonPage, 0x03, 1, 0x0F, 0)                           \
    X(Get5ToneLastGapTone, Set5ToneLastGapTone, kFiveToneCommonPage, 0x04, 1, 0x1F, 0)                       \
    X(Get5TonePeriodicAniTime, Set5TonePeriodicAniTime, kFiveToneCommonPage, 0x05, 1, 0xFF, 0)               \
    X(Get5ToneAniLockoutPeriod, Set5ToneAniLockoutPeriod, kFiveToneCommonPage, 0x06, 1, 0xFF, 0)             \
    X(Get5ToneTranspondDelay, Set5ToneTranspondDelay, kFiveToneCommonPage, 0x07, 1, 0xFF, 0)                 \
    X(Get5ToneClearToTranspondTime, Set5ToneClearToTranspondTime, kFiveToneCommonPage, 0x08, 1, 0xFF, 0)     \
    X(Get5ToneAutoTxTime, Set5ToneAutoTxTime, kFiveToneCommonPage, 0x09, 1, 0xFF, 0)                         \
    X(Get5ToneLeadInDelay, Set5ToneLeadInDelay, kFiveToneCommonPage, 0x0A, 1, 0xFF, 0)                       \
    X(Get5ToneExtend1stTone, Set5ToneExtend1stTone, kFiveToneCommonPage, 0x0B, 1, 0xFF, 0)                   \
    X(Get5ToneSecondLastGapTime, Set5ToneSecondLastGapTime, kFiveToneCommonPage, 0x0C, 1, 0xFF, 0)           \
    X(Get5ToneLastGapTime, Set5ToneLastGapTime, kFiveToneCommonPage, 0x0D, 1, 0xFF, 0)                       \
    X(Get5ToneLeadOutDelay, Set5ToneLeadOutDelay, kFiveToneCommonPage, 0x0E, 1, 0xFF, 0)                     \
    X(Get5ToneAckDecodeTime, Set5ToneAckDecodeTime, kFiveToneCommonPage, 0x0F, 1, 0xFF, 0)                   \
    X(Get5ToneTranspondAckRetry, Set5ToneTranspondAckRetry, kFiveToneCommonPage, 0x10, 1, 0xFF, 0)           \
    X(Get5TonePttCall, Set5TonePttCall, kFiveToneCommonPage, 0x11, 1, 0x80, 0)                               \
    X(Get5ToneCall1EncodeCode, Set5ToneCall1EncodeCode, kFiveToneCommonPage, 0x12, 1, 0xFF, 0)               \
    X(Get5ToneCall2EncodeCode, Set5ToneCall2EncodeCode, kFiveToneCommonPage, 0x13, 1, 0xFF, 0)               \
    X(Get5ToneCall3EncodeCode, Set5ToneCall3EncodeCode, kFiveToneCommonPage, 0x14, 1, 0xFF, 0)               \
    X(Get5ToneCall4EncodeCode, Set5ToneCall4EncodeCode, kFiveToneCommonPage, 0x15, 1, 0xFF, 0)               \
    X(Get5ToneCall5EncodeCode, Set5ToneCall5EncodeCode, kFiveToneCommonPage, 0x16, 1, 0xFF, 0)               \
    X(Get5ToneEmergencyEncodeCode, Set5ToneEmergencyEncodeCode, kFiveToneCommonPage, 0x17, 1, 0xFF, 0)       \
    X(Get5ToneBeepRepeatInterval, Set5ToneBeepRepeatInterval, kFiveToneCommonPage, 0x1B, 1, 0xFF, 0)         \
    X(Get5ToneCallBeepLevel, Set5ToneCallBeepLevel, kFiveToneCommonPage, 0x1D, 1, 0xFF, 0)                   \
    X(Get5ToneFirstLeadInTone, Set5ToneFirstLeadInTone, kFiveToneCommonPage, 0x1E, 1, 0xFF, 0)               \
    X(Get5ToneStatusGapTime, Set5ToneStatusGapTime, kFiveToneCommonPage, 0x1F, 1, 0xFF, 0)                   \
    X(Get5ToneIdRecord, Set5ToneIdRecord, kFiveToneCommonPage, 0x20, 1, 0x80, 0)                             \
    X(Get5ToneAutoResetBeep, Set5ToneAutoResetBeep, kFiveToneCommonPage, 0x20, 1, 0x01, 0)                   \
    X(Get5ToneDecodePrecision, Set5ToneDecodePrecision, kFiveToneCommonPage, 0x22, 1, 0xFF, 0)               \
    X(Get5ToneLeadInToneGapTime, Set5ToneLeadInToneGapTime, kFiveToneCommonPage, 0x28, 1, 0xFF, 0)

// "Display Digit" and "Compare Digit" 1-8: bit arrays of one byte, digit d is bit d - 1 (least significant
// bit first, GetFlashBitLsb / SetFlashBitLsb); a digit's box is checked when its bit is 0.
inline constexpr FlashItemDescriptor kFiveToneDisplayDigitBits{kFiveToneCommonPage, 0x18, 1, 0x01, 0};
// The polarity is inverted, so a byte of 0x00 means all eight boxes are checked and 0xFF means
// none. A byte of 0xFB has only bit 2 clear, which checks digit 3 alone. The bit order is also the
// reverse of the decode maps and input digits.
inline constexpr FlashItemDescriptor kFiveToneCompareDigitBits{kFiveToneCommonPage, 0x19, 1, 0x01, 0};

// ---- System records: (setter, page, offset, length, mask, valueMask, stride, count) ----

// The per-system copies of the common bytes 0x00-0x10; setters take (image, system, value).
#define RD_FIVE_TONE_SYSTEM_SETTERS(X)                                                                       \
    X(Set5ToneSystemSetupMode, kFiveToneCommonPage, 0x200, 1, 0x03, 0, kFiveToneSystemStride,                \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemTagDisplay, kFiveToneCommonPage, 0x201, 1, 0x80, 0, kFiveToneSystemStride,               \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemAniDisplay, kFiveToneCommonPage, 0x201, 1, 0x40, 0, kFiveToneSystemStride,               \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemSignalMute, kFiveToneCommonPage, 0x201, 1, 0x08, 0, kFiveToneSystemStride,               \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemEmergencySideTone, kFiveToneCommonPage, 0x201, 1, 0x04, 0, kFiveToneSystemStride,        \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemCallSideTone, kFiveToneCommonPage, 0x201, 1, 0x02, 0, kFiveToneSystemStride,             \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemAniSideTone, kFiveToneCommonPage, 0x201, 1, 0x01, 0, kFiveToneSystemStride,              \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemMinimumDecodeDigit, kFiveToneCommonPage, 0x202, 1, 0xE0, 0, kFiveToneSystemStride,       \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemMonitorMode, kFiveToneCommonPage, 0x202, 1, 0x0C, 0, kFiveToneSystemStride,              \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemRepeatTone, kFiveToneCommonPage, 0x203, 1, 0xF0, 0, kFiveToneSystemStride,               \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemGroupTone, kFiveToneCommonPage, 0x203, 1, 0x0F, 0, kFiveToneSystemStride,                \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemLastGapTone, kFiveToneCommonPage, 0x204, 1, 0x1F, 0, kFiveToneSystemStride,              \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemPeriodicAniTime, kFiveToneCommonPage, 0x205, 1, 0xFF, 0, kFiveToneSystemStride,          \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemAniLockoutPeriod, kFiveToneCommonPage, 0x206, 1, 0xFF, 0, kFiveToneSystemStride,         \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemTranspondDelay, kFiveToneCommonPage, 0x207, 1, 0xFF, 0, kFiveToneSystemStride,           \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemClearToTranspondTime, kFiveToneCommonPage, 0x208, 1, 0xFF, 0, kFiveToneSystemStride,     \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemAutoTxTime, kFiveToneCommonPage, 0x209, 1, 0xFF, 0, kFiveToneSystemStride,               \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemLeadInDelay, kFiveToneCommonPage, 0x20A, 1, 0xFF, 0, kFiveToneSystemStride,              \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemExtend1stTone, kFiveToneCommonPage, 0x20B, 1, 0xFF, 0, kFiveToneSystemStride,            \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemSecondLastGapTime, kFiveToneCommonPage, 0x20C, 1, 0xFF, 0, kFiveToneSystemStride,        \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemLastGapTime, kFiveToneCommonPage, 0x20D, 1, 0xFF, 0, kFiveToneSystemStride,              \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemLeadOutDelay, kFiveToneCommonPage, 0x20E, 1, 0xFF, 0, kFiveToneSystemStride,             \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemAckDecodeTime, kFiveToneCommonPage, 0x20F, 1, 0xFF, 0, kFiveToneSystemStride,            \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemTranspondAckRetry, kFiveToneCommonPage, 0x210, 1, 0xFF, 0, kFiveToneSystemStride,        \
      kFiveToneSystemCount)

// Grid-column setters of the system grid; (value, image, system).
#define RD_FIVE_TONE_SYSTEM_VALUE_FIRST_SETTERS(X)                                                           \
    X(Set5ToneSystemCompFlag, kFiveToneCommonPage, 0x211, 1, 0x02, 0, kFiveToneSystemStride,                 \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemStatusGapFlag, kFiveToneCommonPage, 0x213, 1, 0x08, 0, kFiveToneSystemStride,            \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemRepeaterCode, kFiveToneCommonPage, 0x216, 1, 0xFF, 0, kFiveToneSystemStride,             \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemCallCode, kFiveToneCommonPage, 0x217, 1, 0xFF, 0, kFiveToneSystemStride,                 \
      kFiveToneSystemCount)                                                                                  \
    X(Set5ToneSystemIdCode, kFiveToneCommonPage, 0x218, 1, 0xFF, 0, kFiveToneSystemStride,                   \
      kFiveToneSystemCount)

// Decode-code map of system s (1-32) at page offset 0x21C + 32 x (s - 1): (getter, setter, page, offset,
// bits); get(image, k) and set(image, k, value) address decode code k + 1.
#define RD_FIVE_TONE_SYSTEM_DECODE_MAPS(X)                                                                   \
    X(Get5ToneSystem1DecodeCode, Set5ToneSystem1DecodeCode, kFiveToneCommonPage, 0x21C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem2DecodeCode, Set5ToneSystem2DecodeCode, kFiveToneCommonPage, 0x23C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem3DecodeCode, Set5ToneSystem3DecodeCode, kFiveToneCommonPage, 0x25C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem4DecodeCode, Set5ToneSystem4DecodeCode, kFiveToneCommonPage, 0x27C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem5DecodeCode, Set5ToneSystem5DecodeCode, kFiveToneCommonPage, 0x29C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem6DecodeCode, Set5ToneSystem6DecodeCode, kFiveToneCommonPage, 0x2BC,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem7DecodeCode, Set5ToneSystem7DecodeCode, kFiveToneCommonPage, 0x2DC,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem8DecodeCode, Set5ToneSystem8DecodeCode, kFiveToneCommonPage, 0x2FC,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem9DecodeCode, Set5ToneSystem9DecodeCode, kFiveToneCommonPage, 0x31C,                      \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem10DecodeCode, Set5ToneSystem10DecodeCode, kFiveToneCommonPage, 0x33C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem11DecodeCode, Set5ToneSystem11DecodeCode, kFiveToneCommonPage, 0x35C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem12DecodeCode, Set5ToneSystem12DecodeCode, kFiveToneCommonPage, 0x37C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem13DecodeCode, Set5ToneSystem13DecodeCode, kFiveToneCommonPage, 0x39C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem14DecodeCode, Set5ToneSystem14DecodeCode, kFiveToneCommonPage, 0x3BC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem15DecodeCode, Set5ToneSystem15DecodeCode, kFiveToneCommonPage, 0x3DC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem16DecodeCode, Set5ToneSystem16DecodeCode, kFiveToneCommonPage, 0x3FC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem17DecodeCode, Set5ToneSystem17DecodeCode, kFiveToneCommonPage, 0x41C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem18DecodeCode, Set5ToneSystem18DecodeCode, kFiveToneCommonPage, 0x43C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem19DecodeCode, Set5ToneSystem19DecodeCode, kFiveToneCommonPage, 0x45C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem20DecodeCode, Set5ToneSystem20DecodeCode, kFiveToneCommonPage, 0x47C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem21DecodeCode, Set5ToneSystem21DecodeCode, kFiveToneCommonPage, 0x49C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem22DecodeCode, Set5ToneSystem22DecodeCode, kFiveToneCommonPage, 0x4BC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem23DecodeCode, Set5ToneSystem23DecodeCode, kFiveToneCommonPage, 0x4DC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem24DecodeCode, Set5ToneSystem24DecodeCode, kFiveToneCommonPage, 0x4FC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem25DecodeCode, Set5ToneSystem25DecodeCode, kFiveToneCommonPage, 0x51C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem26DecodeCode, Set5ToneSystem26DecodeCode, kFiveToneCommonPage, 0x53C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem27DecodeCode, Set5ToneSystem27DecodeCode, kFiveToneCommonPage, 0x55C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem28DecodeCode, Set5ToneSystem28DecodeCode, kFiveToneCommonPage, 0x57C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem29DecodeCode, Set5ToneSystem29DecodeCode, kFiveToneCommonPage, 0x59C,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem30DecodeCode, Set5ToneSystem30DecodeCode, kFiveToneCommonPage, 0x5BC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem31DecodeCode, Set5ToneSystem31DecodeCode, kFiveToneCommonPage, 0x5DC,                    \
      kFiveToneDecodeMapBits)                                                                                \
    X(Get5ToneSystem32DecodeCode, Set5ToneSystem32DecodeCode, kFiveToneCommonPage, 0x5FC,                    \
      kFiveToneDecodeMapBits)

// System record fields that the system grid reads and writes itself (index n, stride 32).
inline constexpr FlashItemDescriptor kFiveToneSystemMonitorSwitch{kFiveToneCommonPage, 0x211, 1, 0xC0, 0};
// Two bits, values 0 to 3. Byte 0x11 of a system record also holds the monitor switch, the PTT
// switch, the comp flag and the suppress impulse bit, so a write must leave the rest of the byte
// as it was.
inline constexpr FlashItemDescriptor kFiveToneSystemChannelSwitch{kFiveToneCommonPage, 0x211, 1, 0x30, 0};
// A single bit: a value of 1 is stored as 0x08. The offset is that of system index 0; for index 4
// the byte is 0x211 + 0x80 = 0x291.
inline constexpr FlashItemDescriptor kFiveToneSystemPttSwitch{kFiveToneCommonPage, 0x211, 1, 0x08, 0};
// The lowest bit of the byte. The bit directly above it, 0x02, belongs to Set5ToneSystemCompFlag,
// which is a generated setter and takes the value first.
inline constexpr FlashItemDescriptor kFiveToneSystemSuppressImpulse{kFiveToneCommonPage, 0x211, 1, 0x01, 0};
// The top two bits of a byte that five fields share with no bit left over: masks 0xC0, 0x30, 0x08,
// 0x04 and 0x03 add up to 0xFF. Storing a whole byte here would replace all five.
inline constexpr FlashItemDescriptor kFiveToneSystemIdFlow{kFiveToneCommonPage, 0x212, 1, 0xC0, 0};
// Bits 4 and 5, values 0 to 3. As an example for the whole byte, 0x9D reads as ID flow 2, ANI
// trans 1, backup 1, status digit 1 and status mode 1.
inline constexpr FlashItemDescriptor kFiveToneSystemAniTrans{kFiveToneCommonPage, 0x212, 1, 0x30, 0};
// Bit 3, between the two-bit ANI trans field above it and the status digit bit below it. Reading
// gives 0 or 1, not the raw 0x08.
inline constexpr FlashItemDescriptor kFiveToneSystemBackup{kFiveToneCommonPage, 0x212, 1, 0x08, 0};
// One bit, so it holds a choice of two and not a digit value. It is stored apart from the status
// mode in the two bits below it, and changing one leaves the other alone.
inline constexpr FlashItemDescriptor kFiveToneSystemStatusDigit{kFiveToneCommonPage, 0x212, 1, 0x04, 0};
// The lowest two bits, values 0 to 3, so the stored bits equal the value without a shift. A value
// above 3 does not fit and would need bits that belong to the status digit and backup fields.
inline constexpr FlashItemDescriptor kFiveToneSystemStatusMode{kFiveToneCommonPage, 0x212, 1, 0x03, 0};
// Bit 7 of record byte 0x13. Of the remaining bits, 0x20, 0x10 and 0x08 have items in this header;
// 0x40 and the lowest three do not, and a write should keep them unchanged.
inline constexpr FlashItemDescriptor kFiveToneSystemDuty{kFiveToneCommonPage, 0x213, 1, 0x80, 0};
// Not at the place of the common item of the same name, which is bit 0 of common byte 0x20. That
// byte lies outside the repeated range 0x00 to 0x10, so copying the range does not carry this
// setting into a system.
inline constexpr FlashItemDescriptor kFiveToneSystemAutoResetBeep{kFiveToneCommonPage, 0x213, 1, 0x20, 0};
// Bit 4, directly above the bit written by Set5ToneSystemStatusGapFlag (0x08). The two share a
// byte but are reached in different ways: this one through the descriptor, the other through a
// generated setter.
inline constexpr FlashItemDescriptor kFiveToneSystemLit{kFiveToneCommonPage, 0x213, 1, 0x10, 0};
// The high half of record byte 0x14, values 0 to 15. A byte of 0x5A gives repeater table 5 and,
// from the low half, call ID table 10. The repeater code is a separate full byte at 0x16.
inline constexpr FlashItemDescriptor kFiveToneSystemRepeaterTable{kFiveToneCommonPage, 0x214, 1, 0xF0, 0};
// The low half of the same byte, values 0 to 15. There is one table field here, while the call
// code and the ID code each have a byte of their own at 0x17 and 0x18.
inline constexpr FlashItemDescriptor kFiveToneSystemCallIdTable{kFiveToneCommonPage, 0x214, 1, 0x0F, 0};
// A full byte, values 0 to 255, and the last item before the decode map at 0x1C. For the last
// system, index 31, it lies at 0x219 + 0x3E0 = 0x5F9.
inline constexpr FlashItemDescriptor kFiveToneSystemAutoResetTime{kFiveToneCommonPage, 0x219, 1, 0xFF, 0};

// ---- Decode and encode codes, page 0x0D: (getter, setter, page, offset, length, mask, valueMask, stride,
// count) ----

// Digits 1-8 of decode record r (0-31); get(image, r), set(image, r, value).
#define RD_FIVE_TONE_DECODE_DIGITS(X)                                                                        \
    X(Get5ToneDecodeCodeDigit1, Set5ToneDecodeCodeDigit1, kFiveToneCodePage, 0x01, 1, 0xF0, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit2, Set5ToneDecodeCodeDigit2, kFiveToneCodePage, 0x01, 1, 0x0F, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit3, Set5ToneDecodeCodeDigit3, kFiveToneCodePage, 0x02, 1, 0xF0, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit4, Set5ToneDecodeCodeDigit4, kFiveToneCodePage, 0x02, 1, 0x0F, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit5, Set5ToneDecodeCodeDigit5, kFiveToneCodePage, 0x03, 1, 0xF0, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit6, Set5ToneDecodeCodeDigit6, kFiveToneCodePage, 0x03, 1, 0x0F, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit7, Set5ToneDecodeCodeDigit7, kFiveToneCodePage, 0x04, 1, 0xF0, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)                                                       \
    X(Get5ToneDecodeCodeDigit8, Set5ToneDecodeCodeDigit8, kFiveToneCodePage, 0x04, 1, 0x0F, 0,               \
      kFiveToneCodeStride, kFiveToneDecodeRecordCount)

// Digits 1-8 of encode entry e at index e - 1.
#define RD_FIVE_TONE_ENCODE_DIGITS(X)                                                                        \
    X(Get5ToneEncodeCodeDigit1, Set5ToneEncodeCodeDigit1, kFiveToneCodePage, 0x401, 1, 0xF0, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit2, Set5ToneEncodeCodeDigit2, kFiveToneCodePage, 0x401, 1, 0x0F, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit3, Set5ToneEncodeCodeDigit3, kFiveToneCodePage, 0x402, 1, 0xF0, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit4, Set5ToneEncodeCodeDigit4, kFiveToneCodePage, 0x402, 1, 0x0F, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit5, Set5ToneEncodeCodeDigit5, kFiveToneCodePage, 0x403, 1, 0xF0, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit6, Set5ToneEncodeCodeDigit6, kFiveToneCodePage, 0x403, 1, 0x0F, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit7, Set5ToneEncodeCodeDigit7, kFiveToneCodePage, 0x404, 1, 0xF0, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)                                                        \
    X(Get5ToneEncodeCodeDigit8, Set5ToneEncodeCodeDigit8, kFiveToneCodePage, 0x404, 1, 0x0F, 0,              \
      kFiveToneCodeStride, kFiveToneEncodeEntryCount)

// The Scan field of decode record r, read where the grid setter below is not enough.
inline constexpr FlashItemDescriptor kFiveToneDecodeScan{kFiveToneCodePage, 0x07, 1, 0xC0, 0};

// Grid-column setters of the decode grid; (value, image, record).
#define RD_FIVE_TONE_DECODE_VALUE_FIRST_SETTERS(X)                                                           \
    X(Set5ToneDecodeScan, kFiveToneCodePage, 0x07, 1, 0xC0, 0, kFiveToneCodeStride,                          \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeLedColorHigh, kFiveToneCodePage, 0x09, 1, 0x02, 0, kFiveToneCodeStride,                  \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeLedColorLow, kFiveToneCodePage, 0x09, 1, 0x01, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeAlertRepeat, kFiveToneCodePage, 0x0B, 1, 0xFF, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)

// ACC Control 1-4 of decode record r; (image, record, value).
#define RD_FIVE_TONE_DECODE_SETTERS(X)                                                                       \
    X(Set5ToneDecodeAccControl1, kFiveToneCodePage, 0x0D, 1, 0xC0, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeAccControl2, kFiveToneCodePage, 0x0D, 1, 0x30, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeAccControl3, kFiveToneCodePage, 0x0D, 1, 0x0C, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)                                                                            \
    X(Set5ToneDecodeAccControl4, kFiveToneCodePage, 0x0D, 1, 0x03, 0, kFiveToneCodeStride,                   \
      kFiveToneDecodeRecordCount)

// Input Digit columns of encode entry e (1-32), byte 0x05 of the entry at page offset 0x405 + 32 x (e - 1):
// (getter, setter, page, offset, bits); get(image, d) and set(image, d, value) address column d + 1.
#define RD_FIVE_TONE_ENCODE_INPUT_DIGITS(X)                                                                  \
    X(Get5ToneEncode1InputDigit, Set5ToneEncode1InputDigit, kFiveToneCodePage, 0x405,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode2InputDigit, Set5ToneEncode2InputDigit, kFiveToneCodePage, 0x425,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode3InputDigit, Set5ToneEncode3InputDigit, kFiveToneCodePage, 0x445,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode4InputDigit, Set5ToneEncode4InputDigit, kFiveToneCodePage, 0x465,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode5InputDigit, Set5ToneEncode5InputDigit, kFiveToneCodePage, 0x485,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode6InputDigit, Set5ToneEncode6InputDigit, kFiveToneCodePage, 0x4A5,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode7InputDigit, Set5ToneEncode7InputDigit, kFiveToneCodePage, 0x4C5,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode8InputDigit, Set5ToneEncode8InputDigit, kFiveToneCodePage, 0x4E5,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode9InputDigit, Set5ToneEncode9InputDigit, kFiveToneCodePage, 0x505,                        \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode10InputDigit, Set5ToneEncode10InputDigit, kFiveToneCodePage, 0x525,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode11InputDigit, Set5ToneEncode11InputDigit, kFiveToneCodePage, 0x545,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode12InputDigit, Set5ToneEncode12InputDigit, kFiveToneCodePage, 0x565,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode13InputDigit, Set5ToneEncode13InputDigit, kFiveToneCodePage, 0x585,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode14InputDigit, Set5ToneEncode14InputDigit, kFiveToneCodePage, 0x5A5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode15InputDigit, Set5ToneEncode15InputDigit, kFiveToneCodePage, 0x5C5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode16InputDigit, Set5ToneEncode16InputDigit, kFiveToneCodePage, 0x5E5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode17InputDigit, Set5ToneEncode17InputDigit, kFiveToneCodePage, 0x605,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode18InputDigit, Set5ToneEncode18InputDigit, kFiveToneCodePage, 0x625,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode19InputDigit, Set5ToneEncode19InputDigit, kFiveToneCodePage, 0x645,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode20InputDigit, Set5ToneEncode20InputDigit, kFiveToneCodePage, 0x665,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode21InputDigit, Set5ToneEncode21InputDigit, kFiveToneCodePage, 0x685,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode22InputDigit, Set5ToneEncode22InputDigit, kFiveToneCodePage, 0x6A5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode23InputDigit, Set5ToneEncode23InputDigit, kFiveToneCodePage, 0x6C5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode24InputDigit, Set5ToneEncode24InputDigit, kFiveToneCodePage, 0x6E5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode25InputDigit, Set5ToneEncode25InputDigit, kFiveToneCodePage, 0x705,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode26InputDigit, Set5ToneEncode26InputDigit, kFiveToneCodePage, 0x725,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode27InputDigit, Set5ToneEncode27InputDigit, kFiveToneCodePage, 0x745,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode28InputDigit, Set5ToneEncode28InputDigit, kFiveToneCodePage, 0x765,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode29InputDigit, Set5ToneEncode29InputDigit, kFiveToneCodePage, 0x785,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode30InputDigit, Set5ToneEncode30InputDigit, kFiveToneCodePage, 0x7A5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode31InputDigit, Set5ToneEncode31InputDigit, kFiveToneCodePage, 0x7C5,                      \
      kFiveToneInputDigitBits)                                                                               \
    X(Get5ToneEncode32InputDigit, Set5ToneEncode32InputDigit, kFiveToneCodePage, 0x7E5,                      \
      kFiveToneInputDigitBits)

// Turns the lists above into function declarations; the source file expands the same lists for the
// definitions and the accessor rows. A new row needs no further edit, but a new list has to be
// expanded in each of these places. The decode maps and input digits are declared as ordinary
// indexed pairs although they are defined as bit arrays, since callers use both the same way: the
// index picks a bit instead of a record.
RD_FIVE_TONE_COMMON_PAIRS(RD_DECLARE_PAIR)
RD_FIVE_TONE_SYSTEM_SETTERS(RD_DECLARE_INDEXED_SETTER)
RD_FIVE_TONE_SYSTEM_VALUE_FIRST_SETTERS(RD_DECLARE_VALUE_FIRST_SETTER)
RD_FIVE_TONE_SYSTEM_DECODE_MAPS(RD_DECLARE_INDEXED_PAIR)
RD_FIVE_TONE_DECODE_DIGITS(RD_DECLARE_INDEXED_PAIR)
RD_FIVE_TONE_ENCODE_DIGITS(RD_DECLARE_INDEXED_PAIR)
RD_FIVE_TONE_DECODE_VALUE_FIRST_SETTERS(RD_DECLARE_VALUE_FIRST_SETTER)
RD_FIVE_TONE_DECODE_SETTERS(RD_DECLARE_INDEXED_SETTER)
RD_FIVE_TONE_ENCODE_INPUT_DIGITS(RD_DECLARE_INDEXED_PAIR)

// Decode record fields that the decode grid reads and writes itself (index r, stride 32).
inline constexpr FlashItemDescriptor kFiveToneDecodeDigitCount{kFiveToneCodePage, 0x00, 1, 0xF0,
                                                               0}; // 0: no code
// The top two bits of byte 0x06, values 0 to 3. The byte also holds the call display and the mute
// mode, while bits 2 and 3 have no item here and should survive a write.
inline constexpr FlashItemDescriptor kFiveToneDecodeIdDisplay{kFiveToneCodePage, 0x06, 1, 0xC0, 0};
// Bits 4 and 5, values 0 to 3. A byte of 0x92 reads as ID display 2, call display 1 and mute mode
// 2.
inline constexpr FlashItemDescriptor kFiveToneDecodeCallDisplay{kFiveToneCodePage, 0x06, 1, 0x30, 0};
// The lowest two bits, values 0 to 3. The encode entry's mute mode has a different place in its
// own byte 0x06, bits 4 and 5, so the two descriptors cannot stand in for each other even with
// 0x400 added.
inline constexpr FlashItemDescriptor kFiveToneDecodeMuteMode{kFiveToneCodePage, 0x06, 1, 0x03, 0};
// Two bits, values 0 to 3, in a byte that is fully used: scan takes 0xC0, stun 0x30, and four
// single-bit flags the low half. For example, 0x64 means scan 1, stun 2 and emergency set.
inline constexpr FlashItemDescriptor kFiveToneDecodeStun{kFiveToneCodePage, 0x07, 1, 0x30, 0};
// Only an on or off bit for this decode record. The time of the similarly named common setting is
// a full byte on page 0x0A, at offset 0x09, and is not kept per decode code.
inline constexpr FlashItemDescriptor kFiveToneDecodeAutoTx{kFiveToneCodePage, 0x07, 1, 0x08, 0};
// Kept separately from the emergency off bit next to it. The layout can store both bits as 1 at
// once, and nothing in these descriptors ties one to the other.
inline constexpr FlashItemDescriptor kFiveToneDecodeEmergency{kFiveToneCodePage, 0x07, 1, 0x04, 0};
// Bit 1, a flag of its own and not the inverse of the emergency bit: clearing that bit does not
// set this one, so a caller that wants the two to exclude each other must write both.
inline constexpr FlashItemDescriptor kFiveToneDecodeEmergencyOff{kFiveToneCodePage, 0x07, 1, 0x02, 0};
// The lowest bit of byte 0x07. For the group record, index 31, the byte is at 0x07 + 0x3E0 =
// 0x3E7, still within the decode table.
inline constexpr FlashItemDescriptor kFiveToneDecodePttInhibit{kFiveToneCodePage, 0x07, 1, 0x01, 0};
// Bit 7, and the only item declared for byte 0x08. The other seven bits have no name here, so a
// write should change this bit and keep the rest.
inline constexpr FlashItemDescriptor kFiveToneDecodeStatusRequest{kFiveToneCodePage, 0x08, 1, 0x80, 0};
// Three bits, values 0 to 7. The colour is not part of it: two value-first setters write it as
// separate bits 1 and 0 of the same byte. A byte of 0x32 is mode 3 with the high colour bit set
// and the low one clear.
inline constexpr FlashItemDescriptor kFiveToneDecodeLedMode{kFiveToneCodePage, 0x09, 1, 0x70, 0}; // 0: off
// Bits 4 and 5, values 0 to 3, with no other item in byte 0x0A. The repeat count and the beep that
// belong to the alert group have bytes of their own right after it.
inline constexpr FlashItemDescriptor kFiveToneDecodeAlertMode{kFiveToneCodePage, 0x0A, 1, 0x30, 0};
// Names the same byte as Set5ToneDecodeAlertRepeat, whose list produces a setter but no getter;
// this descriptor is what makes the value readable. If the byte ever moves, the list row and this
// line must change together.
inline constexpr FlashItemDescriptor kFiveToneDecodeAlertRepeat{kFiveToneCodePage, 0x0B, 1, 0xFF, 0};
// The high half of byte 0x0C, values 0 to 15; a stored byte of 0x70 is beep 7. The low half has no
// item in this header, so a write should preserve it.
inline constexpr FlashItemDescriptor kFiveToneDecodeAlertBeep{kFiveToneCodePage, 0x0C, 1, 0xF0, 0};
// The transpond code: its kind, and its number, whose place depends on the kind (3: byte 0x0F bits 0-4;
// 7: byte 0x0E, bits 0-1 high and bits 2-4 low).
inline constexpr FlashItemDescriptor kFiveToneDecodeTranspondKind{kFiveToneCodePage, 0x0E, 1, 0xE0, 0};
// Three bits, values 0 to 7, which count as the units of the alert number. They sit above the high
// part in the byte, so the number cannot be read by taking the low five bits as one value.
inline constexpr FlashItemDescriptor kFiveToneDecodeTranspondAlertLow{kFiveToneCodePage, 0x0E, 1, 0x1C, 0};
// Two bits, values 0 to 3, each step worth 16 in the transpond code. A byte of 0xED splits into
// kind 7, low part 3 and high part 1, which Get5ToneDecodeTranspondCode joins as 0x700 + 16 + 3 =
// 0x713.
inline constexpr FlashItemDescriptor kFiveToneDecodeTranspondAlertHigh{kFiveToneCodePage, 0x0E, 1, 0x03, 0};
// Shares byte 0x0F with the entry number but is not part of the transpond code:
// Get5ToneDecodeTranspondCode never reads it. Setting the entry must leave this bit as it is.
inline constexpr FlashItemDescriptor kFiveToneDecodeTranspondTxLed{kFiveToneCodePage, 0x0F, 1, 0x80, 0};
// Five bits, values 0 to 31, which count only while the kind is 3; for other kinds the transpond
// code ignores them. A byte of 0x85 holds entry 5 with the TX LED bit set, and the code is then
// 0x305.
inline constexpr FlashItemDescriptor kFiveToneDecodeTranspondEntry{kFiveToneCodePage, 0x0F, 1, 0x1F, 0};

// Encode entry fields that the encode grid reads and writes itself (index e - 1, stride 32).
inline constexpr FlashItemDescriptor kFiveToneEncodeDigitCount{kFiveToneCodePage, 0x400, 1, 0xF0, 0};
// The eight Input Digit ticks of an entry together, digit 1 in bit 7 (1: the digit is typed in).
inline constexpr FlashItemDescriptor kFiveToneEncodeInputDigits{kFiveToneCodePage, 0x405, 1, 0xFF, 0};
// Bit 7 of byte 0x06 of an encode entry. Seven fields fill this byte completely, so each write
// must be limited to its own mask. Entry 3 is index 2, which puts its byte at 0x406 + 64 = 0x446.
inline constexpr FlashItemDescriptor kFiveToneEncodeExtendFirst{kFiveToneCodePage, 0x406, 1, 0x80, 0};
// One bit, so reading gives 0 or 1. It belongs to a single entry, and setting it here does not
// clear the same bit in the other thirty-one entries.
inline constexpr FlashItemDescriptor kFiveToneEncodeSelect{kFiveToneCodePage, 0x406, 1, 0x40, 0};
// The only field of this byte wider than one bit, values 0 to 3. A byte of 0xA5 reads as extend
// first 1, select 0, mute mode 2, overwrite 0, group digit 1, trans decode 0 and trans beep 1.
inline constexpr FlashItemDescriptor kFiveToneEncodeMuteMode{kFiveToneCodePage, 0x406, 1, 0x30, 0};
// Bit 3, directly below the mute mode. A mute mode shifted one place too few would land here, so
// use the descriptor's mask and not a hand-written shift.
inline constexpr FlashItemDescriptor kFiveToneEncodeOverwrite{kFiveToneCodePage, 0x406, 1, 0x08, 0};
// A single bit, so it cannot hold the position of a digit. It is also separate from the common
// group tone, which is a 4-bit value in the low half of byte 0x03 on page 0x0A.
inline constexpr FlashItemDescriptor kFiveToneEncodeGroupDigit{kFiveToneCodePage, 0x406, 1, 0x04, 0};
// Bit 1, next to the trans beep bit but independent of it: the values 0x00 to 0x03 of the lowest
// two bits cover every combination of the two flags.
inline constexpr FlashItemDescriptor kFiveToneEncodeTransDecode{kFiveToneCodePage, 0x406, 1, 0x02, 0};
// The lowest bit, which ends the byte. The next item of the entry is the tag at 0x10; bytes 0x07
// to 0x0F have no item here.
inline constexpr FlashItemDescriptor kFiveToneEncodeTransBeep{kFiveToneCodePage, 0x406, 1, 0x01, 0};

// TAG fields (8 characters at record offset 0x10) and status texts (the first 8 bytes of status record n,
// 0-99). Set functions pad the text to 8 characters and return 1.
inline constexpr FlashItemDescriptor kFiveToneDecodeTag{kFiveToneCodePage, 0x10, 8, 0, 0};
// The offset is the encode table's base 0x400 plus the same 0x10 that decode records use. Both
// masks are 0 because the item is eight whole bytes of text and not a bit field, so it goes
// through the tag functions and not through GetFlashItem.
inline constexpr FlashItemDescriptor kFiveToneEncodeTag{kFiveToneCodePage, 0x410, 8, 0, 0};
// The record index runs from 0, so decode code 1 is record 0 and the group entry is record 31. The
// tag occupies bytes 0x10 to 0x17 of the record.
std::string Get5ToneDecodeTag(const Byte* image, int record);
// Changes the tag only; the digits, the count and the other fields of the record stay as they are.
// Text shorter than eight characters is padded, so no remains of a longer earlier tag are left
// behind.
int Set5ToneDecodeTag(Byte* image, int record, const std::string& text);
// Takes the index and not the entry number: pass 0 for entry 1, whose tag is at 0x410, and 31 for
// entry 32, whose tag is at 0x7F0.
std::string Get5ToneEncodeTag(const Byte* image, int entryIndex);
// Uses the same zero-based index as the getter. Passing an entry number unchanged would write the
// tag of the following entry, and for entry 32 it would go beyond the table.
int Set5ToneEncodeTag(Byte* image, int entryIndex, const std::string& text);
// Unlike the tags, this takes no descriptor from this header: the position comes from the status
// text helper, which is given only n. Text n starts at 16 x n within its table, so text 99 starts
// at 1584.
std::string Get5ToneStatusText(const Byte* image, int n);
// Writes the text part of record n. The 16-byte record is twice as long as the text, so the second
// half is not covered by the eight padded characters.
int Set5ToneStatusText(Byte* image, int n, const std::string& text);

// Values shown by the code grids, computed from the items above.
// The code as upper-case hexadecimal digits, digit 1 first: as many as the stored count, limited to
// maxDigits and to 8 (a count of 0 gives ""); digits beyond the count are not shown.
std::string Get5ToneDecodeCodeText(const Byte* image, int record, int maxDigits);
// Takes entry number minus 1 and uses the encode count and digits, otherwise it follows the decode
// version. With a stored count of 5 and digits 1, 2, 3, 10, 15 the result is "123AF"; with
// maxDigits 4 it is "123A", and with maxDigits 0 or less it is empty.
std::string Get5ToneEncodeCodeText(const Byte* image, int entryIndex, int maxDigits);
// The transpond code as one value: kind 3 gives 0x300 + entry number, kind 7 gives 0x700 + 16 x high part +
// low part, any other kind k gives k x 0x100.
int Get5ToneDecodeTranspondCode(const Byte* image, int record);

// Every accessor of the 5-Tone pages, for tests and benchmarks.
std::span<const ItemAccessorRow> FiveToneCommonAccessors();
// Covers the generated system setters and the thirty-two decode maps. In the map rows the index is
// a decode code bit, not a system, so a loop over the rows cannot assume one meaning for it. Plain
// descriptors such as kFiveToneSystemDuty have no generated function and therefore no row.
std::span<const IndexedItemAccessorRow> FiveToneSystemAccessors();
// Holds rows for both halves of the code page: digits, the decode grid's setters and the encode
// input digits. Some rows have only a setter, since their lists name no getter, so a caller must
// not expect to read back through every row. Tags, code texts and the transpond code are written
// by hand and are not listed.
std::span<const IndexedItemAccessorRow> FiveToneCodeAccessors();

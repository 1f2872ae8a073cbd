/*
 * Describes where each MDC1200 value sits in the flash image and declares the functions that reach
 * it. Two row lists, one for the system records and one for the system flags of the call entries,
 * are each expanded three times: here into declarations, and in Mdc1200Items.cpp into definitions
 * and accessor tables. Fields that have no row in a list are plain descriptors, which callers use
 * with a record index and the stride. Every offset is that of record 0, and the index times the
 * stride leads to the other records.
 */
#pragma once
// MDC1200 signalling data, flash page 0x15: seventeen 32-byte system records from page offset 0x000 and, from
// page offset 0x600, the call list of 128 entries of 32 bytes. The common pages write each value into all
// seventeen system records; the system grid edits them one by one. Every accessor takes a record index.

#include "image/ItemAccessors.h"

#include <span>
#include <string>

// All descriptors and rows in this header share this page, and call list offsets count from its
// start, not from the start of the call list. That is why the flags at entry bytes 0x03 and 0x04
// are written as 0x603 and 0x604.
constexpr int kMdc1200Page = 0x15;
// System records and call entries have the same size, so one stride serves both. For example,
// GetMdc1200PrimaryId(image, 3) reads the two bytes at page offset 0x00 + 3 x 32 = 0x60. A field
// has to end within the 32 bytes of its record, or it would run into the next one.
constexpr int kMdc1200RecordStride = 32;
// The records take 17 x 32 = 544 bytes, page offsets 0x000 to 0x21F, which leaves a gap before the
// call list at 0x600. Each system row passes this as its count. Code that writes one value into
// all the records has to run the index from 0 to 16.
constexpr int kMdc1200SystemCount = 17; // system record n (0-16) at page offset 32 x n
// The list takes 128 x 32 = 4096 bytes, page offsets 0x600 to 0x15FF, and the last entry starts at
// 0x15E0. Index 128 would already point past the list, at 0x1600. This count is for the call rows
// only; a call index used with a system accessor leaves the system records from 17 on.
constexpr int kMdc1200CallCount = 128;  // call entry c (0-127) at page offset 0x600 + 32 x c
// One less than kMdc1200SystemCount: the flags fill two bytes of eight bits, so a call entry has
// no flag for a seventeenth system. It has to match the number of rows in
// RD_MDC1200_CALL_SYSTEM_PAIRS. Byte 0x04 is full at system 16, so a higher count would need
// another byte in the entry as well as more rows.
constexpr int kMdc1200CallSystemCount = 16;

// System record: (getter, setter, page, offset, length, mask, valueMask, stride, count); get(image, n) and
// set(image, n, value). Multi-byte values are big-endian. Check boxes marked inverted in the pages are
// checked when the bit is 0.
#define RD_MDC1200_SYSTEM_PAIRS(X)                                                                           \
    X(GetMdc1200PrimaryId, SetMdc1200PrimaryId, kMdc1200Page, 0x00, 2, 0xFFFF, 0, kMdc1200RecordStride,      \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200WildCard, SetMdc1200WildCard, kMdc1200Page, 0x02, 1, 0x80, 0, kMdc1200RecordStride,          \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200GroupId, SetMdc1200GroupId, kMdc1200Page, 0x02, 2, 0x0FFF, 0, kMdc1200RecordStride,          \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200AniTransType, SetMdc1200AniTransType, kMdc1200Page, 0x04, 1, 0xC0, 0, kMdc1200RecordStride,  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200PttSideTone, SetMdc1200PttSideTone, kMdc1200Page, 0x04, 1, 0x30, 0, kMdc1200RecordStride,    \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200CallAlertMenu, SetMdc1200CallAlertMenu, kMdc1200Page, 0x04, 1, 0x08, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200SelCallMenu, SetMdc1200SelCallMenu, kMdc1200Page, 0x04, 1, 0x04, 0, kMdc1200RecordStride,    \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200RadioCheckMenu, SetMdc1200RadioCheckMenu, kMdc1200Page, 0x04, 1, 0x02, 0,                    \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200BasicSelCall, SetMdc1200BasicSelCall, kMdc1200Page, 0x04, 1, 0x01, 0, kMdc1200RecordStride,  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200RemoteMonitor, SetMdc1200RemoteMonitor, kMdc1200Page, 0x05, 1, 0x80, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200EmgRemoteMonitor, SetMdc1200EmgRemoteMonitor, kMdc1200Page, 0x05, 1, 0x40, 0,                \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200CallStack, SetMdc1200CallStack, kMdc1200Page, 0x05, 1, 0x20, 0, kMdc1200RecordStride,        \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200CallStackIcon, SetMdc1200CallStackIcon, kMdc1200Page, 0x05, 1, 0x10, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200SubAudioTransmit, SetMdc1200SubAudioTransmit, kMdc1200Page, 0x05, 1, 0x08, 0,                \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200DisplayDecodeId, SetMdc1200DisplayDecodeId, kMdc1200Page, 0x05, 1, 0x04, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200RadioCheckDecode, SetMdc1200RadioCheckDecode, kMdc1200Page, 0x05, 1, 0x02, 0,                \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200EmergencyDecode, SetMdc1200EmergencyDecode, kMdc1200Page, 0x05, 1, 0x01, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200SelCallDecode, SetMdc1200SelCallDecode, kMdc1200Page, 0x06, 1, 0x80, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200StunReviveMenu, SetMdc1200StunReviveMenu, kMdc1200Page, 0x06, 1, 0x18, 0,                    \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200CtcssDcsComplement, SetMdc1200CtcssDcsComplement, kMdc1200Page, 0x06, 1, 0x04, 0,            \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200TranspondLed, SetMdc1200TranspondLed, kMdc1200Page, 0x06, 1, 0x01, 0, kMdc1200RecordStride,  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200DecodeLedMode, SetMdc1200DecodeLedMode, kMdc1200Page, 0x07, 1, 0x70, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200AlertMode, SetMdc1200AlertMode, kMdc1200Page, 0x08, 1, 0x30, 0, kMdc1200RecordStride,        \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200Duty, SetMdc1200Duty, kMdc1200Page, 0x08, 1, 0x08, 0, kMdc1200RecordStride,                  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200TxPttSideToneShort, SetMdc1200TxPttSideToneShort, kMdc1200Page, 0x08, 1, 0x04, 0,            \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200CourtesyTone, SetMdc1200CourtesyTone, kMdc1200Page, 0x08, 1, 0x02, 0, kMdc1200RecordStride,  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200DosCriteriaType, SetMdc1200DosCriteriaType, kMdc1200Page, 0x08, 1, 0x01, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200AlertRepeatTime, SetMdc1200AlertRepeatTime, kMdc1200Page, 0x09, 1, 0xFF, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200BeepToneType, SetMdc1200BeepToneType, kMdc1200Page, 0x0A, 1, 0xF0, 0, kMdc1200RecordStride,  \
      kMdc1200SystemCount)                                                                                   \
    X(GetMdc1200AutoResetBeep, SetMdc1200AutoResetBeep, kMdc1200Page, 0x0A, 1, 0x04, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200AutoResetTime, SetMdc1200AutoResetTime, kMdc1200Page, 0x0B, 1, 0xFF, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200AlertBeepLevel, SetMdc1200AlertBeepLevel, kMdc1200Page, 0x0C, 1, 0xFF, 0,                    \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200PreambleBitSync, SetMdc1200PreambleBitSync, kMdc1200Page, 0x0D, 1, 0xFF, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200ClearToTranspond, SetMdc1200ClearToTranspond, kMdc1200Page, 0x0E, 1, 0xFF, 0,                \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200LeadInDelayTime, SetMdc1200LeadInDelayTime, kMdc1200Page, 0x0F, 1, 0xFF, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200AckDecodeTime, SetMdc1200AckDecodeTime, kMdc1200Page, 0x10, 1, 0xFF, 0,                      \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200DosAutoMuteDuration, SetMdc1200DosAutoMuteDuration, kMdc1200Page, 0x11, 1, 0xFF, 0,          \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200DosCoastDuration, SetMdc1200DosCoastDuration, kMdc1200Page, 0x12, 1, 0xFF, 0,                \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200ReleaseAniDisp, SetMdc1200ReleaseAniDisp, kMdc1200Page, 0x14, 1, 0xE0, 0,                    \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200GlobalTimesTwo, SetMdc1200GlobalTimesTwo, kMdc1200Page, 0x14, 1, 0x10, 0,                    \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200EmergencyRxTime, SetMdc1200EmergencyRxTime, kMdc1200Page, 0x14, 1, 0x0C, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200EmergencyTxTime, SetMdc1200EmergencyTxTime, kMdc1200Page, 0x14, 1, 0x03, 0,                  \
      kMdc1200RecordStride, kMdc1200SystemCount)                                                             \
    X(GetMdc1200TranspondDelayTime, SetMdc1200TranspondDelayTime, kMdc1200Page, 0x15, 1, 0xFF, 0,            \
      kMdc1200RecordStride, kMdc1200SystemCount)

// Call Alert Decode and Decode LED Color are 2-bit choices split over two one-bit items (bit 1 of the choice
// in the higher item); the pages join them.
inline constexpr FlashItemDescriptor kMdc1200CallAlertDecodeHigh{kMdc1200Page, 0x06, 1, 0x40, 0};
// Choice 2 is binary 10, so the high item holds 1 and this one 0, which leaves 0x40 in byte 0x06;
// choice 3 gives 0x60. Both items have to be written on each change, or the old bit of the other
// one turns the choice into a different one. The remaining named bits of this byte belong to rows
// of the system list.
inline constexpr FlashItemDescriptor kMdc1200CallAlertDecodeLow{kMdc1200Page, 0x06, 1, 0x20, 0};
// Shares byte 0x07 with the decode LED mode in mask 0x70. The masks do not overlap, so mode and
// color can be set in either order. A descriptor carries no stride or count, unlike a list row, so
// the caller passes the system index and kMdc1200RecordStride with it and keeps the index within 0
// to 16.
inline constexpr FlashItemDescriptor kMdc1200DecodeLedColorHigh{kMdc1200Page, 0x07, 1, 0x02, 0};
// Color choice 1 is binary 01: the high item holds 0 and this one holds 1. For system 2 both bits
// are in the byte at page offset 2 x 32 + 0x07 = 0x47.
inline constexpr FlashItemDescriptor kMdc1200DecodeLedColorLow{kMdc1200Page, 0x07, 1, 0x01, 0};

// Call list entry c: "System No." s (1-16) is bit s - 1 of byte 0x03 for s up to 8, bit s - 9 of byte 0x04
// after that; a 0 bit means the entry belongs to that system. get(image, c) and set(image, c, value).
#define RD_MDC1200_CALL_SYSTEM_PAIRS(X)                                                                      \
    X(GetMdc1200CallSystem1, SetMdc1200CallSystem1, kMdc1200Page, 0x603, 1, 0x01, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem2, SetMdc1200CallSystem2, kMdc1200Page, 0x603, 1, 0x02, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem3, SetMdc1200CallSystem3, kMdc1200Page, 0x603, 1, 0x04, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem4, SetMdc1200CallSystem4, kMdc1200Page, 0x603, 1, 0x08, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem5, SetMdc1200CallSystem5, kMdc1200Page, 0x603, 1, 0x10, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem6, SetMdc1200CallSystem6, kMdc1200Page, 0x603, 1, 0x20, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem7, SetMdc1200CallSystem7, kMdc1200Page, 0x603, 1, 0x40, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem8, SetMdc1200CallSystem8, kMdc1200Page, 0x603, 1, 0x80, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem9, SetMdc1200CallSystem9, kMdc1200Page, 0x604, 1, 0x01, 0, kMdc1200RecordStride,   \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem10, SetMdc1200CallSystem10, kMdc1200Page, 0x604, 1, 0x02, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem11, SetMdc1200CallSystem11, kMdc1200Page, 0x604, 1, 0x04, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem12, SetMdc1200CallSystem12, kMdc1200Page, 0x604, 1, 0x08, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem13, SetMdc1200CallSystem13, kMdc1200Page, 0x604, 1, 0x10, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem14, SetMdc1200CallSystem14, kMdc1200Page, 0x604, 1, 0x20, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem15, SetMdc1200CallSystem15, kMdc1200Page, 0x604, 1, 0x40, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)                                                                                     \
    X(GetMdc1200CallSystem16, SetMdc1200CallSystem16, kMdc1200Page, 0x604, 1, 0x80, 0, kMdc1200RecordStride, \
      kMdc1200CallCount)

// A row added to a list gains its declaration here and its definition and table entry in
// Mdc1200Items.cpp, with no other edit. Rows may share bytes as long as their masks differ. The
// wild card and the group ID both start at 0x02: the wild card is the top bit of the first byte,
// while the group ID takes the low 12 bits of the big-endian pair. With bytes 0x81 0x23 the wild
// card bit is set and the group ID is 0x123.
RD_MDC1200_SYSTEM_PAIRS(RD_DECLARE_INDEXED_PAIR)
RD_MDC1200_CALL_SYSTEM_PAIRS(RD_DECLARE_INDEXED_PAIR)

// Call list fields that the call grid reads and writes itself (index c, stride 32).
inline constexpr FlashItemDescriptor kMdc1200CallId{kMdc1200Page, 0x600, 2, 0xFFFF, 0};
// Byte 0x02 of an entry packs four fields. A value of 0x35 reads as status bit 0, so the tick is
// on; type 1; acknowledge bit 1, so that tick is off; and ring tone 5.
inline constexpr FlashItemDescriptor kMdc1200CallIdStatus{kMdc1200Page, 0x602, 1, 0x80, 0}; // tick when 0
// Two bits, so the type ranges from 0 to 3. Type 2 is stored as 0x40 in the byte. The bits on
// either side, 0x80 and 0x10, are the two inverted ticks, so a write has to stay within this mask.
inline constexpr FlashItemDescriptor kMdc1200CallType{kMdc1200Page, 0x602, 1, 0x60, 0};
// Inverted like the status bit, so the grid has to flip the value both when it loads and when it
// stores. A byte of 0xFF therefore shows both ticks off.
inline constexpr FlashItemDescriptor kMdc1200CallAckExpected{kMdc1200Page, 0x602, 1, 0x10, 0}; // tick when 0
// Three bits, so tones 0 to 7 fit. Bit 0x08 of the same byte lies between this field and the
// acknowledge bit and has no descriptor here.
inline constexpr FlashItemDescriptor kMdc1200CallRingTone{kMdc1200Page, 0x602, 1, 0x07, 0};

// "TAG" of call entry c, 8 characters at entry offset 0x10; the setter pads the text and returns 1.
inline constexpr FlashItemDescriptor kMdc1200CallTag{kMdc1200Page, 0x610, 8, 0, 0};
// Entry 2 has its tag at 0x610 + 2 x 32 = 0x650, up to 0x657. The descriptor's mask is 0 and
// selects no bits, so the tag is read through this function and not as a masked item like the
// fields above. The helper behind it is given no stride, only the index, the descriptor and the
// image.
std::string GetMdc1200CallTag(const Byte* image, int c);
// Takes the same index and descriptor as the getter, so both work on the same eight bytes, 0x10 to
// 0x17 of the entry. The packed fields in bytes 0x00 to 0x04 lie outside that range. The return
// value is passed on from the write helper.
int SetMdc1200CallTag(Byte* image, int c, const std::string& text);

// Every accessor of the MDC1200 page, for tests and benchmarks.
std::span<const IndexedItemAccessorRow> Mdc1200SystemAccessors();
// The rows come from RD_MDC1200_CALL_SYSTEM_PAIRS, so this table holds the sixteen system flags in
// list order. The call ID, the fields of byte 0x02 and the tag have no row in it, just as the
// split alert decode and LED color items have none in the system table. Both spans view static
// constant arrays, so they stay valid for the whole run and nobody has to free them.
std::span<const IndexedItemAccessorRow> Mdc1200CallAccessors();

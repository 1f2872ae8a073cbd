#pragma once
// Scan and group data of the flash part: the per-group scan setup records, the group scan setup and the dual
// watch settings (flash page 0x40 and the bytes after it), the member slots of groups 8 to 31 (flash page
// 0x39) and the group TAGs (flash page 0x4A).

#include "image/ItemAccessors.h"

#include <span>
#include <string>

constexpr int kScanSetupPage = 0x40;
constexpr int kScanSetupRecordSize = 16;
constexpr int kScanSetupRecordCount = kGroupCount;
// The group scan and dual watch sets follow the 32 records (page offsets past 511 run into the next pages).
constexpr int kGroupScanOffset = 0x400; // image 0x9400
constexpr int kDualWatchOffset = 0x500; // image 0x9500

// Scan setup record of group n: (getter, setter, page, offset, length, mask, valueMask, stride, count).
// Bits 3-5 of byte 0 (Talk Back included) and bit 4 of byte 4 are also declared as reserved items that
// nothing reads; like bytes 7-15 they are carried unchanged.
#define RD_SCAN_SETUP_PAIRS(X)                                                                               \
    X(GetScanType, SetScanType, kScanSetupPage, 0x00, 1, 0xC0, 0, kScanSetupRecordSize,                      \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanTalkBack, SetScanTalkBack, kScanSetupPage, 0x00, 1, 0x08, 0, kScanSetupRecordSize,              \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanRevertCh, SetScanRevertCh, kScanSetupPage, 0x00, 1, 0x07, 0, kScanSetupRecordSize,              \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanPriCheckTime, SetScanPriCheckTime, kScanSetupPage, 0x01, 1, 0xFF, 0, kScanSetupRecordSize,      \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanSelectChGroup, SetScanSelectChGroup, kScanSetupPage, 0x02, 1, 0xFF, 0, kScanSetupRecordSize,    \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanSelectChChannel, SetScanSelectChChannel, kScanSetupPage, 0x03, 1, 0xFF, 0,                      \
      kScanSetupRecordSize, kScanSetupRecordCount)                                                           \
    X(GetScanPri1Scan, SetScanPri1Scan, kScanSetupPage, 0x04, 1, 0x40, 0, kScanSetupRecordSize,              \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanPri2Scan, SetScanPri2Scan, kScanSetupPage, 0x04, 1, 0x20, 0, kScanSetupRecordSize,              \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanBeep, SetScanBeep, kScanSetupPage, 0x04, 1, 0x08, 0, kScanSetupRecordSize,                      \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanEdit, SetScanEdit, kScanSetupPage, 0x04, 1, 0x04, 0, kScanSetupRecordSize,                      \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanDisplay, SetScanDisplay, kScanSetupPage, 0x04, 1, 0x03, 0, kScanSetupRecordSize,                \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanResumeTime1, SetScanResumeTime1, kScanSetupPage, 0x05, 1, 0xFF, 0, kScanSetupRecordSize,        \
      kScanSetupRecordCount)                                                                                 \
    X(GetScanResumeTime2, SetScanResumeTime2, kScanSetupPage, 0x06, 1, 0xFF, 0, kScanSetupRecordSize,        \
      kScanSetupRecordCount)

// Group scan setup, one set: (getter, setter, page, offset, length, mask, valueMask). Byte 7 is reserved.
#define RD_GROUP_SCAN_PAIRS(X)                                                                               \
    X(GetGroupScanTalkBack, SetGroupScanTalkBack, kScanSetupPage, kGroupScanOffset + 0x0, 1, 0x08, 0)        \
    X(GetGroupScanRevertCh, SetGroupScanRevertCh, kScanSetupPage, kGroupScanOffset + 0x0, 1, 0x07, 0)        \
    X(GetGroupScanPriCheckTime, SetGroupScanPriCheckTime, kScanSetupPage, kGroupScanOffset + 0x1, 1, 0xFF,   \
      0)                                                                                                     \
    X(GetGroupScanSelectChGroup, SetGroupScanSelectChGroup, kScanSetupPage, kGroupScanOffset + 0x2, 1, 0xFF, \
      0)                                                                                                     \
    X(GetGroupScanSelectChChannel, SetGroupScanSelectChChannel, kScanSetupPage, kGroupScanOffset + 0x3, 1,   \
      0xFF, 0)                                                                                               \
    X(GetGroupScanPri1Scan, SetGroupScanPri1Scan, kScanSetupPage, kGroupScanOffset + 0x4, 1, 0x40, 0)        \
    X(GetGroupScanBeep, SetGroupScanBeep, kScanSetupPage, kGroupScanOffset + 0x4, 1, 0x08, 0)                \
    X(GetGroupScanEdit, SetGroupScanEdit, kScanSetupPage, kGroupScanOffset + 0x4, 1, 0x04, 0)                \
    X(GetGroupScanDisplay, SetGroupScanDisplay, kScanSetupPage, kGroupScanOffset + 0x4, 1, 0x03, 0)          \
    X(GetGroupScanResumeTime1, SetGroupScanResumeTime1, kScanSetupPage, kGroupScanOffset + 0x5, 1, 0xFF, 0)  \
    X(GetGroupScanResumeTime2, SetGroupScanResumeTime2, kScanSetupPage, kGroupScanOffset + 0x6, 1, 0xFF, 0)

// Dual watch settings of the "Miscellaneous" page: (getter, setter, page, offset, length, mask, valueMask).
#define RD_DUAL_WATCH_PAIRS(X)                                                                               \
    X(GetDualWatchTalkBack, SetDualWatchTalkBack, kScanSetupPage, kDualWatchOffset + 0x0, 1, 0x08, 0)        \
    X(GetDualWatchRevertCh, SetDualWatchRevertCh, kScanSetupPage, kDualWatchOffset + 0x0, 1, 0x07, 0)        \
    X(GetDualWatchTime, SetDualWatchTime, kScanSetupPage, kDualWatchOffset + 0x1, 1, 0xFF, 0)                \
    X(GetPri1DualWatch, SetPri1DualWatch, kScanSetupPage, kDualWatchOffset + 0x4, 1, 0x40, 0)                \
    X(GetPri2DualWatch, SetPri2DualWatch, kScanSetupPage, kDualWatchOffset + 0x4, 1, 0x20, 0)                \
    X(GetDualWatchBeep, SetDualWatchBeep, kScanSetupPage, kDualWatchOffset + 0x4, 1, 0x08, 0)                \
    X(GetDualWatchResumeTime1, SetDualWatchResumeTime1, kScanSetupPage, kDualWatchOffset + 0x5, 1, 0xFF, 0)  \
    X(GetDualWatchResumeTime2, SetDualWatchResumeTime2, kScanSetupPage, kDualWatchOffset + 0x6, 1, 0xFF, 0)

RD_SCAN_SETUP_PAIRS(RD_DECLARE_INDEXED_PAIR)
RD_GROUP_SCAN_PAIRS(RD_DECLARE_PAIR)
RD_DUAL_WATCH_PAIRS(RD_DECLARE_PAIR)

// Member slots of groups 8 to 31: 32 slots each, a 16-bit channel number low byte first (0xFFFF = empty),
// slot m of group z at page offset 2 x ((z - 8) x 32 + m). Groups 0 to 7 keep theirs in the EEPROM part
// (GetGroupMember); callers choose by the group number and keep group and slot in range.
constexpr int kUpperGroupMemberPage = 0x39;
int GetUpperGroupMember(int group, const Byte* image, int slot);
int SetUpperGroupMember(int group, int value, Byte* image, int slot);
// The member slot of any group, in the EEPROM part or on page 0x39 by the group number. Reading outside
// 32 x 32 gives an empty slot (0xFFFF); writing there changes nothing.
int GetGroupSlotMember(int group, const Byte* image, int slot);
void SetGroupSlotMember(int group, int value, Byte* image, int slot);

// Group TAGs: the first 8 bytes of a 16-byte record per group; the other 8 bytes are not used.
constexpr int kGroupTagPage = 0x4A;
constexpr int kGroupTagRecordSize = 16;
inline constexpr FlashItemDescriptor kGroupTag{kGroupTagPage, 0x000, 0, 0, 0};
std::string GetGroupTag(const Byte* image, int group);
int SetGroupTag(Byte* image, int group, const std::string& text);

// Every numeric accessor pair, for tests and benchmarks: the group scan and dual watch sets; the scan setup
// records and the upper member slots (index = (group - 8) x 32 + slot).
std::span<const ItemAccessorRow> ScanGroupAccessors();
std::span<const IndexedItemAccessorRow> ScanGroupIndexedAccessors();

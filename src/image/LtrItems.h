#pragma once
// LTR trunking data on the flash pages after the channel records, and the default split of the extra area.
//
// - Page 0xA8: one 32-byte LTR system record per group (record n for group n).
// - Page 0xAC: the member slots of LTR-type groups, one byte per slot (an LTR group record number).
// - Page 0xB0: 250 LTR group records of 32 bytes, running on across the following pages.
// - Page 0xC0: 32 universal ID records of 40 bytes, two IDs each.
//
// Each record family is one list in record order. Rows:
// - TABLE(field): no code reads or writes the item; its bits are carried along.
// - DIRECT(name, field): a named descriptor that its users hand to GetFlashItem / SetFlashItem with the
//   record number as index and the record size as stride.
// - PAIR(get, set, field): get(image, n) and set(image, n, value).
// A field is (page, offset, length, mask, valueMask, stride, count), written through the family's field
// macro. Bytes and bits that no row names have no item and are carried along too.

#include "image/ItemAccessors.h"

#include <span>
#include <string>

constexpr int kLtrSystemPage = 0xA8;
constexpr int kLtrSystemRecordSize = 32;
constexpr int kLtrSystemCount = 32;

constexpr int kLtrGroupMemberPage = 0xAC;
constexpr int kLtrGroupMemberSlotCount = kGroupCount * kGroupSlotCount; // index = group x 32 + slot

constexpr int kLtrGroupPage = 0xB0;
constexpr int kLtrGroupRecordSize = 32;
constexpr int kLtrGroupRecordCount = 250;

constexpr int kLtrUniversalIdPage = 0xC0;
constexpr int kLtrUniversalIdRecordSize = 40;
constexpr int kLtrUniversalIdRecordCount = 32;

// The extra area after the last flash page; its first four bytes hold the default split.
constexpr int kDefaultSplitOffset = 0x1D000;

#define RD_LTR_SYS(offset, length, mask, valueMask)                                                          \
    kLtrSystemPage, offset, length, mask, valueMask, kLtrSystemRecordSize, kLtrSystemCount
#define RD_LTR_GRP(offset, length, mask, valueMask)                                                          \
    kLtrGroupPage, offset, length, mask, valueMask, kLtrGroupRecordSize, kLtrGroupRecordCount
#define RD_LTR_UID(offset, length, mask, valueMask)                                                          \
    kLtrUniversalIdPage, offset, length, mask, valueMask, kLtrUniversalIdRecordSize,                         \
        kLtrUniversalIdRecordCount

// LTR system record n (0-31), bound to the controls of the LTR system information dialog.
#define RD_LTR_SYSTEM_ITEMS(TABLE, DIRECT, PAIR)                                                             \
    PAIR(GetLtrPhoneInterconnect, SetLtrPhoneInterconnect, RD_LTR_SYS(0x00, 1, 0xC0, 0))                     \
    PAIR(GetLtrEndOfTxTone, SetLtrEndOfTxTone, RD_LTR_SYS(0x00, 1, 0x10, 0))                                 \
    PAIR(GetLtrInterconnectEndOfTxTone, SetLtrInterconnectEndOfTxTone, RD_LTR_SYS(0x00, 1, 0x08, 0))         \
    DIRECT(kLtrSystemPrimaryHighPowerUsed, RD_LTR_SYS(0x00, 1, 0x04, 0))                                     \
    PAIR(GetLtrTxTimeoutTimer, SetLtrTxTimeoutTimer, RD_LTR_SYS(0x01, 1, 0xF0, 0))                           \
    PAIR(GetLtrInterconnectTxTimeoutTimer, SetLtrInterconnectTxTimeoutTimer, RD_LTR_SYS(0x01, 1, 0x0F, 0))   \
    PAIR(GetLtrTotPenaltyTime, SetLtrTotPenaltyTime, RD_LTR_SYS(0x02, 1, 0xC0, 0))                           \
    PAIR(GetLtrTotReleaseTime, SetLtrTotReleaseTime, RD_LTR_SYS(0x02, 1, 0x30, 0))                           \
    PAIR(GetLtrInterconnectTotPenaltyTime, SetLtrInterconnectTotPenaltyTime, RD_LTR_SYS(0x02, 1, 0x0C, 0))   \
    PAIR(GetLtrInterconnectTotReleaseTime, SetLtrInterconnectTotReleaseTime, RD_LTR_SYS(0x02, 1, 0x03, 0))   \
    PAIR(GetLtrPrimaryTxPowerHigh, SetLtrPrimaryTxPowerHigh, RD_LTR_SYS(0x03, 1, 0xC0, 0))                   \
    PAIR(GetLtrPrimaryTxPowerLow, SetLtrPrimaryTxPowerLow, RD_LTR_SYS(0x03, 1, 0x30, 0))                     \
    PAIR(GetLtrTalkPermitTone, SetLtrTalkPermitTone, RD_LTR_SYS(0x03, 1, 0x04, 0))                           \
    PAIR(GetLtrMultipleGroupDecode, SetLtrMultipleGroupDecode, RD_LTR_SYS(0x03, 1, 0x01, 0))                 \
    PAIR(GetLtrChannelHangTime, SetLtrChannelHangTime, RD_LTR_SYS(0x04, 1, 0xFF, 0))                         \
    PAIR(GetLtrChannelFadeTime, SetLtrChannelFadeTime, RD_LTR_SYS(0x05, 1, 0xFF, 0))                         \
    PAIR(GetLtrDeviationWide, SetLtrDeviationWide, RD_LTR_SYS(0x06, 1, 0xC0, 0))                             \
    PAIR(GetLtrDeviationNarrow, SetLtrDeviationNarrow, RD_LTR_SYS(0x06, 1, 0x30, 0))                         \
    PAIR(GetLtrAreaCode, SetLtrAreaCode, RD_LTR_SYS(0x09, 1, 0x80, 0))                                       \
    DIRECT(kLtrSystemHomeRepeater, RD_LTR_SYS(0x09, 1, 0x7F, 0))                                             \
    PAIR(GetLtrInterconnectId, SetLtrInterconnectId, RD_LTR_SYS(0x0A, 1, 0xFF, 0))                           \
    PAIR(GetLtrRxIdStart, SetLtrRxIdStart, RD_LTR_SYS(0x0B, 1, 0xFF, 0))                                     \
    PAIR(GetLtrRxIdStop, SetLtrRxIdStop, RD_LTR_SYS(0x0C, 1, 0xFF, 0))                                       \
    PAIR(GetLtrTxInhibitIdStart, SetLtrTxInhibitIdStart, RD_LTR_SYS(0x0D, 1, 0xFF, 0))                       \
    PAIR(GetLtrTxInhibitIdStop, SetLtrTxInhibitIdStop, RD_LTR_SYS(0x0E, 1, 0xFF, 0))                         \
    PAIR(GetLtrDecodeResumeTime, SetLtrDecodeResumeTime, RD_LTR_SYS(0x0F, 1, 0xF0, 0))                       \
    PAIR(GetLtrTxInhibitResumeTime, SetLtrTxInhibitResumeTime, RD_LTR_SYS(0x0F, 1, 0x0F, 0))                 \
    PAIR(GetLtrDataRiseTime, SetLtrDataRiseTime, RD_LTR_SYS(0x10, 1, 0xF0, 0))                               \
    PAIR(GetLtrScanWords, SetLtrScanWords, RD_LTR_SYS(0x10, 1, 0x0F, 0))                                     \
    PAIR(GetLtrDisconnectCode, SetLtrDisconnectCode, RD_LTR_SYS(0x11, 1, 0xF0, 0))                           \
    PAIR(GetLtrDisconnectDtmfSpeed, SetLtrDisconnectDtmfSpeed, RD_LTR_SYS(0x11, 1, 0x0F, 0))                 \
    PAIR(GetLtrRevertCh, SetLtrRevertCh, RD_LTR_SYS(0x12, 1, 0x1F, 0))                                       \
    PAIR(GetLtrUniversalIdList, SetLtrUniversalIdList, RD_LTR_SYS(0x13, 1, 0xFF, 0))                         \
    PAIR(GetLtrCallAlert, SetLtrCallAlert, RD_LTR_SYS(0x14, 1, 0x80, 0))                                     \
    PAIR(GetLtrDecodeLedMode, SetLtrDecodeLedMode, RD_LTR_SYS(0x14, 1, 0x70, 0))                             \
    DIRECT(kLtrSystemDecodeLedColorHigh, RD_LTR_SYS(0x14, 1, 0x02, 0))                                       \
    DIRECT(kLtrSystemDecodeLedColorLow, RD_LTR_SYS(0x14, 1, 0x01, 0))

// LTR group record r (0-249): the columns of the LTR group channel grid. Pairs of bits "written together"
// (emphasis, compander) are two items that the grid sets to the same value.
#define RD_LTR_GROUP_ITEMS(TABLE, DIRECT, PAIR)                                                              \
    DIRECT(kLtrGroupTalkAroundUser, RD_LTR_GRP(0x00, 1, 0x80, 0))                                            \
    DIRECT(kLtrGroupTalkAroundFixed, RD_LTR_GRP(0x00, 1, 0x40, 0))                                           \
    DIRECT(kLtrGroupSaveRx, RD_LTR_GRP(0x00, 1, 0x20, 0))                                                    \
    DIRECT(kLtrGroupSaveTx, RD_LTR_GRP(0x00, 1, 0x10, 0))                                                    \
    DIRECT(kLtrGroupTot, RD_LTR_GRP(0x00, 1, 0x08, 0))                                                       \
    DIRECT(kLtrGroupHighPowerNone, RD_LTR_GRP(0x00, 1, 0x04, 0))                                             \
    DIRECT(kLtrGroupTxPower2nd, RD_LTR_GRP(0x00, 1, 0x02, 0))                                                \
    DIRECT(kLtrGroupTxInhibit, RD_LTR_GRP(0x00, 1, 0x01, 0))                                                 \
    DIRECT(kLtrGroupTxPowerHigh, RD_LTR_GRP(0x01, 1, 0xC0, 0))                                               \
    DIRECT(kLtrGroupTxPowerLow, RD_LTR_GRP(0x01, 1, 0x30, 0))                                                \
    DIRECT(kLtrGroupEncryption, RD_LTR_GRP(0x01, 1, 0x0C, 0))                                                \
    DIRECT(kLtrGroupAniType, RD_LTR_GRP(0x02, 1, 0xC0, 0))                                                   \
    DIRECT(kLtrGroupAniMonitor, RD_LTR_GRP(0x02, 1, 0x20, 0))                                                \
    TABLE(RD_LTR_GRP(0x02, 1, 0x10, 0))                                                                      \
    DIRECT(kLtrGroupMdc1200Ani, RD_LTR_GRP(0x03, 1, 0xFF, 0))                                                \
    DIRECT(kLtrGroupMic, RD_LTR_GRP(0x04, 1, 0x80, 0))                                                       \
    DIRECT(kLtrGroupEmphasisBit6, RD_LTR_GRP(0x04, 1, 0x40, 0))                                              \
    DIRECT(kLtrGroupEmphasisBit5, RD_LTR_GRP(0x04, 1, 0x20, 0))                                              \
    DIRECT(kLtrGroupCompanderBit4, RD_LTR_GRP(0x04, 1, 0x10, 0))                                             \
    DIRECT(kLtrGroupCompanderBit3, RD_LTR_GRP(0x04, 1, 0x08, 0))                                             \
    DIRECT(kLtrGroupFlatRx, RD_LTR_GRP(0x04, 1, 0x04, 0))                                                    \
    DIRECT(kLtrGroupFlatTx, RD_LTR_GRP(0x04, 1, 0x02, 0))                                                    \
    DIRECT(kLtrGroupDsubAfOut, RD_LTR_GRP(0x04, 1, 0x01, 0))                                                 \
    DIRECT(kLtrGroupSignalingType, RD_LTR_GRP(0x05, 1, 0xE0, 0))                                             \
    DIRECT(kLtrGroupSignalingNo, RD_LTR_GRP(0x05, 1, 0x1F, 0))                                               \
    DIRECT(kLtrGroupAnnounceType, RD_LTR_GRP(0x06, 1, 0x80, 0))                                              \
    DIRECT(kLtrGroupAnnounceNo, RD_LTR_GRP(0x06, 1, 0x1F, 0))                                                \
    DIRECT(kLtrGroupHornAlert, RD_LTR_GRP(0x07, 1, 0x80, 0))                                                 \
    DIRECT(kLtrGroupDecodeLedMode, RD_LTR_GRP(0x07, 1, 0x70, 0))                                             \
    DIRECT(kLtrGroupDecodeLedColorHigh, RD_LTR_GRP(0x07, 1, 0x02, 0))                                        \
    DIRECT(kLtrGroupDecodeLedColorLow, RD_LTR_GRP(0x07, 1, 0x01, 0))                                         \
    TABLE(RD_LTR_GRP(0x0C, 2, 0xFFFF, 0))                                                                    \
    DIRECT(kLtrGroupRxId, RD_LTR_GRP(0x0E, 1, 0xFF, 0))                                                      \
    DIRECT(kLtrGroupTxId, RD_LTR_GRP(0x0F, 1, 0xFF, 0))                                                      \
    RD_RESERVED_BYTES(TABLE, RD_LTR_GRP, 0x18)

// Universal ID record u (0-31): the first ID ("Pri", the even grid row) and the second ("Sec", the odd row).
// The TX inhibit flags are stored inverted: 1 when the grid cell is off.
#define RD_LTR_UNIVERSAL_ID_ITEMS(TABLE, DIRECT, PAIR)                                                       \
    DIRECT(kLtrUniversalId1, RD_LTR_UID(0x00, 1, 0xFF, 0))                                                   \
    DIRECT(kLtrUniversalId2, RD_LTR_UID(0x01, 1, 0xFF, 0))                                                   \
    DIRECT(kLtrUniversalId1HornAlert, RD_LTR_UID(0x02, 1, 0x80, 0))                                          \
    DIRECT(kLtrUniversalId1DecodeLedMode, RD_LTR_UID(0x02, 1, 0x70, 0))                                      \
    DIRECT(kLtrUniversalId1DecodeLedColorHigh, RD_LTR_UID(0x02, 1, 0x02, 0))                                 \
    DIRECT(kLtrUniversalId1DecodeLedColorLow, RD_LTR_UID(0x02, 1, 0x01, 0))                                  \
    DIRECT(kLtrUniversalId2HornAlert, RD_LTR_UID(0x03, 1, 0x80, 0))                                          \
    DIRECT(kLtrUniversalId2DecodeLedMode, RD_LTR_UID(0x03, 1, 0x70, 0))                                      \
    DIRECT(kLtrUniversalId2DecodeLedColorHigh, RD_LTR_UID(0x03, 1, 0x02, 0))                                 \
    DIRECT(kLtrUniversalId2DecodeLedColorLow, RD_LTR_UID(0x03, 1, 0x01, 0))                                  \
    DIRECT(kLtrUniversalId1TxInhibitOff, RD_LTR_UID(0x04, 1, 0x80, 0))                                       \
    DIRECT(kLtrUniversalId2TxInhibitOff, RD_LTR_UID(0x04, 1, 0x40, 0))                                       \
    RD_RESERVED_BYTES(TABLE, RD_LTR_UID, 0x10)                                                               \
    RD_RESERVED_BYTES(TABLE, RD_LTR_UID, 0x20)

// Eight reserved one-byte items from `first`.

// Expansion helpers: a field's arguments are spread out before the macro that takes them sees them.

RD_LTR_SYSTEM_ITEMS(RD_IGNORE, RD_DECLARE_FLASH_DIRECT, RD_DECLARE_INDEXED_PAIR)
RD_LTR_GROUP_ITEMS(RD_IGNORE, RD_DECLARE_FLASH_DIRECT, RD_DECLARE_INDEXED_PAIR)
RD_LTR_UNIVERSAL_ID_ITEMS(RD_IGNORE, RD_DECLARE_FLASH_DIRECT, RD_DECLARE_INDEXED_PAIR)

// Member slot k of LTR group j: one byte, index j x 32 + k, stride 1; an LTR group record number (0-249).
inline constexpr FlashItemDescriptor kLtrGroupMemberSlot{kLtrGroupMemberPage, 0, 1, 0xFF, 0};

// Tag fields; only their page and offset are used.
inline constexpr FlashItemDescriptor kLtrGroupTagField{kLtrGroupPage, 0x10, 0, 0, 0};
inline constexpr FlashItemDescriptor kLtrUniversalIdTag1Field{kLtrUniversalIdPage, 0x08, 0, 0, 0};
inline constexpr FlashItemDescriptor kLtrUniversalIdTag2Field{kLtrUniversalIdPage, 0x18, 0, 0, 0};

std::string GetLtrGroupTag(const Byte* image, int record);
int SetLtrGroupTag(Byte* image, int record, const std::string& text);
std::string GetLtrUniversalIdTag1(const Byte* image, int record);
int SetLtrUniversalIdTag1(Byte* image, int record, const std::string& text);
std::string GetLtrUniversalIdTag2(const Byte* image, int record);
int SetLtrUniversalIdTag2(Byte* image, int record, const std::string& text);

// The default split (TX offset), signed; 0 while unset. Kept little-endian as sign and magnitude (bit 31 the
// sign); all ones means unset.
int GetDefaultSplit(const Byte* image);
int SetDefaultSplit(Byte* image, int value);

// Every descriptor of each record family in table order, reserved items included.
std::span<const FlashItemDescriptor> LtrSystemItemMap();
std::span<const FlashItemDescriptor> LtrGroupItemMap();
std::span<const FlashItemDescriptor> LtrUniversalIdItemMap();

// Accessor tables for tests and benchmarks: the system record pairs, and the default split.
std::span<const IndexedItemAccessorRow> LtrSystemAccessors();
std::span<const ItemAccessorRow> DefaultSplitAccessors();

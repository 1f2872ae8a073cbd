#pragma once
// The channel records: 640 records of 64 bytes on flash pages 0x58-0xA7 (image 0xC000-0x15FFF), one per
// conventional or LTR RF channel, and the channel allocation bits on flash page 0x4E.
//
// Grids read a channel field for every cell of every refresh, so each field is a descriptor that callers hand
// to GetChannelItem / SetChannelItem; the accessor functions below wrap the items that pages bind to
// controls. Most items have a setter only: their users read them with GetChannelItem and the descriptor the
// row names.
//
// The item map is one list in record order. Every row is one descriptor (a field of several masks has one row
// per mask) and says how the item is used:
// - TABLE(field): no code reads or writes the item; its bits are carried along.
// - DIRECT(name, field): a named descriptor that its users hand to the primitives.
// - SETTER(set, name, field): set(value, image, channel) and the descriptor its readers use.
// - INDEXED_SETTER(set, name, field): set(image, channel, value) and the descriptor its readers use.
// - INDEXED_PAIR(get, set, field): get(image, channel) and set(image, channel, value).
// A field is RD_CHANNEL_FIELD(offset, length, mask, valueMask), i.e. page 0x58, the record offset, and the
// record stride and count. Bits no row names have no item and are carried along too.

#include "image/ItemAccessors.h"

#include <array>
#include <span>
#include <string>

constexpr int kChannelPage = 0x58;
constexpr int kChannelAllocationPage = 0x4E;

#define RD_CHANNEL_FIELD(offset, length, mask, valueMask)                                                    \
    kChannelPage, offset, length, mask, valueMask, kChannelRecordSize, kChannelCount

#define RD_CHANNEL_RECORD_ITEMS(TABLE, DIRECT, SETTER, INDEXED_SETTER, INDEXED_PAIR)                         \
    SETTER(SetChannelWideNarrow, kChannelWideNarrow, RD_CHANNEL_FIELD(0x00, 1, 0x60, 0))                     \
    DIRECT(kChannelRxEqualsTx, RD_CHANNEL_FIELD(0x00, 1, 0x10, 0))                                           \
    DIRECT(kChannelPowerSaveRx, RD_CHANNEL_FIELD(0x00, 1, 0x08, 0))                                          \
    DIRECT(kChannelPowerSaveTx, RD_CHANNEL_FIELD(0x00, 1, 0x04, 0))                                          \
    DIRECT(kChannelTxEnable, RD_CHANNEL_FIELD(0x00, 1, 0x02, 0))                                             \
    SETTER(SetChannelPowerHighNone, kChannelPowerHighNone, RD_CHANNEL_FIELD(0x00, 1, 0x01, 0))               \
    SETTER(SetChannelTimeOutTimer, kChannelTimeOutTimer, RD_CHANNEL_FIELD(0x01, 1, 0xFF, 0))                 \
    SETTER(SetChannelPenaltyTimer, kChannelPenaltyTimer, RD_CHANNEL_FIELD(0x02, 1, 0xC0, 0))                 \
    SETTER(SetChannelReleaseTimer, kChannelReleaseTimer, RD_CHANNEL_FIELD(0x02, 1, 0x30, 0))                 \
    DIRECT(kChannelClockShiftOption, RD_CHANNEL_FIELD(0x02, 1, 0x04, 0))                                     \
    DIRECT(kChannelClockShiftRx, RD_CHANNEL_FIELD(0x02, 1, 0x02, 0))                                         \
    DIRECT(kChannelClockShiftTx, RD_CHANNEL_FIELD(0x02, 1, 0x01, 0))                                         \
    SETTER(SetChannelPowerHigh, kChannelPowerHigh, RD_CHANNEL_FIELD(0x03, 1, 0xC0, 0))                       \
    SETTER(SetChannelPowerLow, kChannelPowerLow, RD_CHANNEL_FIELD(0x03, 1, 0x30, 0))                         \
    SETTER(SetChannelEncryption, kChannelEncryption, RD_CHANNEL_FIELD(0x03, 1, 0x0C, 0))                     \
    SETTER(SetChannelLockOut, kChannelLockOut, RD_CHANNEL_FIELD(0x03, 1, 0x03, 0))                           \
    SETTER(SetChannelAniType, kChannelAniType, RD_CHANNEL_FIELD(0x04, 1, 0xC0, 0))                           \
    SETTER(SetChannelAniMonitor, kChannelAniMonitor, RD_CHANNEL_FIELD(0x04, 1, 0x20, 0))                     \
    SETTER(SetChannelTrax, kChannelTrax, RD_CHANNEL_FIELD(0x04, 1, 0x03, 0))                                 \
    SETTER(SetChannelMdc1200Ani, kChannelMdc1200Ani, RD_CHANNEL_FIELD(0x05, 1, 0xFF, 0))                     \
    SETTER(SetChannelSelectableTone, kChannelSelectableTone, RD_CHANNEL_FIELD(0x06, 1, 0xC0, 0))             \
    SETTER(SetChannelLight, kChannelLight, RD_CHANNEL_FIELD(0x06, 1, 0x10, 0))                               \
    SETTER(SetChannelBeepAnnounce, kChannelBeepAnnounce, RD_CHANNEL_FIELD(0x06, 1, 0x08, 0))                 \
    TABLE(RD_CHANNEL_FIELD(0x06, 1, 0x04, 0))                                                                \
    SETTER(SetChannelAutoScan, kChannelAutoScan, RD_CHANNEL_FIELD(0x06, 1, 0x03, 0))                         \
    SETTER(SetChannelScanGroup, kChannelScanGroup, RD_CHANNEL_FIELD(0x07, 1, 0xFF, 0))                       \
    TABLE(RD_CHANNEL_FIELD(0x08, 1, 0x80, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x08, 1, 0x40, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x08, 1, 0x20, 0))                                                                \
    SETTER(SetChannelVox, kChannelVox, RD_CHANNEL_FIELD(0x08, 1, 0x18, 0))                                   \
    SETTER(SetChannelPriorityMic, kChannelPriorityMic, RD_CHANNEL_FIELD(0x08, 1, 0x04, 0))                   \
    SETTER(SetChannelPreEmphasis, kChannelPreEmphasis, RD_CHANNEL_FIELD(0x08, 1, 0x02, 0))                   \
    SETTER(SetChannelDeEmphasis, kChannelDeEmphasis, RD_CHANNEL_FIELD(0x08, 1, 0x01, 0))                     \
    DIRECT(kChannelCompander, RD_CHANNEL_FIELD(0x09, 1, 0x80, 0))                                            \
    DIRECT(kChannelCompanderSecond, RD_CHANNEL_FIELD(0x09, 1, 0x40, 0))                                      \
    SETTER(SetChannelFlatAfRx, kChannelFlatAfRx, RD_CHANNEL_FIELD(0x09, 1, 0x20, 0))                         \
    SETTER(SetChannelDsubAfTxSelect, kChannelDsubAfTxSelect, RD_CHANNEL_FIELD(0x09, 1, 0x10, 0))             \
    SETTER(SetChannelRxHpf, kChannelRxHpf, RD_CHANNEL_FIELD(0x09, 1, 0x08, 0))                               \
    SETTER(SetChannelRxSpl, kChannelRxSpl, RD_CHANNEL_FIELD(0x09, 1, 0x04, 0))                               \
    SETTER(SetChannelTxHpf, kChannelTxHpf, RD_CHANNEL_FIELD(0x09, 1, 0x02, 0))                               \
    SETTER(SetChannelTxSpl, kChannelTxSpl, RD_CHANNEL_FIELD(0x09, 1, 0x01, 0))                               \
    DIRECT(kChannelDsubAfInputLevel, RD_CHANNEL_FIELD(0x0A, 1, 0x80, 0))                                     \
    TABLE(RD_CHANNEL_FIELD(0x0A, 1, 0x40, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x0A, 1, 0x20, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x0A, 1, 0x10, 0))                                                                \
    DIRECT(kChannelDsubAfOutput, RD_CHANNEL_FIELD(0x0A, 1, 0x08, 0))                                         \
    DIRECT(kChannelDsubAfTxSelectHigh, RD_CHANNEL_FIELD(0x0A, 1, 0x06, 0))                                   \
    SETTER(SetChannelSignalingType, kChannelSignalingType, RD_CHANNEL_FIELD(0x0B, 1, 0xE0, 0))               \
    SETTER(SetChannelSignalingSystem, kChannelSignalingSystem, RD_CHANNEL_FIELD(0x0B, 1, 0x1F, 0))           \
    SETTER(SetChannelAnnounceEnable, kChannelAnnounceEnable, RD_CHANNEL_FIELD(0x0C, 1, 0x80, 0))             \
    SETTER(SetChannelAnnounceNumber, kChannelAnnounceNumber, RD_CHANNEL_FIELD(0x0C, 1, 0x1F, 0))             \
    SETTER(SetChannelSqlLevel, kChannelSqlLevel, RD_CHANNEL_FIELD(0x0D, 1, 0xFF, 0))                         \
    DIRECT(kChannelEncodeToneType, RD_CHANNEL_FIELD(0x0E, 1, 0xC0, 0))                                       \
    SETTER(SetChannelDecodeToneType, kChannelDecodeToneType, RD_CHANNEL_FIELD(0x0E, 1, 0x0C, 0))             \
    SETTER(SetChannelDecodeDcsBoth, kChannelDecodeDcsBoth, RD_CHANNEL_FIELD(0x0E, 1, 0x01, 0))               \
    DIRECT(kChannelEncodeToneCodeLow, RD_CHANNEL_FIELD(0x0F, 1, 0xFF, 0))                                    \
    DIRECT(kChannelEncodeToneCodeHigh, RD_CHANNEL_FIELD(0x10, 1, 0xFF, 0))                                   \
    DIRECT(kChannelDecodeToneCodeLow, RD_CHANNEL_FIELD(0x11, 1, 0xFF, 0))                                    \
    DIRECT(kChannelDecodeToneCodeHigh, RD_CHANNEL_FIELD(0x12, 1, 0xFF, 0))                                   \
    SETTER(SetChannelRxPllRef, kChannelRxPllRef, RD_CHANNEL_FIELD(0x13, 1, 0xF0, 0))                         \
    SETTER(SetChannelTxPllRef, kChannelTxPllRef, RD_CHANNEL_FIELD(0x13, 1, 0x0F, 0))                         \
    TABLE(RD_CHANNEL_FIELD(0x14, 1, 0xC0, 0))                                                                \
    DIRECT(kChannelRxPllFraction, RD_CHANNEL_FIELD(0x14, 3, 0x3FFFF0, 0))                                    \
    TABLE(RD_CHANNEL_FIELD(0x16, 1, 0x0F, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x17, 1, 0x80, 0))                                                                \
    INDEXED_SETTER(SetChannelRxStepValue, kChannelRxStepValue, RD_CHANNEL_FIELD(0x17, 1, 0x78, 0))           \
    DIRECT(kChannelRxPllN, RD_CHANNEL_FIELD(0x17, 3, 0x7FFF0, 0))                                            \
    TABLE(RD_CHANNEL_FIELD(0x19, 1, 0x0F, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x1A, 1, 0xC0, 0))                                                                \
    DIRECT(kChannelTxPllFraction, RD_CHANNEL_FIELD(0x1A, 3, 0x3FFFF0, 0))                                    \
    TABLE(RD_CHANNEL_FIELD(0x1C, 1, 0x0F, 0))                                                                \
    TABLE(RD_CHANNEL_FIELD(0x1D, 1, 0x80, 0))                                                                \
    INDEXED_SETTER(SetChannelTxStepValue, kChannelTxStepValue, RD_CHANNEL_FIELD(0x1D, 1, 0x78, 0))           \
    DIRECT(kChannelTxPllN, RD_CHANNEL_FIELD(0x1D, 3, 0x7FFF0, 0))                                            \
    TABLE(RD_CHANNEL_FIELD(0x1F, 1, 0x0F, 0))                                                                \
    DIRECT(kChannelLtrDispatch, RD_CHANNEL_FIELD(0x20, 1, 0x80, 0))                                          \
    DIRECT(kChannelLtrInterconnect, RD_CHANNEL_FIELD(0x20, 1, 0x40, 0))                                      \
    TABLE(RD_CHANNEL_FIELD(0x20, 1, 0x20, 0))                                                                \
    DIRECT(kChannelLtrRxDataPolarity, RD_CHANNEL_FIELD(0x20, 1, 0x10, 0))                                    \
    DIRECT(kChannelLtrTxDataPolarity, RD_CHANNEL_FIELD(0x20, 1, 0x08, 0))                                    \
    TABLE(RD_CHANNEL_FIELD(0x23, 1, 0xFF, 0x1F))                                                             \
    INDEXED_PAIR(GetChannelTxPowerHighValue, SetChannelTxPowerHighValue, RD_CHANNEL_FIELD(0x24, 1, 0xFF, 0)) \
    INDEXED_PAIR(GetChannelTxPowerLow3Value, SetChannelTxPowerLow3Value, RD_CHANNEL_FIELD(0x25, 1, 0xFF, 0)) \
    INDEXED_PAIR(GetChannelTxPowerLow2Value, SetChannelTxPowerLow2Value, RD_CHANNEL_FIELD(0x26, 1, 0xFF, 0)) \
    INDEXED_PAIR(GetChannelTxPowerLow1Value, SetChannelTxPowerLow1Value, RD_CHANNEL_FIELD(0x27, 1, 0xFF, 0)) \
    INDEXED_SETTER(SetChannelMaxDevValue, kChannelMaxDevValue, RD_CHANNEL_FIELD(0x28, 1, 0xFF, 0))           \
    INDEXED_SETTER(SetChannelModBalValue, kChannelModBalValue, RD_CHANNEL_FIELD(0x29, 1, 0xFF, 0))           \
    INDEXED_SETTER(SetChannelSubAudioDevValue, kChannelSubAudioDevValue, RD_CHANNEL_FIELD(0x2A, 1, 0xFF, 0)) \
    INDEXED_SETTER(SetChannelRxTuneValue, kChannelRxTuneValue, RD_CHANNEL_FIELD(0x2B, 1, 0xFF, 0))           \
    INDEXED_SETTER(SetChannelRxTune2Value, kChannelRxTune2Value, RD_CHANNEL_FIELD(0x2C, 1, 0xFF, 0))         \
    INDEXED_SETTER(SetChannelPowerLimitValue, kChannelPowerLimitValue, RD_CHANNEL_FIELD(0x2D, 1, 0xFF, 0))   \
    INDEXED_SETTER(SetChannelTxVcoValue, kChannelTxVcoValue, RD_CHANNEL_FIELD(0x2E, 1, 0xFF, 0))             \
    INDEXED_SETTER(SetChannelRxVcoValue, kChannelRxVcoValue, RD_CHANNEL_FIELD(0x2F, 1, 0xFF, 0))             \
    RD_RESERVED_BYTES(TABLE, RD_CHANNEL_FIELD, 0x30)                                                         \
    RD_RESERVED_BYTES(TABLE, RD_CHANNEL_FIELD, 0x38)

// The last sixteen one-byte rows are the tag bytes 0x30-0x37 (read and written as one text field by the tag
// functions) and the reserved bytes 0x38-0x3F.

// Expansion helpers: a field's arguments are spread out before the macro that takes them sees them.
#define RD_CHANNEL_DECLARE_SETTER(set, name, ...)                                                            \
    int set(int value, Byte* image, int channel);                                                            \
    RD_DECLARE_FLASH_DIRECT(name, __VA_ARGS__)
#define RD_CHANNEL_DECLARE_INDEXED_SETTER(set, name, ...)                                                    \
    int set(Byte* image, int channel, int value);                                                            \
    RD_DECLARE_FLASH_DIRECT(name, __VA_ARGS__)

RD_CHANNEL_RECORD_ITEMS(RD_IGNORE, RD_DECLARE_FLASH_DIRECT, RD_CHANNEL_DECLARE_SETTER,
                        RD_CHANNEL_DECLARE_INDEXED_SETTER, RD_DECLARE_INDEXED_PAIR)

// The tag field (8 bytes at record offset 0x30); only its page and offset are used.
inline constexpr FlashItemDescriptor kChannelTagField{kChannelPage, 0x30, 0, 0, 0};

// Tone codes are kept little-endian in two one-byte items; most significant byte first here, for
// GetJoinedItem / SetJoinedItem with index = channel and stride kChannelRecordSize.
inline constexpr std::array kChannelEncodeToneCodeBytes{kChannelEncodeToneCodeHigh,
                                                        kChannelEncodeToneCodeLow};
inline constexpr std::array kChannelDecodeToneCodeBytes{kChannelDecodeToneCodeHigh,
                                                        kChannelDecodeToneCodeLow};

// Stores the low byte of the code at record offset 0x11 and the high byte at 0x12; returns 1.
int SetChannelDecodeToneCode(int code, Byte* image, int channel);

// The per-channel TX power value of the level in the channel's "Power(L)" field.
int GetChannelTxPowerValue(const Byte* image, int channel);
// The per-channel TX power value of level 0-3 (H, L3, L2, L1); 0 for any other level.
int GetChannelTxPowerByLevel(int level, const Byte* image, int channel);

std::string GetChannelTag(const Byte* image, int channel);
int SetChannelTag(Byte* image, int channel, const std::string& text);

// Allocation bits on flash page 0x4E, most significant bit first, 1 = empty: channel n at offset 0, group g
// at offset 0x80. Written with SetFlashBitMsb. Bytes 0x100 and 0x120 of the page are reserved byte items.
inline constexpr FlashItemDescriptor kChannelAllocationBits{kChannelAllocationPage, 0x000, 1, 0x01, 0};
inline constexpr FlashItemDescriptor kGroupAllocationBits{kChannelAllocationPage, 0x080, 1, 0x01, 0};

// 1 when the channel's slot is empty ("Not Used"), 0 when it is in use.
int IsChannelEmpty(int channel, const Byte* image);
// The highest channel in use, or -1 when every channel is empty.
int FindLastUsedChannel(const Byte* image);

// Every descriptor of the record in table order, reserved items included.
std::span<const FlashItemDescriptor> ChannelRecordItemMap();
// Every accessor of the record, for tests and benchmarks; (value, image, channel) setters are adapted.
std::span<const IndexedItemAccessorRow> ChannelRecordAccessors();

#pragma once
// The EEPROM part of the image (image 0x000-0xFFF = EEPROM addresses 0-4095): firmware identity, a copy of
// the model identity of flash page 0, a copy of the alignment data of flash page 0x4F, the power-on state
// that the radio itself changes at run time, EEPROM copies of some signalling data, the member slots of
// groups 0-7, per-group bytes and bit arrays, and the download marker.
//
// The item map is one list per area, in address order. Every row is one descriptor of the static item table
// (a field of several masks has one row per mask) and says how the item is used:
// - TABLE(offset, length, mask, valueMask): no code reads or writes the item; its bits are carried along.
// - DIRECT(name, offset, length, mask, valueMask): a named descriptor that its users hand to the primitives.
// - PAIR(get, set, ...), GETTER(get, ...), SETTER(set, ...): accessor functions.
// - INDEXED_PAIR, INDEXED_SETTER(..., stride, count): accessors of an item repeated in records.
// An item repeated in records or per group has one row, for record 0. Values kept little-endian are two
// one-byte DIRECT rows joined by the hand-written accessors at the end.

#include "image/ItemAccessors.h"

#include <span>

// Tuning point n (0-15) of the alignment data: 24-byte records from 0x080.
constexpr int kEepromAlignPointStride = 24;
constexpr int kEepromAlignPointCount = 16;

// 5-Tone encode code r (0-31): 8-byte records from 0x2B3.
constexpr int kEepromFiveToneEncodeStride = 8;
constexpr int kEepromFiveToneEncodeCount = 32;

// Byte tables indexed by system or group with stride 1.
constexpr int kEepromTwoToneSystemCount = 16;  // 0x230 + n
constexpr int kEepromFiveToneSystemCount = 32; // 0x280 + n

// Call records cleared by the download preparation: four of 16 bytes from 0x240, ten of 12 bytes from 0x3B0.
constexpr int kEepromCallRecord240Stride = 16;
constexpr int kEepromCallRecord240Count = 4;
constexpr int kEepromCallRecord3B0Stride = 12;
constexpr int kEepromCallRecord3B0Count = 10;

// Firmware identity and serial number copy (0x000-0x00F).
#define RD_EEPROM_FIRMWARE_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)          \
    DIRECT(kEepromFirmwareMajor, 0x000, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromFirmwareSecond, 0x001, 1, 0xFF, 0)                                                         \
    DIRECT(kEepromProductCode, 0x002, 1, 0xFF, 0)                                                            \
    DIRECT(kEepromFirmwareVariant, 0x003, 1, 0xFF, 0)                                                        \
    DIRECT(kEepromFirmwareThird, 0x004, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromFirmwareFourth, 0x005, 1, 0xFF, 0)                                                         \
    TABLE(0x006, 4, 0xFFFFFFFF, 0)                                                                           \
    TABLE(0x006, 1, 0xF0, 0)                                                                                 \
    TABLE(0x006, 2, 0x0FFF, 0)                                                                               \
    TABLE(0x008, 1, 0xF0, 0)                                                                                 \
    TABLE(0x008, 2, 0x0FFF, 0)                                                                               \
    TABLE(0x00A, 1, 0xFF, 0)                                                                                 \
    TABLE(0x00B, 1, 0xF0, 0)                                                                                 \
    TABLE(0x00B, 1, 0x08, 0)                                                                                 \
    TABLE(0x00B, 1, 0x07, 0)                                                                                 \
    DIRECT(kEepromSerialHead, 0x00C, 1, 0xF0, 0)                                                             \
    DIRECT(kEepromSerialLetter, 0x00C, 1, 0x0F, 0)                                                           \
    DIRECT(kEepromSerialByte, 0x00D, 1, 0xFF, 0)                                                             \
    DIRECT(kEepromSerialWord, 0x00E, 2, 0xFFFF, 0)

// Copy of the model identity of flash page 0 (same offsets and masks), band edges little-endian here, and
// the programmed stamp (BCD date yy mm dd, program version major and minor).
#define RD_EEPROM_IDENTITY_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)          \
    TABLE(0x018, 1, 0x30, 0)                                                                                 \
    TABLE(0x018, 1, 0x0F, 0)                                                                                 \
    TABLE(0x019, 1, 0x0F, 0)                                                                                 \
    TABLE(0x01A, 1, 0xE0, 0)                                                                                 \
    TABLE(0x01A, 1, 0x1F, 0)                                                                                 \
    DIRECT(kEepromIdentityByte1B, 0x01B, 1, 0xFF, 0)                                                         \
    TABLE(0x01C, 1, 0xFF, 0)                                                                                 \
    TABLE(0x01D, 1, 0xFF, 0)                                                                                 \
    TABLE(0x01E, 1, 0xF0, 0)                                                                                 \
    TABLE(0x01E, 1, 0x0F, 0)                                                                                 \
    TABLE(0x01F, 1, 0xF0, 0)                                                                                 \
    TABLE(0x01F, 1, 0x0F, 0)                                                                                 \
    TABLE(0x020, 1, 0xC0, 0)                                                                                 \
    TABLE(0x020, 1, 0x30, 0)                                                                                 \
    TABLE(0x020, 1, 0x0F, 0)                                                                                 \
    TABLE(0x021, 1, 0x80, 0)                                                                                 \
    TABLE(0x021, 1, 0x40, 0)                                                                                 \
    TABLE(0x021, 1, 0x20, 0)                                                                                 \
    TABLE(0x021, 1, 0x10, 0)                                                                                 \
    TABLE(0x021, 1, 0x08, 0)                                                                                 \
    TABLE(0x021, 1, 0x04, 0)                                                                                 \
    TABLE(0x021, 1, 0x02, 0)                                                                                 \
    TABLE(0x021, 1, 0x01, 0)                                                                                 \
    TABLE(0x022, 1, 0x80, 0)                                                                                 \
    TABLE(0x022, 1, 0x40, 0)                                                                                 \
    TABLE(0x022, 1, 0x20, 0)                                                                                 \
    TABLE(0x022, 1, 0x10, 0)                                                                                 \
    TABLE(0x022, 1, 0x08, 0)                                                                                 \
    TABLE(0x022, 1, 0x04, 0)                                                                                 \
    TABLE(0x022, 1, 0x02, 0)                                                                                 \
    TABLE(0x022, 1, 0x01, 0)                                                                                 \
    TABLE(0x024, 1, 0x08, 0)                                                                                 \
    TABLE(0x024, 1, 0x04, 0)                                                                                 \
    TABLE(0x024, 1, 0x02, 0)                                                                                 \
    TABLE(0x024, 1, 0x01, 0)                                                                                 \
    TABLE(0x025, 2, 0xFFFF, 0)                                                                               \
    DIRECT(kEepromLowerBandEdgeLow, 0x025, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromLowerBandEdgeHigh, 0x026, 1, 0xFF, 0)                                                      \
    TABLE(0x027, 2, 0xFFFF, 0)                                                                               \
    DIRECT(kEepromUpperBandEdgeLow, 0x027, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromUpperBandEdgeHigh, 0x028, 1, 0xFF, 0)                                                      \
    DIRECT(kEepromProgrammedDate, 0x02B, 3, 0xFFFFFF, 0)                                                     \
    DIRECT(kEepromProgrammedVersionMajor, 0x02E, 1, 0xFF, 0)                                                 \
    DIRECT(kEepromProgrammedVersionMinor, 0x02F, 1, 0xFF, 0)

// Alignment data, 0x040-0x1FF: a byte-for-byte copy of flash page 0x4F offsets 0x00-0x1BF. The checksum
// (16-bit sum of 0x042-0x07F), the common value of each alignment type, the single values of the alignment
// pages, and the sixteen tuning points (frequency, then the value of types 1-19 at that frequency).
#define RD_EEPROM_ALIGNMENT_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)         \
    DIRECT(kEepromAlignChecksumLow, 0x040, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromAlignChecksumHigh, 0x041, 1, 0xFF, 0)                                                      \
    TABLE(0x040, 2, 0xFFFF, 0)                                                                               \
    DIRECT(kEepromAlignTxPowerHigh, 0x042, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromAlignTxPowerLow3, 0x043, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromAlignTxPowerLow2, 0x044, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromAlignTxPowerLow1, 0x045, 1, 0xFF, 0)                                                       \
    DIRECT(kEepromAlignPowerLimit, 0x046, 1, 0xFF, 0)                                                        \
    DIRECT(kEepromAlignMaxDevWide, 0x048, 1, 0xFF, 0)                                                        \
    DIRECT(kEepromAlignMaxDevNarrow, 0x049, 1, 0xFF, 0)                                                      \
    DIRECT(kEepromAlignModBalWide, 0x04A, 1, 0xFF, 0)                                                        \
    DIRECT(kEepromAlignModBalNarrow, 0x04B, 1, 0xFF, 0)                                                      \
    DIRECT(kEepromAlignCtcssDevWide, 0x04C, 1, 0xFF, 0x1F)                                                   \
    DIRECT(kEepromAlignCtcssDevNarrow, 0x04D, 1, 0xFF, 0x1F)                                                 \
    DIRECT(kEepromAlignDcsDevWide, 0x04E, 1, 0xFF, 0x1F)                                                     \
    DIRECT(kEepromAlignDcsDevNarrow, 0x04F, 1, 0xFF, 0x1F)                                                   \
    DIRECT(kEepromAlignTxVco, 0x050, 1, 0xFF, 0)                                                             \
    DIRECT(kEepromAlignRxVco, 0x051, 1, 0xFF, 0)                                                             \
    DIRECT(kEepromAlignRxTune, 0x052, 1, 0xFF, 0)                                                            \
    TABLE(0x053, 1, 0xFF, 0)                                                                                 \
    DIRECT(kEepromAlignMicGainNormalInt, 0x054, 1, 0xFF, 0x1F)                                               \
    DIRECT(kEepromAlignMicGainNormalExt, 0x055, 1, 0xFF, 0x1F)                                               \
    DIRECT(kEepromAlignMicGainFlatAf, 0x056, 1, 0xFF, 0x1F)                                                  \
    DIRECT(kEepromAlignVoxOnLevel, 0x057, 1, 0xFF, 0)                                                        \
    DIRECT(kEepromAlignDtmfDeviation, 0x058, 1, 0xFF, 0x0F)                                                  \
    DIRECT(kEepromAlignSeqToneDeviation, 0x059, 1, 0xFF, 0x0F)                                               \
    DIRECT(kEepromAlignTxMskLevel, 0x05A, 1, 0xFF, 0x0F)                                                     \
    TABLE(0x05B, 1, 0xFF, 0x0F)                                                                              \
    DIRECT(kEepromAlignExtAfOutputLevel, 0x05C, 1, 0xFF, 0x0F)                                               \
    DIRECT(kEepromAlignRefFrequency, 0x05D, 1, 0xFF, 0)                                                      \
    DIRECT(kEepromAlignSquelch0, 0x05E, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch1, 0x05F, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch2, 0x060, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch3, 0x061, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch4, 0x062, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch5, 0x063, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch6, 0x064, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignSquelch7, 0x065, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignBattery0, 0x066, 1, 0xFF, 0)                                                          \
    DIRECT(kEepromAlignBattery1, 0x067, 1, 0xFF, 0)                                                          \
    TABLE(0x068, 1, 0xFF, 0x1F)                                                                              \
    PAIR(GetEeprom69, SetEeprom69, 0x069, 1, 0xFF, 0x1F)                                                     \
    PAIR(GetEeprom6A, SetEeprom6A, 0x06A, 1, 0xFF, 0x1F)                                                     \
    PAIR(GetEeprom6B, SetEeprom6B, 0x06B, 1, 0xFF, 0x1F)                                                     \
    PAIR(GetEeprom6C, SetEeprom6C, 0x06C, 1, 0xFF, 0x1F)                                                     \
    PAIR(GetEeprom6D, SetEeprom6D, 0x06D, 1, 0xFF, 0x1F)                                                     \
    PAIR(GetEeprom6E, SetEeprom6E, 0x06E, 1, 0xFF, 0x1F)                                                     \
    DIRECT(kEepromAlignPointFrequencyLow, 0x080, 1, 0xFF, 0)                                                 \
    DIRECT(kEepromAlignPointFrequencyHigh, 0x081, 1, 0xFF, 0)                                                \
    TABLE(0x080, 2, 0xFFFF, 0)                                                                               \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 1, 0x082, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 2, 0x083, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 3, 0x084, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 4, 0x085, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 5, 0x086, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 6, 0x088, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 7, 0x089, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 8, 0x08A, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 9, 0x08B, 0)                                                         \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 10, 0x08C, 0x1F)                                                     \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 11, 0x08D, 0x1F)                                                     \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 12, 0x08E, 0x1F)                                                     \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 13, 0x08F, 0x1F)                                                     \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 14, 0x090, 0)                                                        \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 15, 0x091, 0)                                                        \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 16, 0x092, 0)                                                        \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 17, 0x093, 0)                                                        \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 18, 0x094, 0x0F)                                                     \
    RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, 19, 0x095, 0x0F)

// The value of alignment type t at tuning point n: GetEepromAlignType<t>Point / SetEepromAlignType<t>Point.
#define RD_EEPROM_ALIGN_POINT(INDEXED_PAIR, type, offset, valueMask)                                         \
    INDEXED_PAIR(GetEepromAlignType##type##Point, SetEepromAlignType##type##Point, offset, 1, 0xFF,          \
                 valueMask, kEepromAlignPointStride, kEepromAlignPointCount)

// Power-on state (0x200-0x3AF): reset to fixed start values by the download preparation and changed by the
// radio at run time; some of it is edited by the settings pages.
#define RD_EEPROM_POWER_ON_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)          \
    SETTER(SetEeprom200Bit7, 0x200, 1, 0x80, 0)                                                              \
    SETTER(SetEeprom200Bit6, 0x200, 1, 0x40, 0)                                                              \
    SETTER(SetEeprom200Bit5, 0x200, 1, 0x20, 0)                                                              \
    SETTER(SetEeprom200Bit4, 0x200, 1, 0x10, 0)                                                              \
    TABLE(0x200, 1, 0x08, 0)                                                                                 \
    SETTER(SetEeprom200Bit2, 0x200, 1, 0x04, 0)                                                              \
    SETTER(SetEeprom200Bit1, 0x200, 1, 0x02, 0)                                                              \
    SETTER(SetEeprom200Bit0, 0x200, 1, 0x01, 0)                                                              \
    SETTER(SetEeprom201Bit7, 0x201, 1, 0x80, 0)                                                              \
    SETTER(SetEeprom201Bit6, 0x201, 1, 0x40, 0)                                                              \
    SETTER(SetEeprom201Bit5, 0x201, 1, 0x20, 0)                                                              \
    SETTER(SetEeprom201Bit4, 0x201, 1, 0x10, 0)                                                              \
    SETTER(SetEeprom201Bit3, 0x201, 1, 0x08, 0)                                                              \
    SETTER(SetEeprom201Bit2, 0x201, 1, 0x04, 0)                                                              \
    SETTER(SetEeprom201Bit1, 0x201, 1, 0x02, 0)                                                              \
    SETTER(SetEeprom201Bit0, 0x201, 1, 0x01, 0)                                                              \
    TABLE(0x205, 1, 0xC0, 0)                                                                                 \
    SETTER(SetEeprom205Bits4To5, 0x205, 1, 0x30, 0)                                                          \
    SETTER(SetEeprom205Low3, 0x205, 1, 0x07, 0)                                                              \
    TABLE(0x206, 1, 0x07, 0)                                                                                 \
    PAIR(GetEeprom207, SetEeprom207, 0x207, 1, 0xFF, 0)                                                      \
    DIRECT(kEeprom208WordLow, 0x208, 1, 0xFF, 0)                                                             \
    DIRECT(kEeprom208WordHigh, 0x209, 1, 0xFF, 0)                                                            \
    SETTER(SetEeprom20A, 0x20A, 1, 0xFF, 0)                                                                  \
    SETTER(SetEeprom20B, 0x20B, 1, 0xFF, 0)                                                                  \
    DIRECT(kEepromPowerOnGroup, 0x20C, 1, 0xFF, 0)                                                           \
    DIRECT(kEepromPowerOnSlot, 0x20D, 1, 0xFF, 0)                                                            \
    DIRECT(kEepromPowerOnGroupMirror, 0x20E, 1, 0xFF, 0)                                                     \
    DIRECT(kEepromPowerOnChannelMirror, 0x20F, 1, 0xFF, 0)                                                   \
    SETTER(SetEeprom220Low5, 0x220, 1, 0x1F, 0)                                                              \
    SETTER(SetEeprom221Low5, 0x221, 1, 0x1F, 0)                                                              \
    PAIR(GetEeprom222, SetEeprom222, 0x222, 1, 0xFF, 0)                                                      \
    PAIR(GetEeprom223High, SetEeprom223High, 0x223, 1, 0xF0, 0)                                              \
    PAIR(GetEeprom223Low, SetEeprom223Low, 0x223, 1, 0x0F, 0)                                                \
    PAIR(GetEeprom224Bit6, SetEeprom224Bit6, 0x224, 1, 0x40, 0)                                              \
    PAIR(GetEeprom224Bit5, SetEeprom224Bit5, 0x224, 1, 0x20, 0)                                              \
    PAIR(GetEeprom224Bit4, SetEeprom224Bit4, 0x224, 1, 0x10, 0)                                              \
    TABLE(0x224, 1, 0x08, 0)                                                                                 \
    PAIR(GetEeprom224Bit2, SetEeprom224Bit2, 0x224, 1, 0x04, 0)                                              \
    PAIR(GetEeprom224Bit0, SetEeprom224Bit0, 0x224, 1, 0x01, 0)                                              \
    PAIR(GetEeprom225Bits4To5, SetEeprom225Bits4To5, 0x225, 1, 0x30, 0)                                      \
    GETTER(GetEeprom225Bit0, 0x225, 1, 0x01, 0)                                                              \
    DIRECT(kEepromTwoToneSystemCode, 0x230, 1, 0xFF, 0)                                                      \
    DIRECT(kEepromCallRecord240Byte0, 0x240, 1, 0xFF, 0)                                                     \
    DIRECT(kEepromCallRecord240Byte1, 0x241, 1, 0xFF, 0)                                                     \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x246)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x247)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x248)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x249)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x24A)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x24B)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x24C)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x24D)                                                                       \
    DIRECT(kEepromFiveToneSystemCallCode, 0x280, 1, 0xFF, 0)                                                 \
    PAIR(GetEeprom2A1Bit4, SetEeprom2A1Bit4, 0x2A1, 1, 0x10, 0)                                              \
    PAIR(GetEeprom2A1Bit3, SetEeprom2A1Bit3, 0x2A1, 1, 0x08, 0)                                              \
    PAIR(GetEeprom2A1Bit2, SetEeprom2A1Bit2, 0x2A1, 1, 0x04, 0)                                              \
    PAIR(GetEeprom2A1Bit1, SetEeprom2A1Bit1, 0x2A1, 1, 0x02, 0)                                              \
    PAIR(GetEeprom2A1Bit0, SetEeprom2A1Bit0, 0x2A1, 1, 0x01, 0)                                              \
    DIRECT(kEepromFiveToneEncodeDigitCount, 0x2B3, 1, 0xF0, 0)                                               \
    RD_EEPROM_ENCODE_DIGITS(INDEXED_SETTER, 2B4)                                                             \
    RD_EEPROM_ENCODE_DIGITS(INDEXED_SETTER, 2B5)                                                             \
    RD_EEPROM_ENCODE_DIGITS(INDEXED_SETTER, 2B6)                                                             \
    RD_EEPROM_ENCODE_DIGITS(INDEXED_SETTER, 2B7)

// A byte of two digit nibbles, high nibble first.
#define RD_EEPROM_DIGIT_PAIR(TABLE, offset) TABLE(offset, 1, 0xF0, 0) TABLE(offset, 1, 0x0F, 0)

// Two digits of 5-Tone encode code r: SetEeprom<address>High / SetEeprom<address>Low (image, r, value).
#define RD_EEPROM_ENCODE_DIGITS(INDEXED_SETTER, address)                                                     \
    INDEXED_SETTER(SetEeprom##address##High, 0x##address, 1, 0xF0, 0, kEepromFiveToneEncodeStride,           \
                   kEepromFiveToneEncodeCount)                                                               \
    INDEXED_SETTER(SetEeprom##address##Low, 0x##address, 1, 0x0F, 0, kEepromFiveToneEncodeStride,            \
                   kEepromFiveToneEncodeCount)

// Run-time flags, group data and the download marker. The member slots of groups 0-7 (0x4E0 + 64g + 2s,
// little-endian) are read through GetGroupMember / SetGroupMember and the bit arrays at 0x720, 0x820 and
// 0x870 through their bit functions; their rows here describe the first entry only.
#define RD_EEPROM_GROUP_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)             \
    DIRECT(kEepromCallRecord3B0Byte0, 0x3B0, 1, 0xFF, 0)                                                     \
    DIRECT(kEepromCallRecord3B0Byte1, 0x3B1, 1, 0xFF, 0)                                                     \
    TABLE(0x3B6, 1, 0x0F, 0)                                                                                 \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x3B7)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x3B8)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x3B9)                                                                       \
    RD_EEPROM_DIGIT_PAIR(TABLE, 0x3BA)                                                                       \
    RD_EEPROM_BIT_SETTERS(SETTER, 430)                                                                       \
    RD_EEPROM_BIT_SETTERS(SETTER, 431)                                                                       \
    SETTER(SetEeprom432Bit7, 0x432, 1, 0x80, 0)                                                              \
    PAIR(GetEeprom432Bit1, SetEeprom432Bit1, 0x432, 1, 0x02, 0)                                              \
    PAIR(GetEeprom432Bit0, SetEeprom432Bit0, 0x432, 1, 0x01, 0)                                              \
    TABLE(0x438, 1, 0xFF, 0)                                                                                 \
    TABLE(0x4E0, 1, 0xFF, 0)                                                                                 \
    TABLE(0x4E1, 1, 0xFF, 0)                                                                                 \
    TABLE(0x4E0, 2, 0xFFFF, 0)                                                                               \
    DIRECT(kEepromPerGroupByte, 0x6E0, 1, 0xFF, 0)                                                           \
    TABLE(0x720, 1, 0x01, 0)                                                                                 \
    TABLE(0x820, 1, 0x01, 0)                                                                                 \
    DIRECT(kEepromGroupPriority2Slot, 0x830, 1, 0xFF, 0)                                                     \
    TABLE(0x870, 1, 0x01, 0)                                                                                 \
    DIRECT(kEepromGroupTypeNew, 0x880, 1, 0xF0, 0)                                                           \
    DIRECT(kEepromGroupAnnounce, 0x880, 1, 0x08, 0)                                                          \
    TABLE(0x8C0, 1, 0x01, 0)                                                                                 \
    DIRECT(kEepromDownloadMarker, 0xFFE, 2, 0xFFFF, 0)

// Eight one-bit setters of a byte, bit 7 first: SetEeprom<address>Bit7 ... SetEeprom<address>Bit0.
#define RD_EEPROM_BIT_SETTERS(SETTER, address)                                                               \
    SETTER(SetEeprom##address##Bit7, 0x##address, 1, 0x80, 0)                                                \
    SETTER(SetEeprom##address##Bit6, 0x##address, 1, 0x40, 0)                                                \
    SETTER(SetEeprom##address##Bit5, 0x##address, 1, 0x20, 0)                                                \
    SETTER(SetEeprom##address##Bit4, 0x##address, 1, 0x10, 0)                                                \
    SETTER(SetEeprom##address##Bit3, 0x##address, 1, 0x08, 0)                                                \
    SETTER(SetEeprom##address##Bit2, 0x##address, 1, 0x04, 0)                                                \
    SETTER(SetEeprom##address##Bit1, 0x##address, 1, 0x02, 0)                                                \
    SETTER(SetEeprom##address##Bit0, 0x##address, 1, 0x01, 0)

// The whole item map in table order.
#define RD_EEPROM_ITEM_MAP(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)                \
    RD_EEPROM_FIRMWARE_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)              \
    RD_EEPROM_IDENTITY_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)              \
    RD_EEPROM_ALIGNMENT_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)             \
    RD_EEPROM_POWER_ON_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)              \
    RD_EEPROM_GROUP_ITEMS(TABLE, DIRECT, PAIR, GETTER, SETTER, INDEXED_PAIR, INDEXED_SETTER)

#define RD_EEPROM_DECLARE_DIRECT(name, offset, length, mask, valueMask)                                      \
    inline constexpr EepromItemDescriptor name{offset, length, mask, valueMask};

// Direct items: one named descriptor each (items repeated per record or group take the record's index and
// the stride above; the per-group bytes at 0x6E0, 0x830 and 0x880 have stride 1, group g at index g).
RD_EEPROM_ITEM_MAP(RD_IGNORE, RD_EEPROM_DECLARE_DIRECT, RD_IGNORE, RD_IGNORE, RD_IGNORE, RD_IGNORE, RD_IGNORE)

RD_EEPROM_ITEM_MAP(RD_IGNORE, RD_IGNORE, RD_DECLARE_PAIR, RD_DECLARE_GETTER, RD_DECLARE_SETTER,
                   RD_DECLARE_INDEXED_PAIR, RD_DECLARE_INDEXED_SETTER)

// Little-endian values joined from the one-byte DIRECT rows above (read as (high << 8) | low, low byte
// written first): the band edges in units of 100 kHz, a 16-bit power-on state value, and the frequency of
// tuning point n in units of 100 kHz (alignment type 0 beside the per-type point accessors).
int GetEepromLowerBandEdge(const Byte* image);
int SetEepromLowerBandEdge(Byte* image, int value);
int GetEepromUpperBandEdge(const Byte* image);
int SetEepromUpperBandEdge(Byte* image, int value);
int SetEeprom208Word(Byte* image, int value);
int GetEepromAlignPointFrequency(const Byte* image, int n);
int SetEepromAlignPointFrequency(Byte* image, int n, int value);

// The complete item map of the EEPROM part, in table order.
std::span<const EepromItemDescriptor> EepromItemMap();

// Every accessor of the EEPROM part, for tests and benchmarks.
std::span<const ItemAccessorRow> EepromAccessors();
std::span<const IndexedItemAccessorRow> EepromIndexedAccessors();

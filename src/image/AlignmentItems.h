#pragma once
// Alignment (tuning) data of the flash part: the current data on flash page 0x4F, the factory default data on
// page 0x50 in the same layout, and the power-on text on page 0x51.
//
// Page 0x4F offsets 0x00-0x1BF mirror EEPROM 0x040-0x1FF byte for byte; offsets 0x1E0-0x1FA (reference and
// target values) exist only here. The core is sixteen tuning points: a frequency and, for each alignment type
// 1 to 19, the value aligned at that frequency. The first 0x14 bytes repeat a point record's layout: the
// common value of type t at the offset of type t in a point, the checksum where a point has its frequency.
// The checksums themselves are in AlignmentChecksums.h.

#include "image/AlignmentChecksums.h"
#include "image/ItemAccessors.h"

#include <span>
#include <string>

constexpr int kFlashAlignPointBase = 0x40; // page offset of tuning point 0
constexpr int kFlashAlignPointStride = 24;
constexpr int kFlashAlignPointCount = 16;

// Common value of types 1 to 17; only copying tuning point 7 into them writes these.
// (setter, page, offset, length, mask, valueMask)
#define RD_FLASH_ALIGN_COMMON_SETTERS(X)                                                                     \
    X(SetAlignTxPowerHighCommon, kFlashAlignPage, 0x02, 1, 0xFF, 0)                                          \
    X(SetAlignTxPowerLow3Common, kFlashAlignPage, 0x03, 1, 0xFF, 0)                                          \
    X(SetAlignTxPowerLow2Common, kFlashAlignPage, 0x04, 1, 0xFF, 0)                                          \
    X(SetAlignTxPowerLow1Common, kFlashAlignPage, 0x05, 1, 0xFF, 0)                                          \
    X(SetAlignPowerLimitCommon, kFlashAlignPage, 0x06, 1, 0xFF, 0)                                           \
    X(SetAlignMaxDevWideCommon, kFlashAlignPage, 0x08, 1, 0xFF, 0)                                           \
    X(SetAlignMaxDevNarrowCommon, kFlashAlignPage, 0x09, 1, 0xFF, 0)                                         \
    X(SetAlignModBalWideCommon, kFlashAlignPage, 0x0A, 1, 0xFF, 0)                                           \
    X(SetAlignModBalNarrowCommon, kFlashAlignPage, 0x0B, 1, 0xFF, 0)                                         \
    X(SetAlignCtcssDevWideCommon, kFlashAlignPage, 0x0C, 1, 0xFF, 0x1F)                                      \
    X(SetAlignCtcssDevNarrowCommon, kFlashAlignPage, 0x0D, 1, 0xFF, 0x1F)                                    \
    X(SetAlignDcsDevWideCommon, kFlashAlignPage, 0x0E, 1, 0xFF, 0x1F)                                        \
    X(SetAlignDcsDevNarrowCommon, kFlashAlignPage, 0x0F, 1, 0xFF, 0x1F)                                      \
    X(SetAlignTxVcoCommon, kFlashAlignPage, 0x10, 1, 0xFF, 0)                                                \
    X(SetAlignRxVcoCommon, kFlashAlignPage, 0x11, 1, 0xFF, 0)                                                \
    X(SetAlignRxTuneCommon, kFlashAlignPage, 0x12, 1, 0xFF, 0)                                               \
    X(SetAlignRxTune2Common, kFlashAlignPage, 0x13, 1, 0xFF, 0)

// Read-only values of page 0x4F: microphone gains (0-31), the nineteen reference values of the RX-side
// alignment pages (shown x 0.1), and the target TX power of levels H, L3, L2, L1 in units of 1 W, 0.5 W,
// 0.1 W and 0.05 W, for portables and for the mobiles that use the second set.
// (getter, page, offset, length, mask, valueMask)
#define RD_FLASH_ALIGN_GETTERS(X)                                                                            \
    X(GetAlignMicGainNormalInt, kFlashAlignPage, 0x14, 1, 0xFF, 0x1F)                                        \
    X(GetAlignMicGainNormalExt, kFlashAlignPage, 0x15, 1, 0xFF, 0x1F)                                        \
    X(GetAlignMicGainFlatAf, kFlashAlignPage, 0x16, 1, 0xFF, 0x1F)                                           \
    X(GetAlignReference0, kFlashAlignPage, 0x1E0, 1, 0xFF, 0)                                                \
    X(GetAlignReference1, kFlashAlignPage, 0x1E1, 1, 0xFF, 0)                                                \
    X(GetAlignReference2, kFlashAlignPage, 0x1E2, 1, 0xFF, 0)                                                \
    X(GetAlignReference3, kFlashAlignPage, 0x1E3, 1, 0xFF, 0)                                                \
    X(GetAlignReference4, kFlashAlignPage, 0x1E4, 1, 0xFF, 0)                                                \
    X(GetAlignReference5, kFlashAlignPage, 0x1E5, 1, 0xFF, 0)                                                \
    X(GetAlignReference6, kFlashAlignPage, 0x1E6, 1, 0xFF, 0)                                                \
    X(GetAlignReference7, kFlashAlignPage, 0x1E7, 1, 0xFF, 0)                                                \
    X(GetAlignReference8, kFlashAlignPage, 0x1E8, 1, 0xFF, 0)                                                \
    X(GetAlignReference9, kFlashAlignPage, 0x1E9, 1, 0xFF, 0)                                                \
    X(GetAlignReference10, kFlashAlignPage, 0x1EA, 1, 0xFF, 0)                                               \
    X(GetAlignReference11, kFlashAlignPage, 0x1EB, 1, 0xFF, 0)                                               \
    X(GetAlignReference12, kFlashAlignPage, 0x1EC, 1, 0xFF, 0)                                               \
    X(GetAlignReference13, kFlashAlignPage, 0x1ED, 1, 0xFF, 0)                                               \
    X(GetAlignReference14, kFlashAlignPage, 0x1EE, 1, 0xFF, 0)                                               \
    X(GetAlignReference15, kFlashAlignPage, 0x1EF, 1, 0xFF, 0)                                               \
    X(GetAlignReference16, kFlashAlignPage, 0x1F0, 1, 0xFF, 0)                                               \
    X(GetAlignReference17, kFlashAlignPage, 0x1F1, 1, 0xFF, 0)                                               \
    X(GetAlignReference18, kFlashAlignPage, 0x1F2, 1, 0xFF, 0)                                               \
    X(GetAlignTxPowerTargetHigh, kFlashAlignPage, 0x1F3, 1, 0xFF, 0)                                         \
    X(GetAlignTxPowerTargetLow3, kFlashAlignPage, 0x1F4, 1, 0xFF, 0)                                         \
    X(GetAlignTxPowerTargetLow2, kFlashAlignPage, 0x1F5, 1, 0xFF, 0)                                         \
    X(GetAlignTxPowerTargetLow1, kFlashAlignPage, 0x1F6, 1, 0xFF, 0)                                         \
    X(GetAlignTxPowerTargetHighMobile, kFlashAlignPage, 0x1F7, 1, 0xFF, 0)                                   \
    X(GetAlignTxPowerTargetLow3Mobile, kFlashAlignPage, 0x1F8, 1, 0xFF, 0)                                   \
    X(GetAlignTxPowerTargetLow2Mobile, kFlashAlignPage, 0x1F9, 1, 0xFF, 0)                                   \
    X(GetAlignTxPowerTargetLow1Mobile, kFlashAlignPage, 0x1FA, 1, 0xFF, 0)

// Factory values: each row names the page-0x4F item; the getter reads the same item one page on (page 0x50).
// (getter, page, offset, length, mask, valueMask)
#define RD_FLASH_ALIGN_DEFAULT_GETTERS(X)                                                                    \
    X(GetDefaultAlignVoxOnLevel, kFlashAlignPage, 0x17, 1, 0xFF, 0)                                          \
    X(GetDefaultAlignTxMskLevel, kFlashAlignPage, 0x1A, 1, 0xFF, 0x0F)                                       \
    X(GetDefaultAlignExtAfOutputLevel, kFlashAlignPage, 0x1C, 1, 0xFF, 0x0F)                                 \
    X(GetDefaultAlignLtrDevWideHigh, kFlashAlignPage, 0x29, 1, 0xFF, 0x1F)                                   \
    X(GetDefaultAlignLtrDevNarrowHigh, kFlashAlignPage, 0x2A, 1, 0xFF, 0x1F)                                 \
    X(GetDefaultAlignLtrDevWideMid, kFlashAlignPage, 0x2B, 1, 0xFF, 0x1F)                                    \
    X(GetDefaultAlignLtrDevNarrowMid, kFlashAlignPage, 0x2C, 1, 0xFF, 0x1F)                                  \
    X(GetDefaultAlignLtrDevWideLow, kFlashAlignPage, 0x2D, 1, 0xFF, 0x1F)                                    \
    X(GetDefaultAlignLtrDevNarrowLow, kFlashAlignPage, 0x2E, 1, 0xFF, 0x1F)

// Value of alignment types 1 to 19 at tuning point n, in type order (the order the alignment code selects
// them by type number). Types 18 and 19 are step values taken without interpolation.
// (getter, setter, page, offset, length, mask, valueMask, stride, count)
#define RD_FLASH_ALIGN_POINT_PAIRS(X)                                                                        \
    X(GetAlignTxPowerHighPoint, SetAlignTxPowerHighPoint, kFlashAlignPage, kFlashAlignPointBase + 0x02, 1,   \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignTxPowerLow3Point, SetAlignTxPowerLow3Point, kFlashAlignPage, kFlashAlignPointBase + 0x03, 1,   \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignTxPowerLow2Point, SetAlignTxPowerLow2Point, kFlashAlignPage, kFlashAlignPointBase + 0x04, 1,   \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignTxPowerLow1Point, SetAlignTxPowerLow1Point, kFlashAlignPage, kFlashAlignPointBase + 0x05, 1,   \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignPowerLimitPoint, SetAlignPowerLimitPoint, kFlashAlignPage, kFlashAlignPointBase + 0x06, 1,     \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignMaxDevWidePoint, SetAlignMaxDevWidePoint, kFlashAlignPage, kFlashAlignPointBase + 0x08, 1,     \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignMaxDevNarrowPoint, SetAlignMaxDevNarrowPoint, kFlashAlignPage, kFlashAlignPointBase + 0x09, 1, \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignModBalWidePoint, SetAlignModBalWidePoint, kFlashAlignPage, kFlashAlignPointBase + 0x0A, 1,     \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignModBalNarrowPoint, SetAlignModBalNarrowPoint, kFlashAlignPage, kFlashAlignPointBase + 0x0B, 1, \
      0xFF, 0, kFlashAlignPointStride, kFlashAlignPointCount)                                                \
    X(GetAlignCtcssDevWidePoint, SetAlignCtcssDevWidePoint, kFlashAlignPage, kFlashAlignPointBase + 0x0C, 1, \
      0xFF, 0x1F, kFlashAlignPointStride, kFlashAlignPointCount)                                             \
    X(GetAlignCtcssDevNarrowPoint, SetAlignCtcssDevNarrowPoint, kFlashAlignPage,                             \
      kFlashAlignPointBase + 0x0D, 1, 0xFF, 0x1F, kFlashAlignPointStride, kFlashAlignPointCount)             \
    X(GetAlignDcsDevWidePoint, SetAlignDcsDevWidePoint, kFlashAlignPage, kFlashAlignPointBase + 0x0E, 1,     \
      0xFF, 0x1F, kFlashAlignPointStride, kFlashAlignPointCount)                                             \
    X(GetAlignDcsDevNarrowPoint, SetAlignDcsDevNarrowPoint, kFlashAlignPage, kFlashAlignPointBase + 0x0F, 1, \
      0xFF, 0x1F, kFlashAlignPointStride, kFlashAlignPointCount)                                             \
    X(GetAlignTxVcoPoint, SetAlignTxVcoPoint, kFlashAlignPage, kFlashAlignPointBase + 0x10, 1, 0xFF, 0,      \
      kFlashAlignPointStride, kFlashAlignPointCount)                                                         \
    X(GetAlignRxVcoPoint, SetAlignRxVcoPoint, kFlashAlignPage, kFlashAlignPointBase + 0x11, 1, 0xFF, 0,      \
      kFlashAlignPointStride, kFlashAlignPointCount)                                                         \
    X(GetAlignRxTunePoint, SetAlignRxTunePoint, kFlashAlignPage, kFlashAlignPointBase + 0x12, 1, 0xFF, 0,    \
      kFlashAlignPointStride, kFlashAlignPointCount)                                                         \
    X(GetAlignRxTune2Point, SetAlignRxTune2Point, kFlashAlignPage, kFlashAlignPointBase + 0x13, 1, 0xFF, 0,  \
      kFlashAlignPointStride, kFlashAlignPointCount)                                                         \
    X(GetAlignRxStepPoint, SetAlignRxStepPoint, kFlashAlignPage, kFlashAlignPointBase + 0x14, 1, 0xFF, 0x0F, \
      kFlashAlignPointStride, kFlashAlignPointCount)                                                         \
    X(GetAlignTxStepPoint, SetAlignTxStepPoint, kFlashAlignPage, kFlashAlignPointBase + 0x15, 1, 0xFF, 0x0F, \
      kFlashAlignPointStride, kFlashAlignPointCount)

// Factory Low3 value of point n (page 0x50), the cap of a new Low3 value.
#define RD_FLASH_ALIGN_DEFAULT_POINT_GETTERS(X)                                                              \
    X(GetDefaultAlignTxPowerLow3Point, kFlashAlignPage, kFlashAlignPointBase + 0x03, 1, 0xFF, 0,             \
      kFlashAlignPointStride, kFlashAlignPointCount)

RD_FLASH_ALIGN_COMMON_SETTERS(RD_DECLARE_SETTER)
RD_FLASH_ALIGN_GETTERS(RD_DECLARE_GETTER)
RD_FLASH_ALIGN_DEFAULT_GETTERS(RD_DECLARE_GETTER)
RD_FLASH_ALIGN_POINT_PAIRS(RD_DECLARE_INDEXED_PAIR)
RD_FLASH_ALIGN_DEFAULT_POINT_GETTERS(RD_DECLARE_INDEXED_GETTER)

// Frequency of tuning point n (alignment type 0) in units of 100 kHz, kept low byte first.
int GetAlignPointFrequency(const Byte* image, int n);
int SetAlignPointFrequency(Byte* image, int n, int value);

// Direct items: the alignment pages and the radio operations call the primitives with these.
inline constexpr FlashItemDescriptor kFlashAlignChecksumLow{kFlashAlignPage, 0x00, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignChecksumHigh{kFlashAlignPage, 0x01, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignDtmfDeviation{kFlashAlignPage, 0x18, 1, 0xFF, 0x0F};
inline constexpr FlashItemDescriptor kFlashAlignSeqToneDeviation{kFlashAlignPage, 0x19, 1, 0xFF, 0x0F};
inline constexpr FlashItemDescriptor kFlashAlignRefFrequency{kFlashAlignPage, 0x1D, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch0{kFlashAlignPage, 0x1E, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch1{kFlashAlignPage, 0x1F, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch2{kFlashAlignPage, 0x20, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch3{kFlashAlignPage, 0x21, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch4{kFlashAlignPage, 0x22, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch5{kFlashAlignPage, 0x23, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch6{kFlashAlignPage, 0x24, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignSquelch7{kFlashAlignPage, 0x25, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignBattery0{kFlashAlignPage, 0x26, 1, 0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignBattery1{kFlashAlignPage, 0x27, 1, 0xFF, 0};
// The point frequency's bytes: index n, stride kFlashAlignPointStride.
inline constexpr FlashItemDescriptor kFlashAlignPointFrequencyLow{kFlashAlignPage, kFlashAlignPointBase, 1,
                                                                  0xFF, 0};
inline constexpr FlashItemDescriptor kFlashAlignPointFrequencyHigh{kFlashAlignPage, kFlashAlignPointBase + 1,
                                                                   1, 0xFF, 0};

// The power-on text (16 tag characters, flash page 0x51) as display text, and its write (blank-padded), which
// marks the page programmed.
std::string GetPowerOnTag(const Byte* image);
int SetPowerOnTag(Byte* image, const std::string& text);

// Every numeric accessor, for tests and benchmarks. The indexed table holds the point accessors by type: row
// t is alignment type t (0 = frequency, 1 to 19), then the factory Low3 point getter.
std::span<const ItemAccessorRow> AlignmentAccessors();
std::span<const IndexedItemAccessorRow> AlignmentIndexedAccessors();

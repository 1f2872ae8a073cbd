#pragma once
// Flash pages 3 to 6 (descriptor offsets 0x000-0x7C3 of page 3): the tone tables of selective calling.
// For each of the fifteen 5-Tone formats the sixteen tone codes as decoder counts with a tone and a gap
// period; the sixteen user tones of the 2-Tone table; the frequency constant of the counts and the decoder
// clock; and the decode windows (lower and upper period bounds in decoder clock ticks) derived from the
// tones before a download. Every 16-bit field here is little-endian and is joined from one-byte items.
//
// The arithmetic between counts, frequencies, periods and windows is here too, as plain functions that the
// tone pages and the decode-window calculations share.

#include "image/ItemAccessors.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int kFlashPage3 = 3;

// The 5-Tone formats in record order: ZVEI1, ZVEI2, ZVEI3, PZVEI, DZVEI, PDZVEI, CCIR1, CCIR2, PCCIR, EEA,
// EIA, TP40, NATEL, USER1, USER2. Each has sixteen tone codes (0-9, A-F).
constexpr int kFiveToneFormatCount = 15;
constexpr int kToneCodeCount = 16;
constexpr int kToneCountStride = 2;    // tone counts and user tones: 2 bytes per tone
constexpr int kDecodeWindowStride = 4; // a window: the lower bound, then the upper bound
constexpr int kFiveToneCountFormatStride = 32;
constexpr int kFiveToneWindowFormatStride = 64;

// A tone count, frequency word or window bound of 0xFFFF means "not set".
constexpr int kToneNotSet = 0xFFFF;

// The two one-byte items of a little-endian 16-bit field, most significant first (for GetJoinedItem).
constexpr std::array<FlashItemDescriptor, 2> LittleEndianWordItems(int page, int lowOffset)
{
    return {FlashItemDescriptor{page, lowOffset + 1, 1, 0xFF, 0},
            FlashItemDescriptor{page, lowOffset, 1, 0xFF, 0}};
}

// Joined pairs of one 16-bit little-endian field repeated per tone: (getter, setter, page, offset of the low
// byte of tone 0, stride, count). Setters store value bits 0-7 at the lower offset and bits 8-15 at the next.
#define RD_FIVE_TONE_TONE_COUNTS(X)                                                                          \
    X(Get5ToneZvei1ToneCount, Set5ToneZvei1ToneCount, kFlashPage3, 0x000, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneZvei2ToneCount, Set5ToneZvei2ToneCount, kFlashPage3, 0x020, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneZvei3ToneCount, Set5ToneZvei3ToneCount, kFlashPage3, 0x040, kToneCountStride, kToneCodeCount)  \
    X(Get5TonePzveiToneCount, Set5TonePzveiToneCount, kFlashPage3, 0x060, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneDzveiToneCount, Set5ToneDzveiToneCount, kFlashPage3, 0x080, kToneCountStride, kToneCodeCount)  \
    X(Get5TonePdzveiToneCount, Set5TonePdzveiToneCount, kFlashPage3, 0x0A0, kToneCountStride,                \
      kToneCodeCount)                                                                                        \
    X(Get5ToneCcir1ToneCount, Set5ToneCcir1ToneCount, kFlashPage3, 0x0C0, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneCcir2ToneCount, Set5ToneCcir2ToneCount, kFlashPage3, 0x0E0, kToneCountStride, kToneCodeCount)  \
    X(Get5TonePccirToneCount, Set5TonePccirToneCount, kFlashPage3, 0x100, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneEeaToneCount, Set5ToneEeaToneCount, kFlashPage3, 0x120, kToneCountStride, kToneCodeCount)      \
    X(Get5ToneEiaToneCount, Set5ToneEiaToneCount, kFlashPage3, 0x140, kToneCountStride, kToneCodeCount)      \
    X(Get5ToneTp40ToneCount, Set5ToneTp40ToneCount, kFlashPage3, 0x160, kToneCountStride, kToneCodeCount)    \
    X(Get5ToneNatelToneCount, Set5ToneNatelToneCount, kFlashPage3, 0x180, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneUser1ToneCount, Set5ToneUser1ToneCount, kFlashPage3, 0x1A0, kToneCountStride, kToneCodeCount)  \
    X(Get5ToneUser2ToneCount, Set5ToneUser2ToneCount, kFlashPage3, 0x1C0, kToneCountStride, kToneCodeCount)

RD_FIVE_TONE_TONE_COUNTS(RD_DECLARE_INDEXED_PAIR)

// Plain pairs: (getter, setter, page, offset, length, mask, valueMask). The tone period is in ms, the gap
// period in units of 5 ms.
#define RD_FIVE_TONE_TONE_PERIODS(X)                                                                         \
    X(Get5ToneZvei1TonePeriod, Set5ToneZvei1TonePeriod, kFlashPage3, 0x1E0, 1, 0xFF, 0)                      \
    X(Get5ToneZvei2TonePeriod, Set5ToneZvei2TonePeriod, kFlashPage3, 0x1E2, 1, 0xFF, 0)                      \
    X(Get5ToneZvei3TonePeriod, Set5ToneZvei3TonePeriod, kFlashPage3, 0x1E4, 1, 0xFF, 0)                      \
    X(Get5TonePzveiTonePeriod, Set5TonePzveiTonePeriod, kFlashPage3, 0x1E6, 1, 0xFF, 0)                      \
    X(Get5ToneDzveiTonePeriod, Set5ToneDzveiTonePeriod, kFlashPage3, 0x1E8, 1, 0xFF, 0)                      \
    X(Get5TonePdzveiTonePeriod, Set5TonePdzveiTonePeriod, kFlashPage3, 0x1EA, 1, 0xFF, 0)                    \
    X(Get5ToneCcir1TonePeriod, Set5ToneCcir1TonePeriod, kFlashPage3, 0x1EC, 1, 0xFF, 0)                      \
    X(Get5ToneCcir2TonePeriod, Set5ToneCcir2TonePeriod, kFlashPage3, 0x1EE, 1, 0xFF, 0)                      \
    X(Get5TonePccirTonePeriod, Set5TonePccirTonePeriod, kFlashPage3, 0x1F0, 1, 0xFF, 0)                      \
    X(Get5ToneEeaTonePeriod, Set5ToneEeaTonePeriod, kFlashPage3, 0x1F2, 1, 0xFF, 0)                          \
    X(Get5ToneEiaTonePeriod, Set5ToneEiaTonePeriod, kFlashPage3, 0x1F4, 1, 0xFF, 0)                          \
    X(Get5ToneTp40TonePeriod, Set5ToneTp40TonePeriod, kFlashPage3, 0x1F6, 1, 0xFF, 0)                        \
    X(Get5ToneNatelTonePeriod, Set5ToneNatelTonePeriod, kFlashPage3, 0x1F8, 1, 0xFF, 0)                      \
    X(Get5ToneUser1TonePeriod, Set5ToneUser1TonePeriod, kFlashPage3, 0x1FA, 1, 0xFF, 0)                      \
    X(Get5ToneUser2TonePeriod, Set5ToneUser2TonePeriod, kFlashPage3, 0x1FC, 1, 0xFF, 0)

#define RD_FIVE_TONE_GAP_PERIODS(X)                                                                          \
    X(Get5ToneZvei1GapPeriod, Set5ToneZvei1GapPeriod, kFlashPage3, 0x1E1, 1, 0xFF, 0)                        \
    X(Get5ToneZvei2GapPeriod, Set5ToneZvei2GapPeriod, kFlashPage3, 0x1E3, 1, 0xFF, 0)                        \
    X(Get5ToneZvei3GapPeriod, Set5ToneZvei3GapPeriod, kFlashPage3, 0x1E5, 1, 0xFF, 0)                        \
    X(Get5TonePzveiGapPeriod, Set5TonePzveiGapPeriod, kFlashPage3, 0x1E7, 1, 0xFF, 0)                        \
    X(Get5ToneDzveiGapPeriod, Set5ToneDzveiGapPeriod, kFlashPage3, 0x1E9, 1, 0xFF, 0)                        \
    X(Get5TonePdzveiGapPeriod, Set5TonePdzveiGapPeriod, kFlashPage3, 0x1EB, 1, 0xFF, 0)                      \
    X(Get5ToneCcir1GapPeriod, Set5ToneCcir1GapPeriod, kFlashPage3, 0x1ED, 1, 0xFF, 0)                        \
    X(Get5ToneCcir2GapPeriod, Set5ToneCcir2GapPeriod, kFlashPage3, 0x1EF, 1, 0xFF, 0)                        \
    X(Get5TonePccirGapPeriod, Set5TonePccirGapPeriod, kFlashPage3, 0x1F1, 1, 0xFF, 0)                        \
    X(Get5ToneEeaGapPeriod, Set5ToneEeaGapPeriod, kFlashPage3, 0x1F3, 1, 0xFF, 0)                            \
    X(Get5ToneEiaGapPeriod, Set5ToneEiaGapPeriod, kFlashPage3, 0x1F5, 1, 0xFF, 0)                            \
    X(Get5ToneTp40GapPeriod, Set5ToneTp40GapPeriod, kFlashPage3, 0x1F7, 1, 0xFF, 0)                          \
    X(Get5ToneNatelGapPeriod, Set5ToneNatelGapPeriod, kFlashPage3, 0x1F9, 1, 0xFF, 0)                        \
    X(Get5ToneUser1GapPeriod, Set5ToneUser1GapPeriod, kFlashPage3, 0x1FB, 1, 0xFF, 0)                        \
    X(Get5ToneUser2GapPeriod, Set5ToneUser2GapPeriod, kFlashPage3, 0x1FD, 1, 0xFF, 0)

RD_FIVE_TONE_TONE_PERIODS(RD_DECLARE_PAIR)
RD_FIVE_TONE_GAP_PERIODS(RD_DECLARE_PAIR)

// Decode-window setters, (image, tone, count) -> 1; only the decode-window calculation writes them:
// (setter, page, offset of the low byte of tone 0, stride, count).
#define RD_FIVE_TONE_DECODE_WINDOW_LOWS(X)                                                                   \
    X(Set5ToneZvei1DecodeWindowLow, kFlashPage3, 0x400, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneZvei2DecodeWindowLow, kFlashPage3, 0x440, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneZvei3DecodeWindowLow, kFlashPage3, 0x480, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5TonePzveiDecodeWindowLow, kFlashPage3, 0x4C0, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneDzveiDecodeWindowLow, kFlashPage3, 0x500, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5TonePdzveiDecodeWindowLow, kFlashPage3, 0x540, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneCcir1DecodeWindowLow, kFlashPage3, 0x580, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneCcir2DecodeWindowLow, kFlashPage3, 0x5C0, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5TonePccirDecodeWindowLow, kFlashPage3, 0x600, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneEeaDecodeWindowLow, kFlashPage3, 0x640, kDecodeWindowStride, kToneCodeCount)                   \
    X(Set5ToneEiaDecodeWindowLow, kFlashPage3, 0x680, kDecodeWindowStride, kToneCodeCount)                   \
    X(Set5ToneTp40DecodeWindowLow, kFlashPage3, 0x6C0, kDecodeWindowStride, kToneCodeCount)                  \
    X(Set5ToneNatelDecodeWindowLow, kFlashPage3, 0x700, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneUser1DecodeWindowLow, kFlashPage3, 0x740, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneUser2DecodeWindowLow, kFlashPage3, 0x780, kDecodeWindowStride, kToneCodeCount)

#define RD_FIVE_TONE_DECODE_WINDOW_HIGHS(X)                                                                  \
    X(Set5ToneZvei1DecodeWindowHigh, kFlashPage3, 0x402, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneZvei2DecodeWindowHigh, kFlashPage3, 0x442, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneZvei3DecodeWindowHigh, kFlashPage3, 0x482, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5TonePzveiDecodeWindowHigh, kFlashPage3, 0x4C2, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneDzveiDecodeWindowHigh, kFlashPage3, 0x502, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5TonePdzveiDecodeWindowHigh, kFlashPage3, 0x542, kDecodeWindowStride, kToneCodeCount)               \
    X(Set5ToneCcir1DecodeWindowHigh, kFlashPage3, 0x582, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneCcir2DecodeWindowHigh, kFlashPage3, 0x5C2, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5TonePccirDecodeWindowHigh, kFlashPage3, 0x602, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneEeaDecodeWindowHigh, kFlashPage3, 0x642, kDecodeWindowStride, kToneCodeCount)                  \
    X(Set5ToneEiaDecodeWindowHigh, kFlashPage3, 0x682, kDecodeWindowStride, kToneCodeCount)                  \
    X(Set5ToneTp40DecodeWindowHigh, kFlashPage3, 0x6C2, kDecodeWindowStride, kToneCodeCount)                 \
    X(Set5ToneNatelDecodeWindowHigh, kFlashPage3, 0x702, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneUser1DecodeWindowHigh, kFlashPage3, 0x742, kDecodeWindowStride, kToneCodeCount)                \
    X(Set5ToneUser2DecodeWindowHigh, kFlashPage3, 0x782, kDecodeWindowStride, kToneCodeCount)

RD_FIVE_TONE_DECODE_WINDOW_LOWS(RD_DECLARE_INDEXED_SETTER)
RD_FIVE_TONE_DECODE_WINDOW_HIGHS(RD_DECLARE_INDEXED_SETTER)

// Frequency of 2-Tone user tone `tone` (0-15) in 0.1 Hz; 0xFFFF = not set. The encode and decode grids show
// it beside the tone code.
int Get2ToneTableFrequency(int tone, const Byte* image);

// Direct items: the 2-Tone Setting page, the 5-Tone Table page and the decode-window calculations read and
// write them through the primitives (GetJoinedItem / SetJoinedItem with index = tone and the stride above).
inline constexpr auto kTwoToneUserToneCount = LittleEndianWordItems(kFlashPage3, 0x200);
inline constexpr auto kTwoToneUserToneFrequency = LittleEndianWordItems(kFlashPage3, 0x220);
inline constexpr auto kTwoToneDecodeWindowLow = LittleEndianWordItems(kFlashPage3, 0x300);
inline constexpr auto kTwoToneDecodeWindowHigh = LittleEndianWordItems(kFlashPage3, 0x302);
// 5-Tone fields of all formats at once: index = 16 x format + tone.
inline constexpr auto kFiveToneToneCount = LittleEndianWordItems(kFlashPage3, 0x000);
inline constexpr auto kFiveToneDecodeWindowLow = LittleEndianWordItems(kFlashPage3, 0x400);
inline constexpr auto kFiveToneDecodeWindowHigh = LittleEndianWordItems(kFlashPage3, 0x402);
// The frequency constant K of the tone counts: a count c stands for c x K / 10000 Hz.
inline constexpr auto ToneWordScale = LittleEndianWordItems(kFlashPage3, 0x280);
// The decoder clock in Hz, kept little-endian: read as one big-endian item, its bytes are reversed.
inline constexpr FlashItemDescriptor kDecoderClock{kFlashPage3, 0x286, 4, 0xFFFFFFFF, 0};
constexpr std::uint32_t kUnsetDecoderClock = 0xFFFFFFFF;
constexpr std::uint32_t kDefaultDecoderClockHz = 7372800;

int ReadToneWordScale(const Byte* image);
// The decoder clock the windows are computed with: 7372800 Hz when it was never set.
std::uint32_t DecoderClockHz(const Byte* image);

// ---- Tone arithmetic ----

constexpr int kMinToneHz = 300;
constexpr int kMaxToneHz = 3000;
constexpr int kMaxPeriodByte = 255;

// Frequency in whole Hz of a tone count: count x scale / 10000 rounded half up; a count of 0xFFFF is 0 Hz.
int ToneCountToHz(int count, int scale);
// A typed frequency other than 0 limited to 300-3000 Hz.
int ClampToneHz(int hz);
// The count stored for a typed frequency: the clamped frequency x 10000 / scale rounded half up (0 Hz gives
// 0); 0xFFFF when the scale is 0 or the count does not fit in 16 bits.
int HzToToneCount(int hz, int scale);

// The frequency word of a 2-Tone user tone typed in 0.1 Hz: 0xFFFF for 0 (an unused tone) and for a value
// that does not fit in 16 bits.
int TwoToneFrequencyWord(int tenthsHz);
// The count of a 2-Tone user tone typed in 0.1 Hz: tenthsHz x 10000 / scale (integer division), then divided
// by 10 rounded half up; 0xFFFF when the scale is 0 or the count does not fit in 16 bits.
int TwoToneToneCount(int tenthsHz, int scale);

// Tone period byte of a typed period in ms, limited to 0-255.
int TonePeriodByte(int ms);
// The gap period byte that goes with a tone period byte: (tone period x 1.5) / 5, limited to 255.
int GapPeriodForTonePeriod(int tonePeriodByte);
// Gap period byte of a typed gap in ms (units of 5 ms), limited to 0-255; and the ms it shows.
int GapPeriodByte(int ms);
constexpr int GapPeriodMs(int gapPeriodByte)
{
    return gapPeriodByte * 5;
}

// A decode window in decoder clock ticks. A bound that comes out 0, or that does not fit in 16 bits, is
// 0xFFFF; both bounds are 0xFFFF for a tone of 0 Hz or a clock of 0.
struct ToneDecodeWindow {
    int low;
    int high;
};
// The window around a tone period of `ticks` clock ticks, `tolerance` (a fraction) either side; each bound
// rounded half up.
ToneDecodeWindow DecodeWindowFromTicks(double ticks, double tolerance);

// ---- Accessor tables, one per family, rows in format order ----
std::span<const IndexedItemAccessorRow> FiveToneToneCountAccessors();
std::span<const ItemAccessorRow> FiveToneTonePeriodAccessors();
std::span<const ItemAccessorRow> FiveToneGapPeriodAccessors();
std::span<const IndexedItemAccessorRow> FiveToneDecodeWindowAccessors(); // lows, then highs
std::span<const IndexedItemAccessorRow> TwoToneTableAccessors();

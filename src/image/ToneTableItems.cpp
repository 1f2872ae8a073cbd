/*
 * Converts tone frequencies, periods and decode windows to the numbers kept in the flash image,
 * and provides the accessors that read and store them. The accessors and their row tables are
 * expanded from shared field lists, so both describe the same fields. The arithmetic does not
 * touch the image: the scale comes in as an argument, and word results that do not fit 16 bits
 * become kToneNotSet.
 */
#include "image/ToneTableItems.h"

#include <algorithm>

namespace {

constexpr int kMaxWord = 0xFFFF;

// A computed 16-bit value that does not fit is stored as "not set", never wrapped to some other tone.
int WordOrNotSet(long long value)
{
    return value < 0 || value > kMaxWord ? kToneNotSet : static_cast<int>(value);
}

// Rounds a non-negative value half up: truncation plus one when the fraction is 0.5 or more.
long long RoundHalfUp(double x)
{
    // Works only for non-negative x, as the cast truncates towards zero. Comparing the fraction
    // avoids adding 0.5 to x, which can itself round up just below one half.
    const auto whole = static_cast<long long>(x);
    return x - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

// One window bound in clock ticks. Anything that is not a 16-bit count above 0 (a negative, non-finite or
// oversized result, or 0) means "no window".
int WindowBound(double ticks)
{
    // The negated comparison also catches NaN. The range must be tested before rounding, because
    // casting an oversized double to an integer is undefined.
    if (!(ticks >= 0.0) || ticks >= kMaxWord + 1.0)
        return kToneNotSet;
    // Rounding can still leave the range: 65535.6 passes the test above, becomes 65536 and ends as
    // kToneNotSet. At the other end 0.4 becomes 0, also no window.
    const long long bound = RoundHalfUp(ticks);
    return bound == 0 ? kToneNotSet : WordOrNotSet(bound);
}

} // namespace

ToneDecodeWindow DecodeWindowFromTicks(double ticks, double tolerance)
{
    // Ticks 1000 with tolerance 0.02 give the window 980 to 1020. Each bound is judged alone:
    // 65000 ticks give a low bound of 63700, but 66300 does not fit and is not set.
    const double spread = ticks * tolerance;
    return {WindowBound(ticks - spread), WindowBound(ticks + spread)};
}

// ---- Accessors ----

#define RD_TONE_DEFINE_LE16_INDEXED_PAIR(get, set, page, offset, stride, count)                              \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        return GetJoinedItem(LittleEndianWordItems(page, offset), image, index, stride);                     \
    }                                                                                                        \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        return SetJoinedItem(LittleEndianWordItems(page, offset), image, value, index, stride);              \
    }
// For fields that are written but have no getter. The count is not used in the body, so the index
// is not checked against it.
#define RD_TONE_DEFINE_LE16_INDEXED_SETTER(set, page, offset, stride, count)                                 \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        return SetJoinedItem(LittleEndianWordItems(page, offset), image, value, index, stride);              \
    }
#define RD_TONE_LE16_INDEXED_PAIR_ROW(get, set, page, offset, stride, count)                                 \
    RD_JOINED_INDEXED_PAIR_ROW(get, set, FlashOffset(page, offset), 2, stride, count)
// The getter is null, so code walking these rows must test it before calling.
#define RD_TONE_LE16_INDEXED_SETTER_ROW(set, page, offset, stride, count)                                    \
    IndexedItemAccessorRow{#set,   nullptr, &set, ItemFootprint{FlashOffset(page, offset), 2, 0xFFFF, 0},    \
                           stride, count},

RD_FIVE_TONE_TONE_COUNTS(RD_TONE_DEFINE_LE16_INDEXED_PAIR)
RD_FIVE_TONE_TONE_PERIODS(RD_DEFINE_FLASH_PAIR)
RD_FIVE_TONE_GAP_PERIODS(RD_DEFINE_FLASH_PAIR)
RD_FIVE_TONE_DECODE_WINDOW_LOWS(RD_TONE_DEFINE_LE16_INDEXED_SETTER)
RD_FIVE_TONE_DECODE_WINDOW_HIGHS(RD_TONE_DEFINE_LE16_INDEXED_SETTER)

int Get2ToneTableFrequency(int tone, const Byte* image)
{
    // The tone number comes before the image here, the reverse of the indexed getters.
    return GetJoinedItem(kTwoToneUserToneFrequency, image, tone, kToneCountStride);
}

int ReadToneWordScale(const Byte* image)
{
    return GetJoinedItem(ToneWordScale, image);
}

std::uint32_t DecoderClockHz(const Byte* image)
{
    // Unsigned, so that the right shift brings in zeros and the left shifts cannot overflow a
    // signed type.
    const auto stored = static_cast<std::uint32_t>(GetFlashItem(0, kDecoderClock, image, 0));
    // Reverses the four bytes: 0x11223344 becomes 0x44332211.
    const std::uint32_t hz =
        (stored >> 24) | ((stored >> 8) & 0xFF00) | ((stored << 8) & 0xFF0000) | (stored << 24);
    // The comparison is made after the reversal, so kUnsetDecoderClock is in that byte order.
    return hz == kUnsetDecoderClock ? kDefaultDecoderClockHz : hz;
}

std::span<const IndexedItemAccessorRow> FiveToneToneCountAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_FIVE_TONE_TONE_COUNTS(RD_TONE_LE16_INDEXED_PAIR_ROW)};
    return rows;
}

std::span<const ItemAccessorRow> FiveToneTonePeriodAccessors()
{
    static constexpr ItemAccessorRow rows[] = {RD_FIVE_TONE_TONE_PERIODS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const ItemAccessorRow> FiveToneGapPeriodAccessors()
{
    static constexpr ItemAccessorRow rows[] = {RD_FIVE_TONE_GAP_PERIODS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> FiveToneDecodeWindowAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {RD_FIVE_TONE_DECODE_WINDOW_LOWS(
        RD_TONE_LE16_INDEXED_SETTER_ROW) RD_FIVE_TONE_DECODE_WINDOW_HIGHS(RD_TONE_LE16_INDEXED_SETTER_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> TwoToneTableAccessors()
{
    // The lambda swaps the arguments into the order a row needs. The footprint is written out
    // apart from the descriptor the getter uses, so both must change together.
    static constexpr IndexedItemAccessorRow rows[] = {
        {"Get2ToneTableFrequency",
         [](const Byte* image, int tone) { return Get2ToneTableFrequency(tone, image); }, nullptr,
         ItemFootprint{FlashOffset(kFlashPage3, 0x220), 2, 0xFFFF, 0}, kToneCountStride, kToneCodeCount}};
    return rows;
}

// ---- Tone arithmetic ----

int ToneCountToHz(int count, int scale)
{
    if (count == kToneNotSet)
        return 0;
    // Adding 5000 rounds half up: count 1501 at scale 6667 is 1000.7 and gives 1001. The product
    // needs 64 bits.
    return static_cast<int>((static_cast<long long>(count) * scale + 5000) / 10000);
}

int ClampToneHz(int hz)
{
    // 0 is kept as it is instead of being raised to the lowest tone.
    return hz == 0 ? 0 : std::clamp(hz, kMinToneHz, kMaxToneHz);
}

int HzToToneCount(int hz, int scale)
{
    if (scale <= 0)
        return kToneNotSet;
    // Doubling both sides keeps the half in integers. An unclamped 1000 Hz at scale 6667 gives
    // 20006667 / 13334 = 1500; 0 Hz gives count 0.
    const long long twice = 2LL * ClampToneHz(hz) * 10000 + scale; // half up: floor(x + 0.5)
    return WordOrNotSet(twice / (2LL * scale));
}

int TwoToneFrequencyWord(int tenthsHz)
{
    return tenthsHz <= 0 ? kToneNotSet : WordOrNotSet(tenthsHz);
}

int TwoToneToneCount(int tenthsHz, int scale)
{
    if (scale <= 0)
        return kToneNotSet;
    // Holds tenths of a count, which the next step rounds: 10000 tenths at scale 6667 give 14999,
    // then 15004 / 10 = 1500. Negative input counts as 0.
    const long long t = static_cast<long long>(std::max(tenthsHz, 0)) * 10000 / scale;
    return WordOrNotSet((t + 5) / 10);
}

int TonePeriodByte(int ms)
{
    return std::clamp(ms, 0, kMaxPeriodByte);
}

// The period is limited to the byte range first, and the result is truncated: 45 gives 135 / 10 =
// 13.
int GapPeriodForTonePeriod(int tonePeriodByte)
{
    // (period x 1.5) / 5 in whole units, kept in integers.
    return std::min(TonePeriodByte(tonePeriodByte) * 3 / 10, kMaxPeriodByte);
}

int GapPeriodByte(int ms)
{
    // One unit is 5 ms and the remainder is dropped, so 48 ms is stored as 9.
    return std::clamp(ms / 5, 0, kMaxPeriodByte);
}

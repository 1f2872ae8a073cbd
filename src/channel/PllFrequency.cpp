#include "channel/PllFrequency.h"

#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kFractionScale = 262144.0; // 2^18: one step of the divider
constexpr int kFractionSignBit = 0x20000;   // bit 17: the fraction is negative
constexpr int kFractionModulus = 0x40000;
constexpr int kFractionMask = 0x3FFFF;
constexpr int kMaxN = 0x7FFF;          // N is a 15-bit field
constexpr double kToleranceHz = 100.0; // an encoding must read back this close
constexpr int kFirstFixedDivider = 8;  // reference indexes 8-15 have no page 0 divider: divider 1

// Frequencies of this range stand for the band's lower edge (the radio keeps no channel there).
constexpr std::int64_t kReplacedRangeLowHz = 406000000;
constexpr std::int64_t kReplacedRangeHighHz = 406100000;
constexpr std::int64_t kBandEdgeUnitHz = 100000;

// Fields of one direction of the channel record, indexed by the selector.
struct DirectionFields {
    const FlashItemDescriptor* n;
    const FlashItemDescriptor* fraction;
    const FlashItemDescriptor* reference;
};
constexpr DirectionFields kDirectionFields[] = {
    {&kChannelRxPllN, &kChannelRxPllFraction, &kChannelRxPllRef}, // kRx
    {&kChannelTxPllN, &kChannelTxPllFraction, &kChannelTxPllRef}, // kTx
};

// Channels whose decoded transmit frequency (MHz, ends included) falls under the narrowband rule.
struct MhzBand {
    double low;
    double high;
};
constexpr MhzBand kNarrowbandBands[] = {{150.0, 174.0}, {421.0, 512.0}};

constexpr int kWideKindLimit = 1; // W/N 0 and 1 are the wide kinds
constexpr int kForcedNarrow = 2;

bool IsValidSelector(int rxTx)
{
    return rxTx == kRx || rxTx == kTx;
}
bool IsValidChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

int ReferenceIndexOf(const Byte* image, int channel, int rxTx)
{
    return GetChannelItem(channel, *kDirectionFields[rxTx].reference, image);
}

int PageZeroDivider(const Byte* image, int index)
{
    return GetFlashItem(index, kFlashPllReferenceDivider, image, kPllReferenceDividerStride);
}

// The IF in Hz with the sign of the oscillator side. The kHz item is 32 bits wide, so the product is taken
// modulo 2^32 as the radio's own arithmetic does; an erased item then reads as -1 kHz instead of overflowing.
int SignedIfOffsetHz(const Byte* image, int side)
{
    const std::uint32_t hz = static_cast<std::uint32_t>(GetFirstIfFrequency(image)) * 1000u;
    return static_cast<int>(side != 0 ? hz : 0u - hz);
}

// "%.5f" of a frequency, the precision in which two frequencies count as equal.
struct MhzText {
    char text[48];
};
MhzText FormatMhz(double mhz)
{
    MhzText out{};
    const auto result =
        std::to_chars(out.text, out.text + sizeof out.text - 1, mhz, std::chars_format::fixed, 5);
    *(result.ec == std::errc() ? result.ptr : out.text) = '\0';
    return out;
}

void UpdateRxEqualsTxFlag(Byte* image, int channel)
{
    const MhzText rx = FormatMhz(GetChannelFrequencyMHz(image, channel, kRx));
    const MhzText tx = FormatMhz(GetChannelFrequencyMHz(image, channel, kTx));
    SetChannelItem(channel, kChannelRxEqualsTx, image, std::strcmp(rx.text, tx.text) == 0 ? 1 : 0);
}

// The word of n and the signed remainder d = target - n x step, |d| <= step / 2.
PllWord WordOf(int n, double remainder, double step)
{
    const double c = std::fabs(remainder) / step * kFractionScale;
    if (remainder < 0)
        return {n, RoundHalfUp(kFractionScale - c) & kFractionMask};
    const int fraction = RoundHalfUp(c);
    // A remainder that rounds to exactly half a step has no positive 18-bit fraction; it is the next N less
    // half a step.
    if (fraction >= kFractionSignBit && n < kMaxN)
        return {n + 1, kFractionSignBit};
    return {n, fraction};
}

// Step 1 of the encoding: whole hertz, or nothing for a value that is no frequency (negative, or more than an
// int can hold).
bool ToWholeHz(double mhz, std::int64_t& hz)
{
    const double rounded = std::floor(mhz * 1000000.0 + 0.5);
    if (!(rounded >= 0 && rounded <= INT_MAX))
        return false;
    hz = static_cast<std::int64_t>(rounded);
    return true;
}

// Encodes `hz` into the channel's word of one direction; true when a word was stored. A frequency whose N
// lies outside the 15-bit field has no word: it is refused rather than stored as a different frequency.
bool StoreEncodedWord(Byte* image, int rxTx, int channel, const PllParameters& params, std::int64_t hz,
                      double step)
{
    const double target = static_cast<double>(hz) + (rxTx == kRx ? params.ifOffsetHz : 0);
    const double n = std::floor(target / step + 0.5);
    if (!(n >= 0 && n <= kMaxN))
        return false;
    const PllWord word = WordOf(static_cast<int>(n), target - n * step, step);
    if (std::fabs(DecodePllWord(word, params, rxTx, step) * 1000000.0 - static_cast<double>(hz)) >
        kToleranceHz)
        return false;
    WriteChannelPllWord(rxTx, channel, image, word);
    return true;
}

} // namespace

int RoundHalfUp(double x)
{
    const double rounded = std::floor(x + 0.5);
    if (std::isnan(rounded))
        return 0;
    if (rounded <= INT_MIN)
        return INT_MIN;
    if (rounded >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(rounded);
}

void LoadPllParameters(PllParameters& params, const Byte* image)
{
    params = PllParameters{};
    if (image == nullptr)
        return;
    params.referenceHz = GetRefXtal(image) * 1000;
    params.flags = static_cast<std::uint8_t>(GetLocalOffset(image));
    params.ifOffsetHz = SignedIfOffsetHz(image, params.flags);
    for (int i = 0; i < kPllReferenceDividerCount; ++i)
        params.dividers[i] = static_cast<std::uint8_t>(PageZeroDivider(image, i));
    for (int i = kFirstFixedDivider; i < 16; ++i)
        params.dividers[i] = 1;
}

void ReadChannelPllWord(int rxTx, int channel, PllWord& word, const Byte* image)
{
    word = PllWord{0, 0};
    if (!IsValidSelector(rxTx) || !IsValidChannel(channel) || image == nullptr)
        return;
    word.n = GetChannelItem(channel, *kDirectionFields[rxTx].n, image);
    word.fraction = GetChannelItem(channel, *kDirectionFields[rxTx].fraction, image);
}

void WriteChannelPllWord(int rxTx, int channel, Byte* image, const PllWord& word)
{
    if (!IsValidSelector(rxTx) || !IsValidChannel(channel) || image == nullptr)
        return;
    SetChannelItem(channel, *kDirectionFields[rxTx].n, image, word.n);
    SetChannelItem(channel, *kDirectionFields[rxTx].fraction, image, word.fraction);
}

double DecodePllWord(const PllWord& word, const PllParameters& params, int rxTx, double stepHz)
{
    const int signedFraction =
        (word.fraction & kFractionSignBit) ? word.fraction - kFractionModulus : word.fraction;
    const double n = static_cast<double>(static_cast<unsigned>(word.n));
    double hz = signedFraction * stepHz / kFractionScale + n * stepHz;
    if (rxTx == kRx)
        hz -= params.ifOffsetHz;
    return hz / 1000000.0;
}

// Runs for every frequency cell of every grid refresh: it reads only the page 0 items the direction needs
// (the result is the same as decoding with the full parameters).
double GetChannelFrequencyMHz(const Byte* image, int channel, int rxTx)
{
    if (image == nullptr || !IsValidSelector(rxTx) || !IsValidChannel(channel))
        return 0.0;
    const int index = ReferenceIndexOf(image, channel, rxTx);
    const int divider = index < kFirstFixedDivider ? PageZeroDivider(image, index) : 1;
    if (divider == 0)
        return 0.0;
    PllParameters params{};
    params.referenceHz = GetRefXtal(image) * 1000;
    if (rxTx == kRx)
        params.ifOffsetHz = SignedIfOffsetHz(image, GetLocalOffset(image));
    PllWord word;
    ReadChannelPllWord(rxTx, channel, word, image);
    return DecodePllWord(word, params, rxTx, static_cast<double>(params.referenceHz) / divider);
}

bool SetChannelFrequencyMHz(Byte* image, int rxTx, int channel, const PllParameters& params, double mhz)
{
    std::int64_t hz = 0;
    if (image == nullptr || !IsValidChannel(channel) || !ToWholeHz(mhz, hz))
        return false;
    if (hz >= kReplacedRangeLowHz && hz <= kReplacedRangeHighHz)
        hz = GetMinFrequency(image) * kBandEdgeUnitHz;
    if (!IsValidSelector(rxTx))
        return false;
    const int divider = params.dividers[ReferenceIndexOf(image, channel, rxTx)];
    if (divider == 0)
        return false;
    const double step = static_cast<double>(params.referenceHz) / divider;
    if (step == 0.0)
        return false;
    const bool stored = StoreEncodedWord(image, rxTx, channel, params, hz, step);
    UpdateRxEqualsTxFlag(image, channel);
    return stored;
}

std::string NarrowbandBandsWords()
{
    std::string words;
    for (const MhzBand& band : kNarrowbandBands) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f-%.1f MHz", band.low, band.high);
        words += (words.empty() ? "" : " or ") + std::string(text);
    }
    return words;
}

bool IsChannelInNarrowbandBands(const Byte* image, int channel)
{
    const double mhz = GetChannelFrequencyMHz(image, channel, kTx);
    for (const MhzBand& band : kNarrowbandBands)
        if (mhz >= band.low && mhz <= band.high)
            return true;
    return false;
}

bool ChannelNeedsNarrowband(const Byte* image, int channel)
{
    return IsChannelInNarrowbandBands(image, channel) &&
           GetChannelItem(channel, kChannelWideNarrow, image) <= kWideKindLimit;
}

void ForceChannelNarrow(Byte* image, int channel)
{
    if (image == nullptr || !IsValidChannel(channel))
        return;
    SetChannelWideNarrow(kForcedNarrow, image, channel);
    SetChannelTxSpl(0, image, channel);
}

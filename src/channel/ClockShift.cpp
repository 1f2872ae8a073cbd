/*
 * Decides for each channel whether a clock harmonic lies close enough to its frequency to set the
 * clock-shift flag, and stores frequencies so that the flag keeps up. The two setters write the
 * frequency into the image first; CalcClockShift then reads it back from there, measures the
 * distance to the nearest harmonic in ppm and compares it with the widths kept in the image.
 */
#include "channel/ClockShift.h"

#include "image/ChannelRecordItems.h"
#include "image/FlashPage1Items.h"
#include "image/ToneTableItems.h"

#include <climits>
#include <cmath>

namespace {

constexpr double kProcessorClockBaseHz = 0x1C200; // 2 x 57,600 Hz
constexpr int kPpmPerWidthUnit = 10;

bool IsValidChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

// A width pair of page 1 as the open ppm range (-10 x negative, 10 x positive); erased widths read as 0,
// which leaves the range empty.
struct PpmRange {
    int lower;
    int upper;
    bool Contains(int ppm) const { return lower < ppm && ppm < upper; }
};
// Widths of 3 and 5 give the range -30 to 50, where 49 is inside and 50 is not.
PpmRange RangeOf(int negativeWidth, int positiveWidth)
{
    return {-kPpmPerWidthUnit * negativeWidth, kPpmPerWidthUnit * positiveWidth};
}

} // namespace

CalcClockShift::CalcClockShift(Byte* image) : image_(image), pll_(std::make_unique<CalcPLLFrequency>()) {}

CalcClockShift::~CalcClockShift() = default;

int CalcClockShift::PpmToNearestHarmonic(double frequencyHz, double baseHz) const
{
    // Both values are used as divisors below, and a result that is not finite could not be turned
    // into an int.
    if (frequencyHz == 0.0 || baseHz == 0.0 || !std::isfinite(frequencyHz) || !std::isfinite(baseHz))
        return INT_MAX;
    // For 146.52 MHz and a base of 115,200 Hz the quotient is 1271.875, so harmonic 1272 at
    // 146.5344 MHz is nearest, about 98 ppm above. The result is negative when the harmonic lies
    // below the frequency.
    const double harmonic = std::floor(frequencyHz / baseHz + 0.5);
    return RoundHalfUp((harmonic * baseHz / frequencyHz - 1.0) * 1000000.0);
}

double CalcClockShift::GetRxImageFrequencyHz(int channel) const
{
    PllParameters params;
    LoadPllParameters(params, image_);
    // ifOffsetHz carries the oscillator side's sign already.
    return GetChannelFrequencyMHz(image_, channel, kRx) * 1000000.0 + 2.0 * params.ifOffsetHz;
}

double CalcClockShift::GetDecoderHalfClockHz() const
{
    // The shift halves the clock as an integer, so an odd clock loses its half hertz before the
    // conversion.
    return static_cast<double>(DecoderClockHz(image_) >> 1);
}

void CalcClockShift::UpdateTxClockShift(int channel)
{
    if (image_ == nullptr || !IsValidChannel(channel))
        return;
    const int ppm =
        PpmToNearestHarmonic(GetChannelFrequencyMHz(image_, channel, kTx) * 1000000.0, kProcessorClockBaseHz);
    const PpmRange range = RangeOf(GetClockShiftTxNegative(image_), GetClockShiftTxPositive(image_));
    // The flag is written in both cases, so a channel moved away from a harmonic loses its mark.
    SetChannelItem(channel, kChannelClockShiftTx, image_, range.Contains(ppm) ? 1 : 0);
}

void CalcClockShift::UpdateRxClockShift(int channel)
{
    if (image_ == nullptr || !IsValidChannel(channel))
        return;
    const double base = GetDecoderHalfClockHz();
    const int rxPpm = PpmToNearestHarmonic(GetChannelFrequencyMHz(image_, channel, kRx) * 1000000.0, base);
    const int imagePpm = PpmToNearestHarmonic(GetRxImageFrequencyHz(channel), base);
    const PpmRange range = RangeOf(GetClockShiftRxNegative(image_), GetClockShiftRxPositive(image_));
    // One flag covers both the receive frequency and its image, so a harmonic near either one sets
    // it.
    SetChannelItem(channel, kChannelClockShiftRx, image_,
                   range.Contains(rxPpm) || range.Contains(imagePpm) ? 1 : 0);
}

namespace {

// Steps shared by the two setters: store, then let the flag of the same direction follow.
int StoreAndUpdateClockShift(double mhz, Byte* image, int channel, int rxTx)
{
    PllParameters params;
    LoadPllParameters(params, image);
    // The store must come before the update, which reads the channel's frequency from the image
    // and not from mhz. The flag is recomputed even when the store is refused, and the return
    // value reports the store alone.
    const bool stored = SetChannelFrequencyMHz(image, rxTx, channel, params, mhz);
    CalcClockShift clockShift(image);
    if (rxTx == kTx)
        clockShift.UpdateTxClockShift(channel);
    else
        clockShift.UpdateRxClockShift(channel);
    return stored ? 1 : 0;
}

} // namespace

int SetChannelTxFrequency(double mhz, Byte* image, int channel)
{
    return StoreAndUpdateClockShift(mhz, image, channel, kTx);
}

int SetChannelRxFrequency(double mhz, Byte* image, int channel)
{
    return StoreAndUpdateClockShift(mhz, image, channel, kRx);
}

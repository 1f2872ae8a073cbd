#pragma once
// Clock shift. Harmonics of the processor clock and of the tone-decoder clock can fall on a channel's
// receive or transmit frequency; the radio moves its clock for the channels the two per-channel flags mark.
// The flags follow every frequency store made through SetChannelTxFrequency / SetChannelRxFrequency.

#include "channel/PllFrequency.h"
#include "image/RadioImage.h"

#include <memory>

class CalcClockShift {
public:
    explicit CalcClockShift(Byte* image);
    virtual ~CalcClockShift();
    CalcClockShift(const CalcClockShift&) = delete;
    CalcClockShift& operator=(const CalcClockShift&) = delete;

    void UpdateTxClockShift(int channel);
    void UpdateRxClockShift(int channel);

    // Distance of the frequency from the nearest harmonic of the base, in ppm. A frequency or base of 0 (a
    // channel without a valid divider) has no distance: the result is INT_MAX, outside every range.
    int PpmToNearestHarmonic(double frequencyHz, double baseHz) const;
    // The receive image frequency: rx + 2 x IF with the local oscillator above, rx - 2 x IF below.
    double GetRxImageFrequencyHz(int channel) const;
    double GetDecoderHalfClockHz() const;

private:
    Byte* image_;
    std::unique_ptr<CalcPLLFrequency> pll_;
};

// Store a typed frequency and recompute that direction's clock-shift flag; 1 when the PLL word was stored.
int SetChannelTxFrequency(double mhz, Byte* image, int channel);
int SetChannelRxFrequency(double mhz, Byte* image, int channel);

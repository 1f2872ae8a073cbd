#pragma once
// Channel frequencies. The radio keeps no frequency in Hz: each channel record holds, per direction, a
// fractional-N PLL divider word and the index of the reference divider to use; the reference oscillator,
// the first IF and the eight reference dividers are radio-wide values on flash page 0.

#include "image/RadioImage.h"

#include <cstdint>
#include <string>

constexpr int kRx = 0; // direction selector: receive
constexpr int kTx = 1; // direction selector: transmit

// Radio-wide PLL reference data of an image.
struct PllParameters {
    int referenceHz;           // reference oscillator
    int ifOffsetHz;            // first IF, negated when the local oscillator lies below the receive frequency
    std::uint8_t flags;        // local-oscillator side: 1 above the receive frequency, 0 below
    std::uint8_t dividers[16]; // 0-7 the reference dividers of page 0; 8-15 always 1
    friend bool operator==(const PllParameters&, const PllParameters&) = default;
};

// One direction's divider word.
struct PllWord {
    int n;
    int fraction; // 18 bits, two's complement
};

// The conversions need no state; the class keeps the name under which callers hold one.
class CalcPLLFrequency {
public:
    virtual ~CalcPLLFrequency() = default;
};

void LoadPllParameters(PllParameters& params, const Byte* image);

// The channel's frequency in MHz; 0.0 without an image, with an invalid selector or a zero divider.
double GetChannelFrequencyMHz(const Byte* image, int channel, int rxTx);
// Encodes and stores; true when a word was stored. `params` come from the same image.
bool SetChannelFrequencyMHz(Byte* image, int rxTx, int channel, const PllParameters& params, double mhz);

void ReadChannelPllWord(int rxTx, int channel, PllWord& word, const Byte* image);
void WriteChannelPllWord(int rxTx, int channel, Byte* image, const PllWord& word);
double DecodePllWord(const PllWord& word, const PllParameters& params, int rxTx, double stepHz);

// The narrowband rule's channel tests and repair.
bool IsChannelInNarrowbandBands(const Byte* image, int channel);
// The bands it tests, in words: "150.0-174.0 MHz or 421.0-512.0 MHz".
std::string NarrowbandBandsWords();
bool ChannelNeedsNarrowband(const Byte* image, int channel);
void ForceChannelNarrow(Byte* image, int channel);

// floor(x + 0.5) as int.
int RoundHalfUp(double x);

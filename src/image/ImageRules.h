#pragma once
// Rules that keep single values of the image within what the radio and its model allow: the UHF upper band
// edge, the band-edge clamp and channel-step rounding of entered frequencies, the order of the two transmit
// power levels, key functions a model or the one-group mode cannot have, the programming password test and
// the copy of tuning point 7 into the single tuning values. None of them fails: a value out of range is
// corrected in place. The narrowband rules are in NarrowbandRules.h.

#include "image/RadioImage.h"

#include <cstdint>
#include <span>

constexpr int kPasswordDigitCount = 6;

// At access level 0, an upper band edge of exactly 520.0 or 527.0 MHz becomes 512.0 MHz.
void LimitUhfUpperEdge(Byte* image);

// A frequency outside the band edges (inclusive) becomes the nearer edge and the answer is false.
bool ClampToBandEdges(const Byte* image, double& mhz);

// The frequency rounded up to the nearest grid point among the permitted channel steps; unchanged when it
// already lies on the grid of a permitted step, or when no step is permitted.
std::int64_t RoundToChannelStep(const Byte* image, std::int64_t hz);

// Keeps Power(L) of a channel or of an LTR group record within the range its Power(H) level allows.
void ClampChannelLowPower(int channel, Byte* image);
// The lowest Power(L) level that range allows for the channel (1 L3, 2 L2, 3 L1).
int ChannelLowPowerMinimum(int channel, const Byte* image);
// The lowest Power(L) level a Power(H) level allows (highNotUsed: Power(H) is "-").
int LowPowerMinimum(bool highNotUsed, int highLevel);
void ClampLtrGroupLowPower(int record, Byte* image);

// Sets the key function of the keys a keypad type lacks to 0 (key type 1: keys 14, 15, 30, 31; key type 0:
// keys 10-15 and 26-31; other types: none).
void ClearAbsentKeyFunctions(int keyType, Byte* image);

// Clears what the one-group mode cannot have: group key functions, power-on conditions, 5-Tone decode scan
// and emergency revert choices that change group.
void ApplyOneGroupMode(Byte* image);

// True when the six programming password digits equal the given values in order.
bool CheckRadioPassword(std::span<const int, kPasswordDigitCount> digits, const Byte* image);

// For alignment types 1 to 17, the value of tuning point 7 becomes the type's single value.
void CopyTuningPoint7Values(Byte* image);

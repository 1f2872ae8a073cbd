#pragma once
// Per-channel alignment values: the radio does not interpolate its 16 tuning points itself, so every
// channel record carries the values that apply at the channel's frequency.

#include "image/ItemAccessors.h"
#include "image/RadioImage.h"

#include <span>

constexpr int kAlignPointCount = 16;
constexpr int kAlignTypeCount = 20; // type 0 is the point frequency, 1-19 the aligned values

// The accessors of one alignment type's 16 points (flash page 0x4F and its EEPROM copy) and the channel
// record byte the type is copied into. Type 0's point accessors give the point frequency in 100 kHz units.
struct AlignTypeAccessors {
    IndexedItemGetter flashPoint;
    IndexedItemGetter eepromPoint;
    IndexedItemSetter setFlashPoint;
    IndexedItemSetter setEepromPoint;
    IndexedItemSetter setChannelValue; // null for types 0-4, which the TX power levels store themselves
};
// The row of a type 0-19; any other type gives the type-0 row.
const AlignTypeAccessors& GetAlignTypeAccessors(int type);

// One point of a curve measured on an alignment page; a curve is 16 of them in ascending frequency.
struct AlignCurvePoint {
    int channel;
    double frequencyMHz;
    int value;
};

// The type's value at the channel's frequency, 0-255; -1 for a type outside 1-19.
int AlignValueAtChannel(int channel, int type, const Byte* image);
// The 16 flash point values of a type (type 0: the frequencies in 100 kHz units).
void ReadAlignPoints(int type, const Byte* image, std::span<int, kAlignPointCount> points);

bool CalcChannelTxPowerValues(Byte* image);
bool CalcChannelDeviationValues(Byte* image);
bool CalcChannelType8And9Values(Byte* image);
bool CalcChannelType10To13Values(Byte* image);
// Types 5-19 only (those with a channel record byte of their own); false for any other type.
bool CalcChannelAlignValues(int type, Byte* image);
// All of the above in the order the radio expects; types 16, 17, 14, 15, 18, 19 for the last step.
bool CalcAllChannelAlignValues(Byte* image);

// Turns a measured curve into the type's 16 point values in the EEPROM part (the caller refreshes the flash
// copy). Types 1-19 only: false, and nothing written, for any other type.
bool ResampleAlignmentCurve(int type, std::span<const AlignCurvePoint, kAlignPointCount> curve, Byte* image);

#pragma once
// The sub-audio codes a channel side can be given from a list: the CTCSS tones and the DCS codes, in the
// order the picker lists them, and the rule that stores a picked code.

#include "image/RadioImage.h"

#include <span>

// CTCSS tones in 0.1 Hz: the 39 tones of the usual EIA series ascending, then the 11 further tones, also
// ascending (the list as a whole is not sorted).
std::span<const int> CtcssToneList();
// DCS code numbers (shown in octal), ascending: the common DCS code set 023-754 with 250 and 435 added.
std::span<const int> DcsCodeList();

// The sides of a channel's sub-audio.
enum SubAudioSide : int { kSubAudioDecode = 0, kSubAudioEncode = 1 };

// The stored tone kind of the side (0 none, 1 CTCSS, 2 DCS normal, 3 DCS inverted) and its code.
int GetSubAudioKind(const Byte* image, int channel, int side);
int GetSubAudioCode(const Byte* image, int channel, int side);

// Stores a code picked for the side, the side's kind kept. A decode code is copied to the encode side
// together with the decode kind, so both sides stay one tone. Nothing is stored when the side has no tone
// kind; returns whether the code was stored.
bool StorePickedSubAudioCode(Byte* image, int channel, int side, int code);

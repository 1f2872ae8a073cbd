#pragma once
// The tone decoders of the radio count periods, not frequencies: for every tone they may decode they need a
// window of acceptable periods in ticks of the decoder clock. These functions derive the windows from the
// tones the user edits (the sixteen 2-Tone user tones and the 15 x 16 tones of the 5-Tone table), and keep
// the per-system copies of the common 5-Tone settings in step with the common values while the 5-Tone setup
// is Simple. They run before every download and when the pages that edit their inputs close with OK, so an
// image saved to a file already carries windows that match its tones.

#include "image/RadioImage.h"
#include "image/ToneTableItems.h"

#include <cstdint>

// The window around a period of `periodUs` microseconds, `precision` (a fraction) either side. A clock or
// period of 0 gives no window (0xFFFF in both bounds), and so does a bound that is 0 or does not fit in 16
// bits.
ToneDecodeWindow DecoderPeriodWindow(double periodUs, std::uint32_t clockHz, double precision);

// Writes the window of each 2-Tone user tone; an unset tone (0 or 0xFFFF) gets no window.
void Calc2ToneDecodeWindows(Byte* image);

// Writes the window of every tone of every 5-Tone format; an unset tone count gets no window.
void Calc5ToneDecodeWindows(Byte* image);

// While the 5-Tone setup mode is Simple, copies the common 5-Tone settings into all 32 system records.
void Copy5ToneCommonToSystems(Byte* image);

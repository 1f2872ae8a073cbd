#pragma once
// Keeping channel frequencies when an image's PLL reference data changes: each frequency decoded under
// the source image's data is encoded again under the target's.

#include "image/RadioImage.h"

// Only the target channel's PLL word of that direction (and its RX = TX flag) can change; a frequency the
// target cannot encode within the encoder's tolerance keeps the target's old word.
void ReencodeChannelTxFrequency(int channel, const Byte* source, Byte* target);
void ReencodeChannelRxFrequency(int channel, const Byte* source, Byte* target);
// Re-encodes all 640 channels when the two images' PLL reference data differ; otherwise nothing.
void ReencodeChannelFrequencies(Byte* target, const Byte* source);

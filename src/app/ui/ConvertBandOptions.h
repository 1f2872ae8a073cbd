#pragma once
// The frequency bands by name, keyed by band code (band type x 32 + frequency type): the main information
// pane shows the image's band with it, and the file conversion offers it.

#include "image/OptionTable.h"

extern ST_DISPDATA ConvertBandOptions[];

// band type x 32 + frequency type of the image (flash page 0 offset 0x1A).
int BandCodeOf(int bandType, int frequencyType);

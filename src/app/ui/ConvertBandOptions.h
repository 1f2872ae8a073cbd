#pragma once
// The band names as the windows show them, keyed by band code (BandCodes.h), localised in place: the main
// information pane shows the image's band with it, and the file conversion offers it.

#include "image/BandCodes.h"
#include "image/OptionTable.h"

extern ST_DISPDATA ConvertBandOptions[];

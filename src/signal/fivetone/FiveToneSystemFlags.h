#pragma once
// Flag cells of the system grids: "-" off, " " on (the cell then carries the check picture); on the
// clipboard and in print "v" on, "-" off. The plain tables are for items where 1 means on, the inverted
// ones for items where 0 means on; each pairs row by row with its clipboard twin.

#include "image/OptionTable.h"

extern ST_DISPDATA FlagCellOptions[];
extern ST_DISPDATA InvertedFlagCellOptions[];
extern ST_DISPDATA FlagClipboardOptions[];
extern ST_DISPDATA InvertedFlagClipboardOptions[];

/*
 * Ties stored flag values to their cell and clipboard texts; twins must keep the same row order,
 * with the -1 row last.
 */
#include "signal/fivetone/FiveToneSystemFlags.h"

ST_DISPDATA FlagCellOptions[] = {{0, "-", ""}, {1, " ", ""}, {-1, "", ""}};
ST_DISPDATA InvertedFlagCellOptions[] = {{1, "-", ""}, {0, " ", ""}, {-1, "", ""}};
ST_DISPDATA FlagClipboardOptions[] = {{0, "-", ""}, {1, "v", ""}, {-1, "", ""}};
ST_DISPDATA InvertedFlagClipboardOptions[] = {{1, "-", ""}, {0, "v", ""}, {-1, "", ""}};

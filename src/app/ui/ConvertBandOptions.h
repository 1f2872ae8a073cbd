#pragma once
// The band names as the windows show them, keyed by band code: the rows of the band code table
// (BandCodes.h) as an option table that localisation changes in place. The main information pane shows
// the image's band with it, and the file conversion offers it.

#include "image/OptionTable.h"

#include <initializer_list>
#include <vector>

// The rows of the band code table with the given codes, in the given order, ended by the -1 row; a code
// the table lacks is left out.
std::vector<ST_DISPDATA> BandOptionRows(std::initializer_list<int> codes);

// The table, -1-terminated and writable; built on first use and kept for the whole run.
ST_DISPDATA* ConvertBandOptions();

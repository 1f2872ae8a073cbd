#pragma once
// Option tables of the channel grids' SPL TX column and of the RF level units of the alignment pages.
// Writable and shared, like every option table (see image/SharedOptionTables.h).

#include "image/OptionTable.h"

// SPL TX column of the conventional and LTR RF channel grids (the same rows as SplOptions).
extern ST_DISPDATA SplTxOptions[];

// RF level units by unit number: 0 dBuV(EMF), 1 dBuV(PD), 2 uV(EMF), 3 uV(PD), 4 dBm.
extern ST_DISPDATA RfLevelUnitTable[];
// printf format of a level in each unit, by unit number.
extern ST_DISPDATA RfLevelFormatTable[];

// The unit names for display: the alignment code copies RfLevelUnitTable in here with translated texts.
// Until then every row is an end row, so the table reads as empty.
constexpr int kRfLevelUnitNameRows = 6;
extern ST_DISPDATA RfLevelUnitNames[kRfLevelUnitNameRows];

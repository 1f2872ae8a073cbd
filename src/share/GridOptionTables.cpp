/*
 * Holds the shared option rows, each filled table closed by a row numbered -1.
 */
#include "share/GridOptionTables.h"

ST_DISPDATA SplTxOptions[] = {{0, "Low", ""}, {1, "Up", ""}, {-1, "", ""}};

ST_DISPDATA RfLevelUnitTable[] = {
    {0, "dBuV(EMF)", ""}, {1, "dBuV(PD)", ""}, {2, "uV(EMF)", ""},
    {3, "uV(PD)", ""},    {4, "dBm", ""},      {-1, "", ""},
};

// Units 2 and 3 take two decimals, the others none: 1.5 in unit 2 prints as 1.50.
ST_DISPDATA RfLevelFormatTable[] = {
    {0, "%.0f", ""}, {1, "%.0f", ""}, {2, "%.2f", ""}, {3, "%.2f", ""}, {4, "%.0f", ""}, {-1, "", ""},
};

ST_DISPDATA RfLevelUnitNames[kRfLevelUnitNameRows] = {
    {-1, "", ""}, {-1, "", ""}, {-1, "", ""}, {-1, "", ""}, {-1, "", ""}, {-1, "", ""},
};

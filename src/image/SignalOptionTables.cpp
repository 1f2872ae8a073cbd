/*
 * Defines the signalling option tables, most as listings closed by a -1 row, while the LTR ID
 * table is filled by code during static construction.
 */
#include "image/SignalOptionTables.h"

#include "image/SharedOptionTables.h"

ST_DISPDATA EnableDisableOptions[] = {{0, "Enable", ""}, {1, "Disable", ""}, {-1, "", ""}};
ST_DISPDATA MicSelectOptions[] = {{0, "Int", ""}, {1, "Ext", ""}, {-1, "", ""}};
ST_DISPDATA DataPolarityOptions[] = {{0, "Nor", ""}, {1, "Inv", ""}, {-1, "", ""}};
ST_DISPDATA DecodeLedModeOptions[] = {
    {0, "------", ""},   {16, "OFF", ""},     {1, "Light", ""}, {2, "Flash(S)", ""},
    {3, "Flash(M)", ""}, {4, "Flash(F)", ""}, {5, "User", ""},  {-1, "", ""},
};
ST_DISPDATA WaveformOptions[] = {{0, "Sine", ""}, {1, "Square", ""}, {-1, "", ""}};

// Rows are in letter order, so the row index is not the code: 0 stands between 12 and 13.
ST_DISPDATA SerialLetterOptions[] = {
    {1, "C", ""}, {2, "D", ""},  {3, "E", ""},  {4, "F", ""},  {5, "G", ""},  {6, "H", ""},
    {7, "I", ""}, {8, "J", ""},  {9, "K", ""},  {10, "L", ""}, {11, "M", ""}, {12, "N", ""},
    {0, "B", ""}, {13, "Q", ""}, {14, "R", ""}, {15, "S", ""}, {-1, "", ""},
};

ST_DISPDATA LtrIdOptions[1 + 250 + 1];

namespace {

// Initialised only for its side effect. It counts 251 rows, and the end row fills the 252nd place.
[[maybe_unused]] const int ltrIdRows = OptionRowWriter(LtrIdOptions).Row(0, "Disable").Numbers(1, 250).End();

} // namespace

#pragma once
// Option tables of the LTR channel grids and dialogs, the MDC1200 courtesy tone, the modulation-balance
// test waveform and the letter code of the serial number. Writable and shared, see SharedOptionTables.h.

#include "image/OptionTable.h"

extern ST_DISPDATA EnableDisableOptions[]; // inverted on/off bit: 0 reads "Enable"
extern ST_DISPDATA MicSelectOptions[];
extern ST_DISPDATA DataPolarityOptions[];
extern ST_DISPDATA DecodeLedModeOptions[]; // 0 and 16 come first; 6 to 15 have no row
extern ST_DISPDATA WaveformOptions[];

// Serial-number letter code (4 bits): 1-12 "C"-"N", then 0 "B", 13-15 "Q"-"S"; "A", "O", "P" unused.
extern ST_DISPDATA SerialLetterOptions[];

// LTR group ID: 0 "Disable", then 1 to 250 in decimal.
extern ST_DISPDATA LtrIdOptions[];

#pragma once
// Option tables of the channel fields: the choices the channel grids, the zone lists and the channel
// detail pane offer. Values are what the channel record's accessors store; a value without a row cannot
// be chosen on these pages. Writable and shared, see SharedOptionTables.h.

#include "image/OptionTable.h"

extern ST_DISPDATA BandwidthOptions[];    // W/N
extern ST_DISPDATA SubAudioTypeOptions[]; // none, CTCSS, DCS; rows 1 and 2 are the tone prefixes
extern ST_DISPDATA TxPowerHighOptions[];  // 256: Power(H) not used (the flag in the high byte)
extern ST_DISPDATA TxPowerLowOptions[];   // "H" is not offered
extern ST_DISPDATA AutoScanOptions[];     // 1 has no row
extern ST_DISPDATA VoxLevelOptions[];
extern ST_DISPDATA EncryptionOptions[];
extern ST_DISPDATA LockOutOptions[]; // rows in the order 0, 1, 3, 2
extern ST_DISPDATA TraxOptions[];
extern ST_DISPDATA SelectableToneOptions[]; // 1 has no row
extern ST_DISPDATA SignalingTypeOptions[];  // 5 has no row; 7 comes before 6
extern ST_DISPDATA SurveillanceOptions[];
extern ST_DISPDATA StandardTxPowerOptions[]; // the first row has the value 1
extern ST_DISPDATA DisableEnableOptions[];
extern ST_DISPDATA HpfOptions[];          // "Up" (1) first
extern ST_DISPDATA SplOptions[];          // SPL RX; SPL TX has a table of its own (SplTxOptions)
extern ST_DISPDATA SquelchLevelOptions[]; // 0 to 15

// Scan group byte: 255 "CG", then the groups 0 to 31 shown as "1" to "32".
extern ST_DISPDATA ScanGroupOptions[];

// System number of the channel signalling. Rows 0-31: 0 to 31 shown as "1" to "32"; rows 32-35: the
// choices of signalling type 7 ("0:OFF" ... "3:DTMF"), values 0 to 3 again, so a look-up by value finds
// the first part and the second part is reached by row position only.
extern ST_DISPDATA SignalingNumberOptions[];
// The same 36 rows as a table of its own (the detail pane's combo without label).
extern ST_DISPDATA SignalingNumberOptions2[];

// Row positions of the two parts of the system number tables.
constexpr int kSignalingNumberFirstRows = 32;
constexpr int kSignalingNumberOpRow = 32; // first row of the signalling type 7 choices
constexpr int kSignalingNumberOpRows = 4;

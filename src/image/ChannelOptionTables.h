#pragma once
// Option tables of the channel fields: the choices the channel grids, the zone lists and the channel
// detail pane offer. Values are what the channel record's accessors store; a value without a row cannot
// be chosen on these pages. Writable and shared, see SharedOptionTables.h.

#include "image/OptionTable.h"

extern ST_DISPDATA BandwidthOptions[];    // W/N
extern ST_DISPDATA SubAudioTypeOptions[]; // none, CTCSS, DCS; rows 1 and 2 are the tone prefixes
// What a side without a tone shows (the none row's text).
inline constexpr const char* kNoToneText = "------";
extern ST_DISPDATA TxPowerHighOptions[]; // 256: Power(H) not used (the flag in the high byte)
extern ST_DISPDATA TxPowerLowOptions[];  // "H" is not offered
extern ST_DISPDATA AutoScanOptions[];    // 1 has no row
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

// The channel popups and the channel detail pane.
// Time-out timer byte: 0 "Disable", then n = 1..20 as n x 0.5 minutes ("0.5 min" ... "10.0 min").
extern ST_DISPDATA TotOptions[];
extern ST_DISPDATA PenaltyTimerOptions[]; // 0 "0 sec", 1 "6 sec", 2 "20 sec", 3 "60 sec"
extern ST_DISPDATA ReleaseTimerOptions[]; // 0 "0 sec", 1 "2 sec", 2 "3 sec", 3 "5 sec"
// ANI type of a channel; an LTR group record has no DTMF ANI.
extern ST_DISPDATA AniTypeOptions[];
extern ST_DISPDATA LtrAniTypeOptions[];
// MDC1200 ANI call entry: 0..127 as "Call 1" ... "Call 128"; the LTR dialog localises a table of its own.
extern ST_DISPDATA Mdc1200AniCallOptions[];
extern ST_DISPDATA LtrMdc1200AniCallOptions[];
// Scan group byte as the pane and its picker name it: 255 "CurrentGrp", then 0..31 as "Group-1" ...
extern ST_DISPDATA ScanGroupSelectOptions[];
// VOX and encryption modes as the pickers and the pane name them: "-:OFF", "1:Key ON", "2:Power ON", "3:ON".
extern ST_DISPDATA VoxModeOptions[];
extern ST_DISPDATA EncryptionModeOptions[];
extern ST_DISPDATA LtrEncryptionModeOptions[];
// Captions of the sub-audio picker by tone kind and side: CTCSS decode, CTCSS encode, DCS decode, DCS encode.
extern ST_DISPDATA SubAudioPickerTitleTable[];
constexpr int kTotRows = 1 + 20;
constexpr int kScanGroupSelectGroups = 32;

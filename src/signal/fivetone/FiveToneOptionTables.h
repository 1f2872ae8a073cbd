#pragma once
// Option tables of the 5-Tone System editor's three grids (systems, encode entries, decode entries), with the
// captions their pickers show and the settings sections of their column widths. The tables are shared by
// every instance of the grids; a grid localises them in place when it sets itself up. Rows stand in the
// order lists show and steps walk them, which is not sorted by value. UI thread only.

#include "image/OptionTable.h"

// ---- System grid ----
extern ST_DISPDATA Tone5FormatOptions[];       // the 15 tone table formats, 11 "TP40"
extern ST_DISPDATA Tone5RepeaterCodeOptions[]; // 255 "--", then encode entries 0-31 as "1"-"32"
extern ST_DISPDATA Tone5CallIdCodeOptions[];   // the same rows, a table of its own
extern ST_DISPDATA Tone5MoniSwOptions[];
extern ST_DISPDATA Tone5ChSwOptions[];
extern ST_DISPDATA Tone5IdFlowOptions[]; // first row is 3 "ID"
extern ST_DISPDATA Tone5AniTransOptions[];
extern ST_DISPDATA Tone5StatusModeOptions[];
extern ST_DISPDATA Tone5StatusDigitOptions[];
extern ST_DISPDATA Tone5AutoResetTimeOptions[]; // 0 "Disable", 1 the unit "sec"
extern ST_DISPDATA Tone5MinDigitOptions[];      // value = digit count - 1, from 3 digits
extern ST_DISPDATA Tone5MoniModeOptions[];
extern ST_DISPDATA Tone5RepeatToneOptions[]; // tone digits "0"-"F"
extern ST_DISPDATA Tone5GroupToneOptions[];
extern ST_DISPDATA Tone5LastGapToneOptions[];      // 255 "-", then "0"-"F"
extern ST_DISPDATA Tone5PeriodicAniTimeOptions[];  // 0 "------", then 5-75 each with the unit "sec"
extern ST_DISPDATA Tone5AniLockoutPeriodOptions[]; // seconds
extern ST_DISPDATA Tone5TranspondDelayOptions[];   // tens of milliseconds
extern ST_DISPDATA Tone5ClearToTranspondOptions[]; // tenths of a second, 255 "No Limit"
extern ST_DISPDATA Tone5AutoTxTimeUnitOptions[];   // 0 "sec"
extern ST_DISPDATA Tone5MsecUnitOptions[];         // 0 "------", 1 the unit "msec"
extern ST_DISPDATA Tone5AckDecodeTimeOptions[];    // tenths of a second
extern ST_DISPDATA Tone5AckRetryOptions[];

// ---- Captions, looked up by value and never listed ----
extern ST_DISPDATA Tone5TableFormatCaptions[];
extern ST_DISPDATA Tone5CodeNumberCaptions[];
extern ST_DISPDATA Tone5TranspondEncCaption[];
extern ST_DISPDATA Tone5EntryNumberOptions[]; // 1-32 "No.1"-"No.32"
extern ST_DISPDATA Tone5GroupCaption[];       // "Grp", the name of the decode group entry

// ---- Encode grid ----
extern ST_DISPDATA Tone5EncodeMuteModeOptions[]; // 3 "-----" first; 0 has no row

// ---- Decode grid ----
extern ST_DISPDATA Tone5TranspondCodeOptions[]; // kind x 0x100 + index; kinds 4-6 have no row
extern ST_DISPDATA Tone5DecIdDispOptions[];
extern ST_DISPDATA Tone5CallDispOptions[];
extern ST_DISPDATA Tone5DecodeMuteModeOptions[];
extern ST_DISPDATA Tone5ScanOptions[];
extern ST_DISPDATA Tone5StunOptions[];
extern ST_DISPDATA Tone5DecodeLedModeOptions[]; // 255 "OFF" stands for a mode without a colour
extern ST_DISPDATA Tone5NoneOnlyOptions[];
extern ST_DISPDATA Tone5LedColorOptions[];
extern ST_DISPDATA Tone5AlertModeOptions[];
extern ST_DISPDATA Tone5AlertRepeatOptions[]; // 0 "Endless", 2-15 times; 1 has no row
extern ST_DISPDATA Tone5AlertBeepOptions[];   // 0 "-", 1-10 "A"-"J"
extern ST_DISPDATA Tone5AccControlOptions[];

// The text the decode grid shows for a value that does not apply.
inline constexpr const char* kTone5NoValueText = "------"; // a cell that does not apply

// Settings sections of the three grids' column widths: 1 system, 2 encode, 3 decode. Exactly three rows
// and no end row: look it up only through Tone5ViewSection.
constexpr int kTone5ViewSectionCount = 3;
extern ST_DISPDATA Tone5ViewSections[kTone5ViewSectionCount];
enum Tone5View : int { kTone5SystemView = 1, kTone5EncodeView = 2, kTone5DecodeView = 3 };
// The section of view 1-3; null for any other value.
const char* Tone5ViewSection(int view);

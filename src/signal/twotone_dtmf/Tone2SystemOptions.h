#pragma once
// The option tables of the three 2-Tone system views (System, Encode, Decode), their settings sections and
// the other texts they share. Row order matters: drop-down lists and the next-option step follow it, and the
// first row is the text of a value that has no row. The System view localises its five tables in place.

#include "image/OptionTable.h"

#include <string>

// System view.
extern ST_DISPDATA Tone2EncCodeOptions[];       // 0 "Enc Code-1" ... 15 "Enc Code-16"
extern ST_DISPDATA Tone2AutoResetTimeOptions[]; // 0 "Endless", 2n "n sec" up to 120 "60 sec"
extern ST_DISPDATA Tone2MoniSwOptions[];        // "-----", "Open", "Close", "Both"
extern ST_DISPDATA Tone2ChSwOptions[];          // "-----", "Open", "Close"
extern ST_DISPDATA Tone2PeriodUnitOptions[];    // 0 "------" (no period), 1 "sec" (the unit)

// Encode and Decode views.
extern ST_DISPDATA Tone2EncToneOptions[]; // 255 "-", 0 "0" ... 15 "F"
extern ST_DISPDATA Tone2DecToneOptions[]; // the same rows, a table of its own
extern ST_DISPDATA Tone2CallDispOptions[];
extern ST_DISPDATA Tone2AfMuteOptions[]; // no row for 2
extern ST_DISPDATA Tone2DecodeLedOptions[];
extern ST_DISPDATA Tone2NoneOnlyOptions[];
extern ST_DISPDATA Tone2LedColorOptions[];
extern ST_DISPDATA Tone2AlertModeOptions[];
extern ST_DISPDATA Tone2AlertRepeatOptions[]; // no row for 1
extern ST_DISPDATA Tone2AlertBeepOptions[];

// The settings sections of the views' column widths, by view: 1 "Tone2_System", 2 "Tone2_Encode",
// 3 "Tone2_Decode", then the end row.
extern ST_DISPDATA Tone2ViewSections[4];
enum Tone2ViewIndex : int { kTone2SystemViewIndex = 1, kTone2EncodeViewIndex = 2, kTone2DecodeViewIndex = 3 };
// The section of view 1-3; empty for any other index.
std::string Tone2ViewSection(int viewIndex);

// What the Decode view shows where an entry has no value.
// A cell that does not apply (a colour without a lit pattern, a repeat time without Repeat).
inline constexpr const char* kTone2NoValue = "------";
extern const std::string Tone2NoValueText;

// Text ids (form 167) under which the System view localises its tables.
constexpr int kTone2SystemFormId = 167;
constexpr int kTone2EncCodeTextId = 3301;
constexpr int kTone2AutoResetTimeTextId = 3302;
constexpr int kTone2MoniSwTextId = 3303;
constexpr int kTone2ChSwTextId = 3304;
constexpr int kTone2PeriodUnitTextId = 3305;

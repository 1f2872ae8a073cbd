#pragma once
// The 5-Tone tone table as a grid, window-free: 15 format columns (1-15, format c - 1) over the sixteen tone
// digits (grid rows 1-16), the tone period (row 17) and the gap period (row 18). A cell shows whole hertz or
// milliseconds; a committed text is limited, converted and stored at once, and its cell shows the stored
// result. Only edited cells are stored: an unset tone (shown 0) and a tone word between whole hertz keep
// their bytes until the person edits them.

#include "image/RadioImage.h"
#include "image/ToneTableItems.h"
#include "share/GridColumn.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kFiveToneTableFormId = 405;
constexpr const char* kFiveToneTableSection = "Tone5_Table";
constexpr int kTone5TableRows = 19;    // one fixed row
constexpr int kTone5TableColumns = 16; // one fixed column
constexpr int kTone5TonePeriodRow = 17;
constexpr int kTone5GapPeriodRow = 18;
constexpr int kTp40Column = 12;
// The header of each column: the digit column's, then the formats'.
inline constexpr std::array<const char*, kTone5TableColumns> kTone5TableHeaders = {
    "No.",   "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1",
    "CCIR2", "PCCIR", "EEA",   "EIA",   "TP40",  "NATEL", "USER1",  "USER2"};
// "A tone cannot be stored with the table's frequency constant." (the word would not fit in 16 bits)
constexpr int kMsgToneWordOverflow = 34250;

// What the cells take, by row: a tone's frequency in Hz (0: no tone), the tone period in ms and the gap
// period in ms, kept in steps of 5 ms. A commit keeps a typed value to its row's.
inline constexpr GridCellEntry kTone5FrequencyEntry{
    .mode = kEditModeDecimal, .minValue = kMinToneHz, .maxValue = kMaxToneHz, .unit = "Hz", .noneText = "0"};
inline constexpr GridCellEntry kTone5TonePeriodEntry{
    .mode = kEditModeDecimal, .minValue = 0, .maxValue = kMaxPeriodByte, .unit = "ms"};
inline constexpr GridCellEntry kTone5GapPeriodEntry{.mode = kEditModeDecimal,
                                                    .minValue = 0,
                                                    .maxValue = GapPeriodMs(kMaxPeriodByte),
                                                    .step = GapPeriodMs(1),
                                                    .unit = "ms"};
// The entry of a grid row's cells.
const GridCellEntry& Tone5TableEntryOf(int gridRow);

// Edit codes: 15 format columns x 5 radio types x 3 access levels, entry (c - 1) x 15 + type x 3 + level.
// 0 (or above 4): every row editable; 2: only the period rows; 1, 3, 4: none.
extern const std::array<std::uint8_t, 225> Tone5TableEditRules;

bool IsTone5TableCellEditable(int radioType, int accessLevel, int column, int gridRow);
// The TP40 format is the AUS firmware's; above the normal level it is always offered.
bool IsTp40Offered(const Byte* image, int accessLevel);
// Which formats' cells of the grid row take an edit at each access level, and when the TP40 column shows,
// in words; "" where every cell of the row takes one.
std::string Tone5TableEditableWords(int gridRow);
// The cell's text: "%d" of the frequency in Hz, the tone period in ms or the gap period in ms.
std::string Tone5TableCellText(const Byte* image, int gridRow, int column);

// What a commit did beyond its own cell.
struct Tone5CommitResult {
    bool gapPeriodChanged = false; // the tone period's edit derived a new gap period
    bool toneWordOverflow = false; // the frequency gave a word beyond 16 bits: 0xFFFF was stored
};
// Stores the person's edit of a cell, parsed as a base-10 integer (leading digits, none give 0). A tone
// period edit derives the format's gap period (x 1.5, in 5 ms units).
Tone5CommitResult CommitTone5TableCell(Byte* image, int gridRow, int column, const std::string& text);
// The leading base-10 digits of a text as a number; 0 when there are none. Never overflows.
long long ParseLeadingInteger(const std::string& text);
// A clipboard text is pasted only when it is wholly a base-10 integer (or empty).
bool IsWholeInteger(const std::string& text);

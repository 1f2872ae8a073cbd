#pragma once
// What the 2-Tone Encode and Decode grids share: their tone cells and the key filter of their TAG cells.
//
// A tone code 0-15 names one of the sixteen user tones
// and the cell shows that tone's frequency; any other code (255 "none", and the codes no tone has) shows the
// first row of the column's tone table. A typed or pasted frequency picks the first user tone that has it.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/EditFieldRules.h"
#include "share/GridColumn.h"

#include <optional>
#include <string>

// The frequency text of user tone `tone` (0-15): "%.1f" Hz, an unset tone as 0.0.
std::string TwoToneUserToneText(const Byte* image, int tone);

// The text of a tone cell holding `code`, with the column's table (first row: the "none" text; the next rows
// the codes of the user tones).
std::string TwoToneCodeCellText(const ST_DISPDATA* toneOptions, const Byte* image, int code);

// The code that a tone cell text names: the first row's value for its text, else the first row whose user
// tone has the frequency the text gives (',' may stand for the decimal point; rounded to 0.1 Hz). Nothing
// for a text that names no row.
std::optional<int> FindTwoToneCodeByText(const ST_DISPDATA* toneOptions, const Byte* image,
                                         const std::string& text);

// What the TAG cells take; their key filter reads it.
inline constexpr GridCellEntry kTone2TagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};

// A tone cell shows the frequency in Hz of the user tone it names; a typed or pasted frequency names the
// first tone that has it.
inline constexpr GridCellEntry kTone2ToneCellEntry{.mode = kEditModeDouble, .decimals = 1, .unit = "Hz"};

// A key typed into a TAG cell's editor (`isTag`) or another text cell: Backspace, Enter and Escape pass, Tab
// is dropped, and a character typed into a TAG becomes the character the tag will hold.
int FilterEntryEditKey(bool isTag, int key);

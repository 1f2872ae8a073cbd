#pragma once
// The published 2-Tone tone plans that the 2-Tone Setting page offers in its standard tone picker: sixteen
// groups, each a header row (a negative value) followed by its tones (value = frequency in 0.1 Hz, text =
// code and frequency). Choosing a tone puts its frequency into one user tone; choosing a header loads the
// whole group into the user tones. The table is never localised.

#include "image/OptionTable.h"

#include <array>
#include <string>

constexpr int kTone2StandardGroupCount = 16;
// 16 headers, 163 tones and the end row.
constexpr int kTone2StandardToneRows = 180;

// Header of group g has the value -(g + 2), so no header is -1 (the end row) or a frequency.
constexpr int Tone2StandardGroupValue(int group)
{
    return -(group + 2);
}

extern ST_DISPDATA Tone2StandardToneTable[kTone2StandardToneRows];

// The row the picker opens on for a frequency in 0.1 Hz: the first tone row of that frequency, else row 0.
int Tone2StandardStartRow(int tenthsHz);

// The sixteen user tone frequencies (0.1 Hz) that choosing row `row` gives, starting from the current ones:
// a tone row changes only `tone`; a header fills the tones from 0 with its group and clears the rest (0).
std::array<int, 16> Tone2ApplyStandardRow(int row, int tone, const std::array<int, 16>& current);

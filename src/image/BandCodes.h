#pragma once
// The frequency band codes (band type x 32 + frequency type of flash page 0 offset 0x1A) with their names
// and their two parts: the New file dialog, the document and the settings all read bands through this one
// table.

#include "core/CodeTextRow.h"

struct NewFileBandCode : CodeTextRow {
    int bandType;
    int frequencyType;
};
constexpr int kNewFileBandCodeCount = 9;
extern const NewFileBandCode NewFileBandCodes[kNewFileBandCodeCount];

// The row of the code; the first row when the code has none.
const NewFileBandCode& FindNewFileBandCode(int code);

// The band code of the two parts as the image stores them.
int BandCodeOf(int bandType, int frequencyType);

// The band value of the two parts; unknown parts give the nearest known band of their type, or VHF.
int BandCodeFromTypes(int bandType, int frequencyType);

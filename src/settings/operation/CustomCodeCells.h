#pragma once
// The custom code editor's grid without a window: the 256 function flags of the 64 code digits in eight
// pairs of columns, a label column ("function-" and the flag's number) with the flag's tick column on its
// right. Flag n is bit n mod 4 of digit n / 4 and sits in row n mod 32 of tick column 2 x (n / 32) + 1.
// The grid has no fixed rows or columns.

#include "settings/operation/MarketingSettings.h"
#include "share/GridColumn.h"

#include <array>

constexpr int kCustomCodeFlagCount = kCustomCodeDigitCount * 4;
constexpr int kCustomCodeGridRows = 32;
constexpr int kCustomCodeGridCols = 16;

// Enter, Space and a double click toggle a flag, on its tick and on its label alike.
extern const std::array<GridColumn, kCustomCodeGridCols> CustomCodeColumnTable;

struct CustomCodeCell {
    int row = -1;
    int column = -1;
};
// The tick cell of flag n; row and column -1 for a number that is no flag.
CustomCodeCell CustomCodeFlagCell(int bit);
// The flag a cell acts on: its own tick's, or for a label the tick's beside it; -1 outside the grid.
int CustomCodeFlagAt(int row, int column);
bool IsCustomCodeFlag(int bit);
// The flag's bit in the digits; the other bits of its digit stay as they are when it is set.
bool IsCustomCodeFlagSet(const CustomCodeDigits& digits, int bit);
void SetCustomCodeFlag(CustomCodeDigits& digits, int bit, bool set);

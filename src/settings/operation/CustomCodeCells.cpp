/*
 * Converts between a function flag's number, its cell in the grid and its bit in the code digits.
 * The cell functions are inverses on tick cells, and the bit functions ignore numbers that
 * IsCustomCodeFlag rejects.
 */
#include "settings/operation/CustomCodeCells.h"

#include <array>

namespace {

constexpr int kLabelColumnTwips = 1440;
constexpr int kTickColumnTwips = 480;

constexpr std::array<GridColumn, kCustomCodeGridCols> MakeCustomCodeColumns()
{
    std::array<GridColumn, kCustomCodeGridCols> columns{};
    for (std::size_t label = 0; label < columns.size(); label += 2) {
        columns[label] = GridStepColumn("", "", kLabelColumnTwips, nullptr);
        columns[label + 1] = GridTickColumn("", "", kTickColumnTwips);
    }
    return columns;
}

} // namespace

const std::array<GridColumn, kCustomCodeGridCols> CustomCodeColumnTable = MakeCustomCodeColumns();

bool IsCustomCodeFlag(int bit)
{
    return bit >= 0 && bit < kCustomCodeFlagCount;
}

CustomCodeCell CustomCodeFlagCell(int bit)
{
    if (!IsCustomCodeFlag(bit))
        return {};
    // Flag 70 sits in row 70 % 32 = 6 and column 2 * 2 + 1 = 5.
    return {bit % kCustomCodeGridRows, 2 * (bit / kCustomCodeGridRows) + 1};
}

int CustomCodeFlagAt(int row, int column)
{
    if (row < 0 || row >= kCustomCodeGridRows || column < 0 || column >= kCustomCodeGridCols)
        return -1;
    // The integer division gives a label and its tick the same pair: columns 4 and 5 both give 2,
    // so row 6 yields 2 * 32 + 6 = 70.
    return column / 2 * kCustomCodeGridRows + row;
}

bool IsCustomCodeFlagSet(const CustomCodeDigits& digits, int bit)
{
    return IsCustomCodeFlag(bit) && (digits[static_cast<std::size_t>(bit / 4)] >> (bit % 4) & 1) != 0;
}

void SetCustomCodeFlag(CustomCodeDigits& digits, int bit, bool set)
{
    if (!IsCustomCodeFlag(bit))
        return;
    Byte& digit = digits[static_cast<std::size_t>(bit / 4)];
    // For flag 70 this is bit 2 of digit 17, mask 4.
    const auto mask = static_cast<Byte>(1 << bit % 4);
    digit = static_cast<Byte>(set ? digit | mask : digit & ~mask);
}

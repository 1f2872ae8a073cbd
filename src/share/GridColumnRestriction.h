#pragma once
// The restriction codes of grid columns: per column, one code for each radio type and access level. Codes 3
// and 4 hide a column; the other codes are for the grid to decide. A column the table does not name has
// code 0.

#include "image/RadioImage.h"

#include <array>
#include <cstdint>
#include <span>

// The codes of one column, by radio type x 3 + access level.
using ColumnRestrictionCodes = std::array<std::uint8_t, 15>;
struct GridColumnRestriction {
    int column;
    ColumnRestrictionCodes codes;
};

// The column's code for the image's radio type and the program's access level.
int FindColumnRestriction(std::span<const GridColumnRestriction> table, int column, const Byte* image);

/*
 * Finds a column's code for the image's radio type and the access level, then sorts codes into
 * shown, hidden or left to the grid's rule.
 */
#include "share/GridColumnRestriction.h"

#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"

#include <algorithm>

int FindColumnRestriction(std::span<const GridColumnRestriction> table, int column, const Byte* image)
{
    // Both clamps keep the index within 0-14: type 2 at level 1 reads code 7.
    const int radioType = std::clamp(GetRadioType(image), 0, 4);
    const int level = std::clamp(g_accessLevel, 0, 2);
    for (const GridColumnRestriction& row : table)
        if (row.column == column)
            return row.codes[static_cast<std::size_t>(radioType * 3 + level)];
    return 0;
}

ColumnCodeEffect ColumnCodeEffectOf(const GridColumnRules& rules, int code)
{
    if (code < 0 || code >= 32)
        return ColumnCodeEffect::Shown;
    // Tested first, so a code in both sets hides the column.
    if ((rules.hidingCodes & (1u << code)) != 0)
        return ColumnCodeEffect::Hidden;
    if ((rules.ruleCodes & (1u << code)) != 0)
        return ColumnCodeEffect::Rule;
    return ColumnCodeEffect::Shown;
}

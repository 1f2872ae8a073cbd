/*
 * Fills the two image-dependent lists of the Option page: units are filtered by a flag per row,
 * and the stored mandown value is normalized before its table is taken.
 */
#include "settings/operation/ui/OptionCombos.h"

#include "core/ProgramGlobals.h"
#include "settings/operation/OptionSettings.h"

void OptionUnitCombo::Attach(const ST_DISPDATA* table, const Byte* image)
{
    SetItemTable(table);
    for (std::size_t row = 0; row < visible.size() && table[row].value != kOptionTableEnd; ++row)
        visible[row] = IsOptionUnitOffered(table[row].value, g_accessLevel, image);
}

void OptionPowerOnMandownCombo::Attach(const ST_DISPDATA* table, Byte* image)
{
    NormalizePowerOnMandown(image);
    SetItemTable(table);
}

/*
 * Limits the dimmer list to the rows that suit the image's display type, marking them by position
 * before the items are rebuilt.
 */
#include "settings/operation/ui/DimmerLevelCombo.h"

#include "image/FlashPage0Items.h"
#include "settings/operation/PowerSavingSettings.h"

void DimmerLevelCombo::Attach(const ST_DISPDATA* table, const Byte* image)
{
    image_ = image;
    SetItemTable(table);
    const int displayType = GetDisplayType(image_);
    for (std::size_t row = 0; row < visible.size(); ++row)
        visible[row] = IsDimmerRowShown(displayType, static_cast<int>(row));
    RebuildItems();
}

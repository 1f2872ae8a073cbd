/*
 * Each list marks which rows of its full table may show and then rebuilds its items; the alert
 * mode list also drives the repeat list.
 */
#include "signal/mdc1200/ui/Mdc1200BasicCombos.h"

#include "signal/mdc1200/Mdc1200BasicSettings.h"

void AlertRepeatCombo::OfferRepeatCounts(bool offered)
{
    // Comparing with `offered` flips the choice: true shows each row except kMdc1200NoRepeat,
    // false shows that row alone.
    for (int row = 0; row < rowCount; ++row)
        visible[static_cast<std::size_t>(row)] = (sourceTable[row].value != kMdc1200NoRepeat) == offered;
    RebuildItems();
}

bool AlertModeCombo::IsRepeatSelected() const
{
    return GetSelectedValue() == kMdc1200AlertModeRepeat;
}

bool AlertModeCombo::OnSelectionChanged()
{
    if (repeatCombo == nullptr)
        return true;
    const bool repeat = IsRepeatSelected();
    repeatCombo->OfferRepeatCounts(repeat);
    repeatCombo->setEnabled(repeat);
    return true;
}

void BeepToneTypeCombo::SetTableForImage(const ST_DISPDATA* table, const Byte* image)
{
    SetItemTable(table);
    if (!Mdc1200ExtendedBeepTypes(image))
        for (int type = kMdc1200FirstExtendedBeepType; type <= 10; ++type)
            HideItem(type);
    RebuildItems();
}

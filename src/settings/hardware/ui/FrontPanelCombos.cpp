/*
 * Keeps the two combos in step: a 1 Group Mode change relists and locks or unlocks its partner.
 */
#include "settings/hardware/ui/FrontPanelCombos.h"

namespace {

constexpr int kFrontPanelCombosOneGroupModeOn = 1;
constexpr int kChModeGroup = 0;

} // namespace

void CHSelectorCombo::OfferGroupRow(bool offered)
{
    // Starts from all rows shown, so an earlier hide does not linger.
    visible.assign(visible.size(), true);
    if (!offered)
        HideItem(kChModeGroup);
    RebuildItems();
}

bool OneGroupModeCombo::OnSelectionChanged()
{
    if (partner_ == nullptr)
        return true;
    const bool oneGroup = GetSelectedValue() == kFrontPanelCombosOneGroupModeOn;
    partner_->OfferGroupRow(!oneGroup);
    partner_->setEnabled(!oneGroup && partner_->IsSelectable());
    return true;
}

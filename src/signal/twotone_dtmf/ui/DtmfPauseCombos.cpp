#include "signal/twotone_dtmf/ui/DtmfPauseCombos.h"

#include "signal/twotone_dtmf/DtmfDialing.h"

void DTMFPauseTimeCombo::OfferTimes(bool offer)
{
    // Flags are set in place: the row table keeps its storage, so the page's lookups into it stay valid.
    for (int row = 0; row < rowCount; ++row)
        visible[static_cast<std::size_t>(row)] = (sourceTable[row].value != kDtmfPauseTimeBlank) == offer;
    RebuildItems();
}

bool DTMFPauseCodeCombo::OnSelectionChanged()
{
    if (time_ == nullptr)
        return true;
    if (GetSelectedValue() == kDtmfPauseCodeDisable)
        DisablePauseTimeCombo();
    else
        EnablePauseTimeCombo();
    return true;
}

void DTMFPauseCodeCombo::DisablePauseTimeCombo()
{
    time_->OfferTimes(false);
    time_->setEnabled(false);
}

void DTMFPauseCodeCombo::EnablePauseTimeCombo()
{
    time_->OfferTimes(true);
    time_->setEnabled(true);
}

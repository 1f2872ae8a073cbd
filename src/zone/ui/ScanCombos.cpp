/*
 * Keeps the scan choices consistent while the person changes them. A revert choice is translated
 * into a mode of the Select CH group combo, and a refused mode sends the revert combo back to its
 * previous choice or the fallback. The scan type combo watches for the change into or out of Vote,
 * forcing and disabling the other controls on the way in and rebuilding them on the way out. The
 * linked combos must be set before a handler runs, as they are used without a null test.
 */
#include "zone/ui/ScanCombos.h"

#include "core/DialogControls.h"
#include "zone/ZoneSelection.h"
#include "zone/ui/ZoneListCombo.h"

// --- ScanRuleCombo ----------------------------------------------------------------------------------------

void ScanRuleCombo::Attach(const ST_DISPDATA* table, Byte* radioImage)
{
    image = radioImage;
    radio = ReadScanRadioTraits(image);
    SetItemTable(table);
    ShowRows(RowsShown());
}

void ScanRuleCombo::ShowRows(const ScanRowsShown& shown)
{
    // A rule list shorter than the table hides the rows past its end.
    for (std::size_t row = 0; row < visible.size(); ++row)
        visible[row] = row < shown.size() && shown[row];
    RebuildItems();
}

// --- BasicRevertScanCombo ---------------------------------------------------------------------------------

bool BasicRevertScanCombo::ApplyZoneMode(int revertValue, bool keep)
{
    switch (ZoneModeForRevert(revertValue)) {
    case kZoneModePri1:
        return zoneCombo->SetPri1Mode(keep);
    case kZoneModePri2:
        return zoneCombo->SetPri2Mode(keep);
    case kZoneModeSelect:
        return zoneCombo->SetSelectMode(keep);
    default:
        return zoneCombo->SetDisabledMode(keep);
    }
}

bool BasicRevertScanCombo::OnSelectionChanged()
{
    const int value = GetSelectedValue();
    if (ApplyZoneMode(value, false)) {
        currentValue = value;
        return true;
    }
    // Refused: back to the previous choice with its group and channel, else to the choice that needs none.
    const int previous = SelectValue(currentValue) ? currentValue : -1;
    // currentValue changes only on acceptance or fallback, so it still names the choice to restore
    // here.
    if (ApplyZoneMode(previous, true))
        return true;
    SelectValue(fallbackValue);
    ApplyZoneMode(fallbackValue, false);
    currentValue = fallbackValue;
    return true;
}

void BasicRevertScanCombo::SetVoteOnly()
{
    // Narrowing the rows can move the selection, so the handler runs to bring the Select CH pair
    // into line.
    ShowRows(RevertRowsShownInVote(List()));
    OnSelectionChanged();
}

void BasicRevertScanCombo::Reattach()
{
    AttachAgain();
    // The normal rows must be back first, since Vote offered only its own row.
    SelectValue(fallbackValue);
    OnSelectionChanged();
}

// --- ScanTypeCombo ----------------------------------------------------------------------------------------

void ScanTypeCombo::Attach(const ST_DISPDATA* table, Byte* radioImage)
{
    ScanRuleCombo::Attach(table, radioImage);
    // Starting from Scan makes a stored Vote count as a change into Vote at the first handler
    // call.
    previousType = kScanTypeScan;
}

bool ScanTypeCombo::OnSelectionChanged()
{
    const int type = GetSelectedValue();
    switch (ClassifyScanTypeChange(previousType, type)) {
    case ScanTypeChange::EnterVote:
        EnterVote();
        break;
    case ScanTypeChange::LeaveVote:
        LeaveVote();
        break;
    case ScanTypeChange::None:
        break;
    }
    previousType = type;
    return true;
}

void ScanTypeCombo::EnterVote()
{
    revertCombo->SetVoteOnly();
    if (radio.hasScanDisplay)
        displayCombo->SetVoteOnly();
    priCheckTimeCombo->SetVoteOnly();
    // Vote ticks Talk Back and clears the other three boxes; a null entry is skipped.
    for (int box = 0; box < kVoteCheckBoxCount; ++box)
        if (ControlWindow* control = checkBoxes[static_cast<std::size_t>(box)])
            control->SetCheck(box == kTalkBack ? kBstChecked : kBstUnchecked);
    revertCombo->setEnabled(false);
    displayCombo->setEnabled(false);
    priCheckTimeCombo->setEnabled(false);
    for (ControlWindow* control : checkBoxes)
        if (control != nullptr)
            control->EnableWindow(false);
}

void ScanTypeCombo::LeaveVote()
{
    revertCombo->Reattach();
    revertCombo->setEnabled(true);
    // Re-attaching hides "Disable" (and the display's "Vote") again, so each moves to its first offered row.
    priCheckTimeCombo->AttachAgain();
    // Without a scan display the combo stays disabled, as EnterVote left it.
    if (radio.hasScanDisplay) {
        displayCombo->AttachAgain();
        displayCombo->setEnabled(true);
    }
    priCheckTimeCombo->setEnabled(true);
    // The check boxes keep what Vote gave them.
    for (int box = 0; box < kVoteCheckBoxCount; ++box)
        EnableIfAllowed(static_cast<VoteCheckBox>(box));
}

void ScanTypeCombo::EnableIfAllowed(VoteCheckBox box)
{
    ControlWindow* control = checkBoxes[static_cast<std::size_t>(box)];
    if (control != nullptr && (!mayEnable || mayEnable(box)))
        control->EnableWindow(true);
}

/*
 * Runs the option unit page, where choosing a unit or an encryption path changes the image copy at
 * once instead of waiting for OK. A choice travels from OnCommand to OnSelchangeOption, which
 * lifts the current restrictions, writes the value, refreshes the combos that may have changed and
 * applies the restrictions anew from the image. Loading replays the stored unit through the same
 * method. OK saves the controls and then drops the data the unit does not support.
 */
#include "settings/operation/ui/OptionDlg.h"

#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "settings/operation/OptionSettings.h"
#include "settings/operation/ui/OptionCombos.h"
#include "share/ui/PageSupport.h"

#include <algorithm>

namespace {

// Labels are rows of their own, so that restrictions, localisation and printing reach them by id. ISD Mic
// REC and ISD Voice Memo are loaded and carried along but never shown.
constexpr int kOptionDlgButtonLine = 12;
const ControlRow kOptionControls[] = {
    {kIdcOptionUnitLabel, ControlKind::Label, "&Option Unit", 0, kLabelColumn, kNoGroup},
    {kIdcOptionUnit, ControlKind::DynamicCombo, "", 0, kFieldColumn, kNoGroup},
    {kIdcOptionSyncMuteLabel, ControlKind::Label, "&OPB-15 Sync Mute", 1, kLabelColumn, kNoGroup},
    {kIdcOptionSyncMute, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcOptionEncryptionPathLabel, ControlKind::Label, "&Encryption Path Select", 2, kLabelColumn, kNoGroup},
    {kIdcOptionEncryptionPath, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcOptionEncryptionCarrierLabel, ControlKind::Label, "Encryption &Carrier", 3, kLabelColumn, kNoGroup},
    {kIdcOptionEncryptionCarrier, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcOptionBoardKeyLabel, ControlKind::Label, "&Option Board Key", 4, kLabelColumn, kNoGroup},
    {kIdcOptionBoardKey, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcOptionRecModeLabel, ControlKind::Label, "REC &Mode", 5, kLabelColumn, kNoGroup},
    {kIdcOptionRecMode, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcOptionPlayPriorityLabel, ControlKind::Label, "&Play Priority", 6, kLabelColumn, kNoGroup},
    {kIdcOptionPlayPriority, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
    Hidden({kIdcOptionIsdMicRecLabel, ControlKind::Label, "&ISD Mic REC", 7, kLabelColumn, kNoGroup}),
    Hidden({kIdcOptionIsdMicRec, ControlKind::Combo, "", 7, kFieldColumn, kNoGroup}),
    {kIdcOptionPowerOnRecLabel, ControlKind::Label, "&Power ON REC", 8, kLabelColumn, kNoGroup},
    {kIdcOptionPowerOnRec, ControlKind::Combo, "", 8, kFieldColumn, kNoGroup},
    Hidden({kIdcOptionIsdVoiceMemoLabel, ControlKind::Label, "ISD &Voice Memo", 9, kLabelColumn, kNoGroup}),
    Hidden({kIdcOptionIsdVoiceMemo, ControlKind::Combo, "", 9, kFieldColumn, kNoGroup}),
    {kIdcOptionPowerOnMandownLabel, ControlKind::Label, "Power ON M&andown", 10, kLabelColumn, kNoGroup},
    {kIdcOptionPowerOnMandown, ControlKind::DynamicCombo, "", 10, kFieldColumn, kNoGroup},
    {kIdcOptionRemoteHeadLabel, ControlKind::Label, "&Remote Control Head", 11, kLabelColumn, kNoGroup},
    {kIdcOptionRemoteHead, ControlKind::Combo, "", 11, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kOptionDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kOptionDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kOptionDlgButtonLine, 2, kNoGroup},
};

// The restriction table named here is also the one ShowAllRestrictedControls walks and
// ApplyRestrictionsAgain applies, so the three places have to keep using the same table.
const SettingsPageForm kOptionForm{
    .tables = {.name = "Option",
               .formId = kOptionFormId,
               .controls = kOptionControls,
               .bindings = OptionBindings(),
               .restrictions = OptionRestrictionTable,
               .ruleGates = &OptionRuleGates},
    .placementSection = kOptionSection,
    .caption = "Option",
};

// Null leaves a row to the ordinary widget creation. The constructor casts the widgets of these
// two ids without a check, so the types made here and the casts there must change together.
QWidget* OptionDlgCreateSpecialControl(const ControlRow& row)
{
    if (row.id == kIdcOptionUnit)
        return new OptionUnitCombo;
    return row.id == kIdcOptionPowerOnMandown ? new OptionPowerOnMandownCombo : nullptr;
}

} // namespace

COptionDlg::COptionDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kOptionForm, image, &OptionDlgCreateSpecialControl, parent),
      unit_(static_cast<OptionUnitCombo*>(Controls().GetWidget(kIdcOptionUnit))),
      mandown_(static_cast<OptionPowerOnMandownCombo*>(Controls().GetWidget(kIdcOptionPowerOnMandown)))
{
}

void COptionDlg::AttachSpecialControls()
{
    unit_->Attach(OptionUnitOptions, Image());
    // Attach has only marked the offered rows; the rebuild puts them into the list, so it comes
    // before the frame is given the row list.
    unit_->RebuildItems();
    Frame().UseVisibleRows(kIdcOptionUnit, unit_->VisibleRows());
    mandown_->Attach(OptionPowerOnMandownOptions, Image());
    Frame().UseVisibleRows(kIdcOptionPowerOnMandown, mandown_->VisibleRows());
}

void COptionDlg::RunDependentHandlers()
{
    // As if the shown unit had just been chosen; the path shown is then the one in force. A control whose
    // stored value has no row is blanked later and so counts as showing nothing: it forces nothing.
    OnSelchangeOption(kIdcOptionUnit, ShownValue(kIdcOptionUnit));
    // OnSelchangeOption ended by applying restrictions, so the listed controls are shown and
    // enabled again before the path is read and the frame's restriction record is cleared.
    ShowAllRestrictedControls();
    const int path = ShownValue(kIdcOptionEncryptionPath);
    if (path != -1)
        SetEncryptionPathSelect(Image(), path);
    Frame().ClearRestrictedControls();
}

void COptionDlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange)
        OnSelchangeOption(controlId, Frame().SelectedValue(controlId));
}

int COptionDlg::ShownValue(int controlId)
{
    // An invalid control may still show a row at this point, so the frame's list is asked before
    // the combo.
    const InvalidControlList& invalid = Frame().InvalidControls();
    if (std::find(invalid.begin(), invalid.end(), controlId) != invalid.end())
        return -1;
    return Frame().SelectedValue(controlId);
}

void COptionDlg::OnSelchangeOption(int controlId, int value)
{
    if (controlId != kIdcOptionUnit && controlId != kIdcOptionEncryptionPath)
        return;
    // Lifts what the previous unit or path had hidden or disabled; otherwise a control it blocked
    // could stay blocked under a new choice that allows it.
    ShowAllRestrictedControls();
    if (controlId == kIdcOptionUnit) {
        // The image is written first because both getters below read it. A value of -1 is still
        // passed on, but then the path combo is left as it is, and the restrictions are applied
        // again all the same.
        ApplyOptionUnitChoice(Image(), value, g_accessLevel);
        if (value != -1)
            Frame().ShowComboValue(kIdcOptionEncryptionPath, GetEncryptionPathSelect(Image()));
        if (value == kOptionUnitOpb19 && g_accessLevel != kAccessManufacture)
            Frame().ShowComboValue(kIdcOptionBoardKey, GetOptionBoardKey(Image()));
    } else if (value != -1) {
        SetEncryptionPathSelect(Image(), value);
    }
    ApplyRestrictionsAgain();
}

void COptionDlg::ShowAllRestrictedControls()
{
    // The walk stops at the kRestrictionTableEnd row, which the table must have. A control named
    // by several rows is simply set again.
    for (const RestrictionEntry* row = OptionRestrictionTable; row->controlId != kRestrictionTableEnd;
         ++row) {
        Controls().EnableDlgItem(row->controlId, true);
        Controls().ShowDlgItem(row->controlId, true);
    }
}

void COptionDlg::ApplyRestrictionsAgain()
{
    Frame().ClearRestrictedControls();
    // Made afresh for each pass, so that it judges the image as it stands after the new unit or
    // path was written.
    std::unique_ptr<CRestraction> restraction = CreateRestraction();
    Frame().ApplyRestrictions(GetRadioType(Image()), OptionRestrictionTable, *restraction);
}

void COptionDlg::OnOK()
{
    SaveToImage();
    // Must follow the save: removing first would let the controls write unsupported values back
    // into the image.
    RemoveDataUnsupportedByOptionUnit(Image());
    EndDialog(kIdOk);
}

std::unique_ptr<CRestraction> COptionDlg::CreateRestraction()
{
    return std::make_unique<COptionDlg_Restraction>(&Controls(), Image());
}

const PageTables& OptionTables()
{
    return kOptionForm.tables;
}

std::unique_ptr<TableDialog> CreateOptionDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<COptionDlg>(image, parent);
}

/*
 * Shows the power and lighting settings of one image copy, leaving loading and saving to the base
 * class, which works from the form's tables. Two things go beyond those tables. The dimmer combo
 * gets its rows from code that looks at the image, and the low battery alert has a rule that is
 * applied once at load and again after each change of that combo.
 */
#include "settings/operation/ui/PowerSavingDlg.h"

#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/DimmerLevelCombo.h"
#include "share/ui/PageSupport.h"

namespace {

// Labels are rows of their own, so that restrictions, localisation and printing reach them by id.
constexpr int kPowerSavingDlgButtonLine = 13;
const ControlRow kPowerSavingControls[] = {
    {kIdcPowerOnTagLabel, ControlKind::Label, "Power ON TA&G", 0, kLabelColumn, kNoGroup},
    {kIdcPowerOnTag, ControlKind::EditNVTag, "", 0, kFieldColumn, kNoGroup},
    {kIdcLightingLabel, ControlKind::Label, "L&ighting", 1, kLabelColumn, kNoGroup},
    {kIdcLighting, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcBacklightModeLabel, ControlKind::Label, "LCD/Key &BackLight", 2, kLabelColumn, kNoGroup},
    {kIdcBacklightMode, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcBacklightTimeLabel, ControlKind::Label, "LCD/Key BackLight &Time", 3, kLabelColumn, kNoGroup},
    {kIdcBacklightTime, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcRxLcdKeyLightingLabel, ControlKind::Label, "RX LCD/Key &Lighting", 4, kLabelColumn, kNoGroup},
    {kIdcRxLcdKeyLighting, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcDimmerLevelLabel, ControlKind::Label, "&Dimmer Level", 5, kLabelColumn, kNoGroup},
    {kIdcDimmerLevel, ControlKind::DynamicCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcAutoPowerOffLabel, ControlKind::Label, "&Auto Power OFF", 6, kLabelColumn, kNoGroup},
    {kIdcAutoPowerOff, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcSystemSaveLabel, ControlKind::Label, "&System Save", 7, kLabelColumn, kNoGroup},
    {kIdcSystemSave, ControlKind::Combo, "", 7, kFieldColumn, kNoGroup},
    {kIdcRxSaveModeLabel, ControlKind::Label, "&RX Save Mode", 8, kLabelColumn, kNoGroup},
    {kIdcRxSaveMode, ControlKind::Combo, "", 8, kFieldColumn, kNoGroup},
    {kIdcRxSaveOnTimeLabel, ControlKind::Label, "R&X Save ON Time", 9, kLabelColumn, kNoGroup},
    {kIdcRxSaveOnTime, ControlKind::Combo, "", 9, kFieldColumn, kNoGroup},
    {kIdcLowBatteryAlertLabel, ControlKind::Label, "Lo&w Battery Alert", 10, kLabelColumn, kNoGroup},
    {kIdcLowBatteryAlert, ControlKind::Combo, "", 10, kFieldColumn, kNoGroup},
    {kIdcTxLowBatteryAlertLabel, ControlKind::Label, "TX Low Batter&y Alert", 11, kLabelColumn, kNoGroup},
    {kIdcTxLowBatteryAlert, ControlKind::Combo, "", 11, kFieldColumn, kNoGroup},
    {kIdcLowBatteryAlertIntervalLabel, ControlKind::Label, "Low Battery Alert &Interval", 12, kLabelColumn,
     kNoGroup},
    {kIdcLowBatteryAlertInterval, ControlKind::Combo, "", 12, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kPowerSavingDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kPowerSavingDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kPowerSavingDlgButtonLine, 2, kNoGroup},
};

// The base class and PowerSavingTables both take their tables from this form, so a change here
// reaches the dialog and the callers of that function alike.
const SettingsPageForm kPowerSavingForm{
    .tables = {.name = "PowerSaving",
               .formId = kPowerSavingFormId,
               .controls = kPowerSavingControls,
               .bindings = PowerSavingBindings(),
               .edits = PowerSavingEditTable,
               .restrictions = PowerSavingRestrictionTable,
               .ruleGates = &PowerSavingRuleGates},
    .placementSection = kPowerSavingSection,
    .caption = "Power Saving",
};

// Null leaves a row to the ordinary widget creation. The constructor casts the dimmer widget
// without a check, so the type made here must match that cast.
QWidget* PowerSavingDlgCreateSpecialControl(const ControlRow& row)
{
    return row.id == kIdcDimmerLevel ? new DimmerLevelCombo : nullptr;
}

} // namespace

CPowerSavingDlg::CPowerSavingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kPowerSavingForm, image, &PowerSavingDlgCreateSpecialControl, parent),
      dimmer_(static_cast<DimmerLevelCombo*>(Controls().GetWidget(kIdcDimmerLevel)))
{
}

// The order matters: Attach takes the table and the image, the rebuild fills the list from them,
// and only then does the frame get the rows the combo really shows, by which it can match a
// position to a value.
void CPowerSavingDlg::AttachSpecialControls()
{
    dimmer_->Attach(PowerSavingDimmerLevelOptions, Image());
    dimmer_->RebuildItems();
    Frame().UseVisibleRows(kIdcDimmerLevel, dimmer_->VisibleRows());
}

void CPowerSavingDlg::RunDependentHandlers()
{
    // The stored alert setting raises no change event for OnCommand to act on, so the rule is run
    // here to bring the controls it governs into line when the dialog opens.
    ApplyLowBatteryAlertRule(Frame());
}

void CPowerSavingDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles the event first, so the rule has the last word on the controls it
    // sets.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcLowBatteryAlert)
        ApplyLowBatteryAlertRule(Frame());
}

std::unique_ptr<CRestraction> CPowerSavingDlg::CreateRestraction()
{
    return std::make_unique<CPowerSavingDlg_Restraction>(&Controls(), Image());
}

const PageTables& PowerSavingTables()
{
    return kPowerSavingForm.tables;
}

std::unique_ptr<TableDialog> CreatePowerSavingDlg(std::uint8_t* image, QWidget* parent)
{
    // The caller owns the dialog through the returned pointer. The image pointer is passed on as
    // it is, so the buffer must stay valid as long as the dialog is in use.
    return std::make_unique<CPowerSavingDlg>(image, parent);
}

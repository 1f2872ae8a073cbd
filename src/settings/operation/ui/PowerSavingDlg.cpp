#include "settings/operation/ui/PowerSavingDlg.h"

#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/DimmerLevelCombo.h"
#include "share/ui/PageSupport.h"

namespace {

// Labels are rows of their own, so that restrictions, localisation and printing reach them by id.
const ControlSpec kPowerSavingControls[] = {
    {kIdcPowerOnTagLabel, ControlKind::Label, "Power ON TA&G", kNoGroup},
    {kIdcPowerOnTag, ControlKind::EditNVTag, "", kNoGroup},
    {kIdcLightingLabel, ControlKind::Label, "L&ighting", kNoGroup},
    {kIdcLighting, ControlKind::Combo, "", kNoGroup},
    {kIdcBacklightModeLabel, ControlKind::Label, "LCD/Key &BackLight", kNoGroup},
    {kIdcBacklightMode, ControlKind::Combo, "", kNoGroup},
    {kIdcBacklightTimeLabel, ControlKind::Label, "LCD/Key BackLight &Time", kNoGroup},
    {kIdcBacklightTime, ControlKind::Combo, "", kNoGroup},
    {kIdcRxLcdKeyLightingLabel, ControlKind::Label, "RX LCD/Key &Lighting", kNoGroup},
    {kIdcRxLcdKeyLighting, ControlKind::Combo, "", kNoGroup},
    {kIdcDimmerLevelLabel, ControlKind::Label, "&Dimmer Level", kNoGroup},
    {kIdcDimmerLevel, ControlKind::DynamicCombo, "", kNoGroup},
    {kIdcAutoPowerOffLabel, ControlKind::Label, "&Auto Power OFF", kNoGroup},
    {kIdcAutoPowerOff, ControlKind::Combo, "", kNoGroup},
    {kIdcSystemSaveLabel, ControlKind::Label, "&System Save", kNoGroup},
    {kIdcSystemSave, ControlKind::Combo, "", kNoGroup},
    {kIdcRxSaveModeLabel, ControlKind::Label, "&RX Save Mode", kNoGroup},
    {kIdcRxSaveMode, ControlKind::Combo, "", kNoGroup},
    {kIdcRxSaveOnTimeLabel, ControlKind::Label, "R&X Save ON Time", kNoGroup},
    {kIdcRxSaveOnTime, ControlKind::Combo, "", kNoGroup},
    {kIdcLowBatteryAlertLabel, ControlKind::Label, "Lo&w Battery Alert", kNoGroup},
    {kIdcLowBatteryAlert, ControlKind::Combo, "", kNoGroup},
    {kIdcTxLowBatteryAlertLabel, ControlKind::Label, "TX Low Batter&y Alert", kNoGroup},
    {kIdcTxLowBatteryAlert, ControlKind::Combo, "", kNoGroup},
    {kIdcLowBatteryAlertIntervalLabel, ControlKind::Label, "Low Battery Alert &Interval", kNoGroup},
    {kIdcLowBatteryAlertInterval, ControlKind::Combo, "", kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kNoGroup},
};

const SettingsPageForm kPowerSavingForm{
    .formId = kPowerSavingFormId,
    .placementSection = kPowerSavingSection,
    .controls = kPowerSavingControls,
    .bindings = PowerSavingBindings(),
    .edits = PowerSavingEditTable,
    .restrictions = PowerSavingRestrictionTable,
};

QWidget* CreateSpecialControl(const ControlSpec& row)
{
    return row.id == kIdcDimmerLevel ? new DimmerLevelCombo : nullptr;
}

} // namespace

CPowerSavingDlg::CPowerSavingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kPowerSavingForm, image, &CreateSpecialControl, parent),
      dimmer_(static_cast<DimmerLevelCombo*>(Controls().GetWidget(kIdcDimmerLevel)))
{
}

void CPowerSavingDlg::AttachSpecialControls()
{
    dimmer_->Attach(PowerSavingDimmerLevelOptions, Image());
    dimmer_->RebuildItems();
    Frame().UseVisibleRows(kIdcDimmerLevel, dimmer_->VisibleRows());
}

void CPowerSavingDlg::RunDependentHandlers()
{
    ApplyLowBatteryAlertRule(Frame());
}

void CPowerSavingDlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcLowBatteryAlert)
        ApplyLowBatteryAlertRule(Frame());
}

std::unique_ptr<CRestraction> CPowerSavingDlg::CreateRestraction()
{
    return std::make_unique<CPowerSavingDlg_Restraction>(&Controls(), Image());
}

std::unique_ptr<TableDialog> CreatePowerSavingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CPowerSavingDlg>(image, parent);
}

#include "settings/operation/ui/LTRPassportSettingDlg.h"

#include "settings/operation/LtrCommonSettings.h"
#include "share/ui/PageSupport.h"

namespace {

// The value texts have no label of their own beside them: their labels are rows with ids, hidden with them.
const ControlSpec kLtrCommonControls[] = {
    {kIdcLtrDataSystemLabel, ControlKind::Label, "Data System", kNoGroup},
    {kIdcLtrDataSystem, ControlKind::Label, "", kNoGroup},
    {kIdcLtrDataGroupLabel, ControlKind::Label, "Data Group", kNoGroup},
    {kIdcLtrDataGroup, ControlKind::Label, "", kNoGroup},
    {kIdcLtrPttInterlockLabel, ControlKind::Label, "PTT Interlock", kNoGroup},
    {kIdcLtrPttInterlock, ControlKind::Combo, "", kNoGroup},
    {kIdcLtrDataFrameLabel, ControlKind::Label, "Data Frame", kNoGroup},
    {kIdcLtrDataFrame, ControlKind::Combo, "", kNoGroup},
    {kIdcLtrRetryCounterLabel, ControlKind::Label, "Retry Counter", kNoGroup},
    {kIdcLtrRetryCounter, ControlKind::Combo, "", kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kNoGroup},
};

const SettingsPageForm kLtrCommonForm{
    .formId = kLtrCommonFormId,
    .placementSection = nullptr, // keeps no window position
    .controls = kLtrCommonControls,
    .bindings = LtrCommonBindings(),
    .edits = {},
    .restrictions = LtrCommonRestrictionTable,
    .keepsRestraction = false,
};

} // namespace

CLTRPassportSettingDlg::CLTRPassportSettingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kLtrCommonForm, image, ControlWidgetFactory(), parent)
{
}

void CLTRPassportSettingDlg::BuildRunTimeTables()
{
    BuildLtrDataLists();
}

std::unique_ptr<CRestraction> CLTRPassportSettingDlg::CreateRestraction()
{
    return std::make_unique<CLTRPassportSettingDlg_Restraction>(&Controls());
}

std::unique_ptr<TableDialog> CreateLtrCommonSettingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CLTRPassportSettingDlg>(image, parent);
}

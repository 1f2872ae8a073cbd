/*
 * Defines the LTR Common page almost wholly as data. One control table and one form record
 * describe its layout, bindings and restrictions, and the constructor hands the record to
 * SettingsPageDlg. The class itself adds only two overrides, which build the LTR data lists and
 * create the restriction object for its controls.
 */
#include "settings/operation/ui/LTRPassportSettingDlg.h"

#include "settings/operation/LtrCommonSettings.h"
#include "share/ui/PageSupport.h"

namespace {

// The value texts have no label of their own beside them: their labels are rows with ids, hidden with them.
constexpr int kLTRPassportSettingDlgButtonLine = 5;
const ControlRow kLtrCommonControls[] = {
    {kIdcLtrDataSystemLabel, ControlKind::Label, "Data System", 0, kLabelColumn, kNoGroup},
    {kIdcLtrDataSystem, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcLtrDataGroupLabel, ControlKind::Label, "Data Group", 1, kLabelColumn, kNoGroup},
    {kIdcLtrDataGroup, ControlKind::Label, "", 1, kFieldColumn, kNoGroup},
    {kIdcLtrPttInterlockLabel, ControlKind::Label, "PTT Interlock", 2, kLabelColumn, kNoGroup},
    {kIdcLtrPttInterlock, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcLtrDataFrameLabel, ControlKind::Label, "Data Frame", 3, kLabelColumn, kNoGroup},
    {kIdcLtrDataFrame, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcLtrRetryCounterLabel, ControlKind::Label, "Retry Counter", 4, kLabelColumn, kNoGroup},
    {kIdcLtrRetryCounter, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", kLTRPassportSettingDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kLTRPassportSettingDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kLTRPassportSettingDlgButtonLine, 2, kNoGroup},
};

// Each dialog instance is built from this one record, and LtrCommonTables returns a reference into
// it, so it must keep static lifetime.
const SettingsPageForm kLtrCommonForm{
    .tables = {.name = "LtrCommon",
               .formId = kLtrCommonFormId,
               .controls = kLtrCommonControls,
               .bindings = LtrCommonBindings(),
               .restrictions = LtrCommonRestrictionTable},
    .placementSection = nullptr, // keeps no window position
    .keepsRestraction = false,
    .caption = "LTR Common Setting",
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
    // The restriction object receives the address of this dialog's own controls, so it is tied to
    // this instance.
    return std::make_unique<CLTRPassportSettingDlg_Restraction>(&Controls());
}

const PageTables& LtrCommonTables()
{
    // Needs no dialog instance, so the tables can be read without a window or an image.
    return kLtrCommonForm.tables;
}

std::unique_ptr<TableDialog> CreateLtrCommonSettingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CLTRPassportSettingDlg>(image, parent);
}

#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"

#include "share/ui/PageSupport.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"

namespace {

constexpr ControlKind kMdc1200CommonExpDlgLabel = ControlKind::Label;
constexpr ControlKind kMdc1200CommonExpDlgCombo = ControlKind::Combo;
constexpr ControlKind kMdc1200CommonExpDlgEdit = ControlKind::Edit;
constexpr ControlKind kMdc1200CommonExpDlgIdEdit = ControlKind::EditMdc1200Id;
constexpr ControlKind kMdc1200CommonExpDlgCheck = ControlKind::CheckBox;

constexpr int kMdc1200CommonExpDlgButtonLine = 12;
const ControlRow kMdc1200CommonExpDlgControls[] = {
    {kIdcMdcExpPrimaryIdLabel, kMdc1200CommonExpDlgLabel, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcExpPrimaryId, kMdc1200CommonExpDlgIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcExpWildCard, kMdc1200CommonExpDlgCheck, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupIdLabel, kMdc1200CommonExpDlgLabel, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupId, kMdc1200CommonExpDlgIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcExpAniTransTypeLabel, kMdc1200CommonExpDlgLabel, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcExpAniTransType, kMdc1200CommonExpDlgCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcExpPttSideToneLabel, kMdc1200CommonExpDlgLabel, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcExpPttSideTone, kMdc1200CommonExpDlgCombo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcExpCourtesyToneLabel, kMdc1200CommonExpDlgLabel, "&Courtesy Tone", 5, kLabelColumn, kNoGroup},
    {kIdcMdcExpCourtesyTone, kMdc1200CommonExpDlgCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcExpSubAudioTransmit, kMdc1200CommonExpDlgCheck, "S&ub-Audio Transmit", 6, kLabelColumn, kNoGroup},
    {kIdcMdcExpComplement, kMdc1200CommonExpDlgCheck, "CTCSS/DCS Compl&ement", 7, kLabelColumn, kNoGroup},
    {kIdcMdcExpDutyLabel, kMdc1200CommonExpDlgLabel, "&Duty", 8, kLabelColumn, kNoGroup},
    {kIdcMdcExpDuty, kMdc1200CommonExpDlgCombo, "", 8, kFieldColumn, kNoGroup},
    {kIdcMdcExpPreambleLabel, kMdc1200CommonExpDlgLabel, "Preamble Bit S&ync", 9, kLabelColumn, kNoGroup},
    {kIdcMdcExpPreamble, kMdc1200CommonExpDlgEdit, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInLabel, kMdc1200CommonExpDlgLabel, "Lead &In Delay Time", 10, kLabelColumn, kNoGroup},
    {kIdcMdcExpLeadIn, kMdc1200CommonExpDlgEdit, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInUnit, kMdc1200CommonExpDlgLabel, "msec", 10, kUnitColumn, kNoGroup},
    {kIdcMdcExpAutoMuteLabel, kMdc1200CommonExpDlgLabel, "D&OS Auto Mute Duration", 11, kLabelColumn,
     kNoGroup},
    {kIdcMdcExpAutoMute, kMdc1200CommonExpDlgEdit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcExpAutoMuteUnit, kMdc1200CommonExpDlgLabel, "msec", 11, kUnitColumn, kNoGroup},
    {kIdcMdcExpCoastLabel, kMdc1200CommonExpDlgLabel, "DOS Coast Duratio&n", 12, kLabelColumn, kNoGroup},
    {kIdcMdcExpCoast, kMdc1200CommonExpDlgEdit, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcExpCoastUnit, kMdc1200CommonExpDlgLabel, "msec", 12, kUnitColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kMdc1200CommonExpDlgButtonLine + 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kMdc1200CommonExpDlgButtonLine + 1, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kMdc1200CommonExpDlgButtonLine + 1, 2, kNoGroup},
};

const SettingsPageForm kMdc1200CommonExpDlgForm{
    .tables = {.name = "Mdc1200CommonExpert",
               .formId = kMdc1200CommonExpFormId,
               .controls = kMdc1200CommonExpDlgControls,
               .bindings = Mdc1200CommonExpBindingTable(),
               .edits = Mdc1200CommonExpEditTable,
               .restrictions = Mdc1200CommonExpRestrictionTable},
    .placementSection = kMdc1200CommonExpSection,
    .caption = "MDC1200 Common (Expert)",
};

} // namespace

CMDC1200CommonExpDlg::CMDC1200CommonExpDlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kMdc1200CommonExpDlgForm, image, ControlWidgetFactory(), parent)
{
}

std::unique_ptr<CRestraction> CMDC1200CommonExpDlg::CreateRestraction()
{
    return std::make_unique<CMDC1200CommonExpDlg_Restraction>(&Controls(), Image());
}

std::string& CMDC1200CommonExpDlg::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& CMDC1200CommonExpDlg::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

const PageTables& Mdc1200CommonExpTables()
{
    return kMdc1200CommonExpDlgForm.tables;
}

std::unique_ptr<TableDialog> CreateMdc1200CommonExpDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200CommonExpDlg>(image, parent);
}

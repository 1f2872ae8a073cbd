#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"

#include "share/ui/PageSupport.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"

namespace {

constexpr ControlKind kMdc1200CommonExpDlgIdEdit = ControlKind::EditMdc1200Id;

constexpr int kMdc1200CommonExpDlgButtonLine = 12;
const ControlRow kMdc1200CommonExpDlgControls[] = {
    {kIdcMdcExpPrimaryIdLabel, ControlKind::Label, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcExpPrimaryId, kMdc1200CommonExpDlgIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcExpWildCard, ControlKind::CheckBox, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupIdLabel, ControlKind::Label, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupId, kMdc1200CommonExpDlgIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcExpAniTransTypeLabel, ControlKind::Label, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcExpAniTransType, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcExpPttSideToneLabel, ControlKind::Label, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcExpPttSideTone, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcExpCourtesyToneLabel, ControlKind::Label, "&Courtesy Tone", 5, kLabelColumn, kNoGroup},
    {kIdcMdcExpCourtesyTone, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcExpSubAudioTransmit, ControlKind::CheckBox, "S&ub-Audio Transmit", 6, kLabelColumn, kNoGroup},
    {kIdcMdcExpComplement, ControlKind::CheckBox, "CTCSS/DCS Compl&ement", 7, kLabelColumn, kNoGroup},
    {kIdcMdcExpDutyLabel, ControlKind::Label, "&Duty", 8, kLabelColumn, kNoGroup},
    {kIdcMdcExpDuty, ControlKind::Combo, "", 8, kFieldColumn, kNoGroup},
    {kIdcMdcExpPreambleLabel, ControlKind::Label, "Preamble Bit S&ync", 9, kLabelColumn, kNoGroup},
    {kIdcMdcExpPreamble, ControlKind::Edit, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInLabel, ControlKind::Label, "Lead &In Delay Time", 10, kLabelColumn, kNoGroup},
    {kIdcMdcExpLeadIn, ControlKind::Edit, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInUnit, ControlKind::Label, "msec", 10, kUnitColumn, kNoGroup},
    {kIdcMdcExpAutoMuteLabel, ControlKind::Label, "D&OS Auto Mute Duration", 11, kLabelColumn,
     kNoGroup},
    {kIdcMdcExpAutoMute, ControlKind::Edit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcExpAutoMuteUnit, ControlKind::Label, "msec", 11, kUnitColumn, kNoGroup},
    {kIdcMdcExpCoastLabel, ControlKind::Label, "DOS Coast Duratio&n", 12, kLabelColumn, kNoGroup},
    {kIdcMdcExpCoast, ControlKind::Edit, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcExpCoastUnit, ControlKind::Label, "msec", 12, kUnitColumn, kNoGroup},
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
               .restrictions = Mdc1200CommonExpRestrictionTable,
               .ruleGates = &Mdc1200CommonExpRuleGates},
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

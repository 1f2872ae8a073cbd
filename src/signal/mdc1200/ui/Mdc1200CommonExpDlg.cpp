#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"

#include "share/ui/PageSupport.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"

namespace {

constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kCombo = ControlKind::Combo;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kIdEdit = ControlKind::EditMdc1200Id;
constexpr ControlKind kCheck = ControlKind::CheckBox;

constexpr int kButtonLine = 12;
const ControlRow kControls[] = {
    {kIdcMdcExpPrimaryIdLabel, kLabel, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcExpPrimaryId, kIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcExpWildCard, kCheck, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupIdLabel, kLabel, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcExpGroupId, kIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcExpAniTransTypeLabel, kLabel, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcExpAniTransType, kCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcExpPttSideToneLabel, kLabel, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcExpPttSideTone, kCombo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcExpCourtesyToneLabel, kLabel, "&Courtesy Tone", 5, kLabelColumn, kNoGroup},
    {kIdcMdcExpCourtesyTone, kCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcExpSubAudioTransmit, kCheck, "S&ub-Audio Transmit", 6, kLabelColumn, kNoGroup},
    {kIdcMdcExpComplement, kCheck, "CTCSS/DCS Compl&ement", 7, kLabelColumn, kNoGroup},
    {kIdcMdcExpDutyLabel, kLabel, "&Duty", 8, kLabelColumn, kNoGroup},
    {kIdcMdcExpDuty, kCombo, "", 8, kFieldColumn, kNoGroup},
    {kIdcMdcExpPreambleLabel, kLabel, "Preamble Bit S&ync", 9, kLabelColumn, kNoGroup},
    {kIdcMdcExpPreamble, kEdit, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInLabel, kLabel, "Lead &In Delay Time", 10, kLabelColumn, kNoGroup},
    {kIdcMdcExpLeadIn, kEdit, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcExpLeadInUnit, kLabel, "msec", 10, kUnitColumn, kNoGroup},
    {kIdcMdcExpAutoMuteLabel, kLabel, "D&OS Auto Mute Duration", 11, kLabelColumn, kNoGroup},
    {kIdcMdcExpAutoMute, kEdit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcExpAutoMuteUnit, kLabel, "msec", 11, kUnitColumn, kNoGroup},
    {kIdcMdcExpCoastLabel, kLabel, "DOS Coast Duratio&n", 12, kLabelColumn, kNoGroup},
    {kIdcMdcExpCoast, kEdit, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcExpCoastUnit, kLabel, "msec", 12, kUnitColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", kButtonLine + 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kButtonLine + 1, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kButtonLine + 1, 2, kNoGroup},
};

const SettingsPageForm kForm{
    .tables = {.name = "Mdc1200CommonExpert",
               .formId = kMdc1200CommonExpFormId,
               .controls = kControls,
               .bindings = Mdc1200CommonExpBindingTable(),
               .edits = Mdc1200CommonExpEditTable,
               .restrictions = Mdc1200CommonExpRestrictionTable},
    .placementSection = kMdc1200CommonExpSection,
    .caption = "MDC1200 Common (Expert)",
};

} // namespace

CMDC1200CommonExpDlg::CMDC1200CommonExpDlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kForm, image, ControlWidgetFactory(), parent)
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
    return kForm.tables;
}

std::unique_ptr<TableDialog> CreateMdc1200CommonExpDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200CommonExpDlg>(image, parent);
}

#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"

#include "image/Mdc1200Items.h"
#include "platform/ui/HEditBase.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicCombos.h"

namespace {

constexpr ControlKind kMdc1200BasicDlgLabel = ControlKind::Label;
constexpr ControlKind kMdc1200BasicDlgCombo = ControlKind::Combo;
constexpr ControlKind kMdc1200BasicDlgDynamic = ControlKind::DynamicCombo;
constexpr ControlKind kMdc1200BasicDlgEdit = ControlKind::Edit;
constexpr ControlKind kMdc1200BasicDlgIdEdit = ControlKind::EditMdc1200Id;
constexpr ControlKind kMdc1200BasicDlgCheck = ControlKind::CheckBox;

const ControlRow kMdc1200BasicDlgPage1Controls[] = {
    {kIdcMdcB1PrimaryIdLabel, kMdc1200BasicDlgLabel, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB1PrimaryId, kMdc1200BasicDlgIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB1WildCard, kMdc1200BasicDlgCheck, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupIdLabel, kMdc1200BasicDlgLabel, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupId, kMdc1200BasicDlgIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB1AniTransTypeLabel, kMdc1200BasicDlgLabel, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB1AniTransType, kMdc1200BasicDlgCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB1PttSideToneLabel, kMdc1200BasicDlgLabel, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB1PttSideTone, kMdc1200BasicDlgCombo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcB1TxPttShortLabel, kMdc1200BasicDlgLabel, "TX PTT Side Tone<Short>", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB1TxPttShort, kMdc1200BasicDlgCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB1CourtesyToneLabel, kMdc1200BasicDlgLabel, "&Courtesy Tone", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB1CourtesyTone, kMdc1200BasicDlgCombo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB1CallAlertMenu, kMdc1200BasicDlgCheck, "Call Alert &Menu", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallMenu, kMdc1200BasicDlgCheck, "S&el Call Menu", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckMenu, kMdc1200BasicDlgCheck, "&Radio Check Menu", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB1StunReviveMenu, kMdc1200BasicDlgCheck, "Stun/Re&vive Menu", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB1BasicSelCall, kMdc1200BasicDlgCheck, "&Basic Sel Call", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB1SubAudioTransmit, kMdc1200BasicDlgCheck, "S&ub-Audio Transmit", 12, kLabelColumn, kNoGroup},
    {kIdcMdcB1DisplayDecodeId, kMdc1200BasicDlgCheck, "&Display Decode ID", 13, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckDecode, kMdc1200BasicDlgCheck, "Rad&io Check Decode", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmergencyDecode, kMdc1200BasicDlgCheck, "Emergenc&y Decode", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallDecode, kMdc1200BasicDlgCheck, "&Sel Call Decode", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecodeLabel, kMdc1200BasicDlgLabel, "Call Alert Dec&ode", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecode, kMdc1200BasicDlgCombo, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB1ReleaseAniLabel, kMdc1200BasicDlgLabel, "Release A&NI Disp", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB1ReleaseAni, kMdc1200BasicDlgCombo, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB1TranspondLed, kMdc1200BasicDlgCheck, "Transpond &LED", 19, kLabelColumn, kNoGroup},
    {kIdcMdcB1RemoteMonitor, kMdc1200BasicDlgCheck, "Remote Monitor", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmgRemoteMonitor, kMdc1200BasicDlgCheck, "EMG Remote Monitor", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStack, kMdc1200BasicDlgCheck, "Call Stack", 22, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStackIcon, kMdc1200BasicDlgCheck, "Call Stack Icon", 23, kLabelColumn, kNoGroup},
    {kIdcMdcB1AlertToneAutoReset, kMdc1200BasicDlgCheck, "Alert To&ne Auto Reset", 24, kLabelColumn,
     kNoGroup},
};

const ControlRow kMdc1200BasicDlgPage2Controls[] = {
    {kIdcMdcB2LedModeLabel, kMdc1200BasicDlgLabel, "Decode LED &Mode", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedMode, kMdc1200BasicDlgCombo, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB2LedColorLabel, kMdc1200BasicDlgLabel, "Decode LED &Color", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedColor, kMdc1200BasicDlgCombo, "", 1, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertModeLabel, kMdc1200BasicDlgLabel, "&Alert Mode", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertMode, kMdc1200BasicDlgDynamic, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertRepeatLabel, kMdc1200BasicDlgLabel, "Alert &Repeat Time", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertRepeat, kMdc1200BasicDlgDynamic, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB2Complement, kMdc1200BasicDlgCheck, "CTCSS/DCS Compl&ement", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB2DutyLabel, kMdc1200BasicDlgLabel, "&Duty", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB2Duty, kMdc1200BasicDlgCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB2DosCriteriaLabel, kMdc1200BasicDlgLabel, "DOS Criteria Type", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB2DosCriteria, kMdc1200BasicDlgCombo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepToneLabel, kMdc1200BasicDlgLabel, "&Beep Tone Type", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepTone, kMdc1200BasicDlgDynamic, "", 7, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoResetBeep, kMdc1200BasicDlgCheck, "Auto Reset Bee&p", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTimeLabel, kMdc1200BasicDlgLabel, "A&uto Reset Time", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTime, kMdc1200BasicDlgCombo, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepLevelLabel, kMdc1200BasicDlgLabel, "A&lert Beep Level", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepLevel, kMdc1200BasicDlgCombo, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcB2PreambleLabel, kMdc1200BasicDlgLabel, "Preamble Bit S&ync", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB2Preamble, kMdc1200BasicDlgEdit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcB2ClearToTranspondLabel, kMdc1200BasicDlgLabel, "Clear to &Transpond", 12, kLabelColumn,
     kNoGroup},
    {kIdcMdcB2ClearToTranspond, kMdc1200BasicDlgCombo, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayLabel, kMdc1200BasicDlgLabel, "Tran&spond Delay Time", 13, kLabelColumn,
     kNoGroup},
    {kIdcMdcB2TranspondDelay, kMdc1200BasicDlgEdit, "", 13, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayUnit, kMdc1200BasicDlgLabel, "msec", 13, kUnitColumn, kNoGroup},
    {kIdcMdcB2LeadInLabel, kMdc1200BasicDlgLabel, "Lead &In Delay Time", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB2LeadIn, kMdc1200BasicDlgEdit, "", 14, kFieldColumn, kNoGroup},
    {kIdcMdcB2LeadInUnit, kMdc1200BasicDlgLabel, "msec", 14, kUnitColumn, kNoGroup},
    {kIdcMdcB2AckDecodeLabel, kMdc1200BasicDlgLabel, "AC&K Decode Time", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB2AckDecode, kMdc1200BasicDlgCombo, "", 15, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteLabel, kMdc1200BasicDlgLabel, "D&OS Auto Mute Duration", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoMute, kMdc1200BasicDlgEdit, "", 16, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteUnit, kMdc1200BasicDlgLabel, "msec", 16, kUnitColumn, kNoGroup},
    {kIdcMdcB2CoastLabel, kMdc1200BasicDlgLabel, "DOS Coast Duratio&n", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB2Coast, kMdc1200BasicDlgEdit, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB2CoastUnit, kMdc1200BasicDlgLabel, "msec", 17, kUnitColumn, kNoGroup},
    {kIdcMdcB2RetryWaitLabel, kMdc1200BasicDlgLabel, "DOS Fixed Retry Wait", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB2RetryWait, kMdc1200BasicDlgEdit, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB2RetryWaitUnit, kMdc1200BasicDlgLabel, "msec", 18, kUnitColumn, kNoGroup},
    {kIdcMdcB2TimesTwoLabel, kMdc1200BasicDlgLabel, "Global Times Two Multiplier", 19, kLabelColumn,
     kNoGroup},
    {kIdcMdcB2TimesTwo, kMdc1200BasicDlgCombo, "", 19, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyRxLabel, kMdc1200BasicDlgLabel, "Emergency RX Time", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyRx, kMdc1200BasicDlgCombo, "", 20, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyTxLabel, kMdc1200BasicDlgLabel, "Emergency TX Time", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyTx, kMdc1200BasicDlgCombo, "", 21, kFieldColumn, kNoGroup},
};

const SettingsPageForm kMdc1200BasicDlgPage1Form{
    .tables = {.name = "Mdc1200Basic1",
               .formId = kMdc1200BasicPage1FormId,
               .controls = kMdc1200BasicDlgPage1Controls,
               .bindings = Mdc1200BasicPage1Bindings(),
               .edits = Mdc1200BasicPage1EditTable,
               .restrictions = Mdc1200BasicPage1RestrictionTable},
    .placementSection = nullptr,
};

const SettingsPageForm kMdc1200BasicDlgPage2Form{
    .tables = {.name = "Mdc1200Basic2",
               .formId = kMdc1200BasicPage2FormId,
               .controls = kMdc1200BasicDlgPage2Controls,
               .bindings = Mdc1200BasicPage2Bindings(),
               .edits = Mdc1200BasicPage2EditTable,
               .restrictions = Mdc1200BasicPage2RestrictionTable},
    .placementSection = nullptr,
};

const PageTables kMdc1200BasicDlgDialogTables{
    .name = "Mdc1200Basic", .formId = kMdc1200BasicFormId, .controls = TabDialogControls()};

QWidget* CreatePage2Combo(const ControlRow& row)
{
    switch (row.id) {
    case kIdcMdcB2AlertMode:
        return new AlertModeCombo;
    case kIdcMdcB2AlertRepeat:
        return new AlertRepeatCombo;
    case kIdcMdcB2BeepTone:
        return new BeepToneTypeCombo;
    default:
        return nullptr;
    }
}

template <typename Widget> Widget* WidgetOf(ControlPane& pane, int controlId)
{
    return static_cast<Widget*>(pane.GetWidget(controlId));
}

} // namespace

// --- Page 1 -----------------------------------------------------------------------------------------------

CMDC1200SysPage1Dlg::CMDC1200SysPage1Dlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kMdc1200BasicDlgPage1Form, image, ControlWidgetFactory(), parent)
{
}

void CMDC1200SysPage1Dlg::OnCommand(int controlId, ControlEvent event)
{
    Mdc1200CommonPage::OnCommand(controlId, event);
    if (controlId == kIdcMdcB1WildCard && event == ControlEvent::Clicked &&
        Controls().IsDlgButtonChecked(kIdcMdcB1WildCard) != kBstChecked)
        NormalizePrimaryId();
}

void CMDC1200SysPage1Dlg::NormalizePrimaryId()
{
    if (auto* edit = dynamic_cast<HEditMDC1200ID*>(Controls().GetWidget(kIdcMdcB1PrimaryId)))
        edit->ValidateText();
}

std::unique_ptr<CRestraction> CMDC1200SysPage1Dlg::CreateRestraction()
{
    return std::make_unique<CMDC1200SysPage1Dlg_Restraction>(&Controls(), Image());
}

// --- Page 2 -----------------------------------------------------------------------------------------------

CMDC1200SysPage2Dlg::CMDC1200SysPage2Dlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kMdc1200BasicDlgPage2Form, image, &CreatePage2Combo, parent),
      alertMode_(WidgetOf<AlertModeCombo>(Controls(), kIdcMdcB2AlertMode)),
      alertRepeat_(WidgetOf<AlertRepeatCombo>(Controls(), kIdcMdcB2AlertRepeat)),
      beepTone_(WidgetOf<BeepToneTypeCombo>(Controls(), kIdcMdcB2BeepTone))
{
    alertMode_->repeatCombo = alertRepeat_;
}

void CMDC1200SysPage2Dlg::BuildRunTimeTables()
{
    BuildMdc1200BasicRunTimeTables();
    // The no-colour row stands in the colour list; it is no row of the list's own table.
    SaveOriginalTexts(Mdc1200BasicNoColorOptions);
    LocalizeTable(Mdc1200BasicNoColorOptions, MakeTextId(1, kMdc1200BasicPage2FormId, kIdcMdcB2LedColor));
}

void CMDC1200SysPage2Dlg::AttachSpecialControls()
{
    alertMode_->SetItemTable(Mdc1200BasicAlertModeOptions);
    alertRepeat_->SetItemTable(Mdc1200BasicAlertRepeatOptions);
    beepTone_->SetTableForImage(Mdc1200BasicBeepToneOptions, Image());
    Frame().UseVisibleRows(kIdcMdcB2AlertRepeat, alertRepeat_->VisibleRows());
    Frame().UseVisibleRows(kIdcMdcB2BeepTone, beepTone_->VisibleRows());
}

void CMDC1200SysPage2Dlg::RunDependentHandlers()
{
    alertMode_->OnSelectionChanged();
    LoadAlertRepeat();
    LoadBeepTone();
}

// Under "Repeat" the stored count shows when the list offers it and blank otherwise (OK then keeps it);
// under any other mode the list shows "-----", which OK stores as no repeat.
void CMDC1200SysPage2Dlg::LoadAlertRepeat()
{
    if (!alertMode_->IsRepeatSelected()) {
        alertRepeat_->SelectValue(kMdc1200NoRepeat);
        return;
    }
    if (!alertRepeat_->SelectValue(GetMdc1200AlertRepeatTime(Image(), kMdc1200CommonRecord)))
        Frame().AddInvalidControl(kIdcMdcB2AlertRepeat);
}

// A type the firmware cannot sound shows "None", which OK stores; a value of no type shows blank.
void CMDC1200SysPage2Dlg::LoadBeepTone()
{
    const int stored = GetMdc1200BeepToneType(Image(), kMdc1200CommonRecord);
    if (beepTone_->SelectValue(stored))
        return;
    if (FindOptionIndex(Mdc1200BasicBeepToneOptions, stored) >= 0)
        beepTone_->SelectValue(0);
    else
        Frame().AddInvalidControl(kIdcMdcB2BeepTone);
}

void CMDC1200SysPage2Dlg::OnCommand(int controlId, ControlEvent event)
{
    Mdc1200CommonPage::OnCommand(controlId, event);
    if (controlId == kIdcMdcB2LedMode && event == ControlEvent::SelChange)
        OnMdc1200LedModeChosen(Frame());
}

std::unique_ptr<CRestraction> CMDC1200SysPage2Dlg::CreateRestraction()
{
    return std::make_unique<CMDC1200SysPage2Dlg_Restraction>(&Controls(), Image());
}

// --- The dialog -------------------------------------------------------------------------------------------

CMDC1200SysDlg::CMDC1200SysDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kMdc1200BasicFormId, kMdc1200BasicSection, TabDialogControls(), {"Common-1", "Common-2"},
                     parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("MDC1200 Common (Basic)"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CMDC1200SysDlg::CreatePages()
{
    return {std::make_unique<CMDC1200SysPage1Dlg>(image_), std::make_unique<CMDC1200SysPage2Dlg>(image_)};
}

const PageTables& Mdc1200BasicTables()
{
    return kMdc1200BasicDlgDialogTables;
}

const PageTables& Mdc1200BasicPage1Tables()
{
    return kMdc1200BasicDlgPage1Form.tables;
}

const PageTables& Mdc1200BasicPage2Tables()
{
    return kMdc1200BasicDlgPage2Form.tables;
}

std::unique_ptr<TableDialog> CreateMdc1200BasicDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200SysDlg>(image, parent);
}

#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"

#include "image/Mdc1200Items.h"
#include "platform/ui/HEditBase.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicCombos.h"

namespace {

constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kCombo = ControlKind::Combo;
constexpr ControlKind kDynamic = ControlKind::DynamicCombo;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kIdEdit = ControlKind::EditMdc1200Id;
constexpr ControlKind kCheck = ControlKind::CheckBox;

const ControlRow kPage1Controls[] = {
    {kIdcMdcB1PrimaryIdLabel, kLabel, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB1PrimaryId, kIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB1WildCard, kCheck, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupIdLabel, kLabel, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupId, kIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB1AniTransTypeLabel, kLabel, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB1AniTransType, kCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB1PttSideToneLabel, kLabel, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB1PttSideTone, kCombo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcB1TxPttShortLabel, kLabel, "TX PTT Side Tone<Short>", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB1TxPttShort, kCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB1CourtesyToneLabel, kLabel, "&Courtesy Tone", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB1CourtesyTone, kCombo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB1CallAlertMenu, kCheck, "Call Alert &Menu", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallMenu, kCheck, "S&el Call Menu", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckMenu, kCheck, "&Radio Check Menu", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB1StunReviveMenu, kCheck, "Stun/Re&vive Menu", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB1BasicSelCall, kCheck, "&Basic Sel Call", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB1SubAudioTransmit, kCheck, "S&ub-Audio Transmit", 12, kLabelColumn, kNoGroup},
    {kIdcMdcB1DisplayDecodeId, kCheck, "&Display Decode ID", 13, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckDecode, kCheck, "Rad&io Check Decode", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmergencyDecode, kCheck, "Emergenc&y Decode", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallDecode, kCheck, "&Sel Call Decode", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecodeLabel, kLabel, "Call Alert Dec&ode", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecode, kCombo, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB1ReleaseAniLabel, kLabel, "Release A&NI Disp", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB1ReleaseAni, kCombo, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB1TranspondLed, kCheck, "Transpond &LED", 19, kLabelColumn, kNoGroup},
    {kIdcMdcB1RemoteMonitor, kCheck, "Remote Monitor", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmgRemoteMonitor, kCheck, "EMG Remote Monitor", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStack, kCheck, "Call Stack", 22, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStackIcon, kCheck, "Call Stack Icon", 23, kLabelColumn, kNoGroup},
    {kIdcMdcB1AlertToneAutoReset, kCheck, "Alert To&ne Auto Reset", 24, kLabelColumn, kNoGroup},
};

const ControlRow kPage2Controls[] = {
    {kIdcMdcB2LedModeLabel, kLabel, "Decode LED &Mode", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedMode, kCombo, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB2LedColorLabel, kLabel, "Decode LED &Color", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedColor, kCombo, "", 1, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertModeLabel, kLabel, "&Alert Mode", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertMode, kDynamic, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertRepeatLabel, kLabel, "Alert &Repeat Time", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertRepeat, kDynamic, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB2Complement, kCheck, "CTCSS/DCS Compl&ement", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB2DutyLabel, kLabel, "&Duty", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB2Duty, kCombo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB2DosCriteriaLabel, kLabel, "DOS Criteria Type", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB2DosCriteria, kCombo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepToneLabel, kLabel, "&Beep Tone Type", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepTone, kDynamic, "", 7, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoResetBeep, kCheck, "Auto Reset Bee&p", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTimeLabel, kLabel, "A&uto Reset Time", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTime, kCombo, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepLevelLabel, kLabel, "A&lert Beep Level", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepLevel, kCombo, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcB2PreambleLabel, kLabel, "Preamble Bit S&ync", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB2Preamble, kEdit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcB2ClearToTranspondLabel, kLabel, "Clear to &Transpond", 12, kLabelColumn, kNoGroup},
    {kIdcMdcB2ClearToTranspond, kCombo, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayLabel, kLabel, "Tran&spond Delay Time", 13, kLabelColumn, kNoGroup},
    {kIdcMdcB2TranspondDelay, kEdit, "", 13, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayUnit, kLabel, "msec", 13, kUnitColumn, kNoGroup},
    {kIdcMdcB2LeadInLabel, kLabel, "Lead &In Delay Time", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB2LeadIn, kEdit, "", 14, kFieldColumn, kNoGroup},
    {kIdcMdcB2LeadInUnit, kLabel, "msec", 14, kUnitColumn, kNoGroup},
    {kIdcMdcB2AckDecodeLabel, kLabel, "AC&K Decode Time", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB2AckDecode, kCombo, "", 15, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteLabel, kLabel, "D&OS Auto Mute Duration", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoMute, kEdit, "", 16, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteUnit, kLabel, "msec", 16, kUnitColumn, kNoGroup},
    {kIdcMdcB2CoastLabel, kLabel, "DOS Coast Duratio&n", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB2Coast, kEdit, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB2CoastUnit, kLabel, "msec", 17, kUnitColumn, kNoGroup},
    {kIdcMdcB2RetryWaitLabel, kLabel, "DOS Fixed Retry Wait", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB2RetryWait, kEdit, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB2RetryWaitUnit, kLabel, "msec", 18, kUnitColumn, kNoGroup},
    {kIdcMdcB2TimesTwoLabel, kLabel, "Global Times Two Multiplier", 19, kLabelColumn, kNoGroup},
    {kIdcMdcB2TimesTwo, kCombo, "", 19, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyRxLabel, kLabel, "Emergency RX Time", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyRx, kCombo, "", 20, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyTxLabel, kLabel, "Emergency TX Time", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyTx, kCombo, "", 21, kFieldColumn, kNoGroup},
};

const SettingsPageForm kPage1Form{
    .tables = {.name = "Mdc1200Basic1",
               .formId = kMdc1200BasicPage1FormId,
               .controls = kPage1Controls,
               .bindings = Mdc1200BasicPage1Bindings(),
               .edits = Mdc1200BasicPage1EditTable,
               .restrictions = Mdc1200BasicPage1RestrictionTable},
    .placementSection = nullptr,
};

const SettingsPageForm kPage2Form{
    .tables = {.name = "Mdc1200Basic2",
               .formId = kMdc1200BasicPage2FormId,
               .controls = kPage2Controls,
               .bindings = Mdc1200BasicPage2Bindings(),
               .edits = Mdc1200BasicPage2EditTable,
               .restrictions = Mdc1200BasicPage2RestrictionTable},
    .placementSection = nullptr,
};

const PageTables kDialogTables{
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
    : Mdc1200CommonPage(kPage1Form, image, ControlWidgetFactory(), parent)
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
    : Mdc1200CommonPage(kPage2Form, image, &CreatePage2Combo, parent),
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
    return kDialogTables;
}

const PageTables& Mdc1200BasicPage1Tables()
{
    return kPage1Form.tables;
}

const PageTables& Mdc1200BasicPage2Tables()
{
    return kPage2Form.tables;
}

std::unique_ptr<TableDialog> CreateMdc1200BasicDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200SysDlg>(image, parent);
}

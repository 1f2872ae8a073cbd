/*
 * Builds a two-tab settings dialog from tables of controls, bindings, edits and restrictions; the
 * page classes add only what the tables do not express. On page 2 CreatePage2Combo() makes the
 * three special lists, the constructor ties the alert mode list to the repeat list,
 * AttachSpecialControls() fills them and RunDependentHandlers() brings them in line with the
 * image. Both pages work on the one image pointer the dialog was given. The command handlers let
 * the common page act first, then deal with Wild Card on page 1 and the LED mode on page 2.
 */
#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"

#include "image/Mdc1200Items.h"
#include "platform/ui/HEditBase.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicCombos.h"

namespace {

// Both ID rows use this kind. NormalizePrimaryId() expects an HEditMDC1200ID behind the Primary ID
// and does nothing when it finds another class, so a change of kind here can switch that step off
// without an error.
constexpr ControlKind kMdc1200BasicDlgIdEdit = ControlKind::EditMdc1200Id;

// A label and its field are separate rows that share a line number, as both Primary ID rows have
// 0, so the two must be moved together. Check boxes carry their own text in the label column and
// need no second row.
const ControlRow kMdc1200BasicDlgPage1Controls[] = {
    {kIdcMdcB1PrimaryIdLabel, ControlKind::Label, "&Primary ID", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB1PrimaryId, kMdc1200BasicDlgIdEdit, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB1WildCard, ControlKind::CheckBox, "&Wild Card", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupIdLabel, ControlKind::Label, "&Group ID", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB1GroupId, kMdc1200BasicDlgIdEdit, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB1AniTransTypeLabel, ControlKind::Label, "&ANI Trans Type", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB1AniTransType, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB1PttSideToneLabel, ControlKind::Label, "P&TT Side Tone", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB1PttSideTone, ControlKind::Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcMdcB1TxPttShortLabel, ControlKind::Label, "TX PTT Side Tone<Short>", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB1TxPttShort, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB1CourtesyToneLabel, ControlKind::Label, "&Courtesy Tone", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB1CourtesyTone, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB1CallAlertMenu, ControlKind::CheckBox, "Call Alert &Menu", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallMenu, ControlKind::CheckBox, "S&el Call Menu", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckMenu, ControlKind::CheckBox, "&Radio Check Menu", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB1StunReviveMenu, ControlKind::CheckBox, "Stun/Re&vive Menu", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB1BasicSelCall, ControlKind::CheckBox, "&Basic Sel Call", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB1SubAudioTransmit, ControlKind::CheckBox, "S&ub-Audio Transmit", 12, kLabelColumn, kNoGroup},
    {kIdcMdcB1DisplayDecodeId, ControlKind::CheckBox, "&Display Decode ID", 13, kLabelColumn, kNoGroup},
    {kIdcMdcB1RadioCheckDecode, ControlKind::CheckBox, "Rad&io Check Decode", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmergencyDecode, ControlKind::CheckBox, "Emergenc&y Decode", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB1SelCallDecode, ControlKind::CheckBox, "&Sel Call Decode", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecodeLabel, ControlKind::Label, "Call Alert Dec&ode", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallAlertDecode, ControlKind::Combo, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB1ReleaseAniLabel, ControlKind::Label, "Release A&NI Disp", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB1ReleaseAni, ControlKind::Combo, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB1TranspondLed, ControlKind::CheckBox, "Transpond &LED", 19, kLabelColumn, kNoGroup},
    {kIdcMdcB1RemoteMonitor, ControlKind::CheckBox, "Remote Monitor", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB1EmgRemoteMonitor, ControlKind::CheckBox, "EMG Remote Monitor", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStack, ControlKind::CheckBox, "Call Stack", 22, kLabelColumn, kNoGroup},
    {kIdcMdcB1CallStackIcon, ControlKind::CheckBox, "Call Stack Icon", 23, kLabelColumn, kNoGroup},
    {kIdcMdcB1AlertToneAutoReset, ControlKind::CheckBox, "Alert To&ne Auto Reset", 24, kLabelColumn,
     kNoGroup},
};

const ControlRow kMdc1200BasicDlgPage2Controls[] = {
    {kIdcMdcB2LedModeLabel, ControlKind::Label, "Decode LED &Mode", 0, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedMode, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcMdcB2LedColorLabel, ControlKind::Label, "Decode LED &Color", 1, kLabelColumn, kNoGroup},
    {kIdcMdcB2LedColor, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertModeLabel, ControlKind::Label, "&Alert Mode", 2, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertMode, ControlKind::DynamicCombo, "", 2, kFieldColumn, kNoGroup},
    {kIdcMdcB2AlertRepeatLabel, ControlKind::Label, "Alert &Repeat Time", 3, kLabelColumn, kNoGroup},
    {kIdcMdcB2AlertRepeat, ControlKind::DynamicCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcMdcB2Complement, ControlKind::CheckBox, "CTCSS/DCS Compl&ement", 4, kLabelColumn, kNoGroup},
    {kIdcMdcB2DutyLabel, ControlKind::Label, "&Duty", 5, kLabelColumn, kNoGroup},
    {kIdcMdcB2Duty, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcMdcB2DosCriteriaLabel, ControlKind::Label, "DOS Criteria Type", 6, kLabelColumn, kNoGroup},
    {kIdcMdcB2DosCriteria, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepToneLabel, ControlKind::Label, "&Beep Tone Type", 7, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepTone, ControlKind::DynamicCombo, "", 7, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoResetBeep, ControlKind::CheckBox, "Auto Reset Bee&p", 8, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTimeLabel, ControlKind::Label, "A&uto Reset Time", 9, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoResetTime, ControlKind::Combo, "", 9, kFieldColumn, kNoGroup},
    {kIdcMdcB2BeepLevelLabel, ControlKind::Label, "A&lert Beep Level", 10, kLabelColumn, kNoGroup},
    {kIdcMdcB2BeepLevel, ControlKind::Combo, "", 10, kFieldColumn, kNoGroup},
    {kIdcMdcB2PreambleLabel, ControlKind::Label, "Preamble Bit S&ync", 11, kLabelColumn, kNoGroup},
    {kIdcMdcB2Preamble, ControlKind::Edit, "", 11, kFieldColumn, kNoGroup},
    {kIdcMdcB2ClearToTranspondLabel, ControlKind::Label, "Clear to &Transpond", 12, kLabelColumn, kNoGroup},
    {kIdcMdcB2ClearToTranspond, ControlKind::Combo, "", 12, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayLabel, ControlKind::Label, "Tran&spond Delay Time", 13, kLabelColumn, kNoGroup},
    {kIdcMdcB2TranspondDelay, ControlKind::Edit, "", 13, kFieldColumn, kNoGroup},
    {kIdcMdcB2TranspondDelayUnit, ControlKind::Label, "msec", 13, kUnitColumn, kNoGroup},
    {kIdcMdcB2LeadInLabel, ControlKind::Label, "Lead &In Delay Time", 14, kLabelColumn, kNoGroup},
    {kIdcMdcB2LeadIn, ControlKind::Edit, "", 14, kFieldColumn, kNoGroup},
    {kIdcMdcB2LeadInUnit, ControlKind::Label, "msec", 14, kUnitColumn, kNoGroup},
    {kIdcMdcB2AckDecodeLabel, ControlKind::Label, "AC&K Decode Time", 15, kLabelColumn, kNoGroup},
    {kIdcMdcB2AckDecode, ControlKind::Combo, "", 15, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteLabel, ControlKind::Label, "D&OS Auto Mute Duration", 16, kLabelColumn, kNoGroup},
    {kIdcMdcB2AutoMute, ControlKind::Edit, "", 16, kFieldColumn, kNoGroup},
    {kIdcMdcB2AutoMuteUnit, ControlKind::Label, "msec", 16, kUnitColumn, kNoGroup},
    {kIdcMdcB2CoastLabel, ControlKind::Label, "DOS Coast Duratio&n", 17, kLabelColumn, kNoGroup},
    {kIdcMdcB2Coast, ControlKind::Edit, "", 17, kFieldColumn, kNoGroup},
    {kIdcMdcB2CoastUnit, ControlKind::Label, "msec", 17, kUnitColumn, kNoGroup},
    {kIdcMdcB2RetryWaitLabel, ControlKind::Label, "DOS Fixed Retry Wait", 18, kLabelColumn, kNoGroup},
    {kIdcMdcB2RetryWait, ControlKind::Edit, "", 18, kFieldColumn, kNoGroup},
    {kIdcMdcB2RetryWaitUnit, ControlKind::Label, "msec", 18, kUnitColumn, kNoGroup},
    {kIdcMdcB2TimesTwoLabel, ControlKind::Label, "Global Times Two Multiplier", 19, kLabelColumn, kNoGroup},
    {kIdcMdcB2TimesTwo, ControlKind::Combo, "", 19, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyRxLabel, ControlKind::Label, "Emergency RX Time", 20, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyRx, ControlKind::Combo, "", 20, kFieldColumn, kNoGroup},
    {kIdcMdcB2EmergencyTxLabel, ControlKind::Label, "Emergency TX Time", 21, kLabelColumn, kNoGroup},
    {kIdcMdcB2EmergencyTx, ControlKind::Combo, "", 21, kFieldColumn, kNoGroup},
};

// Mdc1200BasicPage1Bindings() is called once, when this object is initialised, and not each time
// the dialog opens. Page 1 and Mdc1200BasicPage1Tables() both use this one object.
const SettingsPageForm kMdc1200BasicDlgPage1Form{
    .tables = {.name = "Mdc1200Basic1",
               .formId = kMdc1200BasicPage1FormId,
               .controls = kMdc1200BasicDlgPage1Controls,
               .bindings = Mdc1200BasicPage1Bindings(),
               .edits = Mdc1200BasicPage1EditTable,
               .restrictions = Mdc1200BasicPage1RestrictionTable,
               .ruleGates = &Mdc1200BasicPage1RuleGates},
    .placementSection = nullptr,
};

// Unlike page 1, this form also names choice variants; page 1 leaves that member at its default.
const SettingsPageForm kMdc1200BasicDlgPage2Form{
    .tables = {.name = "Mdc1200Basic2",
               .formId = kMdc1200BasicPage2FormId,
               .controls = kMdc1200BasicDlgPage2Controls,
               .bindings = Mdc1200BasicPage2Bindings(),
               .edits = Mdc1200BasicPage2EditTable,
               .restrictions = Mdc1200BasicPage2RestrictionTable,
               .ruleGates = &Mdc1200BasicPage2RuleGates,
               .choiceVariants = &Mdc1200BasicPage2ChoiceVariants},
    .placementSection = nullptr,
};

// The dialog itself has only the controls of the tab frame. Bindings, edits and restrictions keep
// their defaults here, since they belong to the tables of the two pages.
const PageTables kMdc1200BasicDlgDialogTables{
    .name = "Mdc1200Basic", .formId = kMdc1200BasicFormId, .controls = TabDialogControls()};

// Makes the page's own list classes by control id; nullptr means that this function has no special
// widget for the row. The widgets are created without a parent and no pointer is kept here, so the
// caller has to take them over. The class made for an id must match the one the constructor of
// page 2 asks GetCustom() for.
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

} // namespace

// --- Page 1 -----------------------------------------------------------------------------------------------

CMDC1200SysPage1Dlg::CMDC1200SysPage1Dlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kMdc1200BasicDlgPage1Form, image, ControlWidgetFactory(), parent)
{
}

// Only a click that leaves Wild Card clear leads to a check of the Primary ID; ticking the box
// leaves the text as it is.
void CMDC1200SysPage1Dlg::OnCommand(int controlId, ControlEvent event)
{
    Mdc1200CommonPage::OnCommand(controlId, event);
    if (controlId == kIdcMdcB1WildCard && event == ControlEvent::Clicked &&
        Controls().IsDlgButtonChecked(kIdcMdcB1WildCard) != kBstChecked)
        NormalizePrimaryId();
}

void CMDC1200SysPage1Dlg::NormalizePrimaryId()
{
    // The cast gives null both for a missing widget and for one of another class, and the step is
    // then skipped.
    if (auto* edit = dynamic_cast<HEditMDC1200ID*>(Controls().GetWidget(kIdcMdcB1PrimaryId)))
        edit->ValidateText();
}

// The caller owns the returned object, which is given the address of this page's controls and the
// page's image pointer.
std::unique_ptr<CRestraction> CMDC1200SysPage1Dlg::CreateRestraction()
{
    return std::make_unique<CMDC1200SysPage1Dlg_Restraction>(&Controls(), Image());
}

// --- Page 2 -----------------------------------------------------------------------------------------------

CMDC1200SysPage2Dlg::CMDC1200SysPage2Dlg(Byte* image, QWidget* parent)
    : Mdc1200CommonPage(kMdc1200BasicDlgPage2Form, image, &CreatePage2Combo, parent),
      alertMode_(Controls().GetCustom<AlertModeCombo>(kIdcMdcB2AlertMode)),
      alertRepeat_(Controls().GetCustom<AlertRepeatCombo>(kIdcMdcB2AlertRepeat)),
      beepTone_(Controls().GetCustom<BeepToneTypeCombo>(kIdcMdcB2BeepTone))
{
    // The mode list can now reach the repeat list. Until this is set,
    // AlertModeCombo::OnSelectionChanged() returns without touching any repeat list, so the link
    // must stand before RunDependentHandlers() runs.
    alertMode_->repeatCombo = alertRepeat_;
}

// Adds the no-colour row to the work of the shared table builder, which would otherwise leave that
// row without a translation.
void CMDC1200SysPage2Dlg::BuildRunTimeTables()
{
    BuildMdc1200BasicRunTimeTables();
    // The no-colour row stands in the colour list; it is no row of the list's own table.
    SaveOriginalTexts(Mdc1200BasicNoColorOptions);
    // The text id is made from the LED colour list's control id, so the row is translated under
    // the same id as the list it appears in.
    LocalizeTable(Mdc1200BasicNoColorOptions, MakeTextId(1, kMdc1200BasicPage2FormId, kIdcMdcB2LedColor));
}

// Gives the three lists their tables and then tells the frame which rows they show. It uses
// alertMode_, alertRepeat_ and beepTone_, which are set only after the base constructor has
// returned, so it cannot run from that constructor.
void CMDC1200SysPage2Dlg::AttachSpecialControls()
{
    alertMode_->SetItemTable(Mdc1200BasicAlertModeOptions);
    alertRepeat_->SetItemTable(Mdc1200BasicAlertRepeatOptions);
    // The beep tone list also needs the image, because the image decides whether the extended
    // types are hidden.
    beepTone_->SetTableForImage(Mdc1200BasicBeepToneOptions, Image());
    // These two lists can leave out rows of their table, so a position in the list need not be the
    // same as an index in the table. The frame therefore gets the visible rows to look values up
    // in. The alert mode list has no rows hidden here and needs no such call.
    Frame().UseVisibleRows(kIdcMdcB2AlertRepeat, alertRepeat_->VisibleRows());
    Frame().UseVisibleRows(kIdcMdcB2BeepTone, beepTone_->VisibleRows());
}

// Expects the alert mode list to show the stored mode already, since both the repeat list's rows
// and the value selected in it depend on that mode.
void CMDC1200SysPage2Dlg::RunDependentHandlers()
{
    // This must come before LoadAlertRepeat(): it rebuilds the repeat list for the current mode,
    // and a count can be selected only once its row is offered.
    alertMode_->OnSelectionChanged();
    LoadAlertRepeat();
    LoadBeepTone();
}

// Under "Repeat" the stored count shows when the list offers it and blank otherwise (OK then keeps it);
// under any other mode the list shows "-----", which OK stores as no repeat.
void CMDC1200SysPage2Dlg::LoadAlertRepeat()
{
    if (!alertMode_->IsRepeatSelected()) {
        // The stored count is not read in this case. An image that holds a repeat count under
        // another mode still shows "-----".
        alertRepeat_->SelectValue(kMdc1200NoRepeat);
        return;
    }
    // A stored kMdc1200NoRepeat ends up here as well: under "Repeat" its row is hidden, so the
    // selection fails and the control is marked invalid.
    if (!alertRepeat_->SelectValue(GetMdc1200AlertRepeatTime(Image(), kMdc1200CommonRecord)))
        Frame().AddInvalidControl(kIdcMdcB2AlertRepeat);
}

// A type the firmware cannot sound shows "None", which OK stores; a value of no type shows blank.
void CMDC1200SysPage2Dlg::LoadBeepTone()
{
    // The value is tried in the visible rows first and looked up in the full table only when that
    // fails, which tells a hidden type from an unknown one.
    const int stored = GetMdc1200BeepToneType(Image(), kMdc1200CommonRecord);
    if (beepTone_->SelectValue(stored))
        return;
    // Where the firmware lacks the extended types, a stored 10 is hidden but still found in the
    // full table, so row value 0 is selected. A value without a row in the full table gives a
    // negative index and marks the control invalid.
    if (FindOptionIndex(Mdc1200BasicBeepToneOptions, stored) >= 0)
        beepTone_->SelectValue(0);
    else
        Frame().AddInvalidControl(kIdcMdcB2BeepTone);
}

// Only the LED mode needs a step of its own here. The alert mode list updates the repeat list
// itself, in AlertModeCombo::OnSelectionChanged().
void CMDC1200SysPage2Dlg::OnCommand(int controlId, ControlEvent event)
{
    Mdc1200CommonPage::OnCommand(controlId, event);
    if (controlId == kIdcMdcB2LedMode && event == ControlEvent::SelChange)
        OnMdc1200LedModeChosen(Frame());
}

// As on page 1, the caller owns the result; the class differs because each page has its own
// restrictions.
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

// The order must match the captions given to the base class, "Common-1" and then "Common-2". The
// pages have no parent here and are owned by the returned pointers. Both get the same image, so
// they edit one buffer and not two copies.
std::array<std::unique_ptr<SettingsPageDlg>, 2> CMDC1200SysDlg::CreatePages()
{
    return {std::make_unique<CMDC1200SysPage1Dlg>(image_), std::make_unique<CMDC1200SysPage2Dlg>(image_)};
}

// Describes the tab frame only; the settings are found through the two page functions that follow.
const PageTables& Mdc1200BasicTables()
{
    return kMdc1200BasicDlgDialogTables;
}

// Returns the tables inside the page's form, the same object the page is built from, so a reader
// of the tables and the dialog cannot disagree.
const PageTables& Mdc1200BasicPage1Tables()
{
    return kMdc1200BasicDlgPage1Form.tables;
}

const PageTables& Mdc1200BasicPage2Tables()
{
    return kMdc1200BasicDlgPage2Form.tables;
}

// The caller owns the dialog and keeps ownership of `image`. The dialog stores the bare pointer,
// so the buffer must outlive it.
std::unique_ptr<TableDialog> CreateMdc1200BasicDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200SysDlg>(image, parent);
}

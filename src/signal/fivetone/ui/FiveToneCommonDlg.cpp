/*
 * Builds the 5-Tone Common dialog from three pages, each described by a table of controls and tied
 * to the image through its bindings. Some combos depend on others, even across pages, so the pages
 * get custom combo widgets and pointers to each other. A page first attaches its special controls,
 * then runs its dependent handlers, which rely on what was attached. A change of the setup mode is
 * passed on to the other pages. Saving writes the page values to the image, and in Simple setup
 * they are copied on to the systems.
 */
#include "signal/fivetone/ui/FiveToneCommonDlg.h"

#include "download/DecoderWindows.h"
#include "image/FiveToneItems.h"
#include "platform/ui/ControlPane.h"
#include "share/HtmlText.h"
#include "share/ui/SettingsDialogKeys.h"
#include "signal/fivetone/ui/FiveToneTimeCombos.h"

#include <algorithm>

namespace {

// A label and its combo on one line.
#define RD_COMBO_LINE(labelId, text, comboId, kind, line, group)                                             \
    {labelId, ControlKind::Label, text, line, kLabelColumn, group},                                          \
    {                                                                                                        \
        comboId, kind, "", line, kFieldColumn, group                                                         \
    }

// The 5-Tone Setup line: the Setup mode follows the image and is changed elsewhere, so the form carries it
// but never shows it.
#define RD_SETUP_MODE_LINE                                                                                   \
    Hidden({kIdcSetupModeLabel, ControlKind::Label, "5-Tone &Setup", 0, kLabelColumn, kNoGroup}),            \
        Hidden({kIdcSetupMode, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup})

const ControlRow kFiveToneCommonDlgPage1Controls[] = {
    RD_SETUP_MODE_LINE,
    {kIdcDisplayDigitLabel, ControlKind::Label, "&Display Digit", 1, kLabelColumn, kNoGroup},
    {2201, ControlKind::CheckBox, "1", 1, 1, kNoGroup},
    {2202, ControlKind::CheckBox, "2", 1, 2, kNoGroup},
    {2203, ControlKind::CheckBox, "3", 1, 3, kNoGroup},
    {2204, ControlKind::CheckBox, "4", 1, 4, kNoGroup},
    {2205, ControlKind::CheckBox, "5", 1, 5, kNoGroup},
    {2206, ControlKind::CheckBox, "6", 1, 6, kNoGroup},
    {2207, ControlKind::CheckBox, "7", 1, 7, kNoGroup},
    {2208, ControlKind::CheckBox, "8", 1, 8, kNoGroup},
    {kIdcCompareDigitLabel, ControlKind::Label, "&Compare Digit", 2, kLabelColumn, kNoGroup},
    {2209, ControlKind::CheckBox, "1", 2, 1, kNoGroup},
    {2210, ControlKind::CheckBox, "2", 2, 2, kNoGroup},
    {2211, ControlKind::CheckBox, "3", 2, 3, kNoGroup},
    {2212, ControlKind::CheckBox, "4", 2, 4, kNoGroup},
    {2213, ControlKind::CheckBox, "5", 2, 5, kNoGroup},
    {2214, ControlKind::CheckBox, "6", 2, 6, kNoGroup},
    {2215, ControlKind::CheckBox, "7", 2, 7, kNoGroup},
    {2216, ControlKind::CheckBox, "8", 2, 8, kNoGroup},
    RD_COMBO_LINE(kIdcBeepRepeatIntervalLabel, "Beep Repeat &Interval", kIdcBeepRepeatInterval,
                  ControlKind::Combo, 3, kNoGroup),
    RD_COMBO_LINE(kIdcCallBeepLevelLabel, "Call Beep &Level", kIdcCallBeepLevel, ControlKind::Combo, 4,
                  kNoGroup),
    RD_COMBO_LINE(kIdcAutoResetBeepLabel, "&Auto Reset Beep", kIdcAutoResetBeep, ControlKind::Combo, 5,
                  kNoGroup),
    Hidden({kIdcAutoResetTimeLabel, ControlKind::Label, "&Auto Reset Time", 6, kLabelColumn, kNoGroup}),
    Hidden({kIdcAutoResetTime, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup}),
    RD_COMBO_LINE(kIdcDecodePrecisionLabel, "5-Tone Decode &Precision", kIdcDecodePrecision,
                  ControlKind::Combo, 7, kNoGroup),
    RD_COMBO_LINE(kIdcIdRecordLabel, "5-Tone ID &Record", kIdcIdRecord, ControlKind::Combo, 8, kNoGroup),
    RD_COMBO_LINE(kIdcStatusGapTimeLabel, "Status &Gap Time", kIdcStatusGapTime, ControlKind::Combo, 9,
                  kNoGroup),
    RD_COMBO_LINE(kIdcAccBackupLabel, "ACC &Backup", kIdcAccBackup, ControlKind::Combo, 10, kNoGroup),
    {kIdcAccDefaultBox, ControlKind::GroupBox, "ACC Default", 11, 0, kNoGroup},
    {2217, ControlKind::CheckBox, "Port &1", 0, 0, kIdcAccDefaultBox},
    {2218, ControlKind::CheckBox, "Port &2", 0, 1, kIdcAccDefaultBox},
    {2219, ControlKind::CheckBox, "Port &3", 0, 2, kIdcAccDefaultBox},
    {2220, ControlKind::CheckBox, "Port &4", 0, 3, kIdcAccDefaultBox},
    {kIdcTp40Box, ControlKind::GroupBox, "TP40", 12, 0, kNoGroup},
    RD_COMBO_LINE(kIdcFirstLeadInToneLabel, "1&st Lead In Tone", kIdcFirstLeadInTone, ControlKind::Combo, 0,
                  kIdcTp40Box),
    RD_COMBO_LINE(kIdcLeadInToneGapTimeLabel, "Lead In &Tone Gap Time", kIdcLeadInToneGapTime,
                  ControlKind::DynamicCombo, 1, kIdcTp40Box),
};

// The label ids from 2005 to 2015 occur here and on page 3 with other meanings. An id therefore
// identifies a control just within its page, and lookups have to go through that page's own
// Controls(). The setup mode combo is the deliberate exception: it has the same id on each page.
const ControlRow kFiveToneCommonDlgPage2Controls[] = {
    RD_SETUP_MODE_LINE,
    RD_COMBO_LINE(2002, "Auto T&X Time", kIdcAutoTxTime, ControlKind::Combo, 1, kNoGroup),
    RD_COMBO_LINE(2003, "Lead &In Delay", kIdcLeadInDelay, ControlKind::Combo, 2, kNoGroup),
    RD_COMBO_LINE(2004, "&Extend 1st", kIdcExtend1st, ControlKind::Combo, 3, kNoGroup),
    RD_COMBO_LINE(2005, "2n&d Last Gap", kIdcSecondLastGap, ControlKind::Combo, 4, kNoGroup),
    RD_COMBO_LINE(2006, "&Last Gap", kIdcLastGap, ControlKind::DynamicCombo, 5, kNoGroup),
    RD_COMBO_LINE(2007, "Lead &Out Delay", kIdcLeadOutDelay, ControlKind::Combo, 6, kNoGroup),
    RD_COMBO_LINE(2008, "&ACK Decode Time", kIdcAckDecodeTime, ControlKind::Combo, 7, kNoGroup),
    RD_COMBO_LINE(2009, "&Transpond ACK Re-Try", kIdcTranspondAckRetry, ControlKind::Combo, 8, kNoGroup),
    RD_COMBO_LINE(2010, "&PTT Call", kIdcPttCall, ControlKind::Combo, 9, kNoGroup),
    {kIdcCallKeyCodeBox, ControlKind::GroupBox, "Call Key Code", 10, 0, kNoGroup},
    RD_COMBO_LINE(2011, "Call &1 Encode Code", 2111, ControlKind::Combo, 0, kIdcCallKeyCodeBox),
    RD_COMBO_LINE(2012, "Call &2 Encode Code", 2112, ControlKind::Combo, 1, kIdcCallKeyCodeBox),
    RD_COMBO_LINE(2013, "Call &3 Encode Code", 2113, ControlKind::Combo, 2, kIdcCallKeyCodeBox),
    RD_COMBO_LINE(2014, "Call &4 Encode Code", 2114, ControlKind::Combo, 3, kIdcCallKeyCodeBox),
    RD_COMBO_LINE(2015, "Call &5 Encode Code", 2115, ControlKind::Combo, 4, kIdcCallKeyCodeBox),
    RD_COMBO_LINE(2016, "E&mergency Encode Code", kIdcEmergencyEncodeCode, ControlKind::Combo, 5,
                  kIdcCallKeyCodeBox),
};

// The Periodic ANI Time row comes before the lockout row that drives it. The page's factory copes
// with either order, so the rows may be moved without breaking the link between the two combos.
const ControlRow kPage3Controls[] = {
    RD_SETUP_MODE_LINE,
    {kIdcTagDisplay, ControlKind::CheckBox, "&TAG Display", 1, kFieldColumn, kNoGroup},
    {kIdcAniDisplay, ControlKind::CheckBox, "&ANI Display", 2, kFieldColumn, kNoGroup},
    RD_COMBO_LINE(kIdcSignalMuteLabel, "&5-Tone Signal Mute", kIdcSignalMute, ControlKind::Combo, 3,
                  kNoGroup),
    {kIdcSideToneBox, ControlKind::GroupBox, "Side Tone", 4, 0, kNoGroup},
    RD_COMBO_LINE(2005, "&Emergency Side Tone", kIdcEmergencySideTone, ControlKind::Combo, 0,
                  kIdcSideToneBox),
    RD_COMBO_LINE(2006, "&Call Side Tone", kIdcCallSideTone, ControlKind::Combo, 1, kIdcSideToneBox),
    RD_COMBO_LINE(2007, "AN&I Side Tone", kIdcAniSideTone, ControlKind::Combo, 2, kIdcSideToneBox),
    RD_COMBO_LINE(2008, "Minimum Decode &Digit", kIdcMinimumDecodeDigit, ControlKind::Combo, 5, kNoGroup),
    RD_COMBO_LINE(2009, "Signaling &Monitor Mode", kIdcMonitorMode, ControlKind::Combo, 6, kNoGroup),
    RD_COMBO_LINE(2010, "&Repeat Tone", kIdcRepeatTone, ControlKind::Combo, 7, kNoGroup),
    RD_COMBO_LINE(2011, "Gro&up Tone", kIdcGroupTone, ControlKind::Combo, 8, kNoGroup),
    RD_COMBO_LINE(2012, "Last &Gap Tone", kIdcLastGapTone, ControlKind::Combo, 9, kNoGroup),
    RD_COMBO_LINE(2013, "&Periodic ANI Time", kIdcPeriodicAniTime, ControlKind::DynamicCombo, 10, kNoGroup),
    RD_COMBO_LINE(2014, "ANI &Lockout Period Time", kIdcAniLockoutPeriod, ControlKind::DynamicCombo, 11,
                  kNoGroup),
    RD_COMBO_LINE(2015, "Transpond Dela&y Time", kIdcTranspondDelay, ControlKind::Combo, 12, kNoGroup),
    RD_COMBO_LINE(kIdcClearToTranspondTimeLabel, "Clear to Tra&nspond Time", kIdcClearToTranspondTime,
                  ControlKind::Combo, 13, kNoGroup),
};

#undef RD_COMBO_LINE
#undef RD_SETUP_MODE_LINE

// Of the three pages, this one alone supplies rule gates besides its restriction table.
const SettingsPageForm kFiveToneCommonDlgPage1Form{
    .tables = {.name = "FiveToneCommon1",
               .formId = kFiveToneCommonPage1FormId,
               .controls = kFiveToneCommonDlgPage1Controls,
               .bindings = FiveToneCommonPage1Bindings(),
               .restrictions = FiveToneCommonPage1RestrictionTable,
               .ruleGates = &FiveToneCommonPage1RuleGates},
    .placementSection = nullptr,
};

const SettingsPageForm kFiveToneCommonDlgPage2Form{
    .tables = {.name = "FiveToneCommon2",
               .formId = kFiveToneCommonPage2FormId,
               .controls = kFiveToneCommonDlgPage2Controls,
               .bindings = FiveToneCommonPage2Bindings(),
               .restrictions = FiveToneCommonPage2RestrictionTable},
    .placementSection = nullptr,
};

const SettingsPageForm kPage3Form{
    .tables = {.name = "FiveToneCommon3",
               .formId = kFiveToneCommonPage3FormId,
               .controls = kPage3Controls,
               .bindings = FiveToneCommonPage3Bindings(),
               .restrictions = FiveToneCommonPage3RestrictionTable},
    .placementSection = nullptr,
};

// Holds the controls of the tab dialog itself; the settings and their bindings are in the page
// tables.
const PageTables kFiveToneCommonDlgDialogTables{
    .name = "FiveToneCommon", .formId = kFiveToneCommonFormId, .controls = TabDialogControls()};

// The labels are in the order in which CreatePageList adds the pages, and the two have to stay in
// step.
constexpr const char* kFiveToneCommonDlgTabLabels[] = {"Common 1", "Common 2", "Common 3"};

// Returns a factory that calls make for the one given id and yields nullptr for other rows,
// meaning that it has no special widget for them.
ControlWidgetFactory OneWidget(int controlId, std::function<QWidget*()> make)
{
    return [controlId, make](const ControlRow& row) -> QWidget* {
        return row.id == controlId ? make() : nullptr;
    };
}

} // namespace

// --- The pages' shared steps ------------------------------------------------------------------------------

C5ToneCommonPageDlg::C5ToneCommonPageDlg(const SettingsPageForm& form, Byte* image,
                                         const ControlWidgetFactory& factory,
                                         std::span<const EnableOrderRow> order,
                                         std::span<const int> modeSequences, QWidget* parent)
    : SettingsPageDlg(form, image, factory, parent), order_(order), modeSequences_(modeSequences)
{
}

C5ToneCommonPageDlg::~C5ToneCommonPageDlg() = default;

// The peers are plain pointers that this page does not own, so the pages have to live as long as
// each other. A null entry is allowed and is skipped when a mode change is passed on.
void C5ToneCommonPageDlg::SetPeerPages(C5ToneCommonPageDlg* first, C5ToneCommonPageDlg* second)
{
    peers_[0] = first;
    peers_[1] = second;
}

void C5ToneCommonPageDlg::AttachSpecialControls()
{
    // The enable states work on the finished controls, so these must exist by now. The handlers
    // and the mode functions below use this object without a check, which is why this step has to
    // run before them.
    enableStates_ = std::make_unique<ControlEnableStates>(Controls(), order_);
}

void C5ToneCommonPageDlg::RunDependentHandlers()
{
    // Page 1 passes no mode sequences and is finished after this call. The other pages go on to
    // set the states that depend on the setup mode.
    enableStates_->ApplyEnableStates();
    if (!modeSequences_.empty())
        ApplySetupModeStates(ShowsAdvanced());
}

bool C5ToneCommonPageDlg::ShowsAdvanced()
{
    // The answer comes from the hidden combo, not from the image, so it follows a mode change that
    // has not been saved yet.
    return Controls().GetDlgItem(kIdcSetupMode)->AsCombo()->GetCurSel() == kSetupAdvancedRow;
}

// Sets the row and the matching enable states on this page alone. Telling the other pages is left
// to OnSetupModeChanged, so a peer that is updated through here does not pass the change on again.
void C5ToneCommonPageDlg::SetSetupModeRow(int row)
{
    Controls().GetDlgItem(kIdcSetupMode)->AsCombo()->SetCurSel(row);
    if (modeSequences_.empty())
        enableStates_->ApplyEnableStates();
    else
        ApplySetupModeStates(row == kSetupAdvancedRow);
}

void C5ToneCommonPageDlg::ApplySetupModeStates(bool advanced)
{
    // Advanced setup disables the listed controls and Simple enables them. The wanted states are
    // all recorded first and applied together afterwards, so no state is worked out from a
    // half-updated set.
    for (int sequence : modeSequences_)
        enableStates_->SetWanted(sequence, advanced ? kStateDisabled : kStateEnabled);
    enableStates_->ApplyEnableStates();
}

void C5ToneCommonPageDlg::OnSetupModeChanged()
{
    // The row is read once, then given to the peers and finally to this page, whose own enable
    // states also have to follow the new mode.
    const int row = Controls().GetDlgItem(kIdcSetupMode)->AsCombo()->GetCurSel();
    for (C5ToneCommonPageDlg* peer : peers_)
        if (peer != nullptr)
            peer->SetSetupModeRow(row);
    SetSetupModeRow(row);
}

void C5ToneCommonPageDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles the event first; the setup mode step comes on top of it and does not
    // replace it.
    SettingsPageDlg::OnCommand(controlId, event);
    if (controlId == kIdcSetupMode && event == ControlEvent::SelChange)
        OnSetupModeChanged();
}

void C5ToneCommonPageDlg::CopyToSystemsUnlessAdvanced()
{
    // In Advanced setup the systems hold values of their own, which copying the common ones would
    // overwrite.
    if (!ShowsAdvanced())
        CopyPageValuesToSystems(Frame(), Form().tables.bindings, order_, modeSequences_);
}

// An id that is not in the table gives false, so PrintLineOf then leaves it to the base class.
bool IsCheckBoxRow(std::span<const ControlRow> controls, int controlId)
{
    return std::any_of(controls.begin(), controls.end(), [controlId](const ControlRow& row) {
        return row.id == controlId && row.kind == ControlKind::CheckBox;
    });
}

int C5ToneCommonPageDlg::PrintLineOf(int controlId)
{
    constexpr int kOwnLines = 1000000; // beyond every line of the control table
    return IsCheckBoxRow(Form().tables.controls, controlId) ? kOwnLines + controlId
                                                            : SettingsPageDlg::PrintLineOf(controlId);
}

// --- Page 1 -----------------------------------------------------------------------------------------------

C5ToneCommonPage1Dlg::C5ToneCommonPage1Dlg(Byte* image, QWidget* parent)
    : C5ToneCommonPageDlg(kFiveToneCommonDlgPage1Form, image,
                          OneWidget(kIdcLeadInToneGapTime, [] { return new LeadInToneGapTimeCombo; }),
                          FiveToneCommonPage1Order(), {}, parent),
      leadIn_(Controls().GetCustom<LeadInToneGapTimeCombo>(kIdcLeadInToneGapTime))
{
}

void C5ToneCommonPage1Dlg::AttachSpecialControls()
{
    // The base step creates the enable states that the later handlers need, so an override must
    // keep this call.
    C5ToneCommonPageDlg::AttachSpecialControls();
    // The combo gets its item table before the frame is given its working rows, since those rows
    // belong to the table just set.
    leadIn_->SetItemTable(LeadInToneGapTimeTable());
    Frame().UseVisibleRows(kIdcLeadInToneGapTime, leadIn_->WorkingRows());
}

void C5ToneCommonPage1Dlg::SaveToImage()
{
    SettingsPageDlg::SaveToImage();
    // The rule works on the image, so it has to follow the save; run earlier, it would see the old
    // values. Unlike pages 2 and 3, this page does not copy to the systems itself.
    ApplyStatusGapRule(Image());
}

std::unique_ptr<CRestraction> C5ToneCommonPage1Dlg::CreateRestraction()
{
    return std::make_unique<C5ToneCommonPage1Dlg_Restraction>(&Controls(), Image());
}

// --- Page 2 -----------------------------------------------------------------------------------------------

C5ToneCommonPage2Dlg::C5ToneCommonPage2Dlg(Byte* image, LeadInToneGapTimeCombo* leadIn, QWidget* parent)
    : C5ToneCommonPageDlg(kFiveToneCommonDlgPage2Form, image,
                          OneWidget(kIdcLastGap, [leadIn] { return new LastGapTimeCombo(leadIn); }),
                          FiveToneCommonPage2Order(), FiveToneCommonPage2ModeSequences(), parent),
      lastGap_(Controls().GetCustom<LastGapTimeCombo>(kIdcLastGap))
{
}

void C5ToneCommonPage2Dlg::AttachSpecialControls()
{
    // The same order as on page 1: enable states, then the item table, then the rows handed to the
    // frame.
    C5ToneCommonPageDlg::AttachSpecialControls();
    lastGap_->SetItemTable(LastGapTimeTable());
    Frame().UseVisibleRows(kIdcLastGap, lastGap_->WorkingRows());
}

// Page 1 was loaded first: its Lead In Tone Gap now lists only the times up to the stored Last Gap, and
// shows its stored value among them (blank when that value is longer, so OK keeps it as stored).
void C5ToneCommonPage2Dlg::RunDependentHandlers()
{
    C5ToneCommonPageDlg::RunDependentHandlers();
    // The partner is the Lead In Tone Gap combo that lives on page 1. It is null if this page was
    // created without one, and then there is nothing to adjust.
    LeadInToneGapTimeCombo* leadIn = lastGap_->partner;
    if (leadIn == nullptr)
        return;
    leadIn->ShowRowsUpTo(lastGap_->GetSelectedValue());
    // The value is taken from the image again and not from the combo, whose list has just been
    // cut. Selecting before the cut would pick from the wrong set of rows.
    leadIn->SelectValue(Get5ToneLeadInToneGapTime(Image()));
}

void C5ToneCommonPage2Dlg::SaveToImage()
{
    // The values reach the image first and are then copied to the systems, unless the setup is
    // Advanced.
    SettingsPageDlg::SaveToImage();
    CopyToSystemsUnlessAdvanced();
}

// --- Page 3 -----------------------------------------------------------------------------------------------

namespace {
// The lockout combo needs a pointer to the periodic combo that is really on the page. Both rows
// therefore fetch it through one helper, which creates it on the first request and returns the
// same widget afterwards. Creating it separately for each row would leave the lockout driving a
// combo nobody sees.
ControlWidgetFactory MakePage3Factory()
{
    // The slot is shared because the returned factory outlives this function and may be copied;
    // the copies still see one combo. It holds a plain pointer and does not delete the widget.
    auto periodic = std::make_shared<PeriodicANITimeCombo*>(nullptr);
    auto paired = [periodic] {
        return *periodic != nullptr ? *periodic : (*periodic = new PeriodicANITimeCombo);
    };
    return [paired](const ControlRow& row) -> QWidget* {
        if (row.id == kIdcPeriodicAniTime)
            return paired();
        if (row.id == kIdcAniLockoutPeriod)
            return new ANILockoutPeriodTimeCombo(paired());
        return nullptr;
    };
}
} // namespace

C5ToneCommonPage3Dlg::C5ToneCommonPage3Dlg(Byte* image, QWidget* parent)
    : C5ToneCommonPageDlg(kPage3Form, image, MakePage3Factory(), FiveToneCommonPage3Order(),
                          FiveToneCommonPage3ModeSequences(), parent),
      periodic_(Controls().GetCustom<PeriodicANITimeCombo>(kIdcPeriodicAniTime)),
      lockout_(Controls().GetCustom<ANILockoutPeriodTimeCombo>(kIdcAniLockoutPeriod))
{
}

void C5ToneCommonPage3Dlg::AttachSpecialControls()
{
    C5ToneCommonPageDlg::AttachSpecialControls();
    // Both combos get their tables before the frame receives their rows, and before
    // RunDependentHandlers reads the selected lockout.
    periodic_->SetPeriodicTable(PeriodicAniTimeTable());
    lockout_->SetItemTable(AniLockoutPeriodTable());
    Frame().UseVisibleRows(kIdcPeriodicAniTime, periodic_->WorkingRows());
    Frame().UseVisibleRows(kIdcAniLockoutPeriod, lockout_->WorkingRows());
}

// The periodic rows follow the stored lockout; the stored periodic value is then shown among them.
void C5ToneCommonPage3Dlg::RunDependentHandlers()
{
    // The rows have to be rewritten before the stored value is looked up, since their values
    // depend on the lockout.
    periodic_->FollowLockoutPeriod(lockout_->GetSelectedValue());
    // A stored value that matches no row is reported to the frame as an invalid control, not
    // replaced by another time.
    if (!periodic_->SelectValue(Get5TonePeriodicAniTime(Image())))
        Frame().AddInvalidControl(kIdcPeriodicAniTime);
    // Here the base step comes last, so the enable states are applied to combos that already show
    // their final selection.
    C5ToneCommonPageDlg::RunDependentHandlers();
}

void C5ToneCommonPage3Dlg::SaveToImage()
{
    // As on page 2, the image is written before the values go on to the systems.
    SettingsPageDlg::SaveToImage();
    CopyToSystemsUnlessAdvanced();
}

// --- The dialog -------------------------------------------------------------------------------------------

C5ToneCommonDlg::C5ToneCommonDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kFiveToneCommonFormId, kFiveToneCommonSection, TabDialogControls(),
                     kFiveToneCommonDlgTabLabels, parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("5-Tone Common"));
}

// Creates the pages and links them before handing them over. Page 1 has to come first because page
// 2 takes its Lead In combo, and page 2's handlers count on page 1 being loaded already.
std::vector<std::unique_ptr<SettingsPageDlg>> C5ToneCommonDlg::CreatePageList()
{
    auto page1 = std::make_unique<C5ToneCommonPage1Dlg>(image_);
    auto page2 = std::make_unique<C5ToneCommonPage2Dlg>(image_, page1->LeadInCombo());
    auto page3 = std::make_unique<C5ToneCommonPage3Dlg>(image_);
    // Each page is given the other two and not itself. The links survive the moves below, as
    // moving a unique_ptr passes on ownership and leaves the page at its address.
    page1->SetPeerPages(page2.get(), page3.get());
    page2->SetPeerPages(page1.get(), page3.get());
    page3->SetPeerPages(page1.get(), page2.get());
    std::vector<std::unique_ptr<SettingsPageDlg>> pages;
    pages.push_back(std::move(page1));
    pages.push_back(std::move(page2));
    pages.push_back(std::move(page3));
    return pages;
}

// The systems carry the common values while the setup is Simple.
void C5ToneCommonDlg::SaveFinalSteps()
{
    // This works from the image alone, so the pages must have saved their values by then.
    Copy5ToneCommonToSystems(image_);
}

// This and the next three functions give other code a reference to tables that are private to this
// file. The tables are static data, so the references stay valid, and no dialog has to be created
// to read them.
const PageTables& FiveToneCommonTables()
{
    return kFiveToneCommonDlgDialogTables;
}
const PageTables& FiveToneCommonPage1Tables()
{
    return kFiveToneCommonDlgPage1Form.tables;
}
const PageTables& FiveToneCommonPage2Tables()
{
    return kFiveToneCommonDlgPage2Form.tables;
}
const PageTables& FiveToneCommonPage3Tables()
{
    return kPage3Form.tables;
}

std::unique_ptr<TableDialog> CreateFiveToneCommonDlg(std::uint8_t* image, QWidget* parent)
{
    // The dialog passes the image pointer on to its pages, which read and write through it, so the
    // buffer has to outlive the dialog.
    return std::make_unique<C5ToneCommonDlg>(image, parent);
}

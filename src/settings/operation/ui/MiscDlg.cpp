/*
 * Builds the two-page Miscellaneous dialog: control tables, page classes and the HTML print of
 * each page. On page 1 the power-on condition combo sets the mode of the group combo, which in
 * turn drives the channel combo, and a new PRI-1 pick feeds back into that chain. The option lists
 * have to be attached before RunDependentHandlers shows the stored values. A PRI-1 pick goes into
 * the image at once, while the three power-on combos are stored together by SaveToImage. For
 * printing, the restriction tables are cut into sections, and a member of each page tells
 * RenderCaptionHeader which heading is due.
 */
#include "settings/operation/ui/MiscDlg.h"

#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "settings/operation/MiscPowerOnRules.h"
#include "settings/operation/MiscSettings.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"
#include "share/ui/SettingsDialogKeys.h"
#include "zone/ui/ZoneListCombo.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// --- The power-on condition combo -------------------------------------------------------------------------

PowerOnCondCombo::PowerOnCondCombo(ZoneListCombo* zone, QWidget* parent)
    : DynamicItemChangeComboBox(parent), zoneCombo(zone)
{
}

// Takes the whole table first and then hides each row whose condition this image does not offer,
// so the options stay in table order. The table must be closed by a kOptionTableEnd row, which is
// the only thing that stops the loop.
void PowerOnCondCombo::Attach(const ST_DISPDATA* table, const Byte* image)
{
    SetItemTable(table);
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (!IsPowerOnConditionOffered(image, row->value))
            HideItem(row->value);
    // Rebuilt once after the whole table has been filtered, not after each hidden row.
    RebuildItems();
}

// Turns the condition into a mode of the group combo and returns that combo's verdict; false means
// the condition was refused, and OnSelectionChanged then looks for a fallback. `keep` is handed on
// unchanged: false for a newly chosen condition, true when the previously accepted one is put
// back.
bool PowerOnCondCombo::ApplyCondition(int condition, bool keep)
{
    switch (PowerOnConditionMode(condition)) {
    case kZoneModeSelect:
        return zoneCombo->SetSelectMode(keep);
    case kZoneModePri1:
        // PickListValue sets this flag when PRI-1 changes, whatever condition is selected at that
        // moment. The group rows are rebuilt only when the PRI-1 mode is next entered, and before
        // the mode is set, so the mode works on rows that match the new PRI-1. Clearing the flag
        // keeps later entries from rebuilding again; the other modes leave it pending.
        if (pri1Changed) {
            pri1Changed = false;
            zoneCombo->RebuildGroupRows();
        }
        return zoneCombo->SetPri1Mode(keep);
    case kZoneModePri2:
        return zoneCombo->SetPri2Mode(keep);
    case kZoneModeFirstGroup:
        return zoneCombo->SetFirstGroupMode(keep);
    // A condition whose mode is none of the four above needs no group or channel choice, so the
    // group combo is put in its disabled mode.
    default:
        return zoneCombo->SetDisabledMode(keep);
    }
}

// Keeps acceptedCondition equal to the last condition the group combo agreed to, so there is
// something to return to after a refusal. For example, with "Backup" accepted, a refused PRI-1
// choice puts the selection back to "Backup". The result is true on each path, including a
// refusal, because the combo has by then been given another condition.
bool PowerOnCondCombo::OnSelectionChanged()
{
    const int value = GetSelectedValue();
    if (ApplyCondition(value, false)) {
        acceptedCondition = value;
        return true;
    }
    // The selection is put back and its mode applied again, since the refused attempt may have
    // touched the group combo.
    SelectValue(acceptedCondition);
    // The accepted condition can itself have become impossible: when a new PRI-1 pick reruns this
    // handler with the PRI-1 condition selected, the accepted and the refused condition are the
    // same one. The default is then taken as the last resort, and its own result is not consulted.
    if (!ApplyCondition(acceptedCondition, true)) {
        SelectValue(defaultCondition);
        ApplyCondition(defaultCondition, false);
        acceptedCondition = defaultCondition;
    }
    return true;
}

// --- The PRI-1 field --------------------------------------------------------------------------------------

Pri1Field::Pri1Field()
{
    // A QLabel takes no keyboard focus by default; without this policy keyPressEvent would not
    // receive Enter and the field could not be reached with Tab.
    setFocusPolicy(Qt::StrongFocus);
    // A label normally lets its parent's background show through. Filling it from the Window
    // colour set below, together with the sunken frame, makes it look like an input field.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// Only the left button opens the list; other buttons keep the QLabel behaviour. `onPick` is tested
// because the field is constructed without a callback and the page sets it afterwards.
void Pri1Field::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    // Focus moves before `onPick`, because the callback returns only after the list has been
    // closed.
    setFocus(Qt::MouseFocusReason);
    if (onPick)
        onPick();
}

// Qt reports the second press of a quick pair as a double click and not as another press, so
// without this handler that click would be lost.
void Pri1Field::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    if (onPick)
        onPick();
}

// Return and the keypad Enter are consumed here when a callback is set. Passed on to QLabel they
// would travel up to the parent, where a dialog can take Enter as its default button.
void Pri1Field::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onPick)
        onPick();
    else
        QLabel::keyPressEvent(event);
}

namespace {

// --- Control tables ---------------------------------------------------------------------------------------

const ControlRow kMiscDlgPage1Controls[] = {
    {kIdcPri1FieldLabel, ControlKind::Label, "&PRI-1 CH/Grp", 0, kLabelColumn, kNoGroup},
    {kIdcPri1Field, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcDefaultSplitLabel, ControlKind::Label, "&Default Split", 1, kLabelColumn, kNoGroup},
    {kIdcDefaultSplit, ControlKind::EditFrequency, "", 1, kFieldColumn, kNoGroup},
    {kIdcDefaultSplitUnit, ControlKind::Label, "MHz", 1, kUnitColumn, kNoGroup},
    {kIdcPowerOnConditionLabel, ControlKind::Label, "Po&wer ON Condition", 2, kLabelColumn, kNoGroup},
    {kIdcPowerOnCondition, ControlKind::DynamicCombo, "", 2, kFieldColumn, kNoGroup},
    {kIdcPowerOnGroupLabel, ControlKind::Label, "Pwr ON(Conv &Grp/LTR Sys)", 3, kLabelColumn, kNoGroup},
    {kIdcPowerOnGroup, ControlKind::DynamicCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcPowerOnChannelLabel, ControlKind::Label, "Pwr ON(Conv C&H/LTR Grp)", 4, kLabelColumn, kNoGroup},
    {kIdcPowerOnChannel, ControlKind::DynamicCombo, "", 4, kFieldColumn, kNoGroup},
    {kIdcKeyBeepLabel, ControlKind::Label, "&Key Beep", 5, kLabelColumn, kNoGroup},
    {kIdcKeyBeep, ControlKind::Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcBeepLevelLabel, ControlKind::Label, "Beep &Level", 6, kLabelColumn, kNoGroup},
    {kIdcBeepLevel, ControlKind::Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcAfMinimumVolumeLabel, ControlKind::Label, "A&F Minimum Volume", 7, kLabelColumn, kNoGroup},
    {kIdcAfMinimumVolume, ControlKind::Edit, "", 7, kFieldColumn, kNoGroup},
    {kIdcExternalMicLabel, ControlKind::Label, "External &MIC", 8, kLabelColumn, kNoGroup},
    {kIdcExternalMic, ControlKind::Combo, "", 8, kFieldColumn, kNoGroup},
    {kIdcRadioToRadioCloneLabel, ControlKind::Label, "&Radio to Radio Clone", 9, kLabelColumn, kNoGroup},
    {kIdcRadioToRadioClone, ControlKind::Combo, "", 9, kFieldColumn, kNoGroup},
    {kIdcBusyAlertLabel, ControlKind::Label, "Busy &Alert", 10, kLabelColumn, kNoGroup},
    {kIdcBusyAlert, ControlKind::Combo, "", 10, kFieldColumn, kNoGroup},
    {kIdcDualWatchBox, ControlKind::GroupBox, "Dual Watch", 11, 0, kNoGroup},
    {kIdcPri1DualWatchLabel, ControlKind::Label, "PRI-&1 DW", 0, kLabelColumn, kIdcDualWatchBox},
    {kIdcPri1DualWatch, ControlKind::Combo, "", 0, kFieldColumn, kIdcDualWatchBox},
    {kIdcPri2DualWatchLabel, ControlKind::Label, "PRI-&2 DW", 1, kLabelColumn, kIdcDualWatchBox},
    {kIdcPri2DualWatch, ControlKind::Combo, "", 1, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchTimeLabel, ControlKind::Label, "&Dual Watch Time", 2, kLabelColumn, kIdcDualWatchBox},
    {kIdcDualWatchTime, ControlKind::Combo, "", 2, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchResumeTime1Label, ControlKind::Label, "Dual Watch &Resume Time 1", 3, kLabelColumn,
     kIdcDualWatchBox},
    {kIdcDualWatchResumeTime1, ControlKind::Combo, "", 3, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchResumeTime2Label, ControlKind::Label, "Dual Watch Resume &Time 2", 4, kLabelColumn,
     kIdcDualWatchBox},
    {kIdcDualWatchResumeTime2, ControlKind::Combo, "", 4, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchTalkBackLabel, ControlKind::Label, "Dual Watch Talk &Back", 5, kLabelColumn,
     kIdcDualWatchBox},
    {kIdcDualWatchTalkBack, ControlKind::Combo, "", 5, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchRevertChLabel, ControlKind::Label, "Dual Watch Re&vert CH", 6, kLabelColumn,
     kIdcDualWatchBox},
    {kIdcDualWatchRevertCh, ControlKind::Combo, "", 6, kFieldColumn, kIdcDualWatchBox},
    {kIdcFmScanPri2OverwriteLabel, ControlKind::Label, "FM Scan PRI-2 Over&write", 7, kLabelColumn,
     kIdcDualWatchBox},
    {kIdcFmScanPri2Overwrite, ControlKind::Combo, "", 7, kFieldColumn, kIdcDualWatchBox},
    {kIdcPri2ChannelBeepLabel, ControlKind::Label, "PRI-2 &CH Beep", 8, kLabelColumn, kIdcDualWatchBox},
    {kIdcPri2ChannelBeep, ControlKind::Combo, "", 8, kFieldColumn, kIdcDualWatchBox},
    {kIdcDualWatchBeepLabel, ControlKind::Label, "Dual Watch B&eep", 9, kLabelColumn, kIdcDualWatchBox},
    {kIdcDualWatchBeep, ControlKind::Combo, "", 9, kFieldColumn, kIdcDualWatchBox},
};

// The row number counts within the parent named in the last column: the three group boxes are rows
// 0, 1 and 2 of the page, and the numbering starts again at 0 inside each box. An ampersand marks
// the mnemonic letter of a label.
const ControlRow kMiscDlgPage2Controls[] = {
    {kIdcSubAudioBox, ControlKind::GroupBox, "Sub Audio/Signaling", 0, 0, kNoGroup},
    {kIdcTraxModeLabel, ControlKind::Label, "&TRAX Mode", 0, kLabelColumn, kIdcSubAudioBox},
    {kIdcTraxMode, ControlKind::Combo, "", 0, kFieldColumn, kIdcSubAudioBox},
    {kIdcTraxBeepLabel, ControlKind::Label, "TRAX Bee&p", 1, kLabelColumn, kIdcSubAudioBox},
    {kIdcTraxBeep, ControlKind::Combo, "", 1, kFieldColumn, kIdcSubAudioBox},
    {kIdcTraxTxTimeLabel, ControlKind::Label, "TRAX T&X Time", 2, kLabelColumn, kIdcSubAudioBox},
    {kIdcTraxTxTime, ControlKind::Combo, "", 2, kFieldColumn, kIdcSubAudioBox},
    {kIdcCtcssTailEliminationLabel, ControlKind::Label, "&CTCSS Tail Elimination", 3, kLabelColumn,
     kIdcSubAudioBox},
    {kIdcCtcssTailElimination, ControlKind::Combo, "", 3, kFieldColumn, kIdcSubAudioBox},
    {kIdcTailEliminationTimeLabel, ControlKind::Label, "Tail &Elimination Time", 4, kLabelColumn,
     kIdcSubAudioBox},
    {kIdcTailEliminationTime, ControlKind::Combo, "", 4, kFieldColumn, kIdcSubAudioBox},
    {kIdcBellLabel, ControlKind::Label, "&Bell", 5, kLabelColumn, kIdcSubAudioBox},
    {kIdcBell, ControlKind::Combo, "", 5, kFieldColumn, kIdcSubAudioBox},
    {kIdcClockShiftBox, ControlKind::GroupBox, "Clock Shift Width", 1, 0, kNoGroup},
    {kIdcClockShiftRxPositiveLabel, ControlKind::Label, "RX (Positive)", 0, kLabelColumn, kIdcClockShiftBox},
    {kIdcClockShiftRxPositive, ControlKind::Edit, "", 0, kFieldColumn, kIdcClockShiftBox},
    {kIdcClockShiftRxPositiveUnit, ControlKind::Label, "ppm", 0, kUnitColumn, kIdcClockShiftBox},
    {kIdcClockShiftRxNegativeLabel, ControlKind::Label, "RX (Negative)", 1, kLabelColumn, kIdcClockShiftBox},
    {kIdcClockShiftRxNegative, ControlKind::Edit, "", 1, kFieldColumn, kIdcClockShiftBox},
    {kIdcClockShiftRxNegativeUnit, ControlKind::Label, "ppm", 1, kUnitColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxPositiveLabel, ControlKind::Label, "TX (Positive)", 2, kLabelColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxPositive, ControlKind::Edit, "", 2, kFieldColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxPositiveUnit, ControlKind::Label, "ppm", 2, kUnitColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxNegativeLabel, ControlKind::Label, "TX (Negative)", 3, kLabelColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxNegative, ControlKind::Edit, "", 3, kFieldColumn, kIdcClockShiftBox},
    {kIdcClockShiftTxNegativeUnit, ControlKind::Label, "ppm", 3, kUnitColumn, kIdcClockShiftBox},
    {kIdcMobileBox, ControlKind::GroupBox, "Mobile", 2, 0, kNoGroup},
    {kIdcExternalPttLabel, ControlKind::Label, "External PT&T", 0, kLabelColumn, kIdcMobileBox},
    {kIdcExternalPtt, ControlKind::Combo, "", 0, kFieldColumn, kIdcMobileBox},
    {kIdcHookFunctionLabel, ControlKind::Label, "Hoo&k Function", 1, kLabelColumn, kIdcMobileBox},
    {kIdcHookFunction, ControlKind::Combo, "", 1, kFieldColumn, kIdcMobileBox},
    {kIdcOffHookScanLabel, ControlKind::Label, "O&FF Hook Scan", 2, kLabelColumn, kIdcMobileBox},
    {kIdcOffHookScan, ControlKind::Combo, "", 2, kFieldColumn, kIdcMobileBox},
    {kIdcOffHookSignalingLabel, ControlKind::Label, "OFF Hook Si&gnaling", 3, kLabelColumn, kIdcMobileBox},
    {kIdcOffHookSignaling, ControlKind::Combo, "", 3, kFieldColumn, kIdcMobileBox},
    {kIdcOffHookCall4Label, ControlKind::Label, "OFF Hook Call &4", 4, kLabelColumn, kIdcMobileBox},
    {kIdcOffHookCall4, ControlKind::Combo, "", 4, kFieldColumn, kIdcMobileBox},
    {kIdcOnHookCall5Label, ControlKind::Label, "ON Hook Call &5", 5, kLabelColumn, kIdcMobileBox},
    {kIdcOnHookCall5, ControlKind::Combo, "", 5, kFieldColumn, kIdcMobileBox},
    {kIdcIgnitionSenseLabel, ControlKind::Label, "&Ignition Sense", 6, kLabelColumn, kIdcMobileBox},
    {kIdcIgnitionSense, ControlKind::Combo, "", 6, kFieldColumn, kIdcMobileBox},
    {kIdcHornAlertTimeLabel, ControlKind::Label, "&Horn Alert Time", 7, kLabelColumn, kIdcMobileBox},
    {kIdcHornAlertTime, ControlKind::Combo, "", 7, kFieldColumn, kIdcMobileBox},
    {kIdcHornAlertOneTimeLabel, ControlKind::Label, "Horn Alert &One Time", 8, kLabelColumn, kIdcMobileBox},
    {kIdcHornAlertOneTime, ControlKind::Combo, "", 8, kFieldColumn, kIdcMobileBox},
};

// The PRI-1 field is picked from a list of what the groups hold (BuildPri1Rows).
constexpr FieldKeys kMiscPage1FieldKeys[] = {
    {kIdcPri1Field,
     "a click, a double click and Enter: pick it from a list of Disable, then CNV-001 to CNV-640 for each "
     "conventional channel in a group, and, with the LTR firmware variant or in Manufacture Mode, LTR-001 to "
     "LTR-250 for each LTR group record in a group; on a radio with a display each is followed by its TAG "
     "(CNV-001 :TAG)"},
};

// The designated initialisers must stay in the order in which the members are declared. The
// restriction table named here is also what BuildHtml cuts into printed sections, so the order of
// its rows matters for printing too.
const SettingsPageForm kMiscDlgPage1Form{
    .tables = {.name = "Misc1",
               .formId = kMiscPage1FormId,
               .controls = kMiscDlgPage1Controls,
               .bindings = MiscPage1Bindings(),
               .edits = MiscPage1EditTable,
               .restrictions = MiscPage1RestrictionTable,
               .fieldKeys = kMiscPage1FieldKeys,
               .fieldRefusals = &MiscPage1Refusals,
               .ruleGates = &MiscPage1RuleGates,
               .choiceVariants = &MiscPage1ChoiceVariants},
    .placementSection = nullptr,
};

// Field keys, field refusals and choice variants are not given for this page and keep their
// default values.
const SettingsPageForm kMiscDlgPage2Form{
    .tables = {.name = "Misc2",
               .formId = kMiscPage2FormId,
               .controls = kMiscDlgPage2Controls,
               .bindings = MiscPage2Bindings(),
               .edits = MiscPage2EditTable,
               .restrictions = MiscPage2RestrictionTable,
               .ruleGates = &MiscPage2RuleGates},
    .placementSection = nullptr,
};

// Describes only the frame around the tabs; the bindings, edit limits and restrictions belong to
// the tables of the two pages.
const PageTables kMiscDlgDialogTables{
    .name = "Miscellaneous", .formId = kMiscFormId, .controls = TabDialogControls()};

// The power-on group combo drives the channel combo, which the condition combo reaches through it.
ControlWidgetFactory MakePage1Factory()
{
    // Each slot holds the address of a combo that is created on first request and handed out again
    // afterwards. Asking for the condition combo first creates the channel combo, then the group
    // combo, then itself; the later rows for group and channel get those same two objects. Without
    // the slots the combos on the page would not be the ones the condition drives. They are shared
    // pointers because the returned factory outlives this function, and since a slot is filled
    // once, a factory serves a single page.
    auto channel = std::make_shared<ChListCombo*>(nullptr);
    auto group = std::make_shared<ZoneListCombo*>(nullptr);
    auto pairedChannel = [channel] { return *channel != nullptr ? *channel : (*channel = new ChListCombo); };
    auto pairedGroup = [group, pairedChannel] {
        return *group != nullptr ? *group : (*group = new ZoneListCombo(pairedChannel()));
    };
    return [pairedChannel, pairedGroup](const ControlRow& row) -> QWidget* {
        switch (row.id) {
        case kIdcPri1Field:
            return new Pri1Field;
        case kIdcPowerOnCondition:
            return new PowerOnCondCombo(pairedGroup());
        case kIdcPowerOnGroup:
            return pairedGroup();
        case kIdcPowerOnChannel:
            return pairedChannel();
        // No custom widget for this row.
        default:
            return nullptr;
        }
    };
}

// The rows of a restriction table from the row of `first` up to the row of `next` (or the table's end),
// closed by an end row: one printed section of a page.
std::vector<RestrictionEntry> TableSection(const RestrictionEntry* table, int first, int next)
{
    // `next` is tested before `first`, so the row of `next` is left out. If `first` is missing, or
    // `next` comes before it, the result is the end row alone. Passing kRestrictionTableEnd as
    // `next` takes everything to the end, because the loop stops at that row before the
    // comparison.
    std::vector<RestrictionEntry> rows;
    bool inside = false;
    for (const RestrictionEntry* row = table; row->controlId != kRestrictionTableEnd; ++row) {
        if (row->controlId == next)
            break;
        inside = inside || row->controlId == first;
        if (inside)
            rows.push_back(*row);
    }
    // Callers pass only `rows.data()`, without a length, so the end row must be there even for an
    // empty section.
    rows.push_back({kRestrictionTableEnd, 0, nullptr});
    return rows;
}

// A section's colgroup and its heading: the title of its group box, across every column.
std::string SectionHeader(ControlPane& controls, int groupBox, int columns)
{
    // The heading is read from the group box on the page, so the print carries the same title as
    // the screen. `columns` must be the column count of the table being rendered, as it sets both
    // the colgroup and the width of the heading cell.
    const std::string span = std::to_string(columns);
    std::string out = "<colgroup span=\"" + span + "\"></colgroup>\n";
    HtmlTag row(out, "tr");
    HtmlTag cell(out, "th", "colspan=\"" + span + "\"");
    out += TextToHtml(controls.GetDlgItemText(groupBox));
    return out;
}

// Belongs to the extra row that BuildHtml of page 1 inserts. It stands at namespace scope because
// the entry refers to the array and does not hold its own copy.
constexpr std::uint8_t kAlwaysPrinted[15] = {};

// Misc 2 prints in three sections, each under its group box.
struct MiscDlgPrintSection {
    // The first row is part of the section; the row of nextSectionRow is not and belongs to the
    // section after it.
    int firstRow;
    int nextSectionRow;
    int groupBox;
};
// The order here is the print order, and sectionCount_ walks through it. Each section ends where
// the next begins, so a new first row must be entered in two places. The last section runs up to a
// kIdcMobileBox row or, if there is none, to the table's end. Adding a section also means raising
// the limit of 2 in RenderExtraSection and RenderCaptionHeader.
constexpr MiscDlgPrintSection kPage2Sections[] = {
    {kIdcTraxModeLabel, kIdcClockShiftRxPositiveLabel, kIdcSubAudioBox},
    {kIdcClockShiftRxPositiveLabel, kIdcExternalPttLabel, kIdcClockShiftBox},
    {kIdcExternalPttLabel, kIdcMobileBox, kIdcMobileBox},
};

} // namespace

// --- Page 1 -----------------------------------------------------------------------------------------------

CMiscPage1Dlg::CMiscPage1Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kMiscDlgPage1Form, image, MakePage1Factory(), parent),
      channel_(Controls().GetCustom<ChListCombo>(kIdcPowerOnChannel)),
      group_(Controls().GetCustom<ZoneListCombo>(kIdcPowerOnGroup)),
      condition_(Controls().GetCustom<PowerOnCondCombo>(kIdcPowerOnCondition)),
      pri1_(Controls().GetCustom<Pri1Field>(kIdcPri1Field))
{
    // The base constructor has already built the controls through the factory, so the pointers
    // fetched in the initialisers can be used here. The callback captures the page, which is also
    // where the field lives.
    pri1_->onPick = [this] { PickListValue(kIdcPri1Field); };
}

// The rows depend on the image and on the access level. The first row is "Disable", which is why
// lookups that find nothing fall back to index 0.
void CMiscPage1Dlg::BuildPri1List()
{
    pri1Rows_ = BuildPri1Rows(Image(), g_accessLevel, TranslateFixedText("Disable"));
}

// Fills the lists that RunDependentHandlers and LoadPowerOn select from, so it has to run before
// them. The group combo gets its names before the condition combo is attached, as applying a
// condition acts on the group rows.
void CMiscPage1Dlg::AttachSpecialControls()
{
    const ST_DISPDATA* names = MiscGroupNames(Image());
    // Warnings stay off until RunDependentHandlers has finished, so a stored condition that cannot
    // be met is replaced silently while the page loads.
    group_->warningsEnabled = false;
    group_->Attach(names, Image());
    BuildPri1List();
    condition_->Attach(MiscPowerOnConditionOptions, Image());
}

void CMiscPage1Dlg::RunDependentHandlers()
{
    // A stored PRI-1 value that is not in the list gives a negative index and is shown as the
    // first row. The list must already be built, since an empty one has no row 0 to fall back to.
    const int pri1 = GetPri1Selection(Image(), pri1Rows_.data());
    const int row = FindOptionIndex(pri1Rows_.data(), pri1);
    pri1_->setText(QString::fromStdString(pri1Rows_[static_cast<std::size_t>(std::max(row, 0))].text));
    LoadPowerOn();
    // From here on a refused condition is the person's and is reported.
    group_->warningsEnabled = true;
}

// Shows the stored condition, group and slot among the rows the pair offers; a condition the pair cannot
// satisfy falls back to "Backup" without a warning.
void CMiscPage1Dlg::LoadPowerOn()
{
    // Reset before anything is selected, so that a refused stored condition falls back to the
    // default and not to one accepted in an earlier load.
    condition_->acceptedCondition = condition_->defaultCondition;
    // The selection fails when the stored condition has no row, for example because Attach hid it.
    // The group combo is still given a mode in that case, as its handler would otherwise not have
    // run.
    if (condition_->SelectValue(ShownPowerOnCondition(Image())))
        condition_->OnSelectionChanged();
    else
        condition_->ApplyCondition(kPowerOnBackup, false);
    // The order follows the dependency: the condition decides which groups are offered, and the
    // group decides which channels. Selecting the channel before the group handler has run would
    // search the wrong rows.
    if (group_->SelectValue(GetPowerOnGroup(Image())))
        group_->OnSelectionChanged();
    channel_->SelectValue(GetPowerOnChannel(Image()));
}

// The base class stores the bound fields first; the three power-on values are then handed over
// together, because group and channel have a meaning only along with the condition. PRI-1 is
// absent here because PickListValue has already stored it.
void CMiscPage1Dlg::SaveToImage()
{
    SettingsPageDlg::SaveToImage();
    SavePowerOnSelection(
        Image(), {condition_->GetSelectedValue(), group_->GetSelectedValue(), channel_->GetSelectedValue()});
}

void CMiscPage1Dlg::PickListValue(int controlId)
{
    const std::string caption = StripMnemonic(Controls().GetDlgItem(kIdcPri1FieldLabel)->GetWindowText());
    // The field keeps only its text, so the current row is found by comparing texts; a text
    // without a match starts the list at row 0.
    const int current = std::max(FindOptionIndexByText(pri1Rows_.data(), pri1_->text().toStdString()), 0);
    int chosen = current;
    // Cancelling, or confirming the row already shown, leaves the image and the power-on combos
    // untouched.
    if (RunPopupDlg(chosen, caption, pri1Rows_.data(), current, MakeTextId(0, kMiscPage1FormId, controlId)) !=
            kIdOk ||
        chosen == current)
        return;
    const ST_DISPDATA& row = pri1Rows_[static_cast<std::size_t>(chosen)];
    pri1_->setText(QString::fromStdString(row.text));
    // Stored before the condition is run again, so that the check below works with the new PRI-1
    // and not the old one.
    SetPri1Selection(Image(), row.value);
    condition_->pri1Changed = true;
    // Only the PRI-1 condition has to be checked again at once; with another one selected, the
    // flag alone makes the group rows follow when PRI-1 is chosen later. If the new pick cannot
    // satisfy the condition, OnSelectionChanged falls back to the default.
    if (condition_->GetSelectedValue() == kPowerOnPri1Ch)
        condition_->OnSelectionChanged();
}

// These two edits are clamped on leaving them and not during typing, when a half-entered number
// may be out of range. A widget that is not an HEditBase gives a null cast and is skipped.
void CMiscPage1Dlg::OnEditKillFocus(int controlId)
{
    if (controlId == kIdcDefaultSplit || controlId == kIdcAfMinimumVolume)
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId)))
            edit->ClampValue();
}

std::unique_ptr<CRestraction> CMiscPage1Dlg::CreateRestraction()
{
    return std::make_unique<CMiscPage1Dlg_Restraction>(&Controls(), Image());
}

// Prints the rows before the Dual Watch group as the main table and leaves that group to
// RenderExtraSection.
std::string CMiscPage1Dlg::BuildHtml(const Byte* image)
{
    std::vector<RestrictionEntry> main =
        TableSection(MiscPage1RestrictionTable, kIdcPri1FieldLabel, kIdcPri1DualWatchLabel);
    // The extra row marks where the Dual Watch section goes. It is inserted in front of the end
    // row, since a row behind it would not be reached; `end() - 1` is valid because TableSection
    // always adds that end row.
    main.insert(main.end() - 1, RestrictionEntry{kExtraSectionRowId, 0, kAlwaysPrinted});
    printingSection_ = false;
    return RenderControls(image, 2, main.data());
}

std::string CMiscPage1Dlg::RenderExtraSection(const Byte* image)
{
    const std::vector<RestrictionEntry> dualWatch =
        TableSection(MiscPage1RestrictionTable, kIdcPri1DualWatchLabel, kRestrictionTableEnd);
    // Set only around the nested rendering, so that RenderCaptionHeader gives the group box title
    // for this section and the normal page caption for the surrounding table.
    printingSection_ = true;
    std::string out = RenderControls(image, 2, dualWatch.data());
    printingSection_ = false;
    return out;
}

std::string CMiscPage1Dlg::RenderCaptionHeader(const Byte* image, int columns)
{
    return printingSection_ ? SectionHeader(Controls(), kIdcDualWatchBox, columns)
                            : SettingsPageDlg::RenderCaptionHeader(image, columns);
}

// --- Page 2 -----------------------------------------------------------------------------------------------

CMiscPage2Dlg::CMiscPage2Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kMiscDlgPage2Form, image, nullptr, parent)
{
}

// Applied on loading as well as in OnCommand, so the controls that depend on the hook function
// match the stored value before the user changes anything.
void CMiscPage2Dlg::RunDependentHandlers()
{
    ApplyHookFunctionRule(Frame());
}

void CMiscPage2Dlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles each event first; the rule is then applied only for a new selection
    // in the Hook Function combo.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcHookFunction)
        ApplyHookFunctionRule(Frame());
}

std::string CMiscPage2Dlg::BuildHtml(const Byte* image)
{
    // Starts the count again for each print. Left at 3 from the last one, it would give every
    // section the Mobile rows and headings, and the page caption would be missing.
    sectionCount_ = 0;
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        // Must come before the loop: while the count is 0, RenderCaptionHeader returns the page
        // caption instead of a section heading.
        out += RenderCaptionHeader(image, 2);
        for (std::size_t i = 0; i < std::size(kPage2Sections); ++i) {
            HtmlTag row(out, "tr");
            HtmlTag cell(out, "td", "colspan=\"2\"");
            // Each call prints the next section and advances the count itself, so the loop index
            // serves only to make one call per section.
            out += RenderExtraSection(image);
        }
    }
    return out;
}

// The mobile section prints only where its last label counts as shown.
std::string CMiscPage2Dlg::RenderExtraSection(const Byte* image)
{
    const MiscDlgPrintSection& section = kPage2Sections[std::min<std::size_t>(sectionCount_, 2)];
    // Advanced before rendering, which is why RenderCaptionHeader subtracts 1. In the first call
    // the count goes from 0 to 1, and the heading is taken from index 1 - 1 = 0, the Sub Audio
    // box.
    ++sectionCount_;
    const std::vector<RestrictionEntry> rows =
        TableSection(MiscPage2RestrictionTable, section.firstRow, section.nextSectionRow);
    // One label decides for the whole section, judged by the radio type of the image being
    // printed. If it is hidden or not among the rows, the section is empty text, though the caller
    // has already opened its row and cell.
    if (section.groupBox == kIdcMobileBox) {
        const auto lastLabel = std::find_if(rows.begin(), rows.end(), [](const RestrictionEntry& row) {
            return row.controlId == kIdcHornAlertOneTimeLabel;
        });
        if (lastLabel == rows.end() ||
            !IsRestrictedControlShown(GetRadioType(image), *lastLabel, restriction.get()))
            return {};
    }
    return RenderControls(image, 2, rows.data());
}

std::string CMiscPage2Dlg::RenderCaptionHeader(const Byte* image, int columns)
{
    if (sectionCount_ == 0)
        return SettingsPageDlg::RenderCaptionHeader(image, columns);
    const std::size_t section = std::min<std::size_t>(sectionCount_ - 1, 2);
    return SectionHeader(Controls(), kPage2Sections[section].groupBox, columns);
}

// --- The dialog -------------------------------------------------------------------------------------------

CMiscDlg::CMiscDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kMiscFormId, kMiscSection, TabDialogControls(), {"Misc 1", "Misc 2"}, parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("Miscellaneous"));
}

// The order must match the tab titles given to the constructor. Both pages work on the same image,
// which the dialog only points to and does not own.
std::array<std::unique_ptr<SettingsPageDlg>, 2> CMiscDlg::CreatePages()
{
    return {std::make_unique<CMiscPage1Dlg>(image_), std::make_unique<CMiscPage2Dlg>(image_)};
}

const PageTables& MiscTables()
{
    return kMiscDlgDialogTables;
}

const PageTables& MiscPage1Tables()
{
    return kMiscDlgPage1Form.tables;
}

const PageTables& MiscPage2Tables()
{
    return kMiscDlgPage2Form.tables;
}

// The caller owns the returned dialog; the image stays the caller's and must outlive it.
std::unique_ptr<TableDialog> CreateMiscDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMiscDlg>(image, parent);
}

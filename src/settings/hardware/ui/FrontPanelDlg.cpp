/*
 * Builds the two pages of the front panel dialog from static control tables and adds the behaviour
 * the tables can't express. The panel page wires its two coupled combos together in
 * AttachSpecialControls, which has to run before RunDependentHandlers, since the coupling does
 * nothing while no partner is set. It also swaps the Rotary SW Action list when the stored value
 * has no row of its own. The dialog hands one image to both pages and compares the shown 1 Group
 * Mode with the stored one before saving; the result, kept in oneGroupTurnedOn_, decides whether
 * the groups are rebuilt after saving.
 */
#include "settings/hardware/ui/FrontPanelDlg.h"

#include "core/CoreHooks.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/hardware/ui/FrontPanelCombos.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

namespace {

using enum ControlKind;

// The number after the text is the line on the page: a label, its field and any unit share it, as
// the three VOX Attack Time rows share 11. The two DynamicCombo rows are the ones CreatePanelCombo
// makes widgets for.
const ControlRow kFrontPanelPage1Controls[] = {
    {kIdcFpPttLockLabel, Label, "PT&T Lock", 0, kLabelColumn, kNoGroup},
    {kIdcFpPttLock, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcFpDialLockLabel, Label, "&Dial Lock", 1, kLabelColumn, kNoGroup},
    {kIdcFpDialLock, Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcFpKeyLockLabel, Label, "&Key Lock", 2, kLabelColumn, kNoGroup},
    {kIdcFpKeyLock, Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcFpInternalMicGainLabel, Label, "&Internal Mic Gain", 3, kLabelColumn, kNoGroup},
    {kIdcFpInternalMicGain, Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcFpExtMicGain1Label, Label, "Ext MIC Gain&1 (Normal)", 4, kLabelColumn, kNoGroup},
    {kIdcFpExtMicGain1, Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcFpExtMicGain2Label, Label, "Ext MIC Gain&2 (Flat)", 5, kLabelColumn, kNoGroup},
    {kIdcFpExtMicGain2, Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcFpRotarySelectorModeLabel, Label, "&Rotary Selector Mode", 6, kLabelColumn, kNoGroup},
    {kIdcFpRotarySelectorMode, Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcFpChSelectorChModeLabel, Label, "&CH Selector CH Mode", 7, kLabelColumn, kNoGroup},
    {kIdcFpChSelectorChMode, DynamicCombo, "", 7, kFieldColumn, kNoGroup},
    {kIdcFpOneGroupModeLabel, Label, "1 &Group Mode", 8, kLabelColumn, kNoGroup},
    {kIdcFpOneGroupMode, DynamicCombo, "", 8, kFieldColumn, kNoGroup},
    {kIdcFpRotarySwActionLabel, Label, "R&otary SW Action", 9, kLabelColumn, kNoGroup},
    {kIdcFpRotarySwAction, Combo, "", 9, kFieldColumn, kNoGroup},
    {kIdcFpVoxMicSelectLabel, Label, "&VOX MIC Select", 10, kLabelColumn, kNoGroup},
    {kIdcFpVoxMicSelect, Combo, "", 10, kFieldColumn, kNoGroup},
    {kIdcFpVoxAttackTimeLabel, Label, "VOX Attac&k Time", 11, kLabelColumn, kNoGroup},
    {kIdcFpVoxAttackTime, Edit, "", 11, kFieldColumn, kNoGroup},
    {kIdcFpVoxAttackTimeUnit, Label, "msec", 11, kUnitColumn, kNoGroup},
    {kIdcFpVoxReleaseTimeLabel, Label, "&VOX Release Time", 12, kLabelColumn, kNoGroup},
    {kIdcFpVoxReleaseTime, Edit, "", 12, kFieldColumn, kNoGroup},
    {kIdcFpVoxReleaseTimeUnit, Label, "msec", 12, kUnitColumn, kNoGroup},
    {kIdcFpKeyHoldingTimeLabel, Label, "Key &Holding Time", 13, kLabelColumn, kNoGroup},
    {kIdcFpKeyHoldingTime, Combo, "", 13, kFieldColumn, kNoGroup},
    {kIdcFpPanelLedALabel, Label, "Panel LED &A", 14, kLabelColumn, kNoGroup},
    {kIdcFpPanelLedA, Combo, "", 14, kFieldColumn, kNoGroup},
    {kIdcFpPanelLedBLabel, Label, "Panel LED &B", 15, kLabelColumn, kNoGroup},
    {kIdcFpPanelLedB, Combo, "", 15, kFieldColumn, kNoGroup},
    {kIdcFpUserLedOnTimeLabel, Label, "User LED ON Time", 16, kLabelColumn, kNoGroup},
    {kIdcFpUserLedOnTime, Edit, "", 16, kFieldColumn, kNoGroup},
    {kIdcFpUserLedOnTimeUnit, Label, "msec", 16, kUnitColumn, kNoGroup},
    {kIdcFpUserLedOffTimeLabel, Label, "User LED OFF Time", 17, kLabelColumn, kNoGroup},
    {kIdcFpUserLedOffTime, Edit, "", 17, kFieldColumn, kNoGroup},
    {kIdcFpUserLedOffTimeUnit, Label, "msec", 17, kUnitColumn, kNoGroup},
    {kIdcFpLcdContrastLabel, Label, "&LCD Contrast", 18, kLabelColumn, kNoGroup},
    {kIdcFpLcdContrast, Combo, "", 18, kFieldColumn, kNoGroup},
};

// Each label's id is worked out as its combo's id less kFpLedLabelOffset, so a new LED row needs a
// combo id whose offset counterpart is also free.
const ControlRow kFrontPanelPage2Controls[] = {
    {kIdcFpLowBatteryLed - kFpLedLabelOffset, Label, "&Low Battery", 0, kLabelColumn, kNoGroup},
    {kIdcFpLowBatteryLed, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcFpTxLed - kFpLedLabelOffset, Label, "&TX", 1, kLabelColumn, kNoGroup},
    {kIdcFpTxLed, Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcFpSqlOpenBusyLed - kFpLedLabelOffset, Label, "S&QL Open / Busy", 2, kLabelColumn, kNoGroup},
    {kIdcFpSqlOpenBusyLed, Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcFpMonitorLed - kFpLedLabelOffset, Label, "&Monitor", 3, kLabelColumn, kNoGroup},
    {kIdcFpMonitorLed, Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcFpScanLed - kFpLedLabelOffset, Label, "&Scan", 4, kLabelColumn, kNoGroup},
    {kIdcFpScanLed, Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcFpGroup2Led - kFpLedLabelOffset, Label, "Group-&2", 5, kLabelColumn, kNoGroup},
    {kIdcFpGroup2Led, Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcFpEncryptionLed - kFpLedLabelOffset, Label, "&Encryption", 6, kLabelColumn, kNoGroup},
    {kIdcFpEncryptionLed, Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcFpLowPowerLed - kFpLedLabelOffset, Label, "Low &Power", 7, kLabelColumn, kNoGroup},
    {kIdcFpLowPowerLed, Combo, "", 7, kFieldColumn, kNoGroup},
    {kIdcFpVoxLed - kFpLedLabelOffset, Label, "&VOX", 8, kLabelColumn, kNoGroup},
    {kIdcFpVoxLed, Combo, "", 8, kFieldColumn, kNoGroup},
};

// The controls, bindings and restrictions describe the same control ids, so a control added to one
// table usually needs its row in the others. The edit table is there for the four Edit rows: two
// VOX times and two user LED times.
const SettingsPageForm kFrontPanelPage1Form{
    .tables = {.name = "FrontPanelPanel",
               .formId = kFrontPanelPage1FormId,
               .controls = kFrontPanelPage1Controls,
               .bindings = FrontPanelPage1Bindings(),
               .edits = FrontPanelEditTable,
               .restrictions = FrontPanelPage1RestrictionTable,
               .fieldRefusals = &FrontPanelPage1Questions,
               .ruleGates = &FrontPanelPage1RuleGates},
    .placementSection = nullptr,
};

// This page has labels and combos only, so no edit table is named; members left out of a
// designated initializer take their defaults.
const SettingsPageForm kFrontPanelPage2Form{
    .tables = {.name = "FrontPanelLedColor",
               .formId = kFrontPanelPage2FormId,
               .controls = kFrontPanelPage2Controls,
               .bindings = FrontPanelPage2Bindings(),
               .restrictions = FrontPanelPage2RestrictionTable,
               .ruleGates = &FrontPanelPage2RuleGates},
    .placementSection = nullptr,
};

// The outer dialog contributes only its tab dialog controls; bindings and restrictions belong to
// the two pages.
const PageTables kFrontPanelTables{
    .name = "FrontPanel", .formId = kFrontPanelFormId, .controls = TabDialogControls()};

// The page constructor casts these two widgets statically to the types created here, so a
// different type for either id would make those casts undefined. Any other row gets null, meaning
// no special widget. The new widgets have no parent yet; the control pane takes them over.
QWidget* CreatePanelCombo(const ControlRow& row)
{
    if (row.id == kIdcFpChSelectorChMode)
        return new CHSelectorCombo;
    if (row.id == kIdcFpOneGroupMode)
        return new OneGroupModeCombo;
    return nullptr;
}

constexpr int kFrontPanelDlgOneGroupModeOn = 1;
constexpr int kRotarySwActionDefault = 0;
// An option value, not a list position: in the plain list OnRotarySwActionChanged selects position
// 1 for it.
constexpr int kRotarySwActionEncoder = 2;

} // namespace

// The base class is constructed before the members, so the pane can already be asked for the two
// combos. Both pointers are borrowed and last only as long as the pane's widgets.
CFrontPanelPage1Dlg::CFrontPanelPage1Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kFrontPanelPage1Form, image, &CreatePanelCombo, parent),
      chSelector_(static_cast<CHSelectorCombo*>(Controls().GetWidget(kIdcFpChSelectorChMode))),
      oneGroup_(static_cast<OneGroupModeCombo*>(Controls().GetWidget(kIdcFpOneGroupMode)))
{
}

// Reads the control rather than the image, which lets ConfirmOk compare the choice on screen with
// the value still stored.
int CFrontPanelPage1Dlg::ShownOneGroupMode()
{
    return Frame().SelectedValue(kIdcFpOneGroupMode);
}

void CFrontPanelPage1Dlg::AttachSpecialControls()
{
    // From here on a change of 1 Group Mode reaches the other combo; without a partner
    // OnSelectionChanged returns at once.
    oneGroup_->SetPartner(chSelector_);
    oneGroup_->SetItemTable(FrontPanelOneGroupModeOptions);
    chSelector_->SetItemTable(FrontPanelChSelectorChModeOptions);
    // Has to be set before the first coupling, which enables the combo only when 1 Group Mode is
    // off and this flag is true.
    chSelector_->SetSelectable(IsChSelectorChModeSelectable(Image()));
    // Values are looked up in the rows listed now, not in the full option table, because hiding a
    // row shifts positions: when "All Group" is the only row it sits at position 0, whatever its
    // place in the full table.
    Frame().UseVisibleRows(kIdcFpChSelectorChMode, chSelector_->VisibleRows());
}

void CFrontPanelPage1Dlg::RunDependentHandlers()
{
    // The rows CH Selector CH Mode offers follow the loaded 1 Group Mode; the mode is shown among them.
    oneGroup_->OnSelectionChanged();
    // Where the option unit fixes the mode, the stored value is passed over and 0 is shown
    // instead; the image is not changed here.
    const int chMode = IsChSelectorModeFixedByOptionUnit(Image()) ? 0 : GetChSelectorChMode(Image());
    Frame().ShowComboValue(kIdcFpChSelectorChMode, chMode);
}

// A negative selection means loading found no row for the stored action. Both conditions are
// needed: a radio without the action may be blank too, and must not be offered the extra list.
void CFrontPanelPage1Dlg::FinishLoading()
{
    // A portable that knows the action may hold its own default, which no row of the list names.
    if (Controls().GetDlgItemCurSel(kIdcFpRotarySwAction) < 0 && IsRotarySwActionAvailable(Image()))
        OfferRotarySwActionDefault();
}

void CFrontPanelPage1Dlg::OfferRotarySwActionDefault()
{
    ST_DISPDATA* table = FrontPanelRotarySwActionDefaultOptions;
    // The texts are saved first because localising replaces them in the table itself.
    SaveOriginalTexts(table);
    LocalizeTable(table, MakeTextId(0, kFrontPanelPage1FormId, kIdcFpRotarySwAction));
    ComboControl* combo = Controls().GetComboBox(kIdcFpRotarySwAction);
    // The combo still holds the plain list at this point, so it is emptied before the list with
    // "Default" goes in.
    combo->ResetContent();
    FillComboFromOptions(combo, table, kRotarySwActionDefault);
    combo->SetCurSel(0);
}

// The first choice leaves the list with "Default" for the plain one, on the entry chosen ("SW" for
// "Default").
void CFrontPanelPage1Dlg::OnRotarySwActionChanged()
{
    ComboControl* combo = Controls().GetComboBox(kIdcFpRotarySwAction);
    // The row count is the only sign of which list is up, so the two option tables must differ in
    // length. Once the plain list is in place the counts no longer match and later changes return
    // here.
    if (combo->GetCount() != CountOptionRows(FrontPanelRotarySwActionDefaultOptions))
        return;
    const int position = combo->GetCurSel();
    // The position can index the table directly because the combo was filled from that same table
    // in order. With nothing selected, -1 stands for no value.
    const int chosen = position >= 0 ? FrontPanelRotarySwActionDefaultOptions[position].value : -1;
    combo->ResetContent();
    FillComboFromOptions(combo, FrontPanelRotarySwActionOptions, chosen);
    // Value 2 selects position 1; anything else, including "Default" (0) and no selection (-1),
    // falls to position 0.
    combo->SetCurSel(chosen == kRotarySwActionEncoder ? 1 : 0);
}

void CFrontPanelPage1Dlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles every event first; only then may the rotary list be replaced. The 1
    // Group Mode coupling needs no branch here, as the combo runs it from its own
    // OnSelectionChanged.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcFpRotarySwAction)
        OnRotarySwActionChanged();
}

std::unique_ptr<CRestraction> CFrontPanelPage1Dlg::CreateRestraction()
{
    // The object works on this page's live controls and image through plain pointers, so it must
    // not outlive the page.
    return std::make_unique<CFrontPanelPage1Dlg_Restraction>(&Controls(), Image());
}

// No row here needs a special widget, hence the empty factory.
CFrontPanelPage2Dlg::CFrontPanelPage2Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kFrontPanelPage2Form, image, ControlWidgetFactory(), parent)
{
}

std::unique_ptr<CRestraction> CFrontPanelPage2Dlg::CreateRestraction()
{
    return std::make_unique<CFrontPanelPage2Dlg_Restraction>(&Controls(), Image());
}

// The tab titles and CreatePages must keep the same order. The image is borrowed, not copied.
CFrontPanelDlg::CFrontPanelDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kFrontPanelFormId, kFrontPanelSection, TabDialogControls(), {"Front Panel", "LED Color"},
                     parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("Front Panel"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CFrontPanelDlg::CreatePages()
{
    // Both pages work on the same image. The panel page has to stay first, because PanelPage casts
    // page 0 without checking its type.
    return {std::make_unique<CFrontPanelPage1Dlg>(image_), std::make_unique<CFrontPanelPage2Dlg>(image_)};
}

CFrontPanelPage1Dlg* CFrontPanelDlg::PanelPage() const
{
    // A null page stays null through the cast, and ConfirmOk tests for it.
    return static_cast<CFrontPanelPage1Dlg*>(Page(0));
}

// Turning 1 Group Mode on makes every group conventional: the person confirms it first. Keeping it on asks
// nothing.
bool CFrontPanelDlg::ConfirmOk()
{
    CFrontPanelPage1Dlg* page = PanelPage();
    // Must be worked out before the pages are saved, while the image still holds the old mode.
    // Stored off and shown on gives true; stored on and shown on, a blank combo (-1) or a
    // restricted one gives false. It is assigned anew on each OK, so a choice refused and then
    // taken back leaves no stale flag.
    oneGroupTurnedOn_ = page != nullptr && !page->Frame().IsRestricted(kIdcFpOneGroupMode) &&
                        page->ShownOneGroupMode() == kFrontPanelDlgOneGroupModeOn &&
                        GetOneGroupMode(image_) != kFrontPanelDlgOneGroupModeOn;
    // The message appears only when the mode was turned on; any answer other than OK returns
    // false.
    return !oneGroupTurnedOn_ ||
           ShowMessage(kStringOneGroupModeConfirm, "", kMbOkCancel | kMbIconWarning) == kIdOk;
}

void CFrontPanelDlg::SaveFinalSteps()
{
    // The flag says the person turned the mode on, and the image says it is really in force after
    // saving. Without the flag, every OK with the mode already on would deal the channels out
    // again.
    if (oneGroupTurnedOn_ && IsOneGroupMode(image_))
        RebuildGroupsForOneGroupMode(image_);
}

const PageTables& FrontPanelTables()
{
    return kFrontPanelTables;
}

const PageTables& FrontPanelPage1Tables()
{
    // Refers to a file-level constant, so the reference stays valid for callers after any dialog
    // has closed.
    return kFrontPanelPage1Form.tables;
}

const PageTables& FrontPanelPage2Tables()
{
    return kFrontPanelPage2Form.tables;
}

std::unique_ptr<TableDialog> CreateFrontPanelDlg(std::uint8_t* image, QWidget* parent)
{
    // The dialog keeps the pointer, so the image buffer must outlive it.
    return std::make_unique<CFrontPanelDlg>(image, parent);
}

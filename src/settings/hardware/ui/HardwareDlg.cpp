/*
 * Builds the hardware dialog's two pages from static control tables and adds the rules between
 * fields. On the first page the band edges bound each other, and the crystal and IF frequencies
 * are clamped when focus leaves them. On the second a new display type makes the restrictions be
 * worked out again on a scratch copy of the image, so the real one stays untouched until OK. The
 * dialog copies the whole image when it is constructed, and after saving passes that copy and the
 * changed image together to FinishHardwareChanges.
 */
#include "settings/hardware/ui/HardwareDlg.h"

#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/HEditBase.h"
#include "settings/hardware/HardwareSettings.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

#include <vector>

namespace {

using enum ControlKind;

// The four EditFrequency rows are limited in two ways: the band edges through kBandEdgeLimits, Ref
// Xtal and 1st IF by clamping in OnEditKillFocus. A label, its field and its unit share a line
// number, as the three Min Frequency rows share 0.
const ControlRow kHardwarePage1Controls[] = {
    {kIdcHwMinFrequencyLabel, Label, "Mi&n Frequency", 0, kLabelColumn, kNoGroup},
    {kIdcHwMinFrequency, EditFrequency, "", 0, kFieldColumn, kNoGroup},
    {kIdcHwMinFrequencyUnit, Label, "MHz", 0, kUnitColumn, kNoGroup},
    {kIdcHwMaxFrequencyLabel, Label, "Ma&x Frequency", 1, kLabelColumn, kNoGroup},
    {kIdcHwMaxFrequency, EditFrequency, "", 1, kFieldColumn, kNoGroup},
    {kIdcHwMaxFrequencyUnit, Label, "MHz", 1, kUnitColumn, kNoGroup},
    {kIdcHwRefXtalLabel, Label, "Re&f Xtal", 2, kLabelColumn, kNoGroup},
    {kIdcHwRefXtal, EditFrequency, "", 2, kFieldColumn, kNoGroup},
    {kIdcHwRefXtalUnit, Label, "MHz", 2, kUnitColumn, kNoGroup},
    {kIdcHwChannelStepLabel, Label, "&CH Step", 3, kLabelColumn, kNoGroup},
    {kIdcHwChannelStep, Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcHwLocalOffsetLabel, Label, "Local &Offset", 4, kLabelColumn, kNoGroup},
    {kIdcHwLocalOffset, Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcHwFirstIfLabel, Label, "&1st IF Frequency", 5, kLabelColumn, kNoGroup},
    {kIdcHwFirstIf, EditFrequency, "", 5, kFieldColumn, kNoGroup},
    {kIdcHwFirstIfUnit, Label, "MHz", 5, kUnitColumn, kNoGroup},
    {kIdcHwRxDcsDataLabel, Label, "&RX DCS Data", 6, kLabelColumn, kNoGroup},
    {kIdcHwRxDcsData, Combo, "", 6, kFieldColumn, kNoGroup},
    {kIdcHwTxDcsDataLabel, Label, "&TX DCS Data", 7, kLabelColumn, kNoGroup},
    {kIdcHwTxDcsData, Combo, "", 7, kFieldColumn, kNoGroup},
    {kIdcHwSqlStabilityTimeLabel, Label, "SQL &Stability Time", 8, kLabelColumn, kNoGroup},
    {kIdcHwSqlStabilityTime, Edit, "", 8, kFieldColumn, kNoGroup},
    {kIdcHwSqlStabilityTimeUnit, Label, "msec", 8, kUnitColumn, kNoGroup},
    {kIdcHwSqlReleaseTimeLabel, Label, "SQL R&elease Time", 9, kLabelColumn, kNoGroup},
    {kIdcHwSqlReleaseTime, Edit, "", 9, kFieldColumn, kNoGroup},
    {kIdcHwSqlReleaseTimeUnit, Label, "msec", 9, kUnitColumn, kNoGroup},
    {kIdcHwSqlAttackTimeLabel, Label, "SQL &Attack Time", 10, kLabelColumn, kNoGroup},
    {kIdcHwSqlAttackTime, Edit, "", 10, kFieldColumn, kNoGroup},
    {kIdcHwSqlAttackTimeUnit, Label, "msec", 10, kUnitColumn, kNoGroup},
    {kIdcHwSqlHysteresisLabel, Label, "SQL &Hysteresis", 11, kLabelColumn, kNoGroup},
    {kIdcHwSqlHysteresis, Combo, "", 11, kFieldColumn, kNoGroup},
    {kIdcHwVoxHysteresisLabel, Label, "VOX H&ysteresis", 12, kLabelColumn, kNoGroup},
    {kIdcHwVoxHysteresis, Combo, "", 12, kFieldColumn, kNoGroup},
    {kIdcHwVoxOffsetStepLabel, Label, "VOX Offset Ste&p", 13, kLabelColumn, kNoGroup},
    {kIdcHwVoxOffsetStep, Combo, "", 13, kFieldColumn, kNoGroup},
    {kIdcHwStandardTxPllRefLabel, Label, "Standar&d TX PLL REF", 14, kLabelColumn, kNoGroup},
    {kIdcHwStandardTxPllRef, Combo, "", 14, kFieldColumn, kNoGroup},
    {kIdcHwStandardRxPllRefLabel, Label, "Standard RX PL&L REF", 15, kLabelColumn, kNoGroup},
    {kIdcHwStandardRxPllRef, Combo, "", 15, kFieldColumn, kNoGroup},
};

const ControlRow kHardwarePage2Controls[] = {
    {kIdcHwProductNameLabel, Label, "&Product Name", 0, kLabelColumn, kNoGroup},
    {kIdcHwProductName, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcHwSafetyTypeLabel, Label, "&Safety Type", 1, kLabelColumn, kNoGroup},
    {kIdcHwSafetyType, Combo, "", 1, kFieldColumn, kNoGroup},
    // Kept hidden by its restriction row: never filled, loaded, stored or printed.
    {kIdcHwOperationModeLabel, Label, "&Operation Mode", 2, kLabelColumn, kNoGroup},
    {kIdcHwOperationMode, Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcHwBandTypeLabel, Label, "&Band Type", 3, kLabelColumn, kNoGroup},
    {kIdcHwBandType, Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcHwFrequencyTypeLabel, Label, "&Frequency Type", 4, kLabelColumn, kNoGroup},
    {kIdcHwFrequencyType, Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcHwMaxGroupLabel, Label, "Max &Group", 5, kLabelColumn, kNoGroup},
    {kIdcHwMaxGroup, Edit, "", 5, kFieldColumn, kNoGroup},
    {kIdcHwMaxChannelLabel, Label, "&Max CH", 6, kLabelColumn, kNoGroup},
    {kIdcHwMaxChannel, Edit, "", 6, kFieldColumn, kNoGroup},
    {kIdcHwDisplayTypeLabel, Label, "&Display Type", 7, kLabelColumn, kNoGroup},
    {kIdcHwDisplayType, Combo, "", 7, kFieldColumn, kNoGroup},
    {kIdcHwDisplayDigitLabel, Label, "Display Digit", 8, kLabelColumn, kNoGroup},
    {kIdcHwDisplayDigit, Combo, "", 8, kFieldColumn, kNoGroup},
    {kIdcHwKeypadLabel, Label, "&Keypad", 9, kLabelColumn, kNoGroup},
    {kIdcHwKeypad, Combo, "", 9, kFieldColumn, kNoGroup},
    {kIdcHwChannelSelectorLabel, Label, "&CH Selector", 10, kLabelColumn, kNoGroup},
    {kIdcHwChannelSelector, Combo, "", 10, kFieldColumn, kNoGroup},
    {kIdcHwOptionBoardLabel, Label, "Optio&n Board", 11, kLabelColumn, kNoGroup},
    {kIdcHwOptionBoard, Combo, "", 11, kFieldColumn, kNoGroup},
};

// Outside the service modes the band edges go no higher than the normal limit.
double BandEdgeMaximum(int accessLevel)
{
    // Every access level other than the normal one gets the service maximum. The limit rows hold
    // this function rather than a number, so the maximum can follow the access level in use.
    return accessLevel == kAccessNormal ? kBandEdgeNormalMaximum : kBandEdgeServiceMaximum;
}

// Each band edge bounds the other.
const FieldLimit kBandEdgeLimits[] = {
    {kIdcHwMinFrequency, kIdcHwMaxFrequency, true, &BandEdgeMaximum},
    {kIdcHwMaxFrequency, kIdcHwMinFrequency, false, &BandEdgeMaximum},
};

// The band edge limits are attached to this page only. It names no rule gates and does not
// override CreateRestraction, unlike the second page.
const SettingsPageForm kHardwarePage1Form{
    .tables = {.name = "HardwareFrequency",
               .formId = kHardwarePage1FormId,
               .controls = kHardwarePage1Controls,
               .bindings = HardwarePage1Bindings(),
               .edits = HardwarePage1EditTable,
               .restrictions = HardwarePage1RestrictionTable,
               .fieldLimits = kBandEdgeLimits},
    .placementSection = nullptr,
};

// The restriction table has a second reader: OnDisplayTypeChanged walks it row by row, so it must
// finish with a kRestrictionTableEnd row.
const SettingsPageForm kHardwarePage2Form{
    .tables = {.name = "HardwareRadioInformation",
               .formId = kHardwarePage2FormId,
               .controls = kHardwarePage2Controls,
               .bindings = HardwarePage2Bindings(),
               .edits = HardwarePage2EditTable,
               .restrictions = HardwarePage2RestrictionTable,
               .ruleGates = &HardwarePage2RuleGates},
    .placementSection = nullptr,
};

// The outer dialog has no settings of its own; they are all in the tables of the two pages.
const PageTables kHardwareTables{
    .name = "Hardware", .formId = kHardwareFormId, .controls = TabDialogControls()};

HEditBase* EditOf(ControlPane& controls, int controlId)
{
    // Gives null when the control is missing or is not an HEditBase, which is why callers test the
    // result before clamping.
    return dynamic_cast<HEditBase*>(controls.GetWidget(controlId));
}

} // namespace

CHardwarePage1Dlg::CHardwarePage1Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kHardwarePage1Form, image, ControlWidgetFactory(), parent)
{
}

void CHardwarePage1Dlg::RunDependentHandlers()
{
    // Each band edge limits the other; a stored edge beyond the page's limit is shown at the limit. Only a
    // change the person makes counts as one: what the page shows now is what it loaded.
    ApplyFieldBounds(kIdcHwMaxFrequency);
    // Runs on what the first call left on the page, so both edges have been through their limits
    // before either text is read back.
    ApplyFieldBounds(kIdcHwMinFrequency);
    // Has to follow both calls. Were a text remembered earlier, an edge pulled back to the limit
    // would differ from it and pass for a change made by the person.
    for (int controlId : {kIdcHwMaxFrequency, kIdcHwMinFrequency})
        Frame().RememberLoadedText(controlId, Controls().GetDlgItemText(controlId));
}

void CHardwarePage1Dlg::OnEditKillFocus(int controlId)
{
    // Clamping waits until focus leaves, because a half-typed number may lie outside the range:
    // the first digit of a three-digit frequency is far below it. The band edges are not handled
    // here, as their range depends on each other and comes from the limit table.
    if (controlId == kIdcHwRefXtal || controlId == kIdcHwFirstIf)
        if (HEditBase* edit = EditOf(Controls(), controlId))
            edit->ClampValue();
}

CHardwarePage2Dlg::CHardwarePage2Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kHardwarePage2Form, image, ControlWidgetFactory(), parent)
{
}

std::unique_ptr<CRestraction> CHardwarePage2Dlg::CreateRestraction()
{
    // Judges by the image as it is stored. After a new display type is chosen,
    // OnDisplayTypeChanged uses a short-lived object of the same class on its scratch copy
    // instead.
    return std::make_unique<CHardwarePage2Dlg_Restraction>(&Controls(), Image());
}

void CHardwarePage2Dlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class deals with the event first, so the restrictions are worked out again after
    // its own handling of the new selection.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcHwDisplayType)
        OnDisplayTypeChanged();
}

void CHardwarePage2Dlg::OnEditKillFocus(int controlId)
{
    // The group count is brought into range once typing is over, not at each key.
    if (controlId == kIdcHwMaxGroup)
        if (HEditBase* edit = EditOf(Controls(), controlId))
            edit->ClampValue();
}

// The restrictions depend on the display type (the radio type and the Display Digit rule): they are applied
// again as they would be to the image with the chosen type. The image itself changes only on OK.
void CHardwarePage2Dlg::OnDisplayTypeChanged()
{
    // Copies kImageSize bytes, so the page's image must be at least that long. The rules read the
    // display type from an image, and a copy lets them see the new choice without storing it.
    std::vector<Byte> chosen(Image(), Image() + kImageSize);
    // A blank combo gives -1; the copy then keeps the stored display type and the rules come out
    // as they were for it.
    if (const int displayType = Frame().SelectedValue(kIdcHwDisplayType); displayType != -1)
        SetDisplayType(chosen.data(), displayType);
    // Every control in the table is first enabled and shown, since one hidden for the previous
    // display type might be allowed under the new one. This briefly undoes permanent restrictions
    // too, such as the hidden Operation Mode, so the restrictions must be applied again below.
    for (const RestrictionEntry* row = HardwarePage2RestrictionTable; row->controlId != kRestrictionTableEnd;
         ++row) {
        Controls().EnableDlgItem(row->controlId, true);
        Controls().ShowDlgItem(row->controlId, true);
    }
    // The frame keeps its own record of restricted controls. It is emptied before the new pass, or
    // controls restricted only under the previous type would still count as restricted.
    Frame().ClearRestrictedControls();
    // Holds a pointer into the scratch copy, so the copy has to live until the restrictions have
    // been applied; both are locals of this method.
    CHardwarePage2Dlg_Restraction restraction(&Controls(), chosen.data());
    // The radio type is also taken from the copy, because it depends on the display type; reading
    // it from the page's image would give the type from before the choice.
    Frame().ApplyRestrictions(GetRadioType(chosen.data()), HardwarePage2RestrictionTable, restraction);
}

// The copy is taken here, before any page can write to the image, and covers kImageSize bytes. The
// image itself is borrowed and must outlive the dialog.
CHardwareDlg::CHardwareDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kHardwareFormId, kHardwareSection, TabDialogControls(),
                     {"Hardware", "Radio Information"}, parent),
      image_(image), before_(image, image + kImageSize)
{
    setWindowTitle(QStringLiteral("Hardware"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CHardwareDlg::CreatePages()
{
    // The order must match the tab titles given in the constructor. Both pages share the one
    // image.
    return {std::make_unique<CHardwarePage1Dlg>(image_), std::make_unique<CHardwarePage2Dlg>(image_)};
}

void CHardwareDlg::SaveFinalSteps()
{
    // Needs the state from before and after the changes, so it belongs after the pages have stored
    // their values. A copy taken any later than construction could already contain some of the
    // changes.
    FinishHardwareChanges(before_.data(), image_);
}

const PageTables& HardwareTables()
{
    return kHardwareTables;
}

const PageTables& HardwarePage1Tables()
{
    // The reference is to a file-level constant and does not depend on an open dialog.
    return kHardwarePage1Form.tables;
}

const PageTables& HardwarePage2Tables()
{
    return kHardwarePage2Form.tables;
}

std::unique_ptr<TableDialog> CreateHardwareDlg(std::uint8_t* image, QWidget* parent)
{
    // Callers get the general dialog type and own the result; the image stays theirs.
    return std::make_unique<CHardwareDlg>(image, parent);
}

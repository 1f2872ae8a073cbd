/*
 * Shows optimising rules as check boxes, threshold lists and reduction percentages, and builds an
 * optimiser chain from what is shown. A change by the user comes through OnControl or a spin box's
 * signal to OnRulesChanged, which sets the enabled states and renews the current phrase. ShowChain
 * and LoadSettings go the other way, from rules to controls. The spin box holds the reduction
 * level in force; the edit beside it may differ while a number is being typed and is brought into
 * line when it is left.
 */
#include "vocamint/ui/OptimizeRulesDlg.h"

#include "platform/ui/HEditBase.h"
#include "share/DecimalText.h"
#include "vocamint/D482Data.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cstdint>
#include <optional>

namespace {

enum PaneColumn { kColName, kColBox, kColThreshold, kColReduction, kColSpin };
constexpr int kHeadLine = 0;
constexpr int kSoundLevelLine = 1;
constexpr int kTopCutLine = 2;
constexpr int kEndCutLine = 3;

using Dlg = COptimizeRulesDlg;

const ControlRow kRulesControls[] = {
    {Dlg::kIdcThresholdHead, ControlKind::Label, "Silence Threshold", kHeadLine, kColThreshold, kNoGroup},
    {Dlg::kIdcReductionHead, ControlKind::Label, "Reduction Level", kHeadLine, kColReduction, kNoGroup},
    {Dlg::kIdcSoundLevelLabel, ControlKind::Label, "&Sound Level Optimization", kSoundLevelLine, kColName,
     kNoGroup},
    {Dlg::kIdcSoundLevel, ControlKind::CheckBox, "", kSoundLevelLine, kColBox, kNoGroup},
    {Dlg::kIdcTopCutLabel, ControlKind::Label, "Trim &Top Silence", kTopCutLine, kColName, kNoGroup},
    {Dlg::kIdcTopCut, ControlKind::CheckBox, "", kTopCutLine, kColBox, kNoGroup},
    {Dlg::kIdcTopThreshold, ControlKind::Combo, "", kTopCutLine, kColThreshold, kNoGroup},
    {Dlg::kIdcTopReduction, ControlKind::Edit, "", kTopCutLine, kColReduction, kNoGroup},
    {Dlg::kIdcTopSpin, ControlKind::UpDown, "", kTopCutLine, kColSpin, kNoGroup},
    {Dlg::kIdcEndCutLabel, ControlKind::Label, "Trim &End Silence", kEndCutLine, kColName, kNoGroup},
    {Dlg::kIdcEndCut, ControlKind::CheckBox, "", kEndCutLine, kColBox, kNoGroup},
    {Dlg::kIdcEndThreshold, ControlKind::Combo, "", kEndCutLine, kColThreshold, kNoGroup},
    {Dlg::kIdcEndReduction, ControlKind::Edit, "", kEndCutLine, kColReduction, kNoGroup},
    {Dlg::kIdcEndSpin, ControlKind::UpDown, "", kEndCutLine, kColSpin, kNoGroup},
};

// The edits' descriptor; the text limit is generous because leaving the edit brings its number into range.
EditFieldDescriptor ReductionField(int controlId)
{
    return {controlId, 90, double(kMinReductionPercent), double(kMaxReductionPercent), kEditModeDecimal, 0};
}

bool IsChecked(int state)
{
    return state != 0;
}

} // namespace

std::span<const ControlRow> COptimizeRulesDlg::ControlTable()
{
    return kRulesControls;
}

// The lists need their rows and the spin boxes their ranges before ResetToDefaults runs, because
// ShowCut selects a list row and setValue limits the number to the range in force.
COptimizeRulesDlg::COptimizeRulesDlg(CD482Data& document, QWidget* parent)
    : ControlPane(kRulesControls, parent), m_document(document)
{
    SetDialogId(kDialogId);
    for (const CutControls& cut : {kTopCutControls, kEndCutControls}) {
        // Rows are added in the order of the option table, so a row found there by FindOptionIndex
        // is also the list's selection index.
        for (int row = 0; row < CountOptionRows(kSilenceThresholdOptions); ++row)
            GetComboBox(cut.list)->AddString(kSilenceThresholdOptions[row].text);
        Edit(cut).SetFieldDescriptor(ReductionField(cut.edit));
        // The arrows step five percent; they take no focus from the edit.
        Spin(cut).setRange(kMinReductionPercent, kMaxReductionPercent);
        Spin(cut).setSingleStep(kSpinStep);
        Spin(cut).setFocusPolicy(Qt::NoFocus);
        // The lambda copies cut, because the loop variable refers to a temporary list that is gone
        // when the signal arrives. ShowReduction blocks this signal, so it does not run when rules
        // are merely shown.
        connect(&Spin(cut), &QSpinBox::valueChanged, this, [this, cut](int percent) {
            Edit(cut).SetText(std::to_string(percent));
            OnRulesChanged();
        });
    }
    SetCommandHandler([this](int controlId, ControlEvent event) { OnControl(controlId, event); });
    ResetToDefaults();
    UpdateEnables();
}

std::unique_ptr<COptimizer> COptimizeRulesDlg::BuildOptimizerChain()
{
    // The leading :: reaches the free function; without it the name would find this method first.
    return ::BuildOptimizerChain(ShownRules());
}

// Optimising needs no sound device, so a change reaches the phrase's samples and records at once: the file
// saved holds the settings the pane shows.
void COptimizeRulesDlg::ApplyToCurrentPhrase()
{
    CPhrase* phrase = m_document.GetPhrase(m_document.GetCurrentPhrase());
    // Reoptimize returns true only when the records changed, so a change that leads to the same
    // records does not mark the document as modified.
    if (phrase != nullptr && phrase->Reoptimize(BuildOptimizerChain()))
        m_document.SetModified();
}

// Only swaps the chain: the phrase's final samples and records stay as they are until the chain is
// run, and the document is not marked as modified.
void COptimizeRulesDlg::ApplyToPhrase(int index)
{
    if (CPhrase* phrase = m_document.GetPhrase(index))
        phrase->SetChain(BuildOptimizerChain());
}

// ShowRules sets the check boxes but not the enabled states, so UpdateEnables has to follow;
// otherwise a cut's fields could keep the state of the rules shown before.
void COptimizeRulesDlg::ShowChain(COptimizer* chain)
{
    ShowRules(RulesOfChain(chain, ShownRules()));
    UpdateEnables();
}

void COptimizeRulesDlg::LoadSettings()
{
    ShowRules(ReadSavedOptimizeRules());
    UpdateEnables();
}

// Leaves the enabled states alone; the constructor calls UpdateEnables right after it.
void COptimizeRulesDlg::ResetToDefaults()
{
    ShowRules(OptimizeRules{});
}

void COptimizeRulesDlg::UpdateEnables()
{
    // Switching a cut off only disables its fields. Their values stay, ShownCut still reads them,
    // and they are back in use when the cut is switched on again.
    for (const CutControls& cut : {kTopCutControls, kEndCutControls}) {
        const bool on = IsChecked(IsDlgButtonChecked(cut.box));
        for (int id : {cut.list, cut.edit, cut.spin})
            EnableDlgItem(id, on);
    }
}

bool COptimizeRulesDlg::IsComboDropped() const
{
    // An open list holds the focus in its own popup, so the open list is the one with the focus.
    for (int id : {kIdcTopThreshold, kIdcEndThreshold})
        if (static_cast<const QComboBox*>(GetWidget(id))->view()->isVisible())
            return true;
    return false;
}

OptimizeRules COptimizeRulesDlg::ShownRules()
{
    OptimizeRules rules;
    rules.soundLevel = IsChecked(IsDlgButtonChecked(kIdcSoundLevel));
    rules.topCut = ShownCut(kTopCutControls);
    rules.endCut = ShownCut(kEndCutControls);
    return rules;
}

// The percentage comes from the spin box and not from the edit, so a half-typed number does not
// count until the edit is left.
CutRule COptimizeRulesDlg::ShownCut(const CutControls& controls)
{
    return {IsChecked(IsDlgButtonChecked(controls.box)),
            FindOptionValue(kSilenceThresholdOptions, GetDlgItemText(controls.list)), Spin(controls).value()};
}

void COptimizeRulesDlg::ShowRules(const OptimizeRules& rules)
{
    CheckDlgButton(kIdcSoundLevel, rules.soundLevel ? 1 : 0);
    ShowCut(kTopCutControls, rules.topCut);
    ShowCut(kEndCutControls, rules.endCut);
}

void COptimizeRulesDlg::ShowCut(const CutControls& controls, const CutRule& rule)
{
    CheckDlgButton(controls.box, rule.on ? 1 : 0);
    // A threshold the list does not offer leaves its selection as it is.
    if (const int row = FindOptionIndex(kSilenceThresholdOptions, rule.threshold); row >= 0)
        SetDlgItemCurSel(controls.list, row);
    ShowReduction(controls, rule.reductionPercent);
}

void COptimizeRulesDlg::ShowReduction(const CutControls& controls, int percent)
{
    QSpinBox& spin = Spin(controls);
    // Without the blocker, setValue would emit valueChanged and so reach OnRulesChanged, which
    // would reoptimise the current phrase just because its rules were displayed.
    const QSignalBlocker quiet(spin);
    // setValue limits percent to the spin box's range, which is why the text below is taken from
    // the spin box and not from percent.
    spin.setValue(percent);
    // A number the person is typing stays until the edit is left; the view refreshes while a phrase plays.
    HEditBase& edit = Edit(controls);
    if (!(edit.hasFocus() && edit.isModified()))
        edit.SetText(std::to_string(spin.value()));
}

void COptimizeRulesDlg::OnControl(int controlId, ControlEvent event)
{
    // The spin boxes have no case here, since their changes arrive through the signal connected in
    // the constructor.
    switch (controlId) {
    case kIdcSoundLevel:
    case kIdcTopCut:
    case kIdcEndCut:
        if (event == ControlEvent::Clicked)
            OnRulesChanged();
        break;
    case kIdcTopThreshold:
    case kIdcEndThreshold:
        if (event == ControlEvent::SelChange)
            OnRulesChanged();
        break;
    case kIdcTopReduction:
    case kIdcEndReduction:
        if (event == ControlEvent::KillFocus)
            OnReductionEdited(controlId == kIdcTopReduction ? kTopCutControls : kEndCutControls);
        break;
    default:
        break;
    }
}

void COptimizeRulesDlg::OnReductionEdited(const CutControls& controls)
{
    HEditBase& edit = Edit(controls);
    // Clamping comes before parsing, so the number passed on is already in range and fits the cast
    // to int.
    edit.ClampValue();
    // An emptied edit shows the level in force again; the range check left any other text a number.
    const std::optional<std::int64_t> typed = ParseDecimal(edit.Text(), 0);
    ShowReduction(controls, typed ? static_cast<int>(*typed) : Spin(controls).value());
    // ShowReduction keeps the spin box's signal quiet, so the new level would not reach the phrase
    // without this call.
    OnRulesChanged();
}

void COptimizeRulesDlg::OnRulesChanged()
{
    UpdateEnables();
    ApplyToCurrentPhrase();
}

// The cast is unchecked: controls.spin must be the id of an UpDown row in the control table. Edit
// relies in the same way on an id of an Edit row.
QSpinBox& COptimizeRulesDlg::Spin(const CutControls& controls)
{
    return *static_cast<QSpinBox*>(GetWidget(controls.spin));
}

HEditBase& COptimizeRulesDlg::Edit(const CutControls& controls)
{
    return *static_cast<HEditBase*>(GetWidget(controls.edit));
}

#include "image/Restriction.h"

#include "core/ProgramGlobals.h"
#include "core/DialogControls.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The window system hands out at most this many characters of a class name.
constexpr std::size_t kClassNameLimit = 260;

bool HasClassName(const ControlWindow* window, const char* name)
{
    if (window == nullptr)
        return false;
    const std::string className = window->GetClassName().substr(0, kClassNameLimit);
    const std::string wanted = name;
    return std::equal(className.begin(), className.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The row's code for the radio type and the running access level. A radio type or access level outside the
// table reads no byte beyond the row's 15 codes and leaves the control alone.
int CodeFor(int radioType, const RestrictionEntry& entry)
{
    const int level = g_accessLevel;
    if (radioType < 0 || radioType >= kRestrictionRadioTypes || level < 0 ||
        level >= kRestrictionAccessLevels)
        return kRestrictNone;
    return entry.codes[radioType * kRestrictionAccessLevels + level];
}

// An unenforced row keeps only the hiding codes. For the shown test a blanked control stays blanked, so
// printouts leave it out even where the page shows it.
int EffectiveCode(int radioType, const RestrictionEntry& entry, bool liftBlank)
{
    const int code = CodeFor(radioType, entry);
    if (entry.enforced != 0)
        return code;
    if (code == kRestrictDisable || code == kRestrictEnableRule || (liftBlank && code == kRestrictBlank))
        return kRestrictNone;
    return code;
}

void HideAndDisable(ControlWindow* control)
{
    control->ShowWindow(false);
    control->EnableWindow(false);
}

void ApplyCode(int code, int controlId, ControlWindow* control, CRestraction& restraction)
{
    // The page's rules address the control by id themselves; the fixed codes need it found.
    switch (code) {
    case kRestrictEnableRule:
        restraction.ApplyEnableRule(controlId);
        return;
    case kRestrictShowRule:
        restraction.ApplyShowRule(controlId);
        return;
    default:
        break;
    }
    if (control == nullptr)
        return;
    switch (code) {
    case kRestrictDisable:
        control->EnableWindow(false);
        break;
    case kRestrictHide:
    case kRestrictHideToo:
        HideAndDisable(control);
        break;
    case kRestrictBlank:
        DisableAndBlankControl(control);
        break;
    default:
        break;
    }
}

void BlankControl(ControlWindow* control)
{
    if (IsComboBoxControl(control)) {
        if (ComboControl* combo = control->AsCombo())
            combo->SetCurSel(-1);
    } else if (IsEditControl(control)) {
        control->SetWindowText(std::string());
    } else if (IsCheckBox(control)) {
        control->SetCheck(kBstUnchecked);
    }
}

} // namespace

void CRestraction::ApplyEnableRule(int) {}

int CRestraction::ApplyShowRule(int)
{
    return 0;
}

void ApplyRestrictions(int radioType, const RestrictionEntry* table, CRestraction* restraction)
{
    if (table == nullptr || restraction == nullptr)
        return;
    DialogWindow* dialog = restraction->GetDialog();
    for (const RestrictionEntry* row = table; row->controlId != kRestrictionTableEnd; ++row) {
        if (row->codes == nullptr)
            continue;
        ControlWindow* control = dialog != nullptr ? dialog->GetDlgItem(row->controlId) : nullptr;
        ApplyCode(EffectiveCode(radioType, *row, true), row->controlId, control, *restraction);
    }
}

bool IsRestrictedControlShown(int radioType, const RestrictionEntry& entry, CRestraction* restraction)
{
    if (entry.controlId == kRestrictionTableEnd || entry.codes == nullptr)
        return false;
    switch (EffectiveCode(radioType, entry, false)) {
    case kRestrictNone:
    case kRestrictDisable:
    case kRestrictEnableRule:
        return true;
    case kRestrictShowRule:
        return restraction != nullptr && restraction->ApplyShowRule(entry.controlId) == 1;
    default:
        return false;
    }
}

void DisableAndBlankControl(ControlWindow* control)
{
    if (control == nullptr)
        return;
    control->EnableWindow(false);
    BlankControl(control);
}

void BlankControls(DialogWindow* dialog, const std::vector<int>& controlIds)
{
    if (dialog == nullptr)
        return;
    for (int id : controlIds)
        if (ControlWindow* control = dialog->GetDlgItem(id))
            BlankControl(control);
}

bool IsComboBox(const ControlWindow* window)
{
    return HasClassName(window, "ComboBox");
}

bool IsComboBoxControl(const ControlWindow* window)
{
    return IsComboBox(window);
}

bool IsEditControl(const ControlWindow* window)
{
    return HasClassName(window, "Edit");
}

bool IsCheckBox(const ControlWindow* window)
{
    if (!HasClassName(window, "Button"))
        return false;
    const unsigned style = window->GetStyle() & kButtonStyleMask;
    return style == kBsCheckBox || style == kBsAutoCheckBox;
}

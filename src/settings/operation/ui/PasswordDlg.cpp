/*
 * Edits the power-on keys and the programming password on two tabs that share one image pointer.
 * On each tab an enable combo decides whether the password fields can be used, and saving goes by
 * that enabled state, so a disabled field leaves its stored value alone. The programming tab
 * records the previous and current state of its controls, which lets it tell a real switch-on from
 * loading. Before OK goes through, ConfirmOk asks that tab whether its digits can be stored and
 * otherwise leads the user to the field.
 */
#include "settings/operation/ui/PasswordDlg.h"

#include "core/CoreHooks.h"
#include "image/FlashPage1Items.h"
#include "settings/operation/PasswordSettings.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

namespace {

using enum ControlKind;

const ControlRow kPasswordPage1Controls[] = {
    {kIdcPasswordEnableLabel, Label, "&Power ON Password", 0, kLabelColumn, kNoGroup},
    {kIdcPasswordEnable, Combo, "", 0, kFieldColumn, kNoGroup},
    {2002, Label, "Password &1", 1, kLabelColumn, kNoGroup},
    {2102, Combo, "", 1, kFieldColumn, kNoGroup},
    {2003, Label, "Password &2", 2, kLabelColumn, kNoGroup},
    {2103, Combo, "", 2, kFieldColumn, kNoGroup},
    {2004, Label, "Password &3", 3, kLabelColumn, kNoGroup},
    {2104, Combo, "", 3, kFieldColumn, kNoGroup},
    {2005, Label, "Password &4", 4, kLabelColumn, kNoGroup},
    {2105, Combo, "", 4, kFieldColumn, kNoGroup},
    {2006, Label, "Password &5", 5, kLabelColumn, kNoGroup},
    {2106, Combo, "", 5, kFieldColumn, kNoGroup},
    {2007, Label, "Password &6", 6, kLabelColumn, kNoGroup},
    {2107, Combo, "", 6, kFieldColumn, kNoGroup},
};

// Both pages use the same id for their enable combo, so an id names a control only together with
// its page.
const ControlRow kPasswordPage2Controls[] = {
    {kIdcPasswordEnableLabel, Label, "Programming Password", 0, kLabelColumn, kNoGroup},
    {kIdcPasswordEnable, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcProgrammingPasswordLabel, Label, "Programming Password Edit", 1, kLabelColumn, kNoGroup},
    {kIdcProgrammingPassword, Edit, "", 1, kFieldColumn, kNoGroup},
};

// Row 1 of both enable combos is "Enable".
constexpr int kEnableRow = 1;
// Index of the programming page in the array from CreatePages and in the tab titles; the three
// must keep the same order.
constexpr int kProgrammingPage = 1;

// The pages have no placement section of their own; CPasswordDlg passes kPasswordSection for the
// whole dialog.
const SettingsPageForm kPasswordPage1Form{
    .tables = {.name = "PasswordPowerOn",
               .formId = kPasswordPage1FormId,
               .controls = kPasswordPage1Controls,
               .bindings = PasswordPage1Bindings(),
               .restrictions = PasswordPage1RestrictionTable},
    .placementSection = nullptr,
};

const SettingsPageForm kPasswordPage2Form{
    .tables = {.name = "PasswordProgramming",
               .formId = kPasswordPage2FormId,
               .controls = kPasswordPage2Controls,
               .bindings = PasswordPage2Bindings(),
               .edits = PasswordPage2EditTable,
               .restrictions = PasswordPage2RestrictionTable,
               .fieldRefusals = &PasswordPage2Refusals},
    .placementSection = nullptr,
};

const PageTables kPasswordTables{
    .name = "Password", .formId = kPasswordFormId, .controls = TabDialogControls()};

} // namespace

CPasswordPage1Dlg::CPasswordPage1Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kPasswordPage1Form, image, ControlWidgetFactory(), parent)
{
}

void CPasswordPage1Dlg::BuildRunTimeTables()
{
    BuildPasswordKeyLists(Image());
}

void CPasswordPage1Dlg::RunDependentHandlers()
{
    EnableKeysByPasswordState();
}

void CPasswordPage1Dlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange && controlId == kIdcPasswordEnable)
        EnableKeysByPasswordState();
}

void CPasswordPage1Dlg::EnableKeysByPasswordState()
{
    // Row 0 disables the six keys and row 1 enables them; with nothing selected (-1) they stay as
    // they are.
    const int row = Controls().GetDlgItemCurSel(kIdcPasswordEnable);
    if (row < 0)
        return;
    // Relies on the six key ids being consecutive.
    for (int id = kIdcPasswordKey1; id <= kIdcPasswordKey6; ++id)
        Controls().EnableDlgItem(id, row == kEnableRow);
}

void CPasswordPage1Dlg::SaveToImage()
{
    // Saves control by control, so the enabled state on screen decides what is written.
    for (const ControlBinding& row : PasswordPage1Bindings())
        if (Controls().IsDlgItemEnabled(row.controlId))
            Frame().SaveControl(row.controlId);
}

CPasswordPage2Dlg::CPasswordPage2Dlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kPasswordPage2Form, image, ControlWidgetFactory(), parent)
{
}

void CPasswordPage2Dlg::RunDependentHandlers()
{
    const std::string digits = ProgrammingPasswordText(Image());
    Controls().SetDlgItemText(kIdcProgrammingPassword, digits);
    Frame().RememberLoadedText(kIdcProgrammingPassword, digits);
    // Only records the state; FinishLoading applies it to the widget. An enable combo without a
    // selection (-1) counts as off here, whereas OnCommand ignores it.
    if (Controls().GetDlgItemCurSel(kIdcPasswordEnable) != kEnableRow)
        edit_.current = kStateDisabled;
}

void CPasswordPage2Dlg::FinishLoading()
{
    ApplyEnableStates();
}

void CPasswordPage2Dlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    if (event != ControlEvent::SelChange || controlId != kIdcPasswordEnable)
        return;
    const int row = Controls().GetDlgItemCurSel(kIdcPasswordEnable);
    if (row < 0)
        return;
    edit_.current = row == kEnableRow ? kStateEnabled : kStateDisabled;
    ApplyEnableStates();
}

// Compares the recorded states and touches a control only when they differ. With the password off
// at load, the edit goes from 0 to 2 and is disabled silently. Choosing "Enable" then makes it 2
// to 3, which warns and enables it; choosing "Enable" again finds 3 and 3 and does nothing.
void CPasswordPage2Dlg::ApplyEnableStates()
{
    // At load the previous state is unset, so opening the dialog never warns.
    if (edit_.previous == kStateDisabled && edit_.current == kStateEnabled)
        ShowMessage(kStringProgrammingPasswordWarning, "", kMbOk | kMbIconWarning);
    for (ControlState* state : {&combo_, &edit_}) {
        if (state->current == state->previous)
            continue;
        Controls().EnableDlgItem(state->controlId, state->current == kStateEnabled);
        state->previous = state->current;
    }
}

bool CPasswordPage2Dlg::HasStorablePassword()
{
    // Digits are checked only when the password is on and the edit can be used; in the other cases
    // SaveToImage either skips them or stores them only if they parse.
    const bool enabled = Frame().SelectedValue(kIdcPasswordEnable) == kPasswordEnabled;
    return !enabled || !Controls().IsDlgItemEnabled(kIdcProgrammingPassword) ||
           ParseProgrammingPassword(Controls().GetDlgItemText(kIdcProgrammingPassword)).has_value();
}

void CPasswordPage2Dlg::SaveToImage()
{
    // Stays empty when the edit is disabled or its text does not parse. The stored digits are then
    // kept and no message appears, while the enable setting is still written.
    std::optional<int> digits;
    if (Controls().IsDlgItemEnabled(kIdcProgrammingPassword))
        digits = ParseProgrammingPassword(Controls().GetDlgItemText(kIdcProgrammingPassword));
    if (digits)
        StoreProgrammingPassword(Image(), *digits);
    if (Controls().IsDlgItemEnabled(kIdcPasswordEnable))
        StoreProgrammingPasswordEnable(Image(), Frame().SelectedValue(kIdcPasswordEnable));
    // Comes after the store and reads the digits back from the image, so the message shows what
    // was stored and not what was typed.
    if (digits)
        ShowMessage(kStringProgrammingPasswordSet, ProgrammingPasswordText(Image()),
                    kMbOk | kMbIconInformation);
}

std::string CPasswordPage2Dlg::GetControlText(int controlId)
{
    // Six stars whatever the field holds. Checking and saving read the widget text directly, so
    // the mask never reaches the image.
    return controlId == kIdcProgrammingPassword ? "******" : SettingsPageDlg::GetControlText(controlId);
}

CPasswordDlg::CPasswordDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kPasswordFormId, kPasswordSection, TabDialogControls(), {"Power ON", "Programming"},
                     parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("Password"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CPasswordDlg::CreatePages()
{
    return {std::make_unique<CPasswordPage1Dlg>(image_), std::make_unique<CPasswordPage2Dlg>(image_)};
}

bool CPasswordDlg::ConfirmOk()
{
    // Without a programming page there is nothing to refuse, so OK goes ahead.
    auto* programming = static_cast<CPasswordPage2Dlg*>(Page(kProgrammingPage));
    if (programming == nullptr || programming->HasStorablePassword())
        return true;
    ShowMessage(kStringProgrammingPasswordInvalid, "", kMbOk | kMbIconWarning);
    FocusRefused(kProgrammingPage, kIdcProgrammingPassword);
    return false;
}

const PageTables& PasswordTables()
{
    return kPasswordTables;
}

const PageTables& PasswordPage1Tables()
{
    return kPasswordPage1Form.tables;
}

const PageTables& PasswordPage2Tables()
{
    return kPasswordPage2Form.tables;
}

std::unique_ptr<TableDialog> CreatePasswordDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CPasswordDlg>(image, parent);
}

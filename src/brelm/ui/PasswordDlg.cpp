/*
 * Collects one access code in a masked edit and hands it to the caller as a string. Opening clears
 * old text and prepares the edit, OK takes the text into m_strPassword before ending the run, and
 * the destructor wipes what is still held there.
 */
#include "brelm/ui/PasswordDlg.h"

#include "brelm/BrelmStrings.h"
#include "common/ui/PassInputDlg.h"
#include "share/SecretWipe.h"

#include <utility>

namespace {

// Long enough for any code a person types; the edit needs some limit.
constexpr int kPasswordDlgAccessCodeLimit = 64;

const ControlRow kPasswordControls[] = {
    {kIdcPasswordEdit, ControlKind::Edit, "", 0, 0, kNoGroup, true},
    {kIdOk, ControlKind::PushButton, "OK", 1, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 1, 1, kNoGroup},
};

} // namespace

std::span<const ControlRow> PasswordDlg::ControlTable()
{
    return kPasswordControls;
}

PasswordDlg::PasswordDlg(QWidget* parent) : TableDialog(kDialogId, kPasswordControls, EnterKey::IsOk, parent)
{
}

PasswordDlg::~PasswordDlg()
{
    WipeSecret(m_strPassword);
}

void PasswordDlg::OnInitDialog()
{
    // Wiped at each opening too, so a second run of the same object does not start with the
    // previous text.
    WipeSecret(m_strPassword);
    setWindowTitle(QString::fromStdString(LoadLanguageString(kStrPassword)));
    Controls().SetDlgItemText(kIdOk, LoadLanguageString(kStrOk));
    Controls().SetDlgItemText(kIdCancel, LoadLanguageString(kStrCancel));
    PrepareSecretEdit(Controls(), kIdcPasswordEdit, {}, kPasswordDlgAccessCodeLimit);
}

void PasswordDlg::OnOK()
{
    TakeSecret(Controls(), kIdcPasswordEdit, m_strPassword);
    EndDialog(kIdOk);
}

std::optional<std::string> AskBrelmAccessCode()
{
    PasswordDlg dialog;
    if (dialog.DoModal() != kIdOk)
        return std::nullopt;
    // Leaves the member empty; wiping the returned string is then up to the caller.
    return std::exchange(dialog.m_strPassword, std::string());
}

/*
 * Shows two masked prompts for a secret text and hands the text back in m_strPassword. Both
 * dialogs work alike: the caller sets the members, OnInitDialog fills the controls from them, and
 * OnOK moves the typed text back before it ends the dialog. They share the helpers that set up and
 * empty the edit. The first takes its prompt from the caller, the second takes title, prompt and
 * length limit from tables by m_nKind.
 */
#include "common/ui/PassInputDlg.h"

#include "share/LanguageText.h"
#include "share/SecretWipe.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QLineEdit>

namespace {

constexpr int kPassInputDlgAccessCodeLimit = 30;
constexpr int kPassInputDlgTitleTableControlId = 3901;
constexpr int kPromptTableControlId = 3902;

const ControlRow kPassInputControls[] = {
    {kIdcPassInputPrompt, ControlKind::Label, "", 0, 0, kNoGroup},
    {kIdcPassInputEdit, ControlKind::Edit, "", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 2, 1, kNoGroup},
};

const ControlRow kPassInput2Controls[] = {
    {kIdcPassInputPrompt, ControlKind::Label, "", 0, 0, kNoGroup},
    {kIdcPassInputEdit, ControlKind::Edit, "", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 2, 1, kNoGroup},
};

constexpr const char* kPasswordCaption = "Password";

// Walks the table until the kind or the end row, and returns the limit of the row it stops on, so
// the end row doubles as the default. Kind 0 gives 6; kind 5 passes the first row, stops at the
// end row and gives 30. The end row must stay last, as nothing else stops the loop.
int LengthLimitOf(int kind)
{
    const PasswordLengthLimit* row = PasswordLengthLimits;
    while (row->kind != kOptionTableEnd && row->kind != kind)
        ++row;
    return row->limit;
}

} // namespace

ST_DISPDATA PasswordTitleOptions[] = {{0, "Programming Password", ""}, {-1, "", ""}};
ST_DISPDATA PasswordPromptOptions[] = {{0, "Input the Programming Password.", ""}, {-1, "", ""}};
const PasswordLengthLimit PasswordLengthLimits[] = {{0, 6}, {kOptionTableEnd, 30}};

void PrepareSecretEdit(ControlPane& controls, int editId, const std::string& text, int limit)
{
    // Does nothing when the control is missing or is not a line edit.
    auto* edit = qobject_cast<QLineEdit*>(controls.GetWidget(editId));
    if (edit == nullptr)
        return;
    edit->setEchoMode(QLineEdit::Password);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Qt cuts a longer text to this length, so with a limit of 6 a preset text of 8 characters
    // keeps its first 6.
    edit->setMaxLength(limit);
    edit->setText(QString::fromStdString(text));
}

void TakeSecret(ControlPane& controls, int editId, std::string& secret)
{
    std::string typed = controls.GetDlgItemText(editId);
    // The old secret is wiped before the assignment, because a longer text can make the string
    // take a new buffer and release the old one with its characters still in it. The local copy is
    // wiped for the same reason before it goes out of scope.
    WipeSecret(secret);
    secret = typed;
    WipeSecret(typed);
    controls.SetDlgItemText(editId, std::string());
}

std::span<const ControlRow> CPassInputDlg::ControlTable()
{
    return kPassInputControls;
}

CPassInputDlg::CPassInputDlg(QWidget* parent)
    : TableDialog(kDialogId, kPassInputControls, EnterKey::IsOk, parent)
{
    setWindowTitle(QString::fromLatin1(kPasswordCaption));
}

CPassInputDlg::~CPassInputDlg()
{
    // Covers whatever the caller has left in the member, including a preset text when the dialog
    // was cancelled.
    WipeSecret(m_strPassword);
}

void CPassInputDlg::OnInitDialog()
{
    LocalizeDialog(*this, kPassInputControls, kDialogId, 0);
    // The prompt and any preset password are read here, so the caller has to set them before the
    // dialog is run.
    Controls().SetDlgItemText(kIdcPassInputPrompt, m_strPrompt);
    Controls().ShowDlgItem(kIdcPassInputPrompt, !m_strPrompt.empty());
    PrepareSecretEdit(Controls(), kIdcPassInputEdit, m_strPassword, kPassInputDlgAccessCodeLimit);
}

void CPassInputDlg::OnOK()
{
    TakeSecret(Controls(), kIdcPassInputEdit, m_strPassword);
    EndDialog(kIdOk);
}

std::span<const ControlRow> CPassInput2Dlg::ControlTable()
{
    return kPassInput2Controls;
}

CPassInput2Dlg::CPassInput2Dlg(QWidget* parent)
    : TableDialog(kDialogId, kPassInput2Controls, EnterKey::IsOk, parent)
{
    setWindowTitle(QString::fromLatin1(kPasswordCaption));
}

CPassInput2Dlg::~CPassInput2Dlg()
{
    WipeSecret(m_strPassword);
}

void CPassInput2Dlg::OnInitDialog()
{
    SaveOriginalTexts(PasswordTitleOptions);
    LocalizeTable(PasswordTitleOptions, MakeTextId(0, kDialogId, kPassInputDlgTitleTableControlId));
    SaveOriginalTexts(PasswordPromptOptions);
    LocalizeTable(PasswordPromptOptions, MakeTextId(0, kDialogId, kPromptTableControlId));
    // Replaces the general caption from the constructor with the title of the kind. m_nKind must
    // be set before the dialog opens, since title, prompt and length limit are all chosen here.
    setWindowTitle(QString::fromStdString(GetOptionText(PasswordTitleOptions, m_nKind)));
    Controls().SetDlgItemText(kIdcPassInputPrompt, GetOptionText(PasswordPromptOptions, m_nKind));
    LocalizeDialog(*this, kPassInput2Controls, kDialogId, 0);
    PrepareSecretEdit(Controls(), kIdcPassInputEdit, m_strPassword, LengthLimitOf(m_nKind));
}

void CPassInput2Dlg::OnOK()
{
    TakeSecret(Controls(), kIdcPassInputEdit, m_strPassword);
    EndDialog(kIdOk);
}

/*
 * Runs the two password dialogs with no person at the keyboard and checks what they show and what
 * they hand back. A responder registered under a dialog's number acts while DoModal runs: it notes
 * the title, prompt, masking and length limit in a Seen, types a text and returns the button to
 * press. The test then compares that Seen and the dialog's m_strPassword with what it expects. The
 * responder has to exist before DoModal is called, and language texts have to be installed before
 * the dialog is built.
 */
#include "common/ui/PassInputDlg.h"

#include "share/SecretWipe.h"

#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Filled while the dialog runs and read after DoModal has returned. A dialog without a prompt
// control leaves the prompt as it was.
struct Seen {
    std::string title;
    std::string prompt;
    bool masked = false;
    int limit = 0;
};

// Answers the dialog: notes what it shows, types the text and presses the button.
ModalResponder TypeAndPress(Seen& seen, const std::string& typed, int button)
{
    // The Seen is held by reference, so it must outlive the responder; the text and button are
    // copied because the parameters end with this function.
    return [&seen, typed, button](const ModalRequest& request) {
        // The cast gives null if the control is missing or is no line edit. Masking then reads
        // false and the limit 0, so a test that checks them fails instead of crashing.
        auto* edit = qobject_cast<QLineEdit*>(request.controls->GetWidget(kIdcPassInputEdit));
        seen.title = request.controls->window()->windowTitle().toStdString();
        // The access code dialog has no prompt.
        if (request.controls->HasControl(kIdcPassInputPrompt))
            seen.prompt = request.controls->GetDlgItemText(kIdcPassInputPrompt);
        seen.masked = edit != nullptr && edit->echoMode() == QLineEdit::Password;
        seen.limit = edit != nullptr ? edit->maxLength() : 0;
        // Typed as a person types: the limit binds typing, not a text the program sets.
        if (edit != nullptr) {
            // Text already in the edit would use up part of the limit, so it is emptied first.
            edit->clear();
            edit->insert(QString::fromStdString(typed));
        }
        return button;
    };
}

class PasswordDialogs : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(TakeUnansweredModalRuns().empty()); }
    Seen seen;
};

TEST_F(PasswordDialogs, AccessCodeDialogMasksAndTakesThirtyCharacters)
{
    const std::string longText(40, 'k');
    ScopedModalResponder responder(ModalKind::Dialog, 608, TypeAndPress(seen, longText, kIdOk));
    CPassInputDlg dialog;
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    // Of the 40 characters typed, the edit takes the first 30.
    EXPECT_EQ(dialog.m_strPassword, longText.substr(0, 30));
    EXPECT_EQ(seen.title, "Password");
    EXPECT_TRUE(seen.masked);
    EXPECT_EQ(seen.limit, 30);
}

TEST_F(PasswordDialogs, ProgrammingPasswordDialogShowsItsKindAndTakesSixCharacters)
{
    ScopedModalResponder responder(ModalKind::Dialog, 609, TypeAndPress(seen, "A1B2C3D4", kIdOk));
    CPassInput2Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_strPassword, "A1B2C3");
    EXPECT_EQ(seen.title, "Programming Password");
    EXPECT_EQ(seen.prompt, "Input the Programming Password.");
    EXPECT_TRUE(seen.masked);
    EXPECT_EQ(seen.limit, 6);
}

TEST_F(PasswordDialogs, CancelLeavesTheTextEmpty)
{
    ScopedModalResponder first(ModalKind::Dialog, 608, TypeAndPress(seen, "typed", kIdCancel));
    // Both responders are alive at once; the dialog number decides which one answers.
    ScopedModalResponder second(ModalKind::Dialog, 609, TypeAndPress(seen, "123456", kIdCancel));
    CPassInputDlg accessCode;
    EXPECT_EQ(accessCode.DoModal(), kIdCancel);
    // The responder did type before it pressed Cancel, so an empty result means the dialog dropped
    // the text, not that none was entered.
    EXPECT_TRUE(accessCode.m_strPassword.empty());
    CPassInput2Dlg password;
    EXPECT_EQ(password.DoModal(), kIdCancel);
    EXPECT_TRUE(password.m_strPassword.empty());
}

TEST_F(PasswordDialogs, UnknownKindTakesTheEndRowLimit)
{
    ScopedModalResponder responder(ModalKind::Dialog, 609, TypeAndPress(seen, std::string(40, '9'), kIdOk));
    CPassInput2Dlg dialog;
    // Kind 5 has no limit of its own, so the limit is 30 and not the 6 of the default kind. It has
    // to be set before DoModal.
    dialog.m_nKind = 5;
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(seen.limit, 30);
    EXPECT_EQ(dialog.m_strPassword.size(), 30u);
}

TEST_F(PasswordDialogs, LanguageTextsReplaceTitleAndPrompt)
{
    // Each entry pairs the English text with its translation. The tables are shared by the whole
    // program, so they must be cleared again before English is expected.
    InstallLanguageTexts({{6093901, {{"Programming Password", "Mot de passe de programmation", ""}}},
                          {6093902, {{"Input the Programming Password.", "Entrez le mot de passe.", ""}}}});
    ScopedModalResponder responder(ModalKind::Dialog, 609, TypeAndPress(seen, "", kIdCancel));
    CPassInput2Dlg translated;
    translated.DoModal();
    EXPECT_EQ(seen.title, "Mot de passe de programmation");
    EXPECT_EQ(seen.prompt, "Entrez le mot de passe.");

    // Back to English once the language file is gone.
    ClearLanguageTables();
    CPassInput2Dlg english;
    english.DoModal();
    EXPECT_EQ(seen.title, "Programming Password");
    EXPECT_EQ(seen.prompt, "Input the Programming Password.");
}

TEST_F(PasswordDialogs, TheTypedTextLeavesTheEditAndIsWipedAfterUse)
{
    ScopedModalResponder access(ModalKind::Dialog, 608, TypeAndPress(seen, "tomika-ru", kIdOk));
    CPassInputDlg accessDialog;
    ASSERT_EQ(accessDialog.DoModal(), kIdOk);
    EXPECT_EQ(accessDialog.Controls().GetDlgItemText(kIdcPassInputEdit), "");
    EXPECT_EQ(accessDialog.m_strPassword, "tomika-ru");

    ScopedModalResponder password(ModalKind::Dialog, 609, TypeAndPress(seen, "A1B2C3", kIdOk));
    CPassInput2Dlg passwordDialog;
    ASSERT_EQ(passwordDialog.DoModal(), kIdOk);
    EXPECT_EQ(passwordDialog.Controls().GetDlgItemText(kIdcPassInputEdit), "");

    // The bytes themselves are overwritten, not only forgotten.
    std::string secret(40, 'k');
    // The address is taken before the wipe and read after it, so WipeSecret must empty the string
    // without releasing its buffer.
    const char* bytes = secret.data();
    WipeSecret(secret);
    EXPECT_TRUE(secret.empty());
    EXPECT_TRUE(std::all_of(bytes, bytes + 40, [](char c) { return c == '\0'; }));
}

} // namespace

#pragma once
// The two dialogs that ask for a secret text: the access code of a hidden service mode (dialog 608) and
// the radio's programming password (dialog 609). They only collect the text; the caller compares it. The
// edit masks what is typed and takes no input-method composition, and is emptied on OK; the text is never
// logged, and is wiped when the dialog goes.

#include "image/OptionTable.h"
#include "platform/ui/TableDialog.h"

#include <string>

// A secret's edit: masked, limited, and kept away from input methods, which could keep what is typed.
void PrepareSecretEdit(ControlPane& controls, int editId, const std::string& text, int limit);
// The typed text moves into `secret`; the edit is emptied so that the widget no longer holds it.
void TakeSecret(ControlPane& controls, int editId, std::string& secret);

enum PassInputControls : int {
    kIdcPassInputPrompt = 2001,
    kIdcPassInputEdit = 2301,
};

class CPassInputDlg : public TableDialog {
public:
    static constexpr int kDialogId = 608;

    explicit CPassInputDlg(QWidget* parent = nullptr);
    ~CPassInputDlg() override; // wipes the typed text
    // The control table, for the page registry.
    static std::span<const ControlRow> ControlTable();

    std::string m_strPassword; // the typed text after IDOK
    std::string m_strPrompt;   // what the dialog says it asks for; empty shows no prompt

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

// Titles, prompts and length limits of the programming-password dialog, by kind. The option tables end
// with {-1, "", ""}; the limits end with {-1, 30}, the limit of a kind without a row of its own.
struct PasswordLengthLimit {
    int kind;
    int limit;
};
extern ST_DISPDATA PasswordTitleOptions[];
extern ST_DISPDATA PasswordPromptOptions[];
extern const PasswordLengthLimit PasswordLengthLimits[];

class CPassInput2Dlg : public TableDialog {
public:
    static constexpr int kDialogId = 609;

    explicit CPassInput2Dlg(QWidget* parent = nullptr);
    ~CPassInput2Dlg() override; // wipes the typed text
    // The control table, for the page registry.
    static std::span<const ControlRow> ControlTable();

    std::string m_strPassword; // the typed text after IDOK
    int m_nKind = 0;           // selects title, prompt and length limit

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

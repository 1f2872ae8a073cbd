#pragma once
// Brelm's access-code dialog (140): a masked edit, OK and Cancel. It only collects the text; the caller
// compares it. The text is never logged and is wiped when the dialog goes.

#include "platform/ui/TableDialog.h"

#include <optional>
#include <string>

constexpr int kIdcPasswordEdit = 1006;

class PasswordDlg : public TableDialog {
public:
    static constexpr int kDialogId = 140;
    static std::span<const ControlRow> ControlTable();

    explicit PasswordDlg(QWidget* parent = nullptr);
    ~PasswordDlg() override; // wipes the typed text

    std::string m_strPassword; // the typed text after IDOK

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

// Asks for an access code once: the typed text after OK, nothing after Cancel.
std::optional<std::string> AskBrelmAccessCode();

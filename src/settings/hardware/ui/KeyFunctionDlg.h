#pragma once
// The "Key Function" dialogs (Common > Key Function): a press and a press-and-hold function for every
// programmable key, the portable radios' eleven keys in CKeyFunctionDlg and the mobile radios' twelve in
// CKeyFunctionDlgM. Both are rows of key combos over the key-function engine
// (settings/hardware/KeyFunctionRules.h); they print as one line per key: label, press, press and hold.

#include "frame/ui/SettingsPageDlg.h"
#include "settings/hardware/KeyFunctionRules.h"

#include <cstdint>
#include <memory>

class CKeyFunctionDlg : public SettingsPageDlg {
public:
    explicit CKeyFunctionDlg(Byte* image, QWidget* parent = nullptr);

    // The caption line of both dialogs' printouts: the bracketed title over the three column headings.
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

protected:
    CKeyFunctionDlg(const SettingsPageForm& form, const KeyDialogParams& params, Byte* image,
                    QWidget* parent);

    void OnOK() override;
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    // A key combo the focus arrives at lists again what the other keys of its group left free.
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    int HelpGroup() const override;
    std::string BuildHtml(const Byte* image) override { return BuildHtmlThreeColumns(image); }

private:
    KeyFunctionEngine engine_;
    InvalidControlList focusInvalid_; // what entering a combo finds: shown as "None" there, never blanked
};

class CKeyFunctionDlgM : public CKeyFunctionDlg {
public:
    explicit CKeyFunctionDlgM(Byte* image, QWidget* parent = nullptr);

protected:
    std::unique_ptr<CRestraction> CreateRestraction() override;
};

const PageTables& KeyFunctionTables();
const PageTables& KeyFunctionTablesM();
std::unique_ptr<TableDialog> CreateKeyFunctionDlg(std::uint8_t* image, QWidget* parent);
std::unique_ptr<TableDialog> CreateKeyFunctionDlgM(std::uint8_t* image, QWidget* parent);

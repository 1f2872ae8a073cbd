#pragma once
// The "Password" dialog (Common > Password): tab "Power ON" edits the six keys the radio asks for at
// power-on, tab "Programming" the six hexadecimal digits the programming software must present. Enabling
// the programming password with digits that cannot be stored is refused with a message naming the field.

#include "frame/ui/SettingsTabDlg.h"

#include <cstdint>
#include <memory>

class CPasswordPage1Dlg : public SettingsPageDlg {
public:
    explicit CPasswordPage1Dlg(Byte* image, QWidget* parent = nullptr);
    // Keys that cannot be chosen (password off, or a radio without one) keep their stored codes.
    void SaveToImage() override;

protected:
    void BuildRunTimeTables() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void EnableKeysByPasswordState();
};

class CPasswordPage2Dlg : public SettingsPageDlg {
public:
    explicit CPasswordPage2Dlg(Byte* image, QWidget* parent = nullptr);
    void SaveToImage() override;

    // Whether OK may store what the page shows: an enabled password needs exactly six hexadecimal digits.
    bool HasStorablePassword();
    // Enables the combo and the edit by their recorded states; switching the password on warns first.
    void ApplyEnableStates();

protected:
    void RunDependentHandlers() override;
    void FinishLoading() override;
    void OnCommand(int controlId, ControlEvent event) override;
    // Printed, the digits are masked.
    std::string GetControlText(int controlId) override;

private:
    enum EnableState { kStateUnset = 0, kStateDisabled = 2, kStateEnabled = 3 };
    struct ControlState {
        int controlId;
        EnableState previous = kStateUnset;
        EnableState current = kStateEnabled;
    };
    ControlState combo_{2101};
    ControlState edit_{2302};
};

class CPasswordDlg : public SettingsTabDlg {
public:
    explicit CPasswordDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;
    bool ConfirmOk() override;

private:
    Byte* image_;
};

const PageTables& PasswordTables();
const PageTables& PasswordPage1Tables();
const PageTables& PasswordPage2Tables();
std::unique_ptr<TableDialog> CreatePasswordDlg(std::uint8_t* image, QWidget* parent);

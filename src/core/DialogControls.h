#pragma once
// What the window-free code needs of a dialog's controls: the option-table functions fill and read combos,
// the restriction engine enables, hides and blanks controls, and pages address every control by its id.
// The platform layer implements these over real widgets; tests may use fakes.

#include <string>

// Button styles (low four style bits): they tell check boxes, radio buttons, push buttons and group boxes
// apart, all of which are of the class "Button".
enum ButtonStyle : unsigned {
    kBsPushButton = 0x0,
    kBsDefPushButton = 0x1,
    kBsCheckBox = 0x2,
    kBsAutoCheckBox = 0x3,
    kBsRadioButton = 0x4,
    kBsGroupBox = 0x7,
    kBsAutoRadioButton = 0x9,
};
constexpr unsigned kButtonStyleMask = 0x0F;

// Check states.
enum CheckState : int { kBstUnchecked = 0, kBstChecked = 1 };

// The list of a combo box. Positions count from 0; -1 means none.
class ComboControl {
public:
    virtual ~ComboControl() = default;
    virtual void ResetContent() = 0;
    virtual int AddString(const std::string& text) = 0; // appends; returns the new item's position
    virtual int GetCount() const = 0;
    virtual void SetCurSel(int position) = 0; // -1 clears the selection
    virtual int GetCurSel() const = 0;
    virtual std::string GetLBText(int position) const = 0;
};

// One control of a dialog.
class ControlWindow {
public:
    virtual ~ControlWindow() = default;
    // The window class: "ComboBox", "Edit", "Button", "Static", ...
    virtual std::string GetClassName() const = 0;
    virtual unsigned GetStyle() const = 0;
    virtual void EnableWindow(bool enable) = 0;
    virtual bool IsWindowEnabled() const = 0;
    virtual void ShowWindow(bool show) = 0;
    virtual bool IsWindowVisible() const = 0; // the control's own visibility flag
    virtual void SetWindowText(const std::string& text) = 0;
    virtual std::string GetWindowText() const = 0;
    virtual void SetCheck(int state) = 0;
    virtual int GetCheck() const = 0;
    // A control whose text is a secret (a password): nothing prints or exports it.
    virtual bool IsSecret() const { return false; }
    // The combo's list; null for any other control.
    virtual ComboControl* AsCombo() = 0;
};

// A dialog or pane whose controls are addressed by id.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    // Null when the dialog has no control with that id.
    virtual ControlWindow* GetDlgItem(int controlId) = 0;
};

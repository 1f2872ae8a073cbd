#pragma once
// The restriction engine: which controls of a page the user may touch, by radio family and access level.
// Every page keeps a static restriction table with one code per (radio type, access level) pair for each
// control it restricts, and applies it after filling its controls. Rules that need more than a fixed code
// (a firmware version, another field's value) belong to the page's own CRestraction subclass. Printing and
// the grid column lists ask the same tables which controls count as shown.

#include <cstdint>
#include <vector>

class ControlWindow;
class DialogWindow;

// What a row does to its control for one (radio type, access level) pair.
enum RestrictionCode : std::uint8_t {
    kRestrictNone = 0,       // left as the page made it
    kRestrictDisable = 1,    // disabled
    kRestrictEnableRule = 2, // the page's ApplyEnableRule decides
    kRestrictHide = 3,       // hidden and disabled
    kRestrictHideToo = 4,    // the same as 3
    kRestrictShowRule = 5,   // the page's ApplyShowRule decides
    kRestrictBlank = 6,      // disabled and blanked
    // 7 and above: left alone
};

constexpr int kRestrictionTableEnd = -1;
constexpr int kRestrictionRadioTypes = 5;
constexpr int kRestrictionAccessLevels = 3;
constexpr int kRestrictionCodeCount = kRestrictionRadioTypes * kRestrictionAccessLevels;

// One row of a page's restriction table; tables end with a row whose control id is -1.
struct RestrictionEntry {
    int controlId;
    int enforced;              // 0: codes 1, 2 and 6 count as 0, so only the hiding codes apply
    const std::uint8_t* codes; // 15 codes: codes[radio type * 3 + access level]
};

// Base of the per-page restriction classes (named after their page with the suffix _Restraction). A page
// creates its object with the dialog whose controls it governs and deletes it with the page.
class CRestraction {
public:
    explicit CRestraction(DialogWindow* dialog) : m_pDialog(dialog) {}
    virtual ~CRestraction() = default;

    // Code 2: the page enables or disables the control. The base leaves it alone.
    virtual void ApplyEnableRule(int controlId);
    // Code 5: the page shows and enables, or hides and disables, the control; returns 1 when it is shown.
    // The base returns 0.
    virtual int ApplyShowRule(int controlId);

    DialogWindow* GetDialog() const { return m_pDialog; }

protected:
    DialogWindow* m_pDialog;
};

// Applies every row's code (for the radio type and g_accessLevel) to its control. The engine itself never
// enables or shows a control; only the page's rules behind codes 2 and 5 may.
void ApplyRestrictions(int radioType, const RestrictionEntry* table, CRestraction* restraction);

// True when the entry's control counts as shown for the radio type and g_accessLevel. A blanked control
// (code 6) never counts as shown, even where the row is not enforced.
bool IsRestrictedControlShown(int radioType, const RestrictionEntry& entry, CRestraction* restraction);

// Disables the control, then blanks it: a combo box loses its selection, an edit is emptied, a check box is
// unchecked; any other control is only disabled.
void DisableAndBlankControl(ControlWindow* control);
// Blanks each listed control of the dialog as above, without disabling it.
void BlankControls(DialogWindow* dialog, const std::vector<int>& controlIds);

// Window class tests, without regard to case; false for no window.
bool IsComboBox(const ControlWindow* window);
bool IsComboBoxControl(const ControlWindow* window);
bool IsEditControl(const ControlWindow* window);
// A "Button" whose style is a check box (plain or automatic).
bool IsCheckBox(const ControlWindow* window);

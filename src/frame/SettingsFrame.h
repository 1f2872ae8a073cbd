#pragma once
// The window-free steps every settings page runs over its controls: fill the combos from their option
// tables, show the image's values, remember which stored values have no row, apply the restrictions, blank
// the invalid controls, and on OK write back only what the person may have changed. A page describes its
// controls with one binding row each; the steps walk the rows. The page windows run these steps in their
// fixed order, and callers without a window (the download preparation) run them over any DialogWindow.

#include "core/DialogControls.h"
#include "image/ItemAccessors.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

class SettingsFrame;
struct ControlBinding;

// One row of a page's combo table: the combo and the option table it offers.
struct ComboTableRow {
    int controlId;
    ST_DISPDATA* options;
};

// Controls whose stored value has no row in their list; they are blanked once the page is initialised, so
// OK leaves their items as stored. Duplicates are harmless.
using InvalidControlList = std::vector<int>;

// A control with a rule of its own (a pair of items written together, a text item, a value shown in a
// static): the page's functions take the place of the plain load and save. The save runs for every row,
// restricted or not; the override decides (SettingsFrame::IsRestricted tells it).
struct BindingOverride {
    void (*load)(SettingsFrame& frame, const ControlBinding& row);
    void (*save)(SettingsFrame& frame, const ControlBinding& row);
};

// One control bound to its item. A combo names its option table; an edit its edit-table row; a check box
// its value table {unchecked value, checked value}; the item is reached through a plain or an indexed
// accessor pair (an indexed one at the row's index counted from the frame's record). An edit shows the stored
// value times `scale` through `format` ("%d" for whole numbers, otherwise one floating-point conversion). A
// check box shows checked when the stored value differs from its unchecked value.
struct ControlBinding {
    int controlId;
    ST_DISPDATA* options = nullptr;
    const EditFieldDescriptor* edit = nullptr;
    ItemGetter get = nullptr;
    ItemSetter set = nullptr;
    IndexedItemGetter getIndexed = nullptr;
    IndexedItemSetter setIndexed = nullptr;
    int index = 0;
    double scale = 1.0;
    const char* format = "%d";
    const BindingOverride* override = nullptr;
    const ST_DISPDATA* checkValues = nullptr;
};

class SettingsFrame {
public:
    // `record` is the record a popup of one record (a channel's, a group's) edits: the indexed rows reach
    // their items at their index plus the record, so one static table serves every record.
    SettingsFrame(DialogWindow& dialog, Byte* image, int formId, std::span<const ControlBinding> bindings,
                  int record = 0);

    DialogWindow& Dialog() const { return dialog_; }
    int Record() const { return record_; }
    // The index the row's indexed accessors take.
    int ItemIndex(const ControlBinding& row) const { return row.index + record_; }
    Byte* Image() const { return image_; }
    int FormId() const { return formId_; }
    const InvalidControlList& InvalidControls() const { return invalid_; }

    // The option table of the combo; null when the control has none.
    ST_DISPDATA* FindOptionTable(int controlId) const;
    // The combo's list position of the value: its position among the rows the combo lists (the rows with a
    // text, of its visible-row table when it has one). A value without a row adds the control to the
    // invalid list and gives 0 (the control is blanked later); -1 when the control has no table.
    int FindOptionRow(int value, int controlId);
    // A special combo that lists only some rows of its table: its positions are looked up in these rows.
    void UseVisibleRows(int controlId, const ST_DISPDATA* rows);

    // Localises every combo's table under the page's text ids and fills the combo with it.
    void FillCombos();
    // Shows every bound item in its control and remembers what each edit showed.
    void LoadFromImage();
    // Applies the restriction table; controls it disables or hides count as restricted from then on.
    void ApplyRestrictions(int radioType, const RestrictionEntry* table, CRestraction& restraction);
    // Blanks every control of the invalid list.
    void BlankControls();
    // Writes back what OK may store: a combo with a selection, an edit whose text changed since the load
    // (or since it was last written), a check box; restricted controls are left alone.
    void SaveToImage();
    // The same for one bound control, for panes that write each change at once.
    void SaveControl(int controlId);
    // A control whose stored value the page's own rule found without a row.
    void AddInvalidControl(int controlId) { invalid_.push_back(controlId); }
    // Forgets the controls found without a row, before the page loads again.
    void ClearInvalidControls() { invalid_.clear(); }

    bool IsRestricted(int controlId) const { return restricted_.contains(controlId); }
    // Before the restrictions are applied again (a page's rules changed what they depend on).
    void ClearRestrictedControls() { restricted_.clear(); }
    // The edit's text differs from the one the load wrote.
    bool IsEditChanged(int controlId) const;
    // Neither restricted nor left as the load showed it: what an override's save writes.
    bool IsEditToSave(int controlId) const { return !IsRestricted(controlId) && IsEditChanged(controlId); }
    // The control's text as the load showed it (for overrides that show text).
    void RememberLoadedText(int controlId, const std::string& text) { loadedTexts_[controlId] = text; }
    // Shows the text in the control and remembers it as loaded (for overrides that show text).
    void ShowLoadedText(int controlId, const std::string& text);

    // Plain helpers for the rows and for overrides.
    int ReadItem(const ControlBinding& row) const;
    void WriteItem(const ControlBinding& row, int value) const;
    ControlWindow* Control(int controlId) const { return dialog_.GetDlgItem(controlId); }
    ComboControl* Combo(int controlId) const;
    // The value of the row the combo shows selected (its visible-row table when it has one), found by its
    // position, never by its text; -1 when blank.
    int SelectedValue(int controlId) const;
    // Selects the row of the value (FindOptionRow's rule).
    void ShowComboValue(int controlId, int value);

private:
    // The rows the combo lists: its visible-row table, else its option table.
    const ST_DISPDATA* ListedRows(int controlId) const;
    void LoadEdit(const ControlBinding& row);
    void SaveEdit(const ControlBinding& row);
    void SaveCombo(const ControlBinding& row);
    void SaveRow(const ControlBinding& row);

    DialogWindow& dialog_;
    Byte* image_;
    int formId_;
    std::span<const ControlBinding> bindings_;
    int record_;
    std::vector<ComboTableRow> comboTable_;
    std::map<int, const ST_DISPDATA*> visibleRows_;
    std::map<int, std::string> loadedTexts_;
    InvalidControlList invalid_;
    std::set<int> restricted_;
};

// The text an edit shows for a stored value, and the stored value a typed text gives back (nothing when
// the text cannot be stored): exposed for the pages' own edit rules and for tests.
std::string FormatEditValue(const ControlBinding& row, int stored);
bool ParseEditValue(const ControlBinding& row, const std::string& text, int& stored);

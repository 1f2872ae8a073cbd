#pragma once
// A combo box filled from an option table that offers only some of its rows: the page hides rows by value,
// and the list is rebuilt from the rows still visible whenever it drops down, keeping the value shown when
// it is still offered. The special combos of the settings pages derive from it.
//
// Only the person's choice of an entry runs OnSelectionChanged; filling or selecting from the program (the
// image being loaded) never does. UI thread only.

#include "image/OptionTable.h"
#include "platform/ui/FittingComboBox.h"
#include "platform/ui/ListControls.h"

#include <vector>

class DynamicItemChangeComboBox : public FittingComboBox, public ComboControl {
public:
    explicit DynamicItemChangeComboBox(QWidget* parent = nullptr);

    // Takes the table (not copied: it must outlive the combo), makes every row visible and rebuilds.
    virtual void SetItemTable(const ST_DISPDATA* table);
    // Lists the visible rows again, selecting the value shown before, or the first entry when it has gone.
    virtual void RebuildItems();
    // The focus arrived at the combo from elsewhere (its pane tells it; its own list closing is no arrival).
    virtual void OnSetFocus() {}
    // The person picked an entry. The base accepts it.
    virtual bool OnSelectionChanged() { return true; }
    // The list is about to drop down.
    virtual bool OnDropDown();

    // Hides every row of the value at the next rebuild. Only SetItemTable shows rows again.
    void HideItem(int value);

    // The value of the entry shown; -1 when none. Found by the entry's position among the listed rows, as
    // entry texts need not be unique.
    int GetSelectedValue() const;
    // Selects the first entry of the value; false (and no entry selected) when none is offered.
    bool SelectValue(int value);

    // The combo's list, for the option-table functions.
    void ResetContent() override { list_.ResetContent(); }
    int AddString(const std::string& text) override { return list_.AddString(text); }
    int GetCount() const override { return list_.GetCount(); }
    void SetCurSel(int position) override { list_.SetCurSel(position); }
    int GetCurSel() const override { return list_.GetCurSel(); }
    std::string GetLBText(int position) const override { return list_.GetLBText(position); }

    // Dropping down rebuilds the list first.
    void showPopup() override;

protected:
    // The row of the listed entry at the position; null when there is none.
    const ST_DISPDATA* ListedRow(int position) const;

    const ST_DISPDATA* sourceTable = nullptr;
    // The visible rows in table order, then end rows up to the source's row count + 1.
    std::vector<ST_DISPDATA> rows{ST_DISPDATA{kOptionTableEnd, {}, {}}};
    int rowCount = 0;
    std::vector<bool> visible; // one flag per source row

private:
    ComboBoxList list_;
};

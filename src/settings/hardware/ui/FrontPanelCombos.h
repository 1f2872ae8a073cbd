#pragma once
// The two coupled combos of the front panel page: 1 Group Mode decides which CH Selector CH Mode rows are
// offered. With one group there is nothing to choose between "Group" and "All Group", so turning 1 Group
// Mode on pins its partner to "All Group" and locks it; turning it off offers both rows again.

#include "platform/ui/DynamicItemChangeComboBox.h"

// CH Selector CH Mode: its rows are hidden and shown by its partner only.
class CHSelectorCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The rows listed now, for looking up a stored value's position.
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
    // Lists both rows, or only "All Group"; the entry shown stays when it is still listed, else the first.
    void OfferGroupRow(bool offered);
    // Whether the radio lets the mode be chosen at all; a partner never enables it where it may not.
    void SetSelectable(bool selectable) { selectable_ = selectable; }
    bool IsSelectable() const { return selectable_; }

private:
    bool selectable_ = true;
};

class OneGroupModeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The page's CH Selector CH Mode combo, given once both exist.
    void SetPartner(CHSelectorCombo* partner) { partner_ = partner; }

    // Couples the partner to the mode shown now; also run once when the page has loaded.
    bool OnSelectionChanged() override;

private:
    CHSelectorCombo* partner_ = nullptr; // not owned
};

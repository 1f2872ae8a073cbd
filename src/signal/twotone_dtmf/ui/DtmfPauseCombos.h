#pragma once
// The pause code and pause time combos of the DTMF Dialing page. The time means nothing without a pause
// code: while the code is "Disable" the time combo offers nothing and is disabled (OK then keeps the stored
// time); with a code it offers the fifteen times and keeps the one shown, else shows the first.

#include "platform/ui/DynamicItemChangeComboBox.h"

class DTMFPauseTimeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The rows listed now, among which the stored time is looked up.
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
    // Offers the time rows, or only the blank row (which lists nothing); rebuilds the list.
    void OfferTimes(bool offer);
};

class DTMFPauseCodeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    void SetPauseTimeCombo(DTMFPauseTimeCombo* time) { time_ = time; }
    // Sets up the time combo for the code shown.
    bool OnSelectionChanged() override;

private:
    void DisablePauseTimeCombo();
    void EnablePauseTimeCombo();

    DTMFPauseTimeCombo* time_ = nullptr; // not owned
};

#pragma once
// The Option page's two combos whose lists depend on the image: the option unit list (fewer units at the
// normal access level, OPV-9 only on firmware that knows it) and Power ON Mandown (an older stored form
// of "Backup" is shown as "Backup"). Both list rows of their table by position.

#include "image/RadioImage.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

class OptionUnitCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Takes the unit table and marks the rows offered at the current access level; they show at the next
    // rebuild.
    virtual void Attach(const ST_DISPDATA* table, const Byte* image);
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
};

class OptionPowerOnMandownCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Brings an older "Backup" value of the image up to date, then takes the table.
    virtual void Attach(const ST_DISPDATA* table, Byte* image);
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
};

#pragma once
// The Dimmer Level combo: it offers "OFF" and "ON" on displays without levels, "OFF", "1", "2" and "3" on
// the tag displays. "ON" and "2" store the same value, so rows are shown by position, not by value.

#include "image/RadioImage.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

class DimmerLevelCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Takes the dimmer table and the image, and lists the rows of the image's display type.
    virtual void Attach(const ST_DISPDATA* table, const Byte* image);
    // The rows listed now, for looking up a stored value's position.
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }

private:
    const Byte* image_ = nullptr;
};

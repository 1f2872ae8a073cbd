#pragma once
// The special lists of the Basic MDC1200 page 2. The alert mode decides what the alert repeat list offers:
// under "Repeat" the repeat counts, otherwise only "-----" (and the list is disabled). The beep tone list
// hides the types "H" to "J" where the firmware has none.

#include "image/RadioImage.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

class AlertRepeatCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Offers the repeat counts, or only the "no repeat" row; rebuilds the list.
    void OfferRepeatCounts(bool offered);
    // The rows listed now, for looking up a stored value's position.
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
};

class AlertModeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The person picked a mode (the page also runs it once after loading): the repeat list follows it.
    bool OnSelectionChanged() override;
    bool IsRepeatSelected() const;

    AlertRepeatCombo* repeatCombo = nullptr;
};

class BeepToneTypeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Takes the table and hides the types the image's firmware cannot sound.
    virtual void SetTableForImage(const ST_DISPDATA* table, const Byte* image);
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }
};

#pragma once
// The group status combo of the zone information pane: it offers only the statuses this radio allows and
// stores the person's choice as the group's type.

#include "image/RadioImage.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

#include <functional>

class GroupStatusCombo : public DynamicItemChangeComboBox {
public:
    explicit GroupStatusCombo(QWidget* parent = nullptr) : DynamicItemChangeComboBox(parent) {}

    // The pane's group combo and the group number table its entries map to.
    void SetZoneCombo(ComboControl* combo, const ST_DISPDATA* groupNumbers);
    // Called after a group's status changed or another group was shown: the pane switches its list panes
    // to the group's type.
    void SetStatusChangedHandler(std::function<void()> handler) { statusChanged_ = std::move(handler); }

    // Fills the combo from the group status table with the statuses the image allows.
    virtual void Attach(const ST_DISPDATA* statusTable, Byte* image);
    // The person picked a status: store it as the shown group's type.
    bool OnSelectionChanged() override;
    // The pane shows another group: work the allowed statuses out again and show the group's type.
    void UpdateFromGroup();

    ComboControl* zoneCombo = nullptr;
    Byte* image = nullptr;
    int lastStatus = 7777; // no status has this value

private:
    int SelectedGroup() const;
    // A group limited to 16 members keeps them packed; the pane hears of the change.
    void FinishGroupChange(int group);

    const ST_DISPDATA* groupNumbers_ = nullptr;
    std::function<void()> statusChanged_;
};

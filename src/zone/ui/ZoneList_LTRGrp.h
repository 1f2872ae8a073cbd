#pragma once
// The zone list of an LTR system in its group view (pane 174): the system's 32 slots, each holding one of
// the 250 LTR group records with the record's TAG, the system's revert slot and the slot's scan-list mark.
// Only the List column is typed into; the record's own fields are edited in the LTR group grid beside it.

#include "zone/ui/ZoneListBase.h"

class CZoneList_LTRGrp : public ZoneListBase {
public:
    static constexpr int kTemplateId = 174;

    CZoneList_LTRGrp(Byte* image, PaneHost* host, int group, QWidget* parent = nullptr);

protected:
    int SlotCount() const override;
    void FillRow(int row, int group) override;
    ZoneSlotStore StoreSlotText(int group, int slot, const std::string& text) override;
    bool IsCellShownEditable(int row, int column) const override;
    // Revert and SC toggle.
    bool StepCell(int row, int column) override;
    void PasteIntoCell(int row, int column, const std::string& text) override;
    int KeyColumn() const override { return kSlotColumn; }

private:
    // A revert or a pasted tick moves the system's one revert: every row is shown again.
    void RefillRows(int group);
};

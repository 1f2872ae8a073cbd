#pragma once
// The zone list of an LTR system in its group view (pane 174): the system's 32 slots, each holding one of
// the 250 LTR group records with the record's TAG, the system's revert slot and the slot's scan-list mark.
// Only the List column is typed into; the record's own fields are edited in the LTR group grid beside it.

#include "zone/ui/ZoneList.h"
#include "zone/ui/ZoneListBase.h"

class CZoneList_LTRGrp : public ZoneListBase {
public:
    static constexpr int kTemplateId = 174;

    CZoneList_LTRGrp(Byte* image, PaneHost* host, int group, QWidget* parent = nullptr);

    void RefreshRow(int row, int column) override;
    void SetNeighbours(ZoneListNeighbours neighbours) { neighbours_ = std::move(neighbours); }

protected:
    int SlotCount() const override;
    void FillRow(int row, int group) override;
    bool IsCellEditable(int row, int column) const override;
    bool CanEditCell(int row, int column) const override;
    void ToggleCell(int row, int column) override;
    bool PasteIntoCell(int row, int column, const std::string& text) override;
    int KeyColumn() const override { return kSlotColumn; }

    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;

private:
    int SlotOf(int row) const { return row - FirstBodyRow(); }

    ZoneListNeighbours neighbours_;
};

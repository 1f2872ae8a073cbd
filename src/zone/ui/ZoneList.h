#pragma once
// The zone list of a conventional or KR-Trunk group (pane 140): one row per member slot of the selected
// group with the channel it holds, that channel's main fields, the slot's scan-list mark and whether it is
// the group's priority-2 slot. Beside the channel grid (list layout) it shows a compact column set; as the
// main list beside the channel detail pane (zone-list layout) it shows the bandwidth and frequencies too.
// A KR-Trunk group, and every group while the rotary switch selects groups, uses its first 16 slots only.

#include "zone/ui/ZoneListBase.h"

class CZoneList : public ZoneListBase {
public:
    static constexpr int kTemplateId = 140;
    static constexpr int kInfoTextId = 3301;
    static constexpr int kHeaderTextId = 3302;

    enum Column : int {
        kColSlot = 0,
        kColList = 1,
        kColBandwidth = 2,
        kColTag = 3,
        kColInfo = 4,
        kColRx = 5,
        kColTx = 6,
        kColScan = 7,
        kColPri2 = 8,
        kColumnCount = 9,
    };

    CZoneList(Byte* image, PaneHost* host, int group, QWidget* parent = nullptr);

    void UpdateCellStates() override;
    void MoveToFirstCell() override;

    // Whether the selected group uses only its first 16 slots.
    bool IsLimitedTo16() const;

protected:
    int SlotCount() const override;
    void FillRow(int row, int group) override;
    ZoneSlotStore StoreSlotText(int group, int slot, const std::string& text) override;
    void AfterListStored(int row, const std::string& text) override;
    void StoreCell(int row, int column) override;
    void SetUpColumns() override;
    bool IsCellShownEditable(int row, int column) const override;
    bool CanEditCell(int row, int column) const override;
    int FilterTypedKey(int column, int key) override;
    bool StepCell(int row, int column) override;
    void OpenChannelInformation(int row) override;
    void OnGridClick() override;
    void PasteIntoCell(int row, int column, const std::string& text) override;
    int SlotLimitRow() const override;
    void AfterInsertShift() override;
    // A click on the List cell of a selected row opens no editor in a group limited to 16 slots.
    bool HandleClickActs(int /*row*/, int /*column*/) const override { return !IsLimitedTo16(); }
    bool AcceptsAppendedChannels() const override;

private:
    // Scan and Pri-2 toggle; only one slot of a group is its Pri-2.
    void ToggleCell(int row, int column);
    bool IsOneGroup() const;
    bool IsRowPastLimit(int row) const;
    void StoreFrequency(int row, int column, int channel);
    void ShowFrequencyCells(int row, int channel);
    // In the zone-list layout the channel detail shows the current row's channel.
    void ShowCurrentChannel();
};

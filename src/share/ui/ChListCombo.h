#pragma once
// The channel list of one group: the paired group combo writes each group's 32 channel rows, and the combo
// lists the used ones ("Not Used" rows drop out) of the group it is told to show.

#include "image/RadioImage.h"
#include "share/ui/DynamicItemChangeComboBox.h"

#include <array>

class ChListCombo : public DynamicItemChangeComboBox {
public:
    static constexpr int kNotUsedValue = 254;

    explicit ChListCombo(QWidget* parent = nullptr);

    // Reads what the channel labels need from the image; the list itself is not touched.
    virtual void Attach(int zone, Byte* radioImage);
    // Lists the group's used channels (zone -1 empties the list); true when the group has any. With keep,
    // selectedValue survives the change.
    virtual bool SelectGroup(int zone, bool keep);
    void RebuildItems() override;
    bool OnSelectionChanged() override;

    Byte* image = nullptr;
    int channelCapacity = 0;
    std::array<int, kGroupCount> groupTypes{};
    // One option table per group: 32 channel rows and the end row.
    std::array<std::array<ST_DISPDATA, kGroupSlotCount + 1>, kGroupCount> zoneRows;
    int currentZone = -1;
    int pri1Channel = 0xFFFF;
    int pri1LtrRecord = 0xFFFF;
    int selectedValue = 0;
    // Prefixes of the channel labels; the page localises the texts.
    std::array<ST_DISPDATA, 4> systemKinds;
};

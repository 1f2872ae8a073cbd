#pragma once
// The channel list of one group: the paired group combo writes each group's 32 channel rows, and the combo
// lists the used ones ("Not Used" rows drop out) of the group it is told to show.

#include "image/RadioImage.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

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
    // Forgets every group's slot rows and reads the channel capacity and the Pri-1 again (the group types
    // stay as attached); a null image keeps the one attached.
    void ResetFromImage(Byte* radioImage);
    bool OnSelectionChanged() override;
    // Writes the group's 32 slot rows from the image; pri1 tells whether a slot holds the Pri-1 channel (the
    // Pri-1 LTR record in an LTR group).
    void LoadGroupRows(int zone, bool& pri1);
    // Lists only the group's slots that hold the Pri-1 value (zone -1 empties the list); true when one is
    // listed. The keep rule is SelectGroup's.
    bool SelectPri1Only(int zone, bool keep);
    // The slot shown becomes the remembered one (a page may have selected it without a notification);
    // nothing shown leaves the remembered slot as it is.
    void RememberShownSlot();

    Byte* image = nullptr;
    int channelCapacity = 0;
    std::array<int, kGroupCount> groupTypes{};
    // One option table per group: 32 channel rows and the end row.
    std::array<std::array<ST_DISPDATA, kGroupSlotCount + 1>, kGroupCount> zoneRows;
    // Per group, the slots that LoadGroupRows found holding the Pri-1 value.
    std::array<std::array<bool, kGroupSlotCount>, kGroupCount> pri1Slots{};
    int currentZone = -1;
    int pri1Channel = 0xFFFF;
    int pri1LtrRecord = 0xFFFF;
    int selectedValue = 0;
    // Prefixes of the channel labels; the page localises the texts.
    std::array<ST_DISPDATA, 4> systemKinds;

protected:
    // Lists the visible rows of the table in place and runs the selection handler under the keep rule.
    bool ShowGroupRows(bool keep);
};

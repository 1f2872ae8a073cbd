#pragma once
// The 32 slots of an LTR system in its group view, without the grid: each slot holds one of the 250 LTR
// group records (one byte per slot on flash page 0xAC, 0xFF when empty), and the system names one slot its
// revert slot (the byte that is the Pri-2 slot of a conventional group) and keeps a scan-list bit per slot.
// For every cell: the text it shows, and how a typed, pasted or toggled value is stored.

#include "image/RadioImage.h"
#include "zone/ZoneSlotEntry.h"

#include <string>

enum LtrGroupZoneColumn : int {
    kLtrGrpZoneSlot = 0, // the slot number, 1-based
    kLtrGrpZoneList = 1, // the record number, 1-based
    kLtrGrpZoneTag = 2,
    kLtrGrpZoneRevert = 3,
    kLtrGrpZoneScan = 4,
    kLtrGrpZoneColumnCount = 5,
};

constexpr int kLtrGroupZoneSlotCount = 32;
constexpr int kNoRevertSlot = 255;

class LtrGroupZoneSlots : public LtrSystemSlots {
public:
    LtrGroupZoneSlots(Byte* image, int group);

    // The slot's record, -1 when the slot is empty (a byte above 249).
    int Record(int slot) const;

    std::string CellText(int slot, int column) const;

    // A List text typed into the slot (editorOpen) or written by a command. A number naming no record
    // empties the slot, except in the open editor, where it leaves the slot as it was. Whether the record
    // exists is not checked: the LTR group grid decides that.
    ZoneSlotStore StoreListText(int slot, const std::string& text, bool editorOpen);

    // Whether the tick cell (Revert or SC) of the slot is on.
    bool IsTicked(int slot, int column) const;

    // Space or a click on a tick cell of an occupied slot: Revert moves the system's revert slot here, or
    // clears it when this slot is the revert (not in One Group Mode); SC flips the slot's scan-list bit.
    void ToggleTick(int slot, int column);

    // A clipboard text pasted into a tick cell of an occupied slot: one of its two texts sets that state;
    // any other text changes nothing. (A pasted List text is stored as a written one.)
    void PasteCell(int slot, int column, const std::string& text);

private:
    void SetTick(int slot, int column, bool on);
    void WriteRecord(int slot, int value);
};

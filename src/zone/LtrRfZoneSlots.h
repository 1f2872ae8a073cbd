#pragma once
// The RF channels of an LTR system, without the grid: the first 20 member slots of the group (the
// conventional slot storage, 16-bit channel numbers) hold the system's repeater channels, and the system
// record names one of those slots the Home channel. A system with any member has exactly one Home on an
// occupied slot; every store below keeps it that way, and the list commands call the Home hooks at the
// points where shifting members could leave the Home behind.

#include "image/RadioImage.h"
#include "zone/ZoneSlotEntry.h"

#include <string>

enum LtrRfZoneColumn : int {
    kLtrRfZoneSlot = 0, // the slot number, 1-based
    kLtrRfZoneList = 1, // the channel number, 1-based
    kLtrRfZoneRxFrequency = 2,
    kLtrRfZoneTxFrequency = 3,
    kLtrRfZoneHome = 4,
    kLtrRfZoneColumnCount = 5,
};

constexpr int kLtrRfZoneSlotCount = 20;

class LtrRfZoneSlots : public LtrSystemSlots {
public:
    LtrRfZoneSlots(Byte* image, int group);

    // 8 x capacity, 512 counting as 640.
    int ChannelCount() const { return channelCount_; }
    // The slot's channel; -1 when the slot is empty (0xFFFF or not below the channel count).
    int Member(int slot) const;
    // The Home slot as stored (bits 0-6 of the system record's byte 9).
    int Home() const;

    std::string CellText(int slot, int column) const;

    // A List text typed into the slot (editorOpen) or written by a command. A channel out of use is not
    // stored; a number naming no channel empties the slot, except in the open editor, where it leaves the
    // slot as it was. When the slot is the only one that may hold a member, the Home follows it; a Home
    // left on an empty slot while others hold members goes to the first occupied slot.
    ZoneSlotStore StoreListText(int slot, const std::string& text, bool editorOpen);

    // A click or Space on the Home cell of an occupied slot makes it the Home; clicking the Home again
    // changes nothing, so the Home can move but never be turned off.
    void ToggleHome(int slot);
    // What ToggleHome does, in the help's words.
    static std::string HomeStepWords();

    // A clipboard text pasted into the Home cell: either tick text acts as a click (not in One Group
    // Mode). Frequencies are not pasted here; a pasted List text is stored as a written one.
    void PasteCell(int slot, int column, const std::string& text);

    // The Home goes to the first occupied slot; unchanged when there is none.
    void ResetHome();

    // Hooks of the list commands.
    // Insert, after the members below the row moved down: a Home on the last slot has lost its member.
    void AfterInsertShift();
    // Delete of the slot, before anything moves: deleting the Home's member resets the Home first.
    void BeforeDelete(int slot);
    // Delete, as the member of slot + 1 moves up into slot: the Home moves up with its member.
    void BeforeMoveUp(int slot);
    // After channels were inserted or rows dropped: a Home beyond the list or on an empty slot is reset.
    void AfterInsertChannels();

private:
    bool AnyOtherMember(int slot) const;
    void SetHome(int slot);

    int channelCount_;
};

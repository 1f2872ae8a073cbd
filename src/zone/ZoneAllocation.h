#pragma once
// The Group Allocation model: every conventional group's 32 member slots, their scan marks, each group's
// Pri-2 slot and TAG, and every channel's TAG, loaded from an image, edited cell by cell and written back.
// Only what the person edited is written back: a slot, mark, Pri-2 choice or TAG left alone keeps its
// stored bytes, whatever they are. Groups of another status (LTR, Passport, CB) and groups at or beyond the
// group count are shown grey and never written.
//
// The grid shows group g in columns 5g+1 to 5g+5 (List, TAG, SC, P2, a separator), the group TAGs in row 1
// and slot s in row s + 3.

#include "image/RadioImage.h"

#include <array>
#include <string>
#include <vector>

// One place a channel is allocated.
struct regist_loc {
    int group;
    int slot;
    bool operator==(const regist_loc&) const = default;
};

enum class AllocationPart { None, GroupTag, List, Tag, Scan, Pri2 };

struct AllocationCell {
    AllocationPart part = AllocationPart::None;
    int group = -1;
    int slot = -1;
};

constexpr int kAllocationColumnsPerGroup = 5;
constexpr int kAllocationGroupRow = 0;
constexpr int kAllocationGroupTagRow = 1;
constexpr int kAllocationTitleRow = 2;
constexpr int kAllocationFirstSlotRow = 3;
constexpr int kAllocationRows = kAllocationFirstSlotRow + kGroupSlotCount;
constexpr int kAllocationCols = 1 + kAllocationColumnsPerGroup * kGroupCount;
constexpr int kAllocationTagLength = 8;
constexpr int kAllocationListLength = 4;

// What typing a List (ChannelFromListText, AssignSlot) and stepping a P2 cell (TogglePri2) do, in the help's
// words.
std::string AllocationListTypedWords();
std::string AllocationPri2StepWords();

// The grid column of a group's part (List, Tag, Scan, Pri2).
int AllocationColumn(int group, AllocationPart part);
// What the cell shows; None for labels, separators and groups beyond the group count. The group TAG spans
// the group's four cells of its row, and each of them is the group TAG.
AllocationCell AllocationHitTest(int row, int col, int groupCount);

class ZoneAllocationModel {
public:
    void LoadFromImage(const Byte* image);
    // Writes the edits into the image and rebuilds the group empty flags.
    void SaveToImage(Byte* image) const;

    int GroupCount() const { return groupCount_; }
    int ChannelCount() const { return channelCount_; }
    int MemberCount() const { return memberCount_; }
    bool IsOneGroupMode() const { return oneGroupMode_; }
    // A group of status Conventional or KR-Trunk below the group count: shown and edited.
    bool IsGroupShown(int group) const;
    // The List and TAG cells of the slot take a channel.
    bool IsSlotOpen(int group, int slot) const;

    // The slot's channel; kEmptyGroupSlot when none.
    int Member(int group, int slot) const;
    bool IsScanOn(int group, int slot) const;
    bool IsPri2On(int group, int slot) const;
    std::string GroupTag(int group) const;
    std::string ChannelTag(int channel) const;
    const std::vector<regist_loc>& Places(int channel) const;

    // The channel a typed List text names: empty or not a plain number gives -1 (no channel); a number n
    // gives channel n - 1 kept within the channel count.
    int ChannelFromListText(const std::string& text) const;
    // Puts the channel into the slot (-1 empties it). A channel marked empty leaves the slot as it is; an
    // out-of-range channel empties it. False when the slot is not open.
    bool AssignSlot(int group, int slot, int channel);
    // Turns the slot's Pri-2 off, or on with every other Pri-2 of the group off.
    void TogglePri2(int group, int slot);
    void SetScan(int group, int slot, bool on);
    // The text as the radio's 8-character tag shows it.
    void SetGroupTag(int group, const std::string& text);
    void SetChannelTag(int channel, const std::string& text);

private:
    struct Slot {
        int member = kEmptyGroupSlot;
        bool scan = false;
        bool pri2 = false;
        bool memberEdited = false;
        bool scanEdited = false;
    };
    Slot& At(int group, int slot);
    const Slot& At(int group, int slot) const;
    void Unlist(int channel, int group, int slot);
    bool IsChannelEmptyFlag(int channel) const { return channelEmpty_[static_cast<std::size_t>(channel)]; }

    int groupCount_ = 0;
    int channelCount_ = 0;
    int memberCount_ = 0;
    bool oneGroupMode_ = false;
    std::array<bool, kGroupCount> shown_{};
    std::array<bool, kGroupCount> limitedTo16_{};
    std::array<int, kGroupCount> storedPri2_{};
    std::array<bool, kGroupCount> pri2Edited_{};
    std::array<std::string, kGroupCount> groupTags_;
    std::array<bool, kGroupCount> groupTagEdited_{};
    std::array<std::array<Slot, kGroupSlotCount>, kGroupCount> slots_{};
    std::array<std::vector<regist_loc>, kChannelCount> places_;
    std::array<std::string, kChannelCount> channelTags_;
    std::array<bool, kChannelCount> channelTagEdited_{};
    std::array<bool, kChannelCount> channelEmpty_{};
};

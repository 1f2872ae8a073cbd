/*
 * Works out what the power-on condition, group and channel combos hold for an image, and writes
 * such a selection back. ResolvePowerOnSelection turns the stored condition into a mode, lets a
 * PowerOnPair say whether the image can satisfy that mode, and then looks for the stored group and
 * slot among those the mode shows. PowerOnPair gathers the listed groups and PRI-1 values once, in
 * its constructor, but reads group members from the image later on, so it must be used while the
 * image exists and is unchanged. SavePowerOnSelection is the one function here that changes the
 * image.
 */
#include "settings/operation/MiscPowerOnRules.h"

#include "channel/ChannelDATA.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "zone/ZoneSelection.h"

#include <algorithm>
#include <vector>

namespace {

struct ConditionModeRow {
    int condition;
    ZoneComboMode mode;
};
// Serves both as the mode lookup and as the list of known conditions: a condition without a row
// here is never offered, and PowerOnConditionMode gives the disabled mode for it.
constexpr ConditionModeRow kConditionModes[] = {
    {kPowerOnBackup, kZoneModeDisabled},  {kPowerOnChPosition, kZoneModeDisabled},
    {kPowerOnPri1Ch, kZoneModePri1},      {kPowerOnPri2Ch, kZoneModePri2},
    {kPowerOnPowerOnCh, kZoneModeSelect}, {kPowerOnGroup01, kZoneModeFirstGroup},
    {kPowerOnScan, kZoneModeSelect},      {kPowerOnGroupScan, kZoneModeSelect},
    {kPowerOnDualWatch, kZoneModeSelect},
};

// Conditions that 1 Group Mode leaves out.
constexpr int kOneGroupModeHidden[] = {kPowerOnPri2Ch, kPowerOnGroup01, kPowerOnScan};

constexpr int kPlainProductType = 2;
constexpr int kNoDisplayType = 0;

// Used both for the offered list and for the stored value, so a condition left out of the combo is
// also the one shown as "Backup".
bool HiddenByOneGroupMode(const Byte* image, int condition)
{
    return IsOneGroupMode(image) && std::find(std::begin(kOneGroupModeHidden), std::end(kOneGroupModeHidden),
                                              condition) != std::end(kOneGroupModeHidden);
}

bool IsConditionRow(int condition)
{
    return std::any_of(std::begin(kConditionModes), std::end(kConditionModes),
                       [condition](const ConditionModeRow& row) { return row.condition == condition; });
}

// The group and channel pair of the page as it stands after loading: the listed groups, their usable slots
// and the slots that hold the Pri-1.
class PowerOnPair {
public:
    explicit PowerOnPair(const Byte* image)
        : image_(image), state_(ReadZoneGroupState(image)), channelCount_(GetMaxChannel(image) * 8)
    {
        // The channel is split over two bytes: high 1 and low 2 make 258.
        const int pri1Channel = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                                GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
        const int pri1Record = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
        // Groups are visited in ascending order, which keeps listed_ sorted and makes pri1Group_
        // the lowest listed group that holds the PRI-1.
        for (int group = 0; group < kGroupCount; ++group) {
            if (!IsZoneGroupListed(state_, image, group))
                continue;
            listed_.push_back(group);
            const int type = TypeOf(group);
            // Members of an LTR group are compared with the LTR record number and those of other
            // groups with the channel number, so one slot test serves both kinds.
            const int pri1 = type == kGroupTypeLtr ? pri1Record : pri1Channel;
            if (pri1Group_ < 0 && !SlotsWhere(group, [pri1](int member) { return member == pri1; }).empty())
                pri1Group_ = group;
            pri1Value_[static_cast<std::size_t>(group)] = pri1;
        }
    }

    // The groups the mode lists, lowest first.
    std::vector<int> GroupsShown(int mode) const
    {
        std::vector<int> shown;
        for (std::size_t position = 0; position < listed_.size(); ++position) {
            const int group = listed_[position];
            const bool pri2 = HasUsablePri2(image_, channelCount_, TypeOf(group), group);
            // The row test gets the position among the listed groups as well as the group number.
            // With groups 0 and 2 listed, group 2 is at position 1.
            if (IsZoneRowShownInMode(mode, static_cast<int>(position), group, pri1Group_, pri2))
                shown.push_back(group);
        }
        return shown;
    }

    // The slots the channel combo offers once `group` is chosen in the mode.
    std::vector<int> SlotsShown(int mode, int group) const
    {
        if (group < 0)
            return {};
        switch (mode) {
        case kZoneModeSelect:
        case kZoneModeFirstGroup:
            return SlotsWhere(group, [](int) { return true; });
        case kZoneModePri1: {
            // Groups that are not listed keep 0 here; the callers pass only groups taken from
            // GroupsShown, or -1, which returns earlier.
            const int pri1 = pri1Value_[static_cast<std::size_t>(group)];
            return SlotsWhere(group, [pri1](int member) { return member == pri1; });
        }
        // The PRI-2 and disabled modes end here too: they offer no slots.
        default:
            return {};
        }
    }

    // Whether switching to the mode is accepted. The group chosen is the lowest listed one (chosen when the
    // pair was filled) while the mode still shows it, else the first group the mode shows.
    bool Accepts(int mode) const
    {
        const std::vector<int> shown = GroupsShown(mode);
        int group = -1;
        if (!listed_.empty() && Contains(shown, listed_.front()))
            group = listed_.front();
        else if (!shown.empty())
            group = shown.front();
        // When the mode shows no group, the question is put with group -1 and no slots.
        return ZoneSelectionRefusal(mode, group, !SlotsShown(mode, group).empty()) == 0;
    }

    static bool Contains(const std::vector<int>& values, int value)
    {
        return std::find(values.begin(), values.end(), value) != values.end();
    }

private:
    int TypeOf(int group) const { return state_.groupType[static_cast<std::size_t>(group)]; }

    // Returns slot positions, not the channels in them. Empty slots are dropped before the test
    // runs, so even a test that accepts everything yields used slots only.
    template <typename Test> std::vector<int> SlotsWhere(int group, Test test) const
    {
        std::vector<int> slots;
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            const int member = GetGroupMemberChannel(image_, channelCount_, TypeOf(group), group, slot);
            if (member != kNoListChannel && test(member))
                slots.push_back(slot);
        }
        return slots;
    }

    const Byte* image_;
    ZoneGroupState state_;
    int channelCount_;
    std::vector<int> listed_;
    // Stays -1 while no listed group holds the PRI-1.
    int pri1Group_ = -1;
    std::array<int, kGroupCount> pri1Value_{};
};

} // namespace

int PowerOnConditionMode(int condition)
{
    for (const ConditionModeRow& row : kConditionModes)
        if (row.condition == condition)
            return row.mode;
    return kZoneModeDisabled;
}

bool IsPowerOnConditionOffered(const Byte* image, int condition)
{
    // Refusing unknown conditions first means that whatever gets past this line has a mode in the
    // table.
    if (!IsConditionRow(condition))
        return false;
    if (condition == kPowerOnChPosition)
        return GetProductType(image) == kPlainProductType && GetDisplayType(image) == kNoDisplayType;
    // Only the refusal is final here; on other radios "Group01" still has to pass the 1 Group Mode
    // test below.
    if (condition == kPowerOnGroup01 && IsHw093LedMobile(image))
        return false;
    return !HiddenByOneGroupMode(image, condition);
}

int ShownPowerOnCondition(const Byte* image)
{
    const int stored = GetPowerOnCondition(image);
    return HiddenByOneGroupMode(image, stored) ? kPowerOnBackup : stored;
}

PowerOnSelection ResolvePowerOnSelection(const Byte* image)
{
    const PowerOnPair pair(image);
    PowerOnSelection selection;

    // A condition without a row is shown blank; its pair stays as "Backup" leaves it.
    const int shown = ShownPowerOnCondition(image);
    int mode = kZoneModeDisabled;
    if (IsPowerOnConditionOffered(image, shown)) {
        const int wanted = PowerOnConditionMode(shown);
        const bool accepted = pair.Accepts(wanted);
        // A refused mode changes both parts together: the condition becomes "Backup" and the pair
        // goes to the disabled mode that belongs to it.
        selection.condition = accepted ? shown : kPowerOnBackup;
        mode = accepted ? wanted : kZoneModeDisabled;
    }

    // Asked only now, because the fallback above may have changed the mode.
    const std::vector<int> groups = pair.GroupsShown(mode);
    const int storedGroup = GetPowerOnGroup(image);
    const bool groupFound = PowerOnPair::Contains(groups, storedGroup);
    selection.group = groupFound ? storedGroup : -1;

    // A stored group the mode does not show leaves the first shown group's slots in the channel combo.
    const int slotsOf = groupFound ? storedGroup : (groups.empty() ? -1 : groups.front());
    const int storedSlot = GetPowerOnChannel(image);
    // The slot can survive without its group. If stored group 5 is not shown, group 0 is the first
    // shown and stored slot 3 is used there, the result is group -1 with slot 3.
    selection.slot = PowerOnPair::Contains(pair.SlotsShown(mode, slotsOf), storedSlot) ? storedSlot : -1;
    return selection;
}

void SavePowerOnSelection(Byte* image, const PowerOnSelection& selection)
{
    // Taken from the selection and not from the image: with a blank condition the EEPROM mirrors
    // stay as they are, even if the stored condition is "PRI-1 CH".
    const bool pri1 = selection.condition == kPowerOnPri1Ch;
    if (selection.condition >= 0)
        SetPowerOnCondition(image, selection.condition);
    if (selection.group >= 0) {
        SetPowerOnGroup(image, selection.group);
        if (pri1)
            SetEepromItem(kEepromPowerOnGroupMirror, image, 0, 0, selection.group);
    }
    // Tested apart from the group, so a slot is stored even when the group combo is blank.
    if (selection.slot >= 0) {
        SetPowerOnChannel(image, selection.slot);
        if (pri1)
            SetEepromItem(kEepromPowerOnChannelMirror, image, 0, 0, selection.slot);
    }
}

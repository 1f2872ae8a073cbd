/*
 * Builds the group and slot rows of the two selection combos and settles, per mode, which rows
 * appear and when a choice is refused. ReadZoneGroupState takes a snapshot that IsZoneGroupListed
 * then works from, so a changed group type or LTR slot shows only after a new snapshot, while the
 * allocation bits are read from the image at each call. Slot rows and the Pri-2 test both resolve
 * a slot through GetGroupMemberChannel, so they agree on which slots hold a usable member.
 */
#include "zone/ZoneSelection.h"

#include "channel/ChannelDATA.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ScanGroupItems.h"
#include "share/CodePage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Rows stand in the order of their mode values, because the fallback in ZoneComboModeRuleOf uses
// kZoneModeDisabled (4) as an index. The flags are group enabled, channel enabled, channel
// cleared.
constexpr ZoneComboModeRule kModeRules[] = {
    {kZoneModeSelect, true, true, false},    {kZoneModePri1, false, false, false},
    {kZoneModePri2, true, false, true},      {kZoneModeFirstGroup, false, true, false},
    {kZoneModeDisabled, false, false, true},
};

constexpr int kZoneSelectionTaggedDisplayTypes[] = {2, 5, 6};
constexpr int kZoneSelectionNoPri2Slot = 0xFF;

std::string SlotLabel(const std::string& prefix, int slot, const std::string& tag, bool withTag)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", slot + 1);
    return withTag ? prefix + number + " :" + TagTextToUtf8(tag) : prefix + number;
}

} // namespace

const ZoneComboModeRule& ZoneComboModeRuleOf(int mode)
{
    const auto found = std::find_if(std::begin(kModeRules), std::end(kModeRules),
                                    [mode](const ZoneComboModeRule& rule) { return rule.mode == mode; });
    return found != std::end(kModeRules) ? *found : kModeRules[kZoneModeDisabled];
}

// The fill stops one short of the end to leave the last row for the end marker. 254 lies outside
// the slot values 0-31, so an unused row cannot pass for a slot.
ZoneRowTable MakeNotUsedRows()
{
    ZoneRowTable rows;
    std::fill(rows.begin(), rows.end() - 1, ST_DISPDATA{kZoneRowNotUsed, "Not Used", {}});
    rows.back() = {kOptionTableEnd, {}, {}};
    return rows;
}

bool ZoneRowsShowTags(const Byte* image)
{
    const int type = GetDisplayType(image);
    return std::find(std::begin(kZoneSelectionTaggedDisplayTypes), std::end(kZoneSelectionTaggedDisplayTypes),
                     type) != std::end(kZoneSelectionTaggedDisplayTypes);
}

// The table is reset before the group is checked, so a group out of range still leaves a complete
// table of "Not Used" rows.
bool BuildGroupSlotRows(const SlotRowSource& source, int group, ZoneRowTable& rows)
{
    rows = MakeNotUsedRows();
    if (group < 0 || group >= kGroupCount)
        return false;
    const bool ltr = source.groupType == kGroupTypeLtr;
    const bool withTags = ZoneRowsShowTags(source.image);
    const std::string prefix = GetOptionText(source.kindTable, source.groupType) + "-L";
    bool holdsPri1 = false;
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        const int member =
            GetGroupMemberChannel(source.image, source.channelCount, source.groupType, group, slot);
        // Skipping keeps the "Not Used" row in place, so a row's index stays its slot number: with
        // slots 0 and 2 filled, row 1 remains unused. It also keeps an empty slot from matching
        // pri1Value below.
        if (member == kNoListChannel)
            continue;
        // In an LTR group the member is a record number, not a channel, so its tag has to come
        // from the LTR records.
        const std::string tag =
            withTags ? (ltr ? GetLtrGroupTag(source.image, member) : GetChannelTag(source.image, member))
                     : "";
        rows[static_cast<std::size_t>(slot)] = {slot, SlotLabel(prefix, slot, tag, withTags), {}};
        holdsPri1 = holdsPri1 || member == source.pri1Value;
    }
    return holdsPri1;
}

ZoneGroupState ReadZoneGroupState(const Byte* image)
{
    ZoneGroupState state;
    state.groupCount = std::clamp(GetMaxGroup(image), 0, kGroupCount);
    for (int group = 0; group < kGroupCount; ++group) {
        state.groupType[static_cast<std::size_t>(group)] = GetGroupType(group, image);
        bool empty = true;
        // Slot bytes of all groups lie in one run: group 2, slot 5 is item 69. The scan ends at
        // the first byte below kLtrRecordLimit, which names a record.
        for (int slot = 0; slot < kGroupSlotCount && empty; ++slot)
            empty = GetFlashItem(group * kGroupSlotCount + slot, kLtrGroupMemberSlot, image, 1) >=
                    kLtrRecordLimit;
        state.ltrGroupEmpty[static_cast<std::size_t>(group)] = empty;
    }
    return state;
}

bool IsZoneGroupListed(const ZoneGroupState& state, const Byte* image, int group)
{
    // groupCount is clamped to kGroupCount, so this test also keeps the index within the state's
    // arrays.
    if (group < 0 || group >= state.groupCount)
        return false;
    const auto index = static_cast<std::size_t>(group);
    if (state.groupType[index] == kGroupTypeLtr)
        return !state.ltrGroupEmpty[index];
    return GetFlashBitMsb(group, kGroupAllocationBits, image) == 0;
}

std::string ZoneGroupRowText(const Byte* image, int group, const std::string& name)
{
    return ZoneRowsShowTags(image) ? name + " :" + TagTextToUtf8(GetGroupTag(image, group)) : name;
}

bool HasUsablePri2(const Byte* image, int channelCount, int groupType, int group)
{
    if (group < 0 || group >= kGroupCount)
        return false;
    const int slot = GetEepromItem(kEepromGroupPriority2Slot, group, image, 1);
    if (slot == kZoneSelectionNoPri2Slot || slot >= kGroupSlotCount)
        return false;
    return GetGroupMemberChannel(image, channelCount, groupType, group, slot) != kNoListChannel;
}

bool IsZoneRowShownInMode(int mode, int position, int value, int pri1Group, bool pri2Usable)
{
    switch (mode) {
    case kZoneModeSelect:
        return true;
    case kZoneModePri1:
        // The second test keeps the Disable row (255) out even when pri1Group itself is 255.
        return value == pri1Group && value != kZoneRowDisable;
    case kZoneModePri2:
        return pri2Usable;
    case kZoneModeFirstGroup:
        return position == 0;
    default:
        return false;
    }
}

// Pri-2 mode judges by the group, since its rule clears the channel combo and no slot can be
// shown; group 0 is a valid choice. Modes that offer nothing refuse nothing.
int ZoneSelectionRefusal(int mode, int group, bool slotShown)
{
    switch (mode) {
    case kZoneModeSelect:
    case kZoneModeFirstGroup:
        return slotShown ? 0 : kNoActiveChStringId;
    case kZoneModePri1:
        return slotShown ? 0 : kNoPriorityChStringId;
    case kZoneModePri2:
        return group >= 0 ? 0 : kNoPriorityChStringId;
    default:
        return 0;
    }
}

/*
 * Addresses the conventional groups' slots, scan marks and priority-2 choice by group and slot
 * number, on top of the item accessors of the radio image. IsZoneGroup and IsZoneSlot guard the
 * reads and writes, and the channel count limits both the rows listed and the numbers accepted.
 * Typed text goes through AssignZoneListText, which finishes its checks before its single member
 * write and then updates the group-empty flags.
 */
#include "zone/ZoneSlots.h"

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ScanGroupItems.h"
#include "share/DecimalText.h"
#include "zone/ZoneChannelCount.h"

#include <algorithm>

namespace {

constexpr int kSixteenPositionSelector = 2;

} // namespace

bool IsZoneGroup(int group)
{
    return group >= 0 && group < kGroupCount;
}

bool IsZoneSlot(int slot)
{
    return slot >= 0 && slot < kGroupSlotCount;
}

int ReadZoneMember(const Byte* image, int group, int slot)
{
    if (!IsZoneGroup(group) || !IsZoneSlot(slot))
        return kEmptyGroupSlot;
    return group < kLowerGroupCount ? GetGroupMember(group, image, slot)
                                    : GetUpperGroupMember(group, image, slot);
}

void WriteZoneMember(Byte* image, int group, int slot, int channel)
{
    if (!IsZoneGroup(group) || !IsZoneSlot(slot))
        return;
    if (group < kLowerGroupCount)
        SetGroupMember(group, channel, image, slot);
    else
        SetUpperGroupMember(group, channel, image, slot);
}

int ConventionalZoneChannelCount(const Byte* image)
{
    return ZoneChannelCount(image, ChannelCountRule::AsIs);
}

int ConventionalZoneRowCount(const Byte* image)
{
    const int rows =
        GetChannelSelectorType(image) == kSixteenPositionSelector ? kLimitedZoneSlots : kGroupSlotCount;
    // With the 16-position selector and 8 channels, min(16, 8) lists 8 rows; with 128 channels it
    // lists 16.
    return std::min(rows, ConventionalZoneChannelCount(image));
}

bool IsZoneMemberShown(int member, int channelCount)
{
    return member >= 0 && member < channelCount && member != kEmptyGroupSlot;
}

ZoneAssignResult AssignZoneListText(Byte* image, int group, int slot, std::string_view text, bool typing)
{
    if (!IsZoneGroup(group) || !IsZoneSlot(slot))
        return ZoneAssignResult::Refused;
    int member = kEmptyGroupSlot;
    if (text.empty()) {
        if (typing)
            return ZoneAssignResult::Refused;
    } else {
        const std::optional<std::int64_t> number = ParseDecimal(text, 0);
        // The upper limit is tested on the 64-bit number before the cast, so a huge entry is not
        // cut down to a valid channel. "5" gives channel 4, while "0" and text that is no number
        // give -1, which the next test refuses.
        const int channel = number && *number <= kChannelCount ? static_cast<int>(*number) - 1 : -1;
        if (!IsZoneMemberShown(channel, ConventionalZoneChannelCount(image)) ||
            IsChannelEmpty(channel, image) != 0)
            return ZoneAssignResult::Refused;
        member = channel;
    }
    WriteZoneMember(image, group, slot, member);
    UpdateGroupEmptyFlags(image);
    return ZoneAssignResult::Stored;
}

bool IsZoneSlotScanned(const Byte* image, int group, int slot)
{
    // The stored bit is inverted, 0 meaning scanned, and the groups follow each other at 32 bits
    // apiece: group 2, slot 5 is bit 2 * 32 + 5 = 69.
    return IsZoneGroup(group) && IsZoneSlot(slot) &&
           GetEepromBit720(kGroupSlotCount * group + slot, image) == 0;
}

void SetZoneSlotScanned(Byte* image, int group, int slot, bool scanned)
{
    if (IsZoneGroup(group) && IsZoneSlot(slot))
        SetEepromBit720(kGroupSlotCount * group + slot, image, scanned ? 0 : 1);
}

int GetZonePri2Slot(const Byte* image, int group)
{
    return IsZoneGroup(group) ? GetEepromItem(kEepromGroupPriority2Slot, group, image, 1) : kNoPri2Slot;
}

void SetZonePri2Slot(Byte* image, int group, int slot)
{
    // A slot outside 0-31, kNoPri2Slot included, clears the choice.
    if (IsZoneGroup(group))
        SetEepromItem(kEepromGroupPriority2Slot, image, 1, group, IsZoneSlot(slot) ? slot : kNoPri2Slot);
}

/*
 * Repairs and queries the data that tie channels and LTR records to groups, where capacity and
 * group count decide which slots may hold a member. The purge and compaction steps rewrite member
 * slots, the empty flags are derived from what the slots hold, and the Pri-1 check asks whether
 * the priority channel is still a member. Flags and Pri-1 therefore have to be refreshed after the
 * slots have changed, not before. State lives in the image passed in, and nothing is cached
 * between calls.
 */
#include "image/GroupRules.h"

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kGroupTypeUnset = 15; // an erased nibble
constexpr int kGroupRulesGroupTypeConventional = 0;
constexpr int kGroupRulesGroupTypeKrTrunk = 4;
constexpr int kSmallSelectorType = 2; // a channel selector with 16 positions
constexpr int kSmallSelectorMembers = 16;
constexpr int kCompactedMembers = 16;
constexpr int kRotarySwSelectsGroups = 1; // Rotary SW Action "SW"
constexpr int kNoPri1Byte = 0xFF;
constexpr int kNoChannel = 0xFFFF;

// Groups in use; the byte may claim more than the image has room for.
int GroupsInUse(const Byte* image)
{
    return std::clamp(GetMaxGroup(image), 0, kGroupCount);
}

// 8 x capacity, with 512 counting as 640 where the rule says so, kept within the 640 channel records.
int ChannelLimit(const Byte* image, bool count512As640)
{
    // Capacity counts in blocks of 8: 10 gives 80 channels, 64 gives 512 or, with the flag set,
    // 640, and 200 gives 1600, which is cut to 640.
    int limit = 8 * GetMaxChannel(image);
    if (count512As640 && limit == 512)
        limit = kChannelCount;
    return std::clamp(limit, 0, kChannelCount);
}

int LtrMemberAt(const Byte* image, int group, int slot)
{
    // The slots of successive groups lie one after another, 32 to a group, so slot 3 of group 2 is
    // item 67.
    return GetFlashItem(group * kGroupSlotCount + slot, kLtrGroupMemberSlot, image, 1);
}

// The limit test comes before IsChannelEmpty, so the allocation bits are asked only about numbers
// below the limit, which is itself at most 640.
bool MemberMayStand(const Byte* image, int slot, int member, int maxMembers, int limit)
{
    return slot < maxMembers && member < limit && IsChannelEmpty(member, image) == 0;
}

void ClearConventionalPri1(Byte* image)
{
    SetFlashItem(kFlashPri1ChannelLow, image, 0, 0, kNoPri1Byte);
    SetFlashItem(kFlashPri1ChannelHigh, image, 0, 0, kNoPri1Byte);
}

void ClearLtrPri1(Byte* image)
{
    SetFlashItem(kFlashLtrPri1Group, image, 0, 0, kNoPri1Byte);
    SetFlashItem(kFlashLtrPri1Record, image, 0, 0, kNoPri1Byte);
}

// The channel must be within capacity, exist, and still be a member of a group in use. The
// capacity test comes first so that a number past the limit is never looked up in the allocation
// bits.
bool ConventionalPri1Stands(const Byte* image)
{
    const int channel = GetPri1Channel(image);
    // No 640 rule here: with capacity 64 only channels 0 to 511 can be Pri-1.
    return channel < ChannelLimit(image, false) && IsChannelEmpty(channel, image) == 0 &&
           IsChannelInAnyGroup(image, channel);
}

} // namespace

int GetGroupType(int group, const Byte* image)
{
    // The old layout has one bit per group and so yields only type 0 or 4; an LTR-type group can
    // come only from the newer EEPROM item.
    if (CompareFirmwareVersion(image, 9, 0, 0) < 0)
        return GetOldGroupTypeBit(group, image) ? kGroupRulesGroupTypeConventional
                                                : kGroupRulesGroupTypeKrTrunk;
    const int type = GetEepromItem(kEepromGroupTypeNew, group, image, 1);
    return type == kGroupTypeUnset ? kGroupRulesGroupTypeConventional : type;
}

int GetMaxGroupMembers(const Byte* image)
{
    const int slots =
        GetChannelSelectorType(image) == kSmallSelectorType ? kSmallSelectorMembers : kGroupSlotCount;
    // Capacity 1 allows 8 members; capacity 3 would allow 24, but a 16-position selector cuts that
    // to 16. Capacity 0 leaves no usable slot, so a purge then empties all groups.
    return std::min(8 * GetMaxChannel(image), slots);
}

void UpdateGroupEmptyFlags(Byte* image)
{
    const int groups = GroupsInUse(image);
    for (int g = 0; g < kGroupCount; ++g) {
        // The bit starts as 1, empty, and drops to 0 at the first slot in use, so groups from the
        // count on stay marked empty even if their slots hold something.
        SetFlashBitMsb(g, kGroupAllocationBits, image, 1);
        if (g >= groups)
            continue;
        // All 32 slots count here, even where the selector reaches only 16 of them.
        for (int s = 0; s < kGroupSlotCount; ++s) {
            if (GetGroupSlotMember(g, image, s) != kEmptyGroupSlot) {
                SetFlashBitMsb(g, kGroupAllocationBits, image, 0);
                break;
            }
        }
    }
}

void RemoveChannelFromGroups(Byte* image, int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    for (int g = 0; g < kGroupCount; ++g)
        for (int s = 0; s < kGroupSlotCount; ++s)
            if (GetGroupSlotMember(g, image, s) == channel)
                SetGroupSlotMember(g, kEmptyGroupSlot, image, s);
}

void PurgeInvalidGroupMembers(Byte* image)
{
    const int maxMembers = GetMaxGroupMembers(image);
    const int limit = ChannelLimit(image, true);
    const int groups = GroupsInUse(image);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kGroupSlotCount; ++s) {
            if (g >= groups || !MemberMayStand(image, s, GetGroupSlotMember(g, image, s), maxMembers, limit))
                SetGroupSlotMember(g, kEmptyGroupSlot, image, s);
        }
    }
}

void MarkChannelsBeyondCapacityEmpty(Byte* image)
{
    // With capacity 64 the limit is already 640, so the loop does not run.
    for (int channel = ChannelLimit(image, true); channel < kChannelCount; ++channel)
        SetFlashBitMsb(channel, kChannelAllocationBits, image, 1);
}

void CompactGroupMembers(Byte* image, int group)
{
    if (group < 0 || group >= kGroupCount)
        return;
    // Members are gathered before any slot is written, so no member is overwritten before it has
    // been read. Slots holding 5, empty, 9 become 5, 9, empty; a 17th member is dropped for good.
    std::vector<int> members;
    for (int s = 0; s < kGroupSlotCount; ++s) {
        const int member = GetGroupSlotMember(group, image, s);
        if (member != kEmptyGroupSlot && static_cast<int>(members.size()) < kCompactedMembers)
            members.push_back(member);
    }
    for (int s = 0; s < kGroupSlotCount; ++s)
        SetGroupSlotMember(group, s < static_cast<int>(members.size()) ? members[s] : kEmptyGroupSlot, image,
                           s);
}

bool IsGroupLimitedTo16(int group, const Byte* image)
{
    // The rotary test ignores the group number, so with that setting even a number out of range
    // answers true; CompactGroupMembers checks the range itself.
    return GetRotarySwAction(image) == kRotarySwSelectsGroups ||
           (group >= 0 && group < kGroupCount && GetGroupType(group, image) == kGroupRulesGroupTypeKrTrunk);
}

void CompactLimitedGroups(Byte* image)
{
    for (int group = 0; group < GroupsInUse(image); ++group)
        if (IsGroupLimitedTo16(group, image))
            CompactGroupMembers(image, group);
}

bool IsChannelInAnyGroup(const Byte* image, int channel)
{
    if (channel == kNoChannel)
        return false;
    const bool ltrAvailable = IsLtrAvailable(image);
    const int groups = GroupsInUse(image);
    const int maxMembers = GetMaxGroupMembers(image);
    for (int g = 0; g < groups; ++g) {
        if (ltrAvailable && GetGroupType(g, image) == kGroupTypeLtr)
            continue;
        for (int s = 0; s < maxMembers; ++s)
            if (GetGroupSlotMember(g, image, s) == channel)
                return true;
    }
    return false;
}

void FindLtrRecordSlot(const Byte* image, int record, int& group, int& slot)
{
    group = kNoLtrSlot;
    slot = kNoLtrSlot;
    if (record == kNoChannel)
        return;
    // The search covers all 32 groups, not only those in use, and the lowest group holding the
    // record wins.
    for (int g = 0; g < kGroupCount; ++g) {
        if (GetGroupType(g, image) != kGroupTypeLtr)
            continue;
        for (int s = 0; s < kGroupSlotCount; ++s) {
            if (LtrMemberAt(image, g, s) == record) {
                group = g;
                slot = s;
                return;
            }
        }
    }
}

bool IsLtrRecordInGroup(int record, const Byte* image)
{
    // An erased record byte reads 255 and fails this range test, so it is never searched for.
    if (record < 0 || record >= kLtrRecordLimit)
        return false;
    int group = 0;
    int slot = 0;
    FindLtrRecordSlot(image, record, group, slot);
    return group != kNoLtrSlot;
}

int FindFirstConventionalGroup(const Byte* image)
{
    for (int g = 0; g < kGroupCount; ++g) {
        const int type = GetGroupType(g, image);
        if (type == kGroupRulesGroupTypeConventional || type == kGroupRulesGroupTypeKrTrunk)
            return g;
    }
    return -1;
}

void SetPriorityChannel(bool conventional, int number, Byte* image)
{
    if (conventional) {
        ClearConventionalPri1(image);
        if (number == kNoChannel)
            return;
        // The number is split over two bytes: channel 300 is 0x012C, so 0x2C goes into the low
        // item and 0x01 into the high one.
        SetFlashItem(kFlashPri1ChannelLow, image, 0, 0, number & 0xFF);
        SetFlashItem(kFlashPri1ChannelHigh, image, 0, 0, (number >> 8) & 0xFF);
        ClearLtrPri1(image);
        return;
    }
    ClearLtrPri1(image);
    if (number == kNoChannel)
        return;
    int group = 0;
    int slot = 0;
    FindLtrRecordSlot(image, number, group, slot);
    SetFlashItem(kFlashLtrPri1Group, image, 0, 0, group);
    SetFlashItem(kFlashLtrPri1Record, image, 0, 0, number & 0xFF);
    ClearConventionalPri1(image);
}

void ValidatePriorityChannel(Byte* image)
{
    if (!ConventionalPri1Stands(image)) {
        ClearConventionalPri1(image);
        // The record has to be read before SetPriorityChannel clears the LTR bytes. Going through
        // that function also looks the group up again, so the group byte follows a record that has
        // moved to another group.
        const int record = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
        if (IsLtrRecordInGroup(record, image)) {
            SetPriorityChannel(false, record, image);
            return;
        }
    }
    // Reached when the conventional form stands, or when neither does; in the second case both
    // forms end up cleared.
    ClearLtrPri1(image);
}

/*
 * Keeps the group and channel allocation in memory between loading and saving an image.
 * LoadFromImage fills the slots and a reverse index, places_, from channel to the slots that hold
 * it; the setters change the model and raise an edited flag beside each value, and SaveToImage
 * uses those flags to pick what to write. Loading must come first, because a fresh model has zero
 * counts and no shown groups, so its setters do nothing. AllocationColumn and AllocationHitTest
 * convert between model parts and grid cells and must agree on the column order.
 */
#include "zone/ZoneAllocation.h"

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "share/CodePage.h"
#include "share/DecimalText.h"
#include "share/EditFieldRules.h"
#include "zone/ZoneChannelCount.h"
#include "zone/ZoneSlots.h"

#include <algorithm>

namespace {

// Group types that LoadFromImage accepts as shown. They must match the values of Conventional and
// KR-Trunk in GroupStatusTable.
constexpr int kZoneAllocationStatusConventional = 0;
constexpr int kZoneAllocationStatusKrTrunk = 4;

// Tests against the image's fixed number of records, which is also the size of the per-channel
// arrays. Edits test the smaller channelCount_ instead.
bool IsChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

std::string RadioTagText(const std::string& text)
{
    return TagFocusOutText(kAllocationTagLength, text);
}

// Places returns a reference, so a bad channel needs an empty list that outlives the call.
const std::vector<regist_loc> kNoPlaces;

} // namespace

// Gives -1 for a group out of range and for parts without a column of their own, GroupTag and
// None.
int AllocationColumn(int group, AllocationPart part)
{
    static constexpr AllocationPart kOrder[] = {AllocationPart::List, AllocationPart::Tag,
                                                AllocationPart::Scan, AllocationPart::Pri2};
    const auto found = std::find(std::begin(kOrder), std::end(kOrder), part);
    if (!IsZoneGroup(group) || found == std::end(kOrder))
        return -1;
    // Column 0 is kept for labels. Group 2's Scan is at 1 + 5 * 2 + 2 = 13.
    return 1 + kAllocationColumnsPerGroup * group + static_cast<int>(found - std::begin(kOrder));
}

AllocationCell AllocationHitTest(int row, int col, int groupCount)
{
    if (col < 1 || col >= kAllocationCols)
        return {};
    // The reverse of AllocationColumn: column 13 gives 12 / 5 = group 2 and 12 % 5 = part 2, Scan.
    // Row 10 then gives slot 7.
    const int group = (col - 1) / kAllocationColumnsPerGroup;
    const int part = (col - 1) % kAllocationColumnsPerGroup;
    static constexpr AllocationPart kParts[] = {AllocationPart::List, AllocationPart::Tag,
                                                AllocationPart::Scan, AllocationPart::Pri2,
                                                AllocationPart::None};
    // The separator is rejected before the group TAG row is tested, so a separator cell in that
    // row is not taken for the TAG.
    if (group >= std::min(groupCount, kGroupCount) || kParts[part] == AllocationPart::None)
        return {};
    if (row == kAllocationGroupTagRow)
        return {AllocationPart::GroupTag, group, -1};
    if (row < kAllocationFirstSlotRow || row >= kAllocationRows)
        return {};
    return {kParts[part], group, row - kAllocationFirstSlotRow};
}

// Starting from a new model drops earlier edits and flags, and empties places_, which would
// otherwise list each slot twice after a reload.
void ZoneAllocationModel::LoadFromImage(const Byte* image)
{
    *this = ZoneAllocationModel();
    groupCount_ = std::clamp(GetMaxGroup(image), 0, kGroupCount);
    channelCount_ = ZoneChannelCount(image, ChannelCountRule::Above632As640);
    // A group cannot have more slots than there are channels: 24 channels with a limit of 32
    // members give 24.
    memberCount_ = std::min(channelCount_, GetMaxGroupMembers(image));
    oneGroupMode_ = ::IsOneGroupMode(image);
    // Hidden groups are loaded as well, so places_ also lists a channel's slots in groups that
    // cannot be edited.
    for (int group = 0; group < kGroupCount; ++group) {
        const auto g = static_cast<std::size_t>(group);
        const int status = GetGroupType(group, image);
        shown_[g] = group < groupCount_ &&
                    (status == kZoneAllocationStatusConventional || status == kZoneAllocationStatusKrTrunk);
        limitedTo16_[g] = IsGroupLimitedTo16(group, image);
        // Kept as stored, even when it names no slot; SaveToImage needs it to tell a Pri-2 slot
        // beyond memberCount_.
        storedPri2_[g] = GetEepromItem(kEepromGroupPriority2Slot, group, image, 1);
        groupTags_[g] = TagTextToUtf8(GetGroupTag(image, group));
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            Slot& at = At(group, slot);
            const int member = ReadZoneMember(image, group, slot);
            // A stored member outside the channel count shows as an empty slot. Its bytes survive
            // a save, since the slot is not marked as edited.
            if (member >= 0 && member < channelCount_) {
                at.member = member;
                places_[static_cast<std::size_t>(member)].push_back({group, slot});
            }
            // The bit is inverted, 0 meaning scan on, and SaveToImage inverts it back. Group 2
            // slot 5 is bit 32 * 2 + 5 = 69.
            at.scan = GetEepromBit720(kGroupSlotCount * group + slot, image) == 0;
            at.pri2 = slot == storedPri2_[g];
        }
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        channelTags_[static_cast<std::size_t>(channel)] = TagTextToUtf8(GetChannelTag(image, channel));
        channelEmpty_[static_cast<std::size_t>(channel)] = IsChannelEmpty(channel, image) != 0;
    }
}

// The edited flags stay set after a save, so a second save writes the same edits again.
void ZoneAllocationModel::SaveToImage(Byte* image) const
{
    for (int group = 0; group < kGroupCount; ++group)
        if (IsGroupShown(group) && groupTagEdited_[static_cast<std::size_t>(group)])
            ::SetGroupTag(image, group, TagTextFromUtf8(groupTags_[static_cast<std::size_t>(group)]));
    for (int channel = 0; channel < channelCount_; ++channel)
        if (channelTagEdited_[static_cast<std::size_t>(channel)])
            ::SetChannelTag(image, channel, TagTextFromUtf8(channelTags_[static_cast<std::size_t>(channel)]));
    for (int group = 0; group < kGroupCount; ++group) {
        if (!IsGroupShown(group))
            continue;
        int pri2 = -1;
        for (int slot = 0; slot < memberCount_; ++slot) {
            const Slot& at = At(group, slot);
            if (at.memberEdited)
                WriteZoneMember(image, group, slot, at.member);
            if (at.scanEdited)
                SetEepromBit720(kGroupSlotCount * group + slot, image, at.scan ? 0 : 1);
            if (at.pri2)
                pri2 = slot;
        }
        // A stored Pri-2 slot beyond the slots shown cannot be seen or turned off, so it stays.
        const int stored = storedPri2_[static_cast<std::size_t>(group)];
        // With 16 slots shown and a stored slot of 20, clearing the visible Pri-2 writes 20 back;
        // choosing slot 3 replaces it.
        if (pri2 < 0 && stored >= memberCount_ && IsZoneSlot(stored))
            pri2 = stored;
        if (pri2Edited_[static_cast<std::size_t>(group)])
            SetEepromItem(kEepromGroupPriority2Slot, image, 1, group, pri2 < 0 ? kNoPri2Slot : pri2);
    }
    // Has only the image to work from, so it must follow the member writes above.
    UpdateGroupEmptyFlags(image);
}

bool ZoneAllocationModel::IsGroupShown(int group) const
{
    return IsZoneGroup(group) && shown_[static_cast<std::size_t>(group)];
}

// A limited group is open up to the lower of memberCount_ and kLimitedZoneSlots.
bool ZoneAllocationModel::IsSlotOpen(int group, int slot) const
{
    if (!IsGroupShown(group) || !IsZoneSlot(slot) || slot >= memberCount_)
        return false;
    return !limitedTo16_[static_cast<std::size_t>(group)] || slot < kLimitedZoneSlots;
}

// Does not check its indexes; callers must test group and slot first.
ZoneAllocationModel::Slot& ZoneAllocationModel::At(int group, int slot)
{
    return slots_[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)];
}

const ZoneAllocationModel::Slot& ZoneAllocationModel::At(int group, int slot) const
{
    return slots_[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)];
}

int ZoneAllocationModel::Member(int group, int slot) const
{
    return IsZoneGroup(group) && IsZoneSlot(slot) ? At(group, slot).member : kEmptyGroupSlot;
}

bool ZoneAllocationModel::IsScanOn(int group, int slot) const
{
    return IsZoneGroup(group) && IsZoneSlot(slot) && At(group, slot).scan;
}

bool ZoneAllocationModel::IsPri2On(int group, int slot) const
{
    return IsZoneGroup(group) && IsZoneSlot(slot) && At(group, slot).pri2;
}

std::string ZoneAllocationModel::GroupTag(int group) const
{
    return IsZoneGroup(group) ? groupTags_[static_cast<std::size_t>(group)] : std::string();
}

std::string ZoneAllocationModel::ChannelTag(int channel) const
{
    return IsChannel(channel) ? channelTags_[static_cast<std::size_t>(channel)] : std::string();
}

const std::vector<regist_loc>& ZoneAllocationModel::Places(int channel) const
{
    return IsChannel(channel) ? places_[static_cast<std::size_t>(channel)] : kNoPlaces;
}

// Describes ChannelFromListText and AssignSlot together, so it must change with either of them.
std::string AllocationListTypedWords()
{
    return "the List No. of a channel in use; 0 gives channel 1, a number above Max CH (Hardware) the last "
           "channel; a channel not in use leaves the slot as it was, and an empty cell empties it";
}

std::string AllocationPri2StepWords()
{
    return "make the slot its group's PRI-2 channel (a group has one: it moves here from the slot that held "
           "it) or clear it, not while " +
           OneGroupModeWords();
}

int ZoneAllocationModel::ChannelFromListText(const std::string& text) const
{
    const std::optional<std::int64_t> number = ParseDecimal(text, 0);
    // Without channels the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (!number || channelCount_ == 0)
        return -1;
    // With 200 channels, 0 gives channel index 0 and 250 gives 199. Clamping happens in 64 bits,
    // before the cast, so a huge number cannot wrap round.
    return static_cast<int>(std::clamp<std::int64_t>(*number - 1, 0, channelCount_ - 1));
}

void ZoneAllocationModel::Unlist(int channel, int group, int slot)
{
    // An empty slot's member has no list to be removed from.
    if (!IsChannel(channel))
        return;
    auto& places = places_[static_cast<std::size_t>(channel)];
    places.erase(std::remove(places.begin(), places.end(), regist_loc{group, slot}), places.end());
}

// True means the slot is open, not that it changed: a channel not in use also returns true, before
// the slot or its edited flag is touched.
bool ZoneAllocationModel::AssignSlot(int group, int slot, int channel)
{
    if (!IsSlotOpen(group, slot))
        return false;
    const bool valid = channel >= 0 && channel < channelCount_;
    if (valid && IsChannelEmptyFlag(channel))
        return true; // a channel not in use cannot be allocated; the slot keeps its own
    Slot& at = At(group, slot);
    // Must come before at.member is overwritten, as the old member tells which list to clean.
    Unlist(at.member, group, slot);
    at.member = valid ? channel : kEmptyGroupSlot;
    at.memberEdited = true;
    if (valid) {
        auto& places = places_[static_cast<std::size_t>(channel)];
        // A channel may sit in many slots, but each slot is listed once.
        if (std::find(places.begin(), places.end(), regist_loc{group, slot}) == places.end())
            places.push_back({group, slot});
    }
    return true;
}

void ZoneAllocationModel::TogglePri2(int group, int slot)
{
    if (!IsGroupShown(group) || !IsZoneSlot(slot) || oneGroupMode_)
        return;
    // Set for turning off as well, so that SaveToImage writes kNoPri2Slot when no slot is left.
    pri2Edited_[static_cast<std::size_t>(group)] = true;
    Slot& at = At(group, slot);
    if (at.pri2) {
        at.pri2 = false;
        return;
    }
    // Clearing the others first keeps one Pri-2 per group among the shown slots.
    for (int other = 0; other < memberCount_; ++other)
        At(group, other).pri2 = false;
    at.pri2 = true;
}

void ZoneAllocationModel::SetScan(int group, int slot, bool on)
{
    if (!IsGroupShown(group) || !IsZoneSlot(slot))
        return;
    Slot& at = At(group, slot);
    at.scan = on;
    // Raised even if the mark did not change; the save then writes the same state again.
    at.scanEdited = true;
}

void ZoneAllocationModel::SetGroupTag(int group, const std::string& text)
{
    if (!IsGroupShown(group))
        return;
    groupTags_[static_cast<std::size_t>(group)] = RadioTagText(text);
    groupTagEdited_[static_cast<std::size_t>(group)] = true;
}

void ZoneAllocationModel::SetChannelTag(int channel, const std::string& text)
{
    // Narrower than the test in ChannelTag: it matches the range SaveToImage goes through.
    if (channel < 0 || channel >= channelCount_)
        return;
    channelTags_[static_cast<std::size_t>(channel)] = RadioTagText(text);
    channelTagEdited_[static_cast<std::size_t>(channel)] = true;
}

/*
 * Defines the accessors for the scan, dual watch, upper group member and group tag data, largely
 * by expanding the pair lists of the header. The same lists fill the accessor tables at the end,
 * so an entry added to a list reaches both. Member slots are reached by group number: the checked
 * GetGroupSlotMember and SetGroupSlotMember pick the EEPROM or the flash storage, while the
 * upper-group functions beneath them trust their arguments.
 */
#include "image/ScanGroupItems.h"

#include "image/TagFields.h"

namespace {

// Each member slot is two one-byte items moved by the slot offset, joined most significant byte first.
constexpr std::array kUpperMemberBytes{FlashItemDescriptor{kUpperGroupMemberPage, 0x001, 1, 0xFF, 0},
                                       FlashItemDescriptor{kUpperGroupMemberPage, 0x000, 1, 0xFF, 0}};
constexpr int kUpperMemberSlotSize = 2;
// 24 groups of 32 slots make 768 slots, or 1536 bytes, so the array runs on through the two pages
// after its first.
constexpr int kUpperMemberSlotCount = (kGroupCount - kLowerGroupCount) * kGroupSlotCount;

// Group 9, slot 3 gives 1 * 32 + 3 = 35, which is byte 70 of the array. A group below 8 gives a
// negative index and would address bytes before the page.
int UpperSlotIndex(int group, int slot)
{
    return (group - kLowerGroupCount) * kGroupSlotCount + slot;
}

} // namespace

RD_SCAN_SETUP_PAIRS(RD_DEFINE_FLASH_INDEXED_PAIR)
RD_GROUP_SCAN_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_DUAL_WATCH_PAIRS(RD_DEFINE_FLASH_PAIR)

int GetUpperGroupMember(int group, const Byte* image, int slot)
{
    return GetJoinedItem(kUpperMemberBytes, image, UpperSlotIndex(group, slot), kUpperMemberSlotSize);
}

int SetUpperGroupMember(int group, int value, Byte* image, int slot)
{
    return SetJoinedItem(kUpperMemberBytes, image, value, UpperSlotIndex(group, slot), kUpperMemberSlotSize);
}

namespace {
// Checked before any address is formed, since the item primitives do not validate indices.
bool IsGroupSlot(int group, int slot)
{
    return group >= 0 && group < kGroupCount && slot >= 0 && slot < kGroupSlotCount;
}
constexpr int kEmptyMemberSlot = 0xFFFF;
} // namespace

int GetGroupSlotMember(int group, const Byte* image, int slot)
{
    if (!IsGroupSlot(group, slot))
        return kEmptyMemberSlot;
    return group < kLowerGroupCount ? GetGroupMember(group, image, slot)
                                    : GetUpperGroupMember(group, image, slot);
}

// A write out of range is dropped without a result to tell the caller.
void SetGroupSlotMember(int group, int value, Byte* image, int slot)
{
    if (!IsGroupSlot(group, slot))
        return;
    if (group < kLowerGroupCount)
        SetGroupMember(group, value, image, slot);
    else
        SetUpperGroupMember(group, value, image, slot);
}

std::string GetGroupTag(const Byte* image, int group)
{
    // The descriptor has zero length and masks, so GetFlashItem would return 0 for it; tags need
    // the record functions.
    return ReadRecordTag16(group, kGroupTag, image);
}
int SetGroupTag(Byte* image, int group, const std::string& text)
{
    return WriteRecordTag16(group, kGroupTag, image, text);
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const ItemAccessorRow> ScanGroupAccessors()
{
    // Static storage keeps the rows alive behind the returned span.
    static constexpr ItemAccessorRow rows[] = {
        RD_GROUP_SCAN_PAIRS(RD_FLASH_PAIR_ROW)
        RD_DUAL_WATCH_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> ScanGroupIndexedAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_SCAN_SETUP_PAIRS(RD_FLASH_INDEXED_PAIR_ROW)
        IndexedItemAccessorRow{
            "GetUpperGroupMember",
            [](const Byte* image, int index) {
                // Undoes UpperSlotIndex: index 35 becomes group 8 + 1 = 9, slot 3, and the last
                // index, 767, becomes group 31, slot 31.
                return GetUpperGroupMember(kLowerGroupCount + index / kGroupSlotCount, image,
                                           index % kGroupSlotCount);
            },
            [](Byte* image, int index, int value) {
                return SetUpperGroupMember(kLowerGroupCount + index / kGroupSlotCount, value, image,
                                           index % kGroupSlotCount);
            },
            ItemFootprint{FlashOffset(kUpperGroupMemberPage, 0), kUpperMemberSlotSize, 0xFFFF, 0},
            kUpperMemberSlotSize, kUpperMemberSlotCount}};
    return rows;
}
// clang-format on

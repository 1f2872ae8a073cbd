/*
 * Reads and writes the group member slots and bit arrays of an image in place. Group members and
 * three bit arrays sit at fixed EEPROM offsets, while the flash bit functions take their place and
 * mask from a descriptor. The flash functions also report each access while t_itemAccess is set.
 * Group, slot and bit numbers are not range-checked here, so callers must keep them inside their
 * arrays.
 */
#include "image/RadioImage.h"

namespace {

// Each member slot is two one-byte items joined low byte first.
constexpr EepromItemDescriptor kGroupMemberLow{kLowerGroupMemberBase, 1, 0xFF, 0};
// The high byte directly follows the low byte, which is why a slot takes two bytes.
constexpr EepromItemDescriptor kGroupMemberHigh{kLowerGroupMemberBase + 1, 1, 0xFF, 0};

constexpr int kEepromBitArray720 = 0x720;
constexpr int kEepromBitArray820 = 0x820;
constexpr int kEepromOldGroupTypeBits = 0x870;

// The offset is relative to the member base, which the two descriptors already contain: group 1,
// slot 3 gives kLowerGroupStride + 6.
int SlotOffset(int group, int slot)
{
    return group * kLowerGroupStride + slot * 2;
}

const Byte* FlashBase(const FlashItemDescriptor& d, const Byte* image)
{
    return image + FlashOffset(d.page, d.offset);
}

} // namespace

// The image pointer is moved to the slot so one pair of descriptors serves them all. Bytes 0x34,
// 0x12 give 0x1234.
int GetGroupMember(int group, const Byte* image, int slot)
{
    const int at = SlotOffset(group, slot);
    return (GetEepromItem(kGroupMemberHigh, 0, image + at, 0) << 8) |
           GetEepromItem(kGroupMemberLow, 0, image + at, 0);
}

// Only the low 16 bits are kept: 0x12345 is stored as 0x2345. The result is 1 in every case.
int SetGroupMember(int group, int value, Byte* image, int slot)
{
    const int at = SlotOffset(group, slot);
    SetEepromItem(kGroupMemberLow, image + at, 0, 0, value & 0xFF);
    SetEepromItem(kGroupMemberHigh, image + at, 0, 0, (value >> 8) & 0xFF);
    return 1;
}

int GetEepromBit720(int bit, const Byte* image)
{
    return image_detail::ReadBit(image + kEepromBitArray720, bit, false);
}

int SetEepromBit720(int bit, Byte* image, int value)
{
    return image_detail::WriteBit(image + kEepromBitArray720, bit, false, 1, value);
}

int GetEepromBit820(const Byte* image, int bit)
{
    return image_detail::ReadBit(image + kEepromBitArray820, bit, false);
}

int SetEepromBit820(Byte* image, int bit, int value)
{
    return image_detail::WriteBit(image + kEepromBitArray820, bit, false, 1, value);
}

// The group number is the bit number. Unlike the arrays at 0x720 and 0x820, this one counts from
// the most significant bit of each byte.
int GetOldGroupTypeBit(int group, const Byte* image)
{
    return image_detail::ReadBit(image + kEepromOldGroupTypeBits, group, true);
}

int SetOldGroupTypeBit(int group, Byte* image, int value)
{
    return image_detail::WriteBit(image + kEepromOldGroupTypeBits, group, true, 1, value);
}

int SetFlashBitMsb(int bit, const FlashItemDescriptor& d, Byte* image, int value)
{
    // The note gives the start of the array and the bit number separately. Its last argument marks
    // a write, not the bit order; the getters pass false.
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), 1, d.mask, kBitRecords, bit, true);
    return image_detail::WriteBit(image + FlashOffset(d.page, d.offset), bit, true, d.mask, value);
}

int SetFlashBitLsb(int bit, const FlashItemDescriptor& d, Byte* image, int value)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), 1, d.mask, kBitRecords, bit, true);
    return image_detail::WriteBit(image + FlashOffset(d.page, d.offset), bit, false, d.mask, value);
}

int GetFlashBitMsb(int bit, const FlashItemDescriptor& d, const Byte* image)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), 1, d.mask, kBitRecords, bit,
                                     false);
    // Bit 10 lies in byte 10 / 8 = 1. The mask is applied after the shift, so it must be given
    // right-aligned.
    return (FlashBase(d, image)[bit / 8] >> image_detail::BitShift(bit, true)) & d.mask;
}

int GetFlashBitLsb(int bit, const FlashItemDescriptor& d, const Byte* image)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), 1, d.mask, kBitRecords, bit,
                                     false);
    // Differs from GetFlashBitMsb only in the shift; the byte chosen is the same, so reading with
    // the wrong one picks another bit of that byte.
    return (FlashBase(d, image)[bit / 8] >> image_detail::BitShift(bit, false)) & d.mask;
}

#pragma once
// The radio data image and the primitives that read and write its data items.
//
// Everything the radio can be programmed with lives in one flat byte buffer: a copy of the radio's
// EEPROM followed by 512-byte flash pages. No caller computes an address of its own; every data
// item has a descriptor, and these primitives read or write the masked, shifted value it names.
// They run for every grid cell of every refresh, so they are plain arithmetic: no allocation,
// no look-up, no validation (callers keep indices within the ranges of their item tables).

#include <array>
#include <bit>
#include <cstdint>

using Byte = std::uint8_t;

constexpr int kImageSize = 0x1D100; // 119,040 bytes
constexpr int kEepromSize = 0x1000; // image 0x0000-0x0FFF
constexpr int kFlashBase = 0x1000;  // flash page n starts at kFlashBase + n * kFlashPageSize
constexpr int kFlashPageSize = 512;
constexpr int kChannelRecordSize = 64;
constexpr int kChannelCount = 640;
constexpr int kGroupCount = 32;
constexpr int kGroupSlotCount = 32;
constexpr int kLowerGroupCount = 8; // groups 0-7 keep their member slots in the EEPROM part

using RadioImage = std::array<Byte, kImageSize>;

// Image offset of a byte of flash page `page`.
constexpr int FlashOffset(int page, int offset)
{
    return kFlashBase + page * kFlashPageSize + offset;
}

// One data item in the EEPROM part.
struct EepromItemDescriptor {
    std::int32_t offset;     // image offset (= EEPROM address) of the first byte
    std::int32_t length;     // 1 to 4 bytes, read big-endian
    std::uint32_t mask;      // bits a write clears; its lowest set bit gives the shift
    std::uint32_t valueMask; // 0, or the bits (in place) that carry the value
};

// One data item in a flash page. The offset may exceed 511: the item then lies in a following page.
struct FlashItemDescriptor {
    std::int32_t page;
    std::int32_t offset;
    std::int32_t length;
    std::uint32_t mask;
    std::uint32_t valueMask;
};

namespace image_detail {

constexpr int Shift(std::uint32_t mask)
{
    return mask == 0 ? 0 : std::countr_zero(mask);
}
constexpr std::uint32_t EffectiveMask(std::uint32_t mask, std::uint32_t valueMask)
{
    return valueMask != 0 ? valueMask : mask;
}

// Read rule: bytes accumulated big-endian (only the last four survive longer items), masked with the
// effective mask and shifted right.
inline int ReadItem(const Byte* first, int length, std::uint32_t mask, std::uint32_t valueMask)
{
    if (length <= 0)
        return 0;
    std::uint32_t word = 0;
    for (int i = 0; i < length; ++i)
        word = (word << 8) | first[i];
    return static_cast<int>((word & EffectiveMask(mask, valueMask)) >> Shift(mask));
}

// Write rule: from the last byte to the first, clear the mask bits and set the value bits that fall
// inside the effective mask. Bits of the mask outside a nonzero valueMask are cleared by every write.
inline int WriteItem(Byte* first, int length, std::uint32_t mask, std::uint32_t valueMask, int value)
{
    const int shift = Shift(mask);
    std::uint32_t v = shift >= 32 ? 0 : static_cast<std::uint32_t>(value) << shift;
    std::uint32_t m = mask;
    std::uint32_t e = EffectiveMask(mask, valueMask);
    for (int i = length - 1; i >= 0; --i) {
        first[i] = static_cast<Byte>((first[i] & ~(m & 0xFF)) | (v & e & 0xFF));
        v >>= 8;
        m >>= 8;
        e >>= 8;
    }
    return 1;
}

inline int BitShift(int bit, bool msbFirst)
{
    return msbFirst ? 7 - bit % 8 : bit % 8;
}

inline int WriteBit(Byte* base, int bit, bool msbFirst, std::uint32_t mask, int value)
{
    Byte& b = base[bit / 8];
    const int shift = BitShift(bit, msbFirst);
    const std::uint32_t inPlace = mask << shift;
    b = static_cast<Byte>((b & ~inPlace) | (inPlace & (static_cast<std::uint32_t>(value) << shift)));
    return 1;
}

inline int ReadBit(const Byte* base, int bit, bool msbFirst)
{
    return (base[bit / 8] >> BitShift(bit, msbFirst)) & 1;
}

} // namespace image_detail

// The record stride the reads of a bit array are noted with: its records are its bits.
constexpr int kBitRecords = -1;

namespace image_detail {
// Where this thread records what the primitives read and write (image/ItemAccess.h); null while nothing
// records.
struct ItemAccessNotes;
extern thread_local ItemAccessNotes* t_itemAccess;
void NoteItemAccess(const Byte* image, int offset, int length, std::uint32_t mask, int stride, int index,
                    bool write);
} // namespace image_detail

// --- Item primitives (argument orders as the callers use them) ---

inline int GetEepromItem(const EepromItemDescriptor& d, int index, const Byte* image, int stride)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, d.offset, d.length, d.mask, stride, index, false);
    return image_detail::ReadItem(image + d.offset + index * stride, d.length, d.mask, d.valueMask);
}

inline int SetEepromItem(const EepromItemDescriptor& d, Byte* image, int stride, int index, int value)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, d.offset, d.length, d.mask, stride, index, true);
    return image_detail::WriteItem(image + d.offset + index * stride, d.length, d.mask, d.valueMask, value);
}

inline int GetFlashItem(int index, const FlashItemDescriptor& d, const Byte* image, int stride)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), d.length, d.mask, stride, index,
                                     false);
    return image_detail::ReadItem(image + FlashOffset(d.page, d.offset) + index * stride, d.length, d.mask,
                                  d.valueMask);
}

inline int SetFlashItem(const FlashItemDescriptor& d, Byte* image, int stride, int index, int value)
{
    if (image_detail::t_itemAccess != nullptr)
        image_detail::NoteItemAccess(image, FlashOffset(d.page, d.offset), d.length, d.mask, stride, index,
                                     true);
    return image_detail::WriteItem(image + FlashOffset(d.page, d.offset) + index * stride, d.length, d.mask,
                                   d.valueMask, value);
}

// A field of the 64-byte record of a channel (descriptor page 0x58 for the channel records).
inline int GetChannelItem(int channel, const FlashItemDescriptor& d, const Byte* image)
{
    return GetFlashItem(channel, d, image, kChannelRecordSize);
}

inline int SetChannelItem(int channel, const FlashItemDescriptor& d, Byte* image, int value)
{
    return SetFlashItem(d, image, kChannelRecordSize, channel, value);
}

// --- Member slots of groups 0-7: 16-bit channel numbers, little-endian, 0xFFFF = empty ---

constexpr int kLowerGroupMemberBase = 0x4E0;
constexpr int kLowerGroupStride = 64;
constexpr int kEmptyGroupSlot = 0xFFFF;

int GetGroupMember(int group, const Byte* image, int slot);
int SetGroupMember(int group, int value, Byte* image, int slot);

// --- Bit arrays of the EEPROM part and of flash pages ---

int GetEepromBit720(int bit, const Byte* image);
int SetEepromBit720(int bit, Byte* image, int value);
int GetEepromBit820(const Byte* image, int bit);
int SetEepromBit820(Byte* image, int bit, int value);
int GetOldGroupTypeBit(int group, const Byte* image);
int SetOldGroupTypeBit(int group, Byte* image, int value);

// Flash bit arrays: the descriptor gives page, offset and the one-bit mask.
int SetFlashBitMsb(int bit, const FlashItemDescriptor& d, Byte* image, int value);
int SetFlashBitLsb(int bit, const FlashItemDescriptor& d, Byte* image, int value);
int GetFlashBitMsb(int bit, const FlashItemDescriptor& d, const Byte* image);
int GetFlashBitLsb(int bit, const FlashItemDescriptor& d, const Byte* image);

// Radio address of an image byte: EEPROM byte n is 0xE0000 + n, flash image byte 0x1000 + k is 0x50000 + k.
constexpr int RadioAddressOf(int imageOffset)
{
    return imageOffset < kFlashBase ? 0xE0000 + imageOffset : 0x50000 + (imageOffset - kFlashBase);
}

/*
 * Gives the page 0 items their bodies. Plain items are generated from the pair list in the header,
 * and the four wider values are joined from one-byte descriptors, whose order in the array sets
 * the byte order. The accessors hold no state: they work on the image pointer passed in, and the
 * setters hand back the primitive's int result.
 */
#include "image/FlashPage0Items.h"

namespace {

constexpr FlashItemDescriptor Page0Byte(int offset)
{
    return {kFlashPage0, offset, 1, 0xFF, 0};
}

// Most significant byte first.
constexpr std::array kMinFrequencyBytes{Page0Byte(0x025), Page0Byte(0x026)};
constexpr std::array kMaxFrequencyBytes{Page0Byte(0x027), Page0Byte(0x028)};
// Runs from the highest offset down because the value is stored low byte first: bytes 78 56 34 12
// at 0x0B1 to 0x0B4 join to 0x12345678.
constexpr std::array kFirstIfBytes{Page0Byte(0x0B4), Page0Byte(0x0B3), Page0Byte(0x0B2), Page0Byte(0x0B1)};
constexpr std::array kRefXtalBytes{Page0Byte(0x0B6), Page0Byte(0x0B5)};

} // namespace

RD_FLASH_PAGE0_PAIRS(RD_DEFINE_FLASH_PAIR)

int GetMinFrequency(const Byte* image)
{
    return GetJoinedItem(kMinFrequencyBytes, image);
}
int SetMinFrequency(Byte* image, int value)
{
    return SetJoinedItem(kMinFrequencyBytes, image, value);
}
int GetMaxFrequency(const Byte* image)
{
    return GetJoinedItem(kMaxFrequencyBytes, image);
}
int SetMaxFrequency(Byte* image, int value)
{
    return SetJoinedItem(kMaxFrequencyBytes, image, value);
}
int GetFirstIfFrequency(const Byte* image)
{
    return GetJoinedItem(kFirstIfBytes, image);
}
int SetFirstIfFrequency(Byte* image, int value)
{
    return SetJoinedItem(kFirstIfBytes, image, value);
}
int GetRefXtal(const Byte* image)
{
    return GetJoinedItem(kRefXtalBytes, image);
}
int SetRefXtal(Byte* image, int value)
{
    return SetJoinedItem(kRefXtalBytes, image, value);
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const ItemAccessorRow> FlashPage0Accessors()
{
    // Static, so the returned span stays valid after the call. A joined row names the lowest
    // offset of its bytes, hence 0x0B1 for the first IF although kFirstIfBytes starts at 0x0B4.
    static constexpr ItemAccessorRow rows[] = {
        RD_FLASH_PAGE0_PAIRS(RD_FLASH_PAIR_ROW)
        RD_JOINED_PAIR_ROW(GetMinFrequency, SetMinFrequency, FlashOffset(kFlashPage0, 0x025), 2)
        RD_JOINED_PAIR_ROW(GetMaxFrequency, SetMaxFrequency, FlashOffset(kFlashPage0, 0x027), 2)
        RD_JOINED_PAIR_ROW(GetFirstIfFrequency, SetFirstIfFrequency, FlashOffset(kFlashPage0, 0x0B1), 4)
        RD_JOINED_PAIR_ROW(GetRefXtal, SetRefXtal, FlashOffset(kFlashPage0, 0x0B5), 2)};
    return rows;
}
// clang-format on

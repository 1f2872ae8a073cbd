/*
 * Gives the page 1 items their bodies and lists them in tables of accessor rows. The item lists of
 * the header are expanded into function definitions and again into rows, so functions and tables
 * stay in step; the three functions written by hand need their rows written by hand too. A missing
 * direction is a null pointer in its row, which code walking the table must check before calling.
 */
#include "image/FlashPage1Items.h"

namespace {

// Compared with the item's whole value, so the test fits only items of length 1 and mask 0xFF, as
// the four clock shift rows are. A shift stored as 255 reads back as 0.
constexpr int kErasedByte = 0xFF;

// Most significant byte first.
constexpr std::array kPri1ChannelBytes{kFlashPri1ChannelHigh, kFlashPri1ChannelLow};

} // namespace

// Clock shift getters: a byte never written (erased, 0xFF) means no shift.
#define RD_DEFINE_FLASH_ERASED_AS_ZERO_PAIR(get, set, page, offset, length, mask, valueMask)                 \
    int get(const Byte* image)                                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        const int value = GetFlashItem(0, d, image, 0);                                                      \
        return value == kErasedByte ? 0 : value;                                                             \
    }                                                                                                        \
    int set(Byte* image, int value)                                                                          \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, 0, 0, value);                                                          \
    }

RD_FLASH_PAGE1_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_FLASH_PAGE1_CLOCK_SHIFT_PAIRS(RD_DEFINE_FLASH_ERASED_AS_ZERO_PAIR)
RD_FLASH_PAGE1_PROGRAMMING_PASSWORD_GETTERS(RD_DEFINE_FLASH_GETTER)

int GetPri1Channel(const Byte* image)
{
    return GetJoinedItem(kPri1ChannelBytes, image);
}
int GetLcdKeyBacklightTime(const Byte* image)
{
    return GetFlashItem(0, kFlashLcdKeyBacklightTime, image, 0);
}
int SetAfOutputLevel(Byte* image, int value)
{
    return SetFlashItem(kFlashAfOutputLevel, image, 0, 0, value);
}

namespace {

// Turns the page-relative offset of a descriptor into the image offset that the rows carry; length
// and masks pass through unchanged.
constexpr ItemFootprint FootprintOf(const FlashItemDescriptor& d)
{
    return {FlashOffset(d.page, d.offset), d.length, d.mask, d.valueMask};
}

} // namespace

std::span<const ItemAccessorRow> FlashPage1Accessors()
{
    // clang-format off
    static constexpr ItemAccessorRow rows[] = {
        RD_FLASH_PAGE1_PAIRS(RD_FLASH_PAIR_ROW)
        RD_FLASH_PAGE1_CLOCK_SHIFT_PAIRS(RD_FLASH_PAIR_ROW)
        RD_FLASH_PAGE1_PROGRAMMING_PASSWORD_GETTERS(RD_FLASH_GETTER_ROW)
        ItemAccessorRow{"GetPri1Channel", &GetPri1Channel, nullptr,
                        ItemFootprint{FootprintOf(kFlashPri1ChannelLow).imageOffset, 2, 0xFFFF, 0}},
        ItemAccessorRow{"GetLcdKeyBacklightTime", &GetLcdKeyBacklightTime, nullptr,
                        FootprintOf(kFlashLcdKeyBacklightTime)},
        ItemAccessorRow{"SetAfOutputLevel", nullptr, &SetAfOutputLevel, FootprintOf(kFlashAfOutputLevel)}};
    // clang-format on
    return rows;
}

std::span<const ItemAccessorRow> FlashPage1IdentityAccessors()
{
    // These rows also occur in FlashPage1Accessors, so a walk over both tables meets the identity
    // items twice.
    static constexpr ItemAccessorRow rows[] = {RD_FLASH_PAGE1_IDENTITY_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

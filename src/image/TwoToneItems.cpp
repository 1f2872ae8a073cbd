#include "image/TwoToneItems.h"

#define RD_TWO_TONE_DEFINE_BIT_LSB_PAIR(get, set, page, offset, count)                                       \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, 1, 0x01, 0};                                           \
        return GetFlashBitLsb(index, d, image);                                                              \
    }                                                                                                        \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, 1, 0x01, 0};                                           \
        return SetFlashBitLsb(index, d, image, value);                                                       \
    }
#define RD_TWO_TONE_DEFINE_VALUE_FIRST_SETTER(set, page, offset, length, mask, valueMask, stride, count)     \
    int set(int value, Byte* image, int index)                                                               \
    {                                                                                                        \
        constexpr FlashItemDescriptor d{page, offset, length, mask, valueMask};                              \
        return SetFlashItem(d, image, stride, index, value);                                                 \
    }

// A bit array's footprint is all of its bytes; each index addresses a bit of them, not a record.
#define RD_TWO_TONE_BIT_LSB_PAIR_ROW(get, set, page, offset, count)                                          \
    IndexedItemAccessorRow{                                                                                  \
        #get, &get, &set, ItemFootprint{FlashOffset(page, offset), (count) / 8, 0xFFFF, 0}, 0, count},
#define RD_TWO_TONE_VALUE_FIRST_SETTER_ROW(set, page, offset, length, mask, valueMask, stride, count)        \
    IndexedItemAccessorRow{#set,                                                                             \
                           nullptr,                                                                          \
                           [](Byte* image, int index, int value) { return set(value, image, index); },       \
                           RD_FLASH_FOOTPRINT(page, offset, length, mask, valueMask),                        \
                           stride,                                                                           \
                           count},

RD_TWO_TONE_COMMON_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_TWO_TONE_SYSTEM_DECODE_CODES(RD_TWO_TONE_DEFINE_BIT_LSB_PAIR)
RD_TWO_TONE_RECORD_SETTERS(RD_TWO_TONE_DEFINE_VALUE_FIRST_SETTER)

std::span<const ItemAccessorRow> TwoToneAccessors()
{
    static constexpr ItemAccessorRow rows[] = {RD_TWO_TONE_COMMON_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> TwoToneIndexedAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {RD_TWO_TONE_SYSTEM_DECODE_CODES(
        RD_TWO_TONE_BIT_LSB_PAIR_ROW) RD_TWO_TONE_RECORD_SETTERS(RD_TWO_TONE_VALUE_FIRST_SETTER_ROW)};
    return rows;
}

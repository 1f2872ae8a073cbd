/*
 * Expands the X-macro lists of the header twice, once into accessor definitions and once into
 * table rows, so an entry added to a list reaches both.
 */
#include "image/TwoToneItems.h"

RD_TWO_TONE_COMMON_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_TWO_TONE_SYSTEM_DECODE_CODES(RD_DEFINE_FLASH_BIT_LSB_PAIR)
RD_TWO_TONE_RECORD_SETTERS(RD_DEFINE_FLASH_VALUE_FIRST_SETTER)

std::span<const ItemAccessorRow> TwoToneAccessors()
{
    // Static storage keeps the returned span valid after the call.
    static constexpr ItemAccessorRow rows[] = {RD_TWO_TONE_COMMON_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> TwoToneIndexedAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {RD_TWO_TONE_SYSTEM_DECODE_CODES(
        RD_FLASH_BIT_ARRAY_ROW) RD_TWO_TONE_RECORD_SETTERS(RD_FLASH_VALUE_FIRST_SETTER_ROW)};
    return rows;
}

#include "image/FlashPage1Items.h"

RD_FLASH_PAGE1_PAIRS(RD_DEFINE_FLASH_PAIR)

std::span<const ItemAccessorRow> FlashPage1Accessors()
{
    static constexpr ItemAccessorRow rows[] = {RD_FLASH_PAGE1_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

#include "image/DtmfItems.h"

#include <algorithm>

namespace {

// The block copies move exactly the code's bytes; a descriptor's length and masks play no part.
int CopyBlockOut(const Byte* image, int imageOffset, Byte* buffer)
{
    std::copy_n(image + imageOffset, kDtmfCodeBlockSize, buffer);
    return 1;
}

int CopyBlockIn(Byte* image, int imageOffset, const Byte* buffer)
{
    std::copy_n(buffer, kDtmfCodeBlockSize, image + imageOffset);
    return 1;
}

} // namespace

#define RD_DTMF_DEFINE_BLOCK_PAIR(get, set, page, offset)                                                    \
    int get(const Byte* image, Byte* buffer)                                                                 \
    {                                                                                                        \
        return CopyBlockOut(image, FlashOffset(page, offset), buffer);                                       \
    }                                                                                                        \
    int set(Byte* image, const Byte* buffer)                                                                 \
    {                                                                                                        \
        return CopyBlockIn(image, FlashOffset(page, offset), buffer);                                        \
    }

#define RD_DTMF_BLOCK_PAIR_ROW(get, set, page, offset)                                                       \
    DtmfBlockAccessorRow{#get, &get, &set, FlashOffset(page, offset)},

RD_DTMF_DIALING_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_DTMF_ANI_PAGE_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_DTMF_CODE_BLOCKS(RD_DTMF_DEFINE_BLOCK_PAIR)

std::span<const ItemAccessorRow> DtmfAccessors()
{
    static constexpr ItemAccessorRow rows[] = {RD_DTMF_DIALING_PAIRS(RD_FLASH_PAIR_ROW)
                                                   RD_DTMF_ANI_PAGE_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const DtmfBlockAccessorRow> DtmfCodeBlockAccessors()
{
    static constexpr DtmfBlockAccessorRow rows[] = {RD_DTMF_CODE_BLOCKS(RD_DTMF_BLOCK_PAIR_ROW)};
    return rows;
}

#include "image/Mdc1200Items.h"

#include "image/TagFields.h"

RD_MDC1200_SYSTEM_PAIRS(RD_DEFINE_FLASH_INDEXED_PAIR)
RD_MDC1200_CALL_SYSTEM_PAIRS(RD_DEFINE_FLASH_INDEXED_PAIR)

std::string GetMdc1200CallTag(const Byte* image, int c)
{
    return ReadLongRecordTag32(c, kMdc1200CallTag, image);
}
int SetMdc1200CallTag(Byte* image, int c, const std::string& text)
{
    return WriteLongRecordTag32(c, kMdc1200CallTag, image, text);
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const IndexedItemAccessorRow> Mdc1200SystemAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_MDC1200_SYSTEM_PAIRS(RD_FLASH_INDEXED_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> Mdc1200CallAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_MDC1200_CALL_SYSTEM_PAIRS(RD_FLASH_INDEXED_PAIR_ROW)};
    return rows;
}
// clang-format on

#include "image/AlignmentItems.h"

#include "image/FlashTagItems.h"
#include "image/TagFields.h"

namespace {

// Most significant byte first.
constexpr std::array kPointFrequencyBytes{kFlashAlignPointFrequencyHigh, kFlashAlignPointFrequencyLow};

} // namespace

// A factory value is the same item one page on: the default page keeps the current page's layout.
#define RD_DEFINE_FLASH_DEFAULT_GETTER(get, page, ...) RD_DEFINE_FLASH_GETTER(get, (page) + 1, __VA_ARGS__)
#define RD_DEFINE_FLASH_DEFAULT_INDEXED_GETTER(get, page, ...)                                               \
    RD_DEFINE_FLASH_INDEXED_GETTER(get, (page) + 1, __VA_ARGS__)
#define RD_FLASH_DEFAULT_GETTER_ROW(get, page, ...) RD_FLASH_GETTER_ROW(get, (page) + 1, __VA_ARGS__)
#define RD_FLASH_DEFAULT_INDEXED_GETTER_ROW(get, page, ...)                                                  \
    RD_FLASH_INDEXED_GETTER_ROW(get, (page) + 1, __VA_ARGS__)

static_assert(kFlashAlignPage + 1 == kFlashDefaultAlignPage);

RD_FLASH_ALIGN_COMMON_SETTERS(RD_DEFINE_FLASH_SETTER)
RD_FLASH_ALIGN_GETTERS(RD_DEFINE_FLASH_GETTER)
RD_FLASH_ALIGN_DEFAULT_GETTERS(RD_DEFINE_FLASH_DEFAULT_GETTER)
RD_FLASH_ALIGN_POINT_PAIRS(RD_DEFINE_FLASH_INDEXED_PAIR)
RD_FLASH_ALIGN_DEFAULT_POINT_GETTERS(RD_DEFINE_FLASH_DEFAULT_INDEXED_GETTER)

int GetAlignPointFrequency(const Byte* image, int n)
{
    return GetJoinedItem(kPointFrequencyBytes, image, n, kFlashAlignPointStride);
}

int SetAlignPointFrequency(Byte* image, int n, int value)
{
    return SetJoinedItem(kPointFrequencyBytes, image, value, n, kFlashAlignPointStride);
}

std::string GetPowerOnTag(const Byte* image)
{
    return ReadPowerOnTagField(image);
}
// A stored text makes its page a programmed one, so that a download sends it rather than the default file's
// page.
int SetPowerOnTag(Byte* image, const std::string& text)
{
    WritePowerOnTagField(image, text);
    MarkPowerOnTextPageProgrammed(image);
    return 1;
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const ItemAccessorRow> AlignmentAccessors()
{
    static constexpr ItemAccessorRow rows[] = {
        RD_FLASH_ALIGN_COMMON_SETTERS(RD_FLASH_SETTER_ROW)
        RD_FLASH_ALIGN_GETTERS(RD_FLASH_GETTER_ROW)
        RD_FLASH_ALIGN_DEFAULT_GETTERS(RD_FLASH_DEFAULT_GETTER_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> AlignmentIndexedAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_JOINED_INDEXED_PAIR_ROW(GetAlignPointFrequency, SetAlignPointFrequency,
                                   FlashOffset(kFlashAlignPage, kFlashAlignPointBase), 2, kFlashAlignPointStride,
                                   kFlashAlignPointCount)
        RD_FLASH_ALIGN_POINT_PAIRS(RD_FLASH_INDEXED_PAIR_ROW)
        RD_FLASH_ALIGN_DEFAULT_POINT_GETTERS(RD_FLASH_DEFAULT_INDEXED_GETTER_ROW)};
    return rows;
}
// clang-format on

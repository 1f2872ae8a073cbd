/*
 * Builds the accessors for LTR records and the default split from the row lists in the header. One
 * list is expanded several times with different row macros: for the system records it yields the
 * get/set functions, the descriptor map and the accessor rows, all in the same order. Tags go
 * through record helpers that get the record size and a field position. The default split is
 * handled apart, joined from four one-byte items and converted between sign-and-magnitude and int.
 */
#include "image/LtrItems.h"

#include "image/TagFields.h"

#include <algorithm>
#include <array>

// The extra macro layer lets RD_LTR_SYS(...) expand into its seven arguments before the inner
// macro counts them.
#define RD_LTR_DEFINE_PAIR(get, set, ...) RD_DEFINE_FLASH_INDEXED_PAIR(get, set, __VA_ARGS__)

RD_LTR_SYSTEM_ITEMS(RD_IGNORE, RD_IGNORE, RD_LTR_DEFINE_PAIR)

std::string GetLtrGroupTag(const Byte* image, int record)
{
    return ReadSizedRecordTag(record, kLtrGroupRecordSize, kLtrGroupTagField, image);
}

int SetLtrGroupTag(Byte* image, int record, const std::string& text)
{
    return WriteSizedRecordTag(record, kLtrGroupRecordSize, kLtrGroupTagField, image, text);
}

std::string GetLtrUniversalIdTag1(const Byte* image, int record)
{
    return ReadSizedRecordTag(record, kLtrUniversalIdRecordSize, kLtrUniversalIdTag1Field, image);
}

int SetLtrUniversalIdTag1(Byte* image, int record, const std::string& text)
{
    return WriteSizedRecordTag(record, kLtrUniversalIdRecordSize, kLtrUniversalIdTag1Field, image, text);
}

std::string GetLtrUniversalIdTag2(const Byte* image, int record)
{
    // Record 3 has this tag at 3 x 40 + 0x18 = 0x90 from the start of the page.
    return ReadSizedRecordTag(record, kLtrUniversalIdRecordSize, kLtrUniversalIdTag2Field, image);
}

int SetLtrUniversalIdTag2(Byte* image, int record, const std::string& text)
{
    return WriteSizedRecordTag(record, kLtrUniversalIdRecordSize, kLtrUniversalIdTag2Field, image, text);
}

namespace {

constexpr std::uint32_t kSplitUnset = 0xFFFFFFFF;
constexpr std::uint32_t kSplitSign = 0x80000000;
constexpr std::uint32_t kSplitMagnitude = 0x7FFFFFFF;
// The largest negative magnitude that does not collide with the unset pattern (and that exists for INT_MIN).
constexpr std::uint32_t kSplitLargestNegative = kSplitMagnitude - 1;

// The division drops any remainder, so kDefaultSplitOffset must lie on a page boundary for offset
// 0 to be its first byte.
constexpr FlashItemDescriptor ExtraAreaByte(int offset)
{
    return {(kDefaultSplitOffset - kFlashBase) / kFlashPageSize, offset, 1, 0xFF, 0};
}

// Little-endian in the image; most significant byte first here.
constexpr std::array kDefaultSplitBytes{ExtraAreaByte(3), ExtraAreaByte(2), ExtraAreaByte(1),
                                        ExtraAreaByte(0)};

} // namespace

int GetDefaultSplit(const Byte* image)
{
    const auto stored = static_cast<std::uint32_t>(GetJoinedItem(kDefaultSplitBytes, image));
    // Must come before the sign test, because the unset pattern has the sign bit set too.
    if (stored == kSplitUnset)
        return 0;
    if (stored & kSplitSign)
        return -static_cast<int>(stored & kSplitMagnitude);
    return static_cast<int>(stored);
}

int SetDefaultSplit(Byte* image, int value)
{
    if (value >= 0)
        return SetJoinedItem(kDefaultSplitBytes, image, value);
    // Magnitude taken unsigned (INT_MIN has none as an int) and held below the unset pattern, so that every
    // stored split reads back as a split rather than as "unset".
    const std::uint32_t magnitude = std::min(0u - static_cast<std::uint32_t>(value), kSplitLargestNegative);
    // For -5 the magnitude is 5 and 0x80000005 is stored, bytes 05 00 00 80 in the image. INT_MIN
    // is held to 0x7FFFFFFE, stored as 0xFFFFFFFE, and reads back as -2147483646.
    return SetJoinedItem(kDefaultSplitBytes, image, static_cast<int>(kSplitSign | magnitude));
}

// Stride and count are dropped, so whoever walks a map must supply the record size. The trailing
// comma separates the array elements.
#define RD_LTR_MAP_DESCRIPTOR(page, offset, length, mask, valueMask, stride, count)                          \
    FlashItemDescriptor{page, offset, length, mask, valueMask},
#define RD_LTR_MAP_TABLE(...) RD_LTR_MAP_DESCRIPTOR(__VA_ARGS__)
// Puts the header's named constant in the map, so the map and the users of that name share one
// definition.
#define RD_LTR_MAP_DIRECT(name, ...) name,
#define RD_LTR_MAP_PAIR(get, set, ...) RD_LTR_MAP_DESCRIPTOR(__VA_ARGS__)
#define RD_LTR_PAIR_ROW(get, set, ...) RD_FLASH_INDEXED_PAIR_ROW(get, set, __VA_ARGS__)

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
namespace {

constexpr FlashItemDescriptor kLtrSystemItemMap[] = {
    RD_LTR_SYSTEM_ITEMS(RD_LTR_MAP_TABLE, RD_LTR_MAP_DIRECT, RD_LTR_MAP_PAIR)};
constexpr FlashItemDescriptor kLtrGroupItemMap[] = {
    RD_LTR_GROUP_ITEMS(RD_LTR_MAP_TABLE, RD_LTR_MAP_DIRECT, RD_LTR_MAP_PAIR)};
constexpr FlashItemDescriptor kLtrUniversalIdItemMap[] = {
    RD_LTR_UNIVERSAL_ID_ITEMS(RD_LTR_MAP_TABLE, RD_LTR_MAP_DIRECT, RD_LTR_MAP_PAIR)};

} // namespace

std::span<const FlashItemDescriptor> LtrSystemItemMap() { return kLtrSystemItemMap; }
std::span<const FlashItemDescriptor> LtrGroupItemMap() { return kLtrGroupItemMap; }
std::span<const FlashItemDescriptor> LtrUniversalIdItemMap() { return kLtrUniversalIdItemMap; }

std::span<const IndexedItemAccessorRow> LtrSystemAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_LTR_SYSTEM_ITEMS(RD_IGNORE, RD_IGNORE, RD_LTR_PAIR_ROW)};
    return rows;
}

std::span<const ItemAccessorRow> DefaultSplitAccessors()
{
    static constexpr ItemAccessorRow rows[] = {
        RD_JOINED_PAIR_ROW(GetDefaultSplit, SetDefaultSplit, kDefaultSplitOffset, 4)};
    return rows;
}
// clang-format on

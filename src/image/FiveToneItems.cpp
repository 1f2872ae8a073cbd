/*
 * Generates the 5-Tone accessors by expanding the header's item lists, then adds the values that
 * need more than one stored field. The same lists are expanded again into digit getter tables and
 * accessor rows, so an item added to a list gets its definition and its row together. Both code
 * texts go through one shared routine that picks digits by table position, while tags and status
 * texts are handed to the tag helpers. Nothing is cached here: each call works on the image it is
 * given.
 */
#include "image/FiveToneItems.h"

#include "image/TagFields.h"

#include <algorithm>
#include <iterator>

RD_FIVE_TONE_COMMON_PAIRS(RD_DEFINE_FLASH_PAIR)
RD_FIVE_TONE_SYSTEM_SETTERS(RD_DEFINE_FLASH_INDEXED_SETTER)
RD_FIVE_TONE_SYSTEM_VALUE_FIRST_SETTERS(RD_DEFINE_FLASH_VALUE_FIRST_SETTER)
RD_FIVE_TONE_SYSTEM_DECODE_MAPS(RD_DEFINE_FLASH_BIT_MSB_PAIR)
RD_FIVE_TONE_DECODE_DIGITS(RD_DEFINE_FLASH_INDEXED_PAIR)
RD_FIVE_TONE_ENCODE_DIGITS(RD_DEFINE_FLASH_INDEXED_PAIR)
RD_FIVE_TONE_DECODE_VALUE_FIRST_SETTERS(RD_DEFINE_FLASH_VALUE_FIRST_SETTER)
RD_FIVE_TONE_DECODE_SETTERS(RD_DEFINE_FLASH_INDEXED_SETTER)
RD_FIVE_TONE_ENCODE_INPUT_DIGITS(RD_DEFINE_FLASH_BIT_MSB_PAIR)

namespace {

// Keeps the getter's name from each list row and drops the rest, so table position i is digit i +
// 1 because the lists run from digit 1 to digit 8.
#define RD_FIVE_TONE_GETTER_ENTRY(get, ...) &get,
constexpr IndexedItemGetter kDecodeDigitGetters[] = {RD_FIVE_TONE_DECODE_DIGITS(RD_FIVE_TONE_GETTER_ENTRY)};
constexpr IndexedItemGetter kEncodeDigitGetters[] = {RD_FIVE_TONE_ENCODE_DIGITS(RD_FIVE_TONE_GETTER_ENTRY)};
#undef RD_FIVE_TONE_GETTER_ENTRY
// A digit row added or removed without changing the maximum stops the build here, before CodeText
// could index past a table.
static_assert(std::size(kDecodeDigitGetters) == kFiveToneMaxCodeDigits);
static_assert(std::size(kEncodeDigitGetters) == kFiveToneMaxCodeDigits);

constexpr int kTranspondKindEntry = 3;
constexpr int kTranspondKindAlert = 7;

// The stored count is a 4-bit value (up to 15) but only eight digits exist; a crafted count must never read
// past the digit getters.
std::string CodeText(const IndexedItemGetter (&digits)[kFiveToneMaxCodeDigits],
                     const FlashItemDescriptor& count, const Byte* image, int index, int maxDigits)
{
    // The lower bound of 0 matters for a negative maxDigits, which would otherwise become a huge
    // size in the cast below.
    const int shown = std::clamp(std::min(GetFlashItem(index, count, image, kFiveToneCodeStride), maxDigits),
                                 0, kFiveToneMaxCodeDigits);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(shown), '0');
    // With a count of 3 and digits 1, 10 and 15 the text becomes "1AF"; the 0x0F mask keeps the
    // index inside the sixteen characters.
    for (int i = 0; i < shown; ++i)
        text[static_cast<std::size_t>(i)] = kHex[digits[i](image, index) & 0x0F];
    return text;
}

} // namespace

std::string Get5ToneDecodeTag(const Byte* image, int record)
{
    return ReadRecordTag32(record, kFiveToneDecodeTag, image);
}
int Set5ToneDecodeTag(Byte* image, int record, const std::string& text)
{
    return WriteRecordTag32(record, kFiveToneDecodeTag, image, text);
}
std::string Get5ToneEncodeTag(const Byte* image, int entryIndex)
{
    return ReadRecordTag32(entryIndex, kFiveToneEncodeTag, image);
}
int Set5ToneEncodeTag(Byte* image, int entryIndex, const std::string& text)
{
    return WriteRecordTag32(entryIndex, kFiveToneEncodeTag, image, text);
}
std::string Get5ToneStatusText(const Byte* image, int n)
{
    return ReadStatusTextTag(n, image);
}
int Set5ToneStatusText(Byte* image, int n, const std::string& text)
{
    return WriteStatusTextTag(n, image, text);
}

std::string Get5ToneDecodeCodeText(const Byte* image, int record, int maxDigits)
{
    return CodeText(kDecodeDigitGetters, kFiveToneDecodeDigitCount, image, record, maxDigits);
}

std::string Get5ToneEncodeCodeText(const Byte* image, int entryIndex, int maxDigits)
{
    return CodeText(kEncodeDigitGetters, kFiveToneEncodeDigitCount, image, entryIndex, maxDigits);
}

int Get5ToneDecodeTranspondCode(const Byte* image, int record)
{
    const auto field = [&](const FlashItemDescriptor& d) {
        return GetFlashItem(record, d, image, kFiveToneCodeStride);
    };
    // The kind is read first because it decides which byte holds the number.
    const int kind = field(kFiveToneDecodeTranspondKind);
    if (kind == kTranspondKindEntry)
        return (kind << 8) + field(kFiveToneDecodeTranspondEntry);
    // Kind 7 with high part 2 and low part 5 gives 0x700 + 32 + 5 = 0x725.
    if (kind == kTranspondKindAlert)
        return (kind << 8) + field(kFiveToneDecodeTranspondAlertHigh) * 16 +
               field(kFiveToneDecodeTranspondAlertLow);
    return kind << 8;
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const ItemAccessorRow> FiveToneCommonAccessors()
{
    // Static storage keeps the returned span valid after the function ends.
    static constexpr ItemAccessorRow rows[] = {RD_FIVE_TONE_COMMON_PAIRS(RD_FLASH_PAIR_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> FiveToneSystemAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_FIVE_TONE_SYSTEM_SETTERS(RD_FLASH_INDEXED_SETTER_ROW)
        RD_FIVE_TONE_SYSTEM_VALUE_FIRST_SETTERS(RD_FLASH_VALUE_FIRST_SETTER_ROW)
        RD_FIVE_TONE_SYSTEM_DECODE_MAPS(RD_FLASH_BIT_ARRAY_ROW)};
    return rows;
}

std::span<const IndexedItemAccessorRow> FiveToneCodeAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_FIVE_TONE_DECODE_DIGITS(RD_FLASH_INDEXED_PAIR_ROW)
        RD_FIVE_TONE_ENCODE_DIGITS(RD_FLASH_INDEXED_PAIR_ROW)
        RD_FIVE_TONE_DECODE_VALUE_FIRST_SETTERS(RD_FLASH_VALUE_FIRST_SETTER_ROW)
        RD_FIVE_TONE_DECODE_SETTERS(RD_FLASH_INDEXED_SETTER_ROW)
        RD_FIVE_TONE_ENCODE_INPUT_DIGITS(RD_FLASH_BIT_ARRAY_ROW)};
    return rows;
}
// clang-format on

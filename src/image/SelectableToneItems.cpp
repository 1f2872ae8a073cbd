/*
 * Defines the accessors of the selectable tone tables by expanding the field lists of the header,
 * so a field's declaration, definition and, if numeric, its accessor row come from one list entry.
 * Type and flag fields use the generic indexed pair, tone codes are joined from two bytes, and
 * tags go through the text functions of TagFields. The functions work directly on the caller's
 * image and keep no state of their own.
 */
#include "image/SelectableToneItems.h"

#include "image/TagFields.h"

namespace {

constexpr FlashItemDescriptor ToneByte(int offset)
{
    return {kSelectableTonePage, offset, 1, 0xFF, 0};
}

// The radio keeps the codes low byte first; joined most significant byte first.
constexpr std::array<FlashItemDescriptor, 2> ToneCodeBytes(int lowOffset)
{
    // The order of the two descriptors sets the byte order. Table A's encode code has low offset
    // 0x04, so code 1000 (0x03E8) lies as 0xE8 at 0x04 and 0x03 at 0x05; entry 1 is 32 bytes
    // further on.
    return {ToneByte(lowOffset + 1), ToneByte(lowOffset)};
}

constexpr FlashItemDescriptor ToneTag(int offset)
{
    // Length and masks stay 0 because the tag functions use only page and offset; the width is
    // kTagFieldWidth. Table B's tag of entry 2 is at 0x110 + 2 * 32 = 0x150.
    return {kSelectableTonePage, offset, 0, 0, 0};
}

} // namespace

// Encode type, decode type and the DCS flag share byte 0x03 of an entry under the separate masks
// 0xC0, 0x0C and 0x01.
RD_SELECTABLE_TONE_PAIRS(RD_DEFINE_FLASH_INDEXED_PAIR)

#define RD_DEFINE_SELECTABLE_TONE_CODE(get, set, lowOffset)                                                  \
    int get(const Byte* image, int index)                                                                    \
    {                                                                                                        \
        return GetJoinedItem(ToneCodeBytes(lowOffset), image, index, kSelectableToneEntrySize);              \
    }                                                                                                        \
    int set(Byte* image, int index, int value)                                                               \
    {                                                                                                        \
        return SetJoinedItem(ToneCodeBytes(lowOffset), image, value, index, kSelectableToneEntrySize);       \
    }
RD_SELECTABLE_TONE_CODES(RD_DEFINE_SELECTABLE_TONE_CODE)

#define RD_DEFINE_SELECTABLE_TONE_TAG(get, set, offset)                                                      \
    std::string get(const Byte* image, int entry)                                                            \
    {                                                                                                        \
        return ReadShortRecordTag32(entry, ToneTag(offset), image);                                          \
    }                                                                                                        \
    int set(Byte* image, int entry, const std::string& text)                                                 \
    {                                                                                                        \
        return WriteShortRecordTag32(entry, ToneTag(offset), image, text);                                   \
    }
RD_SELECTABLE_TONE_TAGS(RD_DEFINE_SELECTABLE_TONE_TAG)

#define RD_SELECTABLE_TONE_CODE_ROW(get, set, lowOffset)                                                     \
    RD_JOINED_INDEXED_PAIR_ROW(get, set, FlashOffset(kSelectableTonePage, lowOffset), 2,                     \
                               kSelectableToneEntrySize, kSelectableToneEntryCount)

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const IndexedItemAccessorRow> SelectableToneAccessors()
{
    // Static storage keeps the returned span valid after the call. Each row macro must bring its
    // own trailing comma. Tags have no row, being text.
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_SELECTABLE_TONE_PAIRS(RD_FLASH_INDEXED_PAIR_ROW)
        RD_SELECTABLE_TONE_CODES(RD_SELECTABLE_TONE_CODE_ROW)};
    return rows;
}
// clang-format on

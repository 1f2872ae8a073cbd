/*
 * Expands one X-macro list twice: first into a getter and setter for each tag field, then into the
 * table that FlashTagAccessors hands out, so a field added to the list gains both. The generated
 * functions build their own descriptor and leave the text conversion to ReadTagField or
 * WriteTagField. The end byte after the power-on text is handled apart, as a plain flash item that
 * the unwritten test reads and the marking step changes.
 */
#include "image/FlashTagItems.h"

namespace {

// The power-on text's own field: the end byte is read through it with the text's width added.
constexpr FlashItemDescriptor kPowerOnTextTag{kPowerOnTextPage, 0x00, 1, 0xFF, 0};
// The offset is 0x00 plus the 16-byte text width, so this item lies at 0x10 on the text's page and
// moves along if the width changes.
constexpr FlashItemDescriptor kPowerOnTagEndByte{
    kPowerOnTextTag.page, kPowerOnTextTag.offset + kPowerOnTagWidth, kPowerOnTextTag.length,
    kPowerOnTextTag.mask, kPowerOnTextTag.valueMask};

} // namespace

// Only page and offset of a tag descriptor count; length 1 and mask 0xFF keep it a well-formed item.
#define RD_DEFINE_TAG_PAIR(get, set, page, offset)                                                           \
    std::string get(const Byte* image)                                                                       \
    {                                                                                                        \
        constexpr FlashItemDescriptor tag{page, offset, 1, 0xFF, 0};                                         \
        return ReadTagField(tag, image);                                                                     \
    }                                                                                                        \
    int set(Byte* image, const std::string& text)                                                            \
    {                                                                                                        \
        constexpr FlashItemDescriptor tag{page, offset, 1, 0xFF, 0};                                         \
        return WriteTagField(tag, image, text);                                                              \
    }

RD_FLASH_TAG_ITEMS(RD_DEFINE_TAG_PAIR)

int GetPowerOnTagEndByte(const Byte* image)
{
    return GetFlashItem(0, kPowerOnTagEndByte, image, 0);
}

bool IsPowerOnTextPageUnwritten(const Byte* image)
{
    return GetPowerOnTagEndByte(image) == kPowerOnTextPageUnwritten;
}

void MarkPowerOnTextPageProgrammed(Byte* image)
{
    constexpr int kProgrammed = 0x00;
    // Only 0xFF lets the write through, so a second call finds 0x00 and changes nothing.
    if (IsPowerOnTextPageUnwritten(image))
        SetFlashItem(kPowerOnTagEndByte, image, 0, 0, kProgrammed);
}

// The getter's own name, turned into a string, serves as the name of the row.
#define RD_TAG_PAIR_ROW(get, set, page, offset)                                                              \
    TagItemAccessorRow{#get, &get, &set, FlashOffset(page, offset)},

std::span<const TagItemAccessorRow> FlashTagAccessors()
{
    // Static storage keeps the rows alive after the return, so the span stays valid.
    static constexpr TagItemAccessorRow rows[] = {RD_FLASH_TAG_ITEMS(RD_TAG_PAIR_ROW)};
    return rows;
}

#pragma once
// Flash page 0x52: the two selectable tone tables A and B, eight entries each. An entry pairs a decode and an
// encode sub-audio tone (CTCSS or DCS) with a TAG; a channel refers to a table by number. Also the first word
// of the sub-audio filter setting on flash page 0x38.

#include "image/ItemAccessors.h"

#include <array>
#include <span>
#include <string>

constexpr int kSelectableTonePage = 0x52;
constexpr int kSelectableToneA = 0x000; // page offset of table A's first entry
constexpr int kSelectableToneB = 0x100; // page offset of table B's first entry
constexpr int kSelectableToneEntrySize = 32;
constexpr int kSelectableToneEntryCount = 8;

// Tone types of the type fields: 0 off, 1 CTCSS, 2 DCS normal, 3 DCS inverted.
// Type and flag fields of entry e: (getter, setter, page, offset, length, mask, valueMask, stride, count).
#define RD_SELECTABLE_TONE_PAIRS(X)                                                                          \
    X(GetSelectableToneAEncodeType, SetSelectableToneAEncodeType, kSelectableTonePage,                       \
      kSelectableToneA + 0x03, 1, 0xC0, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)              \
    X(GetSelectableToneADecodeType, SetSelectableToneADecodeType, kSelectableTonePage,                       \
      kSelectableToneA + 0x03, 1, 0x0C, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)              \
    X(GetSelectableToneADecodeDcsBoth, SetSelectableToneADecodeDcsBoth, kSelectableTonePage,                 \
      kSelectableToneA + 0x03, 1, 0x01, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)              \
    X(GetSelectableToneBEncodeType, SetSelectableToneBEncodeType, kSelectableTonePage,                       \
      kSelectableToneB + 0x03, 1, 0xC0, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)              \
    X(GetSelectableToneBDecodeType, SetSelectableToneBDecodeType, kSelectableTonePage,                       \
      kSelectableToneB + 0x03, 1, 0x0C, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)              \
    X(GetSelectableToneBDecodeDcsBoth, SetSelectableToneBDecodeDcsBoth, kSelectableTonePage,                 \
      kSelectableToneB + 0x03, 1, 0x01, 0, kSelectableToneEntrySize, kSelectableToneEntryCount)

// Tone codes, 16 bits little-endian: (getter, setter, page offset of the low byte). A CTCSS code is the
// frequency in 0.1 Hz, a DCS code the code number.
#define RD_SELECTABLE_TONE_CODES(X)                                                                          \
    X(GetSelectableToneAEncodeCode, SetSelectableToneAEncodeCode, kSelectableToneA + 0x04)                   \
    X(GetSelectableToneADecodeCode, SetSelectableToneADecodeCode, kSelectableToneA + 0x06)                   \
    X(GetSelectableToneBEncodeCode, SetSelectableToneBEncodeCode, kSelectableToneB + 0x04)                   \
    X(GetSelectableToneBDecodeCode, SetSelectableToneBDecodeCode, kSelectableToneB + 0x06)

// TAGs, 8 tag characters: (getter, setter, page offset of the field in entry 0).
#define RD_SELECTABLE_TONE_TAGS(X)                                                                           \
    X(GetSelectableToneATag, SetSelectableToneATag, kSelectableToneA + 0x10)                                 \
    X(GetSelectableToneBTag, SetSelectableToneBTag, kSelectableToneB + 0x10)

#define RD_DECLARE_SELECTABLE_TONE_TAG(get, set, offset)                                                     \
    std::string get(const Byte* image, int entry);                                                           \
    int set(Byte* image, int entry, const std::string& text);

RD_SELECTABLE_TONE_PAIRS(RD_DECLARE_INDEXED_PAIR)
RD_SELECTABLE_TONE_CODES(RD_DECLARE_INDEXED_PAIR)
RD_SELECTABLE_TONE_TAGS(RD_DECLARE_SELECTABLE_TONE_TAG)

// The pairs the selectable tone grid binds, in its order: decode type A, B, decode code A, B, encode type A,
// B, encode code A, B, decode-both flag A, B (so the pair of table t, 0 = A, is at an even position + t).
struct SelectableToneAccessorPair {
    IndexedItemGetter get;
    IndexedItemSetter set;
};
inline constexpr std::array<SelectableToneAccessorPair, 10> SelectableToneEntryItems{{
    {&GetSelectableToneADecodeType, &SetSelectableToneADecodeType},
    {&GetSelectableToneBDecodeType, &SetSelectableToneBDecodeType},
    {&GetSelectableToneADecodeCode, &SetSelectableToneADecodeCode},
    {&GetSelectableToneBDecodeCode, &SetSelectableToneBDecodeCode},
    {&GetSelectableToneAEncodeType, &SetSelectableToneAEncodeType},
    {&GetSelectableToneBEncodeType, &SetSelectableToneBEncodeType},
    {&GetSelectableToneAEncodeCode, &SetSelectableToneAEncodeCode},
    {&GetSelectableToneBEncodeCode, &SetSelectableToneBEncodeCode},
    {&GetSelectableToneADecodeDcsBoth, &SetSelectableToneADecodeDcsBoth},
    {&GetSelectableToneBDecodeDcsBoth, &SetSelectableToneBDecodeDcsBoth},
}};

// Sub-audio filter setting, flash page 0x38. A first word of 0xFF00-0xFFFF marks the page unprogrammed (the
// download then restores the whole page from the model's default file). The word at 0x100 is reserved.
constexpr int kSubAudioFilterPage = 0x38;
inline constexpr FlashItemDescriptor kSubAudioFilterWord{kSubAudioFilterPage, 0x000, 2, 0xFFFF, 0};

// Every numeric accessor pair of the two tables, for tests and benchmarks.
std::span<const IndexedItemAccessorRow> SelectableToneAccessors();

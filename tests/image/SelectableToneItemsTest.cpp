/*
 * Checks the layout of the two selectable tone tables, A at 0xB400 and B at 0xB500, each with
 * eight entries of 32 bytes. Within an entry, byte 3 packs both types and the decode-both flag,
 * the encode code is at 4, the decode code at 6 and the tag at 0x10. The tests write through a
 * setter into a blank image, look at the raw bytes and read back through the getter. The accessor
 * array that serves the grid is checked by position, and the sub-audio filter word is tested here
 * as well.
 */
#include "image/SelectableToneItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One write on a blank (0xFF) image: the only byte that changes and what it becomes, then the read back.
struct FieldCase {
    const char* name;
    IndexedItemGetter get;
    IndexedItemSetter set;
    int entry;
    int value;
    int imageOffset;
    Byte stored;
};

// Byte 3 is shared by three fields: encode type in bits 7-6, decode type in bits 3-2 and the flag
// in bit 0. Decode type 2 turns 0xFF into 0xFB, and encode type 2 turns it into 0xBF. The offset
// is table + 32 * entry + 3, so entry 7 of A is 0xB400 + 0xE0 + 3 = 0xB4E3.
const FieldCase kFieldCases[] = {
    {"A encode type", &GetSelectableToneAEncodeType, &SetSelectableToneAEncodeType, 0, 1, 0xB403, 0x7F},
    {"A decode type", &GetSelectableToneADecodeType, &SetSelectableToneADecodeType, 1, 2, 0xB423, 0xFB},
    {"A decode both", &GetSelectableToneADecodeDcsBoth, &SetSelectableToneADecodeDcsBoth, 7, 0, 0xB4E3, 0xFE},
    {"B encode type", &GetSelectableToneBEncodeType, &SetSelectableToneBEncodeType, 7, 2, 0xB5E3, 0xBF},
    {"B decode type", &GetSelectableToneBDecodeType, &SetSelectableToneBDecodeType, 0, 1, 0xB503, 0xF7},
    {"B decode both", &GetSelectableToneBDecodeDcsBoth, &SetSelectableToneBDecodeDcsBoth, 3, 0, 0xB563, 0xFE},
};

TEST(SelectableToneItems, TypeAndFlagFieldsTouchOnlyTheirBits)
{
    for (const FieldCase& c : kFieldCases) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.entry, c.value), 1) << c.name;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{c.imageOffset}) << c.name;
        EXPECT_EQ((*image)[c.imageOffset], c.stored) << c.name;
        EXPECT_EQ(c.get(image->data(), c.entry), c.value) << c.name;
    }
}

// Codes are kept low byte first: (entry, value) lands as low then high byte at the offset.
struct CodeCase {
    const char* name;
    IndexedItemGetter get;
    IndexedItemSetter set;
    int entry;
    int value;
    int lowOffset;
};

// Entry 5 of table A gives 0xB400 + 5 * 32 + 6 = 0xB4A6 for its decode code. No value has a 0xFF
// byte, because both bytes must be seen to change.
const CodeCase kCodeCases[] = {
    {"A encode", &GetSelectableToneAEncodeCode, &SetSelectableToneAEncodeCode, 0, 0x0375, 0xB404},
    {"A decode", &GetSelectableToneADecodeCode, &SetSelectableToneADecodeCode, 5, 0x00A7, 0xB4A6},
    {"B encode", &GetSelectableToneBEncodeCode, &SetSelectableToneBEncodeCode, 1, 0x1234, 0xB524},
    {"B decode", &GetSelectableToneBDecodeCode, &SetSelectableToneBDecodeCode, 7, 0x0171, 0xB5E6},
};

TEST(SelectableToneItems, CodesAreLittleEndianWordsOfTheirEntry)
{
    for (const CodeCase& c : kCodeCases) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.entry, c.value), 1) << c.name;
        EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{c.lowOffset, c.lowOffset + 1})) << c.name;
        EXPECT_EQ((*image)[c.lowOffset], c.value & 0xFF) << c.name;
        EXPECT_EQ((*image)[c.lowOffset + 1], c.value >> 8) << c.name;
        EXPECT_EQ(c.get(image->data(), c.entry), c.value) << c.name;
    }
}

TEST(SelectableToneItems, DecodeCodeReadsCtcssFrequencyFromTheRadioBytes)
{
    // The bytes are placed by hand, so the getter is tested without leaning on the setter: 0x75
    // then 0x03 is 0x0375 = 885. The encode code just before them must still read as erased.
    auto image = MakeBlankImage();
    (*image)[0xB406] = 0x75;
    (*image)[0xB407] = 0x03;
    EXPECT_EQ(GetSelectableToneADecodeCode(image->data(), 0), 885);
    EXPECT_EQ(GetSelectableToneAEncodeCode(image->data(), 0), 0xFFFF);
}

TEST(SelectableToneItems, TagsAreEightCharactersOfTheirEntry)
{
    // One row per table is enough to catch a getter or setter bound to the wrong table: entry 2 of
    // A is at 0xB400 + 0x40 + 0x10, entry 7 of B at 0xB500 + 0xE0 + 0x10.
    struct {
        std::string (*get)(const Byte*, int);
        int (*set)(Byte*, int, const std::string&);
        int entry;
        int field;
    } const cases[] = {{&GetSelectableToneATag, &SetSelectableToneATag, 2, 0xB450},
                       {&GetSelectableToneBTag, &SetSelectableToneBTag, 7, 0xB5F0}};
    for (const auto& c : cases) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.entry, "ab"), 1);
        std::vector<int> field;
        for (int i = 0; i < 8; ++i)
            field.push_back(c.field + i);
        EXPECT_EQ(ChangedOffsets(before, *image), field);
        EXPECT_EQ(std::string(image->begin() + c.field, image->begin() + c.field + 8), "AB      ");
        EXPECT_EQ(c.get(image->data(), c.entry), "AB      ");
    }
}

// The grid binds by position: even positions are table A, odd ones table B, in the order decode type, decode
// code, encode type, encode code, decode-both flag. Each pair writes entry 0 of its own table and field.
TEST(SelectableToneItems, EntryItemsFollowTheGridOrder)
{
    // One row per pair of positions, indexed by p / 2, with the byte expected after writing 1.
    // Five rows serve positions 0 to 9, so a further pair in the grid needs its own row here.
    const struct {
        int lowOffset;
        Byte stored;
    } expected[] = {{0x03, 0xF7}, {0x06, 0x01}, {0x03, 0x7F}, {0x04, 0x01}, {0x03, 0xFF}};
    for (std::size_t p = 0; p < SelectableToneEntryItems.size(); ++p) {
        // Position 5, for example, is odd and 5 / 2 = 2, so it is the encode type of table B at
        // 0xB500 + 3, where writing 1 must leave 0x7F.
        const int at = 0xB400 + static_cast<int>(p % 2) * 0x100 + expected[p / 2].lowOffset;
        auto image = MakeBlankImage();
        if (p / 2 == 4)
            (*image)[at] = 0xFE; // the flag is bit 0: set it from clear
        // Has to follow the preset of the flag byte, or the preset itself would count as a change.
        const RadioImage before = *image;
        SelectableToneEntryItems[p].set(image->data(), 0, 1);
        const std::vector<int> changed = ChangedOffsets(before, *image);
        // Ends the test on an empty list, since calling front() on it would be undefined.
        ASSERT_FALSE(changed.empty()) << "position " << p;
        // Just the first changed offset is compared: a type or flag changes one byte, but a code
        // of 1 changes two, its low byte to 0x01 and its high byte to 0x00.
        EXPECT_EQ(changed.front(), at) << "position " << p;
        EXPECT_EQ((*image)[at], expected[p / 2].stored) << "position " << p;
        EXPECT_EQ(SelectableToneEntryItems[p].get(image->data(), 0), 1) << "position " << p;
    }
}

TEST(SelectableToneItems, FilterWordIsTheBigEndianFirstWordOfItsPage)
{
    // Unlike the tone codes this word has its high byte first, so 0x12 followed by 0x34 reads as
    // 0x1234.
    auto image = MakeBlankImage();
    EXPECT_EQ(GetFlashItem(0, kSubAudioFilterWord, image->data(), 0), 0xFFFF);
    (*image)[0x8000] = 0x12;
    (*image)[0x8001] = 0x34;
    EXPECT_EQ(GetFlashItem(0, kSubAudioFilterWord, image->data(), 0), 0x1234);
}

TEST(SelectableToneItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepIndexed(SelectableToneAccessors());
}

} // namespace

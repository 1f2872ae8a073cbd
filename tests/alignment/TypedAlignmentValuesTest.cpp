// The typed alignment values: where each lives, how a "New" text becomes a value, the LTR page's columns,
// and the store on OK.

#include "alignment/TypedAlignmentValues.h"

#include "image/AlignmentChecksums.h"
#include "serial/AlignmentSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

std::unique_ptr<RadioImage> TypedValuesImage(Byte fill)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(fill);
    return image;
}

TEST(TypedAlignmentValues, ItemsReadTheirBytesAndFactoryValuesThroughTheirMasks)
{
    auto image = TypedValuesImage(0);
    Byte* bytes = image->data();
    Byte* factory = bytes + FlashOffset(kFlashDefaultAlignPage, 0);
    struct Case {
        int index;
        int eepromByte;
        int factoryByte;
        Byte stored;
        int current; // as the page shows it
        int maximum;
    };
    for (const Case& c : {Case{0, 0x57, 0x17, 0xC8, 200, 255}, Case{2, 0x5C, 0x1C, 0xA7, 7, 15},
                          Case{3, 0x5A, 0x1A, 0x3B, 11, 15}}) {
        const VoxLevel* level = FindVoxLevel(c.index);
        ASSERT_NE(level, nullptr) << c.index;
        const TypedAlignmentItem* item = &level->item;
        bytes[c.eepromByte] = c.stored;
        factory[c.factoryByte] = c.stored;
        EXPECT_EQ(item->current(bytes), c.current) << c.index;
        EXPECT_EQ(item->factory(bytes), c.current) << c.index;
        EXPECT_EQ(item->maximum, c.maximum) << c.index;
    }
    EXPECT_EQ(FindVoxLevel(1), nullptr);

    // LTR rows: wide H, M, L at 0x69, 0x6B, 0x6D; narrow at 0x6A, 0x6C, 0x6E; five bits each.
    constexpr int kLtrBytes[kLtrDeviationRows] = {0x69, 0x6B, 0x6D, 0x6A, 0x6C, 0x6E};
    for (int r = 0; r < kLtrDeviationRows; ++r) {
        bytes[kLtrBytes[r]] = static_cast<Byte>(0xE0 | r);
        factory[kLtrBytes[r] - 0x40] = static_cast<Byte>(0xE0 | (20 + r));
        EXPECT_EQ(LtrDeviationItems()[r].current(bytes), r) << r;
        EXPECT_EQ(LtrDeviationItems()[r].factory(bytes), 20 + r) << r;
        EXPECT_EQ(LtrDeviationItems()[r].maximum, 31);
    }
}

TEST(TypedAlignmentValues, NewTextsAreSkippedWhenEmptyAndBroughtIntoRange)
{
    const TypedAlignmentItem& fourBits = FindVoxLevel(2)->item;
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c : {Case{"", std::nullopt}, Case{"9", 9}, Case{"0", 0}, Case{"15", 15}, Case{"16", 15},
                          Case{"99999999999999999999", 15}, Case{"-3", std::nullopt}, Case{"x", std::nullopt},
                          Case{"1e3", std::nullopt}, Case{"12x", std::nullopt}})
        EXPECT_EQ(TypedValueOf(fourBits, c.text), c.value) << c.text;
    EXPECT_EQ(TypedValueOf(FindVoxLevel(0)->item, "255"), 255);
    EXPECT_EQ(TypedValueOf(FindVoxLevel(0)->item, "256"), 255);
}

// An erased block reads 31 everywhere: the column is then empty; one value off 31 shows them all.
TEST(TypedAlignmentValues, LtrColumnIsEmptyOnlyWhenEveryValueIsTheTop)
{
    using Texts = std::array<std::string, kLtrDeviationRows>;
    EXPECT_EQ(LtrColumnTexts({31, 31, 31, 31, 31, 31}), Texts{});
    EXPECT_EQ(LtrColumnTexts({31, 31, 4, 31, 31, 31}), (Texts{"31", "31", "4", "31", "31", "31"}));
    EXPECT_EQ(LtrColumnTexts({0, 0, 0, 0, 0, 0}), (Texts{"0", "0", "0", "0", "0", "0"}));
}

// Storing clears the item's whole byte; an empty text keeps the byte; the checksum follows. Without a
// session the write cannot go through, and says so.
TEST(TypedAlignmentValues, StoreClearsTheByteSkipsEmptyTextsAndUpdatesTheChecksum)
{
    ASSERT_EQ(g_alignmentComm, nullptr);
    auto image = TypedValuesImage(0xFF);
    Byte* bytes = image->data();
    bytes[0x5C] = 0xA7;
    EXPECT_FALSE(
        StoreTypedAlignmentValues(bytes, {&FindVoxLevel(2)->item, 1}, std::vector<std::string>{"9"}));
    EXPECT_EQ(bytes[0x5C], 0x09);
    EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
              AlignChecksumAt(bytes, kEepromAlignArea));

    const std::vector<std::string> texts{"", "", "40", "", "7", ""};
    StoreTypedAlignmentValues(bytes, LtrDeviationItems(), texts);
    for (int offset : {0x69, 0x6A, 0x6B, 0x6E})
        EXPECT_EQ(bytes[offset], 0xFF) << offset;
    EXPECT_EQ(bytes[0x6D], 31);
    EXPECT_EQ(bytes[0x6C], 7);
}

} // namespace

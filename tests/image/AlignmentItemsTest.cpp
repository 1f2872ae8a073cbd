/*
 * Checks the alignment accessors on a radio image held in memory, pinning the byte each tested
 * accessor uses and the bits it keeps. Common values sit at fixed offsets, point values in 24-byte
 * records starting at 0xAE40, and the default point values lie 0x200 above those. Tables of
 * function pointers feed loops that build a fresh image for each row, so no case depends on
 * another. Setters are judged by comparing the image with a copy taken before the call, getters by
 * planting a byte and reading it back.
 */
#include "image/AlignmentItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A common value setter on a blank (0xFF) image: the only byte it changes and what it becomes.
struct SetterCase {
    const char* name;
    ItemSetter set;
    int value;
    // Compared with the full list of changed offsets, so a setter that also touches a second byte
    // fails.
    int imageOffset;
    // Differs from value where the item is narrower than a byte. It must not be 0xFF, because an
    // unchanged byte of the blank image would not be listed as changed.
    Byte stored;
};

// The two CTCSS rows pass values too wide for five bits: 0xFF is stored as 0x1F and 0x25 as 0x05.
// The upper three bits end as 0, although the blank image held them as 1.
const SetterCase kCommonSetterCases[] = {
    {"TxPowerHigh", &SetAlignTxPowerHighCommon, 0x12, 0xAE02, 0x12},
    {"TxPowerLow3", &SetAlignTxPowerLow3Common, 0x13, 0xAE03, 0x13},
    {"TxPowerLow2", &SetAlignTxPowerLow2Common, 0x14, 0xAE04, 0x14},
    {"TxPowerLow1", &SetAlignTxPowerLow1Common, 0x15, 0xAE05, 0x15},
    {"PowerLimit", &SetAlignPowerLimitCommon, 0x16, 0xAE06, 0x16},
    {"MaxDevWide", &SetAlignMaxDevWideCommon, 0x18, 0xAE08, 0x18},
    {"MaxDevNarrow", &SetAlignMaxDevNarrowCommon, 0x19, 0xAE09, 0x19},
    {"ModBalWide", &SetAlignModBalWideCommon, 0x1A, 0xAE0A, 0x1A},
    {"ModBalNarrow", &SetAlignModBalNarrowCommon, 0x1B, 0xAE0B, 0x1B},
    {"CtcssDevWide", &SetAlignCtcssDevWideCommon, 0xFF, 0xAE0C, 0x1F},
    {"CtcssDevNarrow", &SetAlignCtcssDevNarrowCommon, 0x25, 0xAE0D, 0x05},
    {"DcsDevWide", &SetAlignDcsDevWideCommon, 0x0E, 0xAE0E, 0x0E},
    {"DcsDevNarrow", &SetAlignDcsDevNarrowCommon, 0x0F, 0xAE0F, 0x0F},
    {"TxVco", &SetAlignTxVcoCommon, 0x20, 0xAE10, 0x20},
    {"RxVco", &SetAlignRxVcoCommon, 0x21, 0xAE11, 0x21},
    {"RxTune", &SetAlignRxTuneCommon, 0x22, 0xAE12, 0x22},
    {"RxTune2", &SetAlignRxTune2Common, 0x23, 0xAE13, 0x23},
};

TEST(AlignmentItems, CommonValueSettersWriteTheirByteOnly)
{
    for (const SetterCase& c : kCommonSetterCases) {
        auto image = MakeBlankImage();
        // This has to be a copy, since the setter changes *image in place and the comparison needs
        // the old bytes.
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.value), 1) << c.name;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{c.imageOffset}) << c.name;
        EXPECT_EQ((*image)[c.imageOffset], c.stored) << c.name;
    }
}

// A getter on a zeroed image with one byte set: a wrong page or offset reads 0.
struct GetterCase {
    const char* name;
    ItemGetter get;
    int imageOffset;
    Byte byte;
    // Must not be 0, which is also what a getter reading the wrong byte of the zeroed image would
    // return.
    int value;
};

// Bytes with high bits set expose the mask: 0xE5 reads as 0x05 through 0x1F, while 0x3C reads as
// 0x0C through 0x0F, where 0x1F would have given 0x1C. Rows such as 0x80 and 0xC8 show items whose
// top bit belongs to the value.
const GetterCase kGetterCases[] = {
    {"MicGainNormalInt", &GetAlignMicGainNormalInt, 0xAE14, 0xE5, 0x05},
    {"MicGainNormalExt", &GetAlignMicGainNormalExt, 0xAE15, 0x3F, 0x1F},
    {"MicGainFlatAf", &GetAlignMicGainFlatAf, 0xAE16, 0x21, 0x01},
    {"Reference0", &GetAlignReference0, 0xAFE0, 0x80, 0x80},
    {"Reference9", &GetAlignReference9, 0xAFE9, 0x09, 0x09},
    {"Reference18", &GetAlignReference18, 0xAFF2, 0x92, 0x92},
    {"TargetHigh", &GetAlignTxPowerTargetHigh, 0xAFF3, 0x05, 0x05},
    {"TargetLow1", &GetAlignTxPowerTargetLow1, 0xAFF6, 0x0A, 0x0A},
    {"TargetHighMobile", &GetAlignTxPowerTargetHighMobile, 0xAFF7, 0x19, 0x19},
    {"TargetLow1Mobile", &GetAlignTxPowerTargetLow1Mobile, 0xAFFA, 0x64, 0x64},
    {"DefaultVoxOnLevel", &GetDefaultAlignVoxOnLevel, 0xB017, 0xC8, 0xC8},
    {"DefaultTxMskLevel", &GetDefaultAlignTxMskLevel, 0xB01A, 0xF7, 0x07},
    {"DefaultExtAfOutputLevel", &GetDefaultAlignExtAfOutputLevel, 0xB01C, 0x3C, 0x0C},
    {"DefaultLtrDevWideHigh", &GetDefaultAlignLtrDevWideHigh, 0xB029, 0xE1, 0x01},
    {"DefaultLtrDevNarrowHigh", &GetDefaultAlignLtrDevNarrowHigh, 0xB02A, 0x02, 0x02},
    {"DefaultLtrDevWideMid", &GetDefaultAlignLtrDevWideMid, 0xB02B, 0x03, 0x03},
    {"DefaultLtrDevNarrowMid", &GetDefaultAlignLtrDevNarrowMid, 0xB02C, 0x04, 0x04},
    {"DefaultLtrDevWideLow", &GetDefaultAlignLtrDevWideLow, 0xB02D, 0x05, 0x05},
    {"DefaultLtrDevNarrowLow", &GetDefaultAlignLtrDevNarrowLow, 0xB02E, 0xFF, 0x1F},
};

TEST(AlignmentItems, GettersReadTheirByteThroughTheValueMask)
{
    for (const GetterCase& c : kGetterCases) {
        auto image = MakeBlankImage(0x00);
        (*image)[c.imageOffset] = c.byte;
        EXPECT_EQ(c.get(image->data()), c.value) << c.name;
    }
}

// Point n of every type lies at 0xAE40 + 24 n + the type's record offset; row t of the table is type t.
TEST(AlignmentItems, PointAccessorsAreOrderedByAlignmentType)
{
    // The position is the alignment type, the value its offset in the record. 0x01 is absent
    // because the item at 0x00 is a two-byte frequency.
    const int recordOffset[] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0B,
                                0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
    const auto rows = AlignmentIndexedAccessors();
    // Stops the test here because the loop indexes rows by type and would run past the end of a
    // shorter list. Further rows are allowed but not examined.
    ASSERT_GE(rows.size(), std::size(recordOffset));
    for (std::size_t type = 0; type < std::size(recordOffset); ++type) {
        // Point 15 brings the record size into play: type 2 lands at 0xAE40 + 360 + 3 = 0xAFAB,
        // which a wrong stride would miss.
        const int at = 0xAE40 + 24 * 15 + recordOffset[type];
        auto image = MakeBlankImage(0x00);
        (*image)[at] = 0x0B;
        // 0x0B fits even a four-bit mask, and as the low byte of the frequency with a zero high
        // byte it still reads 0x0B, so one value serves every type.
        EXPECT_EQ(rows[type].get(image->data(), 15), 0x0B) << rows[type].name;
        // The footprint holds the offset for point 0; the stride carries it to the other points.
        EXPECT_EQ(rows[type].footprint.imageOffset, 0xAE40 + static_cast<int>(recordOffset[type]))
            << rows[type].name;
        EXPECT_EQ(rows[type].stride, 24) << rows[type].name;
    }
}

TEST(AlignmentItems, PointValueMasksClearTheUnusedBits)
{
    const struct {
        const char* name;
        IndexedItemSetter set;
        int point;
        int imageOffset;
        Byte stored;
    } cases[] = {
        {"CtcssDevWide", &SetAlignCtcssDevWidePoint, 0, 0xAE4C, 0x1F},
        {"DcsDevNarrow", &SetAlignDcsDevNarrowPoint, 7, 0xAE40 + 7 * 24 + 0x0F, 0x1F},
        {"RxStep", &SetAlignRxStepPoint, 15, 0xAE40 + 15 * 24 + 0x14, 0x0F},
        {"TxStep", &SetAlignTxStepPoint, 1, 0xAE40 + 24 + 0x15, 0x0F},
        {"TxVco", &SetAlignTxVcoPoint, 2, 0xAE40 + 2 * 24 + 0x10, 0xFF},
    };
    for (const auto& c : cases) {
        // The fill sets only the bits above a five-bit field. A setter that preserved them would
        // leave 0xFF, so reading 0x1F proves they are written as 0; the four-bit step items
        // likewise end at 0x0F and not 0xEF.
        auto image = MakeBlankImage(0xE0);
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.point, 0xFF), 1) << c.name;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{c.imageOffset}) << c.name;
        EXPECT_EQ((*image)[c.imageOffset], c.stored) << c.name;
    }
}

TEST(AlignmentItems, PointFrequencyIsLittleEndian)
{
    auto image = MakeBlankImage();
    const RadioImage before = *image;
    EXPECT_EQ(SetAlignPointFrequency(image->data(), 3, 0x1234), 1);
    // Point 3 starts at 0xAE40 + 3 * 24 = 0xAE88. The outer parentheses keep the comma in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{0xAE88, 0xAE89}));
    EXPECT_EQ((*image)[0xAE88], 0x34);
    EXPECT_EQ((*image)[0xAE89], 0x12);
    EXPECT_EQ(GetAlignPointFrequency(image->data(), 3), 0x1234);
    // The record before it is still erased, so the two-byte write did not reach back into point 2.
    EXPECT_EQ(GetAlignPointFrequency(image->data(), 2), 0xFFFF);
}

TEST(AlignmentItems, DefaultLow3PointReadsTheFactoryPage)
{
    // Three different markers tell page and point apart: 0xAE43 is point 0 at record offset 3,
    // 0xB043 the same place 0x200 higher, and 0xB043 + 360 = 0xB1AB is point 15 there.
    auto image = MakeBlankImage(0x00);
    (*image)[0xAE43] = 0x11;
    (*image)[0xB043] = 0x22;
    (*image)[0xB043 + 24 * 15] = 0x33;
    EXPECT_EQ(GetAlignTxPowerLow3Point(image->data(), 0), 0x11);
    EXPECT_EQ(GetDefaultAlignTxPowerLow3Point(image->data(), 0), 0x22);
    EXPECT_EQ(GetDefaultAlignTxPowerLow3Point(image->data(), 15), 0x33);
}

// Storing a text marks its page programmed: the end byte after the sixteen characters becomes 0x00 where it
// read erased, and keeps any other value.
TEST(AlignmentItems, PowerOnTextIsSixteenPaddedCharactersOnAProgrammedPage)
{
    // Directly follows the text, which fills 0xB200 to 0xB20F.
    constexpr int kEndByte = 0xB210;
    for (int endByte : {0xFF, 0x00, 0x8C}) {
        auto image = MakeBlankImage();
        (*image)[kEndByte] = static_cast<Byte>(endByte);
        const RadioImage before = *image;
        EXPECT_EQ(SetPowerOnTag(image->data(), "hello"), 1);
        std::vector<int> changed;
        // All sixteen offsets change although the text has five letters: the rest receive spaces,
        // and no stored character equals the erased 0xFF.
        for (int i = 0; i < 16; ++i)
            changed.push_back(0xB200 + i);
        // Appended after the characters to keep the list in ascending order, as vector equality
        // depends on order.
        if (endByte == 0xFF)
            changed.push_back(kEndByte);
        EXPECT_EQ(ChangedOffsets(before, *image), changed) << endByte;
        EXPECT_EQ((*image)[kEndByte], endByte == 0xFF ? 0x00 : endByte);
        // Storing turns the letters into capitals, and reading returns the padding instead of
        // trimming it.
        EXPECT_EQ(GetPowerOnTag(image->data()), "HELLO           ");
    }
}

TEST(AlignmentItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    // The sweep covers what the two lists contain, so a new accessor is exercised here only once
    // it is listed.
    accessor_sweep::SweepPlain(AlignmentAccessors());
    accessor_sweep::SweepIndexed(AlignmentIndexedAccessors());
}

} // namespace

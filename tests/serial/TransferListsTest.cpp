// The block lists: range splitting, the progress units, and the upload's lists by level and contents.

#include "serial/TransferLists.h"

#include "SimulatedRadio.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferLists, EepromRangesAreSplitIntoSixteenBytes)
{
    std::vector<BlockRange> list;
    AddEepromRange(list, 0x000, 0x92F);
    ASSERT_EQ(list.size(), 147u);
    EXPECT_EQ(list.front(), (BlockRange{0x000, 0x00F}));
    EXPECT_EQ(list.back(), (BlockRange{0x920, 0x92F}));

    list.clear();
    AddEepromRange(list, 0xFFE, 0xFFF);
    EXPECT_EQ(list, (std::vector<BlockRange>{{0xFFE, 0xFFF}}));

    list.clear();
    AddEepromRange(list, 0x10, 0x0F);
    EXPECT_TRUE(list.empty());
    AddEepromRange(list, 0x05, 0x1A);
    EXPECT_EQ(list, (std::vector<BlockRange>{{0x05, 0x14}, {0x15, 0x1A}}));
}

TEST(TransferLists, UnitsCountEepromRangesOnceAndPagesThreeTimes)
{
    TransferLists lists;
    AddEepromRange(lists.eeprom, 0x000, 0x03F);
    AddFlashRange(lists.flash, 0x10, 0x12);
    AddFlashRange(lists.flash, 0x4E, 0x4E);
    AddFlashRange(lists.flash, 0x30, 0x2F); // reversed: nothing to move
    EXPECT_EQ(CountTransferUnits(lists), 4 + 3 * 4);
}

struct ListCase {
    const char* name;
    int level;
    int firmwareVariant;
    std::initializer_list<int> usedChannels;
    std::vector<BlockRange> eeprom;
    std::vector<BlockRange> flash;
};

const std::vector<BlockRange> kLevel0Eeprom{{0x000, 0x92F}, {0xFFE, 0xFFF}};

const ListCase kListCases[] = {
    {"firstAndLastChannel",
     0,
     0,
     {0, 639},
     kLevel0Eeprom,
     {{0x00, 0x1F},
      {0x38, 0x3B},
      {0x40, 0x40},
      {0x42, 0x42},
      {0x4A, 0x4A},
      {0x4E, 0x52},
      {0x58, 0x58},
      {0xA7, 0xA7}}},
    {"onePagePerEightChannels",
     0,
     2,
     {1, 2, 7, 8, 100, 103, 511, 512},
     kLevel0Eeprom,
     {{0x00, 0x1F},
      {0x38, 0x3B},
      {0x40, 0x40},
      {0x42, 0x42},
      {0x4A, 0x4A},
      {0x4E, 0x52},
      {0x58, 0x58},
      {0x59, 0x59},
      {0x64, 0x64},
      {0x97, 0x97},
      {0x98, 0x98}}},
    {"noChannelLtr",
     0,
     1,
     {},
     kLevel0Eeprom,
     {{0x00, 0x1F}, {0x38, 0x3B}, {0x40, 0x40}, {0x42, 0x42}, {0x4A, 0x4A}, {0x4E, 0x52}, {0xA8, 0xC2}}},
    {"engineer", 1, 0, {5}, {{0x000, 0xFFF}}, {{0x00, 0xC2}}},
    {"manufacture", 2, 1, {}, {{0x000, 0xFFF}}, {{0x00, 0xC2}}},
};

TEST(TransferLists, UploadListsFollowTheLevelAndTheRadiosContents)
{
    for (const ListCase& row : kListCases) {
        auto image = MakeBlankImage();
        (*image)[kFirmwareVariantOffset] = static_cast<Byte>(row.firmwareVariant);
        SetUsedChannels(image->data(), row.usedChannels);
        TransferLists lists{image->data(), {}, {}};
        AddFlashRange(lists.flash, 0x4E, 0x4E); // what a first pass leaves behind is replaced
        BuildUploadLists(lists, row.level);
        std::vector<BlockRange> eeprom;
        for (const BlockRange& range : row.eeprom)
            AddEepromRange(eeprom, range.first, range.last);
        EXPECT_EQ(lists.eeprom, eeprom) << row.name;
        EXPECT_EQ(lists.flash, row.flash) << row.name;
    }
}

} // namespace

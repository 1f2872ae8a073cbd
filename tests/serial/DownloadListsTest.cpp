// The download's read-back and write lists by access level, group count, channels in use and service mode.

#include "serial/TransferLists.h"

#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

using Spans = std::vector<BlockRange>;

// The bytes (or pages) a list covers, as spans with neighbouring ranges joined.
Spans Covered(const std::vector<BlockRange>& list)
{
    // Only a range that starts right after the previous one is joined, so overlapping, repeated or
    // out-of-order ranges stay visible as extra spans. {0x200,0x20F} followed by {0x210,0x21F}
    // becomes {0x200,0x21F}.
    Spans spans;
    for (const BlockRange& range : list) {
        if (!spans.empty() && spans.back().last + 1 == range.first)
            spans.back().last = range.last;
        else
            spans.push_back(range);
    }
    return spans;
}

class DownloadLists : public ::testing::Test {
protected:
    // lists_.image points into the buffer that image_ owns, so changes the helpers make to the
    // image after construction are seen by the next Build.
    DownloadLists() : image_(MakeBlankImage()) { lists_.image = image_->data(); }

    // Flash page 0 starts at 0x1000 in the image, right after the 4 KB of EEPROM. The cast keeps
    // the low byte only, which lets a test store 0xF0.
    void SetGroupCount(int groups) { (*image_)[0x1000 + 0x1C] = static_cast<Byte>(groups); }
    // A channel is in use when its bit is 0, with the highest bit first. Channel 9 clears 0x40 in
    // the byte at 0xAC01, which lies in flash page 0x4E.
    void UseChannel(int channel)
    {
        (*image_)[0xAC00 + channel / 8] &= static_cast<Byte>(~(0x80 >> channel % 8));
    }
    void Build(const DownloadListSettings& settings) { BuildDownloadLists(lists_, settings); }

    std::unique_ptr<RadioImage> image_;
    TransferLists lists_;
};

// Three groups take 64 bytes each from 0x4E0, one byte each from 0x6E0 and 0x830, and four bytes
// each from 0x720. A channel's page is 0x58 + channel / 8, so channels 8 and 9 share page 0x59 and
// it is listed once.
TEST_F(DownloadLists, NormalLevelWritesTheUserAreasSizedByTheGroupCount)
{
    SetGroupCount(3);
    UseChannel(0);
    UseChannel(8);
    UseChannel(9);
    Build({});
    EXPECT_EQ(Covered(lists_.eeprom), (Spans{{0x029, 0x03F},
                                             {0x200, 0x225},
                                             {0x230, 0x59F}, // 0x230-0x4DF and the slots of groups 0-2
                                             {0x6E0, 0x6E2},
                                             {0x720, 0x72B},
                                             {0x820, 0x832}, // 0x820-0x82F and the Pri-2 bytes of groups 0-2
                                             {0x870, 0x92F}}));
    // The flash list is compared unjoined, so 0x58 and 0x59 must be two separate entries here.
    EXPECT_EQ(lists_.flash, (Spans{{0x01, 0x1F},
                                   {0x40, 0x40},
                                   {0x42, 0x42},
                                   {0x4A, 0x4A},
                                   {0x4E, 0x4E},
                                   {0x51, 0x52},
                                   {0x58, 0x58},
                                   {0x59, 0x59}}));
}

TEST_F(DownloadLists, GroupsPastEightAddTheirMemberPages)
{
    SetGroupCount(20);
    Build({});
    const Spans eeprom = Covered(lists_.eeprom);
    // The area from 0x4E0 holds eight 64-byte slots and does not grow past 0x6DF. With it full,
    // the one-byte-per-group area at 0x6E0 follows without a gap and joins the span.
    EXPECT_EQ(eeprom[2], (BlockRange{0x230, 0x6F3})); // 0x4E0-0x6DF, then 0x6E0-0x6F3 for 20 groups
    EXPECT_EQ(eeprom[2 + 1], (BlockRange{0x720, 0x76F}));
    // The 12 groups past the eighth need two pages at eight groups a page.
    EXPECT_EQ(lists_.flash[1], (BlockRange{0x39, 0x3A}));

    SetGroupCount(0xF0); // a negative count: no group areas
    Build({});
    EXPECT_EQ(Covered(lists_.eeprom)[2], (BlockRange{0x230, 0x4DF}));
    SetGroupCount(40); // more than the image has: 32
    Build({});
    // The count is capped at 32, and the 24 groups past the eighth fill three pages.
    EXPECT_EQ(lists_.flash[1], (BlockRange{0x39, 0x3B}));
}

TEST_F(DownloadLists, FlagsOfTheNormalLevel)
{
    SetGroupCount(0);
    // The settings not named keep their defaults, so each range checked below comes from one of
    // these three flags.
    Build({.serialWriteCheck = true, .templateAdjustCopied = true, .writeLtrPages = true});
    EXPECT_EQ(Covered(lists_.eeprom).front(), (BlockRange{0x00C, 0x017}));
    EXPECT_EQ(lists_.flash[1], (BlockRange{0x38, 0x38}));
    EXPECT_EQ(lists_.flash.back(), (BlockRange{0xA8, 0xC2}));
}

TEST_F(DownloadLists, ShipModeWritesTheAlignmentCopiesAndEveryChannelPage)
{
    SetGroupCount(0);
    // No channel is marked as used here, yet all 64 channel pages 0x58-0x97 must be listed. Page
    // 0x50 also appears only because of ship mode.
    Build({.shipMode = true});
    EXPECT_EQ(Covered(lists_.eeprom).front(), (BlockRange{0x029, 0x225})); // 0x040-0x1FF joins its neighbours
    EXPECT_EQ(lists_.flash, (Spans{{0x01, 0x1F},
                                   {0x40, 0x40},
                                   {0x42, 0x42},
                                   {0x4A, 0x4A},
                                   {0x4E, 0x4E},
                                   {0x50, 0x50},
                                   {0x51, 0x52},
                                   {0x58, 0x97}}));
}

// Each range ends at 0xFFD, which leaves the marker bytes 0xFFE and 0xFFF out of the lists.
TEST_F(DownloadLists, EngineerAndManufactureLevelsWriteWholeAreasAndNeverTheMarker)
{
    struct Case {
        int level;
        Spans eeprom, flash;
    };
    const Case cases[] = {
        {1, {{0x018, 0x03F}, {0x200, 0xFFD}}, {{0x00, 0x4F}, {0x51, 0xC2}}},
        {2, {{0x00C, 0xFFD}}, {{0x00, 0xC2}}},
    };
    for (const Case& c : cases) {
        for (bool ship : {false, true}) {
            Build({.accessLevel = c.level, .shipMode = ship});
            Spans eeprom = c.eeprom;
            Spans flash = c.flash;
            // Ship mode fills the two gaps of level 1, 0x040-0x1FF and page 0x50. Level 2 already
            // covers both, so its lists stay the same.
            if (ship && c.level == 1) {
                eeprom = {{0x018, 0xFFD}};
                flash = {{0x00, 0xC2}};
            }
            EXPECT_EQ(Covered(lists_.eeprom), eeprom) << c.level << ship;
            EXPECT_EQ(Covered(lists_.flash), flash) << c.level << ship;
        }
    }
}

// The EEPROM part read back ends just below the first byte the level writes: 0x028 before 0x029,
// 0x017 before 0x018 and 0x00B before 0x00C. Writing the serial number takes 0x00C-0x017 out of
// the read-back.
TEST(ReadBackLists, TheRadioOwnedAreasByLevel)
{
    struct Case {
        int level;
        bool serialNumberWrite;
        Spans eeprom, flash;
    };
    const Case cases[] = {
        {0, false, {{0x000, 0x028}}, {{0x00, 0x01}, {0x38, 0x38}, {0x4F, 0x4F}}},
        {0, true, {{0x000, 0x00B}, {0x018, 0x028}}, {{0x00, 0x01}, {0x38, 0x38}, {0x4F, 0x4F}}},
        {1, false, {{0x000, 0x017}}, {{0x01, 0x01}, {0x38, 0x38}, {0x4F, 0x4F}}},
        {2, false, {{0x000, 0x00B}}, {{0x38, 0x38}, {0x4F, 0x4F}}},
    };
    auto image = MakeBlankImage();
    // One object serves all the cases, so ranges left over from the case before would show up as a
    // mismatch.
    TransferLists lists{image->data(), {}, {}};
    for (const Case& c : cases) {
        BuildReadBackLists(lists, c.level, c.serialNumberWrite);
        EXPECT_EQ(Covered(lists.eeprom), c.eeprom) << c.level << c.serialNumberWrite;
        EXPECT_EQ(lists.flash, c.flash) << c.level << c.serialNumberWrite;
    }
}

} // namespace

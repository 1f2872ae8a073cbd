// The scan option tables and which of their rows each scan combo offers, by radio and in Vote.
#include "zone/ScanOptions.h"

#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ZoneSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zone_test;

// Returns the texts a combo would offer, in table order. The end row is left out, so a list that
// offers nothing compares as empty.
std::vector<std::string> Texts(const ST_DISPDATA* table, const ScanRowsShown& shown)
{
    std::vector<std::string> texts;
    for (const ST_DISPDATA& row : ShownRows(table, shown))
        if (row.value != kOptionTableEnd)
            texts.push_back(row.text);
    return texts;
}

// Fixes the major part at 1 and writes the second part as hex digits: 0x10 stands for 1.10 and
// 0x09 for 1.09, the two sides of the Vote limit.
void SetFirmware(RadioImage& image, int second)
{
    SetEepromItem(kEepromFirmwareMajor, image.data(), 0, 0, 0x01);
    SetEepromItem(kEepromFirmwareSecond, image.data(), 0, 0, second);
}

// The rows hold the values 1 to 255 in quarter seconds, so 255 gives 63.75 sec, and the end row
// makes 256. Value n sits at index n - 1, and a stored 0 finds no row and yields an empty text.
TEST(ScanOptionTables, ResumeTimesRunInQuartersFromOneWithoutARowForZero)
{
    const std::vector<ST_DISPDATA> rows = ScanResumeTimeOptions();
    // Stops the test if the size is wrong, since index 254 is read below.
    ASSERT_EQ(rows.size(), 256u);
    EXPECT_EQ(rows.front().value, 1);
    EXPECT_EQ(rows.front().text, "0.25 sec");
    EXPECT_EQ(rows[254].value, 255);
    EXPECT_EQ(rows[254].text, "63.75 sec");
    EXPECT_EQ(rows.back().value, kOptionTableEnd);
    EXPECT_EQ(GetOptionTextOrEmpty(rows.data(), 0), "");
}

// Texts are looked up by stored value, not by position in the table: group values count from zero,
// so 31 is Group32, and 75 tenths is 7.5 sec.
TEST(ScanOptionTables, NameTablesCoverAllGroupsAndSlots)
{
    EXPECT_EQ(CountOptionRows(ScanGroupNameOptions), kGroupCount);
    EXPECT_EQ(GetOptionText(ScanGroupNameOptions, 0), "Group01");
    EXPECT_EQ(GetOptionText(ScanGroupNameOptions, 31), "Group32");
    EXPECT_EQ(CountOptionRows(ScanChannelNameOptions), kGroupSlotCount);
    EXPECT_EQ(GetOptionText(ScanChannelNameOptions, 31), "CH");
    EXPECT_EQ(CountOptionRows(PriCheckTimeOptions), 16);
    EXPECT_EQ(GetOptionText(PriCheckTimeOptions, 75), "7.5 sec");
}

// Reads the traits from two opposite radios, so each of the three flags is seen both set and
// clear. The image claims 40 groups to show that the count is cut to 32.
TEST(ScanRadioTraits, ReadFromTheImage)
{
    auto image = MakeZoneImage(40, 80, 0);
    SetFirmware(*image, 0x10);
    SetProductType(image->data(), kProductPortable);
    ScanRadioTraits radio = ReadScanRadioTraits(image->data());
    EXPECT_TRUE(radio.voteAvailable);
    EXPECT_TRUE(radio.namesChannelPosition);
    EXPECT_FALSE(radio.hasScanDisplay);
    EXPECT_EQ(radio.groupCount, kGroupCount); // a crafted count never indexes past the 32 records

    SetFirmware(*image, 0x09);
    SetDisplayType(image->data(), 5);
    SetProductType(image->data(), kProductMobile);
    radio = ReadScanRadioTraits(image->data());
    EXPECT_FALSE(radio.voteAvailable);
    EXPECT_FALSE(radio.namesChannelPosition);
    EXPECT_TRUE(radio.hasScanDisplay);
}

// Default traits offer no Vote, so a radio has to be known to support it before the row appears.
TEST(ScanComboRows, ScanTypeOffersVoteFromFirmware110)
{
    ScanRadioTraits radio;
    EXPECT_EQ(Texts(ScanTypeOptions, ScanTypeRowsShown(radio)), (std::vector<std::string>{"Scan"}));
    radio.voteAvailable = true;
    EXPECT_EQ(Texts(ScanTypeOptions, ScanTypeRowsShown(radio)), (std::vector<std::string>{"Scan", "Vote"}));
}

// The table names value 2 twice, as Start CH and as CH Position, and the radio's trait picks one
// of them. One-group mode takes PRI-2 out of the Basic list only: the Short case sets that mode
// too and still offers it.
TEST(ScanComboRows, RevertListsNameValueTwoOnceAndNeverOfferVote)
{
    struct Case {
        ScanRevertList list;
        bool namesChannelPosition;
        bool oneGroupMode;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {ScanRevertList::Basic, false, false, {"PRI-1", "PRI-2", "Start CH", "Last Busy CH", "Select CH"}},
        {ScanRevertList::Basic, true, false, {"PRI-1", "PRI-2", "CH Position", "Last Busy CH", "Select CH"}},
        {ScanRevertList::Basic, false, true, {"PRI-1", "Start CH", "Last Busy CH", "Select CH"}},
        {ScanRevertList::Short, true, true, {"PRI-1", "PRI-2", "CH Posi", "Last Busy", "Select"}},
    };
    for (const Case& c : cases) {
        ScanRadioTraits radio;
        radio.namesChannelPosition = c.namesChannelPosition;
        radio.oneGroupMode = c.oneGroupMode;
        const ST_DISPDATA* table =
            c.list == ScanRevertList::Basic ? ScanRevertOptions : ScanRevertShortOptions;
        EXPECT_EQ(Texts(table, RevertRowsShown(c.list, radio)), c.texts);
    }
    // Vote has its own row selection, which leaves that single row and hides all the normal
    // choices.
    EXPECT_EQ(Texts(ScanRevertOptions, RevertRowsShownInVote(ScanRevertList::Basic)),
              (std::vector<std::string>{"Vote"}));
    EXPECT_EQ(Texts(ScanRevertShortOptions, RevertRowsShownInVote(ScanRevertList::Short)),
              (std::vector<std::string>{"Vote"}));
}

// The missing display outweighs Vote: without one the list is empty in both states, and with one
// Vote replaces the two normal rows.
TEST(ScanComboRows, ScanDisplayIsEmptyWithoutADisplayAlsoInVote)
{
    ScanRadioTraits radio;
    EXPECT_TRUE(Texts(ScanDisplayOptions, ScanDisplayRowsShown(radio)).empty());
    EXPECT_TRUE(Texts(ScanDisplayOptions, ScanDisplayRowsShownInVote(radio)).empty());
    radio.hasScanDisplay = true;
    EXPECT_EQ(Texts(ScanDisplayOptions, ScanDisplayRowsShown(radio)),
              (std::vector<std::string>{"-SCAN-", "Revert CH"}));
    EXPECT_EQ(Texts(ScanDisplayOptions, ScanDisplayRowsShownInVote(radio)),
              (std::vector<std::string>{"Vote"}));
}

// The 16 table rows split into two lists that share nothing: 15 times for normal scanning,
// starting at 0.5 sec, and Disable for Vote.
TEST(ScanComboRows, PriCheckTimeOffersDisableOnlyInVote)
{
    const std::vector<std::string> normal = Texts(PriCheckTimeOptions, PriCheckTimeRowsShown());
    EXPECT_EQ(normal.size(), 15u);
    EXPECT_EQ(normal.front(), "0.5 sec");
    EXPECT_EQ(Texts(PriCheckTimeOptions, PriCheckTimeRowsShownInVote()),
              (std::vector<std::string>{"Disable"}));
}

// Takes the old type first and the new one second. A new value of -1, which is not a type, still
// counts as leaving Vote, while setting the same type again must not reset the other items.
TEST(ScanRules, OnlyACrossingOfTheVoteBoundaryChangesTheOtherItems)
{
    EXPECT_EQ(ClassifyScanTypeChange(kScanTypeScan, kScanTypeVote), ScanTypeChange::EnterVote);
    EXPECT_EQ(ClassifyScanTypeChange(kScanTypeVote, kScanTypeScan), ScanTypeChange::LeaveVote);
    EXPECT_EQ(ClassifyScanTypeChange(kScanTypeVote, -1), ScanTypeChange::LeaveVote);
    EXPECT_EQ(ClassifyScanTypeChange(kScanTypeScan, kScanTypeScan), ScanTypeChange::None);
    EXPECT_EQ(ClassifyScanTypeChange(kScanTypeVote, kScanTypeVote), ScanTypeChange::None);
}

// Three revert values have a zone mode of their own; the rest, including -1 and the out-of-range
// 7, give the disabled mode, so a caller may pass a value without checking it first.
TEST(ScanRules, RevertValueChoosesTheZoneMode)
{
    EXPECT_EQ(ZoneModeForRevert(kScanRevertPri1), kZoneModePri1);
    EXPECT_EQ(ZoneModeForRevert(kScanRevertPri2), kZoneModePri2);
    EXPECT_EQ(ZoneModeForRevert(kScanRevertSelect), kZoneModeSelect);
    for (int value : {kScanRevertChPosition, kScanRevertLastBusy, -1, 7})
        EXPECT_EQ(ZoneModeForRevert(value), kZoneModeDisabled) << value;
}

} // namespace

// The 5-Tone system rows without a window: shown texts, typed numbers, derived lists, the forced displays,
// the cross-column rules, column visibility and drops, checked on image bytes.

#include "signal/fivetone/FiveToneSystemModel.h"

#include "signal_fivetone/FiveToneSystemFixture.h"

#include <gtest/gtest.h>

using namespace tone5sys;
using namespace tone5_test;

namespace {

constexpr int kSystem = 4;

class FiveToneSystemModelTest : public ::testing::Test {
protected:
    std::unique_ptr<RadioImage> image = MakeFiveToneImage();
    FiveToneSystemModel model{image->data()};
    Byte& At(int offset) { return SystemByte(*image, kSystem, offset); }
};

TEST_F(FiveToneSystemModelTest, ShowsStoredValuesInTheirUnits)
{
    struct Case {
        int column;
        int offset;
        Byte stored;
        const char* shown;
    } cases[] = {
        {kAutoResetTime, 0x19, 0, "Disable"}, {kAutoResetTime, 0x19, 3, "1.5 sec"},
        {kAutoTxTime, 0x09, 0, "1 sec"},      {kAutoTxTime, 0x09, 255, "254 sec"},
        {kLastMsec, 0x0E, 0, "------"},       {kLastMsec, 0x0E, 12, "120 msec"},
        {kRepeaterCode, 0x16, 0, "1"},        {kRepeaterCode, 0x16, 255, "--"},
        {kLastGapTone, 0x04, 16, "-"},        {kLastGapTone, 0x04, 10, "A"},
        {34, 0x08, 255, "No Limit"},          {34, 0x08, 15, "1.5 sec"},
    };
    for (const Case& c : cases) {
        At(c.offset) = c.stored;
        EXPECT_EQ(model.CellText(c.column, kSystem), c.shown)
            << "column " << c.column << " value " << int(c.stored);
    }
}

TEST_F(FiveToneSystemModelTest, ValueWithoutRowShowsBlankAndIsKept)
{
    At(0x04) = 31; // Last Gap Tone beyond the list
    bool unlisted = false;
    EXPECT_EQ(model.CellText(kLastGapTone, kSystem, &unlisted), "");
    EXPECT_TRUE(unlisted);
    EXPECT_FALSE(model.StoreText(kLastGapTone, kSystem, "", StoreOrigin::kSave));
    EXPECT_EQ(At(0x04), 31);
    // "-" stores the common page's "No Tone".
    EXPECT_TRUE(model.StoreText(kLastGapTone, kSystem, "-", StoreOrigin::kEdit));
    EXPECT_EQ(At(0x04) & 0x1F, 16);
}

TEST_F(FiveToneSystemModelTest, TypedNumbersAreConvertedAndLimited)
{
    struct Case {
        int column;
        const char* typed;
        int offset;
        int stored;
    } cases[] = {
        {kAutoResetTime, "2.5", 0x19, 5},   {kAutoResetTime, ",", 0x19, 0},
        {kAutoResetTime, "0.7", 0x19, 1},   {kAutoResetTime, "0.8", 0x19, 2},
        {kAutoResetTime, "0.9", 0x19, 2},   {kAutoResetTime, "0.2", 0x19, 0},
        {kAutoResetTime, "200", 0x19, 255}, {kAutoResetTime, "1,25", 0x19, 3},
        {kAutoTxTime, "0", 0x09, 1},        {kAutoTxTime, "999", 0x09, 254},
        {kAutoTxTime, "", 0x09, 1},         {kLastMsec, "95", 0x0E, 9},
        {kLastMsec, "0", 0x0E, 0},          {kFirstMsec, "9999", 0x0A, 255},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(model.StoreText(c.column, kSystem, c.typed, StoreOrigin::kEdit));
        EXPECT_EQ(At(c.offset), c.stored) << "column " << c.column << " typed " << c.typed;
    }
    // What typing cannot give stores nothing.
    for (const int column : {kAutoResetTime, kAutoTxTime, kLastMsec})
        for (const char* text : {"-3", "x", "1e400", "2.5e0", "inf"}) {
            const RadioImage before = *image;
            EXPECT_FALSE(model.StoreText(column, kSystem, text, StoreOrigin::kEdit)) << text;
            EXPECT_EQ(*image, before) << "column " << column << " typed " << text;
        }
    // A time under the first step leaves the cell without a value, shown as its entry says.
    ASSERT_TRUE(model.StoreText(kAutoResetTime, kSystem, "0.2", StoreOrigin::kEdit));
    EXPECT_EQ(model.CellText(kAutoResetTime, kSystem), kAutoResetTimeEntry.noneText);
    ASSERT_TRUE(model.StoreText(kFirstMsec, kSystem, "9", StoreOrigin::kEdit));
    EXPECT_EQ(model.CellText(kFirstMsec, kSystem), kMsecEntry.noneText);
    At(0x19) = 5;
    EXPECT_EQ(model.EditText(kAutoResetTime, kSystem), "2.5");
    At(0x0E) = 9;
    EXPECT_EQ(model.EditText(kLastMsec, kSystem), "90");
}

TEST_F(FiveToneSystemModelTest, PeriodicAniCountsFromTheLockoutPeriod)
{
    At(0x06) = 12; // lockout 12 s counts as 10 s
    At(0x05) = 5;
    EXPECT_EQ(model.CellText(kPeriodicAniTime, kSystem), "15 sec");
    const auto list = model.ColumnList(kPeriodicAniTime, kSystem);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0].text, "------");
    EXPECT_EQ(list[1].text, "15 sec");
    EXPECT_EQ(list[15].text, "85 sec");
    EXPECT_TRUE(model.StoreText(kPeriodicAniTime, kSystem, "30 sec", StoreOrigin::kEdit));
    EXPECT_EQ(At(0x05), 20);
    EXPECT_FALSE(model.StoreText(kPeriodicAniTime, kSystem, "5 sec", StoreOrigin::kEdit));
}

TEST_F(FiveToneSystemModelTest, FormatListsOfferTp40ToEngineersAndAusFirmwareOnly)
{
    At(0x16) = 0; // a repeater code opens the gate of the repeater format
    {
        AccessLevelScope normal(0);
        EXPECT_EQ(model.ColumnList(kRepeaterTable, kSystem).size(), 14u + 1);
        EXPECT_FALSE(model.StoreText(kRepeaterTable, kSystem, "TP40", StoreOrigin::kEdit));
        EXPECT_FALSE(model.StoreChoice(kRepeaterTable, kSystem, kTp40Format));
    }
    AccessLevelScope engineer(1);
    EXPECT_EQ(model.ColumnList(kRepeaterTable, kSystem).size(), 15u + 1);
    EXPECT_TRUE(model.StoreText(kRepeaterTable, kSystem, "TP40", StoreOrigin::kEdit));
    EXPECT_EQ(At(0x14) >> 4, kTp40Format);
}

TEST_F(FiveToneSystemModelTest, FormatCellsFollowTheirCodes)
{
    At(0x16) = 255;
    At(0x17) = 255;
    At(0x18) = 255;
    At(0x14) = 0x12;
    EXPECT_EQ(model.CellText(kRepeaterTable, kSystem), "");
    EXPECT_FALSE(model.StoreChoice(kRepeaterTable, kSystem, 3));
    EXPECT_FALSE(model.StoreText(kCallIdTable, kSystem, "ZVEI1", StoreOrigin::kEdit));
    EXPECT_EQ(At(0x14), 0x12);
    At(0x18) = 7; // an ID code alone opens the call/ID format
    EXPECT_EQ(model.CellText(kCallIdTable, kSystem), "ZVEI3");
    EXPECT_TRUE(model.StoreChoice(kCallIdTable, kSystem, 6));
    EXPECT_EQ(At(0x14), 0x16);
}

TEST_F(FiveToneSystemModelTest, Tp40ForcesIdFlowStatusModeAndShowsLit)
{
    At(0x14) = kTp40Format;
    At(0x12) = 0x00; // ID Flow "Call", Status Mode "------"
    At(0x13) = 0x00; // LIT on
    EXPECT_EQ(model.CellText(kIdFlow, kSystem), "Call+ID");
    EXPECT_EQ(model.CellText(kStatusMode, kSystem), "------");
    EXPECT_EQ(model.CellText(kLit, kSystem), " ");
    EXPECT_FALSE(model.StepOption(kIdFlow, kSystem));
    EXPECT_FALSE(model.StepOption(kStatusMode, kSystem));
    // The save stores what is shown.
    model.StoreText(kIdFlow, kSystem, model.CellText(kIdFlow, kSystem), StoreOrigin::kSave);
    EXPECT_EQ(At(0x12) >> 6, 1);
    At(0x14) = 0; // without TP40 LIT shows off whatever is stored
    EXPECT_EQ(model.CellText(kLit, kSystem), "-");
}

TEST_F(FiveToneSystemModelTest, StatusGapShowsOffWithoutTheCommonGapTime)
{
    At(0x13) = 0x00; // Status Gap on
    Set5ToneStatusGapTime(image->data(), 0);
    EXPECT_EQ(model.CellText(kStatusGap, kSystem), "-");
    Set5ToneStatusGapTime(image->data(), 3);
    EXPECT_EQ(model.CellText(kStatusGap, kSystem), " ");
}

TEST_F(FiveToneSystemModelTest, SpeechInversionOffTakesTheCompanderOnlyOnAnEdit)
{
    At(0x11) = 0x00; // both on
    model.StoreText(kSprImp, kSystem, "-", StoreOrigin::kSave);
    EXPECT_EQ(At(0x11), 0x01);
    At(0x11) = 0x00;
    EXPECT_TRUE(model.ToggleFlag(kSprImp, kSystem));
    EXPECT_EQ(At(0x11), 0x03);
    EXPECT_TRUE(model.ToggleFlag(kSprImp, kSystem)); // on again: the compander stays off
    EXPECT_EQ(At(0x11), 0x02);
}

TEST_F(FiveToneSystemModelTest, StepsWalkTheListInTableOrder)
{
    At(0x12) = 0x00; // ANI Trans "------" -> "Pressed" (2) -> "Released" (1)
    ASSERT_TRUE(model.StepOption(11, kSystem));
    EXPECT_EQ((At(0x12) >> 4) & 3, 2);
    ASSERT_TRUE(model.StepOption(11, kSystem));
    EXPECT_EQ((At(0x12) >> 4) & 3, 1);
    EXPECT_FALSE(model.StepOption(kAutoResetTime, kSystem));
    EXPECT_FALSE(model.ToggleFlag(kMoniSw, kSystem));
}

TEST_F(FiveToneSystemModelTest, DecodeCodeColumnsAddressTheSystemsBitMap)
{
    const int code9 = kFirstDecodeCode + 8;
    At(0x1D) = 0xFF;
    EXPECT_EQ(model.CellText(code9, kSystem), "-");
    EXPECT_TRUE(model.ToggleFlag(code9, kSystem));
    EXPECT_EQ(At(0x1D), 0x7F);
    EXPECT_EQ(model.CellText(code9, kSystem), " ");
}

TEST_F(FiveToneSystemModelTest, DroppedEncodeEntriesFillSystemsDownToTheLast)
{
    std::vector<int> places(32, 255);
    places[2] = 3;
    places[4] = 5;
    EXPECT_EQ(model.DropEncodeEntries(kCallCode, 30, places), 2);
    EXPECT_EQ(SystemByte(*image, 30, 0x17), 2);
    EXPECT_EQ(SystemByte(*image, 31, 0x17), 4);
    EXPECT_EQ(model.DropEncodeEntries(kIdCode, 31, {1, 2, 3}), 1);
    EXPECT_EQ(SystemByte(*image, 31, 0x18), 0);
    EXPECT_EQ(model.DropEncodeEntries(kMoniSw, 0, {1}), 0);
}

TEST_F(FiveToneSystemModelTest, DroppedDecodeRowsSwitchTheirCodesOn)
{
    At(0x1C) = 0xFF;
    At(0x1D) = 0xFF;
    EXPECT_EQ(model.DropDecodeCodes(kSystem, {4, 9, 0, 255}),
              2); // the group row and empty places are skipped
    EXPECT_EQ(At(0x1C), 0xEF);
    EXPECT_EQ(At(0x1D), 0x7F);
}

TEST_F(FiveToneSystemModelTest, SetupModeButtonsEditTheCommonItem)
{
    Set5ToneSetupMode(image->data(), 3);
    EXPECT_FALSE(model.IsAdvancedSetup());
    model.SetAdvancedSetup(true);
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 2);
    model.SetAdvancedSetup(false);
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 0);
}

TEST(FiveToneSystemColumns, VisibilityFollowsDisplayFirmwareAndVariant)
{
    struct Case {
        int display;
        int variant;
        int product;
        int x, y, z;
        bool lit, statusMode, statusGap;
    } cases[] = {
        {kDisplayNone, kFirmwareAus, kProductMobile, 14, 0, 0, true, false, false},
        {kDisplayLcd, kFirmwareStandard, kProductMobile, 14, 0, 0, false, true, false},
        {kDisplayLcd, kFirmwareLtr, kProductMobile, 14, 0, 0, false, true, false},
        {kDisplayLcd, kFirmwareAus, kProductMobile, 13, 0, 9, true, true, false},
        {kDisplayLcd, kFirmwareAus, kProductMobile, 13, 1, 0, true, true, true},
        {kDisplayLcd, kFirmwareAus, kProductPortable, 12, 2, 0, true, true, true},
        {kDisplayLcd, kFirmwareAus, kProductPortable, 12, 1, 9, true, true, false},
    };
    for (const Case& c : cases) {
        auto image = MakeFiveToneImage(c.display, c.variant);
        SetProductType(image->data(), c.product);
        SetFirmware(*image, c.x, c.y, c.z);
        const FiveToneSystemModel model(image->data());
        EXPECT_EQ(model.IsColumnShown(kLit), c.lit);
        EXPECT_EQ(model.IsColumnShown(kStatusMode), c.statusMode);
        EXPECT_EQ(model.IsColumnShown(kStatusDigit), c.statusMode);
        EXPECT_EQ(model.IsColumnShown(kStatusGap), c.statusGap) << c.x << "." << c.y << "." << c.z;
        EXPECT_TRUE(model.IsColumnShown(kPttSw));
    }
}

} // namespace

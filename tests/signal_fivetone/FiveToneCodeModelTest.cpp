// The encode and decode rows without a window: code entry, flags, the decode list's linked columns, the
// locked group row and the beeps of the older firmware, checked on image bytes.

#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"

#include "signal_fivetone/FiveToneSystemFixture.h"

#include <gtest/gtest.h>

using namespace tone5_test;

namespace {

// Each test writes raw bytes into a radio image, reads the text a model makes of them, then
// stores, steps or toggles a cell and reads the bytes back. The models work on the very image that
// the At helpers write to, so a raw write shows in the next CellText without a reload. Most cases
// use this one entry; the decode list's group row has tests of its own. In the decode model the
// last argument of StoreText tells a person's pick (true) from a save of the shown text (false),
// and the two can store different things.
constexpr int kEntry = 6;

TEST(FiveToneCodeText, OneToEightHexDigitsPass)
{
    EXPECT_EQ(CheckFiveToneCodeText(""), CodeTextError::kNone);
    EXPECT_EQ(CheckFiveToneCodeText("0a1F"), CodeTextError::kNone);
    EXPECT_EQ(CheckFiveToneCodeText("123456789"), CodeTextError::kTooLong);
    EXPECT_EQ(CheckFiveToneCodeText("12G"), CodeTextError::kNotHex);
    EXPECT_EQ(CheckFiveToneCodeText("1 2"), CodeTextError::kNotHex);
    // The filter returns the character to enter, raised to upper case, or 0 to drop it. Backspace
    // (8) passes so that the field can still be edited, while tab (9) is dropped.
    EXPECT_EQ(FilterFiveToneCodeKey('c'), 'C');
    EXPECT_EQ(FilterFiveToneCodeKey('g'), 0);
    EXPECT_EQ(FilterFiveToneCodeKey(8), 8);
    EXPECT_EQ(FilterFiveToneCodeKey(9), 0);
}

class FiveToneEncodeModelTest : public ::testing::Test {
protected:
    // The image must be declared before the model, which takes its data pointer when the members
    // are built in order.
    std::unique_ptr<RadioImage> image = MakeFiveToneImage();
    tone5enc::FiveToneEncodeModel model{image->data()};
    Byte& At(int offset)
    {
        return CodeByte(*image, 32 + kEntry, offset);
    } // entries follow the 32 decode records
};

TEST_F(FiveToneEncodeModelTest, CodeShowsItsCountedDigits)
{
    // The high four bits of byte 0 count the digits, and the digits follow two to a byte, high
    // half first. With a count of 5, the bytes 12 34 5F read as "12345" and the final F is left
    // out.
    At(0x00) = 0x50;
    At(0x01) = 0x12;
    At(0x02) = 0x34;
    At(0x03) = 0x5F;
    EXPECT_EQ(model.CellText(tone5enc::kCode, kEntry), "12345");
    At(0x00) = 0xC0; // 12 digits: eight are shown, and storing the shown text keeps eight
    At(0x04) = 0x78;
    EXPECT_EQ(model.CellText(tone5enc::kCode, kEntry), "12345F78");
    EXPECT_TRUE(model.StoreText(tone5enc::kCode, kEntry, model.CellText(tone5enc::kCode, kEntry)));
    EXPECT_EQ(At(0x00) >> 4, 8);
}

TEST_F(FiveToneEncodeModelTest, TypedCodeKeepsLeadingZerosAndLaterDigits)
{
    At(0x01) = 0x12;
    At(0x02) = 0x34;
    At(0x03) = 0x56;
    At(0x04) = 0x78;
    // Three digits fill byte 1 with 0x0A and only the high half of byte 2. Its low half keeps the
    // 4 of the old 0x34, which gives 0x14, and later bytes are not touched.
    ASSERT_TRUE(model.StoreText(tone5enc::kCode, kEntry, "0a1"));
    EXPECT_EQ(At(0x00) >> 4, 3);
    EXPECT_EQ(At(0x01), 0x0A);
    EXPECT_EQ(At(0x02), 0x14);
    EXPECT_EQ(At(0x04), 0x78);
    EXPECT_TRUE(model.StoreText(tone5enc::kCode, kEntry, "FEDCBA98"));
    EXPECT_EQ(At(0x01), 0xFE);
    EXPECT_EQ(At(0x04), 0x98);
    // A code the record cannot hold is refused whole.
    EXPECT_FALSE(model.StoreText(tone5enc::kCode, kEntry, "123456789"));
    EXPECT_FALSE(model.StoreText(tone5enc::kCode, kEntry, "12X"));
    EXPECT_EQ(At(0x00) >> 4, 8);
    // Clearing the code sets just the count to 0; the old digits stay in the record, as the 0xFE
    // below shows.
    EXPECT_TRUE(model.StoreText(tone5enc::kCode, kEntry, ""));
    EXPECT_EQ(At(0x00) >> 4, 0);
    EXPECT_EQ(At(0x01), 0xFE);
}

TEST_F(FiveToneEncodeModelTest, FlagsAndMuteMode)
{
    // The two flags are stored in opposite senses: Ext 1st is on when its bit is 0, so it starts
    // from all ones, while Input Digit 3 is on when its bit is 1.
    At(0x06) = 0xFF;
    EXPECT_TRUE(model.ToggleFlag(tone5enc::kFirstFlag, kEntry)); // Ext 1st on: bit 7 cleared
    EXPECT_EQ(At(0x06), 0x7F);
    EXPECT_TRUE(model.ToggleFlag(tone5enc::kFirstInputDigit + 2, kEntry)); // Input Digit 3 on: bit 5 set
    EXPECT_EQ(At(0x05), 0x20);
    At(0x06) = 0x00; // mute mode 0 has no row: blank, and a step gives "-----"
    bool unlisted = false;
    EXPECT_EQ(model.CellText(tone5enc::kMuteMode, kEntry, &unlisted), "");
    EXPECT_TRUE(unlisted);
    // Saving the blank cell is refused, so a mode without a row is not overwritten by a save that
    // changes nothing.
    EXPECT_FALSE(model.StoreText(tone5enc::kMuteMode, kEntry, ""));
    EXPECT_TRUE(model.StepOption(tone5enc::kMuteMode, kEntry));
    EXPECT_EQ(model.CellText(tone5enc::kMuteMode, kEntry), "-----");
    EXPECT_TRUE(model.StepOption(tone5enc::kMuteMode, kEntry));
    // The mode sits in bits 4 and 5 of byte 6; the second step, from "-----", lands on mode 1.
    EXPECT_EQ((At(0x06) >> 4) & 3, 1);
}

TEST(FiveToneEncodeColumns, DisplayColumnsHideWithoutAnLcd)
{
    auto image = MakeFiveToneImage(kDisplayNone);
    const tone5enc::FiveToneEncodeModel model(image->data());
    // The casts give the braced list one element type; enumerators mixed with the plain 10 and 17
    // would not deduce.
    for (int column : {int(tone5enc::kTag), int(tone5enc::kSelect), 10, 17})
        EXPECT_FALSE(model.IsColumnShown(column)) << column;
    EXPECT_TRUE(model.IsColumnShown(tone5enc::kMuteMode));
}

class FiveToneDecodeModelTest : public ::testing::Test {
protected:
    std::unique_ptr<RadioImage> image = MakeFiveToneImage();
    // The false stands for firmware without the extended beeps; the beep test builds a second
    // model with true on the same image.
    tone5dec::FiveToneDecodeModel model{image->data(), false};
    Byte& At(int offset, int entry = kEntry) { return CodeByte(*image, entry, offset); }
};

TEST_F(FiveToneDecodeModelTest, TranspondCodeTexts)
{
    // The top three bits of e pick the kind: 3 is an encode code numbered f + 1, so 0x1F gives 32;
    // 7 is an alert tone; 1 is the call code; 5 has no text. For an alert tone, bits 0 and 1 pick
    // the letter and bits 2 to 4 hold the repeats less one, so 1 and 2 read as "B*3".
    struct Case {
        Byte e, f;
        const char* shown;
    } cases[] = {{0x60, 0x1F, "ENC Code 32"},
                 {0xE0 | (2 << 2) | 1, 0, "Alert Tone B*3"},
                 {0xA0, 0, ""},
                 {0x20, 0, "Call Code"}};
    for (const Case& c : cases) {
        At(0x0E) = c.e;
        At(0x0F) = c.f;
        EXPECT_EQ(model.CellText(tone5dec::kTranspondCode, kEntry), c.shown);
    }
    // The choice value carries the kind 7 in its hundreds (hex), the letter index 2 in the next
    // digit and the repeats less one in the last: 0x727 is stored as 0xFE.
    ASSERT_TRUE(model.StoreChoice(tone5dec::kTranspondCode, kEntry, 0x700 + 16 * 2 + 7)); // C*8
    EXPECT_EQ(At(0x0E), 0xE0 | (7 << 2) | 2);
    EXPECT_EQ(model.CellText(tone5dec::kTranspondCode, kEntry), "Alert Tone C*8");
}

TEST_F(FiveToneDecodeModelTest, LedModeAndColour)
{
    At(0x09) = 0x30; // mode 3, colour 0
    EXPECT_EQ(model.CellText(tone5dec::kLedMode, kEntry), "OFF");
    EXPECT_EQ(model.CellText(tone5dec::kLedColor, kEntry), "------");
    // With the LED off there is no colour to step through, so the call is refused and the byte
    // stays 0x30.
    EXPECT_FALSE(model.StepOption(tone5dec::kLedColor, kEntry));
    ASSERT_TRUE(model.StepOption(tone5dec::kLedMode, kEntry)); // "OFF" -> "Lighting" lights yellow
    EXPECT_EQ(At(0x09), 0x13);
    EXPECT_EQ(model.CellText(tone5dec::kLedColor, kEntry), "Yellow");
    // Picking "OFF" clears the colour half and leaves mode 1 in the other, so the byte becomes
    // 0x10 and not the 0x30 it began with.
    ASSERT_TRUE(model.StoreText(tone5dec::kLedMode, kEntry, "OFF", true));
    EXPECT_EQ(At(0x09), 0x10);
}

TEST_F(FiveToneDecodeModelTest, AlertRepeatStartsAgainOnlyWhenAPersonPicksRepeat)
{
    At(0x0A) = 0x10; // Single
    At(0x0B) = 5;
    EXPECT_EQ(model.CellText(tone5dec::kAlertRepeat, kEntry), "------");
    EXPECT_FALSE(model.OffersDropDown(tone5dec::kAlertRepeat, kEntry));
    EXPECT_FALSE(model.StoreText(tone5dec::kAlertRepeat, kEntry, "------", false));
    // A picked "Repeat" resets the count to 0, which shows as "Endless"; the 5 hidden behind the
    // dashes is lost. The same store with false, further down, leaves the count alone.
    ASSERT_TRUE(model.StoreText(tone5dec::kAlertMode, kEntry, "Repeat", true));
    EXPECT_EQ(At(0x0B), 0);
    EXPECT_EQ(model.CellText(tone5dec::kAlertRepeat, kEntry), "Endless");
    At(0x0B) = 1; // no row: the save of a blank cell keeps it, and so does the save of the mode
    EXPECT_EQ(model.CellText(tone5dec::kAlertRepeat, kEntry), "");
    model.StoreText(tone5dec::kAlertMode, kEntry, "Repeat", false);
    model.StoreText(tone5dec::kAlertRepeat, kEntry, "", false);
    EXPECT_EQ(At(0x0B), 1);
}

TEST_F(FiveToneDecodeModelTest, BeepsBeyondGNeedTheNewerFirmware)
{
    At(0x0C) = 0x90; // "I"
    EXPECT_EQ(model.CellText(tone5dec::kAlertBeep, kEntry), "-");
    EXPECT_EQ(model.ColumnList(tone5dec::kAlertBeep).size(), 8u + 1);
    EXPECT_FALSE(model.StoreText(tone5dec::kAlertBeep, kEntry, "H", true));
    // Storing the shown "-" is not neutral here: it replaces the 9 that this firmware cannot show
    // with 0.
    model.StoreText(tone5dec::kAlertBeep, kEntry, model.CellText(tone5dec::kAlertBeep, kEntry), false);
    EXPECT_EQ(At(0x0C), 0x00);
    tone5dec::FiveToneDecodeModel extended(image->data(), true);
    EXPECT_TRUE(extended.StoreText(tone5dec::kAlertBeep, kEntry, "J", true));
    // The beep is in the high half, with "-" as 0 and A as 1, so J is 10 and the byte 0xA0.
    EXPECT_EQ(At(0x0C), 0xA0);
}

TEST_F(FiveToneDecodeModelTest, OneGroupModeShowsScanAsGroupAndStepsPastScan)
{
    SetFirmware(*image, 10, 0, 0);
    SetOneGroupMode(image->data(), 1);
    At(0x07) = 0x80; // Scan
    EXPECT_EQ(model.CellText(tone5dec::kScan, kEntry), "Group");
    // Saving the unchanged text still rewrites the top two bits from 2 (Scan) to 3, because the
    // cell already reads "Group".
    model.StoreText(tone5dec::kScan, kEntry, "Group", false);
    EXPECT_EQ(At(0x07) >> 6, 3);
    At(0x07) = 0x00;
    ASSERT_TRUE(model.StepOption(tone5dec::kScan, kEntry));
    EXPECT_EQ(model.CellText(tone5dec::kScan, kEntry), "Drop");
}

TEST_F(FiveToneDecodeModelTest, GroupRowLocksItsCodeTranspondAndFlags)
{
    constexpr int group = tone5dec::kGroupEntry;
    // A value other than 0 goes in first, so the check after the loop can tell that no refused
    // store or toggle rewrote the byte.
    At(0x00, group) = 0x30;
    At(0x07, group) = 0x00;
    for (int column : {tone5dec::kCode, tone5dec::kTxLed, tone5dec::kTranspondCode, tone5dec::kAutoTx,
                       tone5dec::kEmergency, tone5dec::kStatusRequest}) {
        EXPECT_EQ(model.CellText(column, group), "") << column;
        EXPECT_FALSE(model.StoreText(column, group, "", false)) << column;
        EXPECT_FALSE(model.ToggleFlag(column, group)) << column;
    }
    EXPECT_EQ(At(0x00, group), 0x30);
    EXPECT_EQ(model.CellText(tone5dec::kEntryNumber, group), "Grp");
    // The lock goes by column and not by the whole row: Emergency Off can still be toggled on the
    // group entry.
    EXPECT_TRUE(model.ToggleFlag(tone5dec::kEmergencyOff, group));
}

TEST(FiveToneDecodeColumns, OnlyCallDispHidesWithoutAnLcd)
{
    auto image = MakeFiveToneImage(kDisplayNone);
    const tone5dec::FiveToneDecodeModel model(image->data(), false);
    for (int column = 0; column < tone5dec::kColumnCount; ++column)
        EXPECT_EQ(model.IsColumnShown(column), column != tone5dec::kCallDisp) << column;
}

TEST(FiveToneDecodeColumns, ExtendedBeepsByProductAndFirmware)
{
    // Each product has one case at its lowest extended version and one just below: 16.2.5 for the
    // portable, 16.2.0 for the mobile. 16.1.9 counts as older than 16.2.0 despite its larger last
    // part.
    struct Case {
        int product, x, y, z;
        bool extended;
    } cases[] = {{kProductPortable, 16, 2, 5, true},
                 {kProductPortable, 16, 2, 4, false},
                 {kProductMobile, 16, 2, 0, true},
                 {kProductMobile, 16, 1, 9, false}};
    for (const Case& c : cases) {
        auto image = MakeFiveToneImage();
        SetProductType(image->data(), c.product);
        SetFirmware(*image, c.x, c.y, c.z);
        EXPECT_EQ(tone5dec::HasExtendedBeeps(image->data()), c.extended);
    }
}

} // namespace

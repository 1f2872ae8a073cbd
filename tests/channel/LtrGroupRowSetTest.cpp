// The LTR group grid's cell model: texts shown for record bytes, texts stored as bytes, the record's own
// choice lists, stepping and the paste check.
#include "channel/LtrGroupRowSet.h"

#include "channel/ChannelDATA.h"
#include "image/LtrItems.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"

#include <gtest/gtest.h>

namespace {

using namespace rule_test;

constexpr int kLtrBase = 0x17000;
constexpr int kOptionUnitCode = 0x207;

class LtrGroupRowSetTest : public ::testing::Test {
protected:
    Byte& At(int record, int byte) { return image->at(kLtrBase + 32 * record + byte); }
    std::vector<std::string> Texts(const std::vector<ST_DISPDATA>& list)
    {
        std::vector<std::string> texts;
        for (const ST_DISPDATA& row : list)
            if (row.value != kOptionTableEnd)
                texts.push_back(row.text);
        return texts;
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    LtrGroupRowSet rows{image->data(), 2};
};

// Each column's text for its bytes, and the bytes a text stores, on a record of zeros.
TEST_F(LtrGroupRowSetTest, TextsToBytesAndBack)
{
    struct Case {
        int column;
        std::string text;
        int byte;
        Byte expected;
    };
    const Case cases[] = {
        {kLtrColTxInhibit, " ", 0, 0x00}, // ticked TX INH: TX allowed bit stays 0
        {kLtrColTxInhibit, "-", 0, 0x01}, // unticked: TX allowed
        {kLtrColSaveRx, " ", 0, 0x20},         {kLtrColTot, " ", 0, 0x08},
        {kLtrColTalkAroundUser, " ", 0, 0x80}, {kLtrColTalkAroundFixed, " ", 0, 0x40},
        {kLtrColComp, " ", 4, 0x18},     // both compander bits
        {kLtrColEmphasis, " ", 4, 0x60}, // both emphasis bits
        {kLtrColMic, "Ext", 4, 0x80},          {kLtrColFlatTx, " ", 4, 0x02},
        {kLtrColDsubAfOut, " ", 4, 0x01},      {kLtrColEncryption, "2", 1, 0x08},
        {kLtrColSignalingType, "5T", 5, 0x40}, {kLtrColAnnounceType, "User", 6, 0x80},
        {kLtrColHornAlert, " ", 7, 0x80},      {kLtrColTxId, "250", 15, 250},
    };
    for (const Case& c : cases) {
        image = MakeRuleImage();
        LtrGroupRowSet set(image->data(), 2);
        At(3, 0) = c.column == kLtrColTxInhibit && c.text == " " ? 0x01 : 0x00;
        set.SetLtrGroupCellText(c.column, 3, c.text);
        EXPECT_EQ(At(3, c.byte), c.expected) << c.column << " " << c.text;
        EXPECT_EQ(set.LtrGroupCellText(3, c.column), c.text) << c.column;
    }
}

TEST_F(LtrGroupRowSetTest, IdsShowDashForDisableAndRxSetsTx)
{
    EXPECT_EQ(rows.LtrGroupCellText(0, kLtrColRxId), "-");
    EXPECT_EQ(rows.LtrGroupCellText(0, kLtrColTxId), "-");
    rows.SetLtrGroupCellText(kLtrColRxId, 0, "17");
    EXPECT_EQ(At(0, 14), 17);
    EXPECT_EQ(At(0, 15), 17);
    rows.SetLtrGroupCellText(kLtrColTxId, 0, "09");
    EXPECT_EQ(At(0, 14), 17);
    EXPECT_EQ(At(0, 15), 9);
    // "-" (pasted) and an emptied editor both disable.
    rows.SetLtrGroupCellText(kLtrColTxId, 0, "-");
    EXPECT_EQ(At(0, 15), 0);
    rows.SetLtrGroupCellText(kLtrColRxId, 0, "");
    EXPECT_EQ(At(0, 14), 0);
    At(0, 14) = 251; // no ID table row
    EXPECT_EQ(rows.LtrGroupCellText(0, kLtrColRxId), "-");

    for (auto [text, valid] : {std::pair<const char*, bool>{"", true},
                               {"1", true},
                               {"250", true},
                               {"0", false},
                               {"251", false},
                               {"12a", false},
                               {"0250", false}})
        EXPECT_EQ(IsTypedLtrIdValid(text), valid) << text;
}

TEST_F(LtrGroupRowSetTest, PowerColumnsFollowTheSecondLevel)
{
    At(1, 1) = 0x20; // Power(H) H, Power(L) L2
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerHigh), "-");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerLow), "-");
    const std::vector<Byte> before(image->begin() + kLtrBase + 32, image->begin() + kLtrBase + 64);
    rows.StepLtrGroupCell(kLtrColPowerHigh, 1, "-");
    rows.StepLtrGroupCell(kLtrColPowerLow, 1, "-");
    rows.SetLtrGroupCellText(kLtrColPowerHigh, 1, "H");
    EXPECT_EQ(std::vector<Byte>(image->begin() + kLtrBase + 32, image->begin() + kLtrBase + 64), before);

    rows.SetLtrGroupCellText(kLtrColPower2nd, 1, " ");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerHigh), "H");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerLow), "L2");
    rows.StepLtrGroupCell(kLtrColPowerHigh, 1, "H");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerHigh), "L3");
    rows.StepLtrGroupCell(kLtrColPowerHigh, 1, "L1");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerHigh), "-"); // Power(H) not used
    EXPECT_EQ(At(1, 0) & 0x04, 0x04);
    rows.StepLtrGroupCell(kLtrColPowerHigh, 1, "-");
    EXPECT_EQ(rows.LtrGroupCellText(1, kLtrColPowerHigh), "H"); // wraps to the first row
}

// Signalling number choices by type, option unit code and MDC1200 setup type.
TEST_F(LtrGroupRowSetTest, SignalingNumberListsByTypeUnitAndSetup)
{
    struct Case {
        int type;
        int unit;
        bool expert;
        std::vector<std::string> shortTexts;
        std::vector<std::string> fullTexts;
    };
    const std::vector<std::string> sixteen = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                              "9", "10", "11", "12", "13", "14", "15", "16"};
    const Case cases[] = {
        {kSignalingNone, 0, false, {"-"}, {"-"}},
        {kSignalingTwoTone, 0, false, sixteen, sixteen},
        {kSignalingMdc1200, 0, false, {"1"}, {"1"}},
        {kSignalingMdc1200, 0, true, sixteen, sixteen},
        {kSignalingOptionUnit, 135, false, {"0"}, {"0:OFF"}},
        {kSignalingOptionUnit, 133, false, {"1", "2", "3"}, {"1:GE-Star", "2:MDC1200", "3:DTMF"}},
        {kSignalingOptionUnit, 0, false, {"0", "1", "2", "3"}, {"0:OFF", "1:GE-Star", "2:MDC1200", "3:DTMF"}},
    };
    for (const Case& c : cases) {
        settings.values[{"SetupType", "MDC1200"}] = c.expert ? "1" : "0";
        image->at(kOptionUnitCode) = static_cast<Byte>(c.unit);
        At(2, 5) = static_cast<Byte>(c.type << 5);
        EXPECT_EQ(Texts(LtrSignalingNoList(image->data(), 2, false)), c.shortTexts)
            << c.type << "/" << c.unit;
        EXPECT_EQ(Texts(LtrSignalingNoList(image->data(), 2, true)), c.fullTexts) << c.type << "/" << c.unit;
    }
    EXPECT_EQ(Texts(LtrSignalingNoList(image->data(), 2, false)).size(), 4u);
    At(2, 5) = 5 << 5; // a type without a row of its own: all 32 systems
    EXPECT_EQ(Texts(LtrSignalingNoList(image->data(), 2, false)).size(), 32u);
}

// An option-unit system typed or pasted as its short text resolves in the record's own list: "2" is system
// 2 of the unit, not the second row of the full table.
TEST_F(LtrGroupRowSetTest, ShortSystemTextsResolveInTheRecordsList)
{
    image->at(kOptionUnitCode) = 133;
    rows.SetLtrGroupCellText(kLtrColSignalingType, 4, "OP");
    EXPECT_TRUE(rows.IsValidLtrGroupCellText(kLtrColSignalingNo, 4, "2"));
    EXPECT_FALSE(rows.IsValidLtrGroupCellText(kLtrColSignalingNo, 4, "0"));
    EXPECT_FALSE(rows.IsValidLtrGroupCellText(kLtrColSignalingNo, 4, "2:MDC1200"));
    rows.SetLtrGroupCellText(kLtrColSignalingNo, 4, "2");
    EXPECT_EQ(At(4, 5) & 0x1F, 2);
    EXPECT_EQ(rows.LtrGroupCellText(4, kLtrColSignalingNo), "2");
}

TEST_F(LtrGroupRowSetTest, DecodeLedModeAndColourAreCoupled)
{
    EXPECT_EQ(Texts(LtrDecodeLedModeList(image->data(), 5)).size(), 7u);
    EXPECT_EQ(Texts(LtrDecodeLedColorList(image->data(), 5)), std::vector<std::string>{"------"});
    EXPECT_EQ(rows.LtrGroupCellText(5, kLtrColDecodeLedMode), "------");

    rows.SetLtrGroupCellText(kLtrColDecodeLedMode, 5, "Light"); // a colour follows: yellow
    EXPECT_EQ(At(5, 7), 0x13);
    EXPECT_EQ(Texts(LtrDecodeLedColorList(image->data(), 5)),
              (std::vector<std::string>{"Yellow", "Green", "Red"}));
    rows.StepLtrGroupCell(kLtrColDecodeLedColor, 5, "Yellow");
    EXPECT_EQ(rows.LtrGroupCellText(5, kLtrColDecodeLedColor), "Green");
    rows.StepLtrGroupCell(kLtrColDecodeLedColor, 5, "Red");
    EXPECT_EQ(rows.LtrGroupCellText(5, kLtrColDecodeLedColor), "Yellow");

    rows.SetLtrGroupCellText(kLtrColDecodeLedMode, 5, "OFF"); // lit without colour
    EXPECT_EQ(At(5, 7), 0x10);
    EXPECT_EQ(rows.LtrGroupCellText(5, kLtrColDecodeLedColor), "------");
    EXPECT_FALSE(rows.IsValidLtrGroupCellText(kLtrColDecodeLedColor, 5, "Red"));

    // A signalling type takes the decode LED over: the mode list shrinks to "------".
    rows.SetLtrGroupCellText(kLtrColSignalingType, 5, "2T");
    EXPECT_EQ(Texts(LtrDecodeLedModeList(image->data(), 5)), std::vector<std::string>{"------"});
    EXPECT_FALSE(rows.IsValidLtrGroupCellText(kLtrColDecodeLedMode, 5, "Light"));
}

TEST_F(LtrGroupRowSetTest, AnnounceNumberFollowsTheType)
{
    EXPECT_EQ(Texts(LtrAnnounceNoList(image->data(), 6)), std::vector<std::string>{"-"});
    EXPECT_EQ(rows.LtrGroupCellText(6, kLtrColAnnounceNo), "-");
    rows.SetLtrGroupCellText(kLtrColAnnounceType, 6, "User");
    EXPECT_EQ(Texts(LtrAnnounceNoList(image->data(), 6)).size(), 17u);
    rows.SetLtrGroupCellText(kLtrColAnnounceNo, 6, "16");
    EXPECT_EQ(At(6, 6), 0x80 | 16);
    rows.SetLtrGroupCellText(kLtrColAnnounceType, 6, "CH"); // clears the number
    EXPECT_EQ(At(6, 6), 0x00);
}

TEST_F(LtrGroupRowSetTest, PasteCheckAndUnknownValues)
{
    struct Case {
        int column;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {kLtrColTag, "ANY <TEXT>", true}, {kLtrColRxId, "-", true},
        {kLtrColRxId, "250", true},       {kLtrColRxId, "251", false},
        {kLtrColRxId, "Disable", true},   {kLtrColMic, "Ext", true},
        {kLtrColMic, "ext", false},       {kLtrColSignalingType, "MSK", true},
        {kLtrColEncryption, "4", false},  {kLtrColAnnounceNo, "3", false}, // announce type CH: only "-"
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.IsValidLtrGroupCellText(c.column, 7, c.text), c.valid) << c.column << " " << c.text;

    // A stored value without a table row shows blank, is listed, and is not rewritten by showing it.
    At(7, 5) = 3 << 5; // signalling type 3 has no row in this grid's table
    rows.InvalidCells().clear();
    EXPECT_EQ(rows.LtrGroupCellText(7, kLtrColSignalingType), "");
    EXPECT_EQ(rows.InvalidCells(), (std::vector<InvalidCell>{{9, kLtrColSignalingType}}));
    EXPECT_EQ(At(7, 5), 3 << 5);
    rows.SetLtrGroupCellText(kLtrColSignalingType, 7, "no such type");
    EXPECT_EQ(At(7, 5), 3 << 5);
}

TEST(LtrGroupKeys, EditorKeyFilter)
{
    EXPECT_EQ(FilterLtrGroupKey(kLtrColRxId, '7'), '7');
    EXPECT_EQ(FilterLtrGroupKey(kLtrColRxId, '-'), 0);
    EXPECT_EQ(FilterLtrGroupKey(kLtrColTxId, 0x0663), 0); // a non-ASCII digit
    EXPECT_EQ(FilterLtrGroupKey(kLtrColRxId, 8), 8);
    EXPECT_EQ(FilterLtrGroupKey(kLtrColTag, 9), 0);
    EXPECT_EQ(FilterLtrGroupKey(kLtrColTag, 'a'), 'A');
    EXPECT_EQ(FilterLtrGroupKey(kLtrColTag, '!'), ' '); // a character a tag cannot hold is a blank
}

} // namespace

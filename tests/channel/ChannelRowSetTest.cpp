#include "channel/ChannelRowSet.h"

#include "ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace rule_test;

class RowSet : public ::testing::Test {
protected:
    void SetUp() override { rows.Build(image->data(), 80); }

    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    ChannelRowSet rows;
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
};

TEST_F(RowSet, ToneTextsToBytesAndBack)
{
    struct Case {
        int column;
        const char* typed;
        Byte typeByte; // record byte 0x0E
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {kColEncodeTone, "C-50", 0x40, 600, "C-60.0"},    {kColEncodeTone, "C-300", 0x40, 2541, "C-254.1"},
        {kColEncodeTone, "C-88.55", 0x40, 886, "C-88.6"}, {kColEncodeTone, "D-023I", 0xC0, 19, "D-023I"},
        {kColEncodeTone, "D-", 0x80, 0, "D-000N"},        {kColEncodeTone, "------", 0x00, 0, "------"},
    };
    for (const Case& c : cases) {
        image->at(RecordOffset(3, 0x0E)) = 0;
        rows.SetCellText(c.column, 3, c.typed);
        EXPECT_EQ(At(3, 0x0E), c.typeByte) << c.typed;
        EXPECT_EQ(At(3, 0x0F) | At(3, 0x10) << 8, c.code) << c.typed;
        EXPECT_EQ(rows.GetCellText(c.column, 3), c.shown) << c.typed;
    }
    rows.SetCellText(kColDecodeTone, 4, "D-023B");
    EXPECT_EQ(At(4, 0x0E), 0x89); // decode DCS with both, encode DCS normal
    EXPECT_EQ(rows.GetCellText(kColDecodeTone, 4), "D-023B");
    EXPECT_EQ(rows.GetCellText(kColEncodeTone, 4), "D-023N");
}

TEST_F(RowSet, OptionCellsShowTheirRowOrAreMarkedInvalid)
{
    At(2, 0x03) = 0x03; // Lock Out 3
    EXPECT_EQ(rows.GetCellText(kColLockOut, 2), "INV");
    At(2, 0x00) = 0x60; // W/N 3 has no row
    EXPECT_EQ(rows.GetCellText(kColBandwidth, 2), "");
    EXPECT_EQ(rows.InvalidCells(), (std::vector<InvalidCell>{{4, kColBandwidth}}));
    EXPECT_EQ(rows.GetCellText(kColSignalingSystem, 2), "-");
    EXPECT_EQ(rows.GetCellText(kColTxFrequency, 2), "---.-----");
}

TEST_F(RowSet, ATextBecomesItsValueThroughTheRowsOwnList)
{
    // With signalling type 7 the row shows "0".."3"; in the column's full table "1" is system 0.
    rows.SetCellText(kColSignalingType, 6, "OP");
    rows.SetCellText(kColSignalingSystem, 6, "2");
    EXPECT_EQ(At(6, 0x0B), 0xE2);
    EXPECT_EQ(rows.GetCellText(kColSignalingSystem, 6), "2");
    EXPECT_TRUE(rows.IsValidCellText("3", kColSignalingSystem, 6));
    EXPECT_FALSE(rows.IsValidCellText("3:DTMF", kColSignalingSystem, 6));
    EXPECT_FALSE(rows.IsValidCellText("12", kColSignalingSystem, 6));

    // A text no row holds writes nothing.
    const RadioImage before = *image;
    rows.SetCellText(kColLockOut, 6, "XYZ");
    rows.SetCellText(kColAnnounceNumber, 6, "5"); // announce type 0 offers only "-"
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
}

TEST_F(RowSet, AnEditEndingWithItsTextUnchangedWritesNothing)
{
    rows.SetCellText(kColTxFrequency, 1, "455.00000");
    At(1, 0x00) &= ~0x10; // an RX = TX flag out of date: a rewrite of TX would refresh it
    const RadioImage before = *image;
    rows.SetCellText(kColTxFrequency, 1, "455.00000");
    rows.SetCellText(kColBandwidth, 1, rows.GetCellText(kColBandwidth, 1));
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
}

TEST_F(RowSet, FrequencyTextsTakeACommaAndRoundToTheHertz)
{
    rows.SetCellText(kColRxFrequency, 0, "460,0125");
    EXPECT_EQ(rows.GetCellText(kColRxFrequency, 0), "460.01250");
    rows.SetCellText(kColTxFrequency, 0, "455.00000049");
    EXPECT_EQ(rows.GetCellText(kColTxFrequency, 0), "455.00000");
    const RadioImage before = *image;
    rows.SetCellText(kColRxFrequency, 0, "4.6.0");
    rows.SetCellText(kColRxFrequency, 0, "");
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    rows.SetCellText(kColTxFrequency, 0, "---.-----");
    EXPECT_EQ(At(0, 0) & 0x02, 0);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(RowSet, CyclingStepsThroughTheRowsAndWraps)
{
    rows.CycleCell(2, kColSelectableTone, rows.GetCellText(kColSelectableTone, 2)); // "-" -> "A"
    EXPECT_EQ(rows.GetCellText(kColSelectableTone, 2), "A");
    rows.CycleCell(2, kColSelectableTone, "A");
    rows.CycleCell(2, kColSelectableTone, "B");
    EXPECT_EQ(rows.GetCellText(kColSelectableTone, 2), "-");

    rows.CycleCell(2, kColDecodeTone, "------");
    EXPECT_EQ(rows.GetCellText(kColDecodeTone, 2), "C-67.0");
    rows.CycleCell(2, kColDecodeTone, "C-67.0");
    EXPECT_EQ(rows.GetCellText(kColEncodeTone, 2), "D-023N");

    PutPresent(image->data(), 0, true);
    rows.CycleCell(0, kColListNo, "1");
    EXPECT_TRUE(IsPresent(*image, 0)); // channel 1 cannot be emptied
    rows.CycleCell(1, kColListNo, "2");
    EXPECT_FALSE(IsPresent(*image, 1));
}

TEST_F(RowSet, PolarityKeyStepsDcsTonesOnly)
{
    rows.SetCellText(kColDecodeTone, 3, "D-023N");
    const char* decodeSteps[][2] = {{"D-023I", "D-023I"}, {"D-023B", "D-023N"}, {"D-023N", "D-023N"}};
    for (const auto& [decode, encode] : decodeSteps) {
        EXPECT_TRUE(rows.ToggleDcsPolarity(3, kColDecodeTone));
        EXPECT_EQ(rows.GetCellText(kColDecodeTone, 3), decode);
        EXPECT_EQ(rows.GetCellText(kColEncodeTone, 3), encode) << decode;
    }
    EXPECT_TRUE(rows.ToggleDcsPolarity(3, kColEncodeTone));
    EXPECT_EQ(rows.GetCellText(kColEncodeTone, 3), "D-023I");
    EXPECT_EQ(rows.GetCellText(kColDecodeTone, 3), "D-023N");
    EXPECT_TRUE(rows.ToggleDcsPolarity(3, kColEncodeTone));
    EXPECT_EQ(rows.GetCellText(kColEncodeTone, 3), "D-023N");

    // The encode side alone keeps the DCS range-transponder mode, since it stays DCS.
    At(3, 0x04) = kTraxDcs;
    rows.ToggleDcsPolarity(3, kColEncodeTone);
    EXPECT_EQ(At(3, 0x04), kTraxDcs);

    rows.SetCellText(kColDecodeTone, 4, "C-88.5");
    const RadioImage before = *image;
    EXPECT_FALSE(rows.ToggleDcsPolarity(4, kColDecodeTone));
    EXPECT_FALSE(rows.ToggleDcsPolarity(4, kColEncodeTone));
    EXPECT_FALSE(rows.ToggleDcsPolarity(5, kColDecodeTone)); // no tone
    EXPECT_FALSE(rows.ToggleDcsPolarity(3, kColRxFrequency));
    EXPECT_FALSE(rows.ToggleDcsPolarity(200, kColDecodeTone));
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
}

TEST_F(RowSet, AusKind5MobileCyclesPastPowerLevel1)
{
    MakeAusUdMobileKind5(image->data());
    At(2, 0x03) = 0x30; // Power(H) "H", Power(L) "L1"
    for (const char* expected : {"L2", "L1", "-", "H"}) {
        rows.CycleCell(2, kColPowerHigh, rows.GetCellText(kColPowerHigh, 2));
        EXPECT_EQ(rows.GetCellText(kColPowerHigh, 2), expected);
    }
    EXPECT_EQ(At(2, 0x03) >> 6, 1); // "H" is stored as level 1 there
    for (const char* expected : {"L2", "L1", "L2"}) {
        rows.CycleCell(2, kColPowerLow, rows.GetCellText(kColPowerLow, 2));
        EXPECT_EQ(rows.GetCellText(kColPowerLow, 2), expected);
    }
}

TEST_F(RowSet, CellsReadThroughTheRadiosRules)
{
    // Option units 10 and 11 have no encryption: reading the cell clears it.
    At(1, 0x03) = 0x08; // encryption 2
    EXPECT_EQ(rows.GetCellText(kColEncryption, 1), "2");
    image->at(0x207) = 10;
    EXPECT_EQ(rows.GetCellText(kColEncryption, 1), "-");
    EXPECT_EQ(At(1, 0x03) & 0x0C, 0);

    At(1, 0x06) = 0x02; // Auto Scan SC
    EXPECT_EQ(rows.GetCellText(kColAutoScan, 1), "SC");
    PutOneGroupMode(image->data(), true);
    EXPECT_EQ(rows.GetCellText(kColAutoScan, 1), "-");
    EXPECT_EQ(At(1, 0x06), 0);

    // A user phrase offers the numbers 0-16 and no "-".
    rows.SetCellText(kColAnnounceType, 1, "User");
    rows.SetCellText(kColAnnounceNumber, 1, "16");
    EXPECT_EQ(At(1, 0x0C), 0x90);
    EXPECT_EQ(rows.GetCellText(kColAnnounceNumber, 1), "16");
    EXPECT_FALSE(rows.IsValidCellText("-", kColAnnounceNumber, 1));
}

TEST_F(RowSet, SignalingSystemListFollowsTheRowsType)
{
    FakeProfileStore settings;
    struct Case {
        int type;
        int optionUnit;
        bool expert;
        bool keepTexts;
        const char* texts; // the list's texts, first and last, and its row count
    };
    const Case cases[] = {
        {kSignalingNone, 0, false, false, "- - 1"},
        {kSignalingTwoTone, 0, false, false, "1 16 16"},
        {kSignalingPage, 0, false, false, "1 10 10"},
        {kSignalingMdc1200, 0, false, false, "1 1 1"},
        {kSignalingMdc1200, 0, true, false, "1 16 16"},
        {kSignalingFiveTone, 0, false, false, "1 32 32"},
        {kSignalingOptionUnit, 0, false, false, "0 3 4"},
        {kSignalingOptionUnit, 0, false, true, "0:OFF 3:DTMF 4"},
        {kSignalingOptionUnit, 133, false, false, "1 3 3"},
        {kSignalingOptionUnit, 135, false, true, "0:OFF 0:OFF 1"},
    };
    for (const Case& c : cases) {
        image->at(0x207) = static_cast<Byte>(c.optionUnit);
        settings.values[{"SetupType", "MDC1200"}] = c.expert ? "1" : "0";
        At(7, 0x0B) = static_cast<Byte>(c.type << 5);
        std::vector<ST_DISPDATA> list;
        BuildSignalingSystemList(list, 7, rows, c.keepTexts);
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list.back().value, kOptionTableEnd);
        const std::string shown =
            list.front().text + " " + list[list.size() - 2].text + " " + std::to_string(list.size() - 1);
        EXPECT_EQ(shown, c.texts) << c.type << " " << c.optionUnit;
    }
    std::vector<ST_DISPDATA> list;
    BuildSignalingSystemList(list, 7, rows, false); // unit 135, numbers only: the name stays as second text
    EXPECT_EQ(list[0].text2, "0:OFF");
}

TEST(ChannelGridKeys, FilterByColumnAndCaret)
{
    struct Case {
        int column;
        char typed;
        int caret;
        const char* text;
        int result;
    };
    const Case cases[] = {
        {kColRxFrequency, '5', 0, "", '5'},     {kColRxFrequency, ',', 3, "460", ','},
        {kColRxFrequency, 'a', 0, "", 0},       {kColDecodeTone, 'x', 0, "", 0},
        {kColDecodeTone, '8', 3, "D-0", 0},     {kColDecodeTone, '7', 3, "D-0", '7'},
        {kColDecodeTone, 'b', 5, "D-023", 'B'}, {kColEncodeTone, 'B', 5, "D-023", 0},
        {kColDecodeTone, 'N', 3, "D-0", 0},     {kColDecodeTone, '1', 6, "D-023N", 0},
        {kColDecodeTone, '.', 2, "C-", 0},      {kColDecodeTone, '.', 4, "C-88", '.'},
        {kColDecodeTone, '\t', 3, "C-8", 0},    {kColLockOut, 'q', 0, "", 'q'},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(FilterCellKey(c.column, c.typed, c.caret, text), c.result) << c.column << " " << c.typed;
        EXPECT_EQ(text, c.text);
    }
    std::string text = "C-88.5";
    EXPECT_EQ(FilterCellKey(kColDecodeTone, 'd', 0, text), 0);
    EXPECT_EQ(text, "D-");
}

TEST(ChannelGridColumns, TickColumnsAndTableShape)
{
    EXPECT_EQ(GridTickColumns(ConvGridColumns()), (std::vector<int>{8, 9, 16, 17, 18, 24, -1}));
    EXPECT_EQ(ConvGridColumns()[kColTag].maxLength, 8);
    EXPECT_EQ(GetOptionText(AnnounceNumberOptions, 16), "16");
    EXPECT_EQ(GetOptionText(AnnounceNumberOptions, 255), "-");
}

} // namespace

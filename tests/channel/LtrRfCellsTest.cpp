// The LTR RF grid's cells on bytes: each column's text stored and shown again, frequencies typed with a
// comma, what a paste may bring, stepping, the presence toggle and the row count.
#include "channel/LtrRfCells.h"

#include "ChannelRuleImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace rule_test;

class LtrRfCells : public ::testing::Test {
protected:
    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
    std::string Text(int channel, int column) { return LtrRfCellText(image->data(), channel, column); }
    void Set(int channel, int column, const std::string& text)
    {
        SetLtrRfCellText(image->data(), channel, column, text);
    }
};

TEST_F(LtrRfCells, EachColumnStoresItsFieldAndShowsItAgain)
{
    struct Case {
        int column;
        const char* text;
        int byte;
        Byte mask;
        Byte stored;
    };
    const Case cases[] = {
        {kLtrRfBandwidth, "N", 0x00, 0x60, 0x40},        {kLtrRfBandwidth, "W4", 0x00, 0x60, 0x20},
        {kLtrRfSquelch, "12", 0x0D, 0xFF, 12},           {kLtrRfDispatch, " ", 0x20, 0x80, 0x80},
        {kLtrRfInterconnect, " ", 0x20, 0x40, 0x40},     {kLtrRfRxDataPolarity, "Inv", 0x20, 0x10, 0x10},
        {kLtrRfTxDataPolarity, "Inv", 0x20, 0x08, 0x08}, {kLtrRfRxClockShift, " ", 0x02, 0x02, 0x02},
        {kLtrRfTxClockShift, " ", 0x02, 0x01, 0x01},     {kLtrRfRxHpf, "Up", 0x09, 0x08, 0x08},
        {kLtrRfTxHpf, "Up", 0x09, 0x02, 0x02},           {kLtrRfRxSpl, "Up", 0x09, 0x04, 0x04},
        {kLtrRfTxSpl, "Up", 0x09, 0x01, 0x01},
    };
    for (const Case& c : cases) {
        image = MakeRuleImage();
        const RadioImage before = *image;
        Set(3, c.column, c.text);
        EXPECT_EQ(At(3, c.byte) & c.mask, c.stored) << c.column << " " << c.text;
        EXPECT_EQ(Text(3, c.column), c.text) << c.column;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{RecordOffset(3, c.byte)}) << c.column;
    }
    EXPECT_EQ(Text(3, kLtrRfListNo), "4");
    // A text without a row stores nothing; a value without a row shows empty.
    const RadioImage before = *image;
    Set(3, kLtrRfSquelch, "16");
    Set(3, kLtrRfRxHpf, "High");
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    At(3, 0) = 0x60;
    EXPECT_EQ(Text(3, kLtrRfBandwidth), "");
}

TEST_F(LtrRfCells, FrequenciesTakeTheDecimalNumberTheTextStartsWith)
{
    Set(0, kLtrRfRxFrequency, "460,0125");
    EXPECT_EQ(Text(0, kLtrRfRxFrequency), "460.01250");
    Set(0, kLtrRfTxFrequency, "455,5,25");
    EXPECT_EQ(Text(0, kLtrRfTxFrequency), "455.50000");
    Set(0, kLtrRfTxFrequency, "450.00000049");
    EXPECT_EQ(Text(0, kLtrRfTxFrequency), "450.00000");
    const RadioImage before = *image;
    for (const char* text : {"", ",", "4.6e2", "460.5 MHz", "inf", "-460"})
        Set(0, kLtrRfRxFrequency, text);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(LtrRfCells, PasteChecksByColumn)
{
    struct Case {
        int column;
        const char* text;
        bool valid; // IsValidLtrRfCellText
        bool paste; // IsLtrRfPasteText
    };
    const Case cases[] = {
        {kLtrRfListNo, "x", true, true},          {kLtrRfBandwidth, "N", true, true},
        {kLtrRfBandwidth, "n", false, false},     {kLtrRfRxFrequency, "460,5", true, true},
        {kLtrRfRxFrequency, "460a", true, false}, {kLtrRfTxFrequency, "460.5\t", true, false},
        {kLtrRfSquelch, "15", true, true},        {kLtrRfSquelch, "16", false, false},
        {kLtrRfDispatch, "v", false, true},       {kLtrRfDispatch, "-", true, true},
        {kLtrRfTxSpl, "Low", true, true},         {kLtrRfRxHpf, "", false, false},
        {kLtrRfColumnCount, "-", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidLtrRfCellText(c.column, c.text), c.valid) << c.column << " \"" << c.text << "\"";
        EXPECT_EQ(IsLtrRfPasteText(c.column, c.text), c.paste) << c.column << " \"" << c.text << "\"";
    }
}

TEST_F(LtrRfCells, KeysTypedIntoFrequencyCells)
{
    for (int ch : {int('0'), int('9'), int('.'), int(','), 8, 13, 27})
        EXPECT_EQ(FilterLtrRfCellKey(kLtrRfRxFrequency, ch), ch) << ch;
    for (int ch : {int('a'), int('-'), int(' '), 9, 0xE9})
        EXPECT_EQ(FilterLtrRfCellKey(kLtrRfTxFrequency, ch), 0) << ch;
    EXPECT_EQ(FilterLtrRfCellKey(kLtrRfSquelch, 'a'), 'a');
    EXPECT_EQ(FilterLtrRfCellKey(kLtrRfSquelch, 9), 0);
}

TEST_F(LtrRfCells, SteppingGoesThroughTheTableInItsOrderAndWraps)
{
    struct Case {
        int column;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {kLtrRfRxHpf, "Up", "Low"},     {kLtrRfRxHpf, "Low", "Up"},        {kLtrRfRxSpl, "Low", "Up"},
        {kLtrRfSquelch, "15", "0"},     {kLtrRfBandwidth, "N", "W5"},      {kLtrRfDispatch, "-", " "},
        {kLtrRfTxClockShift, " ", "-"}, {kLtrRfRxDataPolarity, "", "Nor"},
    };
    for (const Case& c : cases) {
        Set(7, c.column, c.from);
        StepLtrRfCell(image->data(), 7, c.column, c.from);
        EXPECT_EQ(Text(7, c.column), c.to) << c.column << " from \"" << c.from << "\"";
    }
}

TEST_F(LtrRfCells, PresenceToggleKeepsChannelOneAndLeavesTheGroups)
{
    constexpr int kGroup0Slot0 = 0x4E0;
    image->at(kGroup0Slot0) = 5; // channel 6 is the first member of group 1
    image->at(kGroup0Slot0 + 1) = 0;

    StepLtrRfCell(image->data(), 0, kLtrRfListNo, "1");
    EXPECT_TRUE(IsPresent(*image, 0));
    StepLtrRfCell(image->data(), 5, kLtrRfListNo, "6");
    EXPECT_FALSE(IsPresent(*image, 5));
    EXPECT_EQ(image->at(kGroup0Slot0), 0xFF);
    EXPECT_EQ(image->at(kGroup0Slot0 + 1), 0xFF);

    // A channel out of use keeps its fields.
    const RadioImage before = *image;
    Set(5, kLtrRfSquelch, "9");
    StepLtrRfCell(image->data(), 5, kLtrRfRxHpf, "Up");
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());

    PutPresent(image->data(), 0, false);
    StepLtrRfCell(image->data(), 0, kLtrRfListNo, "1");
    EXPECT_TRUE(IsPresent(*image, 0));
    StepLtrRfCell(image->data(), 5, kLtrRfListNo, "6");
    EXPECT_TRUE(IsPresent(*image, 5));
}

TEST_F(LtrRfCells, OneGroupModeLocksThePresence)
{
    PutOneGroupMode(image->data(), true);
    EXPECT_TRUE(IsLtrRfPresenceLocked(image->data()));
    StepLtrRfCell(image->data(), 5, kLtrRfListNo, "6");
    EXPECT_TRUE(IsPresent(*image, 5));
    PutOneGroupMode(image->data(), false); // firmware before 1.10
    EXPECT_FALSE(IsLtrRfPresenceLocked(image->data()));
}

TEST(LtrRfRows, RowCountFromTheCapacity)
{
    const std::pair<int, int> cases[] = {{0, 0},    {63, 504}, {64, 640}, {79, 632},
                                         {80, 640}, {81, 640}, {255, 640}};
    for (const auto& [capacity, rows] : cases)
        EXPECT_EQ(LtrRfRowCount(MakeRuleImage(4, capacity)->data()), rows) << capacity;
    // Rows beyond the count have no cells.
    auto image = MakeRuleImage(4, 63);
    EXPECT_EQ(LtrRfCellText(image->data(), 503, kLtrRfListNo), "504");
    EXPECT_EQ(LtrRfCellText(image->data(), 504, kLtrRfListNo), "");
}

} // namespace

/*
 * Checks how a curve of 16 alignment values is read from test channels, edited in its modes and
 * stored, together with the interpolation, live commands and readouts around it. The fixture
 * writes frequencies and values to an image, has the model read them with FillRows, and compares
 * the rows after each edit. Mode changes matter to the result: rows set in Basic reshape the
 * others when that mode is left or the curve is stored. The plain tests call the helper functions
 * directly with points, flags or image bytes made by hand.
 */
#include "alignment/ChannelRowModel.h"
#include "alignment/ChannelRowMembers.h"
#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "image/AlignmentChecksums.h"

#include "channel/ChannelRuleImage.h"
#include "channel/PllTestImage.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace channel_row_test {

using namespace pll_test;

constexpr int kHighLevelByte = 0x24; // TX power value of level High in a channel record
constexpr int kSubModeHigh = 0;
// Row n of the High page is channel 64 + n, so row 15 is channel 79.
constexpr int kFirstChannelHigh = 64;

using Rows = std::array<int, kChannelRowCount>;

// The High test channels transmit every 2 MHz from 420 MHz and start at the given TX power values.
class ChannelRowModelTest : public ::testing::Test {
protected:
    // The parameters come from the image and must be loaded before Prepare, which needs them to
    // encode the channel frequencies.
    void SetUp() override { LoadPllParameters(params, image->data()); }

    // Puts a curve into the image and has the model read it. FillRows comes last so that the model
    // takes up the values just written. Start values must fit a byte, as the cast would wrap
    // larger ones. A failed ASSERT leaves this helper only, and the calling test runs on.
    void Prepare(const Rows& start)
    {
        for (int row = 0; row < kChannelRowCount; ++row) {
            const int channel = kFirstChannelHigh + row;
            ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, channel, params, 420.0 + 2.0 * row));
            (*image)[RecordOffset(channel, kHighLevelByte)] = static_cast<Byte>(start[row]);
        }
        model.FillRows();
    }

    Rows Values() const
    {
        Rows rows{};
        for (int row = 0; row < kChannelRowCount; ++row)
            rows[row] = model.Value(row);
        return rows;
    }

    // Declared before the model, whose initializer takes image->data(); members are built in this
    // order and destroyed in reverse, so the model never outlives its bytes.
    std::unique_ptr<RadioImage> image = MakePllImage();
    PllParameters params{};
    ChannelRowModel model{TxPowerMember(kSubModeHigh), image->data()};
};

// A straight curve over the rows: Line(20, 3) runs 20, 23, 26 and so on up to 65 in row 15.
Rows Line(int first, int step)
{
    Rows rows{};
    for (int row = 0; row < kChannelRowCount; ++row)
        rows[row] = first + step * row;
    return rows;
}

TEST_F(ChannelRowModelTest, FillRowsReadsTheTestChannels)
{
    Prepare(Line(20, 3));
    EXPECT_EQ(Values(), Line(20, 3));
    // The step of 2 MHz per row puts row 15 at 420 + 30 = 450 MHz.
    EXPECT_EQ(Mhz5(model.FrequencyMHz(15)), "450.00000");
    EXPECT_EQ(model.ChannelOfRow(15), 79);
}

// All Freq moves the whole curve by the step, stopping when its lowest or highest row meets the range end.
TEST_F(ChannelRowModelTest, AllFreqMovesTheCurveAsFarAsItsEndRowCan)
{
    struct Case {
        const char* name;
        Rows start;
        int row;
        int step;
        int shift; // how far every row moves
    };
    Rows lowAtRow3 = Line(30, 10);
    lowAtRow3[3] = 10;
    Rows twoLowest = Line(40, 5);
    twoLowest[2] = twoLowest[9] = 5;
    Rows topAt255 = Line(100, 10);
    topAt255[12] = 255;
    // In the first two cases row 3 stands at 10, so a step of -20 is cut to -10 for the whole
    // curve, whichever row was edited. Two rows at 5 cut -8 to -5. One row at 255 leaves no room
    // upwards, so a step of 1 moves nothing. The last curve peaks at 160 and takes the full 7.
    const Case cases[] = {
        {"down stops at the lowest row", lowAtRow3, 3, -20, -10},
        {"down from another row", lowAtRow3, 8, -20, -10},
        {"first of two lowest rows", twoLowest, 0, -8, -5},
        {"up with a row at 255", topAt255, 4, 1, 0},
        {"up inside the range", Line(10, 10), 5, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.start);
        model.SelectMode(RowEditMode::AllFreq);
        model.SetRowValue(c.start[c.row] + c.step, c.row);
        Rows expected = c.start;
        for (int& value : expected)
            value += c.shift;
        EXPECT_EQ(Values(), expected);
        // Leaving All Freq makes the next case enter the mode anew, on its own curve.
        model.SelectMode(RowEditMode::Single);
    }
}

TEST_F(ChannelRowModelTest, SingleChangesOneRowAndAsksForTheLevelOnlyWhileTransmitting)
{
    Prepare(Line(50, 1));
    model.SelectMode(RowEditMode::Single);
    // The value is taken over either way; the returned flags say what to send, and 0 means nothing
    // while the transmitter is off.
    EXPECT_EQ(model.SetRowValue(90, 4), 0);
    model.SetTransmitting(true);
    EXPECT_EQ(model.SetRowValue(91, 5), kLiveValueChange);
    Rows expected = Line(50, 1);
    expected[4] = 90;
    expected[5] = 91;
    EXPECT_EQ(Values(), expected);
    EXPECT_EQ(model.SetRowValueRaw(1, kChannelRowCount), 0); // no row beyond the last
    // Keying row 4 selects its channel and sends its value as the level.
    const std::vector<LiveCommand> keyRow4{{LiveCommandKind::SelectChannel, kFirstChannelHigh + 4},
                                           {LiveCommandKind::TransmitOn},
                                           {LiveCommandKind::SetAdjustLevels, 90}};
    EXPECT_EQ(model.SendLiveCommands(kLivePttOn, 4), keyRow4);
}

TEST_F(ChannelRowModelTest, LowestAndHighestRowsAreTheFirstOfTheirValue)
{
    struct Case {
        Rows rows;
        int lowest;
        int highest;
    };
    // Rows 6 and 11 share the minimum 40 and rows 3 and 13 the maximum 180, so a search that let a
    // later equal row win would answer 11 and 13.
    Rows dip = Line(100, 0);
    dip[6] = dip[11] = 40;
    dip[3] = dip[13] = 180;
    const Case cases[] = {
        {Line(0, 0), 0, 0}, // a flat curve at 0 still names a row
        {Line(0, 10), 0, 15},
        {Line(150, -10), 15, 0},
        {dip, 6, 3},
    };
    for (const Case& c : cases) {
        Prepare(c.rows);
        EXPECT_EQ(model.FindLowestRow(), c.lowest);
        EXPECT_EQ(model.FindHighestRow(), c.highest);
    }
}

// Leaving Basic keeps each row's distance from the line through the measured rows.
TEST_F(ChannelRowModelTest, LeavingBasicInterpolatesBetweenTheMeasuredRows)
{
    struct Case {
        const char* name;
        Rows snapshot;
        std::array<int, 3> measured; // rows 0, 7, 14
        Rows expected;
    };
    // A straight snapshot and new rows 100, 120, 140 give the line through them, continued to row 15.
    Rows line{};
    // Adding 0.5 before the floor rounds to the nearest whole: row 1 is 102.86 and gives 103, row
    // 15 is 142.86 and gives 143.
    for (int row = 0; row < kChannelRowCount; ++row)
        line[row] = static_cast<int>(std::floor(100.0 + 20.0 * row / 7.0 + 0.5));
    // Rows at twice and three times the old line land at twice and three times the new one, capped at 255.
    Rows raised = Line(40, 0);
    // The old line is a flat 40 through rows 0, 7 and 14. Row 3 at 80 has ratio 2 and becomes 2 x
    // 100 = 200; row 10 at 120 has ratio 3 and would become 300.
    raised[3] = 80;
    raised[10] = 120;
    Rows raisedExpected = Line(100, 0);
    raisedExpected[3] = 200;
    raisedExpected[10] = 255;
    const Case cases[] = {
        {"straight line", Line(50, 2), {100, 120, 140}, line},
        {"ratio to the line", raised, {100, 100, 100}, raisedExpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.snapshot);
        // Basic is entered while the old curve still stands, since the ratios are taken against
        // that curve. Setting the measured rows first would lose the old values they replace.
        model.SelectMode(RowEditMode::Basic);
        for (int i = 0; i < 3; ++i)
            model.SetRowValue(c.measured[i], kBasicRows[i]);
        model.SelectMode(RowEditMode::Single);
        EXPECT_EQ(Values(), c.expected);
    }
}

TEST(TuningSegment, GuardsDivisionsAndNeverGivesNaN)
{
    struct Case {
        const char* name;
        TuningPoint lower;
        TuningPoint upper;
        TuningPoint point;
        double ratio;
        double newValue;
    };
    // At 405, halfway, the old line is 20 and the new one 30. An old value of 20 has ratio 1 and
    // gives 30; 40 has ratio 2 and gives 60. With both rows at 400 there is no slope, so the lower
    // row serves alone: 30 / 10 = 3, and 3 x 20 = 60. Where the old line is 0 at the point, as
    // halfway from 10 to -10, the ratio is taken as 1 and the new line is used as it is.
    const Case cases[] = {
        {"on the old line", {400, 10, 0, true, 20}, {410, 30, 0, true, 40}, {405, 20}, 1.0, 30.0},
        {"twice the old line", {400, 10, 0, true, 20}, {410, 30, 0, true, 40}, {405, 40}, 2.0, 60.0},
        {"known rows at one frequency take the lower row",
         {400, 10, 0, true, 20},
         {400, 90, 0, true, 80},
         {405, 30},
         3.0,
         60.0},
        {"zero old line", {400, 0, 0, true, 20}, {410, 0, 0, true, 40}, {405, 7}, 1.0, 30.0},
        {"zero old line at a point only",
         {400, 10, 0, true, 20},
         {410, -10, 0, true, 40},
         {405, 5},
         1.0,
         30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuningPoint point = c.point;
        // The upper point is passed before the lower one, the reverse of their order in Case. The
        // 1 is the number of points to work out.
        InterpolateTuningSegment(c.upper, c.lower, 1, &point);
        EXPECT_DOUBLE_EQ(point.ratio, c.ratio);
        EXPECT_DOUBLE_EQ(point.newValue, c.newValue);
        EXPECT_TRUE(std::isfinite(point.newValue));
    }
}

TEST(TuningPoints, SegmentsRunFromTheFirstPointToTheLast)
{
    std::array<TuningPoint, 6> points{};
    for (int i = 0; i < 6; ++i)
        points[i] = {400.0 + i, 10.0 * i + 10, 0, false, -1};
    points[1].known = points[3].known = true;
    points[1].newValue = 40; // old 20
    points[3].newValue = 80; // old 40
    TuningPointList list;
    CollectKnownTuningPoints(points, list);
    ASSERT_EQ(list.known.size(), 2u);
    // The list refers to the points and does not copy them: the results are read from the array
    // afterwards, so the array must outlive the list.
    InterpolateTuningPoints(list);
    // Two known points make one segment from point 0 through the upper one; the rest stay untouched.
    const double expected[] = {20, 40, 60, 80, -1, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(points[i].newValue, expected[i]) << i;

    points[5].known = true;
    points[5].newValue = 120; // old 60: the last segment runs on from point 3 to the end
    // The known points have changed, so the list must be collected again before interpolating.
    CollectKnownTuningPoints(points, list);
    InterpolateTuningPoints(list);
    // From point 3 to point 5 the old line runs 40 to 60 and the new one 80 to 120, so the old 50
    // becomes 100.
    EXPECT_DOUBLE_EQ(points[4].newValue, 100);
    EXPECT_DOUBLE_EQ(points[5].newValue, 120);
}

TEST(LiveCommands, FlagsSelectTheStepsInTableOrder)
{
    const ChannelRowMember member = TxPowerMember(kSubModeHigh);
    using K = LiveCommandKind;
    struct Case {
        int flags;
        std::vector<LiveCommand> commands;
    };
    // The order of the commands is that of the member's step table, however the flags are
    // combined. Keying selects the channel before it transmits, and the level follows once the
    // transmitter is on. Flag 4 leaves out the select, and no flags give an empty list.
    const Case cases[] = {
        {kLiveSelectRow, {{K::SelectChannel, 70}, {K::TransmitOff}}},
        {kLivePttOn, {{K::SelectChannel, 70}, {K::TransmitOn}, {K::SetAdjustLevels, 123, 0}}},
        {4, {{K::TransmitOn}, {K::SetAdjustLevels, 123, 0}}}, // transmit on always sets the level
        {kLivePttOff, {{K::TransmitOff}}},
        {kLiveValueChange, {{K::SetAdjustLevels, 123, 0}}},
        {0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveCommandsOfFlags(member.steps, c.flags, {.channel = 70, .rowValue = 123}), c.commands)
            << c.flags;
}

TEST_F(ChannelRowModelTest, StoreWritesTheCurveItsCopyAndChecksums)
{
    Prepare(Line(60, 4));
    model.SelectMode(RowEditMode::Basic);
    model.SetRowValue(90, 0);
    model.SetRowValue(118, 7);
    model.SetRowValue(146, 14);
    model.StoreCurve(image->data()); // Basic still on: the interpolated rows are stored
    EXPECT_EQ(model.Mode(), RowEditMode::AllFreq);
    // Row 3 lay on the old line at 60 + 3 x 4 = 72, so its ratio is 1 and it lands on the new line
    // at 90 + 3 x 4 = 102.
    EXPECT_EQ(model.Value(3), 102);

    const Byte* bytes = image->data();
    EXPECT_EQ(bytes[kEepromAlignArea + 0x02], 118); // High's single value is row 7
    // The comparison starts at offset 0 and so takes in the two checksum bytes, which means the
    // copy must be made after the checksum is written or be given its own.
    EXPECT_EQ(std::memcmp(bytes + FlashOffset(kFlashAlignPage, 0), bytes + kEepromAlignArea, 0x1C0), 0);
    // The checksum is stored low byte first in the first two bytes of the area.
    EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
              AlignChecksumAt(bytes, kEepromAlignArea));
    const int flashPage = FlashOffset(kFlashAlignPage, 0);
    EXPECT_EQ(bytes[flashPage] | bytes[flashPage + 1] << 8, AlignChecksumAt(bytes, flashPage));
    // The per-channel values follow the stored curve.
    for (int row : {0, 5, 15})
        EXPECT_EQ(bytes[RecordOffset(kFirstChannelHigh + row, kHighLevelByte)],
                  AlignValueAtChannel(kFirstChannelHigh + row, 1, bytes))
            << row;
}

// On these mobiles a row stops 10 above its factory Low3 value, or above its own value where that is erased.
TEST_F(ChannelRowModelTest, AusKind5MobileCapsRowsNearTheFactoryLow3Power)
{
    rule_test::MakeAusUdMobileKind5(image->data());
    constexpr int kDefaultLow3Points = 0x1000 + 0x50 * 512 + 0x40 + 0x03;
    // The factory values lie 24 bytes apart, one for each row: 100 for row 0, 101 for row 1 and so
    // on, with row 2 left erased as 0xFF.
    for (int row = 0; row < kChannelRowCount; ++row)
        (*image)[kDefaultLow3Points + 24 * row] = static_cast<Byte>(row == 2 ? 0xFF : 100 + row);
    Rows start = Line(50, 0);
    Prepare(start);
    // Factory value 100 plus 10. Were the erased 0xFF of row 2 taken as a value, its cap would be
    // no limit at all.
    EXPECT_EQ(model.RowMaximum(0), 110);
    EXPECT_EQ(model.RowMaximum(2), 60); // erased factory value: the channel's own 50

    model.SelectMode(RowEditMode::Single);
    model.SetRowValue(200, 0);
    model.SetRowValue(200, 2);
    EXPECT_EQ(model.Value(0), 110);
    EXPECT_EQ(model.Value(2), 60);

    // All Freq shifts the other rows only as far as each one's own cap.
    model.SelectMode(RowEditMode::AllFreq);
    // Row 5 stands at 50 and is asked for 150, a step of 100.
    model.SetRowValue(model.Value(5) + 100, 5);
    // Row 2 already stands at its cap. The cap still comes from the 50 first read and not from the
    // edited 60, or repeated edits could climb by 10 each time.
    EXPECT_EQ(model.Value(2), 60);
    // Row 9 goes from 50 towards 150 and stops at 109 + 10 = 119. Rows 0 and 2 were at their caps
    // already, so a single shift shared by the curve would have kept row 9 at 50.
    EXPECT_EQ(model.Value(9), 119);
}

TEST(ChannelRowMembers, EachPagePicksItsChannelsCurveAndSingleValue)
{
    struct Case {
        const char* name;
        ChannelRowMember member;
        int firstChannel;
        int type;
        int singleValueAddress;
        std::uint32_t valueMask;
        int maximum;
        int rxTx;
    };
    // The mask and the maximum belong together: 0x1F keeps five bits, hence 31, while the members
    // with mask 0 use the full byte up to 255. The address is no fixed offset from the type, as
    // type 4 has 0x45 but type 7 has 0x49, so each pair is spelled out.
    const Case cases[] = {
        {"TX power High", TxPowerMember(0), 64, 1, 0x42, 0, 255, kTx},
        {"TX power Low3", TxPowerMember(1), 16, 2, 0x43, 0, 255, kTx},
        {"TX power Low2", TxPowerMember(2), 0, 3, 0x44, 0, 255, kTx},
        {"TX power Low1", TxPowerMember(3), 0, 4, 0x45, 0, 255, kTx},
        {"max dev narrow", MaxDevMember(1, kGeneratorInternal), 16, 7, 0x49, 0, 255, kTx},
        {"CTCSS wide", CtcssDevMember(0), 32, 10, 0x4C, 0x1F, 31, kTx},
        {"DCS narrow", DcsDevMember(1), 144, 13, 0x4F, 0x1F, 31, kTx},
        {"RX VCO", RxVcoMember(), 0, 15, 0x51, 0, 255, kRx},
        {"TX VCO", TxVcoMember(), 0, 14, 0x50, 0, 255, kTx},
        {"mod bal wide internal", ModBalMember(0, kGeneratorInternal), 0, 8, 0x4A, 0, 255, kTx},
        {"mod bal narrow external", ModBalMember(1, kGeneratorExternal), 96, 9, 0x4B, 0, 255, kTx},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.member.firstChannel, c.firstChannel) << c.name;
        EXPECT_EQ(c.member.alignType, c.type) << c.name;
        EXPECT_EQ(c.member.singleValueAddress, c.singleValueAddress) << c.name;
        EXPECT_EQ(c.member.valueMask, c.valueMask) << c.name;
        EXPECT_EQ(c.member.range.maximum, c.maximum) << c.name;
        // Interpolated rows are capped separately from typed ones, and both limits must agree or
        // leaving Basic could give a value that cannot be typed.
        EXPECT_EQ(c.member.interpolationMaximum, c.maximum) << c.name;
        EXPECT_EQ(c.member.rxTx, c.rxTx) << c.name;
    }
}

// The receive VCO page retunes whichever row the person changes, transmitter or not; interpolating sends
// nothing.
TEST_F(ChannelRowModelTest, ReceivePageSendsEveryChangeForTheChangedRow)
{
    ChannelRowModel rx{RxVcoMember(), image->data()};
    rx.FillRows();
    rx.SelectMode(RowEditMode::Single);
    // The current row is 0 while row 4 is changed, so the flags returned below must come from the
    // change itself and not from where the cursor stands.
    rx.SetCurrentRow(0);
    EXPECT_EQ(rx.SetRowValue(50, 4), 0x14);
    // The raw setter returns no flags even on this page, so filling in many rows does not retune
    // the radio for each.
    EXPECT_EQ(rx.SetRowValueRaw(51, 4), 0);
}

TEST(ChannelTexts, ToneCodeAndTargetReadouts)
{
    auto image = MakeBlankImage(0);
    Byte* bytes = image->data();
    bytes[RecordOffset(5, 0x0E)] = 0x40; // CTCSS
    bytes[RecordOffset(5, 0x0F)] = 0xE8;
    bytes[RecordOffset(5, 0x10)] = 0x03;
    // The tone is stored low byte first in tenths of a hertz: 0x03E8 is 1000, shown as 100.0.
    // Channel 6 has no tone and reads as dashes, or as 0.0 when the last argument is true.
    EXPECT_EQ(CtcssToneText(bytes, 5, false), "100.0");
    EXPECT_EQ(CtcssToneText(bytes, 6, false), "-----");
    EXPECT_EQ(CtcssToneText(bytes, 6, true), "0.0");
    bytes[RecordOffset(7, 0x0E)] = 0xC0; // DCS inverted
    bytes[RecordOffset(7, 0x0F)] = 0x17;
    // The code is shown in octal with three digits: 0x17 is 23, which is 27 in octal, so 027.
    EXPECT_EQ(DcsCodeText(bytes, 7), "027");
    // Channel 5 carries a CTCSS tone, so there is no DCS code to show.
    EXPECT_EQ(DcsCodeText(bytes, 5), "---");

    // Portables use target set A; a low-power mobile set B. Low1 counts in steps of 0.05 W.
    bytes[FlashOffset(0, 0x18)] = 0x10;
    bytes[FlashOffset(kFlashAlignPage, 0x1F6)] = 25;
    bytes[FlashOffset(kFlashAlignPage, 0x1F3)] = 50;
    // 25 steps of 0.05 W make 1.25 W, while the High target below counts whole watts, so 50 reads
    // 50.0.
    EXPECT_EQ(TxPowerTargetText(bytes, 3), "1.25");
    EXPECT_EQ(TxPowerTargetText(bytes, 0), "50.0");
    bytes[FlashOffset(0, 0x18)] = 0x00;
    bytes[FlashOffset(0, 0x1E)] = 0x30;
    bytes[FlashOffset(kFlashAlignPage, 0x1F8)] = 9;
    // This target counts in half watts, so 9 reads 4.5.
    EXPECT_EQ(TxPowerTargetText(bytes, 1), "4.5");
}

} // namespace channel_row_test

#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"

#include "PllTestImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace pll_test;

constexpr int kFlashPoints = 0x1000 + 0x4F * 512 + 0x40;
constexpr int kEepromPoints = 0x80;

// Byte of each type 1-19 within a 24-byte point record.
constexpr int kTypeByte[20] = {0,    2,    3,    4,    5,    6,    8,    9,    0x0A, 0x0B,
                               0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};

// Points every 5 MHz from 400.0 MHz. Type t at point n holds 10n + t, except the 5-bit sub-audio types
// (n + t) and the 4-bit steps (n).
int PointValue(int type, int n)
{
    if (type >= 10 && type <= 13)
        return n + type;
    if (type >= 18)
        return n;
    return 10 * n + type;
}

class ChannelAlignmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 0; n < 16; ++n) {
            const int frequency = 4000 + 50 * n;
            (*image)[kFlashPoints + 24 * n] = static_cast<Byte>(frequency);
            (*image)[kFlashPoints + 24 * n + 1] = static_cast<Byte>(frequency >> 8);
            for (int type = 1; type < 20; ++type)
                (*image)[kFlashPoints + 24 * n + kTypeByte[type]] = static_cast<Byte>(PointValue(type, n));
        }
        LoadPllParameters(params, image->data());
    }

    void Tune(int channel, double txMhz, double rxMhz)
    {
        ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, channel, params, txMhz));
        ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, channel, params, rxMhz));
    }

    Byte& RecordByte(int channel, int offset) { return (*image)[RecordOffset(channel, offset)]; }

    std::unique_ptr<RadioImage> image = MakePllImage();
    PllParameters params{};
};

TEST_F(ChannelAlignmentTest, ValueAtChannelInterpolatesBetweenPoints)
{
    const struct {
        int type;
        double txMhz;
        double rxMhz;
        int value;
    } cases[] = {
        {1, 395.0, 300.0, 1},                               // below the first point: its value
        {1, 400.0, 300.0, 1},                               // on a point: exactly its value
        {1, 405.0, 300.0, 11},      {1, 401.0, 300.0, 3},   // 1 + 0.2 x 10 = 3, rounded half up from 3.5
        {1, 402.5, 300.0, 6},                               // 1 + 5 + 0.5
        {1, 474.99375, 300.0, 151},                         // 141 + 9.9875 + 0.5
        {1, 475.0, 300.0, 151},                             // at or above the last point: its value
        {1, 500.0, 300.0, 151},     {16, 300.0, 402.5, 21}, // RX tune follows the receive frequency
        {14, 402.5, 300.0, 19},                             // TX VCO the transmit one
        {18, 300.0, 404.99375, 0},                          // steps never interpolate
        {18, 300.0, 405.0, 1},      {19, 474.99375, 300.0, 14},
    };
    for (const auto& c : cases) {
        Tune(0, c.txMhz, c.rxMhz);
        EXPECT_EQ(AlignValueAtChannel(0, c.type, image->data()), c.value)
            << "type " << c.type << " TX " << c.txMhz << " RX " << c.rxMhz;
    }
    EXPECT_EQ(AlignValueAtChannel(0, 0, image->data()), -1);
    EXPECT_EQ(AlignValueAtChannel(0, 20, image->data()), -1);
}

TEST_F(ChannelAlignmentTest, DeviationFollowsTheBandwidthKind)
{
    for (int n = 0; n < 16; ++n) {
        (*image)[kFlashPoints + 24 * n + kTypeByte[6]] = 101;
        (*image)[kFlashPoints + 24 * n + kTypeByte[7]] = 51;
    }
    const int expected[4] = {101, 80, 51, 25}; // wide, wide x 0.8, narrow, narrow x 0.5, truncated
    for (int wideNarrow = 0; wideNarrow < 4; ++wideNarrow) {
        Tune(wideNarrow, 420.0, 420.0);
        RecordByte(wideNarrow, 0) = static_cast<Byte>(wideNarrow << 5);
    }
    EXPECT_TRUE(CalcChannelDeviationValues(image->data()));
    for (int wideNarrow = 0; wideNarrow < 4; ++wideNarrow)
        EXPECT_EQ(RecordByte(wideNarrow, 0x28), expected[wideNarrow]) << wideNarrow;
}

TEST_F(ChannelAlignmentTest, BalanceAndSubAudioDeviationPickTheirTypes)
{
    // Channel 10 + 4w + e: W/N w, encode sub-audio type e; all at point 2 (410.0 MHz).
    for (int wideNarrow = 0; wideNarrow < 4; ++wideNarrow) {
        for (int encode = 0; encode < 4; ++encode) {
            const int channel = 10 + 4 * wideNarrow + encode;
            Tune(channel, 410.0, 410.0);
            RecordByte(channel, 0) = static_cast<Byte>(wideNarrow << 5);
            RecordByte(channel, 0x0E) = static_cast<Byte>(encode << 6);
            RecordByte(channel, 0x2A) = 0xEE;
        }
    }
    EXPECT_TRUE(CalcChannelType8And9Values(image->data()));
    EXPECT_TRUE(CalcChannelType10To13Values(image->data()));
    for (int wideNarrow = 0; wideNarrow < 4; ++wideNarrow) {
        const bool narrow = wideNarrow >= 2;
        for (int encode = 0; encode < 4; ++encode) {
            const int channel = 10 + 4 * wideNarrow + encode;
            EXPECT_EQ(RecordByte(channel, 0x29), narrow ? 29 : 28) << channel; // type 9 or 8 at point 2
            const int subAudio[4] = {0xEE, narrow ? 13 : 12, narrow ? 15 : 14, narrow ? 15 : 14};
            EXPECT_EQ(RecordByte(channel, 0x2A), subAudio[encode]) << channel;
        }
    }
}

TEST_F(ChannelAlignmentTest, FullRecalculationKeepsFrequenciesAndThePowerLimit)
{
    Tune(3, 417.5, 432.5); // TX between points 3 and 4, RX between points 6 and 7
    RecordByte(3, 0x2D) = 0x5A;
    EXPECT_TRUE(CalcAllChannelAlignValues(image->data()));

    // Half way between points: 30 + type + 5 at the transmit frequency, 60 + type + 5 at the receive one.
    const int txPowerBytes[] = {0x24, 0x25, 0x26, 0x27};
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(RecordByte(3, txPowerBytes[level]), 35 + level + 1) << level;
    EXPECT_EQ(RecordByte(3, 0x2E), 35 + 14);
    EXPECT_EQ(RecordByte(3, 0x2F), 65 + 15); // RX VCO at the receive frequency
    EXPECT_EQ(RecordByte(3, 0x2B), 65 + 16);
    EXPECT_EQ(RecordByte(3, 0x2C), 65 + 17);
    EXPECT_EQ(RecordByte(3, 0x2D), 0x5A);            // power limit untouched
    EXPECT_EQ((RecordByte(3, 0x17) >> 3) & 0x0F, 6); // RX step: point 6, no interpolation
    EXPECT_EQ((RecordByte(3, 0x1D) >> 3) & 0x0F, 3); // TX step: point 3
    // The step values share bytes with the PLL words: the frequencies must survive.
    EXPECT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 3, kTx)), "417.50000");
    EXPECT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 3, kRx)), "432.50000");
}

TEST_F(ChannelAlignmentTest, SingleTypesOnlyWhereTheRecordHasAByte)
{
    Tune(1, 430.0, 430.0);
    EXPECT_TRUE(CalcChannelAlignValues(5, image->data()));
    EXPECT_EQ(RecordByte(1, 0x2D), 65);
    const RadioImage before = *image;
    for (int type : {0, 1, 4, 20, -1})
        EXPECT_FALSE(CalcChannelAlignValues(type, image->data())) << type;
    EXPECT_EQ(*image, before);
}

TEST_F(ChannelAlignmentTest, ResampleTurnsACurveIntoTheEepromPoints)
{
    // A curve measured half way between the points, rising 20 per point from -20: below the range, and
    // beyond 255 at the top.
    AlignCurvePoint curve[16];
    for (int i = 0; i < 16; ++i)
        curve[i] = {i, 402.5 + 5 * i, 20 * i - 20};
    const RadioImage before = *image;
    ASSERT_TRUE(ResampleAlignmentCurve(1, curve, image->data()));
    const int expected[16] = {0, 0, 10, 30, 50, 70, 90, 110, 130, 150, 170, 190, 210, 230, 250, 255};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ((*image)[kEepromPoints + 24 * n + 2], expected[n]) << n;

    for (int i = 0; i < 16; ++i)
        curve[i].value = i;
    ASSERT_TRUE(ResampleAlignmentCurve(18, curve, image->data()));
    for (int n = 1; n < 16; ++n)
        EXPECT_EQ((*image)[kEepromPoints + 24 * n + 0x14], n - 1) << n; // the lower curve point's value
    EXPECT_EQ((*image)[kEepromPoints + 0x14], 0);

    // Only the EEPROM points changed; the flash copy is the caller's.
    const auto pointsBegin = image->begin() + kEepromPoints;
    const auto pointsEnd = pointsBegin + 16 * 24;
    EXPECT_TRUE(std::equal(image->begin(), pointsBegin, before.begin()));
    EXPECT_TRUE(std::equal(pointsEnd, image->end(), before.begin() + (pointsEnd - image->begin())));
}

TEST_F(ChannelAlignmentTest, ResampleRefusesTypesWithoutValues)
{
    AlignCurvePoint curve[16];
    for (int i = 0; i < 16; ++i)
        curve[i] = {i, 400.0 + 5 * i, 7};
    const RadioImage before = *image;
    EXPECT_FALSE(ResampleAlignmentCurve(0, curve, image->data())); // would overwrite the point frequencies
    EXPECT_FALSE(ResampleAlignmentCurve(20, curve, image->data()));
    EXPECT_EQ(*image, before);
}

TEST_F(ChannelAlignmentTest, ResampleSurvivesNonFiniteCurveFrequencies)
{
    AlignCurvePoint curve[16];
    for (int i = 0; i < 16; ++i)
        curve[i] = {i, i < 8 ? -HUGE_VAL : HUGE_VAL, 100};
    curve[3].frequencyMHz = NAN;
    ASSERT_TRUE(ResampleAlignmentCurve(1, curve, image->data()));
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ((*image)[kEepromPoints + 24 * n + 2], 0) << n; // inf / inf: no value
}

TEST_F(ChannelAlignmentTest, ReadPointsAndTheTypeTable)
{
    int points[16];
    ReadAlignPoints(0, image->data(), points);
    EXPECT_EQ(points[0], 4000);
    EXPECT_EQ(points[15], 4750);
    ReadAlignPoints(12, image->data(), points);
    EXPECT_EQ(points[3], 15);
    ReadAlignPoints(99, image->data(), points); // out of range: the frequency row
    EXPECT_EQ(points[1], 4050);

    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(GetAlignTypeAccessors(type).setChannelValue, nullptr) << type;
    for (int type = 5; type < 20; ++type) {
        const AlignTypeAccessors& row = GetAlignTypeAccessors(type);
        ASSERT_NE(row.setChannelValue, nullptr) << type;
        // The EEPROM point n sits 0x40 bytes below the flash copy's offset, at 0x80 + 24n.
        row.setEepromPoint(image->data(), 5, 9);
        EXPECT_EQ((*image)[kEepromPoints + 24 * 5 + kTypeByte[type]], 9) << type;
        EXPECT_EQ(row.flashPoint(image->data(), 5), PointValue(type, 5)) << type;
    }
}

} // namespace

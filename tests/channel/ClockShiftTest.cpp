#include "channel/ClockShift.h"

#include "PllTestImage.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace pll_test;

constexpr int kPage1 = 0x1000 + 512;
constexpr int kDecoderClock = 0x1000 + 3 * 512 + 0x286;

// Widths in units of 10 ppm: RX positive, RX negative, TX positive, TX negative.
void PutWidths(Byte* image, int rxPositive, int rxNegative, int txPositive, int txNegative)
{
    image[kPage1 + 0xA5] = static_cast<Byte>(rxPositive);
    image[kPage1 + 0xA6] = static_cast<Byte>(rxNegative);
    image[kPage1 + 0xA7] = static_cast<Byte>(txPositive);
    image[kPage1 + 0xA8] = static_cast<Byte>(txNegative);
}

void PutDecoderClock(Byte* image, std::uint32_t hz)
{
    for (int i = 0; i < 4; ++i)
        image[kDecoderClock + i] = static_cast<Byte>(hz >> (8 * i));
}

int TxFlag(const RadioImage& image, int channel)
{
    return image[RecordOffset(channel, 2)] & 0x01;
}
int RxFlag(const RadioImage& image, int channel)
{
    return (image[RecordOffset(channel, 2)] & 0x02) >> 1;
}

TEST(ClockShift, PpmToNearestHarmonic)
{
    auto image = MakePllImage();
    CalcClockShift shift(image->data());
    EXPECT_EQ(shift.PpmToNearestHarmonic(149760000.0, 115200.0), 0);    // harmonic 1300
    EXPECT_EQ(shift.PpmToNearestHarmonic(1000000.0, 115200.0), 36800);  // 9 x 115200 = 1036800
    EXPECT_EQ(shift.PpmToNearestHarmonic(149800000.0, 115200.0), -267); // 149.76 / 149.8 - 1
    EXPECT_EQ(shift.PpmToNearestHarmonic(10000.0, 115200.0), -1000000); // below half the base: harmonic 0
    EXPECT_EQ(shift.PpmToNearestHarmonic(0.0, 115200.0), INT_MAX);      // no frequency, no distance
    EXPECT_EQ(shift.PpmToNearestHarmonic(149760000.0, 0.0), INT_MAX);
}

TEST(ClockShift, DecoderHalfClockAndImageFrequency)
{
    auto image = MakePllImage(1);
    CalcClockShift shift(image->data());
    EXPECT_EQ(shift.GetDecoderHalfClockHz(), 3686400.0); // erased clock: 7,372,800 Hz
    PutDecoderClock(image->data(), 8000001);
    EXPECT_EQ(shift.GetDecoderHalfClockHz(), 4000000.0);

    ASSERT_EQ(SetChannelRxFrequency(149.416, image->data(), 0), 1);
    EXPECT_DOUBLE_EQ(shift.GetRxImageFrequencyHz(0), 239616000.0); // + 2 x 45.1 MHz
    PutPllReference(image->data(), 12800, 45100, 0, {});
    ASSERT_EQ(SetChannelRxFrequency(149.416, image->data(), 0), 1);
    EXPECT_DOUBLE_EQ(shift.GetRxImageFrequencyHz(0), 59216000.0); // - 2 x 45.1 MHz
}

TEST(ClockShift, TxFlagFollowsTheProcessorClockHarmonics)
{
    const struct {
        double mhz;
        int width;
        int flag;
    } cases[] = {
        {149.76, 0xFF, 0}, // erased widths: empty range
        {149.76, 0, 0},    // -0 < p < 0 never holds
        {149.76, 1, 1},    // on harmonic 1300
        {149.8, 26, 0},    // -267 ppm
        {149.8, 27, 1},
    };
    for (const auto& c : cases) {
        auto image = MakePllImage();
        PutWidths(image->data(), 0xFF, 0xFF, c.width, c.width);
        ASSERT_EQ(SetChannelTxFrequency(c.mhz, image->data(), 3), 1);
        EXPECT_EQ(TxFlag(*image, 3), c.flag) << c.mhz << " width " << c.width;
        EXPECT_EQ(RxFlag(*image, 3), 1) << "the RX flag is not touched by a TX store";
    }
}

TEST(ClockShift, TxRangeIsStrictOnBothSides)
{
    auto image = MakePllImage();
    ASSERT_EQ(SetChannelTxFrequency(149.8, image->data(), 3), 1); // -267 ppm
    PutWidths(image->data(), 0, 0, 100, 26);
    CalcClockShift(image->data()).UpdateTxClockShift(3);
    EXPECT_EQ(TxFlag(*image, 3), 0); // the negative width bounds the negative side
    PutWidths(image->data(), 0, 0, 0, 27);
    CalcClockShift(image->data()).UpdateTxClockShift(3);
    EXPECT_EQ(TxFlag(*image, 3), 1);
}

TEST(ClockShift, RxFlagLooksAtTheReceiveAndTheImageFrequency)
{
    const struct {
        int side;
        double mhz;
        std::uint32_t clock;
        int flag;
    } cases[] = {
        {1, 147.456, 0xFFFFFFFF, 1}, // 40 x 3.6864 MHz
        {1, 149.416, 0xFFFFFFFF, 1}, // image 239.616 MHz = 65 x 3.6864 MHz
        {0, 149.416, 0xFFFFFFFF, 0}, // image 59.216 MHz: -3945 ppm
        {1, 148.0, 0xFFFFFFFF, 0},   // -3676 ppm
        {1, 148.0, 8000000, 1},      // 37 x 4 MHz
    };
    for (const auto& c : cases) {
        auto image = MakePllImage(c.side);
        PutWidths(image->data(), 5, 5, 0xFF, 0xFF);
        PutDecoderClock(image->data(), c.clock);
        ASSERT_EQ(SetChannelRxFrequency(c.mhz, image->data(), 4), 1);
        EXPECT_EQ(RxFlag(*image, 4), c.flag) << c.mhz << " side " << c.side;
        EXPECT_EQ(TxFlag(*image, 4), 1) << "the TX flag is not touched by an RX store";
    }
}

TEST(ClockShift, AChannelWithoutFrequencyIsCleared)
{
    auto image = MakePllImage();
    PutWidths(image->data(), 100, 100, 100, 100);
    PutReferenceIndexes(image->data(), 2, 1, 1); // REF 2: divider 0
    EXPECT_EQ(SetChannelTxFrequency(149.76, image->data(), 2), 0);
    EXPECT_EQ(SetChannelRxFrequency(147.456, image->data(), 2), 0);
    EXPECT_EQ(TxFlag(*image, 2), 0);
    EXPECT_EQ(RxFlag(*image, 2), 0);
}

} // namespace

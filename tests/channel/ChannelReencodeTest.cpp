#include "channel/ChannelReencode.h"
#include "channel/PllFrequency.h"

#include "PllTestImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pll_test;

// A source image with every channel on its own frequency pair, encoded with the source's PLL data.
std::unique_ptr<RadioImage> MakeSource()
{
    auto image = MakePllImage(1);
    PllParameters params;
    LoadPllParameters(params, image->data());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const double tx = 410.0 + channel * 0.10625; // clear of 406.0-406.1 MHz
        EXPECT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, channel, params, tx));
        EXPECT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, channel, params, tx + 5.0));
    }
    return image;
}

void ExpectSameFrequencies(const RadioImage& source, const RadioImage& target, double toleranceMhz)
{
    for (int channel = 0; channel < kChannelCount; ++channel) {
        for (int rxTx : {kRx, kTx}) {
            EXPECT_NEAR(GetChannelFrequencyMHz(target.data(), channel, rxTx),
                        GetChannelFrequencyMHz(source.data(), channel, rxTx), toleranceMhz)
                << "channel " << channel << " rxTx " << rxTx;
        }
    }
}

int TxWordBytesDiffering(const RadioImage& a, const RadioImage& b)
{
    int differing = 0;
    for (int channel = 0; channel < kChannelCount; ++channel)
        for (int offset = 0x1A; offset < 0x20; ++offset)
            differing += a[RecordOffset(channel, offset)] != b[RecordOffset(channel, offset)];
    return differing;
}

TEST(ChannelReencode, IdenticalPllDataLeavesTheTargetUntouched)
{
    auto source = MakeSource();
    auto target = MakePllImage(1); // same PLL data, channels never encoded
    const RadioImage before = *target;
    ReencodeChannelFrequencies(target->data(), source->data());
    EXPECT_EQ(*target, before);
}

TEST(ChannelReencode, ANewFirstIfMovesOnlyTheReceiveWords)
{
    auto source = MakeSource();
    auto target = std::make_unique<RadioImage>(*source);
    PutPllReference(target->data(), 12800, 21700, 1, {});
    ReencodeChannelFrequencies(target->data(), source->data());
    ExpectSameFrequencies(*source, *target, 0.5e-6); // to the hertz
    EXPECT_EQ(TxWordBytesDiffering(*source, *target), 0);
}

TEST(ChannelReencode, SwitchingTheOscillatorSideKeepsBothFrequencies)
{
    auto source = MakeSource();
    auto target = std::make_unique<RadioImage>(*source);
    PutPllReference(target->data(), 12800, 45100, 0, {});
    ReencodeChannelFrequencies(target->data(), source->data());
    ExpectSameFrequencies(*source, *target, 0.5e-6);
    EXPECT_EQ(TxWordBytesDiffering(*source, *target), 0);
}

TEST(ChannelReencode, ANewReferenceOrDividerReencodesEveryChannel)
{
    auto source = MakeSource();
    for (auto change : {+[](Byte* image) { PutPllReference(image, 14400, 45100, 1, {}); },
                        +[](Byte* image) { PutPllReference(image, 12800, 45100, 1, {96}); }}) {
        auto target = std::make_unique<RadioImage>(*source);
        change(target->data());
        ReencodeChannelFrequencies(target->data(), source->data());
        ExpectSameFrequencies(*source, *target, 100e-6);
        EXPECT_GT(TxWordBytesDiffering(*source, *target), kChannelCount);
        // The last channel too: all 640 slots take part.
        EXPECT_NE(target->at(RecordOffset(639, 0x1D)) << 16 | target->at(RecordOffset(639, 0x1E)) << 8 |
                      target->at(RecordOffset(639, 0x1F)),
                  source->at(RecordOffset(639, 0x1D)) << 16 | source->at(RecordOffset(639, 0x1E)) << 8 |
                      source->at(RecordOffset(639, 0x1F)));
    }
}

TEST(ChannelReencode, AChannelTheTargetCannotEncodeKeepsItsWords)
{
    auto source = MakeSource();
    auto target = std::make_unique<RadioImage>(*source);
    PutPllReference(target->data(), 12800, 45100, 1, {96});
    PutReferenceIndexes(target->data(), 7, 1, 1); // REF 2 divides by 0 in the target
    const RadioImage before = *target;
    ReencodeChannelTxFrequency(7, source->data(), target->data());
    ReencodeChannelRxFrequency(7, source->data(), target->data());
    EXPECT_EQ(*target, before);
}

TEST(ChannelReencode, OneChannelOneDirection)
{
    auto source = MakeSource();
    auto target = std::make_unique<RadioImage>(*source);
    PutPllReference(target->data(), 12800, 45100, 1, {96});
    ReencodeChannelTxFrequency(12, source->data(), target->data());
    EXPECT_NEAR(GetChannelFrequencyMHz(target->data(), 12, kTx),
                GetChannelFrequencyMHz(source->data(), 12, kTx), 100e-6);
    // The receive word was not re-encoded: under the new divider it reads elsewhere.
    EXPECT_GT(std::fabs(GetChannelFrequencyMHz(target->data(), 12, kRx) -
                        GetChannelFrequencyMHz(source->data(), 12, kRx)),
              1.0);
}

} // namespace

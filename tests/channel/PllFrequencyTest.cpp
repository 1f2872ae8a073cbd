#include "channel/PllFrequency.h"
#include "image/ChannelRecordItems.h"

#include "PllTestImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using namespace pll_test;

TEST(PllParameters, LoadReadsPageZeroAndFixesTheUpperDividers)
{
    auto image = MakeBlankImage();
    PutPllReference(image->data(), 12800, 45100, 0, {100, 0, 50, 25, 200, 10, 5, 255});
    PllParameters params;
    LoadPllParameters(params, image->data());
    EXPECT_EQ(params.referenceHz, 12800000);
    EXPECT_EQ(params.ifOffsetHz, -45100000); // oscillator below: the IF is taken off
    EXPECT_EQ(params.flags, 0);
    const int expected[16] = {100, 0, 50, 25, 200, 10, 5, 255, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(params.dividers[i], expected[i]) << i;

    PutPllReference(image->data(), 12800, 45100, 1, {});
    LoadPllParameters(params, image->data());
    EXPECT_EQ(params.ifOffsetHz, 45100000);
    EXPECT_EQ(params.flags, 1);
}

// Words set byte by byte, frequencies worked out by hand: step = 12.8 MHz / divider, f = (n + signed
// fraction / 2^18) x step, less the signed IF for receive.
TEST(PllDecode, HandBuiltWordsGiveTheHandWorkedFrequency)
{
    struct Case {
        int side;
        int rxTx;
        int referenceIndex;
        int n;
        int fraction;
        double mhz;
    };
    const Case cases[] = {
        {1, kTx, 0, 1000, 0x00000, 128.0},              // 1000 x 128 kHz
        {1, kTx, 0, 1000, 0x10000, 128.032},            // + 0.25 step
        {1, kTx, 0, 1000, 0x20000, 127.936},            // bit 17: -0.5 step
        {1, kTx, 0, 1000, 0x3FFFF, 127.99999951171875}, // -1 / 2^18 step
        {1, kRx, 0, 1352, 0x08000, 127.972},            // 173.072 MHz oscillator - 45.1 MHz
        {0, kRx, 0, 1352, 0x08000, 218.172},            // oscillator below: + 45.1 MHz
        {1, kTx, 9, 12, 0x01000, 153.8},                // REF 10: divider 1, step 12.8 MHz
        {1, kTx, 6, 4000, 0x00000, 10240.0},            // REF 7: divider 5, step 2.56 MHz
        {1, kTx, 1, 1000, 0x00000, 0.0},                // REF 2: divider 0
    };
    for (const Case& c : cases) {
        auto image = MakePllImage(c.side);
        PutReferenceIndexes(image->data(), 7, c.referenceIndex, c.referenceIndex);
        PutWord(image->data(), 7, c.rxTx, c.n, c.fraction);
        EXPECT_DOUBLE_EQ(GetChannelFrequencyMHz(image->data(), 7, c.rxTx), c.mhz)
            << "n " << c.n << " fraction " << c.fraction << " rxTx " << c.rxTx;
    }
}

TEST(PllDecode, InvalidArgumentsGiveZero)
{
    auto image = MakePllImage();
    PutWord(image->data(), 0, kTx, 1000, 0);
    EXPECT_EQ(GetChannelFrequencyMHz(nullptr, 0, kTx), 0.0);
    EXPECT_EQ(GetChannelFrequencyMHz(image->data(), 0, 2), 0.0);
    EXPECT_EQ(GetChannelFrequencyMHz(image->data(), 0, -1), 0.0);
    EXPECT_EQ(GetChannelFrequencyMHz(image->data(), kChannelCount, kTx), 0.0);

    PllWord word{5, 5};
    ReadChannelPllWord(2, 0, word, image->data());
    EXPECT_EQ(word.n, 0);
    EXPECT_EQ(word.fraction, 0);
    const RadioImage before = *image;
    WriteChannelPllWord(2, 0, image->data(), PllWord{1, 1});
    EXPECT_EQ(*image, before);
}

TEST(PllWordFields, WritesOnlyTheMaskedBits)
{
    auto image = MakeBlankImage(0x00);
    WriteChannelPllWord(kTx, 3, image->data(), PllWord{0x7FFF, 0x3FFFF});
    // Fraction 0x3FFFF0 over 0x1A-0x1C, N 0x7FFF0 over 0x1D-0x1F.
    const Byte expected[] = {0x3F, 0xFF, 0xF0, 0x07, 0xFF, 0xF0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*image)[RecordOffset(3, 0x1A + i)], expected[i]) << i;
    EXPECT_EQ((*image)[RecordOffset(3, 0x19)], 0);
    EXPECT_EQ((*image)[RecordOffset(3, 0x20)], 0);
    PllWord word;
    ReadChannelPllWord(kTx, 3, word, image->data());
    EXPECT_EQ(word.n, 0x7FFF);
    EXPECT_EQ(word.fraction, 0x3FFFF);
}

struct EncodeCase {
    int side;
    int rxTx;
    double mhz;
    int n;
    int fraction;
};

// The stored words, worked out by hand (step 128 kHz, IF 45.1 MHz), and the frequency read back.
TEST(PllEncode, StoresTheHandWorkedWordAndReadsBack)
{
    const EncodeCase cases[] = {
        {1, kTx, 128.032, 1000, 0x10000},
        {1, kTx, 127.936, 1000, 0x20000}, // exactly half a step below: fraction -0.5
        {1, kTx, 127.99, 1000, 0x3B000},  // -10 kHz: 2^18 - 20480
        {1, kRx, 127.972, 1352, 0x08000}, // oscillator 173.072 MHz
        {0, kRx, 173.072, 1000, 0x32000}, // oscillator 127.972 MHz: 1000 - 0.21875 step
        {0, kTx, 173.072, 1352, 0x08000}, // transmit ignores the IF
    };
    for (const EncodeCase& c : cases) {
        auto image = MakePllImage(c.side);
        PllParameters params;
        LoadPllParameters(params, image->data());
        ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), c.rxTx, 4, params, c.mhz)) << c.mhz;
        PllWord word;
        ReadChannelPllWord(c.rxTx, 4, word, image->data());
        EXPECT_EQ(word.n, c.n) << c.mhz;
        EXPECT_EQ(word.fraction, c.fraction) << c.mhz;
        EXPECT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 4, c.rxTx)), Mhz5(c.mhz));
    }
}

TEST(PllEncode, RoundTripsBothDirectionsAndSidesOverEveryDivider)
{
    const double frequencies[] = {136.0, 146.52, 155.0125, 173.99375, 400.00625, 449.9875, 470.0, 511.99375};
    for (int side : {0, 1}) {
        auto image = MakePllImage(side);
        PllParameters params;
        LoadPllParameters(params, image->data());
        for (int index : {0, 2, 3, 4, 5, 6}) {
            PutReferenceIndexes(image->data(), 0, index, index);
            for (double mhz : frequencies) {
                for (int rxTx : {kRx, kTx}) {
                    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), rxTx, 0, params, mhz));
                    EXPECT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 0, rxTx)), Mhz5(mhz))
                        << "side " << side << " REF " << index + 1 << " rxTx " << rxTx;
                }
            }
        }
    }
}

TEST(PllEncode, FrequenciesFrom406To406Point1StoreTheLowerBandEdge)
{
    auto image = MakePllImage();
    (*image)[kPage0 + 0x25] = 4000 >> 8; // lower edge 400.0 MHz, big-endian
    (*image)[kPage0 + 0x26] = 4000 & 0xFF;
    PllParameters params;
    LoadPllParameters(params, image->data());
    const struct {
        double typed;
        const char* stored;
    } cases[] = {{406.0, "400.00000"},     {406.05, "400.00000"},    {406.1, "400.00000"},
                 {405.99999, "405.99999"}, {406.10001, "406.10001"}, {406.0000004, "400.00000"}};
    for (const auto& c : cases) {
        for (int rxTx : {kRx, kTx}) {
            ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), rxTx, 1, params, c.typed));
            EXPECT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 1, rxTx)), c.stored) << c.typed;
        }
    }
}

TEST(PllEncode, DividerZeroChangesNothingNotEvenTheRxEqualsTxFlag)
{
    auto image = MakePllImage();
    PutWord(image->data(), 2, kTx, 1000, 0);
    PutWord(image->data(), 2, kRx, 1352, 0x08000);
    PutReferenceIndexes(image->data(), 2, 0, 1); // TX selects REF 2, divider 0
    (*image)[RecordOffset(2, 0)] = 0x00;
    PllParameters params;
    LoadPllParameters(params, image->data());
    const RadioImage before = *image;
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kTx, 2, params, 127.972));
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), 2, 2, params, 127.972));
    EXPECT_EQ(*image, before);

    params.referenceHz = 0; // a zero step
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kRx, 2, params, 127.972));
    EXPECT_EQ(*image, before);
}

// A frequency whose divider N lies beyond 15 bits or below 0 has no word: it is refused and the channel keeps
// its word.
TEST(PllEncode, FrequenciesWithoutAWordAreRefused)
{
    auto image = MakePllImage();
    PutReferenceIndexes(image->data(), 5, 4,
                        4); // REF 5: divider 200, step 64 kHz, N above 15 bits from 2097 MHz
    PutWord(image->data(), 5, kRx, 1234, 0x100);
    PutWord(image->data(), 5, kTx, 2345, 0x200);
    (*image)[RecordOffset(5, 0)] &= ~0x10; // RX = TX off, as the two words say
    PllParameters params;
    LoadPllParameters(params, image->data());
    const RadioImage before = *image;
    const struct {
        int rxTx;
        double mhz;
    } cases[] = {{kTx, 2100.0}, {kRx, 2060.0}, {kTx, -1.0}, {kRx, -45.2}};
    for (const auto& c : cases) {
        EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), c.rxTx, 5, params, c.mhz)) << c.mhz;
        EXPECT_EQ(*image, before) << c.mhz;
    }
    // The largest N still has a word.
    EXPECT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 5, params, 0x7FFF * 0.064));
    PllWord word;
    ReadChannelPllWord(kTx, 5, word, image->data());
    EXPECT_EQ(word.n, 0x7FFF);
    EXPECT_EQ(word.fraction, 0);
}

// A typed value no whole-hertz int can hold is refused instead of being converted.
TEST(PllEncode, NonFiniteOrHugeValuesAreRefused)
{
    auto image = MakePllImage();
    PllParameters params;
    LoadPllParameters(params, image->data());
    const RadioImage before = *image;
    for (double mhz : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e12, 2147.5, -2148.0})
        EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kTx, 5, params, mhz)) << mhz;
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kTx, kChannelCount, params, 150.0));
    EXPECT_FALSE(SetChannelFrequencyMHz(nullptr, kTx, 0, params, 150.0));
    EXPECT_EQ(*image, before);
}

// With divider 1 (step 16.384 MHz) 172.03199 MHz lies 10 Hz under a half step: the only word within
// tolerance is the next N less half a step.
TEST(PllEncode, ARemainderRoundingToHalfAStepTakesTheNextN)
{
    auto image = MakePllImage();
    PutPllReference(image->data(), 16384, 45100, 1, {});
    PutReferenceIndexes(image->data(), 0, 8, 8);
    PllParameters params;
    LoadPllParameters(params, image->data());
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 0, params, 172.03199));
    PllWord word;
    ReadChannelPllWord(kTx, 0, word, image->data());
    EXPECT_EQ(word.n, 11);
    EXPECT_EQ(word.fraction, 0x20000);
    EXPECT_DOUBLE_EQ(GetChannelFrequencyMHz(image->data(), 0, kTx), 172.032);
}

// A reference so coarse that one fraction unit is 7.6 kHz cannot hit a frequency within 100 Hz.
TEST(PllEncode, AWordThatDoesNotReadBackIsNotStored)
{
    auto image = MakePllImage();
    PutReferenceIndexes(image->data(), 0, 8, 8);
    PutWord(image->data(), 0, kTx, 12, 0);
    PllParameters params;
    LoadPllParameters(params, image->data());
    params.referenceHz = 2000000000;
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kTx, 0, params, 153.80001));
    PllWord word;
    ReadChannelPllWord(kTx, 0, word, image->data());
    EXPECT_EQ(word.n, 12);
    EXPECT_EQ(word.fraction, 0);
}

TEST(PllEncode, RxEqualsTxFlagFollowsEveryStore)
{
    auto image = MakePllImage();
    (*image)[RecordOffset(6, 0)] = 0x00;
    PllParameters params;
    LoadPllParameters(params, image->data());
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 6, params, 146.52));
    EXPECT_EQ((*image)[RecordOffset(6, 0)], 0x00);
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, 6, params, 146.52));
    EXPECT_EQ((*image)[RecordOffset(6, 0)], 0x10);
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, 6, params, 146.53));
    EXPECT_EQ((*image)[RecordOffset(6, 0)], 0x00);
    // Also after a refused word: the flag is recomputed from what is stored.
    (*image)[RecordOffset(6, 0)] = 0x10;
    params.referenceHz = 2000000000;
    PutReferenceIndexes(image->data(), 6, 8, 8);
    PutWord(image->data(), 6, kRx, 12, 0);
    PutWord(image->data(), 6, kTx, 12, 0x1000);
    EXPECT_FALSE(SetChannelFrequencyMHz(image->data(), kRx, 6, params, 146.52001));
    EXPECT_EQ((*image)[RecordOffset(6, 0)], 0x00);
}

TEST(RoundHalfUp, RoundsHalfUpAndSaturates)
{
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(2.4999), 2);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(-2.5001), -3);
    EXPECT_EQ(RoundHalfUp(1e20), INT_MAX);
    EXPECT_EQ(RoundHalfUp(-1e20), INT_MIN);
    EXPECT_EQ(RoundHalfUp(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Narrowband, BandsIncludeTheirEdges)
{
    auto image = MakePllImage();
    PllParameters params;
    LoadPllParameters(params, image->data());
    const struct {
        double mhz;
        bool inBand;
    } cases[] = {{150.0, true},      {174.0, true},      {421.0, true},      {512.0, true},
                 {160.0, true},      {149.99999, false}, {174.00001, false}, {420.99999, false},
                 {512.00001, false}, {300.0, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 8, params, c.mhz));
        ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, 8, params, 300.0));
        EXPECT_EQ(IsChannelInNarrowbandBands(image->data(), 8), c.inBand) << c.mhz;
    }
}

TEST(Narrowband, OnlyWideKindsInTheBandsNeedIt)
{
    auto image = MakePllImage();
    PllParameters params;
    LoadPllParameters(params, image->data());
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 9, params, 160.0));
    for (int wideNarrow = 0; wideNarrow < 4; ++wideNarrow) {
        (*image)[RecordOffset(9, 0)] = static_cast<Byte>(wideNarrow << 5);
        EXPECT_EQ(ChannelNeedsNarrowband(image->data(), 9), wideNarrow <= 1) << wideNarrow;
    }
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 9, params, 140.0));
    (*image)[RecordOffset(9, 0)] = 0;
    EXPECT_FALSE(ChannelNeedsNarrowband(image->data(), 9));
}

TEST(Narrowband, ForceNarrowSetsBandwidthTwoAndClearsTxSplOnly)
{
    auto image = MakeBlankImage();
    (*image)[RecordOffset(3, 0)] = 0x9F; // W/N 0, every other bit set
    ForceChannelNarrow(image->data(), 3);
    EXPECT_EQ((*image)[RecordOffset(3, 0)], 0xDF);
    EXPECT_EQ((*image)[RecordOffset(3, 9)], 0xFE);
}

} // namespace

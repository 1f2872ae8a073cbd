#include "channel/NarrowbandRules.h"
#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "support/AccessLevelGuard.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kChannelCapacityByte = 0x1000 + 0x1D;
constexpr int kRuleSwitch = 0x1000 + 512 + 0x05;
constexpr int kChannelRecords = 0xC000;
constexpr int kChannelAreaEnd = 0xC000 + 640 * 64;

int Record(int channel)
{
    return kChannelRecords + channel * 64;
}
int WideNarrow(const RadioImage& image, int channel)
{
    return image[Record(channel)] >> 5 & 3;
}
int TxSpl(const RadioImage& image, int channel)
{
    return image[Record(channel) + 9] & 1;
}

void PutWideNarrow(RadioImage& image, int channel, int wn, int txSpl)
{
    Byte& b0 = image[Record(channel)];
    b0 = static_cast<Byte>((b0 & ~0x60) | wn << 5);
    Byte& b9 = image[Record(channel) + 9];
    b9 = static_cast<Byte>((b9 & ~0x01) | txSpl);
}

// An erased image whose channels use the fixed reference divider 1 of a 12.8 MHz oscillator.
std::unique_ptr<RadioImage> MakeNarrowbandImage(int capacity = 64, int referenceKhz = 12800)
{
    auto image = MakeBlankImage();
    (*image)[kChannelCapacityByte] = static_cast<Byte>(capacity);
    (*image)[kRuleSwitch] = 0;
    SetRefXtal(image->data(), referenceKhz);
    return image;
}

void PutTxFrequency(RadioImage& image, int channel, double mhz)
{
    PllParameters params;
    LoadPllParameters(params, image.data());
    ASSERT_TRUE(SetChannelFrequencyMHz(image.data(), kTx, channel, params, mhz));
    ASSERT_NEAR(GetChannelFrequencyMHz(image.data(), channel, kTx), mhz, 0.0001);
}

LocalTime Year(int year)
{
    return LocalTime{year, 1, 1, 0, 0, 0, 0};
}

struct RuleCase {
    const char* what;
    int level;
    int ruleSwitch;
    std::optional<LocalTime> clock;
    bool inForce;
};
const RuleCase kRuleCases[] = {
    {"2014 at normal level", kAccessNormal, 0, Year(2014), true},
    {"from 1 January 2013", kAccessNormal, 0, Year(2013), true},
    {"clock cannot be read", kAccessNormal, 0, std::nullopt, true},
    {"2012", kAccessNormal, 0, LocalTime{2012, 12, 31, 23, 59, 59, 999}, false},
    {"engineer level", kAccessEngineer, 0, Year(2014), false},
    {"manufacture level", kAccessManufacture, 0, std::nullopt, false},
    {"rule switch on", kAccessNormal, 1, Year(2014), false},
    {"rule switch 0xFF", kAccessNormal, 0xFF, std::nullopt, false},
};

TEST(NarrowbandRules, WideBandIsForbiddenOnlyInTheBandsWhileTheRuleIsInForce)
{
    auto image = MakeNarrowbandImage();
    const struct {
        int channel;
        double mhz;
        bool inBand;
    } channels[] = {{0, 160.0, true}, {1, 174.0, true},  {2, 150.0, true},         {3, 421.0, true},
                    {4, 512.0, true}, {5, 140.0, false}, {6, 470.0 + 50.0, false}, {7, 174.5, false}};
    for (const auto& ch : channels)
        PutTxFrequency(*image, ch.channel, ch.mhz);

    for (const RuleCase& c : kRuleCases) {
        ScopedTestHooks hooks;
        hooks.clock = c.clock;
        AccessLevelGuard level(c.level);
        (*image)[kRuleSwitch] = static_cast<Byte>(c.ruleSwitch);
        for (const auto& ch : channels)
            EXPECT_EQ(IsWideBandAllowed(image->data(), ch.channel), !(c.inForce && ch.inBand))
                << c.what << ", " << ch.mhz << " MHz";
    }
}

TEST(NarrowbandRules, BandwidthIsForcedNarrowAndTxSplFollowsTheChange)
{
    struct Case {
        const char* what;
        int year;
        double mhz;
        int oldWn, oldSpl, requested;
        int wn, spl;
    };
    const Case cases[] = {
        {"wide forbidden, was wide", 2014, 160.0, 1, 1, 0, 2, 0},
        {"wide forbidden, was narrow", 2014, 160.0, 2, 1, 0, 2, 1},
        {"2012: wide allowed, was narrow", 2012, 160.0, 2, 0, 0, 0, 1},
        {"outside the bands", 2014, 140.0, 2, 0, 1, 1, 1},
        {"narrowed by hand", 2012, 160.0, 0, 1, 2, 2, 0},
        {"wide to wide", 2012, 160.0, 0, 1, 1, 1, 1},
        {"kind 3 leaves TX SPL", 2012, 140.0, 0, 1, 3, 3, 1},
        {"from kind 3 leaves TX SPL", 2012, 140.0, 3, 0, 0, 0, 0},
    };
    AccessLevelGuard level(kAccessNormal);
    for (const Case& c : cases) {
        ScopedTestHooks hooks;
        hooks.clock = Year(c.year);
        auto image = MakeNarrowbandImage();
        PutTxFrequency(*image, 9, c.mhz);
        PutWideNarrow(*image, 9, c.oldWn, c.oldSpl);
        EXPECT_EQ(SetChannelBandwidth(c.requested, image->data(), 9), 1);
        EXPECT_EQ(WideNarrow(*image, 9), c.wn) << c.what;
        EXPECT_EQ(TxSpl(*image, 9), c.spl) << c.what;
    }
}

TEST(NarrowbandRules, FinishReadImageNarrowsForbiddenWideChannelsWithOneMessage)
{
    auto image = MakeNarrowbandImage();
    PutTxFrequency(*image, 0, 160.0);
    PutTxFrequency(*image, 1, 450.0);
    PutTxFrequency(*image, 2, 140.0);
    PutTxFrequency(*image, 3, 460.0);
    PutWideNarrow(*image, 0, 0, 1);
    PutWideNarrow(*image, 1, 1, 1);
    PutWideNarrow(*image, 2, 0, 1);
    PutWideNarrow(*image, 3, 3, 1);
    const RadioImage previous = *image;

    for (const RuleCase& c : kRuleCases) {
        ScopedTestHooks hooks;
        hooks.clock = c.clock;
        // The level passed in decides, whatever the program-wide level is meanwhile.
        AccessLevelGuard otherLevel(c.level == kAccessNormal ? kAccessManufacture : kAccessNormal);
        RadioImage read = previous;
        read[kRuleSwitch] = static_cast<Byte>(c.ruleSwitch);
        FinishReadImage(read.data(), previous.data(), c.level);

        if (c.inForce) {
            ASSERT_EQ(hooks.messages.size(), 1u) << c.what;
            EXPECT_EQ(hooks.messages[0].stringId, 33025);
            EXPECT_EQ(hooks.messages[0].flags & kMbButtonMask, kMbOk);
        } else {
            EXPECT_TRUE(hooks.messages.empty()) << c.what;
        }
        EXPECT_EQ(WideNarrow(read, 0), c.inForce ? 2 : 0) << c.what;
        EXPECT_EQ(TxSpl(read, 0), c.inForce ? 0 : 1) << c.what;
        EXPECT_EQ(WideNarrow(read, 1), c.inForce ? 2 : 1) << c.what;
        EXPECT_EQ(WideNarrow(read, 2), 0) << c.what << ": outside the bands";
        EXPECT_EQ(WideNarrow(read, 3), 3) << c.what << ": already narrow";
        EXPECT_EQ(TxSpl(read, 3), 1) << c.what << ": already narrow";
    }
}

TEST(NarrowbandRules, FinishReadImageShowsNothingWhenNoChannelNeedsNarrowing)
{
    ScopedTestHooks hooks;
    hooks.clock = Year(2014);
    auto image = MakeNarrowbandImage();
    PutTxFrequency(*image, 0, 160.0);
    PutWideNarrow(*image, 0, 2, 0);
    FinishReadImage(image->data(), image->data(), kAccessNormal);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST(NarrowbandRules, SweepStopsAtEightTimesCapacity)
{
    struct Case {
        int capacity;
        bool narrowed511, narrowed512, narrowed639;
    };
    // Capacity 64 stops at channel 511 (no 640 rule here); a crafted 255 stops at the last record.
    const Case cases[] = {
        {64, true, false, false}, {80, true, true, true}, {255, true, true, true}, {0, false, false, false}};
    for (const Case& c : cases) {
        ScopedTestHooks hooks;
        hooks.clock = Year(2014);
        auto image = MakeNarrowbandImage(c.capacity);
        for (int ch : {511, 512, 639}) {
            PutTxFrequency(*image, ch, 160.0);
            PutWideNarrow(*image, ch, 0, 1);
        }
        const RadioImage before = *image;
        FinishReadImage(image->data(), before.data(), kAccessNormal);
        EXPECT_EQ(WideNarrow(*image, 511) == 2, c.narrowed511) << c.capacity;
        EXPECT_EQ(WideNarrow(*image, 512) == 2, c.narrowed512) << c.capacity;
        EXPECT_EQ(WideNarrow(*image, 639) == 2, c.narrowed639) << c.capacity;
        for (int offset = kChannelAreaEnd; offset < kImageSize; ++offset) {
            ASSERT_EQ((*image)[offset], before[offset]) << c.capacity << ": byte 0x" << std::hex << offset;
        }
    }
}

TEST(NarrowbandRules, FinishReadImageReencodesFromThePreviousPllData)
{
    ScopedTestHooks hooks;
    auto previous = MakeNarrowbandImage(64, 12800);
    PutTxFrequency(*previous, 4, 455.0125);
    PutTxFrequency(*previous, 600, 160.0);

    // The read image carries the previous image's channel words but a different reference oscillator.
    RadioImage read = *previous;
    SetRefXtal(read.data(), 16800);
    FinishReadImage(read.data(), previous->data(), kAccessEngineer); // no narrowband rule here

    EXPECT_NEAR(GetChannelFrequencyMHz(read.data(), 4, kTx), 455.0125, 0.0001);
    EXPECT_NEAR(GetChannelFrequencyMHz(read.data(), 600, kTx), 160.0, 0.0001) << "all 640 channels";
    EXPECT_EQ(GetRefXtal(read.data()), 16800) << "the image keeps its own PLL data";
}

TEST(NarrowbandRules, FinishReadImageEndsWithTheAlignmentRecalculation)
{
    ScopedTestHooks hooks;
    auto image = MakeNarrowbandImage();
    PutTxFrequency(*image, 0, 160.0);
    // Tuning points at distinct values, so that recomputed channel values differ from the erased bytes.
    for (int i = 0x1000 + 0x4F * 512 + 0x40; i < 0x1000 + 0x50 * 512; ++i)
        (*image)[i] = static_cast<Byte>(i * 7);
    RadioImage expected = *image;
    CalcAllChannelAlignValues(expected.data());

    FinishReadImage(image->data(), image->data(), kAccessEngineer);
    EXPECT_EQ(*image, expected);
}

} // namespace

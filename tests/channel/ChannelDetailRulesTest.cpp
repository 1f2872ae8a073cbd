// The detail form's value rules on bytes: values made of two fields, typed texts, and a PLL reference change
// that keeps the channel's frequency.
#include "channel/ChannelDetailRules.h"

#include "channel/ChannelTones.h"
#include "channel/PllFrequency.h"

#include "ChannelRuleImage.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace rule_test;

class DetailRules : public ::testing::Test {
protected:
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }

    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
};

TEST_F(DetailRules, FlatAfTxSourcesOnlyOnNewerMobiles)
{
    struct Case {
        ModelIdentity model;
        Byte firmwareSecond;
        Byte firmwareThird;
        int stored; // value read back after storing 7
    };
    const Case cases[] = {
        {{0, 0, 4, 0, 3, 2}, 0x13, 0x03, 7}, // mobile 1.13.3
        {{0, 0, 4, 0, 3, 2}, 0x13, 0x02, 1}, // mobile 1.13.2
        {{2, 0, 4, 0, 2, 2}, 0x14, 0x04, 1}, // portable
    };
    for (const Case& test : cases) {
        image = MakeRuleImage();
        WriteModelIdentity(image->data(), test.model);
        image->at(0x000) = 0x01;
        image->at(0x001) = test.firmwareSecond;
        image->at(0x004) = test.firmwareThird;
        SetFlatAfTxValue(image->data(), 3, 7);
        EXPECT_EQ(GetFlatAfTxValue(image->data(), 3), test.stored);
        EXPECT_EQ(At(3, 0x09) & 0x10, 0x10);
        EXPECT_EQ(At(3, 0x0A) & 0x06, test.stored == 7 ? 0x06 : 0x00); // no source bits where none exist
    }
}

TEST_F(DetailRules, AnnounceJoinsTheEnableBitAndThePhrase)
{
    SetAnnounceValue(image->data(), 1, 0x80 | 16);
    EXPECT_EQ(At(1, 0x0C), 0x90);
    EXPECT_EQ(GetAnnounceValue(image->data(), 1), 0x90);
    SetAnnounceValue(image->data(), 1, 0);
    EXPECT_EQ(At(1, 0x0C), 0x00);
}

TEST_F(DetailRules, TypedTextsReadTheirLeadingNumber)
{
    ASSERT_TRUE(StoreTypedFrequency(image->data(), 2, kRx, "450,125"));
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kRx), 450.125, 1e-6);
    ASSERT_TRUE(StoreTypedFrequency(image->data(), 2, kRx, "450.125.5"));
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kRx), 450.125, 1e-6);
    EXPECT_TRUE(hooks.messages.empty());
    // No number at all is the lowest frequency, then the band edge with the message.
    EXPECT_TRUE(StoreTypedFrequency(image->data(), 2, kRx, "."));
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kRx), 400.0, 1e-6);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, 109);
}

TEST_F(DetailRules, TextsNoTypedFrequencyOrToneHoldsStoreNothing)
{
    const RadioImage before = *image;
    for (const char* text : {"abc", "4.5e2", "450.125 MHz", "---.-----", "-450", " 450"})
        EXPECT_FALSE(StoreTypedFrequency(image->data(), 2, kRx, text)) << text;
    for (const char* text : {"C-1e10", "C-6.7x", "D-0x1", "D-029N", "hello"})
        StoreTypedTone(image->data(), 2, true, text);
    EXPECT_EQ(*image, before);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(DetailRules, PllReferenceChangeKeepsTheFrequencyOrIsRefused)
{
    ASSERT_TRUE(StoreTypedFrequency(image->data(), 2, kTx, "445.5"));
    EXPECT_TRUE(SetChannelPllRefKeepingFrequency(image->data(), 2, kTx, 4));
    EXPECT_EQ(At(2, 0x13) & 0x0F, 4);
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kTx), 445.5, 1e-6);
    // Reference 1 has the divider 0: nothing can be encoded under it.
    const RadioImage before = *image;
    EXPECT_FALSE(SetChannelPllRefKeepingFrequency(image->data(), 2, kTx, 1));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, 109);
}

} // namespace

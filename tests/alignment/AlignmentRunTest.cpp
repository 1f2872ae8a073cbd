// The alignment run's window-free parts: form ids, the field-strength units, the radio preparation before a
// page, and reading the backup.

#include "alignment/AlignmentRun.h"
#include "alignment/AlignmentFormIds.h"
#include "alignment/FieldStrength.h"

#include "image/AlignmentItems.h"
#include "serial/AlignmentSession.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace alignment_run_test {

using enum AlignmentPageClass;

TEST(AlignmentFormIds, FollowClassAndSubMode)
{
    // The 205 passed in is the id that comes back when the class has no form for the sub-mode.
    // MaxDev gives 277 for 0 and 276 for 1, while 2 falls back to 205, as does the class Other.
    struct Case {
        AlignmentPageClass page;
        int subMode;
        int expected;
    };
    const Case cases[] = {
        {Frequency, 9, 275}, {MaxDev, 0, 277}, {MaxDev, 1, 276}, {MaxDev, 2, 205},   {TxPower, 1, 303},
        {TxPower, 3, 301},   {Vox, 2, 281},    {Vox, 1, 205},    {Sql2, 5, 285},     {Sql3, 7, 314},
        {Select, 0, 316},    {Select, 2, 318}, {Select, 1, 205}, {Battery2, 0, 306}, {Other, 0, 205},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAlignmentFormId(c.subMode, 205, c.page), c.expected)
            << static_cast<int>(c.page) << "/" << c.subMode;
}

TEST(FieldStrength, ConvertsFromDbuvEmf)
{
    struct Case {
        int unit;
        double level;
        double expected;
    };
    // PD lies 6 dB below EMF, so 20 becomes 14, and dBm lies 113 below, so 20 becomes -93.
    // Microvolts are 10^(dB/20): 20 gives 10, -20 gives 0.1, and 26 in PD is first lowered to 20
    // and gives 10. The unknown unit 7 returns the level unchanged.
    const Case cases[] = {
        {kUnitDbuvEmf, 20, 20},        {kUnitDbuvPd, 20, 14}, {kUnitMicrovoltEmf, 20, 10},
        {kUnitMicrovoltPd, 26, 10},    {kUnitDbm, 20, -93},   {7, 20, 20},
        {kUnitMicrovoltEmf, -20, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ConvertFieldStrength(c.unit, c.level), c.expected, 1e-9) << c.unit << " " << c.level;
}

// The stored byte is sign and magnitude; a level of 0 or more is shown with "+".
TEST(FieldStrength, FormatsTheStoredLevelSignedInTheUnit)
{
    auto image = MakeBlankImage();
    constexpr int kGetterIndex = 1; // reference 9, page 0x4F offset 0x1E9
    // A reference into the image, so each assignment in the loop changes the very byte that the
    // formatter reads.
    Byte& stored = (*image)[FlashOffset(kFlashAlignPage, 0x1E9)];
    struct Case {
        Byte stored;
        int unit;
        const char* expected;
    };
    // 0x85 is the sign bit with magnitude 5, so -5, and in dBm -5 - 113 = -118. 0x80 is a zero
    // with the sign bit set and must count as 0, which gives -6 in PD. Microvolts carry two
    // decimals.
    const Case cases[] = {
        {0x85, kUnitDbuvEmf, "-5"},        {0x85, kUnitDbm, "-118"},  {0x00, kUnitDbuvEmf, "+0"},
        {20, kUnitMicrovoltEmf, "+10.00"}, {0x80, kUnitDbuvPd, "-6"}, {26, kUnitMicrovoltPd, "+10.00"},
    };
    for (const Case& c : cases) {
        stored = c.stored;
        EXPECT_EQ(FormatFieldStrengthText(c.unit, kGetterIndex, image->data()), c.expected)
            << int(c.stored) << " " << c.unit;
    }
    // The count is one past the last valid index and gives an empty text.
    EXPECT_EQ(FormatFieldStrengthText(kUnitDbuvEmf, kReceiverLevelCount, image->data()), "");
}

TEST(FieldStrength, UnitNamesAndTheComboTable)
{
    EXPECT_EQ(GetFieldStrengthUnitText(kUnitDbm), "dBm");
    EXPECT_EQ(GetFieldStrengthUnitText(9), "dBuV(EMF)") << "an unknown unit takes the first name";
    const ST_DISPDATA* combo = RefreshFieldStrengthUnitTable();
    // The refresh hands back the shared table itself, not a copy.
    EXPECT_EQ(combo, FieldStrengthComboTable);
    EXPECT_EQ(CountOptionRows(combo), 5);
    EXPECT_EQ(GetOptionText(combo, kUnitMicrovoltPd), "uV(PD)");
}

// A link whose test commands answer as told, recording what was asked.
class PreparationLink : public RDComCommandRetry {
public:
    PreparationLink() : RDComCommandRetry("", 0) {}
    bool SelectChannelNumberRetry(int channel) override
    {
        // The channel is noted as the link receives it, which shows the numbering used on the wire
        // side.
        calls.push_back("select " + std::to_string(channel));
        return selectSucceeds;
    }
    bool TransmitOffRetry() override
    {
        calls.push_back("tx off");
        return true;
    }
    std::vector<std::string> calls;
    bool selectSucceeds = true;
};

class PrepareTestChannelTest : public testing::Test {
protected:
    // The link is a member of the fixture and dies with it, so a pointer left in the global would
    // dangle in the next test.
    void TearDown() override { g_alignmentComm = nullptr; }
    ScopedTestHooks hooks;
    PreparationLink link;
};

TEST_F(PrepareTestChannelTest, SelectsTheChannelThenSwitchesTheTransmitterOff)
{
    g_alignmentComm = &link;
    EXPECT_TRUE(PrepareTestChannel(8, kPrepareSelectChannel | kPrepareTransmitOff));
    EXPECT_TRUE(PrepareTestChannel(0, kPrepareTransmitOff));
    // Channel 8 is sent as 7, since the caller counts from 1 and the link from 0. The second call
    // lacks the select flag, so its channel 0 is never sent.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"select 7", "tx off", "tx off"}));
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(PrepareTestChannelTest, AFailedSelectKeepsTheTransmitterAloneAndSaysSo)
{
    g_alignmentComm = &link;
    link.selectSucceeds = false;
    EXPECT_FALSE(PrepareTestChannel(120, kPrepareSelectChannel | kPrepareTransmitOff));
    // The list ends with the refused select: a transmitter command after it would act on whatever
    // channel was set before.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"select 119"}));
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgCmdRequestError);

    g_alignmentComm = nullptr; // no session: nothing to send on
    EXPECT_FALSE(PrepareTestChannel(0, kPrepareTransmitOff));
    // The count runs on from the first failure, so the missing session has added one message of
    // its own.
    EXPECT_EQ(hooks.messages.size(), 2u);
}

} // namespace alignment_run_test

/*
 * Checks how edits to a channel record are limited and how they change other fields of the same
 * record. The fixture binds a ChannelDATA to record 5 of a raw radio image; tests edit through it,
 * then read the stored bits with Field, so what is stored and what a getter returns can be checked
 * apart. Because setters act on each other's fields and some getters write repairs, the order of
 * calls within a test matters. Messages raised by an edit collect in the hooks. Two further tests
 * cover group member lookups and LTR group records on images of their own.
 */
#include "channel/ChannelDATA.h"
#include "channel/LtrGroupDATA.h"
#include "channel/PllFrequency.h"

#include "ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace rule_test;
using pll_test::Mhz5;

// Transmit-on flag in byte 0 of a channel record; Field returns it as 0 or 1.
constexpr int kTxOnBit = 0x02;

// Isolates the masked bits and shifts them down by the number of zero bits below the mask. With
// mask 0xC0 the shift is 6, so a byte of 0x80 gives 2. The mask must not be 0, for which
// __builtin_ctz is undefined.
int Field(const RadioImage& image, int channel, int byte, int mask)
{
    const int value = image[RecordOffset(channel, byte)] & mask;
    return value >> __builtin_ctz(static_cast<unsigned>(mask));
}

// Members are built in declaration order, so image must stay above row, which takes a pointer to
// its bytes. GoogleTest makes a new fixture for each test, so edits and messages do not carry
// over.
class ChannelRules : public ::testing::Test {
protected:
    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    ChannelDATA row{image->data(), 5};

    std::string Freq(int rxTx) const { return Mhz5(GetChannelFrequencyMHz(image->data(), 5, rxTx)); }
};

TEST_F(ChannelRules, ReceiveBelowTheBandStoresTheEdgeWithOneMessageAndTransmitFollowsSilently)
{
    // The split counts in steps of 100 kHz: -50 moves transmit 5 MHz below receive.
    PutDefaultSplit(image->data(), -50);
    row.SetRxFrequency(99.0);
    EXPECT_EQ(Freq(kRx), "400.00000");
    EXPECT_EQ(Freq(kTx), "400.00000"); // 395.0 clamped without a message
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kOutOfFrequencyRangeMessage);
}

// A receive edit writes the transmit frequency but leaves the transmit-on bit as it finds it,
// first clear and later set. Only the transmit edit with true sets the bit.
TEST_F(ChannelRules, ReceiveEditMovesTransmitByTheSplitButNeverSwitchesItOn)
{
    PutDefaultSplit(image->data(), -50);
    row.SetRxFrequency(460.0);
    EXPECT_EQ(Freq(kRx), "460.00000");
    EXPECT_EQ(Freq(kTx), "455.00000");
    EXPECT_EQ(Field(*image, 5, 0, kTxOnBit), 0);

    row.SetTxFrequency(true, 450.0125);
    EXPECT_EQ(Field(*image, 5, 0, kTxOnBit), 1);
    // This overwrites the transmit frequency entered by hand: 461 less 5 gives 456, and 450.0125
    // is gone.
    row.SetRxFrequency(461.0);
    EXPECT_EQ(Freq(kTx), "456.00000");
    EXPECT_EQ(Field(*image, 5, 0, kTxOnBit), 1);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(ChannelRules, AFrequencyThePllCannotHoldIsRefusedAndTheRecordStaysAsItWas)
{
    row.SetTxFrequency(true, 450.0);
    image->at(RecordOffset(5, 0x13)) = 0x11;  // both directions now use reference divider 0
    image->at(RecordOffset(5, 0x02)) |= 0x03; // clock-shift flags a refused store must not touch
    // Cleared so that a refused transmit edit, which asks for transmit on, would show up if it set
    // the bit before failing.
    image->at(RecordOffset(5, 0x00)) &= ~kTxOnBit;
    // Taken after the setup writes, so any difference found later comes from the two refused
    // edits.
    const RadioImage before = *image;

    row.SetTxFrequency(true, 460.0);
    row.SetRxFrequency(460.0);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    ASSERT_EQ(hooks.messages.size(), 2u); // one per refused edit
    EXPECT_EQ(hooks.messages[1].stringId, kOutOfFrequencyRangeMessage);
}

TEST_F(ChannelRules, FrequenciesAreRoundedToTheNearestHertzThenToAChannelStep)
{
    // 146.52 as a double lies just below; truncation would step it up to the next grid point.
    PutBandEdges(image->data(), 1360, 1740);
    // Rounding to 146520000 Hz first lands exactly on the grid, as 117216 steps of 1250 Hz, so the
    // value stays put. One real step off the grid, 146520100 Hz, moves up to 146521250.
    EXPECT_DOUBLE_EQ(NormaliseChannelFrequency(image->data(), false, 146.52), 146.52);
    EXPECT_DOUBLE_EQ(NormaliseChannelFrequency(image->data(), false, 146.5201),
                     146.52125); // up to the 1.25 kHz grid
    // Positive infinity ends at the lower band edge, not the upper one, and this function raises
    // no message itself.
    EXPECT_DOUBLE_EQ(NormaliseChannelFrequency(image->data(), false, 1.0 / 0.0), 136.0);
    EXPECT_EQ(hooks.messages.size(), 0u);
}

// Only the decode side is set, yet the encode getter and the stored encode bytes show the same
// tone. Code 19 fits in byte 0x11, so byte 0x12 must be 0.
TEST_F(ChannelRules, DecodeToneCopiesItselfToTheEncodeSide)
{
    row.SetDecodeTone(kToneDcsInverted, 19, false);
    int type = 0, code = 0;
    row.GetEncodeTone(type, code);
    EXPECT_EQ(type, kToneDcsInverted);
    EXPECT_EQ(code, 19);
    EXPECT_EQ(image->at(RecordOffset(5, 0x11)), 19);
    EXPECT_EQ(image->at(RecordOffset(5, 0x12)), 0);
}

TEST_F(ChannelRules, TraxDcsForcesDcsTonesAndANonDcsEncodeToneEndsIt)
{
    image->at(kPage1 + 0x10E) = 0x00; // both sides
    // Starts from CTCSS, which the decode edit copies to the encode side, so a change to DCS on
    // either side can only come from SetTrax.
    row.SetDecodeTone(kToneCtcss, 670, false);
    row.SetTrax(kTraxDcs);
    EXPECT_EQ(Field(*image, 5, 0x0E, 0x0C), kToneDcsNormal);
    EXPECT_EQ(Field(*image, 5, 0x0E, 0xC0), kToneDcsNormal);
    EXPECT_EQ(Field(*image, 5, 0x04, 0x03), kTraxDcs);
    // The encode tone wins over the mode: a tone that is not DCS switches the DCS mode off. It
    // also leaves CTCSS on the encode side for the receive-only check below.
    row.SetEncodeTone(kToneCtcss, 670);
    EXPECT_EQ(Field(*image, 5, 0x04, 0x03), kTraxOff);

    image->at(kPage1 + 0x10E) = 0x04; // receive only: the encode tone is left alone
    row.SetTrax(kTraxDcs);
    EXPECT_EQ(Field(*image, 5, 0x0E, 0xC0), kToneCtcss);
}

TEST_F(ChannelRules, MdcAniAndMdcSignalingExcludeEachOther)
{
    row.SetSignalingType(kSignalingMdc1200);
    // The end state is not what was asked for: the mode is off again, but the ANI type it set
    // stays, and both the signalling type and its system are cleared.
    row.SetTrax(kTraxMdc); // ANI 2 clears the MDC signalling, which then clears the MDC mode
    EXPECT_EQ(Field(*image, 5, 0x04, 0x03), kTraxOff);
    EXPECT_EQ(Field(*image, 5, 0x04, 0xC0), kAniTypeMdc1200);
    EXPECT_EQ(Field(*image, 5, 0x0B, 0xE0), kSignalingNone);
    EXPECT_EQ(Field(*image, 5, 0x0B, 0x1F), 0);

    // The exclusion works the other way as well: choosing MDC signalling now clears the ANI type
    // left by the step above.
    row.SetSignalingType(kSignalingMdc1200);
    EXPECT_EQ(Field(*image, 5, 0x04, 0xC0), 0);
}

TEST_F(ChannelRules, OptionUnitSignalingClearsTheAniFieldsAndLocksTheEncryption)
{
    // 0xE0 splits into 0xC0, type 3 in the top two bits, and 0x20 for the monitor. Writing the
    // byte directly avoids the side effects of the setters.
    image->at(RecordOffset(5, 0x04)) = 0xE0; // ANI type 3, monitor
    image->at(RecordOffset(5, 0x05)) = 7;
    row.SetSignalingType(kSignalingOptionUnit);
    EXPECT_EQ(image->at(RecordOffset(5, 0x04)), 0);
    EXPECT_EQ(image->at(RecordOffset(5, 0x05)), 0);
    // While this signalling is selected the encryption edit has no effect and the field stays 0.
    row.SetEncryption(2);
    EXPECT_EQ(Field(*image, 5, 0x03, 0x0C), 0);
}

TEST_F(ChannelRules, SignalingSystemsByType)
{
    FakeProfileStore settings;
    struct Case {
        int type;
        int optionUnit;
        bool expert;
        int system;
        bool valid;
    };
    // The rows pair values on both sides of a limit: 15 and 16 for two-tone, 9 and 10 for Page.
    // MDC1200 takes a system other than 0 only with the profile setting on, and the option unit
    // rows depend on the byte at 0x207.
    const Case cases[] = {
        {kSignalingNone, 0, false, 0, true},          {kSignalingNone, 0, false, 1, false},
        {kSignalingTwoTone, 0, false, 15, true},      {kSignalingTwoTone, 0, false, 16, false},
        {kSignalingPage, 0, false, 9, true},          {kSignalingPage, 0, false, 10, false},
        {kSignalingMdc1200, 0, false, 1, false},      {kSignalingMdc1200, 0, true, 15, true},
        {kSignalingOptionUnit, 133, false, 0, false}, {kSignalingOptionUnit, 134, false, 3, true},
        {kSignalingOptionUnit, 135, false, 1, false}, {kSignalingOptionUnit, 0, false, 3, true},
        {kSignalingFiveTone, 0, false, 31, true},     {kSignalingMsk, 0, false, -1, false},
    };
    for (const Case& c : cases) {
        image->at(0x207) = static_cast<Byte>(c.optionUnit);
        settings.values[{"SetupType", "MDC1200"}] = c.expert ? "1" : "0";
        // Writes the type with system 0 in one go, so no value from the previous row is left in
        // the low five bits.
        image->at(RecordOffset(5, 0x0B)) = static_cast<Byte>(c.type << 5);
        EXPECT_EQ(row.IsSignalingSystemValid(c.system), c.valid) << c.type << " " << c.system;
        row.SetSignalingSystem(c.system);
        EXPECT_EQ(Field(*image, 5, 0x0B, 0x1F), c.valid ? c.system : 0) << c.type << " " << c.system;
    }
    // A stored system that no longer exists reads as 0 without being rewritten.
    image->at(RecordOffset(5, 0x0B)) = kSignalingPage << 5 | 10;
    // 10 is one past the last Page system, so the getter hides it while the stored bits keep it.
    EXPECT_EQ(row.GetSignalingSystem(), 0);
    EXPECT_EQ(Field(*image, 5, 0x0B, 0x1F), 10);
}

// With Power(H) not used, its level bits still hold a copy of Power(L), and a later Power(L) edit
// updates them from 2 to 3. Choosing a real level ends this and leaves bit 0 of byte 0 clear.
TEST_F(ChannelRules, PowerHighNotUsedFollowsPowerLow)
{
    row.SetPowerLow(2);
    row.SetPowerHigh(kPowerHighNotUsed);
    EXPECT_EQ(row.GetPowerHigh(), kPowerHighNotUsed);
    EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), 2);
    row.SetPowerLow(3);
    EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), 3);
    row.SetPowerHigh(1);
    EXPECT_EQ(Field(*image, 5, 0x00, 0x01), 0);
    EXPECT_EQ(row.GetPowerHigh(), 1);
}

TEST_F(ChannelRules, AusKind5MobileHasNoPowerHighLevel1)
{
    // That radio stores its top level as 1 and shows it as "H" (0); a stored 0 is repaired when read.
    MakeAusUdMobileKind5(image->data());
    struct Case {
        int stored; // Power(H) level bits
        int read;
        int storedAfter;
    };
    const Case reads[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 3}};
    for (const Case& c : reads) {
        // The level goes in directly because the setter stores 1 when given 0 on this radio, so it
        // could not produce the stored 0 that needs repair.
        image->at(RecordOffset(5, 0x03)) = static_cast<Byte>(c.stored << 6 | 3 << 4);
        // The getter has to run before the next check, since reading is what turns a stored 0 into
        // 1.
        EXPECT_EQ(row.GetPowerHigh(), c.read) << c.stored;
        EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), c.storedAfter) << c.stored;
    }
    row.SetPowerHigh(0);
    EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), 1);
    row.SetPowerHigh(2);
    EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), 2);
    row.SetPowerLow(3);
    row.SetPowerHigh(kPowerHighNotUsed); // follows Power(L) as on every radio
    EXPECT_EQ(Field(*image, 5, 0x03, 0xC0), 3);
    EXPECT_EQ(row.GetPowerHigh(), kPowerHighNotUsed);

    // Elsewhere level 0 is stored and read as it is.
    const auto plain = MakeRuleImage();
    // Uses a second image, because the fixture's has already been turned into the special radio.
    ChannelDATA other{plain->data(), 5};
    other.SetPowerHigh(0);
    EXPECT_EQ(Field(*plain, 5, 0x03, 0xC0), 0);
    EXPECT_EQ(other.GetPowerHigh(), 0);
}

TEST_F(ChannelRules, ScanGroupIsKeptOnlyForAGroupThatExists)
{
    struct Case {
        Byte groupCount;
        int group;
        int stored;
    };
    // A group is kept when it is below the count, so 4 groups allow 0 to 3; anything else is
    // stored as 255. Counts of 0xFF and 0x80 allow no group, and a count of 40 still ends at group
    // 31.
    const Case cases[] = {{4, 3, 3},      {4, 4, 255},    {4, 255, 255}, {4, 40, 255}, {4, -1, 255},
                          {0xFF, 0, 255}, {0x80, 0, 255}, {40, 31, 31},  {40, 32, 255}};
    for (const Case& c : cases) {
        image->at(kPage0 + 0x1C) = c.groupCount;
        row.SetScanGroup(c.group);
        // The count is a Byte, so without the cast a failure would print it as a character.
        EXPECT_EQ(image->at(RecordOffset(5, 0x07)), c.stored) << int(c.groupCount) << " " << c.group;
    }
}

TEST_F(ChannelRules, GroupScanNeedsTwoGroupsAndOneGroupModeHasNoSingleGroupScan)
{
    image->at(kPage0 + 0x1C) = 1;
    // 3 is the scan across groups and 2 the scan within one. With a single group the 3 is turned
    // into 0; with two groups it is accepted.
    row.SetAutoScan(3);
    EXPECT_EQ(Field(*image, 5, 0x06, 0x03), 0);
    image->at(kPage0 + 0x1C) = 2;
    row.SetAutoScan(3);
    EXPECT_EQ(row.GetAutoScan(), 3);
    row.SetAutoScan(2);
    EXPECT_EQ(row.GetAutoScan(), 2);

    // From firmware 1.10 on, 1 Group Mode has no single-group scan: a stored SC reads and is kept as none.
    PutOneGroupMode(image->data(), false);
    EXPECT_EQ(row.GetAutoScan(), 2); // firmware 1.09 knows no 1 Group Mode
    PutOneGroupMode(image->data(), true);
    EXPECT_EQ(row.GetAutoScan(), 0);
    EXPECT_EQ(Field(*image, 5, 0x06, 0x03), 0);
    row.SetAutoScan(3);
    EXPECT_EQ(row.GetAutoScan(), 3);
}

TEST_F(ChannelRules, AnnounceChannelNumberClearsTheNumber)
{
    row.SetAnnounceType(1);
    row.SetAnnounceNumber(7);
    row.SetAnnounceType(0);
    // The whole byte is compared, so both the announce type and the number 7 must be gone.
    EXPECT_EQ(image->at(RecordOffset(5, 0x0C)), 0);
}

TEST(ChannelListLookups, MembersAreCheckedAgainstTheListAndThePresenceBits)
{
    auto image = MakeRuleImage();
    Byte* bytes = image->data();
    // The arguments are group, channel, image and slot. Only channel 17 gets its presence bit; the
    // other three slots hold numbers that must be turned down.
    SetGroupMember(2, 17, bytes, 0);
    SetGroupMember(2, 700, bytes, 1); // beyond every table
    SetGroupMember(2, 0xFFFF, bytes, 2);
    SetGroupMember(2, 90, bytes, 3); // beyond the combo's 80 channels
    PutPresent(bytes, 17, true);
    // The arguments after the image are the list length, the group kind, the group and the slot.
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 2, 0), 17);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 2, 1), kNoListChannel);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 2, 2), kNoListChannel);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 2, 3), kNoListChannel);
    // The slot still holds 17; clearing the presence bit alone is enough to hide the member.
    PutPresent(bytes, 17, false);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 2, 0), kNoListChannel);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 0, 32, 0), kNoListChannel);

    // Upper groups live on flash page 0x39; LTR-type groups hold one-byte record numbers on page 0xAC.
    bytes[0x1000 + 0x39 * 512 + 2 * (2 * 32 + 1)] = 5; // group 10, slot 1
    PutPresent(bytes, 5, true);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 4, 10, 1), 5);
    // One byte per slot puts group 3, slot 4 at offset 100. Record 249 is returned although the
    // list length passed is 80, so that limit does not apply to this kind; 250 is the first number
    // refused.
    bytes[0x1000 + 0xAC * 512 + 3 * 32 + 4] = 249;
    bytes[0x1000 + 0xAC * 512 + 3 * 32 + 5] = 250;
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 1, 3, 4), 249);
    EXPECT_EQ(GetGroupMemberChannel(bytes, 80, 1, 3, 5), kNoListChannel);

    EXPECT_FALSE(IsListChannelPresent(bytes, 0xFFFF));
    EXPECT_TRUE(IsListChannelPresent(bytes, 5));
}

TEST(LtrGroupRules, DecodeLedModeWithoutColourAndSignalingClearsTheLed)
{
    auto image = MakeRuleImage();
    LtrGroupDATA record(image->data(), 249);
    // Group records are 32 bytes each, so record 249 starts at 0x18F20.
    const int base = 0x17000 + 32 * 249;
    record.SetDecodeLedMode(kDecodeLedModeNoColour);
    // The mode sits in bits 4 to 6 and the colour in the low bits: 0x10 is mode 1 with no colour,
    // which the getter reports as its own value.
    EXPECT_EQ(image->at(base + 7), 0x10);
    EXPECT_EQ(record.GetDecodeLedMode(), kDecodeLedModeNoColour);
    record.SetDecodeLedMode(2);
    EXPECT_EQ(image->at(base + 7), 0x23); // a lit mode without colour gets both colour bits
    record.SetSignalingType(kSignalingTwoTone);
    // Only the mode bits are checked after the signalling change; the colour bits are left out of
    // the mask.
    EXPECT_EQ(image->at(base + 7) & 0x70, 0);

    record.SetRxId(12);
    record.SetTxId(13);
    EXPECT_EQ(image->at(base + 0x0E), 12);
    EXPECT_EQ(image->at(base + 0x0F), 13);
    record.SetAniType(kAniTypeMdc1200);
    // As in a channel record, MDC signalling clears the ANI type set just before it.
    record.SetSignalingType(kSignalingMdc1200);
    EXPECT_EQ(image->at(base + 2) & 0xC0, 0);
}

} // namespace

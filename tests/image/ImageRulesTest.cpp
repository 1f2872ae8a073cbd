/*
 * These tests check the rules that adjust or query a radio image as a whole: band edges, channel
 * steps, power levels, key functions, one-group mode, the password and the tuning singles. Each
 * test builds a blank image, writes just the bytes a rule reads, calls the rule on the raw data
 * and compares the result with hand-worked values. Several tests also keep a copy of the image,
 * put the bytes that may change back to their old values and compare the two, which shows that the
 * rule wrote nothing else. The image offsets are spelled out here through Page, independently of
 * the code under test.
 */
#include "image/ImageRules.h"
#include "core/ProgramGlobals.h"
#include "support/AccessLevelGuard.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Pages are 512 bytes and page 0 starts at image offset 0x1000, so Page(1, 0x120) is 0x1000 +
// 0x200 + 0x120 = 0x1320. The offset may run past 511: the channel and group tests pass a whole
// table offset and let it carry into later pages.
constexpr int Page(int page, int offset)
{
    return 0x1000 + page * 512 + offset;
}

constexpr int kUpperEdge = Page(0, 0x27); // big-endian, units of 100 kHz
constexpr int kLowerEdge = Page(0, 0x25);
// The forbidden-step flags are the upper four bits of this byte; the step test fills the lower
// four with ones.
constexpr int kChannelStep = Page(0, 0x50);
constexpr int kKeyFunctions = Page(1, 0x120);
constexpr int kPowerOnCondition = Page(1, 0x100);
constexpr int kOneGroupModeByte = Page(1, 0x10C); // bit 1
constexpr int kEmergencyRevert = Page(1, 0x1C0);  // bits 4-7
constexpr int kPassword = Page(1, 0x1E1);
constexpr int kDecodeRecords = Page(0x0D, 0); // 32 bytes each, Scan in byte 7 bits 6-7
constexpr int kTuningSingles = Page(0x4F, 0);
constexpr int kTuningPoint7 = Page(0x4F, 0x40 + 7 * 24);

// The high byte goes first: 5270 is 0x1496 and is stored as 0x14, 0x96. Values above 0xFFFF lose
// their upper bits.
void PutBigEndian16(RadioImage& image, int offset, int value)
{
    image[offset] = static_cast<Byte>(value >> 8);
    image[offset + 1] = static_cast<Byte>(value & 0xFF);
}

int BigEndian16(const RadioImage& image, int offset)
{
    return image[offset] << 8 | image[offset + 1];
}

// At normal level the edges 5270 and 5200 (527.0 and 520.0 MHz) both come down to 5120. The limit
// is not a plain maximum, since 5271 is above both and must stay. The two higher levels keep the
// same edges as written.
TEST(ImageRules, UhfUpperEdgeIsLimitedAtNormalLevel)
{
    struct Case {
        int level, edge, expected;
    };
    const Case cases[] = {
        {kAccessNormal, 5270, 5120}, {kAccessNormal, 5200, 5120},   {kAccessNormal, 5271, 5271},
        {kAccessNormal, 5120, 5120}, {kAccessEngineer, 5270, 5270}, {kAccessManufacture, 5200, 5200},
    };
    for (const Case& c : cases) {
        // The guard is declared inside the loop so that its lifetime covers exactly one case and
        // its call to the rule.
        AccessLevelGuard level(c.level);
        auto image = MakeBlankImage();
        PutBigEndian16(*image, kUpperEdge, c.edge);
        LimitUhfUpperEdge(image->data());
        EXPECT_EQ(BigEndian16(*image, kUpperEdge), c.expected) << c.level << " " << c.edge;
    }
}

// The return value says whether the input was already inside, and the frequency is corrected in
// place. Both edges count as inside, so 470.0 returns true while 470.00001 returns false and
// becomes 470.0.
TEST(ImageRules, FrequencyIsClampedToInclusiveBandEdges)
{
    auto image = MakeBlankImage();
    PutBigEndian16(*image, kLowerEdge, 4000);
    PutBigEndian16(*image, kUpperEdge, 4700);
    struct Case {
        double in, out;
        bool inside;
    };
    const Case cases[] = {
        {470.0, 470.0, true},      {400.0, 400.0, true},   {435.5, 435.5, true},
        {470.00001, 470.0, false}, {399.99, 400.0, false}, {0.0, 400.0, false},
    };
    for (const Case& c : cases) {
        double mhz = c.in;
        EXPECT_EQ(ClampToBandEdges(image->data(), mhz), c.inside) << c.in;
        EXPECT_DOUBLE_EQ(mhz, c.out) << c.in;
    }
}

TEST(ImageRules, FrequencyIsRoundedUpToTheNearestPermittedStep)
{
    struct Case {
        int forbidden; // CH Step flags
        std::int64_t in, out;
    };
    // A set flag forbids steps. With 8 and 4 set, 150,003,000 can go to 150,005,000 or
    // 150,006,250, and the smaller rise wins. Adding flag 2 rules out both of these, and the
    // result moves on to 150,010,000. An input already on a permitted grid stays, and so does any
    // input when all four flags are set.
    const Case cases[] = {
        {0, 150'003'000, 150'003'750}, // 1,250 Hz step, 750 Hz up
        {0, 150'000'000, 150'000'000},
        {8, 150'003'000, 150'005'000}, // 1,250 Hz not permitted: 2,500 Hz step
        {8 | 4, 150'003'000, 150'005'000},
        {8 | 4 | 2, 150'003'000, 150'010'000},
        {8 | 4 | 1, 150'003'000, 150'005'000}, // 5,000 Hz is nearer than 6,250 Hz
        {1, 150'006'250, 150'006'250},         // on the 6,250 Hz grid
        {15, 150'003'000, 150'003'000},        // no step permitted
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        (*image)[kChannelStep] = static_cast<Byte>(c.forbidden << 4 | 0x0F);
        EXPECT_EQ(RoundToChannelStep(image->data(), c.in), c.out) << c.forbidden << " " << c.in;
    }
}

// Power(H) not used, Power(H), Power(L) before, Power(L) after.
struct PowerCase {
    int highNotUsed, high, low, expected;
};
// The rows fit one rule: Power(L) is raised to at least Power(H) + 1, capped at 3, and is never
// lowered. High 2 with low 1 gives 3, high 1 with low 0 gives 2, and high 0 with low 3 keeps 3.
const PowerCase kPowerCases[] = {
    {0, 2, 1, 3}, {1, 0, 0, 1}, {1, 3, 3, 3}, {0, 0, 0, 1}, {0, 0, 3, 3},
    {0, 1, 1, 2}, {0, 1, 0, 2}, {0, 3, 2, 3}, {0, 2, 3, 3},
};

TEST(ImageRules, ChannelLowPowerStaysWithinTheHighLevelsRange)
{
    constexpr int kChannel = 639;
    // Channel records are 64 bytes. A high channel number is used because a wrong stride would
    // then miss the record by a wide margin. Bit 0 of the record's first byte is the not-used
    // flag, and byte 3 holds Power(H) in bits 6-7 and Power(L) in bits 4-5.
    const int record = Page(0x58, kChannel * 64);
    for (const PowerCase& c : kPowerCases) {
        auto image = MakeBlankImage(0x00);
        (*image)[record] = static_cast<Byte>(0x5A | c.highNotUsed);
        (*image)[record + 3] = static_cast<Byte>(c.high << 6 | c.low << 4 | 0x0F);
        const RadioImage before = *image;
        ClampChannelLowPower(kChannel, image->data());
        EXPECT_EQ((*image)[record + 3], static_cast<Byte>(c.high << 6 | c.expected << 4 | 0x0F))
            << c.highNotUsed << c.high << c.low;
        (*image)[record + 3] = before[record + 3];
        EXPECT_EQ(*image, before) << "only Power(L) changes";
    }
}

TEST(ImageRules, LtrGroupLowPowerStaysWithinTheHighLevelsRange)
{
    constexpr int kRecord = 249;
    // The same power table applies to the 32-byte group records, but the bits sit elsewhere: the
    // not-used flag is bit 2 of byte 0, and both power levels are in byte 1.
    const int record = Page(0xB0, kRecord * 32);
    for (const PowerCase& c : kPowerCases) {
        auto image = MakeBlankImage(0x00);
        (*image)[record] = static_cast<Byte>(0xF1 | c.highNotUsed << 2);
        (*image)[record + 1] = static_cast<Byte>(c.high << 6 | c.low << 4 | 0x0F);
        const RadioImage before = *image;
        ClampLtrGroupLowPower(kRecord, image->data());
        EXPECT_EQ((*image)[record + 1], static_cast<Byte>(c.high << 6 | c.expected << 4 | 0x0F))
            << c.highNotUsed << c.high << c.low;
        (*image)[record + 1] = before[record + 1];
        EXPECT_EQ(*image, before) << "only Power(L) changes";
    }
}

// Keys come in two banks of 16, and a key type loses the same positions in each. Type 1 loses 14
// and 15 of each bank, type 0 loses 10 to 15, and types 2 and 15 lose none.
TEST(ImageRules, KeysAKeypadLacksLoseTheirFunction)
{
    struct Case {
        int keyType;
        std::array<int, 32> expectedZero; // 1 where the key function becomes 0
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
        {2, {}},
        {15, {}},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        // Functions run from 1 to 32, so no key starts at 0 and a cleared key cannot be mistaken
        // for an untouched one.
        for (int key = 0; key < 32; ++key)
            (*image)[kKeyFunctions + key] = static_cast<Byte>(key + 1);
        const RadioImage before = *image;
        ClearAbsentKeyFunctions(c.keyType, image->data());
        for (int key = 0; key < 32; ++key) {
            EXPECT_EQ((*image)[kKeyFunctions + key], c.expectedZero[key] ? 0 : key + 1)
                << "type " << c.keyType << " key " << key;
            (*image)[kKeyFunctions + key] = before[kKeyFunctions + key];
        }
        EXPECT_EQ(*image, before) << "nothing but key functions changes";
    }
}

// Firmware 1.10 with the one-group mode switch on or off.
std::unique_ptr<RadioImage> MakeOneGroupImage(bool oneGroupMode)
{
    auto image = MakeBlankImage(0x00);
    (*image)[0] = 0x01;
    (*image)[1] = 0x10;
    (*image)[kOneGroupModeByte] = oneGroupMode ? 0x02 : 0x00;
    return image;
}

TEST(ImageRules, OneGroupModeDropsGroupChangingFunctions)
{
    // Only these keys may be cleared, and only when they hold 48 or 51. Function 50 survives on a
    // listed key, and 48 survives on key 6, which is not listed.
    constexpr int kClearedKeys[] = {0,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15,
                                    16, 18, 19, 20, 21, 26, 27, 28, 29, 30, 31};
    auto image = MakeOneGroupImage(true);
    for (int key = 0; key < 32; ++key)
        (*image)[kKeyFunctions + key] = key % 3 == 0 ? 48 : key % 3 == 1 ? 51 : 50;
    (*image)[kPowerOnCondition] = 5;
    (*image)[kEmergencyRevert] = 0x2 << 4 | 0x07;
    for (int r = 0; r < 32; ++r)
        (*image)[kDecodeRecords + r * 32 + 7] = static_cast<Byte>((r % 4) << 6 | 0x3F);

    // One call has to handle keys, power-on condition, emergency revert and decode records. The
    // ones written into the neighbouring low bits show that a partial-byte change, such as revert
    // 2 to 3 (0x27 to 0x37), keeps the rest.
    ApplyOneGroupMode(image->data());

    for (int key = 0; key < 32; ++key) {
        const int original = key % 3 == 0 ? 48 : key % 3 == 1 ? 51 : 50;
        const bool listed =
            std::find(std::begin(kClearedKeys), std::end(kClearedKeys), key) != std::end(kClearedKeys);
        EXPECT_EQ((*image)[kKeyFunctions + key], listed && original != 50 ? 0 : original) << "key " << key;
    }
    EXPECT_EQ((*image)[kPowerOnCondition], 0);
    EXPECT_EQ((*image)[kEmergencyRevert], 0x3 << 4 | 0x07);
    for (int r = 0; r < 32; ++r) {
        // Only Scan value 2 becomes 3; values 0, 1 and 3 stay as they are.
        const int scan = r % 4 == 2 ? 3 : r % 4;
        EXPECT_EQ((*image)[kDecodeRecords + r * 32 + 7], scan << 6 | 0x3F) << "record " << r;
    }
}

TEST(ImageRules, OneGroupModeLeavesOtherValuesAndDecodeScanWhenTheModeIsOff)
{
    struct Case {
        int powerOn, revert, expectedPowerOn, expectedRevert;
    };
    // With the switch off, power-on values 3 and 16 still become 0 and revert 2 still becomes 3,
    // so these two rules do not depend on the mode. Only the decode Scan of 2 has to stay.
    const Case cases[] = {{3, 2, 0, 3}, {16, 1, 0, 1}, {4, 3, 4, 3}, {2, 0, 2, 0}};
    for (const Case& c : cases) {
        auto image = MakeOneGroupImage(false);
        (*image)[kPowerOnCondition] = static_cast<Byte>(c.powerOn);
        (*image)[kEmergencyRevert] = static_cast<Byte>(c.revert << 4);
        (*image)[kDecodeRecords + 7] = 2 << 6;
        ApplyOneGroupMode(image->data());
        EXPECT_EQ((*image)[kPowerOnCondition], c.expectedPowerOn) << c.powerOn;
        EXPECT_EQ((*image)[kEmergencyRevert] >> 4, c.expectedRevert) << c.revert;
        EXPECT_EQ((*image)[kDecodeRecords + 7], 2 << 6) << "decode Scan changes only in one-group mode";
    }
}

TEST(ImageRules, RadioPasswordMatchesAllSixDigitsInOrder)
{
    auto image = MakeBlankImage();
    (*image)[kPassword] = 0x12;
    (*image)[kPassword + 1] = 0x34;
    (*image)[kPassword + 2] = 0x56;
    struct Case {
        std::array<int, 6> digits;
        bool expected;
    };
    // Digits are stored two to a byte, high half first, so 0x12 0x34 0x56 reads 1 to 6. The last
    // case passes 0x16 as a digit: its low half is 6, and it must still fail, so digits are
    // compared whole and not cut to four bits.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, true},  {{1, 2, 3, 4, 5, 7}, false}, {{0, 2, 3, 4, 5, 6}, false},
        {{2, 1, 3, 4, 5, 6}, false}, {{6, 5, 4, 3, 2, 1}, false}, {{1, 2, 3, 4, 5, 0x16}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRadioPassword(c.digits, image->data()), c.expected);
}

TEST(ImageRules, TuningPoint7BecomesTheSingleValues)
{
    auto image = MakeBlankImage(0xEE);
    // Type t of a point record sits at byte 0x02 + (t - 1) for t 1-5 and 0x08 + (t - 6) for t 6-17.
    for (int t = 1; t <= 17; ++t) {
        // The layout skips offset 0x07: type 5 lands on 0x06 and type 6 on 0x08, up to type 17 on
        // 0x13.
        const int at = t <= 5 ? 0x02 + (t - 1) : 0x08 + (t - 6);
        (*image)[kTuningPoint7 + at] = static_cast<Byte>(t);
    }
    // The expected image starts as a copy that includes the point record, so the final comparison
    // also catches a change to the source.
    RadioImage expected = *image;
    for (int t = 1; t <= 17; ++t)
        expected[kTuningSingles + (t <= 5 ? 0x02 + (t - 1) : 0x08 + (t - 6))] = static_cast<Byte>(t);

    CopyTuningPoint7Values(image->data());

    EXPECT_EQ(*image, expected) << "the checksum bytes, offset 0x07 and the points stay as they were";
}

} // namespace

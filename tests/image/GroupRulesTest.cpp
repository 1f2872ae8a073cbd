/*
 * Tests the rules that tie channels, groups and the Pri-1 channel together in the flash image.
 * Each test lays out an image through small raw helpers, runs one or more rules on it and reads
 * the bytes back with the same helpers, so the expected layout does not depend on the code under
 * test. MakeImage supplies the capacity, the group count and the selector type, which between them
 * decide which groups, slots and channels count. Group types, channel bits and members are then
 * planted on top, and they must be in place before the rule is called.
 */
#include "image/GroupRules.h"
#include "core/ProgramGlobals.h"
#include "support/AccessLevelGuard.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Raw places the rules work on, restated from the radio's memory layout.
constexpr int kGroupCountByte = 0x1000 + 0x1C;
// Counts blocks of eight channels: 4 means channels 0 to 31. The member rules treat 64 as 640
// channels, not 512.
constexpr int kCapacityByte = 0x1000 + 0x1D;
// The selector type sits from bit 4 upwards; type 2 limits a group to sixteen usable slots.
constexpr int kSelectorByte = 0x1000 + 0x1F;
// One bit per channel, most significant bit first, where a set bit means the channel is empty. An
// erased image therefore has no channels at all.
constexpr int kChannelBits = 0x1000 + 0x4E * 512;
// Same bit order and meaning for groups: a set bit marks an empty group.
constexpr int kGroupEmptyBits = kChannelBits + 0x80;
constexpr int kPri1Low = 0x1000 + 512 + 0x103;
constexpr int kPri1High = 0x1000 + 512 + 0x104;
constexpr int kLtrPri1Group = 0x1000 + 512 + 0xD0;
constexpr int kLtrPri1Record = 0x1000 + 512 + 0xD1;
constexpr int kLowerMembers = 0x4E0;               // groups 0-7, 64 bytes each
constexpr int kUpperMembers = 0x1000 + 0x39 * 512; // groups 8-31, 64 bytes each
constexpr int kLtrMembers = 0x1000 + 0xAC * 512;   // one byte per slot
// One byte per group with the type in its upper nibble, used by the newer firmware.
constexpr int kNewGroupTypes = 0x880;
// One bit per group, used by the older firmware: a set bit gives type 0, a clear bit type 4.
constexpr int kOldGroupTypes = 0x870;

// Groups live in two separate areas, so group 8 does not follow group 7 in the image. Group 7 slot
// 31 is at 0x4E0 + 448 + 62 = 0x6DE, while group 8 slot 0 is at 0x8200. This is why many tests use
// one group from each side of the boundary.
int MemberOffset(int group, int slot)
{
    return group < 8 ? kLowerMembers + group * 64 + slot * 2 : kUpperMembers + (group - 8) * 64 + slot * 2;
}

// Stored low byte first: channel 600 is 0x0258 and becomes 0x58, 0x02. An empty slot is 0xFFFF.
void PutMember(RadioImage& image, int group, int slot, int channel)
{
    image[MemberOffset(group, slot)] = static_cast<Byte>(channel & 0xFF);
    image[MemberOffset(group, slot) + 1] = static_cast<Byte>(channel >> 8);
}

int Member(const RadioImage& image, int group, int slot)
{
    return image[MemberOffset(group, slot)] | image[MemberOffset(group, slot) + 1] << 8;
}

std::vector<int> Members(const RadioImage& image, int group)
{
    std::vector<int> members;
    for (int s = 0; s < 32; ++s)
        members.push_back(Member(image, group, s));
    return members;
}

// Bit 0 is the top bit of the first byte: n = 10 gives byte 1 and a shift of 7 - 2 = 5. PutBit
// reaches the same bit with 0x80 >> 2 = 0x20, and the two must stay in step.
int Bit(const RadioImage& image, int base, int n)
{
    return image[base + n / 8] >> (7 - n % 8) & 1;
}

void PutBit(RadioImage& image, int base, int n, int value)
{
    const Byte mask = static_cast<Byte>(0x80 >> n % 8);
    image[base + n / 8] = static_cast<Byte>(value ? image[base + n / 8] | mask : image[base + n / 8] & ~mask);
}

void MakeChannelExist(RadioImage& image, int channel)
{
    // Clearing the bit is what makes a channel exist.
    PutBit(image, kChannelBits, channel, 0);
}

// Firmware 1.<minor>.0.0, BCD as the radio keeps it.
void SetFirmware(RadioImage& image, int minor)
{
    image[0] = 0x01;
    // Tens go in the upper nibble and units in the lower, so 12 is stored as 0x12. This holds for
    // minor numbers up to 99.
    image[1] = static_cast<Byte>(minor / 10 << 4 | minor % 10);
    image[4] = 0x00;
    image[5] = 0x00;
}

void SetGroupTypeNibble(RadioImage& image, int group, int type)
{
    // The lower nibble is kept, as the type owns just the upper half of the byte.
    image[kNewGroupTypes + group] = static_cast<Byte>(type << 4 | (image[kNewGroupTypes + group] & 0x0F));
}

// A blank image (every channel empty, every slot empty, firmware reading as new) with the given layout.
std::unique_ptr<RadioImage> MakeImage(int capacity, int groups, int selectorType = 0)
{
    auto image = MakeBlankImage();
    (*image)[kCapacityByte] = static_cast<Byte>(capacity);
    (*image)[kGroupCountByte] = static_cast<Byte>(groups);
    (*image)[kSelectorByte] = static_cast<Byte>(selectorType << 4);
    return image;
}

TEST(GroupRules, GroupTypeFollowsTheFirmwareVersion)
{
    auto image = MakeImage(64, 32);
    // Minor 9 selects the nibble table. Group 5 was not given a type, so its nibble is 0xF and
    // must be turned into 0.
    SetFirmware(*image, 9);
    SetGroupTypeNibble(*image, 3, 1);
    SetGroupTypeNibble(*image, 4, 4);
    EXPECT_EQ(GetGroupType(3, image->data()), 1);
    EXPECT_EQ(GetGroupType(4, image->data()), 4);
    EXPECT_EQ(GetGroupType(5, image->data()), 0) << "an erased nibble reads as conventional";

    // Minor 8 selects the bit table on the same image. Group 3 still has nibble 1 there, so a
    // result of 0 shows that the nibble is no longer looked at.
    SetFirmware(*image, 8);
    PutBit(*image, kOldGroupTypes, 3, 1);
    PutBit(*image, kOldGroupTypes, 4, 0);
    EXPECT_EQ(GetGroupType(3, image->data()), 0);
    EXPECT_EQ(GetGroupType(4, image->data()), 4);
}

TEST(GroupRules, MaxGroupMembersIsTheSmallerOfCapacityAndSelector)
{
    struct Case {
        int capacity, selector, expected;
    };
    // Capacity 1 means eight channels, so no more than eight members, even where the selector
    // allows sixteen. Capacity 0 gives 0, and 255 is held to the 32 slots a group has.
    const Case cases[] = {{64, 0, 32}, {64, 2, 16}, {1, 0, 8}, {1, 2, 8}, {0, 0, 0}, {255, 0, 32}};
    for (const Case& c : cases) {
        auto image = MakeImage(c.capacity, 32, c.selector);
        EXPECT_EQ(GetMaxGroupMembers(image->data()), c.expected) << c.capacity << "/" << c.selector;
    }
}

TEST(GroupRules, GroupEmptyFlagsCountEverySlotOfGroupsInUse)
{
    auto image = MakeImage(64, 3, 2);
    PutMember(*image, 0, 31, 5); // beyond the 16 usable slots, yet the group is not empty
    PutMember(*image, 2, 0, 7);
    PutMember(*image, 20, 0, 9); // a group beyond the group count counts as empty
    for (int g = 0; g < 32; ++g)
        PutBit(*image, kGroupEmptyBits, g, g == 20 ? 0 : 1);

    UpdateGroupEmptyFlags(image->data());

    // The flags of groups 0, 2 and 20 were planted with the opposite value, so these checks pass
    // only if the update rewrites them in both directions.
    EXPECT_EQ(Bit(*image, kGroupEmptyBits, 0), 0);
    EXPECT_EQ(Bit(*image, kGroupEmptyBits, 1), 1);
    EXPECT_EQ(Bit(*image, kGroupEmptyBits, 2), 0);
    EXPECT_EQ(Bit(*image, kGroupEmptyBits, 20), 1);
}

TEST(GroupRules, RemoveChannelEmptiesItsSlotsInLowerAndUpperGroups)
{
    // Groups 0 and 25 lie in different member areas; channel 101 next to a removed entry must
    // stay, and the emptied slot is not closed up.
    auto image = MakeImage(64, 32);
    PutMember(*image, 0, 3, 100);
    PutMember(*image, 0, 4, 101);
    PutMember(*image, 25, 31, 100);
    RemoveChannelFromGroups(image->data(), 100);
    EXPECT_EQ(Member(*image, 0, 3), 0xFFFF);
    EXPECT_EQ(Member(*image, 0, 4), 101);
    EXPECT_EQ(Member(*image, 25, 31), 0xFFFF);

    // None of these is a channel: 640 is one past the last, and 0xFFFF is the value of an empty
    // slot. The whole image is compared, so not a byte may change.
    for (int channel : {640, 0xFFFF, -1}) {
        const RadioImage before = *image;
        RemoveChannelFromGroups(image->data(), channel);
        EXPECT_EQ(*image, before) << channel;
    }
}

TEST(GroupRules, PurgeKeepsOnlyMembersThatMayStand)
{
    // Capacity 64 counts as 640 channels for members; channel 600 exists, 601 does not.
    auto image = MakeImage(64, 2);
    MakeChannelExist(*image, 600);
    MakeChannelExist(*image, 3);
    PutMember(*image, 0, 0, 600);
    PutMember(*image, 0, 1, 601);
    PutMember(*image, 1, 31, 3);
    PutMember(*image, 9, 0, 3); // group 9 is beyond the group count
    // Channel 3 exists, so its entry in group 9 goes because of the group count alone, whereas 601
    // goes because the channel does not exist.
    PurgeInvalidGroupMembers(image->data());
    EXPECT_EQ(Member(*image, 0, 0), 600);
    EXPECT_EQ(Member(*image, 0, 1), 0xFFFF);
    EXPECT_EQ(Member(*image, 1, 31), 3);
    EXPECT_EQ(Member(*image, 9, 0), 0xFFFF);
}

TEST(GroupRules, PurgeHonoursSmallCapacityAndSixteenSlotSelector)
{
    auto small = MakeImage(4, 1);
    // Both channels exist as far as their bits go, so capacity is the only thing that separates 31
    // from 32.
    MakeChannelExist(*small, 31);
    MakeChannelExist(*small, 32);
    PutMember(*small, 0, 0, 31);
    PutMember(*small, 0, 1, 32);
    PurgeInvalidGroupMembers(small->data());
    EXPECT_EQ(Member(*small, 0, 0), 31);
    EXPECT_EQ(Member(*small, 0, 1), 0xFFFF) << "channel 32 is beyond 4 x 8 channels";

    // With twelve groups, 0 and 11 are the first and last in use and lie in different areas. Slot
    // 15 is the last usable one and slot 16 the first beyond, and both hold a channel that exists.
    auto selector = MakeImage(64, 12, 2);
    MakeChannelExist(*selector, 1);
    for (int g : {0, 11}) {
        PutMember(*selector, g, 15, 1);
        PutMember(*selector, g, 16, 1);
    }
    PurgeInvalidGroupMembers(selector->data());
    for (int g : {0, 11}) {
        EXPECT_EQ(Member(*selector, g, 15), 1) << g;
        EXPECT_EQ(Member(*selector, g, 16), 0xFFFF) << g;
    }
}

TEST(GroupRules, ChannelsBeyondCapacityAreMarkedEmpty)
{
    auto large = MakeImage(64, 1);
    // All channels start as existing, so a set bit afterwards can only come from the rule.
    for (int ch = 0; ch < 640; ++ch)
        MakeChannelExist(*large, ch);
    MarkChannelsBeyondCapacityEmpty(large->data());
    EXPECT_EQ(Bit(*large, kChannelBits, 639), 0) << "capacity 64 counts as 640 channels";

    auto small = MakeImage(4, 1);
    for (int ch = 0; ch < 640; ++ch)
        MakeChannelExist(*small, ch);
    MarkChannelsBeyondCapacityEmpty(small->data());
    EXPECT_EQ(Bit(*small, kChannelBits, 31), 0);
    // ASSERT stops at the first wrong channel; otherwise one mistake could print up to 608
    // failures.
    for (int ch = 32; ch < 640; ++ch)
        ASSERT_EQ(Bit(*small, kChannelBits, ch), 1) << ch;
    EXPECT_EQ(Bit(*small, kGroupEmptyBits, 0), 1) << "group bits untouched (still erased)";
}

TEST(GroupRules, CompactMovesMembersForwardAndKeepsSixteen)
{
    auto image = MakeImage(64, 32);
    std::vector<int> expected;
    // Group 12 gets one run at the end of the group, group 2 two runs with slots 10 to 21 empty
    // between them. Twenty members each, so four have to be dropped.
    for (int i = 0; i < 20; ++i) {
        PutMember(*image, 12, 31 - i, 100 + i); // slots 12-31, highest channel first
        PutMember(*image, 2, i + (i >= 10 ? 12 : 0), 200 + i);
    }
    CompactGroupMembers(image->data(), 12);
    CompactGroupMembers(image->data(), 2);
    const std::vector<int> members12 = Members(*image, 12);
    const std::vector<int> members2 = Members(*image, 2);
    for (int s = 0; s < 32; ++s) {
        // Order is kept and the front wins: group 12 starts with 119 from slot 12 and ends at 104,
        // losing 103 to 100. Group 2 keeps 200 to 215, and the remaining slots must be empty.
        EXPECT_EQ(members12[s], s < 16 ? 119 - s : 0xFFFF) << s;
        EXPECT_EQ(members2[s], s < 16 ? 200 + s : 0xFFFF) << s;
    }
}

// Packed: the KR-Trunk groups in use, and every group in use while the rotary switch selects groups
// (Rotary SW Action 1, flash page 1 offset 0xA0 bits 4-5); never a group beyond the group count.
TEST(GroupRules, LimitedGroupsInUseArePacked)
{
    constexpr int kRotarySwByte = 0x1000 + 512 + 0xA0;
    struct Case {
        const char* what;
        int rotarySwAction;
        std::vector<int> packedGroups; // of groups 0-3, with 3 beyond the count and 1 KR-Trunk
    };
    const Case cases[] = {
        {"Encoder", 2, {1}},
        {"SW", 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = MakeImage(64, 3);
        // Without this version the type nibbles planted below would not be a firm basis: the older
        // firmware reads the bit table.
        SetFirmware(*image, 9);
        (*image)[kRotarySwByte] = static_cast<Byte>(c.rotarySwAction << 4);
        SetGroupTypeNibble(*image, 1, 4);
        // A lone member in slot 5 shows packing plainly: it either moves to slot 0 or stays where
        // it is.
        for (int group = 0; group < 4; ++group)
            PutMember(*image, group, 5, 10 + group);
        CompactLimitedGroups(image->data());
        for (int group = 0; group < 4; ++group) {
            const bool packed = std::ranges::count(c.packedGroups, group) > 0;
            EXPECT_EQ(Member(*image, group, 0), packed ? 10 + group : 0xFFFF) << group;
            // Checks that packing moves the member and leaves no second copy behind in slot 5.
            EXPECT_EQ(Member(*image, group, 5), packed ? 0xFFFF : 10 + group) << group;
        }
    }
}

TEST(GroupRules, ChannelInAnyGroupLooksOnlyAtUsableSlotsOfGroupsInUse)
{
    auto image = MakeImage(64, 2, 2);
    PutMember(*image, 1, 15, 40);
    PutMember(*image, 1, 16, 41); // beyond the 16 usable slots
    PutMember(*image, 2, 0, 42);  // beyond the group count
    EXPECT_TRUE(IsChannelInAnyGroup(image->data(), 40));
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 41));
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 42));
    // The groups are full of 0xFFFF slots, so a plain comparison of values would find a match.
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 0xFFFF)) << "empty slots are not a channel";
}

TEST(GroupRules, LtrGroupSlotsAreNotChannelsWhereLtrIsAvailable)
{
    auto image = MakeImage(64, 2);
    SetGroupTypeNibble(*image, 1, 1);
    PutMember(*image, 1, 0, 40);
    {
        // The inner braces end this guard before the next one is created, so the two levels do not
        // overlap.
        AccessLevelGuard level(kAccessNormal);
        EXPECT_TRUE(IsChannelInAnyGroup(image->data(), 40)) << "standard firmware has no LTR groups";
    }
    AccessLevelGuard level(kAccessManufacture);
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 40));
}

TEST(GroupRules, LtrRecordIsFoundOnlyInLtrTypeGroups)
{
    auto image = MakeImage(64, 32);
    SetGroupTypeNibble(*image, 3, 1);
    (*image)[kLtrMembers + 3 * 32 + 5] = 7;
    (*image)[kLtrMembers + 1 * 32 + 0] = 9; // group 1 is not of the LTR type
    (*image)[kLtrMembers + 3 * 32 + 6] = 250;

    // Both start at 0, a valid group and slot, so the 255 expected for a record that is not found
    // has to be written by the function.
    int group = 0, slot = 0;
    FindLtrRecordSlot(image->data(), 7, group, slot);
    EXPECT_EQ(group, 3);
    EXPECT_EQ(slot, 5);
    // Record 9 is present in group 1, but that group's erased nibble reads as type 0, so the
    // search must pass it by.
    FindLtrRecordSlot(image->data(), 9, group, slot);
    EXPECT_EQ(group, 255);
    EXPECT_EQ(slot, 255);
    // Cut to one byte, 0xFFFF would equal an erased slot of group 3; it must not count as found
    // there.
    FindLtrRecordSlot(image->data(), 0xFFFF, group, slot);
    EXPECT_EQ(group, 255);

    EXPECT_TRUE(IsLtrRecordInGroup(7, image->data()));
    EXPECT_FALSE(IsLtrRecordInGroup(9, image->data()));
    EXPECT_FALSE(IsLtrRecordInGroup(250, image->data())) << "record numbers end at 249";
}

TEST(GroupRules, FirstConventionalGroupIsTypeZeroOrFour)
{
    auto image = MakeImage(64, 32);
    for (int g = 0; g < 32; ++g)
        SetGroupTypeNibble(*image, g, 1);
    EXPECT_EQ(FindFirstConventionalGroup(image->data()), -1);
    // Group 9 also qualifies with type 0, but the lowest group number wins, whichever of the two
    // types it has.
    SetGroupTypeNibble(*image, 6, 4);
    SetGroupTypeNibble(*image, 9, 0);
    EXPECT_EQ(FindFirstConventionalGroup(image->data()), 6);
}

// The Pri-1 channel has two forms, a conventional channel number and an LTR group with its record.
// Keeping all four bytes together lets a test see both what was written and what was cleared.
struct Pri1Bytes {
    int low, high, ltrGroup, ltrRecord;
    bool operator==(const Pri1Bytes&) const = default;
};

Pri1Bytes ReadPri1(const RadioImage& image)
{
    return {image[kPri1Low], image[kPri1High], image[kLtrPri1Group], image[kLtrPri1Record]};
}

void WritePri1(RadioImage& image, const Pri1Bytes& p)
{
    image[kPri1Low] = static_cast<Byte>(p.low);
    image[kPri1High] = static_cast<Byte>(p.high);
    image[kLtrPri1Group] = static_cast<Byte>(p.ltrGroup);
    image[kLtrPri1Record] = static_cast<Byte>(p.ltrRecord);
}

TEST(GroupRules, SetPriorityChannelKeepsOneForm)
{
    auto image = MakeImage(64, 32);
    SetGroupTypeNibble(*image, 4, 1);
    (*image)[kLtrMembers + 4 * 32 + 2] = 11;

    struct Case {
        bool conventional;
        int number;
        Pri1Bytes before, after;
    };
    // Storing a real number in one form clears the other: 600 is written as 0x58, 0x02 and both
    // LTR bytes become 0xFF. Storing 0xFFFF clears just the form named and leaves the other alone.
    // For an LTR record the group is looked up, so 11 gets group 4, while 7 is in no group and is
    // stored with group 255.
    const Case cases[] = {
        {true, 600, {0xFF, 0xFF, 4, 11}, {0x58, 0x02, 0xFF, 0xFF}},
        {true, 0xFFFF, {0x58, 0x02, 4, 11}, {0xFF, 0xFF, 4, 11}},
        {false, 11, {0x58, 0x02, 0xFF, 0xFF}, {0xFF, 0xFF, 4, 11}},
        {false, 7, {0x58, 0x02, 0xFF, 0xFF}, {0xFF, 0xFF, 255, 7}}, // in no LTR group
        {false, 0xFFFF, {0x58, 0x02, 4, 11}, {0x58, 0x02, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        WritePri1(*image, c.before);
        SetPriorityChannel(c.conventional, c.number, image->data());
        EXPECT_EQ(ReadPri1(*image), c.after) << c.conventional << " " << c.number;
    }
}

TEST(GroupRules, ValidatePriorityChannelDropsWhatNoLongerStands)
{
    auto image = MakeImage(64, 2);
    MakeChannelExist(*image, 600);
    MakeChannelExist(*image, 500);
    // Both channels exist and are members of group 0, so 600 can fail only for its number, at or
    // above 512.
    PutMember(*image, 0, 0, 600);
    PutMember(*image, 0, 1, 500);
    SetGroupTypeNibble(*image, 1, 1);
    (*image)[kLtrMembers + 1 * 32 + 3] = 11;

    struct Case {
        const char* what;
        Pri1Bytes before, after;
    };
    // In the second row the stored group 0 is wrong for record 11 and is replaced by group 1,
    // where the record is found. In the third, a valid conventional channel wins and the LTR form
    // is cleared, although that form was valid too.
    const Case cases[] = {
        // The member rules count capacity 64 as 640 channels, the Pri-1 check does not.
        {"600 beyond 8 x 64", {0x58, 0x02, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"600 dropped, LTR 11 regains its group", {0x58, 0x02, 0x00, 11}, {0xFF, 0xFF, 1, 11}},
        {"500 stands, LTR form cleared", {0xF4, 0x01, 1, 11}, {0xF4, 0x01, 0xFF, 0xFF}},
        {"LTR 7 is in no group", {0xFF, 0xFF, 255, 7}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"channel 501 exists nowhere", {0xF5, 0x01, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    // The cases share one image, so all four Pri-1 bytes are rewritten before each call.
    for (const Case& c : cases) {
        WritePri1(*image, c.before);
        ValidatePriorityChannel(image->data());
        EXPECT_EQ(ReadPri1(*image), c.after) << c.what;
    }
}

// Bytes a group rule may write: the member slots, the allocation bits and the Pri-1 bytes.
bool IsRuleArea(int offset)
{
    // The end is not included. The 0x84 bytes are 0x80 up to the group flags plus four bytes for
    // the 32 groups.
    const auto in = [offset](int begin, int size) { return offset >= begin && offset < begin + size; };
    return in(kLowerMembers, 8 * 64) || in(kUpperMembers, 24 * 64) || in(kChannelBits, 0x84) ||
           in(kPri1Low, 2) || in(kLtrPri1Group, 2);
}

TEST(GroupRules, CraftedCountsNeverReachPastTheRecords)
{
    // Every byte zero: every slot holds channel 0 and every channel exists. Counts claim 255 groups and
    // 255 x 8 channels; a Pri-1 of 700 sits in a member slot and reads as existing past the 640 channels.
    // Where groups 32 and on would lie, the pages hold invalid members a purge would empty.
    auto image = MakeBlankImage(0x00);
    // The filled stretch starts right behind group 31. A slot there reads 0xFEFE, which is no
    // channel, and it differs from the 0xFFFF a purge writes, so a purge running on past group 31
    // would leave a trace.
    std::fill(image->begin() + kUpperMembers + 24 * 64, image->begin() + kChannelBits, Byte{0xFE});
    (*image)[kCapacityByte] = 0xFF;
    (*image)[kGroupCountByte] = 0xFF;
    // Bits past channel 639 are still zero and would read as existing, so only a limit of 640 can
    // reject 700.
    PutMember(*image, 0, 0, 700);
    WritePri1(*image, {700 & 0xFF, 700 >> 8, 0xFF, 0xFF});
    for (int ch = 0; ch < 640; ++ch)
        PutBit(*image, kChannelBits, ch, ch % 2); // odd channels empty: the purge has work to do
    const RadioImage before = *image;

    EXPECT_EQ(GetMaxGroupMembers(image->data()), 32);
    MarkChannelsBeyondCapacityEmpty(image->data());
    PurgeInvalidGroupMembers(image->data());
    UpdateGroupEmptyFlags(image->data());
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 700)) << "700 was purged: no channel 700 exists";
    // The purge has just removed it; it is put back so that the Pri-1 check cannot reject 700
    // merely for being in no group.
    PutMember(*image, 0, 0, 700);
    ValidatePriorityChannel(image->data());

    EXPECT_EQ(ReadPri1(*image), (Pri1Bytes{0xFF, 0xFF, 0xFF, 0xFF})) << "no channel 700 exists";
    EXPECT_EQ(Member(*image, 31, 0), 0) << "channel 0 exists and group 31 is in use";
    EXPECT_EQ(Member(*image, 31, 1), 0) << "channel 0 exists and group 31 is in use";
    // Walks the whole image: a write outside the member slots, allocation bits and Pri-1 bytes
    // stops the test and names the offset.
    for (int offset = 0; offset < kImageSize; ++offset) {
        if (!IsRuleArea(offset)) {
            ASSERT_EQ((*image)[offset], before[offset]) << "byte 0x" << std::hex << offset;
        }
    }
}

} // namespace

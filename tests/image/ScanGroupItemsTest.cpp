/*
 * Checks where the scan settings, group members and group tags sit in the radio image and which
 * bits they take. The table-driven tests write one value into a blank image through a setter,
 * compare the image with a copy taken before, and read the value back through the matching getter.
 * This pins the byte, its bits and the agreement of the pair in one pass. Scan settings lie in
 * 16-byte records from 0x9000, and the group scan and dual watch sets reuse the same places within
 * a record.
 */
#include "image/ScanGroupItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One write on a blank (0xFF) image: the only byte that changes and what it becomes, then the read back.
struct RecordCase {
    const char* name;
    IndexedItemGetter get;
    IndexedItemSetter set;
    int group;
    int value;
    int imageOffset;
    Byte stored;
};

// The offset is 0x9000 + 16 * group + the byte within the record, so group 31 starts at 0x9000 +
// 0x1F0 = 0x91F0. The stored byte shows the bits used: revert channel 5 goes into the low three
// bits of 0xFF and gives 0xFD, scan type 1 into the top two and gives 0x7F. A new row needs a
// value that is not all ones in its field, or no byte would change.
const RecordCase kRecordCases[] = {
    {"ScanType", &GetScanType, &SetScanType, 0, 1, 0x9000, 0x7F},
    {"ScanTalkBack", &GetScanTalkBack, &SetScanTalkBack, 3, 0, 0x9030, 0xF7},
    {"ScanRevertCh", &GetScanRevertCh, &SetScanRevertCh, 31, 5, 0x91F0, 0xFD},
    {"ScanPriCheckTime", &GetScanPriCheckTime, &SetScanPriCheckTime, 1, 0x12, 0x9011, 0x12},
    {"ScanSelectChGroup", &GetScanSelectChGroup, &SetScanSelectChGroup, 2, 0x05, 0x9022, 0x05},
    {"ScanSelectChChannel", &GetScanSelectChChannel, &SetScanSelectChChannel, 2, 0x1F, 0x9023, 0x1F},
    {"ScanPri1Scan", &GetScanPri1Scan, &SetScanPri1Scan, 4, 0, 0x9044, 0xBF},
    {"ScanPri2Scan", &GetScanPri2Scan, &SetScanPri2Scan, 4, 0, 0x9044, 0xDF},
    {"ScanBeep", &GetScanBeep, &SetScanBeep, 5, 0, 0x9054, 0xF7},
    {"ScanEdit", &GetScanEdit, &SetScanEdit, 6, 0, 0x9064, 0xFB},
    {"ScanDisplay", &GetScanDisplay, &SetScanDisplay, 7, 2, 0x9074, 0xFE},
    {"ScanResumeTime1", &GetScanResumeTime1, &SetScanResumeTime1, 8, 0x30, 0x9085, 0x30},
    {"ScanResumeTime2", &GetScanResumeTime2, &SetScanResumeTime2, 30, 0x40, 0x91E6, 0x40},
};

TEST(ScanGroupItems, ScanSetupFieldsLieInTheGroupsRecord)
{
    for (const RecordCase& c : kRecordCases) {
        auto image = MakeBlankImage();
        // A copy by value, taken before the setter runs; a reference would follow the write and
        // show no difference.
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.group, c.value), 1) << c.name;
        // The whole list of changed offsets is compared, so a setter that also spills into a
        // neighbouring byte fails here.
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{c.imageOffset}) << c.name;
        EXPECT_EQ((*image)[c.imageOffset], c.stored) << c.name;
        EXPECT_EQ(c.get(image->data(), c.group), c.value) << c.name;
    }
}

TEST(ScanGroupItems, TalkBackKeepsTheRevertChannelBits)
{
    // Starts from zeros, since on a 0xFF image switching talk-back on would change nothing. Its
    // bit 3 joins the revert channel already in the low bits: 0x05 | 0x08 = 0x0D.
    auto image = MakeBlankImage(0x00);
    (*image)[0x9030] = 0x05;
    SetScanTalkBack(image->data(), 3, 1);
    EXPECT_EQ((*image)[0x9030], 0x0D);
    EXPECT_EQ(GetScanRevertCh(image->data(), 3), 5);
}

// Like RecordCase but without a group: these settings exist once in the image, so their accessors
// take no index.
struct SetCase {
    const char* name;
    ItemGetter get;
    ItemSetter set;
    int value;
    int imageOffset;
    Byte stored;
};

// The group scan set at image 0x9400 and the dual watch set at 0x9500.
const SetCase kSetCases[] = {
    {"GroupScanTalkBack", &GetGroupScanTalkBack, &SetGroupScanTalkBack, 0, 0x9400, 0xF7},
    {"GroupScanRevertCh", &GetGroupScanRevertCh, &SetGroupScanRevertCh, 6, 0x9400, 0xFE},
    {"GroupScanPriCheckTime", &GetGroupScanPriCheckTime, &SetGroupScanPriCheckTime, 0x21, 0x9401, 0x21},
    {"GroupScanSelectChGroup", &GetGroupScanSelectChGroup, &SetGroupScanSelectChGroup, 0x03, 0x9402, 0x03},
    {"GroupScanSelectChChannel", &GetGroupScanSelectChChannel, &SetGroupScanSelectChChannel, 0x0A, 0x9403,
     0x0A},
    {"GroupScanPri1Scan", &GetGroupScanPri1Scan, &SetGroupScanPri1Scan, 0, 0x9404, 0xBF},
    {"GroupScanBeep", &GetGroupScanBeep, &SetGroupScanBeep, 0, 0x9404, 0xF7},
    {"GroupScanEdit", &GetGroupScanEdit, &SetGroupScanEdit, 0, 0x9404, 0xFB},
    {"GroupScanDisplay", &GetGroupScanDisplay, &SetGroupScanDisplay, 1, 0x9404, 0xFD},
    {"GroupScanResumeTime1", &GetGroupScanResumeTime1, &SetGroupScanResumeTime1, 0x11, 0x9405, 0x11},
    {"GroupScanResumeTime2", &GetGroupScanResumeTime2, &SetGroupScanResumeTime2, 0x22, 0x9406, 0x22},
    {"DualWatchTalkBack", &GetDualWatchTalkBack, &SetDualWatchTalkBack, 0, 0x9500, 0xF7},
    {"DualWatchRevertCh", &GetDualWatchRevertCh, &SetDualWatchRevertCh, 3, 0x9500, 0xFB},
    {"DualWatchTime", &GetDualWatchTime, &SetDualWatchTime, 0x0C, 0x9501, 0x0C},
    {"Pri1DualWatch", &GetPri1DualWatch, &SetPri1DualWatch, 0, 0x9504, 0xBF},
    {"Pri2DualWatch", &GetPri2DualWatch, &SetPri2DualWatch, 0, 0x9504, 0xDF},
    {"DualWatchBeep", &GetDualWatchBeep, &SetDualWatchBeep, 0, 0x9504, 0xF7},
    {"DualWatchResumeTime1", &GetDualWatchResumeTime1, &SetDualWatchResumeTime1, 0x33, 0x9505, 0x33},
    {"DualWatchResumeTime2", &GetDualWatchResumeTime2, &SetDualWatchResumeTime2, 0x44, 0x9506, 0x44},
};

TEST(ScanGroupItems, GroupScanAndDualWatchFieldsFollowTheScanRecords)
{
    for (const SetCase& c : kSetCases) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.value), 1) << c.name;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{c.imageOffset}) << c.name;
        EXPECT_EQ((*image)[c.imageOffset], c.stored) << c.name;
        EXPECT_EQ(c.get(image->data()), c.value) << c.name;
    }
}

TEST(ScanGroupItems, UpperGroupMembersAreLittleEndianSlotsFromGroupEight)
{
    // A group takes 64 bytes of two-byte slots, counted from group 8 at 0x8200. Group 31, slot 31
    // therefore lies at 0x8200 + 23 * 64 + 31 * 2 = 0x87FE.
    const struct {
        int group;
        int slot;
        // Neither byte of a value may be 0xFF, or that half of the slot would not show up as
        // changed.
        int value;
        int lowOffset;
    } cases[] = {{8, 0, 0x0123, 0x8200}, {9, 1, 0x027F, 0x8242}, {31, 31, 0x0000, 0x87FE}};
    for (const auto& c : cases) {
        auto image = MakeBlankImage();
        EXPECT_EQ(GetUpperGroupMember(c.group, image->data(), c.slot), kEmptyGroupSlot);
        const RadioImage before = *image;
        // Group and value come before the image and the slot after it. All three are integers, so
        // the compiler would not notice a swap.
        EXPECT_EQ(SetUpperGroupMember(c.group, c.value, image->data(), c.slot), 1);
        EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{c.lowOffset, c.lowOffset + 1}));
        EXPECT_EQ((*image)[c.lowOffset], c.value & 0xFF);
        EXPECT_EQ((*image)[c.lowOffset + 1], c.value >> 8);
        EXPECT_EQ(GetUpperGroupMember(c.group, image->data(), c.slot), c.value);
    }
}

TEST(ScanGroupItems, GroupTagFillsEightBytesAndKeepsTheRestOfTheRecord)
{
    for (const int group : {0, 31}) {
        // Tag records are 16 bytes apart but the tag fills just the first eight, so for group 31
        // bytes 0xA5F0 to 0xA5F7 change and the next eight must stay 0xFF.
        const int field = 0xA400 + 16 * group;
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(SetGroupTag(image->data(), group, "abc"), 1);
        std::vector<int> expected;
        for (int i = 0; i < 8; ++i)
            expected.push_back(field + i);
        EXPECT_EQ(ChangedOffsets(before, *image), expected) << group;
        // The text is stored in upper case and filled up with spaces, and the getter returns the
        // padding too instead of trimming it.
        EXPECT_EQ(std::string(image->begin() + field, image->begin() + field + 8), "ABC     ") << group;
        EXPECT_EQ(GetGroupTag(image->data(), group), "ABC     ") << group;
    }
}

TEST(ScanGroupItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    // The lists are split by signature: accessors of single settings go to the plain sweep, those
    // that take an index to the indexed one.
    accessor_sweep::SweepPlain(ScanGroupAccessors());
    accessor_sweep::SweepIndexed(ScanGroupIndexedAccessors());
}

} // namespace

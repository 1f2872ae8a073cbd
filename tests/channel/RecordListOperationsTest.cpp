/*
 * Exercises copy, cut, paste and insert on the channel table and the LTR group table, working on
 * raw image bytes. Each test starts from an image whose records are filled with their own numbers,
 * runs an operation on it, then reads the marks back to see which record landed in which slot.
 * Comparing against a snapshot shows that nothing else was written. The clipboards outlive a
 * single call, so the fixture empties them around each test.
 */
#include "channel/RecordListOperations.h"

#include "ChannelRuleImage.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace rule_test;

constexpr int kChannels = 16; // capacity 2
constexpr int kLtrBase = 0x17000;

// Each channel record filled with its own number, so moves and copies show where bytes came from.
std::unique_ptr<RadioImage> MakeNumberedImage()
{
    auto image = MakeRuleImage(4, 2);
    // The mark is one byte, so channel 256 carries 0 again; marks tell records apart only within
    // the first 256 channels.
    for (int channel = 0; channel < kChannelCount; ++channel)
        std::memset(image->data() + RecordOffset(channel, 0), channel & 0xFF, kChannelRecordSize);
    std::memset(image->data() + kPresenceBits, 0xFF, kChannelCount / 8); // every slot empty
    // Numbers 0 to 249 fit in a byte, so each group record has a unique mark.
    for (int record = 0; record < 250; ++record)
        std::memset(image->data() + kLtrBase + 32 * record, record, 32);
    return image;
}

int RecordMark(const RadioImage& image, int channel)
{
    // Byte 0 lies outside the tag at 0x30 to 0x37, so a record whose tag was blanked still shows
    // its origin.
    return image[RecordOffset(channel, 0)];
}

class RecordOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy left by an earlier test would otherwise make an empty-clipboard check paste
        // something.
        ChannelClipboard() = {};
        LtrGroupClipboard() = {};
    }
    void TearDown() override { SetUp(); }

    std::unique_ptr<RadioImage> image = MakeNumberedImage();
};

TEST_F(RecordOperations, OneCopiedRowPastesOntoEveryTargetWithItsPresenceBit)
{
    // The image starts with every slot empty, so a target can only become present through the
    // paste.
    PutPresent(image->data(), 2, true);
    const int copied[] = {2};
    CopyChannelRecords(1, copied, image->data());
    image->at(RecordOffset(2, 0)) = 0xEE; // a later edit does not reach the clipboard
    const int targets[] = {4, 5, 6, 7, 8};
    PasteChannelRecords(targets, image->data(), 5);
    for (int target : targets) {
        EXPECT_EQ(RecordMark(*image, target), 2);
        EXPECT_TRUE(IsPresent(*image, target));
    }
    EXPECT_FALSE(IsPresent(*image, 9));
}

TEST_F(RecordOperations, SeveralCopiedRowsPasteInOrderAsFarAsBothListsGo)
{
    const int copied[] = {1, 2, 3};
    CopyChannelRecords(3, copied, image->data());
    const int targets[] = {10, 11};
    PasteChannelRecords(targets, image->data(), 2);
    EXPECT_EQ(RecordMark(*image, 10), 1);
    EXPECT_EQ(RecordMark(*image, 11), 2);
    // The third copied row has no target left, so slot 12 keeps its own mark.
    EXPECT_EQ(RecordMark(*image, 12), 12);

    const RadioImage before = *image;
    const int outside[] = {-1, kChannels, 639}; // none lies in the 16 records in use
    PasteChannelRecords(outside, image->data(), 3);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
}

TEST_F(RecordOperations, CutDeletesFromTheLastListedRowSoBothRowsGo)
{
    const int cut[] = {3, 7};
    CutChannelRecords(2, cut, image->data());
    // Deleting 3 first would shift record 7 into slot 6, and the second delete would then remove
    // record 8 instead.
    const std::vector<int> expected = {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(RecordMark(*image, i), expected[i]) << i;
    EXPECT_EQ(GetChannelTag(image->data(), kChannels - 1), "        ");
    EXPECT_EQ(RecordMark(*image, kChannels), kChannels); // beyond N nothing moved
    EXPECT_EQ(ChannelClipboard().indexes, (std::vector<int>{3, 7}));
}

TEST_F(RecordOperations, CutAndInsertMoveRecordBytesButNotPresenceBits)
{
    PutPresent(image->data(), 4, true);
    const int cut[] = {3};
    CutChannelRecords(1, cut, image->data());
    EXPECT_EQ(RecordMark(*image, 3), 4);
    EXPECT_TRUE(IsPresent(*image, 4));
    // Record 4 now sits in slot 3, but its presence bit stayed with slot 4.
    EXPECT_FALSE(IsPresent(*image, 3));

    InsertNewChannelRecord(image->data(), 3);
    EXPECT_EQ(RecordMark(*image, 3), 4);
    // The insert moved slot 3 up to slot 4 and left the old bytes in slot 3, blanking just the
    // tag, so both slots show mark 4.
    EXPECT_EQ(RecordMark(*image, 4), 4);
    EXPECT_EQ(GetChannelTag(image->data(), 3), "        ");
    EXPECT_TRUE(IsPresent(*image, 4));
}

TEST_F(RecordOperations, InsertingANewRowAtTheLastSlotOnlyEmptiesItsTag)
{
    const RadioImage before = *image;
    InsertNewChannelRecord(image->data(), kChannels - 1);
    // With no slot above to move into, the eight tag bytes are all that may differ.
    for (int offset : ChangedOffsets(before, *image))
        EXPECT_TRUE(offset >= RecordOffset(kChannels - 1, 0x30) &&
                    offset < RecordOffset(kChannels - 1, 0x38));
    InsertNewChannelRecord(image->data(), kChannels); // outside the table: nothing
    const int outside[] = {-1};
    CutChannelRecords(1, outside, image->data());
    EXPECT_EQ(RecordMark(*image, kChannels), kChannels);
}

TEST_F(RecordOperations, InsertNearTheEndCopiesOnlyWhatFitsAndTouchesNothingBeyondTheTable)
{
    const int copied[] = {1, 2, 3};
    CopyChannelRecords(3, copied, image->data());
    const RadioImage before = *image;
    // Slots 14 and 15 take copies 1 and 2; the third would land in slot 16 and is dropped.
    InsertCopiedChannelRecords(image->data(), kChannels - 2);
    EXPECT_EQ(RecordMark(*image, kChannels - 2), 1);
    EXPECT_EQ(RecordMark(*image, kChannels - 1), 2);
    for (int offset : ChangedOffsets(before, *image))
        EXPECT_TRUE(offset >= RecordOffset(kChannels - 2, 0) && offset < RecordOffset(kChannels, 0))
            << offset;

    // In the middle the records move up by the count and the copies fill the gap.
    InsertCopiedChannelRecords(image->data(), 5);
    // The table held 0 to 13, then 1, 2. Slots 5 to 12 move to 8 to 15, and the last three records
    // (13, 1, 2) fall off the end.
    const std::vector<int> expected = {0, 1, 2, 3, 4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < kChannels; ++i)
        EXPECT_EQ(RecordMark(*image, i), expected[i]) << i;
}

TEST_F(RecordOperations, LtrGroupRecordsUseTheirOwnClipboardAndTable)
{
    const RadioImage before = *image;
    const int targets[] = {0};
    PasteLtrGroupRecords(image->data(), targets, 1); // empty clipboard: nothing
    InsertCopiedLtrGroupRecords(0, image->data());
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());

    const int copied[] = {10, 11};
    CopyLtrGroupRecords(2, copied, image->data());
    // Slot 249 is the last group record, so copy 10 fits and copy 11 must not spill into the bytes
    // after the table.
    InsertCopiedLtrGroupRecords(249, image->data());
    EXPECT_EQ(image->at(kLtrBase + 32 * 249), 10);
    EXPECT_EQ(image->at(kLtrBase + 32 * 250), before[kLtrBase + 32 * 250]);

    const int first[] = {0};
    CutLtrGroupRecords(1, first, image->data());
    EXPECT_EQ(image->at(kLtrBase), 1);
    EXPECT_EQ(GetLtrGroupTag(image->data(), 249), "        ");
    EXPECT_TRUE(ChannelClipboard().indexes.empty()); // the group cut kept to its own clipboard
}

} // namespace

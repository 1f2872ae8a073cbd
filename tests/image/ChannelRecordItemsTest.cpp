/*
 * Pins the layout of the 64-byte channel records that start at 0xC000, and the results of the
 * functions that read and write them. A table ties one-byte fields to a setter, a getter, an
 * offset and a mask, and macros adapt differing argument orders to one signature so that a single
 * test can drive them all. Another test walks the module's descriptor map to show that items fit
 * together without overlap. Further tests take on values spanning several bytes, items sharing a
 * byte, the text tag, and the bitmaps that mark channels as used.
 */
#include "image/ChannelRecordItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <map>
#include <vector>

namespace {

// The result can exceed 16 bits: channel 639 starts at 0xC000 + 639 * 64 = 0x15FC0.
constexpr int RecordByte(int channel, int offset)
{
    return 0xC000 + channel * 64 + offset;
}

// One one-byte field of the record: how to write and read it, and the bits it must own.
struct FieldCase {
    const char* name;
    // The common signature for all rows. The macros fill it with lambdas that capture nothing,
    // which is what lets them convert to a plain function pointer.
    void (*set)(Byte* image, int channel, int value);
    int (*get)(const Byte* image, int channel);
    int offset;
    // The bits at their place in the byte. They must form one unbroken, non-zero run, because the
    // test shifts the mask down to get the largest value.
    std::uint32_t mask;
};

// For setters that take the value first, then image and channel. The lambda reorders the
// arguments, and reading goes through the descriptor, so setter and descriptor are checked against
// each other. The setter's name becomes the row's name.
#define VALUE_FIRST(set, desc, offset, mask)                                                                 \
    FieldCase                                                                                                \
    {                                                                                                        \
#set, [](Byte * i, int c,                                                                            \
                 int v) { set(v, i, c); }, [](const Byte* i,                                                 \
                                              int c) { return GetChannelItem(c, desc, i); }, offset, mask    \
    }
// The same pairing for setters that take image, channel, value. Choosing the wrong one of these
// two macros does not compile, since an int would be passed where the image pointer belongs.
#define INDEXED(set, desc, offset, mask)                                                                     \
    FieldCase                                                                                                \
    {                                                                                                        \
#set, [](Byte * i, int c,                                                                            \
                 int v) { set(i, c, v); }, [](const Byte* i,                                                 \
                                              int c) { return GetChannelItem(c, desc, i); }, offset, mask    \
    }
// For items with a getter function of their own, which is used directly in place of a descriptor
// read; the row is named after that getter.
#define PAIR(get, set, offset, mask)                                                                         \
    FieldCase                                                                                                \
    {                                                                                                        \
#get, [](Byte * i, int c, int v) { set(i, c, v); }, &get, offset, mask                               \
    }
// For items driven by the descriptor alone, in both directions. A wrong mask or offset in the
// descriptor still shows, because the expected image is built from the numbers in the row.
#define DIRECT(desc, offset, mask)                                                                            \
    FieldCase                                                                                                 \
    {                                                                                                         \
#desc,                                                                                                \
            [](Byte * i, int c,                                                                               \
               int v) { SetChannelItem(c, desc, i, v); },                                                     \
                                                       [](const Byte* i,                                      \
                                                          int c) { return GetChannelItem(c, desc, i); },      \
                                                                                                      offset, \
                                                                                                      mask    \
    }

// Offsets and masks are written out here and not taken from the descriptors, so a descriptor
// cannot confirm itself. The two-byte tone codes appear as separate low and high bytes; their
// joined value has its own test.
const FieldCase kFieldCases[] = {
    VALUE_FIRST(SetChannelWideNarrow, kChannelWideNarrow, 0x00, 0x60),
    DIRECT(kChannelRxEqualsTx, 0x00, 0x10),
    DIRECT(kChannelPowerSaveRx, 0x00, 0x08),
    DIRECT(kChannelPowerSaveTx, 0x00, 0x04),
    DIRECT(kChannelTxEnable, 0x00, 0x02),
    VALUE_FIRST(SetChannelPowerHighNone, kChannelPowerHighNone, 0x00, 0x01),
    VALUE_FIRST(SetChannelTimeOutTimer, kChannelTimeOutTimer, 0x01, 0xFF),
    VALUE_FIRST(SetChannelPenaltyTimer, kChannelPenaltyTimer, 0x02, 0xC0),
    VALUE_FIRST(SetChannelReleaseTimer, kChannelReleaseTimer, 0x02, 0x30),
    DIRECT(kChannelClockShiftOption, 0x02, 0x04),
    DIRECT(kChannelClockShiftRx, 0x02, 0x02),
    DIRECT(kChannelClockShiftTx, 0x02, 0x01),
    VALUE_FIRST(SetChannelPowerHigh, kChannelPowerHigh, 0x03, 0xC0),
    VALUE_FIRST(SetChannelPowerLow, kChannelPowerLow, 0x03, 0x30),
    VALUE_FIRST(SetChannelEncryption, kChannelEncryption, 0x03, 0x0C),
    VALUE_FIRST(SetChannelLockOut, kChannelLockOut, 0x03, 0x03),
    VALUE_FIRST(SetChannelAniType, kChannelAniType, 0x04, 0xC0),
    VALUE_FIRST(SetChannelAniMonitor, kChannelAniMonitor, 0x04, 0x20),
    VALUE_FIRST(SetChannelTrax, kChannelTrax, 0x04, 0x03),
    VALUE_FIRST(SetChannelMdc1200Ani, kChannelMdc1200Ani, 0x05, 0xFF),
    VALUE_FIRST(SetChannelSelectableTone, kChannelSelectableTone, 0x06, 0xC0),
    VALUE_FIRST(SetChannelLight, kChannelLight, 0x06, 0x10),
    VALUE_FIRST(SetChannelBeepAnnounce, kChannelBeepAnnounce, 0x06, 0x08),
    VALUE_FIRST(SetChannelAutoScan, kChannelAutoScan, 0x06, 0x03),
    VALUE_FIRST(SetChannelScanGroup, kChannelScanGroup, 0x07, 0xFF),
    VALUE_FIRST(SetChannelVox, kChannelVox, 0x08, 0x18),
    VALUE_FIRST(SetChannelPriorityMic, kChannelPriorityMic, 0x08, 0x04),
    VALUE_FIRST(SetChannelPreEmphasis, kChannelPreEmphasis, 0x08, 0x02),
    VALUE_FIRST(SetChannelDeEmphasis, kChannelDeEmphasis, 0x08, 0x01),
    DIRECT(kChannelCompander, 0x09, 0x80),
    DIRECT(kChannelCompanderSecond, 0x09, 0x40),
    VALUE_FIRST(SetChannelFlatAfRx, kChannelFlatAfRx, 0x09, 0x20),
    VALUE_FIRST(SetChannelDsubAfTxSelect, kChannelDsubAfTxSelect, 0x09, 0x10),
    VALUE_FIRST(SetChannelRxHpf, kChannelRxHpf, 0x09, 0x08),
    VALUE_FIRST(SetChannelRxSpl, kChannelRxSpl, 0x09, 0x04),
    VALUE_FIRST(SetChannelTxHpf, kChannelTxHpf, 0x09, 0x02),
    VALUE_FIRST(SetChannelTxSpl, kChannelTxSpl, 0x09, 0x01),
    DIRECT(kChannelDsubAfInputLevel, 0x0A, 0x80),
    DIRECT(kChannelDsubAfOutput, 0x0A, 0x08),
    DIRECT(kChannelDsubAfTxSelectHigh, 0x0A, 0x06),
    VALUE_FIRST(SetChannelSignalingType, kChannelSignalingType, 0x0B, 0xE0),
    VALUE_FIRST(SetChannelSignalingSystem, kChannelSignalingSystem, 0x0B, 0x1F),
    VALUE_FIRST(SetChannelAnnounceEnable, kChannelAnnounceEnable, 0x0C, 0x80),
    VALUE_FIRST(SetChannelAnnounceNumber, kChannelAnnounceNumber, 0x0C, 0x1F),
    VALUE_FIRST(SetChannelSqlLevel, kChannelSqlLevel, 0x0D, 0xFF),
    DIRECT(kChannelEncodeToneType, 0x0E, 0xC0),
    VALUE_FIRST(SetChannelDecodeToneType, kChannelDecodeToneType, 0x0E, 0x0C),
    VALUE_FIRST(SetChannelDecodeDcsBoth, kChannelDecodeDcsBoth, 0x0E, 0x01),
    DIRECT(kChannelEncodeToneCodeLow, 0x0F, 0xFF),
    DIRECT(kChannelEncodeToneCodeHigh, 0x10, 0xFF),
    DIRECT(kChannelDecodeToneCodeLow, 0x11, 0xFF),
    DIRECT(kChannelDecodeToneCodeHigh, 0x12, 0xFF),
    VALUE_FIRST(SetChannelRxPllRef, kChannelRxPllRef, 0x13, 0xF0),
    VALUE_FIRST(SetChannelTxPllRef, kChannelTxPllRef, 0x13, 0x0F),
    INDEXED(SetChannelRxStepValue, kChannelRxStepValue, 0x17, 0x78),
    INDEXED(SetChannelTxStepValue, kChannelTxStepValue, 0x1D, 0x78),
    DIRECT(kChannelLtrDispatch, 0x20, 0x80),
    DIRECT(kChannelLtrInterconnect, 0x20, 0x40),
    DIRECT(kChannelLtrRxDataPolarity, 0x20, 0x10),
    DIRECT(kChannelLtrTxDataPolarity, 0x20, 0x08),
    PAIR(GetChannelTxPowerHighValue, SetChannelTxPowerHighValue, 0x24, 0xFF),
    PAIR(GetChannelTxPowerLow3Value, SetChannelTxPowerLow3Value, 0x25, 0xFF),
    PAIR(GetChannelTxPowerLow2Value, SetChannelTxPowerLow2Value, 0x26, 0xFF),
    PAIR(GetChannelTxPowerLow1Value, SetChannelTxPowerLow1Value, 0x27, 0xFF),
    INDEXED(SetChannelMaxDevValue, kChannelMaxDevValue, 0x28, 0xFF),
    INDEXED(SetChannelModBalValue, kChannelModBalValue, 0x29, 0xFF),
    INDEXED(SetChannelSubAudioDevValue, kChannelSubAudioDevValue, 0x2A, 0xFF),
    INDEXED(SetChannelRxTuneValue, kChannelRxTuneValue, 0x2B, 0xFF),
    INDEXED(SetChannelRxTune2Value, kChannelRxTune2Value, 0x2C, 0xFF),
    INDEXED(SetChannelPowerLimitValue, kChannelPowerLimitValue, 0x2D, 0xFF),
    INDEXED(SetChannelTxVcoValue, kChannelTxVcoValue, 0x2E, 0xFF),
    INDEXED(SetChannelRxVcoValue, kChannelRxVcoValue, 0x2F, 0xFF),
};

// Writing the field's largest value on a zeroed image sets exactly its mask bits in its record; writing 0 on
// an erased image clears exactly them. Both read back. Channels 1 and 639 pin the stride and the page.
TEST(ChannelRecord, EveryFieldOwnsItsBitsInItsRecord)
{
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        // Moves the mask down to bit 0: 0x60 has five trailing zeros and gives 3, 0x78 has three
        // and gives 0x0F. std::countr_zero accepts only unsigned types, which the mask's type
        // satisfies.
        const int largest = static_cast<int>(c.mask >> std::countr_zero(c.mask));
        for (int channel : {1, 639}) {
            auto image = MakeBlankImage(0x00);
            auto expected = MakeBlankImage(0x00);
            c.set(image->data(), channel, largest);
            (*expected)[RecordByte(channel, c.offset)] = static_cast<Byte>(c.mask);
            // Comparing whole images also catches a stray write in another record or page. For
            // channel 1 with offset 0x00 and mask 0x60, only byte 0xC040 may differ from zero, and
            // it must be 0x60.
            EXPECT_TRUE(*image == *expected) << "channel " << channel;
            EXPECT_EQ(c.get(image->data(), channel), largest);

            // The zeroed image cannot reveal neighbouring bits that were wrongly cleared, so the
            // second half starts from all ones. Writing 0 through mask 0x60 must leave 0x9F.
            image = MakeBlankImage();
            expected = MakeBlankImage();
            c.set(image->data(), channel, 0);
            (*expected)[RecordByte(channel, c.offset)] = static_cast<Byte>(~c.mask);
            EXPECT_TRUE(*image == *expected) << "channel " << channel;
            EXPECT_EQ(c.get(image->data(), channel), 0);
        }
    }
}

TEST(ChannelRecord, ValueWiderThanItsFieldIsCutAndNeighboursKept)
{
    auto image = MakeBlankImage(0x00);
    (*image)[RecordByte(3, 0x06)] = 0xA8;
    // The field is the low two bits, so 5 (binary 101) is cut to 1 and 0xA8 becomes 0xA9. Without
    // the cut, bit 2 would be set as well and the byte would read 0xAD.
    SetChannelAutoScan(5, image->data(), 3);
    EXPECT_EQ((*image)[RecordByte(3, 0x06)], 0xA9);
    EXPECT_EQ(GetChannelItem(3, kChannelAutoScan, image->data()), 1);
}

// The item map leaves exactly the bits that carry no item free, and no two items share a bit.
TEST(ChannelRecord, ItemMapCoversTheRecordOnceExceptItemlessBits)
{
    // Record offset mapped to the bits no item may claim. Giving one of these bits to a new item
    // means removing it here, or the final comparison fails.
    const std::map<int, Byte> itemless{{0x00, 0x80}, {0x02, 0x08}, {0x04, 0x1C}, {0x06, 0x20}, {0x0A, 0x01},
                                       {0x0C, 0x60}, {0x0E, 0x32}, {0x20, 0x07}, {0x21, 0xFF}, {0x22, 0xFF}};
    // Collects the bits claimed so far for each byte of the record.
    std::vector<Byte> covered(kChannelRecordSize, 0);
    for (const FlashItemDescriptor& d : ChannelRecordItemMap()) {
        // These conditions are asserted, not just expected, because the offsets index covered
        // below and a bad descriptor would reach outside it.
        ASSERT_EQ(d.page, kChannelPage);
        ASSERT_GE(d.offset, 0);
        ASSERT_LE(d.offset + d.length, kChannelRecordSize);
        for (int i = 0; i < d.length; ++i) {
            // Splits a mask spanning several bytes, most significant byte first: over three bytes,
            // 0x07FFF0 gives 0x07, 0xFF and 0xF0.
            const auto bits = static_cast<Byte>(d.mask >> (8 * (d.length - 1 - i)));
            // Has to come before the bits are merged in, otherwise each item would appear to
            // overlap itself.
            EXPECT_EQ(covered[d.offset + i] & bits, 0)
                << "overlap at record byte 0x" << std::hex << d.offset + i;
            covered[d.offset + i] |= bits;
        }
    }
    for (int offset = 0; offset < kChannelRecordSize; ++offset) {
        const auto free = itemless.contains(offset) ? itemless.at(offset) : Byte{0};
        // Equality works both ways: it fails for a bit left without an item and for an item that
        // claims a bit listed as free. Byte 0x00 must come out as 0x7F.
        EXPECT_EQ(covered[offset], static_cast<Byte>(~free)) << "record byte 0x" << std::hex << offset;
    }
}

// The N item and the step value share the first byte of the N word; neither write disturbs the other.
TEST(ChannelRecord, PllWordAndStepValueKeepEachOther)
{
    struct Direction {
        const FlashItemDescriptor& n;
        const FlashItemDescriptor& fraction;
        const FlashItemDescriptor& step;
        // Takes the value last, after image and channel, unlike SetChannelItem, which takes the
        // channel first and the image third.
        int (*setStep)(Byte*, int, int);
        int nOffset;
        int fractionOffset;
    };
    const Direction directions[] = {
        {kChannelRxPllN, kChannelRxPllFraction, kChannelRxStepValue, &SetChannelRxStepValue, 0x17, 0x14},
        {kChannelTxPllN, kChannelTxPllFraction, kChannelTxStepValue, &SetChannelTxStepValue, 0x1D, 0x1A},
    };
    for (const Direction& d : directions) {
        auto image = MakeBlankImage();
        Byte* data = image->data();
        SetChannelItem(7, d.n, data, 0);
        // N is 15 bits wide and spread over three bytes: the low three bits of the first, all of
        // the second and the high four of the third. Writing 0 to erased bytes therefore leaves F8
        // 00 0F.
        EXPECT_EQ((*image)[RecordByte(7, d.nOffset)], 0xF8);
        EXPECT_EQ((*image)[RecordByte(7, d.nOffset + 1)], 0x00);
        EXPECT_EQ((*image)[RecordByte(7, d.nOffset + 2)], 0x0F);
        // The step value is bits 3 to 6 of that first byte, still all ones: (0xF8 & 0x78) >> 3 =
        // 0x0F.
        EXPECT_EQ(GetChannelItem(7, d.step, data), 0x0F);

        d.setStep(data, 7, 0);
        // Only the top bit, which belongs to neither item, is left of 0xF8 once the step bits are
        // cleared.
        EXPECT_EQ((*image)[RecordByte(7, d.nOffset)], 0x80);
        EXPECT_EQ(GetChannelItem(7, d.n, data), 0);

        SetChannelItem(7, d.n, data, 0x7FFF);
        // The reverse order is tried too: the largest N puts its top three bits into 0x80, giving
        // 0x87, and the step stays 0.
        EXPECT_EQ((*image)[RecordByte(7, d.nOffset)], 0x87);
        EXPECT_EQ(GetChannelItem(7, d.step, data), 0);
        EXPECT_EQ(GetChannelItem(7, d.n, data), 0x7FFF);

        // The fraction is big-endian in bits 4-21; the reserved bits around it stay.
        SetChannelItem(7, d.fraction, data, 0x12345);
        // 0x12345 shifted up by four is 0x123450. The two high bits of the first byte and the low
        // four of the third keep their erased ones, so 12 34 50 is stored as D2 34 5F.
        EXPECT_EQ((*image)[RecordByte(7, d.fractionOffset)], 0xD2);
        EXPECT_EQ((*image)[RecordByte(7, d.fractionOffset + 1)], 0x34);
        EXPECT_EQ((*image)[RecordByte(7, d.fractionOffset + 2)], 0x5F);
        EXPECT_EQ(GetChannelItem(7, d.fraction, data), 0x12345);
    }
}

TEST(ChannelRecord, ToneCodesAreLittleEndian)
{
    auto image = MakeBlankImage();
    // This setter takes the value first. The two halves of 0x0102 differ, so a swapped byte order
    // would show.
    SetChannelDecodeToneCode(0x0102, image->data(), 639);
    EXPECT_EQ((*image)[RecordByte(639, 0x11)], 0x02);
    EXPECT_EQ((*image)[RecordByte(639, 0x12)], 0x01);
    // Joins the bytes at 0x11 and 0x12 into one number; the record size is passed as the stride
    // that leads to channel 639.
    EXPECT_EQ(GetJoinedItem(kChannelDecodeToneCodeBytes, image->data(), 639, kChannelRecordSize), 0x0102);

    (*image)[RecordByte(2, 0x0F)] = 0x75; // CTCSS 88.5 Hz: 885 = 0x0375
    (*image)[RecordByte(2, 0x10)] = 0x03;
    // Here the bytes are planted by hand, so the encode code's byte order is checked without
    // relying on a setter: 0x75 + 0x03 * 256 = 885.
    EXPECT_EQ(GetJoinedItem(kChannelEncodeToneCodeBytes, image->data(), 2, kChannelRecordSize), 885);
}

TEST(ChannelRecord, TxPowerValueFollowsPowerLowLevel)
{
    auto image = MakeBlankImage();
    // Gives the four power bytes at 0x24 to 0x27 the distinct values 0x10 to 0x13, so each result
    // tells which byte was read.
    for (int level = 0; level < 4; ++level)
        (*image)[RecordByte(9, 0x24 + level)] = static_cast<Byte>(0x10 + level);
    for (int level = 0; level < 4; ++level) {
        SetChannelPowerLow(level, image->data(), 9);
        // This getter takes the level from the channel's own Power Low field, just written, while
        // the next one is given it as an argument. Both must pick the same byte: level 2 reads
        // 0x26 and returns 0x12.
        EXPECT_EQ(GetChannelTxPowerValue(image->data(), 9), 0x10 + level) << "level " << level;
        EXPECT_EQ(GetChannelTxPowerByLevel(level, image->data(), 9), 0x10 + level);
    }
    // Levels outside 0 to 3 must give 0. No byte in this image is 0, so the result cannot come
    // from a stray read, and INT_MAX would overflow if it were added to an offset before being
    // checked.
    for (int level : {4, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(GetChannelTxPowerByLevel(level, image->data(), 9), 0) << "level " << level;
}

TEST(ChannelRecord, TagIsTheEightBytesAtRecordOffset0x30)
{
    auto image = MakeBlankImage();
    const RadioImage before = *image;
    EXPECT_EQ(SetChannelTag(image->data(), 639, "CH 12"), 1);
    const Byte expected[] = {'C', 'H', ' ', '1', '2', ' ', ' ', ' '};
    // Walks the whole image, so a tag write that ran past its eight bytes or into another channel
    // is found.
    for (int at = 0; at < kImageSize; ++at) {
        // Position relative to the tag; it is negative for bytes before it, so both bounds are
        // tested before expected is indexed.
        const int i = at - RecordByte(639, 0x30);
        if (i >= 0 && i < 8)
            EXPECT_EQ((*image)[at], expected[i]);
        else
            ASSERT_EQ((*image)[at], before[at]) << "image byte 0x" << std::hex << at;
    }
    // The three padding spaces come back with the text, so a caller gets eight characters even for
    // a shorter name.
    EXPECT_EQ(GetChannelTag(image->data(), 639), "CH 12   ");
}

TEST(ChannelAllocation, BitsAreMostSignificantFirstAndOneMeansEmpty)
{
    auto image = MakeBlankImage();
    // With every bit still 1 no channel is in use, and the answer is -1 because 0 is a valid
    // channel number.
    EXPECT_EQ(FindLastUsedChannel(image->data()), -1);

    (*image)[0xAC00 + 1] = 0xBF; // channel 9: second byte, bit 6
    EXPECT_EQ(IsChannelEmpty(9, image->data()), 0);
    // Neighbour in the same byte, one bit higher, which must stay empty.
    EXPECT_EQ(IsChannelEmpty(8, image->data()), 1);
    // Had the bits been counted from the least significant end, the cleared bit 6 would mean
    // channel 14 and not 9.
    EXPECT_EQ(IsChannelEmpty(14, image->data()), 1);
    EXPECT_EQ(FindLastUsedChannel(image->data()), 9);

    // Writing 0 marks the channel as used. 639 is 79 * 8 + 7, so it is the lowest bit of byte 79,
    // which turns 0xFF into 0xFE.
    SetFlashBitMsb(639, kChannelAllocationBits, image->data(), 0);
    EXPECT_EQ((*image)[0xAC00 + 79], 0xFE);
    EXPECT_EQ(FindLastUsedChannel(image->data()), 639);

    // Groups have a bitmap of their own at 0xAC80, in the same bit order: 31 is the lowest bit of
    // byte 3. Marking one as used must not change the last used channel.
    SetFlashBitMsb(31, kGroupAllocationBits, image->data(), 0);
    EXPECT_EQ((*image)[0xAC80 + 3], 0xFE);
    EXPECT_EQ(FindLastUsedChannel(image->data()), 639);
}

TEST(ChannelRecord, EveryAccessorTouchesOnlyItsOwnBits)
{
    // Runs over the accessors the module lists, so a new one needs an entry in that list to be
    // covered here, besides any row it gets in the field table.
    accessor_sweep::SweepIndexed(ChannelRecordAccessors());
}

} // namespace

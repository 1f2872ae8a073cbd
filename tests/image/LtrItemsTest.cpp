/*
 * These tests pin the bit layout of the LTR system, group and universal ID records, the
 * eight-character tags and the default split. Tables list each one-byte field with its accessors,
 * byte offset and mask, and ExpectFieldsOwnTheirBits writes every field on zeroed and erased
 * images and compares the whole image with an expected one. A second check walks the item maps of
 * the image code to show that no two items claim the same bit. The default split is tested apart,
 * because it is a single sign-and-magnitude number with a reserved unset pattern and not a field
 * of a numbered record.
 */
#include "image/LtrItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <span>
#include <string>
#include <vector>

namespace {

// One one-byte field of a record: how to write and read it, and the bits it must own.
struct FieldCase {
    // This is the accessor or descriptor name made from the macro argument, shown in the failure
    // trace so that a failing row can be found.
    const char* name;
    void (*set)(Byte* image, int record, int value);
    int (*get)(const Byte* image, int record);
    int offset;
    // The mask must not be zero, since its lowest set bit gives the shift. It is unsigned because
    // std::countr_zero accepts only unsigned types.
    std::uint32_t mask;
};

// A record family: where record 0 starts, the record size, and the records to try (the last pins the stride).
struct Family {
    int base;
    int stride;
    int lastRecord;
};

// The setter goes through a lambda that drops any result, so it fits the void pointer in
// FieldCase. The lambda captures nothing, which is what allows it to convert to a plain function
// pointer.
#define PAIR(get, set, offset, mask)                                                                         \
    FieldCase                                                                                                \
    {                                                                                                        \
#get, [](Byte * i, int n, int v) { set(i, n, v); }, &get, offset, mask                               \
    }
// For items reached by descriptor, both directions go through the generic functions, whose
// argument orders differ: the setter takes the descriptor first and the getter takes the record
// number first. The descriptor and the stride must be usable without a capture, so local variables
// cannot be passed here.
#define DIRECT(desc, stride, offset, mask)                                                                   \
    FieldCase                                                                                                \
    {                                                                                                        \
#desc, [](Byte* i, int n, int v) { SetFlashItem(desc, i, stride, n, v); },                         \
              [](const Byte* i, int n) { return GetFlashItem(n, desc, i, stride); }, offset, mask         \
    }
#define SYSTEM_DIRECT(desc, offset, mask) DIRECT(desc, kLtrSystemRecordSize, offset, mask)
#define GROUP_DIRECT(desc, offset, mask) DIRECT(desc, kLtrGroupRecordSize, offset, mask)
#define UID_DIRECT(desc, offset, mask) DIRECT(desc, kLtrUniversalIdRecordSize, offset, mask)

// Fields sharing a byte have masks that do not overlap: byte 0x02 is split into four two-bit
// times, and byte 0x09 holds the area code in bit 7 above a seven-bit home repeater. When a field
// moves, change its offset and mask here together with its descriptor.
const FieldCase kSystemCases[] = {
    PAIR(GetLtrPhoneInterconnect, SetLtrPhoneInterconnect, 0x00, 0xC0),
    PAIR(GetLtrEndOfTxTone, SetLtrEndOfTxTone, 0x00, 0x10),
    PAIR(GetLtrInterconnectEndOfTxTone, SetLtrInterconnectEndOfTxTone, 0x00, 0x08),
    SYSTEM_DIRECT(kLtrSystemPrimaryHighPowerUsed, 0x00, 0x04),
    PAIR(GetLtrTxTimeoutTimer, SetLtrTxTimeoutTimer, 0x01, 0xF0),
    PAIR(GetLtrInterconnectTxTimeoutTimer, SetLtrInterconnectTxTimeoutTimer, 0x01, 0x0F),
    PAIR(GetLtrTotPenaltyTime, SetLtrTotPenaltyTime, 0x02, 0xC0),
    PAIR(GetLtrTotReleaseTime, SetLtrTotReleaseTime, 0x02, 0x30),
    PAIR(GetLtrInterconnectTotPenaltyTime, SetLtrInterconnectTotPenaltyTime, 0x02, 0x0C),
    PAIR(GetLtrInterconnectTotReleaseTime, SetLtrInterconnectTotReleaseTime, 0x02, 0x03),
    PAIR(GetLtrPrimaryTxPowerHigh, SetLtrPrimaryTxPowerHigh, 0x03, 0xC0),
    PAIR(GetLtrPrimaryTxPowerLow, SetLtrPrimaryTxPowerLow, 0x03, 0x30),
    PAIR(GetLtrTalkPermitTone, SetLtrTalkPermitTone, 0x03, 0x04),
    PAIR(GetLtrMultipleGroupDecode, SetLtrMultipleGroupDecode, 0x03, 0x01),
    PAIR(GetLtrChannelHangTime, SetLtrChannelHangTime, 0x04, 0xFF),
    PAIR(GetLtrChannelFadeTime, SetLtrChannelFadeTime, 0x05, 0xFF),
    PAIR(GetLtrDeviationWide, SetLtrDeviationWide, 0x06, 0xC0),
    PAIR(GetLtrDeviationNarrow, SetLtrDeviationNarrow, 0x06, 0x30),
    PAIR(GetLtrAreaCode, SetLtrAreaCode, 0x09, 0x80),
    SYSTEM_DIRECT(kLtrSystemHomeRepeater, 0x09, 0x7F),
    PAIR(GetLtrInterconnectId, SetLtrInterconnectId, 0x0A, 0xFF),
    PAIR(GetLtrRxIdStart, SetLtrRxIdStart, 0x0B, 0xFF),
    PAIR(GetLtrRxIdStop, SetLtrRxIdStop, 0x0C, 0xFF),
    PAIR(GetLtrTxInhibitIdStart, SetLtrTxInhibitIdStart, 0x0D, 0xFF),
    PAIR(GetLtrTxInhibitIdStop, SetLtrTxInhibitIdStop, 0x0E, 0xFF),
    PAIR(GetLtrDecodeResumeTime, SetLtrDecodeResumeTime, 0x0F, 0xF0),
    PAIR(GetLtrTxInhibitResumeTime, SetLtrTxInhibitResumeTime, 0x0F, 0x0F),
    PAIR(GetLtrDataRiseTime, SetLtrDataRiseTime, 0x10, 0xF0),
    PAIR(GetLtrScanWords, SetLtrScanWords, 0x10, 0x0F),
    PAIR(GetLtrDisconnectCode, SetLtrDisconnectCode, 0x11, 0xF0),
    PAIR(GetLtrDisconnectDtmfSpeed, SetLtrDisconnectDtmfSpeed, 0x11, 0x0F),
    PAIR(GetLtrRevertCh, SetLtrRevertCh, 0x12, 0x1F),
    PAIR(GetLtrUniversalIdList, SetLtrUniversalIdList, 0x13, 0xFF),
    PAIR(GetLtrCallAlert, SetLtrCallAlert, 0x14, 0x80),
    PAIR(GetLtrDecodeLedMode, SetLtrDecodeLedMode, 0x14, 0x70),
    SYSTEM_DIRECT(kLtrSystemDecodeLedColorHigh, 0x14, 0x02),
    SYSTEM_DIRECT(kLtrSystemDecodeLedColorLow, 0x14, 0x01),
};

// Mask 0x04 of byte 0x00 and masks 0xC0 and 0x30 of byte 0x01 are the same bits that the LTR group
// power rule reads and adjusts, so a layout change here affects that rule too.
const FieldCase kGroupCases[] = {
    GROUP_DIRECT(kLtrGroupTalkAroundUser, 0x00, 0x80),
    GROUP_DIRECT(kLtrGroupTalkAroundFixed, 0x00, 0x40),
    GROUP_DIRECT(kLtrGroupSaveRx, 0x00, 0x20),
    GROUP_DIRECT(kLtrGroupSaveTx, 0x00, 0x10),
    GROUP_DIRECT(kLtrGroupTot, 0x00, 0x08),
    GROUP_DIRECT(kLtrGroupHighPowerNone, 0x00, 0x04),
    GROUP_DIRECT(kLtrGroupTxPower2nd, 0x00, 0x02),
    GROUP_DIRECT(kLtrGroupTxInhibit, 0x00, 0x01),
    GROUP_DIRECT(kLtrGroupTxPowerHigh, 0x01, 0xC0),
    GROUP_DIRECT(kLtrGroupTxPowerLow, 0x01, 0x30),
    GROUP_DIRECT(kLtrGroupEncryption, 0x01, 0x0C),
    GROUP_DIRECT(kLtrGroupAniType, 0x02, 0xC0),
    GROUP_DIRECT(kLtrGroupAniMonitor, 0x02, 0x20),
    GROUP_DIRECT(kLtrGroupMdc1200Ani, 0x03, 0xFF),
    GROUP_DIRECT(kLtrGroupMic, 0x04, 0x80),
    GROUP_DIRECT(kLtrGroupEmphasisBit6, 0x04, 0x40),
    GROUP_DIRECT(kLtrGroupEmphasisBit5, 0x04, 0x20),
    GROUP_DIRECT(kLtrGroupCompanderBit4, 0x04, 0x10),
    GROUP_DIRECT(kLtrGroupCompanderBit3, 0x04, 0x08),
    GROUP_DIRECT(kLtrGroupFlatRx, 0x04, 0x04),
    GROUP_DIRECT(kLtrGroupFlatTx, 0x04, 0x02),
    GROUP_DIRECT(kLtrGroupDsubAfOut, 0x04, 0x01),
    GROUP_DIRECT(kLtrGroupSignalingType, 0x05, 0xE0),
    GROUP_DIRECT(kLtrGroupSignalingNo, 0x05, 0x1F),
    GROUP_DIRECT(kLtrGroupAnnounceType, 0x06, 0x80),
    GROUP_DIRECT(kLtrGroupAnnounceNo, 0x06, 0x1F),
    GROUP_DIRECT(kLtrGroupHornAlert, 0x07, 0x80),
    GROUP_DIRECT(kLtrGroupDecodeLedMode, 0x07, 0x70),
    GROUP_DIRECT(kLtrGroupDecodeLedColorHigh, 0x07, 0x02),
    GROUP_DIRECT(kLtrGroupDecodeLedColorLow, 0x07, 0x01),
    GROUP_DIRECT(kLtrGroupRxId, 0x0E, 0xFF),
    GROUP_DIRECT(kLtrGroupTxId, 0x0F, 0xFF),
};

// One record describes two IDs. Bytes 0x02 and 0x03 have the same layout, one for each ID, while
// byte 0x04 holds a flag for both: bit 7 for the first and bit 6 for the second.
const FieldCase kUniversalIdCases[] = {
    UID_DIRECT(kLtrUniversalId1, 0x00, 0xFF),
    UID_DIRECT(kLtrUniversalId2, 0x01, 0xFF),
    UID_DIRECT(kLtrUniversalId1HornAlert, 0x02, 0x80),
    UID_DIRECT(kLtrUniversalId1DecodeLedMode, 0x02, 0x70),
    UID_DIRECT(kLtrUniversalId1DecodeLedColorHigh, 0x02, 0x02),
    UID_DIRECT(kLtrUniversalId1DecodeLedColorLow, 0x02, 0x01),
    UID_DIRECT(kLtrUniversalId2HornAlert, 0x03, 0x80),
    UID_DIRECT(kLtrUniversalId2DecodeLedMode, 0x03, 0x70),
    UID_DIRECT(kLtrUniversalId2DecodeLedColorHigh, 0x03, 0x02),
    UID_DIRECT(kLtrUniversalId2DecodeLedColorLow, 0x03, 0x01),
    UID_DIRECT(kLtrUniversalId1TxInhibitOff, 0x04, 0x80),
    UID_DIRECT(kLtrUniversalId2TxInhibitOff, 0x04, 0x40),
};

// Writing the field's largest value on a zeroed image sets exactly its mask bits in its record; writing 0 on
// an erased image clears exactly them. Both read back.
void ExpectFieldsOwnTheirBits(std::span<const FieldCase> cases, const Family& family)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Shifting the mask down to bit 0 gives the largest value the field can hold: 0x70 has
        // four trailing zeros and becomes 7.
        const int largest = static_cast<int>(c.mask >> std::countr_zero(c.mask));
        // Record 1 alone could hide two errors that cancel out, such as a base one too high with a
        // stride one too low. At the last record these drift apart.
        for (int record : {1, family.lastRecord}) {
            const int at = family.base + record * family.stride + c.offset;
            auto image = MakeBlankImage(0x00);
            auto expected = MakeBlankImage(0x00);
            // Comparing the whole image catches a stray write at any distance, not just in the
            // neighbouring fields.
            c.set(image->data(), record, largest);
            (*expected)[at] = static_cast<Byte>(c.mask);
            EXPECT_TRUE(*image == *expected) << "record " << record;
            EXPECT_EQ(c.get(image->data(), record), largest);

            // The second pass starts from all ones because the zeroed image cannot show bits that
            // a setter clears by mistake.
            image = MakeBlankImage();
            expected = MakeBlankImage();
            c.set(image->data(), record, 0);
            (*expected)[at] = static_cast<Byte>(~c.mask);
            EXPECT_TRUE(*image == *expected) << "record " << record;
            EXPECT_EQ(c.get(image->data(), record), 0);
        }
    }
}

TEST(LtrItems, SystemRecordFieldsOwnTheirBits)
{
    // The initialiser gives base, stride and last record. The base follows from the page number in
    // the item map: page 0xA8 starts at 0x1000 + 0xA8 * 512 = 0x16000.
    ExpectFieldsOwnTheirBits(kSystemCases, {0x16000, 32, 31});
}

TEST(LtrItems, GroupRecordFieldsOwnTheirBits)
{
    ExpectFieldsOwnTheirBits(kGroupCases, {0x17000, 32, 249});
}

TEST(LtrItems, UniversalIdFieldsOwnTheirBits)
{
    // Records of 40 bytes do not divide a 512-byte page evenly, so some cross a page border.
    // Addresses simply run on: record 31 starts at 0x19000 + 1240 = 0x194D8.
    ExpectFieldsOwnTheirBits(kUniversalIdCases, {0x19000, 40, 31});
}

TEST(LtrItems, RevertChannelIsCutToFiveBits)
{
    auto image = MakeBlankImage(0x00);
    (*image)[0x16000 + 2 * 32 + 0x12] = 0xA0;
    // The value 40 is 32 + 8, and the 32 does not fit in five bits, so 8 is stored. The upper bits
    // 0xA0 must survive, which makes the byte 0xA8.
    SetLtrRevertCh(image->data(), 2, 40);
    EXPECT_EQ((*image)[0x16000 + 2 * 32 + 0x12], 0xA8);
    EXPECT_EQ(GetLtrRevertCh(image->data(), 2), 8);
}

// This table is indexed by slot with a record size of 1, so the index is system * 32 + slot. The
// slot before the written one must still read as erased, which shows that a read covers one byte
// only.
TEST(LtrItems, MemberSlotIsOneBytePerGroupSlot)
{
    auto image = MakeBlankImage();
    (*image)[0x16800 + 31 * 32 + 5] = 249;
    EXPECT_EQ(GetFlashItem(31 * 32 + 5, kLtrGroupMemberSlot, image->data(), 1), 249);
    EXPECT_EQ(GetFlashItem(31 * 32 + 4, kLtrGroupMemberSlot, image->data(), 1), 0xFF);
}

// Every item lies inside its record, on its family's page, and no two items share a bit.
TEST(LtrItems, ItemMapsStayInsideTheirRecordsWithoutOverlap)
{
    struct MapCase {
        std::span<const FlashItemDescriptor> items;
        int page;
        int recordSize;
    };
    const MapCase maps[] = {
        {LtrSystemItemMap(), 0xA8, 32}, {LtrGroupItemMap(), 0xB0, 32}, {LtrUniversalIdItemMap(), 0xC0, 40}};
    for (const MapCase& map : maps) {
        // Each map gets its own coverage bytes, holding the bits claimed so far within one record.
        std::vector<Byte> covered(map.recordSize, 0);
        for (const FlashItemDescriptor& d : map.items) {
            ASSERT_EQ(d.page, map.page);
            // This has to stop the test on failure, because the loop below uses the same range to
            // index the coverage vector.
            ASSERT_LE(d.offset + d.length, map.recordSize);
            for (int i = 0; i < d.length; ++i) {
                // The mask covers all bytes of an item with the highest first. For a two-byte item
                // with mask 0x0FFF, byte 0 claims 0x0F and byte 1 claims 0xFF.
                const auto bits = static_cast<Byte>(d.mask >> (8 * (d.length - 1 - i)));
                EXPECT_EQ(covered[d.offset + i] & bits, 0)
                    << "page 0x" << std::hex << map.page << " record byte 0x" << d.offset + i;
                covered[d.offset + i] |= bits;
            }
        }
    }
}

TEST(LtrItems, TagsAreTheEightBytesOfTheirRecord)
{
    struct TagCase {
        const char* name;
        int (*set)(Byte*, int, const std::string&);
        std::string (*get)(const Byte*, int);
        int record;
        int imageOffset;
    };
    // Image offsets are written out to check base, stride and tag position at once: group 249
    // gives 0x17000 + 249 * 32 + 0x10 = 0x18F30, and universal ID record 1 gives 0x19000 + 40 + 8
    // = 0x19030 for its first tag.
    const TagCase cases[] = {
        {"LtrGroupTag", &SetLtrGroupTag, &GetLtrGroupTag, 249, 0x18F30},
        {"LtrGroupTag", &SetLtrGroupTag, &GetLtrGroupTag, 0, 0x17010},
        {"LtrUniversalIdTag1", &SetLtrUniversalIdTag1, &GetLtrUniversalIdTag1, 1, 0x19030},
        {"LtrUniversalIdTag2", &SetLtrUniversalIdTag2, &GetLtrUniversalIdTag2, 1, 0x19040},
        {"LtrUniversalIdTag2", &SetLtrUniversalIdTag2, &GetLtrUniversalIdTag2, 31, 0x19000 + 31 * 40 + 0x18},
    };
    // Short text is padded with blanks to eight bytes, and the getter returns that padding as
    // well.
    const Byte expected[] = {'G', 'R', 'P', ' ', '7', ' ', ' ', ' '};
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.set(image->data(), c.record, "GRP 7"), 1);
        // Bytes outside the tag use an assertion that ends the test, so a misplaced write reports
        // its first stray byte and not thousands.
        for (int at = 0; at < kImageSize; ++at) {
            const int i = at - c.imageOffset;
            if (i >= 0 && i < 8)
                EXPECT_EQ((*image)[at], expected[i]);
            else
                ASSERT_EQ((*image)[at], before[at]) << "image byte 0x" << std::hex << at;
        }
        EXPECT_EQ(c.get(image->data(), c.record), "GRP 7   ");
    }
}

// Returns the four stored bytes of the default split in image order, so tests can check the
// encoding apart from the getter.
std::vector<Byte> SplitBytes(const RadioImage& image)
{
    return {image.begin() + 0x1D000, image.begin() + 0x1D004};
}

TEST(DefaultSplit, ErasedAreaReadsZero)
{
    auto image = MakeBlankImage();
    // Four 0xFF bytes mean that no split was set and must not be decoded as a number.
    EXPECT_EQ(GetDefaultSplit(image->data()), 0);
}

TEST(DefaultSplit, IsSignAndMagnitudeLittleEndian)
{
    struct Case {
        int value;
        std::vector<Byte> bytes;
    };
    // The magnitude is stored low byte first and bit 7 of the last byte is the sign. For -50000
    // the magnitude is 0xC350, giving 0x50, 0xC3, 0x00 and then 0x80 for the sign. Two's
    // complement would have given 0xB0, 0x3C, 0xFF, 0xFF.
    const Case cases[] = {
        {-50000, {0x50, 0xC3, 0x00, 0x80}},  {50000, {0x50, 0xC3, 0x00, 0x00}},
        {-1, {0x01, 0x00, 0x00, 0x80}},      {0, {0x00, 0x00, 0x00, 0x00}},
        {INT_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        EXPECT_EQ(SetDefaultSplit(image->data(), c.value), 1);
        EXPECT_EQ(SplitBytes(*image), c.bytes) << c.value;
        EXPECT_EQ(GetDefaultSplit(image->data()), c.value);
    }
}

TEST(DefaultSplit, StoredPatternsReadAsSignedSplits)
{
    struct Case {
        std::vector<Byte> bytes;
        int value;
    };
    // These patterns are placed in the image directly, since the setter is not expected to produce
    // unset or negative zero. Both must read as 0, while the pattern one below unset is still a
    // real value.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0},           // unset
        {{0x00, 0x00, 0x00, 0x80}, 0},           // negative zero
        {{0xFE, 0xFF, 0xFF, 0xFF}, -0x7FFFFFFE}, // largest negative split
        {{0x10, 0x27, 0x00, 0x00}, 10000},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        std::copy(c.bytes.begin(), c.bytes.end(), image->begin() + 0x1D000);
        EXPECT_EQ(GetDefaultSplit(image->data()), c.value);
    }
}

// A magnitude of 0x7FFFFFFF with the sign set would be the "unset" pattern, and INT_MIN has no magnitude as
// an int: both are held at the largest negative split that reads back.
TEST(DefaultSplit, ExtremeNegativeSplitsNeverReadAsUnset)
{
    for (int value : {INT_MIN, -INT_MAX}) {
        auto image = MakeBlankImage();
        SetDefaultSplit(image->data(), value);
        EXPECT_EQ(SplitBytes(*image), (std::vector<Byte>{0xFE, 0xFF, 0xFF, 0xFF})) << value;
        EXPECT_EQ(GetDefaultSplit(image->data()), -0x7FFFFFFE) << value;
    }
}

TEST(LtrItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    // System accessors take a record number and are swept with an index; the default split has one
    // fixed place, so its accessors go through the plain sweep.
    accessor_sweep::SweepIndexed(LtrSystemAccessors());
    accessor_sweep::SweepPlain(DefaultSplitAccessors());
}

} // namespace

/*
 * Checks the accessors for two-tone settings against byte offsets written out by hand, so a moved
 * field fails even when its getter and setter still agree with each other. The tests write through
 * a setter and look at the raw image, or plant raw bytes and read them back. A fresh or refilled
 * image separates the cases, and counting the unchanged bytes catches a write that strays
 * elsewhere.
 */
#include "image/TwoToneItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

namespace {

constexpr int kPage7 = 0x1E00;

struct PlainCase {
    ItemGetter get;
    ItemSetter set;
    int imageOffset;
    Byte mask;
};

const PlainCase kPlainCases[] = {
    {Get2ToneGroupTone, Set2ToneGroupTone, kPage7 + 0x000, 0x30},
    {Get2ToneGroupToneCode, Set2ToneGroupToneCode, kPage7 + 0x000, 0x0F},
    {Get2ToneDecodePrecision, Set2ToneDecodePrecision, kPage7 + 0x001, 0xFF},
    {Get2ToneBeepRepeatInterval, Set2ToneBeepRepeatInterval, kPage7 + 0x005, 0xFF},
    {Get2ToneCallBeepLevel, Set2ToneCallBeepLevel, kPage7 + 0x006, 0xFF},
    {Get2ToneCall1EncodeCode, Set2ToneCall1EncodeCode, kPage7 + 0x00A, 0xFF},
    {Get2ToneCall2EncodeCode, Set2ToneCall2EncodeCode, kPage7 + 0x00B, 0xFF},
    {Get2ToneCall3EncodeCode, Set2ToneCall3EncodeCode, kPage7 + 0x00C, 0xFF},
    {Get2ToneCall4EncodeCode, Set2ToneCall4EncodeCode, kPage7 + 0x00D, 0xFF},
    {Get2ToneCall5EncodeCode, Set2ToneCall5EncodeCode, kPage7 + 0x00E, 0xFF},
};

TEST(TwoToneItems, CommonPairsSitOnTheirBits)
{
    // Ties the table to the accessor list by size, so a pair added to one and not to the other
    // stops the test.
    ASSERT_EQ(std::size(kPlainCases), TwoToneAccessors().size());
    for (const PlainCase& c : kPlainCases) {
        // The largest value the field holds: mask 0x30 has four trailing zeros, so 0x30 >> 4 gives
        // 3, and storing 3 must set the whole mask.
        const int ones = c.mask >> std::countr_zero(static_cast<unsigned>(c.mask));
        auto image = MakeBlankImage(0);
        c.set(image->data(), ones);
        EXPECT_EQ((*image)[c.imageOffset], c.mask) << std::hex << c.imageOffset;
        EXPECT_EQ(c.get(image->data()), ones) << std::hex << c.imageOffset;
        EXPECT_EQ(std::count(image->begin(), image->end(), 0), kImageSize - 1) << std::hex << c.imageOffset;
    }
}

TEST(TwoToneItems, DecodeCodeBitsAreLeastSignificantFirstPerSystem)
{
    auto image = MakeBlankImage(0);
    (*image)[0x1F2F] = 0x02;
    // Code 9 is bit 1 of the second byte: 0x1F0E + 16 * 2 + 1 = 0x1F2F, mask 0x02. Code 8 shares
    // that byte and must still read 0.
    EXPECT_EQ(Get2ToneSystem3DecodeCode(image->data(), 9), 1);
    EXPECT_EQ(Get2ToneSystem3DecodeCode(image->data(), 8), 0);

    image->fill(0);
    Set2ToneSystem16DecodeCode(image->data(), 15, 1);
    EXPECT_EQ((*image)[0x1FFF], 0x80); // the last byte of flash page 7

    // One pair per system in system order; code c is bit c mod 8 of byte c / 8 of that system's array.
    const auto rows = TwoToneIndexedAccessors().first(kTwoToneSystemCount);
    for (int s = 0; s < kTwoToneSystemCount; ++s) {
        EXPECT_EQ(rows[s].name, "Get2ToneSystem" + std::to_string(s + 1) + "DecodeCode");
        for (int code : {0, 5, 8, 14}) {
            image->fill(0);
            rows[s].set(image->data(), code, 3); // only bit 0 of the value counts
            const int at = kPage7 + 0x10E + 16 * s + code / 8;
            EXPECT_EQ((*image)[at], 1 << code % 8) << rows[s].name << " code " << code;
            EXPECT_EQ(std::count(image->begin(), image->end(), 0), kImageSize - 1) << rows[s].name;
            EXPECT_EQ(rows[s].get(image->data(), code), 1);

            // Clearing needs set bits to start from; on a zeroed image a setter that did nothing
            // would pass.
            image->fill(0xFF);
            rows[s].set(image->data(), code, 0);
            // The ~ works on int, so the cast cuts the result back to a byte: code 5 gives 0xDF.
            EXPECT_EQ((*image)[at], static_cast<Byte>(~(1 << code % 8))) << rows[s].name << " code " << code;
        }
    }
}

struct RecordSetterCase {
    // The value comes first here, whereas the plain setters take the image first; index counts
    // records from 0.
    int (*set)(int value, Byte* image, int index);
    int index;
    int value;
    int imageOffset;
    Byte before;
    Byte after;
};

TEST(TwoToneItems, RecordSettersTakeValueImageRecord)
{
    const RecordSetterCase cases[] = {
        {Set2ToneSystemCdComp, 15, 1, 0x1FF3, 0x00, 0x02},
        {Set2ToneSystemCdComp, 1, 0, 0x1F13, 0xFF, 0xFD},
        {Set2ToneDecodeAlertRepeat, 15, 3, 0x21E5, 0xFF, 0x03}, // on flash page 8
        {Set2ToneDecodeLedColorHigh, 15, 1, 0x21E3, 0x70, 0x72},
        {Set2ToneDecodeLedColorLow, 2, 1, 0x2043, 0x72, 0x73},
        {Set2ToneDecodeLedColorLow, 0, 0, 0x2003, 0xFF, 0xFE},
    };
    for (const RecordSetterCase& c : cases) {
        // A 0xFF fill shows that clearing leaves the neighbouring bits set. `before` must differ
        // from `after` for the count below to hold.
        auto image = MakeBlankImage(c.before);
        EXPECT_EQ(c.set(c.value, image->data(), c.index), 1);
        EXPECT_EQ((*image)[c.imageOffset], c.after) << std::hex << c.imageOffset;
        EXPECT_EQ(std::count(image->begin(), image->end(), c.before), kImageSize - 1)
            << std::hex << c.imageOffset;
    }
}

TEST(TwoToneItems, DirectRecordFieldsReachTheLastRecords)
{
    auto image = MakeBlankImage(0);
    (*image)[0x23E5] = 0x80; // encode entry 16, SEL
    (*image)[0x23E2] = 0x07; // its 2nd tone
    (*image)[0x1FF6] = 24;   // system 16, Tone Period Time Grp
    (*image)[0x21E6] = 0xA0; // decode entry 16, Alert Beep
    // Index 15 is entry 16, and a field comes back shifted down to bit 0: 0x80 reads as 1, 0xA0 as
    // 0x0A.
    EXPECT_EQ(GetFlashItem(15, kTwoToneEncodeSel, image->data(), kTwoToneEntryStride), 1);
    EXPECT_EQ(GetFlashItem(15, kTwoToneEncodeSecondTone, image->data(), kTwoToneEntryStride), 7);
    EXPECT_EQ(GetFlashItem(15, kTwoToneSystemTonePeriodGrp, image->data(), kTwoToneSystemStride), 24);
    EXPECT_EQ(GetFlashItem(15, kTwoToneDecodeAlertBeep, image->data(), kTwoToneEntryStride), 0x0A);
}

TEST(TwoToneItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepPlain(TwoToneAccessors());
    accessor_sweep::SweepIndexed(TwoToneIndexedAccessors());
}

} // namespace

/*
 * These tests pin where the MDC1200 system records and call list entries keep their fields.
 * ExpectPinned takes one accessor pair with its image byte and mask, and writes all ones and then
 * zero to prove byte, mask and shift. Fields wider than a byte, the call tag and saving to all
 * system records have tests of their own, mostly with literal image offsets so that they do not
 * lean on the constants being tested. Both record kinds are 32 bytes long, and the highest index
 * is used often because a wrong stride shows most there.
 */
#include "image/Mdc1200Items.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// System record 16, the last one, starts at 0x3A00 + 16 * 32 = 0x3C00.
constexpr int kSystemRecord0 = 0x3A00;
constexpr int kCallEntry0 = 0x4000;

// One accessor pair bound to a record: the image byte the item must live in and its bits there.
struct Pinned {
    const char* name;
    IndexedItemGetter get;
    IndexedItemSetter set;
    int index;
    int imageOffset;
    Byte mask;
};

// Writing all ones on a zero image sets exactly the item's bits; writing 0 on an erased image clears exactly
// them. Together this fixes the byte, the mask and the shift.
void ExpectPinned(const Pinned& p)
{
    // The value 0x7FFFFFFF is far too large for any of these fields, so the setter must cut it to
    // the field's width and still return 1. With mask 0x70 the byte becomes 0x70 and the getter
    // returns 7.
    auto image = MakeBlankImage(0x00);
    const RadioImage zero = *image;
    EXPECT_EQ(p.set(image->data(), p.index, 0x7FFFFFFF), 1) << p.name;
    // Comparing the list of changed offsets fails both when the write lands elsewhere and when it
    // touches a second byte.
    EXPECT_EQ(ChangedOffsets(zero, *image), std::vector<int>{p.imageOffset}) << p.name;
    EXPECT_EQ((*image)[p.imageOffset], p.mask) << p.name;
    EXPECT_EQ(p.get(image->data(), p.index), p.mask >> std::countr_zero(p.mask)) << p.name;

    image->fill(0xFF);
    p.set(image->data(), p.index, 0);
    EXPECT_EQ((*image)[p.imageOffset], static_cast<Byte>(~p.mask)) << p.name;
    EXPECT_EQ(p.get(image->data(), p.index), 0) << p.name;
}

int SystemByte(int n, int offset)
{
    return kSystemRecord0 + 32 * n + offset;
}

TEST(Mdc1200Items, SystemFieldsSitAtTheirBits)
{
    // Several rows share one byte, such as 0x06, with masks 0x80, 0x18, 0x04 and 0x01. Rows with
    // index 16 reach the last record and so check the stride as well as the bit position.
    const Pinned cases[] = {
        {"WildCard", GetMdc1200WildCard, SetMdc1200WildCard, 0, SystemByte(0, 0x02), 0x80},
        {"AniTransType", GetMdc1200AniTransType, SetMdc1200AniTransType, 16, SystemByte(16, 0x04), 0xC0},
        {"BasicSelCall", GetMdc1200BasicSelCall, SetMdc1200BasicSelCall, 1, SystemByte(1, 0x04), 0x01},
        {"RemoteMonitor", GetMdc1200RemoteMonitor, SetMdc1200RemoteMonitor, 2, SystemByte(2, 0x05), 0x80},
        {"EmergencyDecode", GetMdc1200EmergencyDecode, SetMdc1200EmergencyDecode, 0, SystemByte(0, 0x05),
         0x01},
        {"SelCallDecode", GetMdc1200SelCallDecode, SetMdc1200SelCallDecode, 0, SystemByte(0, 0x06), 0x80},
        {"StunReviveMenu", GetMdc1200StunReviveMenu, SetMdc1200StunReviveMenu, 3, SystemByte(3, 0x06), 0x18},
        {"CtcssDcsComplement", GetMdc1200CtcssDcsComplement, SetMdc1200CtcssDcsComplement, 0,
         SystemByte(0, 0x06), 0x04},
        {"TranspondLed", GetMdc1200TranspondLed, SetMdc1200TranspondLed, 16, SystemByte(16, 0x06), 0x01},
        {"DecodeLedMode", GetMdc1200DecodeLedMode, SetMdc1200DecodeLedMode, 0, SystemByte(0, 0x07), 0x70},
        {"AlertMode", GetMdc1200AlertMode, SetMdc1200AlertMode, 0, SystemByte(0, 0x08), 0x30},
        {"DosCriteriaType", GetMdc1200DosCriteriaType, SetMdc1200DosCriteriaType, 5, SystemByte(5, 0x08),
         0x01},
        {"AlertRepeatTime", GetMdc1200AlertRepeatTime, SetMdc1200AlertRepeatTime, 0, SystemByte(0, 0x09),
         0xFF},
        {"BeepToneType", GetMdc1200BeepToneType, SetMdc1200BeepToneType, 16, SystemByte(16, 0x0A), 0xF0},
        {"AutoResetBeep", GetMdc1200AutoResetBeep, SetMdc1200AutoResetBeep, 0, SystemByte(0, 0x0A), 0x04},
        {"LeadInDelayTime", GetMdc1200LeadInDelayTime, SetMdc1200LeadInDelayTime, 0, SystemByte(0, 0x0F),
         0xFF},
        {"DosCoastDuration", GetMdc1200DosCoastDuration, SetMdc1200DosCoastDuration, 0, SystemByte(0, 0x12),
         0xFF},
        {"ReleaseAniDisp", GetMdc1200ReleaseAniDisp, SetMdc1200ReleaseAniDisp, 0, SystemByte(0, 0x14), 0xE0},
        {"GlobalTimesTwo", GetMdc1200GlobalTimesTwo, SetMdc1200GlobalTimesTwo, 0, SystemByte(0, 0x14), 0x10},
        {"EmergencyTxTime", GetMdc1200EmergencyTxTime, SetMdc1200EmergencyTxTime, 16, SystemByte(16, 0x14),
         0x03},
        {"TranspondDelayTime", GetMdc1200TranspondDelayTime, SetMdc1200TranspondDelayTime, 16,
         SystemByte(16, 0x15), 0xFF},
    };
    for (const Pinned& p : cases)
        ExpectPinned(p);
}

TEST(Mdc1200Items, SixteenBitIdsAreBigEndian)
{
    // The primary ID fills bytes 0 and 1 of its record. Byte 2 must stay 0, as it already belongs
    // to the group ID and wild card.
    auto image = MakeBlankImage(0x00);
    SetMdc1200PrimaryId(image->data(), 16, 0x1234);
    EXPECT_EQ((*image)[0x3C00], 0x12);
    EXPECT_EQ((*image)[0x3C01], 0x34);
    EXPECT_EQ(GetMdc1200PrimaryId(image->data(), 16), 0x1234);
    EXPECT_EQ((*image)[0x3C02], 0x00);

    // The group ID shares its first byte with "Wild Card" (bit 7) and three bits without an item.
    (*image)[SystemByte(0, 0x02)] = 0xF0;
    // The group ID has 12 bits: the top four go to the low half of byte 2 and the rest to byte 3.
    // Writing 0xFFF first and 0xA5C after it makes the setter clear old bits as well as set new
    // ones, and the upper half 0xF must survive both.
    SetMdc1200GroupId(image->data(), 0, 0xFFF);
    EXPECT_EQ((*image)[SystemByte(0, 0x02)], 0xFF);
    EXPECT_EQ((*image)[SystemByte(0, 0x03)], 0xFF);
    SetMdc1200GroupId(image->data(), 0, 0xA5C);
    EXPECT_EQ((*image)[SystemByte(0, 0x02)], 0xFA);
    EXPECT_EQ((*image)[SystemByte(0, 0x03)], 0x5C);
    EXPECT_EQ(GetMdc1200GroupId(image->data(), 0), 0xA5C);
    EXPECT_EQ(GetMdc1200WildCard(image->data(), 0), 1);
}

TEST(Mdc1200Items, CommonSaveReachesAllSeventeenRecords)
{
    auto image = MakeBlankImage();
    for (int n = 0; n < kMdc1200SystemCount; ++n)
        SetMdc1200StunReviveMenu(image->data(), n, 0);
    // Clearing the two-bit field 0x18 in an erased byte leaves 0xE7. The byte where an eighteenth
    // record would have it must stay 0xFF, which shows that the count does not run over.
    for (int n = 0; n < kMdc1200SystemCount; ++n)
        EXPECT_EQ((*image)[SystemByte(n, 0x06)], 0xE7) << n;
    EXPECT_EQ((*image)[SystemByte(17, 0x06)], 0xFF);
}

// System s uses bit s - 1 of byte 0x03, then bit s - 9 of byte 0x04; checked for the last entry so that a
// wrong stride would leave the call list.
TEST(Mdc1200Items, CallSystemBitsFollowSystemOrder)
{
    const auto rows = Mdc1200CallAccessors();
    // The loop below indexes the rows by system number, so a short table has to end the test here.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMdc1200CallSystemCount));
    constexpr int kLast = kMdc1200CallCount - 1;
    for (int s = 1; s <= kMdc1200CallSystemCount; ++s) {
        const IndexedItemAccessorRow& row = rows[s - 1];
        // System 8 is bit 7 of byte 3 and system 9 starts again at bit 0 of byte 4. The rows
        // themselves must therefore be in system order.
        ExpectPinned({row.name, row.get, row.set, kLast, kCallEntry0 + 32 * kLast + 3 + (s - 1) / 8,
                      static_cast<Byte>(1 << ((s - 1) % 8))});
    }

    // The named accessors are checked at both ends of the list: system 16 of entry 127 is bit 7 of
    // 0x4000 + 127 * 32 + 4 = 0x4FE4.
    auto image = MakeBlankImage(0x00);
    SetMdc1200CallSystem16(image->data(), 127, 1);
    EXPECT_EQ((*image)[0x4FE4], 0x80);
    SetMdc1200CallSystem1(image->data(), 0, 1);
    EXPECT_EQ((*image)[0x4003], 0x01);
}

TEST(Mdc1200Items, CallListFieldsUseTheirEntry)
{
    auto image = MakeBlankImage(0x00);
    SetFlashItem(kMdc1200CallId, image->data(), kMdc1200RecordStride, 127, 0xBEEF);
    EXPECT_EQ((*image)[0x4FE0], 0xBE);
    EXPECT_EQ((*image)[0x4FE1], 0xEF);
    SetFlashItem(kMdc1200CallType, image->data(), kMdc1200RecordStride, 127, 3);
    SetFlashItem(kMdc1200CallRingTone, image->data(), kMdc1200RecordStride, 127, 5);
    // Type and ring tone share this byte: 3 in the upper three bits gives 0x60, and ring tone 5 in
    // the low bits makes it 0x65. Writing the second must not disturb the first.
    EXPECT_EQ((*image)[0x4FE2], 0x65);

    image->fill(0xFF);
    const RadioImage before = *image;
    // The setter turns the text into capitals and pads it with blanks to eight characters. None of
    // the resulting bytes is 0xFF, so on an erased image all eight offsets from 0x4FF0 must show
    // as changed.
    EXPECT_EQ(SetMdc1200CallTag(image->data(), 127, "unit 7"), 1);
    std::vector<int> field;
    for (int i = 0; i < 8; ++i)
        field.push_back(0x4FF0 + i);
    EXPECT_EQ(ChangedOffsets(before, *image), field);
    EXPECT_EQ(GetMdc1200CallTag(image->data(), 127), "UNIT 7  ");
    // An erased tag reads as blanks, as the radio would hold it once written back.
    EXPECT_EQ(GetMdc1200CallTag(image->data(), 0), std::string(8, ' '));
}

TEST(Mdc1200Items, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepIndexed(Mdc1200SystemAccessors());
    accessor_sweep::SweepIndexed(Mdc1200CallAccessors());
}

} // namespace

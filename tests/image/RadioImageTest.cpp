/*
 * Checks the lowest layer of image access: fields read and written through descriptors, channel
 * records, group slots, single bits and the translation of image offsets to radio addresses. Each
 * test prepares its own image with a known fill, writes through one function, and then looks at
 * the raw bytes as well as the matching getter. That fixes the byte and bit order of the stored
 * data, which a round trip alone would not reveal.
 */
#include "image/RadioImage.h"
#include "image/FlashPage0Items.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

// One field and its expected behaviour. The mask selects the bits in the stored bytes, and a value
// mask other than 0 further limits the number read or written.
struct ItemCase {
    const char* what;
    int length;
    std::uint32_t mask;
    std::uint32_t valueMask;
    std::vector<Byte> before;
    int expectedRead;
    int written;
    std::vector<Byte> after;
};

class ItemRule : public testing::TestWithParam<ItemCase> {};

// The same read and write rules hold for EEPROM and flash descriptors.
TEST_P(ItemRule, ReadsAndWritesThroughMaskAndValueMask)
{
    const ItemCase& c = GetParam();
    auto image = MakeBlankImage(0x5A);
    constexpr int kAt = 0x25;
    const FlashItemDescriptor flash{0, kAt, c.length, c.mask, c.valueMask};
    const EepromItemDescriptor eeprom{kAt, c.length, c.mask, c.valueMask};
    std::copy(c.before.begin(), c.before.end(), image->begin() + kAt);
    // The same bytes go to EEPROM offset 0x25 and to the same offset in flash page 0, so one set
    // of expectations serves both kinds of descriptor.
    std::copy(c.before.begin(), c.before.end(), image->begin() + FlashOffset(0, kAt));

    EXPECT_EQ(GetEepromItem(eeprom, 0, image->data(), 0), c.expectedRead);
    EXPECT_EQ(GetFlashItem(0, flash, image->data(), 0), c.expectedRead);

    // The setters return 1 even for the case of length zero, where no byte is written.
    EXPECT_EQ(SetEepromItem(eeprom, image->data(), 0, 0, c.written), 1);
    EXPECT_EQ(SetFlashItem(flash, image->data(), 0, 0, c.written), 1);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ((*image)[kAt + i], c.after[i]) << "eeprom byte " << i;
        EXPECT_EQ((*image)[FlashOffset(0, kAt) + i], c.after[i]) << "flash byte " << i;
    }
    // Neighbouring bytes never change.
    EXPECT_EQ((*image)[kAt - 1], 0x5A);
    EXPECT_EQ((*image)[kAt + c.after.size()], 0x5A);
    EXPECT_EQ((*image)[FlashOffset(0, kAt) + c.after.size()], 0x5A);
}

// In the first case 0xB7 under mask 0x30 reads 3, and writing 1 keeps the other bits, giving 0x97.
// Across two bytes, 0xABCD under 0x0FF0 reads 0xBC, and writing 0x12 gives 0xA12D. Tests are named
// by index because GoogleTest does not allow spaces in such names.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ItemRule,
    testing::Values(ItemCase{"field in the middle of a byte", 1, 0x30, 0, {0xB7}, 3, 1, {0x97}},
                    ItemCase{"value mask narrower than mask", 1, 0xFF, 0x1F, {0xE5}, 5, 0x25, {0x05}},
                    ItemCase{
                        "two bytes big-endian", 2, 0xFFFF, 0, {0x13, 0x88}, 0x1388, 0x0FA0, {0x0F, 0xA0}},
                    ItemCase{"four bytes raw",
                             4,
                             0xFFFFFFFF,
                             0,
                             {0x10, 0x93, 0x00, 0x01},
                             0x10930001,
                             static_cast<int>(0xFFFFFFFEu),
                             {0xFF, 0xFF, 0xFF, 0xFE}},
                    ItemCase{"value wider than the field", 1, 0xFF, 0, {0x00}, 0, 0x1FF, {0xFF}},
                    ItemCase{"field across two bytes", 2, 0x0FF0, 0, {0xAB, 0xCD}, 0xBC, 0x12, {0xA1, 0x2D}},
                    ItemCase{"zero length reads 0, writes nothing", 0, 0xFF, 0, {0x77}, 0, 0x12, {0x77}}),
    [](const testing::TestParamInfo<ItemCase>& info) { return "case" + std::to_string(info.index); });

// Channel records are 64 bytes each, starting at flash page 0x58, image offset 0xC000. Channel 639
// with field offset 0x30 is thus at 0xC000 + 0x9FC0 + 0x30 = 0x15FF0.
TEST(ChannelItem, AddressesTheRecordOfTheChannel)
{
    auto image = MakeBlankImage(0);
    const FlashItemDescriptor field{0x58, 0x30, 1, 0xFF, 0};
    (*image)[0x15FF0] = 0x42;
    EXPECT_EQ(GetChannelItem(639, field, image->data()), 0x42);
    SetChannelItem(5, field, image->data(), 0x17);
    EXPECT_EQ((*image)[0xC000 + 5 * 64 + 0x30], 0x17);
}

// Each group has 32 slots of two bytes, low byte first, unlike the big-endian descriptor fields.
// Group 7, slot 31 lies at 0x4E0 + 448 + 62 = 0x6DE, and the byte after it must stay untouched.
TEST(GroupMember, LowerGroupsAreLittleEndianSlots)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(GetGroupMember(3, image->data(), 7), kEmptyGroupSlot);
    (*image)[0x4E0 + 3 * 64 + 7 * 2] = 0x7F;
    (*image)[0x4E0 + 3 * 64 + 7 * 2 + 1] = 0x02;
    EXPECT_EQ(GetGroupMember(3, image->data(), 7), 0x027F);

    SetGroupMember(7, 0x1234, image->data(), 31);
    EXPECT_EQ((*image)[0x6DE], 0x34);
    EXPECT_EQ((*image)[0x6DF], 0x12);
    EXPECT_EQ((*image)[0x6E0], 0xFF);
}

// Index 9 is in byte 1 in both orders, but it is bit 0x02 when counted from the low end and 0x40
// when counted from the high end.
TEST(BitArrays, LsbAndMsbFirstOrder)
{
    auto image = MakeBlankImage(0);
    SetEepromBit720(9, image->data(), 1);
    EXPECT_EQ((*image)[0x721], 0x02);
    EXPECT_EQ(GetEepromBit720(9, image->data()), 1);

    SetEepromBit820(image->data(), 9, 3); // only bit 0 of the value counts
    EXPECT_EQ((*image)[0x821], 0x02);
    EXPECT_EQ(GetEepromBit820(image->data(), 8), 0);

    SetOldGroupTypeBit(9, image->data(), 1);
    EXPECT_EQ((*image)[0x871], 0x40);
    EXPECT_EQ(GetOldGroupTypeBit(9, image->data()), 1);
    EXPECT_EQ(GetOldGroupTypeBit(8, image->data()), 0);

    const FlashItemDescriptor allocation{0x4E, 0, 1, 1, 0};
    SetFlashBitMsb(9, allocation, image->data(), 1);
    EXPECT_EQ((*image)[FlashOffset(0x4E, 1)], 0x40);
    EXPECT_EQ(GetFlashBitMsb(9, allocation, image->data()), 1);
    // Cleared first, since the byte would otherwise hold both bits and read 0x42 in the next
    // check.
    SetFlashBitMsb(9, allocation, image->data(), 0);
    SetFlashBitLsb(9, allocation, image->data(), 1);
    EXPECT_EQ((*image)[FlashOffset(0x4E, 1)], 0x02);
    EXPECT_EQ(GetFlashBitLsb(9, allocation, image->data()), 1);
}

// Offsets below 0x1000 are EEPROM and map from 0xE0000; the rest is flash and maps from 0x50000.
// So 0xC000 becomes 0x50000 + 0xB000 = 0x5B000.
TEST(RadioAddress, EepromAndFlashRanges)
{
    EXPECT_EQ(RadioAddressOf(0x0FFF), 0xE0FFF);
    EXPECT_EQ(RadioAddressOf(0x1000), 0x50000);
    EXPECT_EQ(RadioAddressOf(0xC000), 0x5B000);
}

} // namespace

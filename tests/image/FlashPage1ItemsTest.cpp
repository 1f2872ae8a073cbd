/*
 * Pins page 1 items to their places in the flash image, either by calling a setter and looking at
 * the raw bytes or by planting bytes and calling the getter. A table of getter, setter, offset and
 * mask drives the broad check; smaller case lists cover shared bytes, byte order, erased values
 * and descriptors written directly. Images start zeroed, so that written bits stand out, or erased
 * to 0xFF, so that the reading of a blank page can be checked. The overlap check works on the
 * accessor rows and their footprints and needs no image.
 */
#include "image/FlashPage1Items.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// Turns an offset within page 1 into an image offset, so the tables can keep page offsets. The
// direct item cases further down use whole image offsets instead, for example 0x13C7 for page
// offset 0x1C7.
constexpr int Page1(int offset)
{
    return FlashOffset(1, offset);
}

// One item pinned to its place: page offset, byte count and the bits it owns (big-endian over its bytes).
struct PinnedItem {
    const char* name;
    ItemGetter get;
    ItemSetter set;
    int offset;
    int length;
    std::uint32_t mask;
};

// The getter's name is turned into the text used in failure messages, so a failing setter is
// reported under its getter's name too.
#define PIN(get, set, offset, length, mask)                                                                  \
    PinnedItem                                                                                               \
    {                                                                                                        \
#get, &get, &set, offset, length, mask                                                               \
    }

// Every shared byte, both ends of every repeated family, and the multi-byte items.
const PinnedItem kPinnedItems[] = {
    PIN(GetHardwareCode, SetHardwareCode, 0x050, 4, 0xFFFFFFFF),
    PIN(GetIdentityByte51, SetIdentityByte51, 0x051, 1, 0xFF),
    PIN(GetIdentityByte54, SetIdentityByte54, 0x054, 1, 0xFF),
    PIN(GetIdentity55UpperNibble, SetIdentity55UpperNibble, 0x055, 1, 0xF0),
    PIN(GetIdentity55Bit3, SetIdentity55Bit3, 0x055, 1, 0x08),
    PIN(GetIdentity55LowBits, SetIdentity55LowBits, 0x055, 1, 0x07),
    PIN(GetSerialNumberLetter, SetSerialNumberLetter, 0x056, 1, 0x0F),
    PIN(GetSerialNumberWord, SetSerialNumberWord, 0x058, 2, 0xFFFF),
    PIN(GetIdentityByte5F, SetIdentityByte5F, 0x05F, 1, 0xFF),
    PIN(GetEncryptionCarrier, SetEncryptionCarrier, 0x0A0, 1, 0xC0),
    PIN(GetRotarySwAction, SetRotarySwAction, 0x0A0, 1, 0x30),
    PIN(GetCtcssTailElimination, SetCtcssTailElimination, 0x0A0, 1, 0x03),
    PIN(GetVoxReleaseTime, SetVoxReleaseTime, 0x0AA, 1, 0xFF),
    PIN(GetVoteScanStartRssiLevel, SetVoteScanStartRssiLevel, 0x0C1, 1, 0xFF),
    PIN(GetReVoteResumeTime, SetReVoteResumeTime, 0x0C6, 1, 0xFF),
    PIN(GetVotingWithoutCtcss, SetVotingWithoutCtcss, 0x0C8, 1, 0x40),
    PIN(GetVoteDisplay, SetVoteDisplay, 0x0C8, 1, 0x30),
    PIN(GetVoteLetTime, SetVoteLetTime, 0x0C9, 1, 0xFF),
    PIN(GetDataGroup, SetDataGroup, 0x0D3, 1, 0xFF),
    PIN(GetPttInterlock, SetPttInterlock, 0x0D5, 1, 0x10),
    PIN(GetDataFrame, SetDataFrame, 0x0D5, 1, 0x0C),
    PIN(GetPowerOnChannel, SetPowerOnChannel, 0x102, 1, 0xFF),
    PIN(GetSystemSave, SetSystemSave, 0x106, 1, 0x80),
    PIN(GetTxLowBatteryAlert, SetTxLowBatteryAlert, 0x106, 1, 0x04),
    PIN(GetLowBatteryAlertInterval, SetLowBatteryAlertInterval, 0x106, 1, 0x03),
    PIN(GetRxSaveMode, SetRxSaveMode, 0x109, 1, 0xFF),
    PIN(GetHookFunction, SetHookFunction, 0x10A, 1, 0x10),
    PIN(GetOnHookCall5, SetOnHookCall5, 0x10A, 1, 0x01),
    PIN(GetBusyAlert, SetBusyAlert, 0x10C, 1, 0x80),
    PIN(GetRxLcdKeyLighting, SetRxLcdKeyLighting, 0x10C, 1, 0x30),
    PIN(GetOneGroupMode, SetOneGroupMode, 0x10C, 1, 0x02),
    PIN(GetRotarySelectorMode, SetRotarySelectorMode, 0x10E, 1, 0xC0),
    PIN(GetChSelectorChMode, SetChSelectorChMode, 0x10E, 1, 0x20),
    PIN(GetTraxMode, SetTraxMode, 0x10E, 1, 0x0C),
    PIN(GetTraxBeep, SetTraxBeep, 0x10E, 1, 0x01),
    PIN(GetExtMicGain2, SetExtMicGain2, 0x112, 1, 0xFF),
    PIN(GetHornAlertOneTime, SetHornAlertOneTime, 0x114, 1, 0x40),
    PIN(GetVoxMicSelect, SetVoxMicSelect, 0x114, 1, 0x10),
    PIN(GetFmScanPri2Overwrite, SetFmScanPri2Overwrite, 0x114, 1, 0x01),
    PIN(GetUserLedOffTime, SetUserLedOffTime, 0x118, 1, 0xFF),
    PIN(GetDirectCh1Group, SetDirectCh1Group, 0x168, 1, 0xFF),
    PIN(GetDirectCh2Channel, SetDirectCh2Channel, 0x16B, 1, 0xFF),
    PIN(GetDirectCh4Channel, SetDirectCh4Channel, 0x16F, 1, 0xFF),
    PIN(GetLowBatteryLed, SetLowBatteryLed, 0x170, 1, 0xFF),
    PIN(GetVoxLed, SetVoxLed, 0x178, 1, 0xFF),
    PIN(GetPanelLedB, SetPanelLedB, 0x181, 1, 0xFF),
    PIN(GetAccPort1Output, SetAccPort1Output, 0x184, 1, 0xFF),
    PIN(GetAccPort5Output, SetAccPort5Output, 0x188, 1, 0xFF),
    PIN(GetAccPort1Input, SetAccPort1Input, 0x18A, 1, 0xFF),
    PIN(GetAccPort6Input, SetAccPort6Input, 0x18F, 1, 0xFF),
    PIN(GetAccSwitchGroup0, SetAccSwitchGroup0, 0x190, 1, 0xFF),
    PIN(GetAccSwitchChannel7, SetAccSwitchChannel7, 0x19F, 1, 0xFF),
    PIN(GetAccSwitchGroup10, SetAccSwitchGroup10, 0x1A4, 1, 0xFF),
    PIN(GetAccSwitchChannel15, SetAccSwitchChannel15, 0x1AF, 1, 0xFF),
    PIN(GetOptionBoardKey, SetOptionBoardKey, 0x1B0, 1, 0x01),
    PIN(GetEncryptionPathSelect, SetEncryptionPathSelect, 0x1B1, 1, 0x02),
    PIN(GetPowerOnRec, SetPowerOnRec, 0x1B2, 1, 0x01),
    PIN(GetPowerOnMandown, SetPowerOnMandown, 0x1B3, 1, 0x03),
    PIN(GetEmergencyRevertChannel, SetEmergencyRevertChannel, 0x1C0, 1, 0xF0),
    PIN(GetEmergencyChannel, SetEmergencyChannel, 0x1C0, 1, 0x07),
    PIN(GetEmergencyRxTime, SetEmergencyRxTime, 0x1C6, 1, 0xFF),
    PIN(GetEmergencySurveillanceMode, SetEmergencySurveillanceMode, 0x1C7, 1, 0x80),
    PIN(GetEmergencyLed, SetEmergencyLed, 0x1C7, 1, 0x70),
    PIN(GetEmergencyAf, SetEmergencyAf, 0x1C8, 1, 0xC0),
    PIN(GetEmergencyLcdBacklight, SetEmergencyLcdBacklight, 0x1C8, 1, 0x0C),
    PIN(GetEmergencyDisplay, SetEmergencyDisplay, 0x1C8, 1, 0x03),
    PIN(GetLoneWorkerTimer, SetLoneWorkerTimer, 0x1C9, 1, 0xFF),
    PIN(GetEmergencyAlertP, SetEmergencyAlertP, 0x1CA, 1, 0x02),
    PIN(GetEmergencyMicLevel, SetEmergencyMicLevel, 0x1CA, 1, 0x01),
    PIN(GetProgrammingPasswordEnable, SetProgrammingPasswordEnable, 0x1E0, 1, 0x04),
    PIN(GetPowerOnPasswordEnable, SetPowerOnPasswordEnable, 0x1E0, 1, 0x01),
    PIN(GetPowerOnPasswordDigit1, SetPowerOnPasswordDigit1, 0x1EA, 1, 0xFF),
    PIN(GetPowerOnPasswordDigit6, SetPowerOnPasswordDigit6, 0x1EF, 1, 0xFF),
};

// Byte i of a big-endian field of `length` bytes.
Byte FieldByte(std::uint32_t value, int length, int i)
{
    // Byte 0 is the most significant: with length 2, byte 0 is shifted down by 8 and byte 1 by 0.
    // The value is unsigned, so a mask with its top bit set shifts in zeros, and with length 4 the
    // largest shift is 24, still below the 32 bits of the type.
    return static_cast<Byte>(value >> (8 * (length - 1 - i)));
}

// On a zeroed image, 1 lands on the lowest bit of the mask and an all-ones value fills exactly the mask;
// a wrong offset, width or bit order shows in the bytes.
TEST(FlashPage1, EachItemOwnsItsOffsetAndBits)
{
    for (const PinnedItem& item : kPinnedItems) {
        // Unsigned negation keeps just the lowest set bit: for mask 0x30, ~mask + 1 is 0xFFFFFFD0,
        // and the AND leaves 0x10.
        const std::uint32_t lowest = item.mask & (~item.mask + 1);
        // Writing 1 finds where the field starts, writing -1 finds how far it reaches. For mask
        // 0x30 the byte must become 0x10 and then 0x30; a field one bit too wide would pass the
        // first write and fail the second.
        for (const auto& [value, expected] : {std::pair{1, lowest}, std::pair{-1, item.mask}}) {
            // A fresh image for each value, or the bits left by the first write would hide a
            // setter that fails to set them in the second.
            auto image = MakeBlankImage(0x00);
            EXPECT_EQ(item.set(image->data(), value), 1) << item.name;
            for (int i = 0; i < item.length; ++i)
                EXPECT_EQ((*image)[Page1(item.offset) + i], FieldByte(expected, item.length, i))
                    << item.name << " byte " << i << " after writing " << value;
            // Shifting by the mask's trailing zeros gives the number the getter should return:
            // 0x30 >> 4 is 3. For the four-byte hardware code the all-ones pattern becomes -1 as
            // an int, so that getter is expected to return -1 there.
            EXPECT_EQ(item.get(image->data()), static_cast<int>(expected >> std::countr_zero(item.mask)))
                << item.name;
        }
    }
}

TEST(FlashPage1, WritesKeepTheOtherFieldsOfASharedByte)
{
    struct Case {
        const char* name;
        ItemSetter set;
        int offset;
        Byte before;
        int value;
        Byte after;
    };
    // Values wider than their field are cut, not rejected: 9 is binary 1001, the three-bit
    // emergency channel keeps 001, and 0xA8 becomes 0xA9 with bit 3 still coming from the old
    // byte. In the last row 2 goes into bits 4-5 as 0x20, turning 0xC3 into 0xE3.
    const Case cases[] = {
        {"OffHookScan 1", &SetOffHookScan, 0x10A, 0x00, 1, 0x08},
        {"OffHookScan 2 keeps only bit 0", &SetOffHookScan, 0x10A, 0x00, 2, 0x00},
        {"EmergencyChannel 9 keeps the revert nibble and bit 3", &SetEmergencyChannel, 0x1C0, 0xA8, 9, 0xA9},
        {"EmergencyAlertP 3 sets only bit 1", &SetEmergencyAlertP, 0x1CA, 0x00, 3, 0x02},
        {"EmergencyAlertP 0 clears only bit 1", &SetEmergencyAlertP, 0x1CA, 0xFF, 0, 0xFD},
        {"Identity55Bit3 keeps both neighbours", &SetIdentity55Bit3, 0x055, 0xF7, 1, 0xFF},
        {"RotarySwAction keeps bits 6-7 and 0-1", &SetRotarySwAction, 0x0A0, 0xC3, 2, 0xE3},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0x00);
        (*image)[Page1(c.offset)] = c.before;
        // Copied after the starting byte is planted, so that byte does not count as a change made
        // by the setter.
        const RadioImage before = *image;
        c.set(image->data(), c.value);
        EXPECT_EQ((*image)[Page1(c.offset)], c.after) << c.name;
        // A loop rather than a comparison with a one-element list, because writing 2 to
        // OffHookScan leaves the byte at 0x00 and the list of changes is then empty. That the
        // right byte holds the right value is settled by the check above.
        for (int at : ChangedOffsets(before, *image))
            EXPECT_EQ(at, Page1(c.offset)) << c.name;
    }
}

TEST(FlashPage1, HardwareCodeIsBigEndianOverItsFourBytes)
{
    auto image = MakeBlankImage();
    const Byte code[] = {0x10, 0x93, 0x00, 0x01};
    std::copy(std::begin(code), std::end(code), image->begin() + Page1(0x50));
    // The first byte is the most significant, so 10 93 00 01 reads as 0x10930001.
    EXPECT_EQ(GetHardwareCode(image->data()), 0x10930001);

    const RadioImage before = *image;
    SetHardwareCode(image->data(), 0x1094 << 16);
    // Four bytes are written but the list holds just those whose value differs: 0x93 becomes 0x94
    // and 0x01 becomes 0x00, while 0x10 and the 0x00 at 0x52 are the same before and after.
    EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{Page1(0x51), Page1(0x53)}));
    // The single-byte getters read the same storage as the upper half of the hardware code, so a
    // write through one is visible through the other.
    EXPECT_EQ(GetIdentityByte50(image->data()), 0x10);
    EXPECT_EQ(GetIdentityByte51(image->data()), 0x94);
    EXPECT_EQ((*image)[Page1(0x52)], 0x00);
    EXPECT_EQ((*image)[Page1(0x53)], 0x00);

    SetSerialNumberWord(image->data(), 0x1234);
    EXPECT_EQ((*image)[Page1(0x58)], 0x12);
    EXPECT_EQ((*image)[Page1(0x59)], 0x34);
}

// The download preparation rebuilds page 1 and carries the identity block over through these pairs: together
// they must move every byte of 0x50-0x5F and nothing else.
TEST(FlashPage1, IdentityPairsCarryExactlyTheIdentityBlock)
{
    // Random source bytes against an erased target make a byte that was skipped, or copied to the
    // wrong place, show up as a difference.
    const auto source = accessor_sweep::RandomImage(7);
    auto target = MakeBlankImage();
    for (const ItemAccessorRow& row : FlashPage1IdentityAccessors())
        row.set(target->data(), row.get(source->data()));

    for (int at = 0; at < kImageSize; ++at) {
        // Both ends belong to the block, which makes sixteen bytes. Outside it the target must
        // still hold the erased 0xFF.
        const bool inBlock = at >= Page1(0x50) && at <= Page1(0x5F);
        EXPECT_EQ((*target)[at], inBlock ? (*source)[at] : 0xFF) << "image byte 0x" << std::hex << at;
    }
}

TEST(FlashPage1, ClockShiftReadsAnErasedByteAsNoShift)
{
    // The order matters: the index of a pair is added to 0xA5 below to find its byte, so the four
    // must stay in the order of bytes 0xA5 to 0xA8.
    const std::pair<ItemGetter, ItemSetter> pairs[] = {{&GetClockShiftRxPositive, &SetClockShiftRxPositive},
                                                       {&GetClockShiftRxNegative, &SetClockShiftRxNegative},
                                                       {&GetClockShiftTxPositive, &SetClockShiftTxPositive},
                                                       {&GetClockShiftTxNegative, &SetClockShiftTxNegative}};
    for (int k = 0; k < 4; ++k) {
        const auto [get, set] = pairs[k];
        auto image = MakeBlankImage();
        // The stored byte is 0xFF here, so the getter has to translate it; a plain read would
        // return 255.
        EXPECT_EQ(get(image->data()), 0) << k;
        // 0xFE is the largest value that survives a round trip, since 0xFF reads back as 0. The
        // raw byte is checked as well as the getter, so a translation on the way in cannot cancel
        // one on the way out.
        for (int value : {0xFE, 0x00, 0x7F}) {
            set(image->data(), value);
            EXPECT_EQ((*image)[Page1(0xA5 + k)], value) << k;
            EXPECT_EQ(get(image->data()), value) << k;
        }
    }
}

TEST(FlashPage1, Pri1ChannelIsLittleEndian)
{
    auto image = MakeBlankImage();
    // Unlike the clock shifts, an erased channel is passed on as it is, with both bytes set.
    EXPECT_EQ(GetPri1Channel(image->data()), 0xFFFF);
    (*image)[Page1(0x103)] = 0x7F;
    (*image)[Page1(0x104)] = 0x02;
    // Low byte first: 0x02 * 256 + 0x7F is 639.
    EXPECT_EQ(GetPri1Channel(image->data()), 639);
}

TEST(FlashPage1, ProgrammingPasswordDigitsAreNibblesHighFirst)
{
    auto image = MakeBlankImage();
    // Two digits to a byte, the earlier one in the upper half: 0xA3 holds digits 1 and 2 as 0xA
    // and 0x3.
    const Byte digits[] = {0xA3, 0x4B, 0x07};
    std::copy(std::begin(digits), std::end(digits), image->begin() + Page1(0x1E1));
    const ItemGetter getters[] = {&GetProgrammingPasswordDigit1, &GetProgrammingPasswordDigit2,
                                  &GetProgrammingPasswordDigit3, &GetProgrammingPasswordDigit4,
                                  &GetProgrammingPasswordDigit5, &GetProgrammingPasswordDigit6};
    const int expected[] = {0xA, 0x3, 0x4, 0xB, 0x0, 0x7};
    for (int k = 0; k < 6; ++k) {
        // Reading comes before writing on purpose. Digit 2 is read after digit 1 has been replaced
        // in the same byte, so a write that spilled into the other nibble would be caught on the
        // next round.
        EXPECT_EQ(getters[k](image->data()), expected[k]) << "digit " << k + 1;
        // The password page writes through the descriptor that the getter reads.
        SetFlashItem(kFlashProgrammingPasswordDigits[k], image->data(), 0, 0, 15 - k);
        EXPECT_EQ(getters[k](image->data()), 15 - k) << "digit " << k + 1;
    }
    // Digits 1 and 2 were written as 15 and 14, giving 0xFE; digits 5 and 6 as 11 and 10, giving
    // 0xBA.
    EXPECT_EQ((*image)[Page1(0x1E1)], 0xFE);
    EXPECT_EQ((*image)[Page1(0x1E3)], 0xBA);
}

TEST(FlashPage1, OneDirectionAccessorsReachTheirByte)
{
    auto image = MakeBlankImage(0x00);
    (*image)[Page1(0x10B)] = 0x7F;
    EXPECT_EQ(GetLcdKeyBacklightTime(image->data()), 127);

    // Taken after 0x10B was planted, so the only change left to find is the one made by the next
    // setter.
    const RadioImage before = *image;
    SetAfOutputLevel(image->data(), 9);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{Page1(0x113)});
    EXPECT_EQ((*image)[Page1(0x113)], 9);
}

TEST(FlashPage1, DirectItemsPointAtTheirBits)
{
    struct Case {
        const char* name;
        FlashItemDescriptor item;
        int imageOffset;
        int length;
        std::uint32_t mask;
    };
    // These descriptors are written through SetFlashItem itself. The offsets count from the start
    // of the image, and the mask is spread big-endian over the item's bytes, as in the pinned
    // table.
    const Case cases[] = {
        {"programmed date", kFlashProgrammedDate, 0x1200, 3, 0xFFFFFF},
        {"version minor", kFlashProgrammedVersionMinor, 0x1204, 1, 0xFF},
        {"narrowband switch", kFlashNarrowbandRuleSwitch, 0x1205, 1, 0xFF},
        {"transfer flag", kFlashTransferFlag, 0x1206, 1, 0x80},
        {"vote scan raw RSSI 2", kFlashVoteScanStartRawRssi2, 0x12C5, 1, 0xFF},
        {"LTR Pri-1 record", kFlashLtrPri1Record, 0x12D1, 1, 0xFF},
        {"backlight switch", kFlashLcdKeyBacklightSwitch, 0x130C, 1, 0x40},
        {"channel announcement", kFlashChannelAnnouncement, 0x1314, 1, 0x20},
        {"key function 0", kFlashKeyFunction, 0x1320, 1, 0xFF},
        {"LED color high", kFlashEmergencyLedColorHigh, 0x13C7, 1, 0x02},
        {"LED color low", kFlashEmergencyLedColorLow, 0x13C7, 1, 0x01},
        {"alert upper part", kFlashEmergencyAlertPUpper, 0x13CA, 1, 0x0C},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0x00);
        // Stride and index are 0, so the item's own position is tested, and -1 fills all of its
        // bits.
        SetFlashItem(c.item, image->data(), 0, 0, -1);
        std::vector<int> expected;
        for (int i = 0; i < c.length; ++i) {
            EXPECT_EQ((*image)[c.imageOffset + i], FieldByte(c.mask, c.length, i)) << c.name;
            expected.push_back(c.imageOffset + i);
        }
        // The expected list is built in ascending order and each byte has at least one mask bit,
        // so each must appear as changed against a zeroed image.
        EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0x00), *image), expected) << c.name;
    }

    // The key entries end where the direct channels begin; the custom type code is LSB first.
    auto image = MakeBlankImage(0x00);
    // The last entry must land at 0x1367, one byte before the first direct channel group at page
    // offset 0x168. A wrong stride or count would move it away from there.
    SetFlashItem(kFlashKeyFunction, image->data(), kKeyFunctionStride, kKeyFunctionEntryCount - 1, 0x5A);
    EXPECT_EQ((*image)[0x1367], 0x5A);
    // The result is bit 1 of the byte, value 0x02. Counting from the top of the byte instead would
    // turn the same position into 0x40.
    SetFlashBitLsb(kCustomTypeCodeBitCount - 7, kFlashCustomTypeCode, image->data(), 1);
    EXPECT_EQ((*image)[0x129F], 0x02);
}

// No two items of the page share a bit, except the hardware code with its own first two bytes.
TEST(FlashPage1, ItemsDoNotOverlap)
{
    const auto rows = FlashPage1Accessors();
    // One entry for each bit of the image: 0 means free, otherwise it holds the row number plus 1,
    // so that row 0 can be told from a free bit.
    std::vector<std::uint32_t> owner(kImageSize * 8, 0);
    const std::string hardwareCode = "GetHardwareCode";
    for (const ItemAccessorRow& row : rows) {
        // Left out because its four bytes also belong to the single-byte identity items and would
        // be reported as shared.
        if (row.name == hardwareCode)
            continue;
        const ItemFootprint& f = row.footprint;
        for (int i = 0; i < f.length; ++i)
            for (int bit = 0; bit < 8; ++bit) {
                if (((FieldByte(f.mask, f.length, i) >> bit) & 1) == 0)
                    continue;
                std::uint32_t& slot = owner[(f.imageOffset + i) * 8 + bit];
                EXPECT_EQ(slot, 0u) << row.name << " shares image byte 0x" << std::hex << f.imageOffset + i
                                    << " bit " << bit << " with row " << std::dec << slot - 1;
                // The row number comes from the element's address, which works because the loop
                // variable is a reference into the contiguous rows; with a copy the subtraction
                // would be meaningless.
                slot = static_cast<std::uint32_t>(&row - rows.data()) + 1;
            }
    }
}

TEST(FlashPage1, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepPlain(FlashPage1Accessors(), 11);
}

} // namespace

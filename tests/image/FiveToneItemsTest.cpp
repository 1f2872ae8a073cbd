#include "image/FiveToneItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

using Write = std::function<int(Byte* image, int value)>;
using Read = std::function<int(const Byte* image)>;

// One item bound to its record: the accessor(s), the image byte it must live in and its bits there.
struct Pinned {
    const char* name;
    Read get; // empty for a set-only item
    Write set;
    int imageOffset;
    Byte mask;
};

// Writing all ones on a zero image sets exactly the item's bits; writing 0 on an erased image clears exactly
// them. Together this fixes the byte, the mask and the shift.
void ExpectPinned(const Pinned& p)
{
    auto image = MakeBlankImage(0x00);
    const RadioImage zero = *image;
    EXPECT_EQ(p.set(image->data(), 0x7FFFFFFF), 1) << p.name;
    EXPECT_EQ(ChangedOffsets(zero, *image), std::vector<int>{p.imageOffset}) << p.name;
    EXPECT_EQ((*image)[p.imageOffset], p.mask) << p.name;
    if (p.get) {
        EXPECT_EQ(p.get(image->data()), p.mask >> std::countr_zero(p.mask)) << p.name;
    }

    image->fill(0xFF);
    p.set(image->data(), 0);
    EXPECT_EQ((*image)[p.imageOffset], static_cast<Byte>(~p.mask)) << p.name;
    if (p.get) {
        EXPECT_EQ(p.get(image->data()), 0) << p.name;
    }
}

template <typename Get, typename Set> Pinned Plain(const char* name, Get get, Set set, int at, Byte mask)
{
    return {name, [get](const Byte* im) { return get(im); }, [set](Byte* im, int v) { return set(im, v); },
            at, mask};
}
template <typename Get, typename Set>
Pinned Indexed(const char* name, Get get, Set set, int index, int at, Byte mask)
{
    return {name, [get, index](const Byte* im) { return get(im, index); },
            [set, index](Byte* im, int v) { return set(im, index, v); }, at, mask};
}
template <typename Set> Pinned IndexedSetter(const char* name, Set set, int index, int at, Byte mask)
{
    return {name, {}, [set, index](Byte* im, int v) { return set(im, index, v); }, at, mask};
}
template <typename Set> Pinned ValueFirstSetter(const char* name, Set set, int index, int at, Byte mask)
{
    return {name, {}, [set, index](Byte* im, int v) { return set(v, im, index); }, at, mask};
}

TEST(FiveToneItems, CommonSettingsSitAtTheirBits)
{
    const Pinned cases[] = {
        Plain("SetupMode", Get5ToneSetupMode, Set5ToneSetupMode, 0x2400, 0x03),
        Plain("TagDisplay", Get5ToneTagDisplay, Set5ToneTagDisplay, 0x2401, 0x80),
        Plain("AniSideTone", Get5ToneAniSideTone, Set5ToneAniSideTone, 0x2401, 0x01),
        Plain("MinimumDecodeDigit", Get5ToneMinimumDecodeDigit, Set5ToneMinimumDecodeDigit, 0x2402, 0xE0),
        Plain("SignalingMonitorMode", Get5ToneSignalingMonitorMode, Set5ToneSignalingMonitorMode, 0x2402,
              0x0C),
        Plain("RepeatTone", Get5ToneRepeatTone, Set5ToneRepeatTone, 0x2403, 0xF0),
        Plain("GroupTone", Get5ToneGroupTone, Set5ToneGroupTone, 0x2403, 0x0F),
        Plain("LastGapTone", Get5ToneLastGapTone, Set5ToneLastGapTone, 0x2404, 0x1F),
        Plain("TranspondAckRetry", Get5ToneTranspondAckRetry, Set5ToneTranspondAckRetry, 0x2410, 0xFF),
        Plain("PttCall", Get5TonePttCall, Set5TonePttCall, 0x2411, 0x80),
        Plain("Call1EncodeCode", Get5ToneCall1EncodeCode, Set5ToneCall1EncodeCode, 0x2412, 0xFF),
        Plain("EmergencyEncodeCode", Get5ToneEmergencyEncodeCode, Set5ToneEmergencyEncodeCode, 0x2417, 0xFF),
        Plain("BeepRepeatInterval", Get5ToneBeepRepeatInterval, Set5ToneBeepRepeatInterval, 0x241B, 0xFF),
        Plain("CallBeepLevel", Get5ToneCallBeepLevel, Set5ToneCallBeepLevel, 0x241D, 0xFF),
        Plain("StatusGapTime", Get5ToneStatusGapTime, Set5ToneStatusGapTime, 0x241F, 0xFF),
        Plain("IdRecord", Get5ToneIdRecord, Set5ToneIdRecord, 0x2420, 0x80),
        Plain("AutoResetBeep", Get5ToneAutoResetBeep, Set5ToneAutoResetBeep, 0x2420, 0x01),
        Plain("DecodePrecision", Get5ToneDecodePrecision, Set5ToneDecodePrecision, 0x2422, 0xFF),
        Plain("LeadInToneGapTime", Get5ToneLeadInToneGapTime, Set5ToneLeadInToneGapTime, 0x2428, 0xFF),
    };
    for (const Pinned& p : cases)
        ExpectPinned(p);
}

TEST(FiveToneItems, SetupModeKeepsTheRestOfItsByte)
{
    auto image = MakeBlankImage(0x00);
    (*image)[0x2400] = 0xFC;
    Set5ToneSetupMode(image->data(), 2);
    EXPECT_EQ((*image)[0x2400], 0xFE);
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 2);
}

TEST(FiveToneItems, SystemSettersSitInTheirRecord)
{
    const Pinned cases[] = {
        IndexedSetter("SystemSetupMode", Set5ToneSystemSetupMode, 0, 0x2600, 0x03),
        IndexedSetter("SystemTagDisplay", Set5ToneSystemTagDisplay, 31, 0x29E1, 0x80),
        IndexedSetter("SystemMonitorMode", Set5ToneSystemMonitorMode, 5, 0x26A2, 0x0C),
        IndexedSetter("SystemLastGapTone", Set5ToneSystemLastGapTone, 31, 0x29E4, 0x1F),
        IndexedSetter("SystemLeadInDelay", Set5ToneSystemLeadInDelay, 1, 0x262A, 0xFF),
        IndexedSetter("SystemTranspondAckRetry", Set5ToneSystemTranspondAckRetry, 31, 0x29F0, 0xFF),
        ValueFirstSetter("SystemCompFlag", Set5ToneSystemCompFlag, 31, 0x29F1, 0x02),
        ValueFirstSetter("SystemStatusGapFlag", Set5ToneSystemStatusGapFlag, 1, 0x2633, 0x08),
        ValueFirstSetter("SystemRepeaterCode", Set5ToneSystemRepeaterCode, 0, 0x2616, 0xFF),
        ValueFirstSetter("SystemCallCode", Set5ToneSystemCallCode, 31, 0x29F7, 0xFF),
        ValueFirstSetter("SystemIdCode", Set5ToneSystemIdCode, 2, 0x2658, 0xFF),
    };
    for (const Pinned& p : cases)
        ExpectPinned(p);
}

// The simple-mode copy relies on every per-system setter storing the bits of the common item at the same
// offset of the record.
TEST(FiveToneItems, SystemCopiesRepeatTheCommonLayout)
{
    const auto common = FiveToneCommonAccessors();
    const auto systems = FiveToneSystemAccessors();
    constexpr int kCopied = 24;
    ASSERT_GE(common.size(), static_cast<std::size_t>(kCopied));
    for (int i = 0; i < kCopied; ++i) {
        auto viaCommon = MakeBlankImage(0x00);
        auto viaSystem = MakeBlankImage(0x00);
        common[i].set(viaCommon->data(), 0x7FFFFFFF);
        systems[i].set(viaSystem->data(), 3, 0x7FFFFFFF);
        const auto commonBytes = ChangedOffsets(*MakeBlankImage(0x00), *viaCommon);
        ASSERT_EQ(commonBytes.size(), 1u) << common[i].name;
        const int at = commonBytes[0];
        EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0x00), *viaSystem), std::vector<int>{at + 0x200 + 3 * 32})
            << systems[i].name;
        EXPECT_EQ((*viaSystem)[at + 0x200 + 3 * 32], (*viaCommon)[at]) << systems[i].name;
    }
}

// A bit-array pair bound to one bit.
struct MapBit {
    const char* name;
    IndexedItemGetter get;
    IndexedItemSetter set;
    int bit;
    int imageOffset;
    Byte mask;
};

void ExpectMapBit(const MapBit& m)
{
    ExpectPinned(Indexed(m.name, m.get, m.set, m.bit, m.imageOffset, m.mask));
    // Only bit 0 of the value counts.
    auto image = MakeBlankImage(0x00);
    m.set(image->data(), m.bit, 2);
    EXPECT_EQ((*image)[m.imageOffset], 0) << m.name;
}

TEST(FiveToneItems, DecodeCodeMapsAreMostSignificantBitFirst)
{
    const MapBit cases[] = {
        {"System1 code 1", Get5ToneSystem1DecodeCode, Set5ToneSystem1DecodeCode, 0, 0x261C, 0x80},
        {"System1 bit 31", Get5ToneSystem1DecodeCode, Set5ToneSystem1DecodeCode, 31, 0x261F, 0x01},
        {"System2 code 10", Get5ToneSystem2DecodeCode, Set5ToneSystem2DecodeCode, 9, 0x263D, 0x40},
        {"System16 code 31", Get5ToneSystem16DecodeCode, Set5ToneSystem16DecodeCode, 30, 0x27FF, 0x02},
        {"System32 code 9", Get5ToneSystem32DecodeCode, Set5ToneSystem32DecodeCode, 8, 0x29FD, 0x80},
    };
    for (const MapBit& m : cases)
        ExpectMapBit(m);
}

TEST(FiveToneItems, DigitRowsAreLeastSignificantBitFirst)
{
    auto image = MakeBlankImage();
    for (int digit = 1; digit <= 8; ++digit)
        SetFlashBitLsb(digit - 1, kFiveToneDisplayDigitBits, image->data(), 0); // every box checked
    EXPECT_EQ((*image)[0x2418], 0x00);
    SetFlashBitLsb(0, kFiveToneDisplayDigitBits, image->data(), 1); // digit 1 unchecked
    EXPECT_EQ((*image)[0x2418], 0x01);
    EXPECT_EQ((*image)[0x2419], 0xFF);

    SetFlashBitLsb(7, kFiveToneCompareDigitBits, image->data(), 0);
    EXPECT_EQ((*image)[0x2419], 0x7F);
    EXPECT_EQ(GetFlashBitLsb(7, kFiveToneCompareDigitBits, image->data()), 0);
}

TEST(FiveToneItems, CodeFieldsSitInTheirRecord)
{
    const Pinned cases[] = {
        Indexed("DecodeDigit1 group", Get5ToneDecodeCodeDigit1, Set5ToneDecodeCodeDigit1, 31, 0x2DE1, 0xF0),
        Indexed("DecodeDigit3", Get5ToneDecodeCodeDigit3, Set5ToneDecodeCodeDigit3, 2, 0x2A42, 0xF0),
        Indexed("DecodeDigit8", Get5ToneDecodeCodeDigit8, Set5ToneDecodeCodeDigit8, 0, 0x2A04, 0x0F),
        Indexed("EncodeDigit1", Get5ToneEncodeCodeDigit1, Set5ToneEncodeCodeDigit1, 0, 0x2E01, 0xF0),
        Indexed("EncodeDigit6", Get5ToneEncodeCodeDigit6, Set5ToneEncodeCodeDigit6, 3, 0x2E63, 0x0F),
        Indexed("EncodeDigit8", Get5ToneEncodeCodeDigit8, Set5ToneEncodeCodeDigit8, 31, 0x31E4, 0x0F),
        ValueFirstSetter("DecodeScan", Set5ToneDecodeScan, 31, 0x2DE7, 0xC0),
        ValueFirstSetter("DecodeLedColorHigh", Set5ToneDecodeLedColorHigh, 0, 0x2A09, 0x02),
        ValueFirstSetter("DecodeLedColorLow", Set5ToneDecodeLedColorLow, 0, 0x2A09, 0x01),
        ValueFirstSetter("DecodeAlertRepeat", Set5ToneDecodeAlertRepeat, 1, 0x2A2B, 0xFF),
        IndexedSetter("DecodeAccControl1", Set5ToneDecodeAccControl1, 31, 0x2DED, 0xC0),
        IndexedSetter("DecodeAccControl2", Set5ToneDecodeAccControl2, 31, 0x2DED, 0x30),
        IndexedSetter("DecodeAccControl3", Set5ToneDecodeAccControl3, 31, 0x2DED, 0x0C),
        IndexedSetter("DecodeAccControl4", Set5ToneDecodeAccControl4, 0, 0x2A0D, 0x03),
    };
    for (const Pinned& p : cases)
        ExpectPinned(p);

    const MapBit inputDigits[] = {
        {"Encode1 column 1", Get5ToneEncode1InputDigit, Set5ToneEncode1InputDigit, 0, 0x2E05, 0x80},
        {"Encode2 column 2", Get5ToneEncode2InputDigit, Set5ToneEncode2InputDigit, 1, 0x2E25, 0x40},
        {"Encode32 column 8", Get5ToneEncode32InputDigit, Set5ToneEncode32InputDigit, 7, 0x31E5, 0x01},
    };
    for (const MapBit& m : inputDigits)
        ExpectMapBit(m);
}

TEST(FiveToneItems, LedColourThreeTakesBothSetters)
{
    auto image = MakeBlankImage(0x00);
    Set5ToneDecodeLedColorHigh(1, image->data(), 4);
    Set5ToneDecodeLedColorLow(1, image->data(), 4);
    EXPECT_EQ((*image)[0x2A89], 0x03);
}

struct CodeTextCase {
    int count;
    std::vector<Byte> digitBytes; // bytes 0x01-0x04 of the record
    int maxDigits;
    std::string expected;
};

TEST(FiveToneItems, CodeTextShowsTheCountedDigits)
{
    const CodeTextCase cases[] = {
        {3, {0x1A, 0x24, 0x56, 0x78}, 8, "1A2"},
        {0, {0x12, 0x34, 0x56, 0x78}, 8, ""},
        {8, {0x12, 0x34, 0x56, 0x7F}, 8, "1234567F"},
        {8, {0x12, 0x34, 0x56, 0x78}, 5, "12345"}, // the model shows fewer digits
        {15, {0x98, 0x76, 0x54, 0x32}, 8, "98765432"},
        {15, {0x98, 0x76, 0x54, 0x32}, 99, "98765432"}, // a crafted count never reads past digit 8
        {4, {0x12, 0x34, 0x56, 0x78}, -1, ""},
    };
    for (const CodeTextCase& c : cases) {
        auto image = MakeBlankImage();
        // Decode record 30 and encode entry 32 (index 31).
        const int decode = 0x2A00 + 30 * 32;
        const int encode = 0x2E00 + 31 * 32;
        for (const int at : {decode, encode}) {
            (*image)[at] = static_cast<Byte>((c.count << 4) | 0x0F);
            std::copy(c.digitBytes.begin(), c.digitBytes.end(), image->begin() + at + 1);
        }
        EXPECT_EQ(Get5ToneDecodeCodeText(image->data(), 30, c.maxDigits), c.expected) << c.count;
        EXPECT_EQ(Get5ToneEncodeCodeText(image->data(), 31, c.maxDigits), c.expected) << c.count;
    }
}

TEST(FiveToneItems, TranspondCodeJoinsKindAndNumber)
{
    struct Case {
        Byte byte0E;
        Byte byte0F;
        int expected;
    };
    const Case cases[] = {
        {0x60, 0xFF, 0x31F},                // kind 3: encode entry in byte 0x0F bits 0-4, TX LED ignored
        {0xE0 | (3 << 2) | 2, 0xFF, 0x723}, // kind 7: alert tone, high part x 16 + low part
        {0x3F, 0xFF, 0x100},                // kind 1: the number bits are not part of the value
        {0x40, 0x00, 0x200},
        {0x1F, 0x1F, 0x000},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        (*image)[0x2A00 + 5 * 32 + 0x0E] = c.byte0E;
        (*image)[0x2A00 + 5 * 32 + 0x0F] = c.byte0F;
        EXPECT_EQ(Get5ToneDecodeTranspondCode(image->data(), 5), c.expected) << std::hex << int{c.byte0E};
    }
}

TEST(FiveToneItems, TagsAndStatusTextsUseTheirOwnEightBytes)
{
    struct Case {
        const char* name;
        std::function<int(Byte*, const std::string&)> write;
        std::function<std::string(const Byte*)> read;
        int field;
    };
    const Case cases[] = {
        {"decode tag of the group entry",
         [](Byte* im, const std::string& t) { return Set5ToneDecodeTag(im, 31, t); },
         [](const Byte* im) { return Get5ToneDecodeTag(im, 31); }, 0x2DF0},
        {"encode tag of entry 1", [](Byte* im, const std::string& t) { return Set5ToneEncodeTag(im, 0, t); },
         [](const Byte* im) { return Get5ToneEncodeTag(im, 0); }, 0x2E10},
        {"encode tag of entry 32",
         [](Byte* im, const std::string& t) { return Set5ToneEncodeTag(im, 31, t); },
         [](const Byte* im) { return Get5ToneEncodeTag(im, 31); }, 0x31F0},
        {"status text 99", [](Byte* im, const std::string& t) { return Set5ToneStatusText(im, 99, t); },
         [](const Byte* im) { return Get5ToneStatusText(im, 99); }, 0x3830},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(c.write(image->data(), "AB1"), 1) << c.name;
        std::vector<int> field;
        for (int i = 0; i < 8; ++i)
            field.push_back(c.field + i);
        EXPECT_EQ(ChangedOffsets(before, *image), field) << c.name;
        EXPECT_EQ(c.read(image->data()), "AB1     ") << c.name;
    }
}

TEST(FiveToneItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepPlain(FiveToneCommonAccessors());
    accessor_sweep::SweepIndexed(FiveToneSystemAccessors());
    accessor_sweep::SweepIndexed(FiveToneCodeAccessors());
}

} // namespace

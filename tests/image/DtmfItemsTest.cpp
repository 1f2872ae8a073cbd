#include "image/DtmfItems.h"
#include "share/DtmfCode.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kPage2 = 0x1400;

struct PlainCase {
    ItemGetter get;
    ItemSetter set;
    int imageOffset;
    Byte mask;
};

// Writing all ones into a cleared byte sets exactly the item's bits; writing 0 into a full byte clears them.
void ExpectPlainItem(const PlainCase& c)
{
    const int shift = std::countr_zero(static_cast<unsigned>(c.mask));
    const int ones = c.mask >> shift;
    auto image = MakeBlankImage(0);
    c.set(image->data(), ones);
    EXPECT_EQ((*image)[c.imageOffset], c.mask) << std::hex << c.imageOffset;
    EXPECT_EQ(c.get(image->data()), ones) << std::hex << c.imageOffset;
    EXPECT_EQ(std::count(image->begin(), image->end(), 0), kImageSize - 1) << std::hex << c.imageOffset;

    image->fill(0xFF);
    c.set(image->data(), 0);
    EXPECT_EQ((*image)[c.imageOffset], static_cast<Byte>(~c.mask)) << std::hex << c.imageOffset;
}

const PlainCase kPlainCases[] = {
    {GetDtmfKeypad, SetDtmfKeypad, kPage2 + 0x000, 0x80},
    {GetDtmfSideToneMonitor, SetDtmfSideToneMonitor, kPage2 + 0x000, 0x40},
    {GetDtmfPauseCode, SetDtmfPauseCode, kPage2 + 0x001, 0x0F},
    {GetDtmfPauseTime, SetDtmfPauseTime, kPage2 + 0x002, 0xFF},
    {GetDtmfDelayTime, SetDtmfDelayTime, kPage2 + 0x004, 0xFF},
    {GetDtmfSpeed, SetDtmfSpeed, kPage2 + 0x005, 0xFF},
    {GetDtmfAniTransmit, SetDtmfAniTransmit, kPage2 + 0x120, 0x30},
    {GetDtmfIdRecord, SetDtmfIdRecord, kPage2 + 0x120, 0x08},
    {GetDtmfAniDelayTime, SetDtmfAniDelayTime, kPage2 + 0x123, 0xFF},
    {GetDtmfAniSpeed, SetDtmfAniSpeed, kPage2 + 0x124, 0xFF},
    {GetDtmfPageDecodeLed, SetDtmfPageDecodeLed, kPage2 + 0x130, 0x70},
    {GetDtmfPageAlertType, SetDtmfPageAlertType, kPage2 + 0x131, 0xC0},
    {GetDtmfPageAlertMode, SetDtmfPageAlertMode, kPage2 + 0x131, 0x30},
    {GetDtmfAniType, SetDtmfAniType, kPage2 + 0x131, 0x01},
    {GetDtmfPageAlertRepeatTime, SetDtmfPageAlertRepeatTime, kPage2 + 0x132, 0xFF},
    {GetDtmfPageBeepToneType, SetDtmfPageBeepToneType, kPage2 + 0x133, 0x70},
    {GetDtmfPageAnswerBack, SetDtmfPageAnswerBack, kPage2 + 0x134, 0xC0},
    {GetDtmfAutoResetBeep, SetDtmfAutoResetBeep, kPage2 + 0x134, 0x01},
    {GetDtmfAutoResetTime, SetDtmfAutoResetTime, kPage2 + 0x135, 0xFF},
    {GetDtmfReviveCodeType, SetDtmfReviveCodeType, kPage2 + 0x136, 0x10},
    {GetDtmfReviveCode, SetDtmfReviveCode, kPage2 + 0x136, 0x0F},
    {GetDtmfSeparateCode, SetDtmfSeparateCode, kPage2 + 0x137, 0xF0},
    {GetDtmfGroupCode, SetDtmfGroupCode, kPage2 + 0x137, 0x0F},
    {GetDtmfResetCode, SetDtmfResetCode, kPage2 + 0x138, 0x0F},
};

TEST(DtmfItems, PlainPairsSitOnTheirBits)
{
    ASSERT_EQ(std::size(kPlainCases), DtmfAccessors().size());
    for (const PlainCase& c : kPlainCases)
        ExpectPlainItem(c);
}

TEST(DtmfItems, DecodeLedKeepsTheColorBits)
{
    auto image = MakeBlankImage();
    (*image)[kPage2 + 0x130] = 0x03;
    SetDtmfPageDecodeLed(image->data(), 7);
    EXPECT_EQ((*image)[kPage2 + 0x130], 0x73);
    EXPECT_EQ(GetFlashItem(0, DtmfPageLedColorBits.high, image->data(), 0) * 2 +
                  GetFlashItem(0, DtmfPageLedColorBits.low, image->data(), 0),
              3);
}

struct BlockCase {
    int (*get)(const Byte*, Byte*);
    int (*set)(Byte*, const Byte*);
    int imageOffset;
};

const BlockCase kBlockCases[] = {
    {GetDtmfCode1, SetDtmfCode1, 0x1420},
    {GetDtmfCode2, SetDtmfCode2, 0x1438},
    {GetDtmfCode3, SetDtmfCode3, 0x1450},
    {GetDtmfCode4, SetDtmfCode4, 0x1468},
    {GetDtmfCode5, SetDtmfCode5, 0x1480},
    {GetDtmfCode6, SetDtmfCode6, 0x1498},
    {GetDtmfCode7, SetDtmfCode7, 0x14B0},
    {GetDtmfCode8, SetDtmfCode8, 0x14C8},
    {GetDtmfCode9, SetDtmfCode9, 0x14E0},
    {GetDtmfCode10, SetDtmfCode10, 0x14F8},
    {GetDtmfEmergencyCode, SetDtmfEmergencyCode, 0x1500},
    {GetDtmfAniCode, SetDtmfAniCode, 0x1525},
};

TEST(DtmfItems, CodeBlocksCopyExactlyEightBytes)
{
    ASSERT_EQ(std::size(kBlockCases), DtmfCodeBlockAccessors().size());
    const std::array<Byte, 8> code{0x81, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    for (const BlockCase& c : kBlockCases) {
        auto image = MakeBlankImage();
        EXPECT_EQ(c.set(image->data(), code.data()), 1);
        EXPECT_TRUE(std::equal(code.begin(), code.end(), image->begin() + c.imageOffset))
            << std::hex << c.imageOffset;
        EXPECT_EQ(std::count(image->begin(), image->end(), 0xFF), kImageSize - 8)
            << std::hex << c.imageOffset;

        std::array<Byte, 10> out{};
        out.fill(0x5A);
        EXPECT_EQ(c.get(image->data(), out.data()), 1);
        EXPECT_TRUE(std::equal(code.begin(), code.end(), out.begin()));
        EXPECT_EQ(out[8], 0x5A); // the caller's buffer past 8 bytes stays as it was
    }
}

TEST(DtmfItems, PackedCodeStoresAndShowsThroughAMemory)
{
    auto image = MakeBlankImage();
    std::array<Byte, kDtmfCodeSize> packed{};
    PackDtmfCode("911*", packed);
    SetDtmfCode10(image->data(), packed.data());
    EXPECT_EQ((*image)[0x14F8], 0x49);
    EXPECT_EQ((*image)[0x14FA], 0xE0);
    EXPECT_EQ((*image)[0x1500], 0xFF); // the emergency code right after it is untouched

    std::array<Byte, kDtmfCodeSize> shown{};
    GetDtmfCode10(image->data(), shown.data());
    EXPECT_EQ(UnpackDtmfCode(shown), "911*");
}

TEST(DtmfItems, PageCodeRecordsKeepThreeDigits)
{
    auto image = MakeBlankImage();
    std::array<Byte, 2> packed{};
    PackDtmfCode("5A#", packed);
    const int k = 9; // the last record: 0x164-0x167
    SetFlashItem(DtmfPageCodeFields.digit1, image->data(), kDtmfPageCodeStride, k, packed[0] & 0x0F);
    SetFlashItem(DtmfPageCodeFields.digit2, image->data(), kDtmfPageCodeStride, k, packed[1] >> 4);
    SetFlashItem(DtmfPageCodeFields.digit3, image->data(), kDtmfPageCodeStride, k, packed[1] & 0x0F);
    SetFlashItem(DtmfPageCodeFields.type, image->data(), kDtmfPageCodeStride, k, 0);
    SetFlashItem(DtmfPageCodeFields.action, image->data(), kDtmfPageCodeStride, k, 1);
    EXPECT_EQ((*image)[kPage2 + 0x164], 0x15);
    EXPECT_EQ((*image)[kPage2 + 0x165], 0xAF);
    EXPECT_EQ((*image)[kPage2 + 0x166], 0xFF);
    EXPECT_EQ((*image)[kPage2 + 0x163], 0xFF);

    SetFlashItem(DtmfPauseOffFlag, image->data(), 0, 0, 0);
    EXPECT_EQ((*image)[kPage2 + 0x001], 0xEF);
}

TEST(DtmfItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepPlain(DtmfAccessors());
}

} // namespace

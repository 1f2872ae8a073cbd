#include "image/ModelIdentification.h"
#include "core/ProgramGlobals.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

// Flash page 0 identity bytes, set the way the radio stores them.
struct Identity {
    int product, subType, band, frequency, keypad, display;
};

void StoreIdentity(RadioImage& image, const Identity& id)
{
    image[FlashOffset(0, 0x18)] = static_cast<Byte>(id.product << 4);
    image[FlashOffset(0, 0x19)] = static_cast<Byte>(id.subType);
    image[FlashOffset(0, 0x1A)] = static_cast<Byte>(id.band << 5 | id.frequency);
    image[FlashOffset(0, 0x1E)] = static_cast<Byte>(id.keypad);
    image[FlashOffset(0, 0x1F)] = static_cast<Byte>(id.display);
}

struct ModelCase {
    int code;
    Identity identity;
    int radioType;
};

// Every known model, restated from the product list rather than taken from the code's table.
const ModelCase kModels[] = {
    {0x0000, {2, 0, 3, 2, 0, 0}, 0},  {0x0001, {2, 0, 4, 0, 0, 0}, 0},  {0x0002, {2, 0, 4, 3, 0, 0}, 0},
    {0x0003, {2, 0, 4, 8, 0, 0}, 0},  {0x0004, {2, 0, 4, 10, 0, 0}, 0}, {0x0010, {2, 0, 3, 2, 1, 2}, 1},
    {0x0011, {2, 0, 4, 0, 1, 2}, 1},  {0x0012, {2, 0, 4, 3, 1, 2}, 1},  {0x0013, {2, 0, 4, 8, 1, 2}, 1},
    {0x0014, {2, 0, 4, 10, 1, 2}, 1}, {0x0020, {2, 0, 3, 2, 2, 2}, 2},  {0x0021, {2, 0, 4, 0, 2, 2}, 2},
    {0x0022, {2, 0, 4, 3, 2, 2}, 2},  {0x0023, {2, 0, 4, 8, 2, 2}, 2},  {0x0024, {2, 0, 4, 10, 2, 2}, 2},
    {0x1000, {0, 0, 3, 2, 3, 3}, 3},  {0x1001, {0, 0, 4, 0, 3, 3}, 3},  {0x1002, {0, 0, 4, 3, 3, 3}, 3},
    {0x1004, {0, 0, 4, 10, 3, 3}, 3}, {0x1100, {0, 0, 3, 2, 3, 2}, 4},  {0x1101, {0, 0, 4, 0, 3, 2}, 4},
    {0x1102, {0, 0, 4, 3, 3, 2}, 4},  {0x1104, {0, 0, 4, 10, 3, 2}, 4},
};

TEST(IdentifyModel, EveryKnownModel)
{
    for (const ModelCase& c : kModels) {
        auto image = MakeBlankImage();
        StoreIdentity(*image, c.identity);
        EXPECT_EQ(IdentifyModel(image->data()), c.code) << std::hex << c.code;
        EXPECT_EQ(GetRadioType(image->data()), c.radioType) << std::hex << c.code;
    }
}

TEST(IdentifyModel, MismatchesAndRadioTypeFallbacks)
{
    struct Case {
        Identity identity;
        int code;
        int radioType;
    };
    const Case cases[] = {
        {{0, 0, 4, 8, 3, 3}, 0xFFFF, 3}, // no ui mobile exists, yet it is an LED mobile
        {{2, 0, 4, 3, 7, 2}, 0xFFFF, 0}, // unknown keypad counts as a KR-611
        {{2, 1, 4, 3, 1, 2}, 0xFFFF, 1}, // a sub-type no model has
        {{0, 0, 4, 3, 3, 2}, 0x1102, 4},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        StoreIdentity(*image, c.identity);
        EXPECT_EQ(IdentifyModel(image->data()), c.code);
        EXPECT_EQ(GetRadioType(image->data()), c.radioType);
    }
    EXPECT_EQ(IdentifyModel(MakeBlankImage()->data()), kUnknownModel);
}

void StoreFirmware(RadioImage& image, Byte major, Byte second, Byte variant, Byte third, Byte fourth)
{
    image[0] = major, image[1] = second, image[3] = variant, image[4] = third, image[5] = fourth;
}

TEST(FirmwareVersion, ComparesBcdParts)
{
    auto image = MakeBlankImage();
    StoreFirmware(*image, 0x01, 0x09, 0, 0x00, 0x01); // 1.9.0.1
    EXPECT_EQ(CompareFirmwareVersion(image->data(), 9, 0, 0), 1);
    EXPECT_EQ(CompareFirmwareVersion(image->data(), 10, 0, 0), -1);
    EXPECT_EQ(CompareFirmwareVersion(image->data(), 9, 0, 1), 0);

    StoreFirmware(*image, 0x01, 0x10, 0, 0x02, 0x00); // 1.10.2.0: BCD, not hex
    EXPECT_EQ(CompareFirmwareVersion(image->data(), 10, 1, 9), 1);

    (*image)[0] = 0x02;
    EXPECT_GT(CompareFirmwareVersion(image->data(), 99, 99, 99), 0);
    (*image)[0] = 0x00;
    EXPECT_LT(CompareFirmwareVersion(image->data(), 0, 0, 0), 0);
}

TEST(FirmwareVersion, OneGroupModeNeedsFirmware110)
{
    auto image = MakeBlankImage(0);
    (*image)[FlashOffset(1, 0x10C)] = 0x02;
    StoreFirmware(*image, 0x01, 0x09, 0, 0x09, 0x09);
    EXPECT_FALSE(IsOneGroupMode(image->data()));
    StoreFirmware(*image, 0x01, 0x10, 0, 0x00, 0x00);
    EXPECT_TRUE(IsOneGroupMode(image->data()));
    (*image)[FlashOffset(1, 0x10C)] = 0xFD;
    EXPECT_FALSE(IsOneGroupMode(image->data()));
}

TEST(ModelTests, LtrAvailabilityFollowsVariantAndAccessLevel)
{
    auto image = MakeBlankImage();
    struct Case {
        Byte variant;
        int level;
        bool available;
    };
    const Case cases[] = {{kFirmwareAus, 0, false},
                          {kFirmwareAus, 1, false},
                          {kFirmwareAus, 2, true},
                          {kFirmwareLtr, 0, true},
                          {kFirmwareStandard, 2, true}};
    for (const Case& c : cases) {
        (*image)[3] = c.variant;
        g_accessLevel = c.level;
        EXPECT_EQ(IsLtrAvailable(image->data()), c.available);
    }
    g_accessLevel = kAccessNormal;
}

TEST(ModelTests, DisplayAndMobileVariants)
{
    auto image = MakeBlankImage(0);
    EXPECT_FALSE(IsPortable(image->data()));

    auto hasNoLcdWithDisplay = [&](int display) {
        (*image)[FlashOffset(0, 0x1F)] = static_cast<Byte>(display);
        return HasNoLcd(image->data());
    };
    for (int display : {0, 1, 3, 4, 7})
        EXPECT_TRUE(hasNoLcdWithDisplay(display)) << display;
    for (int display : {2, 5, 6})
        EXPECT_FALSE(hasNoLcdWithDisplay(display)) << display;

    // An LED mobile with hardware code 0x1093xxxx.
    StoreIdentity(*image, {0, 0, 3, 2, 3, 3});
    const Byte hardware[] = {0x10, 0x93, 0xAB, 0xCD};
    std::copy(std::begin(hardware), std::end(hardware), image->begin() + FlashOffset(1, 0x50));
    EXPECT_TRUE(IsHw093LedMobile(image->data()));
    (*image)[FlashOffset(1, 0x51)] = 0x94;
    EXPECT_FALSE(IsHw093LedMobile(image->data()));

    // AUS firmware on a ud mobile whose keypad byte's high nibble is 5.
    StoreIdentity(*image, {0, 0, 4, 3, 0x53, 2});
    (*image)[3] = kFirmwareAus;
    EXPECT_TRUE(IsAusUdMobileKind5(image->data()));
    (*image)[3] = kFirmwareLtr;
    EXPECT_FALSE(IsAusUdMobileKind5(image->data()));
}

} // namespace

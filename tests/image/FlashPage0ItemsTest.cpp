/*
 * Checks page 0 accessors against raw image bytes. Values are planted by hand and read through a
 * getter, or written through a setter and inspected byte by byte. The tests cover byte order,
 * fields that share a byte, and what an erased page reads as.
 */
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

TEST(FlashPage0, JoinedBandEdgesAreBigEndian)
{
    auto image = MakeBlankImage();
    (*image)[FlashOffset(0, 0x25)] = 0x13;
    (*image)[FlashOffset(0, 0x26)] = 0x88;
    EXPECT_EQ(GetMinFrequency(image->data()), 5000);
    SetMaxFrequency(image->data(), 0x1388);
    EXPECT_EQ((*image)[FlashOffset(0, 0x27)], 0x13);
    EXPECT_EQ((*image)[FlashOffset(0, 0x28)], 0x88);
}

TEST(FlashPage0, FirstIfAndRefXtalAreLittleEndian)
{
    auto image = MakeBlankImage();
    // Lowest byte first, these make 0x0000AFD2, which is 45010.
    const Byte firstIf[] = {0xD2, 0xAF, 0x00, 0x00};
    std::copy(std::begin(firstIf), std::end(firstIf), image->begin() + FlashOffset(0, 0xB1));
    EXPECT_EQ(GetFirstIfFrequency(image->data()), 45010);

    SetRefXtal(image->data(), 0x3264);
    EXPECT_EQ((*image)[FlashOffset(0, 0xB5)], 0x64);
    EXPECT_EQ((*image)[FlashOffset(0, 0xB6)], 0x32);
    EXPECT_EQ(GetRefXtal(image->data()), 0x3264);
}

TEST(FlashPage0, FieldsSharingAByteKeepEachOther)
{
    auto image = MakeBlankImage();
    (*image)[FlashOffset(0, 0x18)] = 0x0F;
    SetProductType(image->data(), 2);
    EXPECT_EQ((*image)[FlashOffset(0, 0x18)], 0x2F);

    (*image)[FlashOffset(0, 0x50)] = 0x0A;
    // 0x1F needs five bits but the field has four: the top one is dropped and 0xF lands above the
    // untouched 0xA.
    SetChannelStep(image->data(), 0x1F);
    EXPECT_EQ((*image)[FlashOffset(0, 0x50)], 0xFA);
}

TEST(FlashPage0, BlankPageReadsUncheckedValues)
{
    auto image = MakeBlankImage();
    // Erased bits read as ones, so the three results also show the field widths: eight, three and
    // five bits.
    EXPECT_EQ(GetMaxChannel(image->data()), 255);
    EXPECT_EQ(GetBandType(image->data()), 7);
    EXPECT_EQ(GetFrequencyType(image->data()), 31);
}

TEST(FlashPage0, EveryAccessorTouchesOnlyItsOwnBits)
{
    accessor_sweep::SweepPlain(FlashPage0Accessors());
    accessor_sweep::SweepPlain(FlashPage1Accessors());
}

} // namespace

#include "image/EepromItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace {

TEST(EepromItems, ValueMaskedItemClearsTheRestOfItsByte)
{
    auto image = MakeBlankImage();
    (*image)[0x069] = 0xE3;
    SetEeprom69(image->data(), 5);
    EXPECT_EQ((*image)[0x069], 0x05);
    EXPECT_EQ(GetEeprom69(image->data()), 5);
}

TEST(EepromItems, JoinedValuesAreLittleEndian)
{
    auto image = MakeBlankImage();
    SetEepromLowerBandEdge(image->data(), 4000);
    EXPECT_EQ((*image)[0x025], 0xA0);
    EXPECT_EQ((*image)[0x026], 0x0F);
    EXPECT_EQ(GetEepromLowerBandEdge(image->data()), 4000);
    EXPECT_EQ((*image)[0x027], 0xFF);

    SetEeprom208Word(image->data(), 0x1234);
    EXPECT_EQ((*image)[0x208], 0x34);
    EXPECT_EQ((*image)[0x209], 0x12);

    // The last tuning point ends at the last byte of the alignment data.
    SetEepromAlignPointFrequency(image->data(), 15, 0x0102);
    EXPECT_EQ((*image)[0x1E8], 0x02);
    EXPECT_EQ((*image)[0x1E9], 0x01);
    EXPECT_EQ(GetEepromAlignPointFrequency(image->data(), 15), 0x0102);
    SetEepromAlignType19Point(image->data(), 15, 3);
    EXPECT_EQ((*image)[0x1FD], 0x03);
    EXPECT_EQ((*image)[0x200], 0xFF);
}

TEST(EepromItems, RecordFieldsTouchOnlyTheirBits)
{
    auto image = MakeBlankImage(0);
    SetEeprom2B5Low(image->data(), 3, 9);
    EXPECT_EQ((*image)[0x2CD], 0x09);
    (*image)[0x2CD] = 0;
    EXPECT_TRUE(std::all_of(image->begin(), image->end(), [](Byte b) { return b == 0; }));

    image->fill(0);
    (*image)[0x200] = 0x08;
    SetEeprom200Bit2(image->data(), 1);
    EXPECT_EQ((*image)[0x200], 0x0C);
}

TEST(EepromItems, MapStaysInsideTheEepromPart)
{
    for (const EepromItemDescriptor& d : EepromItemMap()) {
        EXPECT_GE(d.length, 1);
        EXPECT_LE(d.length, 4);
        EXPECT_GE(d.offset, 0);
        EXPECT_LE(d.offset + d.length, kEepromSize) << d.offset;
        EXPECT_NE(d.mask, 0u) << d.offset;
        EXPECT_EQ(d.valueMask & ~d.mask, 0u) << d.offset;
    }
}

// The bits of every EEPROM byte that some descriptor of the map names.
std::array<Byte, kEepromSize> MappedBits()
{
    std::array<Byte, kEepromSize> bits{};
    for (const EepromItemDescriptor& d : EepromItemMap())
        for (int i = 0; i < d.length; ++i)
            bits[d.offset + i] |= accessor_sweep::MaskByte(d.mask, d.length, i);
    return bits;
}

// The item's bits at record 0 are named by the map, and its last record still lies in the EEPROM part.
void ExpectMapped(const ItemFootprint& f, int lastRecordOffset, const char* name)
{
    static const auto mapped = MappedBits();
    ASSERT_GE(f.imageOffset, 0) << name;
    ASSERT_LE(f.imageOffset + lastRecordOffset + f.length, kEepromSize) << name;
    for (int i = 0; i < f.length; ++i)
        EXPECT_EQ(accessor_sweep::MaskByte(f.mask, f.length, i) & ~mapped[f.imageOffset + i], 0) << name;
}

// What a getter returns after a write of `value`: the bits that fit the item's value bits.
int Masked(const ItemFootprint& f, int value)
{
    const int shift = std::countr_zero(f.mask);
    const std::uint32_t bits = (f.valueMask != 0 ? f.valueMask : f.mask) >> shift;
    return static_cast<int>(static_cast<std::uint32_t>(value) & bits);
}

// Every accessor's item is a row of the map, as its footprint says; a value joined from single bytes has a
// whole-byte row for each of them.
TEST(EepromItems, EveryAccessorHasItsRowInTheMap)
{
    const auto hasRow = [](int offset, int length, std::uint32_t mask, std::uint32_t valueMask) {
        return std::ranges::any_of(EepromItemMap(), [&](const EepromItemDescriptor& d) {
            return d.offset == offset && d.length == length && d.mask == mask && d.valueMask == valueMask;
        });
    };
    const auto inMap = [&hasRow](const ItemFootprint& f) {
        if (hasRow(f.imageOffset, f.length, f.mask, f.valueMask))
            return true;
        for (int i = 0; i < f.length; ++i)
            if (!hasRow(f.imageOffset + i, 1, 0xFF, 0))
                return false;
        return f.length > 1;
    };
    for (const ItemAccessorRow& row : EepromAccessors())
        EXPECT_TRUE(inMap(row.footprint)) << row.name;
    for (const IndexedItemAccessorRow& row : EepromIndexedAccessors())
        EXPECT_TRUE(inMap(row.footprint)) << row.name;
}

TEST(EepromItems, EveryAccessorStaysOnMappedBitsAndReadsBack)
{
    accessor_sweep::SweepPlain(EepromAccessors());
    accessor_sweep::SweepIndexed(EepromIndexedAccessors());

    auto image = MakeBlankImage();
    for (const ItemAccessorRow& row : EepromAccessors()) {
        ExpectMapped(row.footprint, 0, row.name);
        if (row.get && row.set) {
            row.set(image->data(), 0x5A5A5A5A);
            EXPECT_EQ(row.get(image->data()), Masked(row.footprint, 0x5A5A5A5A)) << row.name;
        }
    }
    for (const IndexedItemAccessorRow& row : EepromIndexedAccessors()) {
        ExpectMapped(row.footprint, (row.count - 1) * row.stride, row.name);
        for (const int index : {0, row.count - 1}) {
            if (row.get && row.set) {
                row.set(image->data(), index, 0x3C3C3C3C + index);
                EXPECT_EQ(row.get(image->data(), index), Masked(row.footprint, 0x3C3C3C3C + index))
                    << row.name;
            }
        }
    }
}

} // namespace

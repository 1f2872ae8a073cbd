#include "image/EepromItems.h"

#include <iterator>

namespace {

// Every row of the item map contributes its descriptor, whatever its accessors.
#define RD_EEPROM_MAP_TABLE(offset, length, mask, valueMask)                                                 \
    EepromItemDescriptor{offset, length, mask, valueMask},
#define RD_EEPROM_MAP_DIRECT(name, ...) name,
#define RD_EEPROM_MAP_PAIR(get, set, ...) RD_EEPROM_MAP_TABLE(__VA_ARGS__)
#define RD_EEPROM_MAP_ONE(function, ...) RD_EEPROM_MAP_TABLE(__VA_ARGS__)
#define RD_EEPROM_MAP_INDEXED_PAIR(get, set, offset, length, mask, valueMask, stride, count)                 \
    RD_EEPROM_MAP_TABLE(offset, length, mask, valueMask)
#define RD_EEPROM_MAP_INDEXED_SETTER(set, offset, length, mask, valueMask, stride, count)                    \
    RD_EEPROM_MAP_TABLE(offset, length, mask, valueMask)

constexpr EepromItemDescriptor kEepromItemMap[] = {
    RD_EEPROM_ITEM_MAP(RD_EEPROM_MAP_TABLE, RD_EEPROM_MAP_DIRECT, RD_EEPROM_MAP_PAIR, RD_EEPROM_MAP_ONE,
                       RD_EEPROM_MAP_ONE, RD_EEPROM_MAP_INDEXED_PAIR, RD_EEPROM_MAP_INDEXED_SETTER)};

// Most significant byte first.
constexpr std::array kLowerBandEdgeBytes{kEepromLowerBandEdgeHigh, kEepromLowerBandEdgeLow};
constexpr std::array kUpperBandEdgeBytes{kEepromUpperBandEdgeHigh, kEepromUpperBandEdgeLow};
constexpr std::array k208WordBytes{kEeprom208WordHigh, kEeprom208WordLow};
constexpr std::array kAlignPointFrequencyBytes{kEepromAlignPointFrequencyHigh, kEepromAlignPointFrequencyLow};

} // namespace

RD_EEPROM_ITEM_MAP(RD_IGNORE, RD_IGNORE, RD_DEFINE_EEPROM_PAIR, RD_DEFINE_EEPROM_GETTER,
                   RD_DEFINE_EEPROM_SETTER, RD_DEFINE_EEPROM_INDEXED_PAIR, RD_DEFINE_EEPROM_INDEXED_SETTER)

int GetEepromLowerBandEdge(const Byte* image)
{
    return GetJoinedItem(kLowerBandEdgeBytes, image);
}
int SetEepromLowerBandEdge(Byte* image, int value)
{
    return SetJoinedItem(kLowerBandEdgeBytes, image, value);
}
int GetEepromUpperBandEdge(const Byte* image)
{
    return GetJoinedItem(kUpperBandEdgeBytes, image);
}
int SetEepromUpperBandEdge(Byte* image, int value)
{
    return SetJoinedItem(kUpperBandEdgeBytes, image, value);
}
int SetEeprom208Word(Byte* image, int value)
{
    return SetJoinedItem(k208WordBytes, image, value);
}

int GetEepromAlignPointFrequency(const Byte* image, int n)
{
    return GetJoinedItem(kAlignPointFrequencyBytes, image, n, kEepromAlignPointStride);
}

int SetEepromAlignPointFrequency(Byte* image, int n, int value)
{
    return SetJoinedItem(kAlignPointFrequencyBytes, image, value, n, kEepromAlignPointStride);
}

std::span<const EepromItemDescriptor> EepromItemMap()
{
    return kEepromItemMap;
}

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
std::span<const ItemAccessorRow> EepromAccessors()
{
    static constexpr ItemAccessorRow rows[] = {
        RD_EEPROM_ITEM_MAP(RD_IGNORE, RD_IGNORE, RD_EEPROM_PAIR_ROW, RD_EEPROM_GETTER_ROW,
                           RD_EEPROM_SETTER_ROW, RD_IGNORE, RD_IGNORE)
        RD_JOINED_PAIR_ROW(GetEepromLowerBandEdge, SetEepromLowerBandEdge, kEepromLowerBandEdgeLow.offset, 2)
        RD_JOINED_PAIR_ROW(GetEepromUpperBandEdge, SetEepromUpperBandEdge, kEepromUpperBandEdgeLow.offset, 2)
        ItemAccessorRow{"SetEeprom208Word", nullptr, &SetEeprom208Word,
                        ItemFootprint{kEeprom208WordLow.offset, 2, 0xFFFF, 0}}};
    return rows;
}

std::span<const IndexedItemAccessorRow> EepromIndexedAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_EEPROM_ITEM_MAP(RD_IGNORE, RD_IGNORE, RD_IGNORE, RD_IGNORE,
                           RD_IGNORE, RD_EEPROM_INDEXED_PAIR_ROW, RD_EEPROM_INDEXED_SETTER_ROW)
        RD_JOINED_INDEXED_PAIR_ROW(GetEepromAlignPointFrequency, SetEepromAlignPointFrequency,
                                   kEepromAlignPointFrequencyLow.offset, 2, kEepromAlignPointStride,
                                   kEepromAlignPointCount)};
    return rows;
}
// clang-format on

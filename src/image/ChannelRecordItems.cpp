#include "image/ChannelRecordItems.h"

#include "image/TagFields.h"

#include <iterator>

// Setters of the item map. They go through the descriptor the row names, so a reader with GetChannelItem and
// the setter can never disagree on the bits.
#define RD_CHANNEL_DEFINE_SETTER(set, name, ...)                                                             \
    int set(int value, Byte* image, int channel)                                                             \
    {                                                                                                        \
        return SetChannelItem(channel, name, image, value);                                                  \
    }
#define RD_CHANNEL_DEFINE_INDEXED_SETTER(set, name, ...)                                                     \
    int set(Byte* image, int channel, int value)                                                             \
    {                                                                                                        \
        return SetChannelItem(channel, name, image, value);                                                  \
    }
#define RD_CHANNEL_DEFINE_INDEXED_PAIR(get, set, ...) RD_DEFINE_FLASH_INDEXED_PAIR(get, set, __VA_ARGS__)

RD_CHANNEL_RECORD_ITEMS(RD_IGNORE, RD_IGNORE, RD_CHANNEL_DEFINE_SETTER, RD_CHANNEL_DEFINE_INDEXED_SETTER,
                        RD_CHANNEL_DEFINE_INDEXED_PAIR)

int SetChannelDecodeToneCode(int code, Byte* image, int channel)
{
    return SetJoinedItem(kChannelDecodeToneCodeBytes, image, code, channel, kChannelRecordSize);
}

namespace {

// Levels H, L3, L2, L1 in the coding of the "Power(H)" and "Power(L)" fields.
constexpr IndexedItemGetter kTxPowerValueGetters[] = {
    &GetChannelTxPowerHighValue, &GetChannelTxPowerLow3Value, &GetChannelTxPowerLow2Value,
    &GetChannelTxPowerLow1Value};

} // namespace

int GetChannelTxPowerByLevel(int level, const Byte* image, int channel)
{
    // Compared unsigned so that a negative level falls outside the table too.
    if (static_cast<unsigned>(level) >= std::size(kTxPowerValueGetters))
        return 0;
    return kTxPowerValueGetters[level](image, channel);
}

int GetChannelTxPowerValue(const Byte* image, int channel)
{
    return GetChannelTxPowerByLevel(GetChannelItem(channel, kChannelPowerLow, image), image, channel);
}

std::string GetChannelTag(const Byte* image, int channel)
{
    return ReadRecordTag64(channel, kChannelTagField, image);
}

int SetChannelTag(Byte* image, int channel, const std::string& text)
{
    return WriteRecordTag64(channel, kChannelTagField, image, text);
}

int IsChannelEmpty(int channel, const Byte* image)
{
    return GetFlashBitMsb(channel, kChannelAllocationBits, image);
}

int FindLastUsedChannel(const Byte* image)
{
    // From the top down: the first channel in use is the last one.
    for (int channel = kChannelCount - 1; channel >= 0; --channel)
        if (IsChannelEmpty(channel, image) == 0)
            return channel;
    return -1;
}

#define RD_CHANNEL_MAP_DESCRIPTOR(page, offset, length, mask, valueMask, stride, count)                      \
    FlashItemDescriptor{page, offset, length, mask, valueMask},
#define RD_CHANNEL_MAP_TABLE(...) RD_CHANNEL_MAP_DESCRIPTOR(__VA_ARGS__)
#define RD_CHANNEL_MAP_NAMED(name, ...) name,
#define RD_CHANNEL_MAP_SETTER(set, name, ...) name,
#define RD_CHANNEL_MAP_PAIR(get, set, ...) RD_CHANNEL_MAP_DESCRIPTOR(__VA_ARGS__)

// Accessor rows; (value, image, channel) setters are adapted to (image, channel, value).
#define RD_CHANNEL_SETTER_ROW(set, name, ...) RD_FLASH_VALUE_FIRST_SETTER_ROW(set, __VA_ARGS__)
#define RD_CHANNEL_INDEXED_SETTER_ROW(set, name, ...) RD_FLASH_INDEXED_SETTER_ROW(set, __VA_ARGS__)
#define RD_CHANNEL_INDEXED_PAIR_ROW(get, set, ...) RD_FLASH_INDEXED_PAIR_ROW(get, set, __VA_ARGS__)

// The rows are macro expansions without separators between them, which the formatter cannot lay out.
// clang-format off
namespace {

constexpr FlashItemDescriptor kChannelRecordItemMap[] = {
    RD_CHANNEL_RECORD_ITEMS(RD_CHANNEL_MAP_TABLE, RD_CHANNEL_MAP_NAMED, RD_CHANNEL_MAP_SETTER,
                            RD_CHANNEL_MAP_SETTER, RD_CHANNEL_MAP_PAIR)};

} // namespace

std::span<const FlashItemDescriptor> ChannelRecordItemMap() { return kChannelRecordItemMap; }

std::span<const IndexedItemAccessorRow> ChannelRecordAccessors()
{
    static constexpr IndexedItemAccessorRow rows[] = {
        RD_CHANNEL_RECORD_ITEMS(RD_IGNORE, RD_IGNORE, RD_CHANNEL_SETTER_ROW,
                                RD_CHANNEL_INDEXED_SETTER_ROW, RD_CHANNEL_INDEXED_PAIR_ROW)
        RD_FLASH_VALUE_FIRST_SETTER_ROW(SetChannelDecodeToneCode, kChannelPage, 0x11, 2, 0xFFFF, 0,
                                          kChannelRecordSize, kChannelCount)};
    return rows;
}
// clang-format on

#include "alignment/TypedAlignmentValues.h"

#include "image/AlignmentChecksums.h"
#include "image/AlignmentItems.h"
#include "image/EepromItems.h"
#include "serial/AlignmentSession.h"
#include "share/DecimalText.h"

#include <algorithm>

namespace {

template <const EepromItemDescriptor& item> int ReadEepromValue(const Byte* image)
{
    return GetEepromItem(item, 0, image, 0);
}

template <const EepromItemDescriptor& item> int StoreEepromValue(Byte* image, int value)
{
    return SetEepromItem(item, image, 0, 0, value);
}

template <const EepromItemDescriptor& item>
constexpr TypedAlignmentItem EepromValueItem(ItemGetter factory, int maximum)
{
    return {ReadEepromValue<item>, StoreEepromValue<item>, factory, maximum};
}

const VoxLevel kVoxLevels[] = {
    {0, "VOX ON Level", "VOX ON Level",
     EepromValueItem<kEepromAlignVoxOnLevel>(GetDefaultAlignVoxOnLevel, 255)},
    {2, "Ext AF Output", "Ext AF Output Level",
     EepromValueItem<kEepromAlignExtAfOutputLevel>(GetDefaultAlignExtAfOutputLevel, 15)},
    {3, "TX MSK Level", "TX MSK Level",
     EepromValueItem<kEepromAlignTxMskLevel>(GetDefaultAlignTxMskLevel, 15)},
};

constexpr int kLtrDeviationMaximum = 31;
const TypedAlignmentItem kLtrDeviationItems[kLtrDeviationRows] = {
    {GetEeprom69, SetEeprom69, GetDefaultAlignLtrDevWideHigh, kLtrDeviationMaximum},
    {GetEeprom6B, SetEeprom6B, GetDefaultAlignLtrDevWideMid, kLtrDeviationMaximum},
    {GetEeprom6D, SetEeprom6D, GetDefaultAlignLtrDevWideLow, kLtrDeviationMaximum},
    {GetEeprom6A, SetEeprom6A, GetDefaultAlignLtrDevNarrowHigh, kLtrDeviationMaximum},
    {GetEeprom6C, SetEeprom6C, GetDefaultAlignLtrDevNarrowMid, kLtrDeviationMaximum},
    {GetEeprom6E, SetEeprom6E, GetDefaultAlignLtrDevNarrowLow, kLtrDeviationMaximum},
};

} // namespace

const VoxLevel* FindVoxLevel(int index)
{
    const auto* level = std::find_if(std::begin(kVoxLevels), std::end(kVoxLevels),
                                     [index](const VoxLevel& l) { return l.index == index; });
    return level == std::end(kVoxLevels) ? nullptr : level;
}

std::span<const TypedAlignmentItem, kLtrDeviationRows> LtrDeviationItems()
{
    return kLtrDeviationItems;
}

std::array<std::string, kLtrDeviationRows> LtrColumnTexts(const std::array<int, kLtrDeviationRows>& values)
{
    std::array<std::string, kLtrDeviationRows> texts;
    if (std::ranges::all_of(values, [](int value) { return value == kLtrDeviationMaximum; }))
        return texts;
    std::ranges::transform(values, texts.begin(), [](int value) { return std::to_string(value); });
    return texts;
}

std::optional<int> TypedValueOf(const TypedAlignmentItem& item, const std::string& text)
{
    const std::optional<TypedDecimal> typed = ReadTypedDecimal(text, 0);
    if (!typed || !typed->leading)
        return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(*typed->leading, item.maximum));
}

bool StoreTypedAlignmentValues(Byte* image, std::span<const TypedAlignmentItem> items,
                               std::span<const std::string> texts)
{
    const std::size_t count = std::min(items.size(), texts.size());
    for (std::size_t i = 0; i < count; ++i)
        if (const std::optional<int> value = TypedValueOf(items[i], texts[i]))
            items[i].store(image, *value);
    UpdateEepromAlignChecksum(image);
    return WriteAlignmentEeprom(image);
}

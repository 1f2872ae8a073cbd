/*
 * Converts between the texts of zone list cells and the values behind them. ListTextOf and
 * ListTextEntry mirror each other: member 4 shows as "5", and "5" reads back as 4. TickText and
 * TickFromText do the same through one shared option table.
 */
#include "zone/ZoneSlotEntry.h"

#include "channel/ChannelTones.h"
#include "channel/PllFrequency.h"
#include "channel/RecordListOperations.h"
#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "image/OptionTable.h"
#include "image/SharedOptionTables.h"

#include <algorithm>
#include <cctype>

namespace {

// No list holds more than 640 members; six digits say more than any of them can name.
constexpr std::size_t kLongestEntry = 6;

} // namespace

std::optional<int> ListTextEntry(const std::string& text)
{
    // An empty text passes this test and so ends as -1, not as no entry. The unsigned char matters
    // because isdigit is undefined for negative values.
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!digitsOnly)
        return std::nullopt;
    // The length test must come before std::stoi, which throws on a number too big for int.
    if (text.empty() || text.size() > kLongestEntry)
        return -1;
    return std::max(std::stoi(text) - 1, -1);
}

std::string ChannelListTypedWords()
{
    return "the List No. of a channel in use, " + ChannelRecordsInUseWords() +
           "; a channel not in use, or beyond, is refused";
}

std::string LtrRecordListTypedWords()
{
    return "the number of an LTR group record, 1 to " + std::to_string(kLtrRecordLimit) +
           "; a number beyond is refused";
}

std::string ListTextOf(int member)
{
    return member < 0 ? std::string() : std::to_string(member + 1);
}

// hasGroup_ is settled once here; SlotCount and IsSlot both test it, whatever slotCount was
// passed.
LtrSystemSlots::LtrSystemSlots(Byte* image, int group, int slotCount)
    : image_(image), group_(group), hasGroup_(image != nullptr && group >= 0 && group < kGroupCount),
      slotCount_(slotCount)
{
}

std::string MemberFrequencyText(const Byte* image, int channel, int direction)
{
    // Only the TX direction looks at the enable item, so RX is formatted for a receive-only
    // channel too.
    if (direction == kTx && GetChannelItem(channel, kChannelTxEnable, image) == 0)
        return BlankFrequencyText;
    return FormatMhz(GetChannelFrequencyMHz(image, channel, direction));
}

std::string TickText(bool on)
{
    return CheckMarkOptions[on ? 1 : 0].text;
}

std::optional<bool> TickFromText(const std::string& text)
{
    const int row = FindOptionIndexByText(CheckMarkOptions, text);
    if (row < 0)
        return std::nullopt;
    return row == 1;
}

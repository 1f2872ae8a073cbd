/*
 * Gives the LTR columns of the channel records their cell texts, edits, steps and paste checks, as
 * free functions that keep no state and work on the image passed in. List and tick columns are
 * read and written through one table that links each column to its field, while the frequency
 * columns convert to and from MHz. Steps store through SetLtrRfCellText and so meet the same
 * guards as typed text, except on List No., which toggles the channel's presence.
 */
#include "channel/LtrRfCells.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelRowSet.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "image/SignalOptionTables.h"
#include "share/DecimalText.h"
#include "share/GridOptionTables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kLtrRfCellsFrequencyLength = 9;
constexpr int kHzDecimals = 6;
constexpr int kFullCapacityAlias = 512; // the 640-channel models report 512

std::string LtrRfListNoStep()
{
    return ChannelDATA::PresenceStepWords() + ", nothing while " + OneGroupModeWords();
}

// Stepping List No. takes the channel in or out of use.
constexpr GridColumn kLtrRfCellsColumns[kLtrRfColumnCount] = {
    StepSays(GridStepColumn("List\nNo.", "List\nNo.", 480, nullptr), &LtrRfListNoStep),
    GridStepColumn("W/N", "W/N", 480, BandwidthOptions),
    WithEntry(GridTextColumn("Frequency", "RX", 1170, kLtrRfCellsFrequencyLength), kChannelRxFrequencyEntry),
    WithEntry(GridTextColumn("Frequency", "TX", 1170, kLtrRfCellsFrequencyLength), kChannelFrequencyEntry),
    GridListColumn("SQL", "SQL", 510, SquelchLevelOptions),
    GridTickColumn("Dispatch", "Dispatch", 1035, CheckMarkOptions),
    GridTickColumn("Inter\nConnect", "Inter\nConnect", 930, CheckMarkOptions),
    GridStepColumn("Data Polarity", "RX", 775, DataPolarityOptions),
    GridStepColumn("Data Polarity", "TX", 775, DataPolarityOptions),
    GridTickColumn("Clock Shift", "RX", 645, CheckMarkOptions),
    GridTickColumn("Clock Shift", "TX", 645, CheckMarkOptions),
    GridStepColumn("HPF", "RX", 720, HpfOptions),
    GridStepColumn("HPF", "TX", 720, HpfOptions),
    GridStepColumn("SPL", "RX", 720, SplOptions),
    GridStepColumn("SPL", "TX", 720, SplTxOptions),
};

// clang-format off
// The field behind each list and check column; on/off fields show the on/off table's text of (field = 1).
// The bandwidth and the clock shifts go through the channel's edit rules.
struct LtrRfField {
    LtrRfColumn column;
    const FlashItemDescriptor* field;
    bool onOff;
    // Null means the value is stored straight into the field; otherwise this call replaces the
    // plain store.
    void (*write)(Byte* image, int channel, int value);
};
// List No. and the two frequency columns have no row, so FindField returns null for them and
// callers must handle them first or stop.
const LtrRfField kLtrRfCellsFields[] = {
    {kLtrRfBandwidth, &kChannelWideNarrow, false,
     [](Byte* image, int channel, int value) { SetChannelBandwidth(value, image, channel); }},
    {kLtrRfSquelch, &kChannelSqlLevel, false, nullptr},
    {kLtrRfDispatch, &kChannelLtrDispatch, true, nullptr},
    {kLtrRfInterconnect, &kChannelLtrInterconnect, true, nullptr},
    {kLtrRfRxDataPolarity, &kChannelLtrRxDataPolarity, false, nullptr},
    {kLtrRfTxDataPolarity, &kChannelLtrTxDataPolarity, false, nullptr},
    {kLtrRfRxClockShift, &kChannelClockShiftRx, true,
     [](Byte* image, int channel, int value) { ChannelDATA(image, channel).SetRxClockShift(value == 1); }},
    {kLtrRfTxClockShift, &kChannelClockShiftTx, true,
     [](Byte* image, int channel, int value) { ChannelDATA(image, channel).SetTxClockShift(value == 1); }},
    {kLtrRfRxHpf, &kChannelRxHpf, false, nullptr},
    {kLtrRfTxHpf, &kChannelTxHpf, false, nullptr},
    {kLtrRfRxSpl, &kChannelRxSpl, false, nullptr},
    {kLtrRfTxSpl, &kChannelTxSpl, false, nullptr},
};
// clang-format on

const LtrRfField* FindField(int column)
{
    for (const LtrRfField& row : kLtrRfCellsFields)
        if (row.column == column)
            return &row;
    return nullptr;
}

const ST_DISPDATA* OptionsOf(int column)
{
    return column >= 0 && column < kLtrRfColumnCount ? kLtrRfCellsColumns[column].options : nullptr;
}

bool IsFrequencyColumn(int column)
{
    return column == kLtrRfRxFrequency || column == kLtrRfTxFrequency;
}

bool IsInUse(const Byte* image, int channel)
{
    return IsChannelEmpty(channel, image) == 0;
}

bool IsChannelIndex(const Byte* image, int channel)
{
    return channel >= 0 && channel < LtrRfRowCount(image);
}

} // namespace

std::span<const GridColumn> LtrRfColumnTable()
{
    return kLtrRfCellsColumns;
}

std::vector<ChoiceVariant> LtrRfChoiceVariants()
{
    return {{kLtrRfBandwidth, NarrowbandRuleWords(), {}, ChoiceEffect::Note}};
}

int LtrRfRowCount(const Byte* image)
{
    // GetMaxChannel counts in groups of eight: 16 gives 128 channels. A result of 64 gives 512,
    // which stands for the full kChannelCount and has to be caught before the clamp.
    const int count = 8 * GetMaxChannel(image);
    return count == kFullCapacityAlias ? kChannelCount : std::clamp(count, 0, kChannelCount);
}

std::string LtrRfCellText(const Byte* image, int channel, int column)
{
    if (!IsChannelIndex(image, channel))
        return {};
    if (column == kLtrRfListNo)
        return std::to_string(channel + 1);
    if (IsFrequencyColumn(column))
        return FormatMhz(GetChannelFrequencyMHz(image, channel, column == kLtrRfRxFrequency ? kRx : kTx));
    const LtrRfField* field = FindField(column);
    if (field == nullptr)
        return {};
    const int value = GetChannelItem(channel, *field->field, image);
    // For on/off fields the comparison becomes 1 or 0 before the lookup, so a stored 2 reads as
    // off.
    return GetOptionTextOrEmpty(OptionsOf(column), field->onOff ? value == 1 : value);
}

void SetLtrRfCellText(Byte* image, int channel, int column, const std::string& text)
{
    // A channel not in use takes no edits, although LtrRfCellText still shows its fields. Text
    // equal to the shown one stops here too, so no edit rule runs without a change.
    if (!IsChannelIndex(image, channel) || column == kLtrRfListNo || !IsInUse(image, channel) ||
        text == LtrRfCellText(image, channel, column))
        return;
    if (IsFrequencyColumn(column)) {
        const std::optional<TypedDecimal> hz = ReadTypedDecimal(text, kHzDecimals);
        if (!hz || !hz->leading)
            return;
        // Six decimals make the parsed number whole hertz: 450012500 becomes 450.0125 MHz.
        const double mhz = static_cast<double>(*hz->leading) / 1000000.0;
        ChannelDATA data(image, channel);
        if (column == kLtrRfRxFrequency)
            data.SetRxFrequency(mhz);
        else
            data.SetTxFrequency(true, mhz);
        return;
    }
    const LtrRfField* field = FindField(column);
    const int value = FindOptionValue(OptionsOf(column), text);
    if (field == nullptr || value < 0)
        return;
    if (field->write != nullptr)
        field->write(image, channel, value);
    else
        SetChannelItem(channel, *field->field, image, value);
}

// Frequencies are accepted here unseen because SetLtrRfCellText parses them and drops what it
// cannot read. A column outside the table has no options and is refused.
bool IsValidLtrRfCellText(int column, const std::string& text)
{
    if (column == kLtrRfListNo || IsFrequencyColumn(column))
        return true;
    const ST_DISPDATA* options = OptionsOf(column);
    return options != nullptr && FindOptionIndexByText(options, text) >= 0;
}

void StepLtrRfCell(Byte* image, int channel, int column, const std::string& currentText)
{
    if (!IsChannelIndex(image, channel))
        return;
    // Handled before the in-use test below, since this step is how an empty channel comes into
    // use.
    if (column == kLtrRfListNo) {
        if (!IsLtrRfPresenceLocked(image))
            ChannelDATA(image, channel).TogglePresence();
        return;
    }
    const ST_DISPDATA* options = OptionsOf(column);
    const int rows = options != nullptr ? CountOptionRows(options) : 0;
    if (rows == 0 || !IsInUse(image, channel))
        return;
    // A text not in the list gives -1, so the step lands on row 0. The remainder wraps the last
    // row to 0 as well: with two choices, (1 + 1) % 2 is 0.
    const int current = FindOptionIndexByText(options, currentText);
    SetLtrRfCellText(image, channel, column, options[(current + 1) % rows].text);
}

// Tab is dropped in every column; other keys are filtered only in the frequency columns, whose
// definitions must supply the entry rule dereferenced here.
int FilterLtrRfCellKey(int column, int ch)
{
    constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
    if (ch == kTab)
        return 0;
    if (ch == kBackspace || ch == kEnter || ch == kEscape || !IsFrequencyColumn(column))
        return ch;
    return TypedEntryKey(*kLtrRfCellsColumns[column].entry, ch);
}

// A frequency paste has to consist of characters the editor would take, so a single tab refuses
// it, while empty text passes. Tick columns are matched against the clipboard texts, not the shown
// ones. The cast keeps bytes above 127 from reaching the key filter as negative numbers.
bool IsLtrRfPasteText(int column, const std::string& text)
{
    if (IsFrequencyColumn(column))
        return std::ranges::all_of(text, [column](char c) {
            return FilterLtrRfCellKey(column, static_cast<unsigned char>(c)) != 0;
        });
    if (column >= 0 && column < kLtrRfColumnCount && kLtrRfCellsColumns[column].kind == kGridCellTick)
        return FindOptionIndexByText(CheckMarkClipOptions, text) >= 0;
    return IsValidLtrRfCellText(column, text);
}

// Consulted here only for the List No. step; the other cells stay editable in one group mode.
bool IsLtrRfPresenceLocked(const Byte* image)
{
    return IsOneGroupMode(image);
}

/*
 * Turns the 16 stored 2-Tone systems into grid cells and puts edits back into the memory image.
 * Reading and writing both pick a route by column: decode codes go through per-system accessor
 * arrays, the other settings through record items, and tone periods through a text conversion
 * between seconds and 50 ms units. The column numbers tie everything together, so the column
 * table, item table, headings and header spans must keep the same order. Drops from the Encode and
 * Decode views arrive in the shared drag record, which the drop code reads and leaves unchanged.
 */
#include "signal/twotone_dtmf/Tone2SystemCells.h"

#include "image/SharedOptionTables.h"
#include "image/TwoToneItems.h"
#include "share/DecimalText.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// clang-format off
#define TONE2_DECODE_GETTER(get, set, ...) &get,
// The getter and setter arrays expand the same list, so one index picks the matching pair. The
// data row is that index, and the decode code (0-15) is passed as an argument.
#define TONE2_DECODE_SETTER(get, set, ...) &set,
constexpr IndexedItemGetter kDecodeCodeGetters[] = {RD_TWO_TONE_SYSTEM_DECODE_CODES(TONE2_DECODE_GETTER)};
constexpr IndexedItemSetter kDecodeCodeSetters[] = {RD_TWO_TONE_SYSTEM_DECODE_CODES(TONE2_DECODE_SETTER)};
#undef TONE2_DECODE_GETTER
#undef TONE2_DECODE_SETTER
// clang-format on

// The record items of columns 1-10 and 27-29, by column; null for the others.
const FlashItemDescriptor* ItemOf(int column)
{
    // Built once, on the first call. The table starts out zeroed, so a column not assigned here
    // (the number column and the decode codes) yields null, and callers use that to tell that no
    // record item exists.
    static const std::array<const FlashItemDescriptor*, kTone2SysColumnCount> items = [] {
        std::array<const FlashItemDescriptor*, kTone2SysColumnCount> table{};
        table[kTone2SysCallCode] = &kTwoToneSystemCallCode;
        table[kTone2SysSyncMute] = &kTwoToneSystemSyncMute;
        table[kTone2SysDuty] = &kTwoToneSystemDuty;
        table[kTone2SysAutoResetBeep] = &kTwoToneSystemAutoResetBeep;
        table[kTone2SysAutoResetTime] = &kTwoToneSystemAutoResetTime;
        table[kTone2SysMoniSw] = &kTwoToneSystemMoniSw;
        table[kTone2SysChSw] = &kTwoToneSystemChSw;
        table[kTone2SysPttSw] = &kTwoToneSystemPttSw;
        table[kTone2SysCdComp] = &kTwoToneSystemCdComp;
        table[kTone2SysSprImp] = &kTwoToneSystemSprImp;
        table[kTone2SysPeriod1st] = &kTwoToneSystemTonePeriod1st;
        table[kTone2SysPeriod2nd] = &kTwoToneSystemTonePeriod2nd;
        table[kTone2SysPeriodGrp] = &kTwoToneSystemTonePeriodGrp;
        return table;
    }();
    // The range is tested before indexing, because the array's operator[] makes no check of its
    // own. Any column outside 0-29 gives null as well.
    return column >= 0 && column < kTone2SysColumnCount ? items[static_cast<std::size_t>(column)] : nullptr;
}

bool IsDecodeCodeColumn(int column)
{
    return column >= kTone2SysFirstDecodeCode && column <= kTone2SysLastDecodeCode;
}

bool IsPeriodColumn(int column)
{
    return column >= kTone2SysPeriod1st && column <= kTone2SysPeriodGrp;
}

// One unit is 1/20 s, or 50 ms, which makes the longest period 255 / 20 = 12.75 s. Its five
// characters just fit kTone2SysPeriodMaxLength.
constexpr int kPeriodUnitsPerSecond = 20;
constexpr int kMaxPeriodUnits = 255;
// A tone period is typed in seconds and kept in twentieths of one, to the nearest; 0 leaves the tone
// without one.
constexpr GridCellEntry kTone2PeriodEntry{.mode = kEditModeDouble,
                                          .minValue = 1.0 / kPeriodUnitsPerSecond,
                                          .maxValue =
                                              static_cast<double>(kMaxPeriodUnits) / kPeriodUnitsPerSecond,
                                          .step = 1.0 / kPeriodUnitsPerSecond,
                                          .stepRoundsToNearest = true,
                                          .decimals = 2,
                                          .unit = "sec",
                                          .noneText = kTone2NoValue,
                                          .underRangeIsNone = true};
constexpr int kSprImpOff = 1; // stored 0 = on
constexpr int kCdCompOff = 1;
// The decode codes are stored inverted, like Spr imp and C/D Comp: 0 is a ticked cell. DropAt
// writes this value to tick one.
constexpr int kDecodeCodeOn = 0;

// The rows the sixteen decode codes and the three tone periods share.
constexpr GridColumn kDecodeCodeColumn = SystemTickColumn(420, InvertedCheckMarkOptions);
constexpr GridColumn kPeriodColumn =
    WithEntry(SystemTextColumn(1140, kTone2SysPeriodMaxLength, Tone2PeriodUnitOptions), kTone2PeriodEntry);

// Lays out the three fixed rows as one flat array of {rows, columns} spans. Cells hidden under a
// wider or taller neighbour keep the zeroed default, so only the top left cell of each block is
// set.
std::array<HeaderSpan, kTone2SysFixedRows * kTone2SysColumnCount> BuildHeaderSpans()
{
    std::array<HeaderSpan, kTone2SysFixedRows * kTone2SysColumnCount> spans{};
    // Row-major position: row 2, column 4 lands at 2 * 30 + 4 = 64.
    const auto set = [&spans](int row, int column, HeaderSpan span) {
        spans[static_cast<std::size_t>(row * kTone2SysColumnCount + column)] = span;
    };
    set(0, kTone2SysNumber, {1, 1});
    set(0, kTone2SysCallCode, {1, kTone2SysColumnCount - 1});
    // These columns have a single heading, so it covers fixed rows 1 and 2. The remaining columns
    // have a group heading in row 1 and their own heading in row 2.
    for (int column : {0, 1, 2, 3, 6, 7, 8, 9, 10})
        set(1, column, {2, 1});
    set(1, kTone2SysAutoResetBeep, {1, 2});
    set(1, kTone2SysFirstDecodeCode, {1, 16});
    set(1, kTone2SysPeriod1st, {1, 3});
    set(2, kTone2SysAutoResetBeep, {1, 1});
    set(2, kTone2SysAutoResetTime, {1, 1});
    // Columns 11-29 each need their own cell in row 2, below the Decode Code and Tone Period Time
    // groups.
    for (int column = kTone2SysFirstDecodeCode; column < kTone2SysColumnCount; ++column)
        set(2, column, {1, 1});
    return spans;
}

// Kept for the life of the program, since HeaderSpans hands out a view of this array and not a
// copy.
const auto kTone2SystemCellsHeaderSpans = BuildHeaderSpans();

} // namespace

// clang-format off
const GridColumn Tone2SystemColumns[kTone2SysColumnCount] = {
    SystemNumberColumn(510),
    SystemListColumn(1350, Tone2EncCodeOptions, kGridActionEdit),
    SystemTickColumn(630, InvertedCheckMarkOptions), // Sync Mute
    SystemTickColumn(630, CheckMarkOptions),         // Duty
    SystemTickColumn(630, InvertedCheckMarkOptions), // Auto Reset Beep
    SystemPopupColumn(930, Tone2AutoResetTimeOptions),
    SystemStepColumn(720, Tone2MoniSwOptions),
    SystemStepColumn(720, Tone2ChSwOptions),
    SystemTickColumn(510, CheckMarkOptions),         // PTT SW
    SystemTickColumn(630, InvertedCheckMarkOptions), // C/D Comp
    SystemTickColumn(510, InvertedCheckMarkOptions), // Spr imp
    kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn, // Decode Code 1-16
    kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn,
    kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn,
    kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn, kDecodeCodeColumn,
    kPeriodColumn, kPeriodColumn, kPeriodColumn, // Tone Period 1st, 2nd, Grp
};
// clang-format on

std::vector<SystemCell> Tone2SystemUnlistedCells;

const char Tone2SystemBanner[] = "2-Tone System";

// Columns under one group heading repeat its upper text: "Auto Reset" in 4-5, "Decode Code" in
// 11-26 and "Tone Period Time" in 27-29. These groups must match the spans set in
// BuildHeaderSpans.
const Tone2SystemHeading Tone2SystemHeadings[kTone2SysColumnCount] = {
    {0, "Sys\nNo.", "Sys\nNo."},     {1, "Call\nCode", "Call\nCode"},
    {2, "Sync\nMute", "Sync\nMute"}, {3, "Duty", "Duty"},
    {4, "Auto Reset", "Beep"},       {5, "Auto Reset", "Time"},
    {6, "Moni\nSW", "Moni\nSW"},     {7, "CH\nSW", "CH\nSW"},
    {8, "PTT\nSW", "PTT\nSW"},       {9, "C/D\nComp", "C/D\nComp"},
    {10, "Spr\nimp", "Spr\nimp"},    {11, "Decode Code", "1"},
    {12, "Decode Code", "2"},        {13, "Decode Code", "3"},
    {14, "Decode Code", "4"},        {15, "Decode Code", "5"},
    {16, "Decode Code", "6"},        {17, "Decode Code", "7"},
    {18, "Decode Code", "8"},        {19, "Decode Code", "9"},
    {20, "Decode Code", "10"},       {21, "Decode Code", "11"},
    {22, "Decode Code", "12"},       {23, "Decode Code", "13"},
    {24, "Decode Code", "14"},       {25, "Decode Code", "15"},
    {26, "Decode Code", "16"},       {27, "Tone Period Time", "1st"},
    {28, "Tone Period Time", "2nd"}, {29, "Tone Period Time", "Grp"},
};

// Works in whole hundredths of a second, so no floating point takes part. The none text and the
// unit come from the same option table that FormatTonePeriod writes with, so a shown cell text can
// be read back.
std::optional<int> ParseTonePeriod(const std::string& text)
{
    const std::optional<std::int64_t> hundredths = ReadShownNumber(
        text, GetOptionText(Tone2PeriodUnitOptions, 0), GetOptionText(Tone2PeriodUnitOptions, 1), 2);
    if (!hundredths)
        return std::nullopt;
    // To the nearest unit: five hundredths make one.
    constexpr int kHundredthsPerUnit = 100 / kPeriodUnitsPerSecond;
    // Adding half a unit before the division rounds to the nearest: 1.23 s is 123, and (123 + 2) /
    // 5 = 25 units, or 1.25 s. A typed 0.02 becomes 0 units, which means no period, while 0.03
    // becomes 1.
    const std::int64_t units = (*hundredths + kHundredthsPerUnit / 2) / kHundredthsPerUnit;
    // The limit is applied while the value is still 64 bits wide, so a very long number cannot
    // overflow the int. 20 s would be 400 units and is kept as 255.
    return static_cast<int>(std::min<std::int64_t>(units, kMaxPeriodUnits));
}

std::string FormatTonePeriod(int units)
{
    if (units == 0)
        return GetOptionText(Tone2PeriodUnitOptions, 0);
    // Integer arithmetic gives exact decimals: 25 units are 125 hundredths and show as "1.25 sec",
    // 255 units show as "12.75 sec".
    const int hundredths = units * (100 / kPeriodUnitsPerSecond);
    char number[16];
    std::snprintf(number, sizeof number, "%d.%02d", hundredths / 100, hundredths % 100);
    return std::string(number) + " " + GetOptionText(Tone2PeriodUnitOptions, 1);
}

// Its entries start as 0 and become 255 after Clear. DropAt skips both, as neither is an entry
// number from 1 up.
Tone2DragRecord Tone2DragData;

Tone2SystemCellModel::Tone2SystemCellModel() : SystemCellModel(Tone2SystemColumns, Tone2SystemUnlistedCells)
{
}

// The data row counts from 0 and must name an existing system, since it indexes the getter array
// directly.
std::string Tone2SystemCellModel::GetCellText(int dataRow, int column)
{
    if (column == kTone2SysNumber)
        return std::to_string(dataRow + 1);
    if (IsDecodeCodeColumn(column)) {
        const int value = kDecodeCodeGetters[dataRow](image, column - kTone2SysFirstDecodeCode);
        return OptionCellText(column, dataRow, InvertedCheckMarkOptions, value);
    }
    const FlashItemDescriptor* item = ItemOf(column);
    // A column with no record item shows as an empty cell.
    if (item == nullptr)
        return {};
    const int value = GetFlashItem(dataRow, *item, image, kTwoToneSystemStride);
    // Only the value 0 has an option row among the periods. Any other period is a number, so its
    // text is composed instead of looked up.
    if (IsPeriodColumn(column))
        return value == 0 ? OptionCellText(column, dataRow, Tone2PeriodUnitOptions, 0)
                          : FormatTonePeriod(value);
    return OptionCellText(column, dataRow, Column(column)->options, value);
}

// Takes stored values, not ticks: for an inverted column 0 means on. The period columns are left
// alone here because their values come in as text through StoreEditText, and the number column has
// no item to write.
void Tone2SystemCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    // Must come first, as the row indexes the setter array below.
    if (dataRow < 0 || dataRow >= kTwoToneSystemCount)
        return;
    if (IsDecodeCodeColumn(column)) {
        kDecodeCodeSetters[dataRow](image, column - kTone2SysFirstDecodeCode, value);
    } else if (column == kTone2SysCdComp) {
        // C/D Comp is written through its own setter, the same one ApplyUserEditRules uses, and
        // not through the generic item route.
        Set2ToneSystemCdComp(value, image, dataRow);
    } else if (const FlashItemDescriptor* item = ItemOf(column); item != nullptr && !IsPeriodColumn(column)) {
        SetFlashItem(*item, image, kTwoToneSystemStride, dataRow, value);
    }
}

// Returns the units written, or nothing when the image was left as it was: another column, a row
// out of range, or a text that is refused.
std::optional<int> Tone2SystemCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    if (!IsPeriodColumn(column) || dataRow < 0 || dataRow >= kTwoToneSystemCount)
        return std::nullopt;
    const std::optional<int> units = ParseTonePeriod(text);
    // Tests whether there is a result, not whether it is non-zero, so a typed 0 is stored and
    // removes the period. ItemOf cannot be null here, since all three period columns have an item.
    if (units)
        SetFlashItem(*ItemOf(column), image, kTwoToneSystemStride, dataRow, *units);
    return units;
}

std::optional<std::string> Tone2SystemCellModel::EditorText(int dataRow, int column)
{
    if (!IsPeriodColumn(column))
        return std::nullopt;
    const std::string text =
        FormatTonePeriod(GetFlashItem(dataRow, *ItemOf(column), image, kTwoToneSystemStride));
    // The bare number, without the unit; a period of 0 opens as 0.00.
    const std::size_t blank = text.find(' ');
    // The text for 0 is dashes without a blank, and that is what leads to the "0.00" branch.
    // Otherwise "1.25 sec" is cut to "1.25".
    return blank != std::string::npos ? text.substr(0, blank) : std::string("0.00");
}

// Returns the key to pass on, or 0 in its place. Backspace, Enter and Escape (27) are let through
// first, so the number filter of the period columns never sees them.
int Tone2SystemCellModel::FilterEditKey(int column, int key) const
{
    if (key == '\b' || key == '\r' || key == 27)
        return key;
    if (key == '\t')
        return 0;
    // Every period column carries an entry, given by WithEntry in kPeriodColumn, so it can be
    // dereferenced without a test.
    if (IsPeriodColumn(column))
        return TypedEntryKey(*Column(column)->entry, key);
    return key;
}

// Stepping, toggling and the popup exclude one another: no column answers true to two of them. The
// number and period columns answer false to all three.
bool Tone2SystemCellModel::StepsColumn(int column) const
{
    return column == kTone2SysCallCode || column == kTone2SysMoniSw || column == kTone2SysChSw;
}

bool Tone2SystemCellModel::TogglesColumn(int column) const
{
    switch (column) {
    case kTone2SysSyncMute:
    case kTone2SysDuty:
    case kTone2SysAutoResetBeep:
    case kTone2SysPttSw:
    case kTone2SysCdComp:
    case kTone2SysSprImp:
        return true;
    default:
        // Columns 11-26 are tested as a range, so the sixteen decode codes need no case labels.
        return IsDecodeCodeColumn(column);
    }
}

namespace {

// Every column shows; the rules between cells are the grid's only rules (the help finds them by stepping
// the cells).
constexpr GridColumnRules kTone2SystemColumnRules{.restrictions = {}, .hidingCodes = 0, .ruleCodes = 0};

} // namespace

const GridColumnRules* Tone2SystemCellModel::ColumnRules() const
{
    return &kTone2SystemColumnRules;
}

// Spr imp off takes C/D Comp off with it.
std::vector<int> Tone2SystemCellModel::ApplyUserEditRules(int dataRow, int column, int value)
{
    // The rule works one way only. Switching Spr imp back on, or editing C/D Comp itself, changes
    // nothing else.
    if (column != kTone2SysSprImp || value != kSprImpOff)
        return {};
    // Writes straight to the image and returns the column it changed, so the caller learns of a
    // cell the user did not edit.
    Set2ToneSystemCdComp(kCdCompOff, image, dataRow);
    return {kTone2SysCdComp};
}

// Handles two kinds of drag. Encode entries fill Call Code cells downwards from the drop row,
// while decode entries tick codes within that one row. Returns true once at least one entry was
// used; fixed rows and other sources are refused.
bool Tone2SystemCellModel::DropAt(int gridRow, int column)
{
    const Tone2DragRecord& drag = Tone2DragData;
    if (!IsDataRow(gridRow))
        return false;
    bool taken = false;
    if (drag.source == Tone2DragRecord::kEncodeEntries && column == kTone2SysCallCode) {
        int target = gridRow;
        for (const std::uint8_t entry : drag.entries) {
            // Entries that would run past the last grid row are dropped.
            if (target >= grid->Rows())
                break;
            // An empty place is skipped without moving the target, so rows fill without gaps:
            // entries 3, 255, 7 put Enc Code-3 in the drop row and Enc Code-7 in the next.
            if (entry < 1 || entry > kTwoToneEntryCount)
                continue;
            // Entries count from 1 and option values from 0, hence the - 1. The cell gets its text
            // first and is committed after that.
            grid->SetCellText(target, kTone2SysCallCode, GetOptionText(Tone2EncCodeOptions, entry - 1));
            CommitCell(target, kTone2SysCallCode);
            ++target;
            taken = true;
        }
    } else if (drag.source == Tone2DragRecord::kDecodeEntries) {
        // The column of the drop does not matter here, because each entry names its own. Codes
        // already ticked stay ticked, as this loop only switches on.
        for (const std::uint8_t entry : drag.entries) {
            if (entry < 1 || entry > kTwoToneCodeCount)
                continue;
            // Entry 5 goes to column 11 + 5 - 1 = 15. StoreOptionValue expects a data row, so the
            // grid row is converted.
            StoreOptionValue(DataRow(gridRow), kTone2SysFirstDecodeCode + entry - 1, kDecodeCodeOn);
            taken = true;
        }
        // StoreOptionValue changes only the image, so the row is refreshed once after all entries
        // are in.
        RefreshGridRow(gridRow);
    }
    return taken;
}

std::span<const HeaderSpan> Tone2SystemCellModel::HeaderSpans() const
{
    return kTone2SystemCellsHeaderSpans;
}

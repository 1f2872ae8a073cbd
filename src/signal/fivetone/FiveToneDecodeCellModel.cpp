/*
 * Lays out the 5-Tone Decode grid and hands cell reads and edits to the decode rules. The column
 * table fixes each column's width, options and way of editing. Overrides that need cell data build
 * a fresh FiveToneDecodeModel through Rules() and let it read or write the attached image, so no
 * cell state is kept here. Two passes over the image, listed as kept normalisations, rewrite
 * stored beeps and scans to the values the cells already show.
 */
#include "signal/fivetone/FiveToneDecodeCellModel.h"

#include "image/FiveToneItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "signal/fivetone/FiveToneEncodeCellModel.h"
#include "signal/fivetone/FiveToneOptionTables.h"

#include <array>

using namespace tone5dec;

namespace {

// The colour shows "------" while the LED mode lights nothing.
constexpr GridCellEntry kTone5NotApplicableEntry{.noneText = kTone5NoValueText};

} // namespace

// clang-format off
const GridColumn FiveToneDecodeColumns[kColumnCount] = {
    SystemNumberColumn(480),
    WithEntry(SystemTextColumn(1080, kFiveToneCodeTextMax), kFiveToneCodeEntry),
    WithEntry(SystemTextColumn(1080, kFiveToneCodeTextMax), kFiveToneTagEntry),
    SystemTickColumn(840, InvertedCheckMarkOptions), // TX LED
    SystemPopupColumn(1600, Tone5TranspondCodeOptions),
    SystemStepColumn(1020, Tone5DecIdDispOptions),
    SystemStepColumn(900, Tone5CallDispOptions),
    SystemStepColumn(900, Tone5DecodeMuteModeOptions),
    SystemStepColumn(900, Tone5ScanOptions),
    SystemStepColumn(900, Tone5StunOptions),
    SystemTickColumn(540, InvertedCheckMarkOptions), // Auto TX
    SystemTickColumn(480, InvertedCheckMarkOptions), // Emergency Off
    SystemTickColumn(480, InvertedCheckMarkOptions), // Emergency
    SystemTickColumn(480, InvertedCheckMarkOptions), // PTT Inhibit
    SystemTickColumn(480, InvertedCheckMarkOptions), // Status Request
    SystemStepColumn(1440, Tone5DecodeLedModeOptions),
    WithEntry(LimitedChoices(SystemStepColumn(900, Tone5LedColorOptions)), kTone5NotApplicableEntry),
    SystemStepColumn(960, Tone5AlertModeOptions),
    SystemListColumn(1020, Tone5AlertRepeatOptions, kGridActionEdit),
    LimitedChoices(SystemListColumn(540, Tone5AlertBeepOptions, kGridActionEdit)),
    SystemStepColumn(600, Tone5AccControlOptions), // ACC Control 1 to 4
    SystemStepColumn(600, Tone5AccControlOptions),
    SystemStepColumn(600, Tone5AccControlOptions),
    SystemStepColumn(600, Tone5AccControlOptions),
};
// clang-format on

std::vector<SystemCell> FiveToneDecodeUnlistedCells;

namespace {

// These repeat the numbers FiveToneDecodeModel uses for the same rules. Change them together, or
// the passes below would store something other than what the cells show.
constexpr int kFiveToneDecodeCellModelScanValue = 2;
constexpr int kFiveToneDecodeCellModelGroupScanValue = 3;
constexpr int kFiveToneDecodeCellModelFirstExtendedBeep = 8;

// The banner over every column but the number; "Transpond", "Decode LED", "Alert" and "ACC Control" over
// their columns; every other heading spans both heading rows.
constexpr std::array<HeaderSpan, 3 * kColumnCount> MakeHeaderSpans()
{
    // Each entry is {rows, columns}; one left at zero lies under a neighbour's span. The second
    // heading row adds up to all 24 columns: 13 headings two rows high, plus groups of 2, 2, 3 and
    // 4. A column added or moved has to go into one of the two lists, with the group widths kept
    // in step.
    std::array<HeaderSpan, 3 * kColumnCount> spans{};
    auto at = [&spans](int row, int column) -> HeaderSpan& { return spans[row * kColumnCount + column]; };
    at(0, 0) = {1, 1};
    at(0, 1) = {1, kColumnCount - 1};
    for (int column : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        at(1, column) = {2, 1};
    at(1, kTxLed) = {1, 2};
    at(1, kLedMode) = {1, 2};
    at(1, kAlertMode) = {1, 3};
    at(1, kFirstAcc) = {1, 4};
    for (int column : {3, 4, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        at(2, column) = {1, 1};
    return spans;
}
constexpr std::array<HeaderSpan, 3 * kColumnCount> kFiveToneDecodeCellModelHeaderSpans = MakeHeaderSpans();

// A beep the firmware cannot play shows (and is stored) as none.
void ClearUnplayableBeeps(Byte* image)
{
    // Otherwise a stored beep of 8 or more becomes 0 while 7 stays, the same cut CellText makes
    // for display.
    if (HasExtendedBeeps(image))
        return;
    for (int entry = 0; entry < kFiveToneDecodeRecordCount; ++entry)
        if (GetFlashItem(entry, kFiveToneDecodeAlertBeep, image, kFiveToneCodeStride) >=
            kFiveToneDecodeCellModelFirstExtendedBeep)
            SetFlashItem(kFiveToneDecodeAlertBeep, image, kFiveToneCodeStride, entry, 0);
}

// One group mode shows a code's own scan as "Group".
void ScanAsGroupInOneGroupMode(Byte* image)
{
    if (!IsOneGroupMode(image))
        return;
    // Only a stored 2 changes, to 3; other scan values stay. CellText shows 2 as 3 in this mode,
    // so the visible text is the same before and after the pass.
    for (int entry = 0; entry < kFiveToneDecodeRecordCount; ++entry)
        if (GetFlashItem(entry, kFiveToneDecodeScan, image, kFiveToneCodeStride) ==
            kFiveToneDecodeCellModelScanValue)
            SetFlashItem(kFiveToneDecodeScan, image, kFiveToneCodeStride, entry,
                         kFiveToneDecodeCellModelGroupScanValue);
}

constexpr KeptNormalisation kFiveToneDecodeCellModelKeptNormalisations[] = {
    {"alert beeps the firmware cannot play cleared", &ClearUnplayableBeeps},
    {"a code's scan stored as group scan in one group mode", &ScanAsGroupInOneGroupMode},
};

bool IsFlag(int column)
{
    // These are the columns built with SystemTickColumn above. The decode model recognises the
    // same set by their option table, so a new tick column needs a case here as well as a field
    // row there.
    switch (column) {
    case kTxLed:
    case kAutoTx:
    case kEmergencyOff:
    case kEmergency:
    case kPttInhibit:
    case kStatusRequest:
        return true;
    default:
        return false;
    }
}

} // namespace

FiveToneDecodeCellModel::FiveToneDecodeCellModel()
    : SystemCellModel(FiveToneDecodeColumns, FiveToneDecodeUnlistedCells)
{
}

FiveToneDecodeModel FiveToneDecodeCellModel::Rules() const
{
    // Made anew for each call, so it follows whichever image is attached at that moment. The null
    // test comes first to keep HasExtendedBeeps from being asked about a missing image; the
    // extended beeps then count as absent.
    return FiveToneDecodeModel(image, image != nullptr && HasExtendedBeeps(image));
}

std::string FiveToneDecodeCellModel::GetCellText(int dataRow, int column)
{
    return Rules().CellText(column, dataRow);
}

void FiveToneDecodeCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    // StoreChoice checks the value against the column's list, so a value outside it leaves the
    // image as it was.
    Rules().StoreChoice(column, dataRow, value);
}

std::optional<int> FiveToneDecodeCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    // Only the code and the tag take typed text. An empty result means nothing was written, as for
    // the group row's locked code or a tag equal to the one shown; 0 means the text was stored.
    if ((column != kCode && column != kTag) || !Rules().StoreText(column, dataRow, text, true))
        return std::nullopt;
    return 0;
}

int FiveToneDecodeCellModel::FilterEditKey(int column, int key) const
{
    return FilterFiveToneEditKey(column == kCode, column == kTag, key);
}

bool FiveToneDecodeCellModel::StepsColumn(int column) const
{
    const GridColumn* row = Column(column);
    // A column number without a table row gives a null pointer and answers false.
    return row != nullptr && row->space == kGridActionStep && row->kind == kGridCellPlain;
}

bool FiveToneDecodeCellModel::TogglesColumn(int column) const
{
    return IsFlag(column);
}

// The step follows the model: the scan skips "Scan" in one group mode, the LED colour waits for a lit mode.
int FiveToneDecodeCellModel::StepOptionCell(int gridRow, int column)
{
    if (!StepsColumn(column) || image == nullptr || !IsDataRow(gridRow))
        return 0;
    // The return value is 1 even when the rules refuse the step, as for an LED colour while the
    // LED is off. The whole row is refreshed because one step can change two cells, such as LED
    // mode and colour.
    Rules().StepOption(column, DataRow(gridRow));
    RefreshGridRow(gridRow);
    return 1;
}

// Gives 0 for a locked cell and for an alert repeat whose alert mode is not repeat, and -1 for
// editable cells outside the two alert list columns.
int FiveToneDecodeCellModel::OfferedListRows(int dataRow, int column)
{
    if (!FiveToneDecodeModel::IsCellEditable(column, dataRow))
        return 0;
    if (column != kAlertRepeat && column != kAlertBeep)
        return -1;
    const FiveToneDecodeModel rules = Rules();
    if (!rules.OffersDropDown(column, dataRow))
        return 0;
    // ColumnList ends with a terminator row that is not a choice: a list of 8 beeps has size 9 and
    // gives 8.
    return static_cast<int>(rules.ColumnList(column).size()) - 1;
}

std::span<const HeaderSpan> FiveToneDecodeCellModel::HeaderSpans() const
{
    return kFiveToneDecodeCellModelHeaderSpans;
}

std::span<const KeptNormalisation> FiveToneDecodeCellModel::KeptNormalisations() const
{
    return kFiveToneDecodeCellModelKeptNormalisations;
}

std::string FiveToneDecodeCellModel::PasteRefusal(int /*dataRow*/, int column, const std::string& text) const
{
    // Only text for the code column is tested; other columns return an empty refusal.
    return column == kCode ? FiveToneCodePasteRefusal("Decode Code", text) : std::string();
}

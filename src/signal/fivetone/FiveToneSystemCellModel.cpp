#include "signal/fivetone/FiveToneSystemCellModel.h"

#include "image/FiveToneItems.h"
#include "signal/fivetone/FiveToneSystemColumns.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/FiveToneSystemPrint.h"

#include <array>

using namespace tone5sys;

std::vector<SystemCell> FiveToneSystemUnlistedCells;

namespace {

// Characters the text editors of the typed columns take.
constexpr int kAutoResetTimeLength = 5;
constexpr int kAutoTxTimeLength = 3;
constexpr int kMsecLength = 4;

// Editor keys that always pass or, for Tab, never do.
constexpr int kFiveToneSystemCellModelKeyBackspace = 8;
constexpr int kFiveToneSystemCellModelKeyTab = 9;
constexpr int kFiveToneSystemCellModelKeyEnter = 13;
constexpr int kFiveToneSystemCellModelKeyEscape = 27;

int TypedLength(int column)
{
    return column == kAutoResetTime ? kAutoResetTimeLength
           : column == kAutoTxTime  ? kAutoTxTimeLength
                                    : kMsecLength;
}

const GridCellEntry& EntryOf(int column)
{
    return column == kAutoResetTime ? kAutoResetTimeEntry
           : column == kAutoTxTime  ? kAutoTxTimeEntry
                                    : kMsecEntry;
}

// A column's row of the table: how its cells are edited follows from the model's column class.
GridColumn MakeCellColumn(int column, int width)
{
    ST_DISPDATA* options = ColumnOptions(column);
    if (column == kSystemNumber)
        return SystemNumberColumn(width);
    if (IsPopupColumn(column))
        return SystemPopupColumn(width, options);
    if (IsSteppedColumn(column))
        return SystemStepColumn(width, options);
    if (IsFlagColumn(column))
        return SystemTickColumn(width, options);
    if (IsTypedColumn(column))
        return WithEntry(SystemTextColumn(width, TypedLength(column), options), EntryOf(column));
    return SystemListColumn(width, options, kGridActionEdit);
}

// A table column takes a choice only once its code is set.
GridColumn MakeColumn(int column, int width)
{
    const GridColumn row = MakeCellColumn(column, width);
    if (column == kPeriodicAniTime)
        return ChoicesCountedFrom(row, kPeriodicAniTimeBase);
    return column == kRepeaterTable || column == kCallIdTable ? LimitedChoices(row) : row;
}

std::array<GridColumn, kColumnCount> BuildColumns()
{
    std::array<GridColumn, kColumnCount> rows{};
    const auto headings = FiveToneSystemHeadings();
    for (int column = 0; column < kColumnCount; ++column)
        rows[static_cast<std::size_t>(column)] =
            MakeColumn(column, headings[static_cast<std::size_t>(column)].width);
    return rows;
}

// The editor's OK stores the forced displays as shown: LIT off unless the Call/ID format is TP40, ID Flow
// "Call+ID" and Status Mode "------" for a TP40 system, Status Gap off while the common Status Gap Time is
// 0, and the Auto TX Time within 1 to 254.
template <int Column> void StoreShownValue(Byte* image)
{
    FiveToneSystemModel systems(image);
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        systems.StoreText(Column, system, systems.CellText(Column, system), StoreOrigin::kSave);
}

constexpr KeptNormalisation kFiveToneSystemCellModelKeptNormalisations[] = {
    {"LIT stored off unless the Call/ID format is TP40", &StoreShownValue<kLit>},
    {"ID Flow stored as Call+ID for a TP40 system", &StoreShownValue<kIdFlow>},
    {"Status Mode stored as none for a TP40 system", &StoreShownValue<kStatusMode>},
    {"Status Gap stored off while the common Status Gap Time is 0", &StoreShownValue<kStatusGap>},
    {"Auto TX Time limited to 1-254 seconds", &StoreShownValue<kAutoTxTime>},
};

// The Repeater Table is judged with the pasted Repeater Code, the Periodic ANI Time with the pasted
// lockout period.
constexpr int kColumnsPastedLast[] = {kRepeaterTable, kPeriodicAniTime};

} // namespace

std::span<const GridColumn> FiveToneSystemColumns()
{
    static const std::array<GridColumn, kColumnCount> columns = BuildColumns();
    return columns;
}

FiveToneSystemCellModel::FiveToneSystemCellModel()
    : SystemCellModel(FiveToneSystemColumns(), FiveToneSystemUnlistedCells)
{
}

std::string FiveToneSystemCellModel::GetCellText(int dataRow, int column)
{
    bool unlisted = false;
    std::string text = Rules().CellText(column, dataRow, &unlisted);
    if (unlisted)
        NoteUnlisted(dataRow, column);
    return text;
}

void FiveToneSystemCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    Rules().StoreChoice(column, dataRow, value, StoreOrigin::kSave);
}

std::optional<int> FiveToneSystemCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    if (!IsTypedColumn(column) || !Rules().StoreText(column, dataRow, text, StoreOrigin::kSave))
        return std::nullopt;
    return 0;
}

std::optional<std::string> FiveToneSystemCellModel::EditorText(int dataRow, int column)
{
    if (!IsTypedColumn(column))
        return std::nullopt;
    return Rules().EditText(column, dataRow);
}

int FiveToneSystemCellModel::FilterEditKey(int column, int key) const
{
    if (key == kFiveToneSystemCellModelKeyBackspace || key == kFiveToneSystemCellModelKeyEnter ||
        key == kFiveToneSystemCellModelKeyEscape)
        return key;
    if (key == kFiveToneSystemCellModelKeyTab)
        return 0;
    if (!IsTypedColumn(column))
        return key;
    return TypedEntryKey(EntryOf(column), key);
}

// The model steps from the stored value and leaves a TP40 system's forced ID Flow and Status Mode alone.
int FiveToneSystemCellModel::StepOptionCell(int gridRow, int column)
{
    if (image == nullptr || !IsDataRow(gridRow))
        return 0;
    Rules().StepOption(column, DataRow(gridRow));
    RefreshGridRow(gridRow);
    return 1;
}

std::vector<int> FiveToneSystemCellModel::ApplyUserEditRules(int dataRow, int column, int value)
{
    return Rules().ApplyEditRules(column, dataRow, value);
}

bool FiveToneSystemCellModel::DropAt(int gridRow, int column)
{
    if (image == nullptr || !IsDataRow(gridRow))
        return false;
    const int system = DataRow(gridRow);
    if (Tone5DragData.source == kTone5DragEncode) {
        const int written = Rules().DropEncodeEntries(column, system, Tone5DragData.Places());
        for (int row = gridRow; row < gridRow + written; ++row)
            RefreshGridRow(row);
        return written > 0;
    }
    if (Tone5DragData.source == kTone5DragDecode) {
        const bool switched = Rules().DropDecodeCodes(system, Tone5DragData.Places()) > 0;
        RefreshGridRow(gridRow);
        return switched;
    }
    return false;
}

std::span<const HeaderSpan> FiveToneSystemCellModel::HeaderSpans() const
{
    return SystemHeaderSpans();
}

std::span<const KeptNormalisation> FiveToneSystemCellModel::KeptNormalisations() const
{
    return kFiveToneSystemCellModelKeptNormalisations;
}

// The format columns offer only the formats this radio and access level may send, the Periodic ANI Time
// its times counted from the system's lockout period.
const ST_DISPDATA* FiveToneSystemCellModel::CellOptions(int dataRow, int column)
{
    if (column != kRepeaterTable && column != kCallIdTable && column != kPeriodicAniTime)
        return SystemCellModel::CellOptions(dataRow, column);
    if (image == nullptr)
        return nullptr;
    cellOptions_ = Rules().ColumnList(column, dataRow);
    return cellOptions_.data();
}

std::span<const int> FiveToneSystemCellModel::ColumnsPastedLast() const
{
    return kColumnsPastedLast;
}

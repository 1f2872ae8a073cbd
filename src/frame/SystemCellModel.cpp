/*
 * Shows radio image values as text in a grid and takes the user's changes back into the image.
 * FillGrid and RefreshGridRow write cells through WriteCellFromImage, which also keeps a copy of
 * the shown text; cells whose value has no option row are noted and blanked afterwards. Typed,
 * stepped, toggled and pasted input goes the other way: it is turned into a value, stored, passed
 * to the user edit rules, and the row is read back from the image. SaveToImage stores just the
 * cells that differ from the kept copy. Attach must supply grid and image first.
 */
#include "frame/SystemCellModel.h"

#include "image/SharedOptionTables.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr char kSystemCellModelFlagOffText[] = "-";

// Keeps empty parts: "a", two tabs, "b" gives three parts and an empty text gives one.
// PasteRowText needs this, since it compares the number of parts with the columns.
std::vector<std::string> SystemCellModelSplit(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// A line from a clipboard that ends its lines with CR LF.
std::string WithoutTrailingCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Cells whose text names a row of their option table.
bool IsOptionKind(int kind)
{
    return kind == kGridCellPlain || kind == kGridCellList || kind == kGridCellTick;
}

} // namespace

std::vector<int> ParseColumnWidths(const std::string& savedText, std::span<const GridColumn> columns)
{
    std::vector<int> widths;
    std::string rest = savedText;
    // An entry counts only if a comma ends it. For "50,0,70" and three columns the widths are 50,
    // the default for the 0, and the default again because no comma follows 70.
    for (const GridColumn& column : columns) {
        int width = column.width;
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos) {
            rest.clear();
        } else {
            int parsed = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + comma, parsed);
            // A damaged entry never hides a column: it keeps the default width.
            if (error == std::errc() && end == rest.data() + comma && parsed > 0)
                width = parsed;
            rest.erase(0, comma + 1);
        }
        widths.push_back(width);
    }
    return widths;
}

std::vector<HeaderSpan> PruneHeaderSpans(std::span<const HeaderSpan> spans, int fixedRows, int columns,
                                         const std::function<bool(int column)>& hidden)
{
    std::vector<HeaderSpan> cells(spans.begin(), spans.end());
    cells.resize(static_cast<std::size_t>(fixedRows * columns));
    const auto at = [&](int row, int column) -> HeaderSpan& { return cells[row * columns + column]; };
    // Goes from right to left so that a span's hidden inner columns are taken off before its start
    // is handled. Take a span of 3 from column 0 with columns 0 and 1 hidden: column 1 cuts it to
    // 2, then column 0 moves the start to column 2 with a colspan of 1.
    for (int column = columns - 1; column >= 0; --column) {
        if (!hidden(column))
            continue;
        for (int row = 0; row < fixedRows; ++row) {
            HeaderSpan& cell = at(row, column);
            if (cell.rowspan > 0 && cell.colspan > 1) {
                for (int next = column + 1; next < columns; ++next) {
                    if (!hidden(next)) {
                        at(row, next) = {cell.rowspan, cell.colspan - 1};
                        break;
                    }
                }
            } else if (cell.rowspan == 0) {
                for (int start = column - 1; start >= 0; --start) {
                    HeaderSpan& left = at(row, start);
                    if (left.rowspan == 0)
                        continue;
                    // The nearest start on the left need not cover this column, which can also be
                    // covered from the row above. A start at 0 with colspan 1 does not reach
                    // column 2 and keeps its width.
                    if (start + left.colspan > column)
                        --left.colspan;
                    break;
                }
            }
            cell = {};
        }
    }
    return cells;
}

SystemCellModel::SystemCellModel(std::span<const GridColumn> columnTable,
                                 std::vector<SystemCell>& unlistedCells)
    : columns(columnTable), unlisted(unlistedCells)
{
}

void SystemCellModel::Attach(SystemGridSurface* surface, Byte* imageCopy)
{
    grid = surface;
    image = imageCopy;
}

std::optional<int> SystemCellModel::StoreEditText(int, int, const std::string&)
{
    return std::nullopt;
}

std::optional<std::string> SystemCellModel::EditorText(int, int)
{
    return std::nullopt;
}

int SystemCellModel::FilterEditKey(int, int key) const
{
    // PasteRowText cuts its line at tabs, so a tab inside a cell's text would count there as a
    // column break.
    return key == '\t' ? 0 : key;
}

int SystemCellModel::FixedRows() const
{
    return grid != nullptr ? grid->FixedRows() : 0;
}

bool SystemCellModel::IsDataRow(int gridRow) const
{
    return grid != nullptr && gridRow >= grid->FixedRows() && gridRow < grid->Rows();
}

std::string SystemCellModel::OptionCellText(int column, int dataRow, const ST_DISPDATA* table, int value)
{
    // Notes the cell while its text is being read; BlankUnlisted then empties it once the row is
    // written.
    if (FindOptionIndex(table, value) < 0)
        NoteUnlisted(dataRow, column);
    return GetOptionText(table, value);
}

void SystemCellModel::NoteUnlisted(int dataRow, int column)
{
    unlisted.push_back({dataRow + FixedRows(), column});
}

const ST_DISPDATA* SystemCellModel::CellOptions(int /*dataRow*/, int column)
{
    const GridColumn* row = Column(column);
    return row != nullptr ? row->options : nullptr;
}

std::string& SystemCellModel::ShownText(int gridRow, int column)
{
    const int cols = grid->Cols();
    // The copy is laid out by row times column count, so a new column count makes the old
    // positions wrong and the copy starts again empty. Until the next fill, cells with text then
    // differ from it and SaveToImage takes them as edited.
    if (shownCols_ != cols || shown_.size() < static_cast<std::size_t>(grid->Rows() * cols)) {
        shown_.assign(static_cast<std::size_t>(grid->Rows() * cols), std::string());
        shownCols_ = cols;
    }
    return shown_[static_cast<std::size_t>(gridRow * cols + column)];
}

void SystemCellModel::WriteCellFromImage(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    const std::string text = GetCellText(DataRow(gridRow), column);
    grid->SetCellText(gridRow, column, text);
    if (row != nullptr && row->kind == kGridCellTick)
        grid->SetFlagPicture(gridRow, column, text != kSystemCellModelFlagOffText);
    ShownText(gridRow, column) = text;
}

void SystemCellModel::WriteRowFromImage(int gridRow)
{
    const int shown = std::min(static_cast<int>(columns.size()), grid->Cols());
    for (int column = 0; column < shown; ++column)
        WriteCellFromImage(gridRow, column);
}

// A stored value without a row in its table shows blank, after a fill as after a refresh, so the cell never
// shows (or stores back) a value the image does not hold.
void SystemCellModel::BlankUnlisted(std::size_t from)
{
    for (std::size_t i = from; i < unlisted.size(); ++i) {
        const SystemCell cell = unlisted[i];
        if (cell.row < 0 || cell.row >= grid->Rows() || cell.column < 0 || cell.column >= grid->Cols())
            continue;
        grid->SetCellText(cell.row, cell.column, "");
        // The kept copy is emptied as well, otherwise SaveToImage would see the blank as an edit.
        ShownText(cell.row, cell.column).clear();
    }
}

void SystemCellModel::FillGrid()
{
    if (grid == nullptr || image == nullptr)
        return;
    unlisted.clear();
    grid->SetRedraw(false);
    for (int gridRow = grid->FixedRows(); gridRow < grid->Rows(); ++gridRow)
        WriteRowFromImage(gridRow);
    BlankUnlisted(0);
    grid->SetRedraw(true);
}

void SystemCellModel::RefreshGridRow(int gridRow)
{
    if (image == nullptr || !IsDataRow(gridRow))
        return;
    // Only entries noted from here on are blanked. Older ones may name cells that have since been
    // given a listed value, which must stay visible.
    const std::size_t mark = unlisted.size();
    WriteRowFromImage(gridRow);
    BlankUnlisted(mark);
}

std::optional<int> SystemCellModel::StoreCellText(int gridRow, int column, const std::string& text)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || image == nullptr || !IsDataRow(gridRow))
        return std::nullopt;
    if (row->kind == kGridCellText)
        return StoreEditText(DataRow(gridRow), column, text);
    // A blank cell (a value without a row) stores nothing; the end row's empty text is no option.
    if (!IsOptionKind(row->kind) || row->options == nullptr || text.empty())
        return std::nullopt;
    const std::optional<int> value = FindCellValue(DataRow(gridRow), column, text);
    if (value)
        StoreOptionValue(DataRow(gridRow), column, *value);
    return value;
}

std::optional<int> SystemCellModel::FindCellValue(int dataRow, int column, const std::string& text)
{
    const ST_DISPDATA* options = CellOptions(dataRow, column);
    if (options == nullptr || text.empty())
        return std::nullopt;
    const int index = FindOptionIndexByText(options, text);
    const int offered = OfferedListRows(dataRow, column);
    // A negative offer means the whole table. With 3 rows offered, index 3 is refused even though
    // the table has that row.
    if (index < 0 || (offered >= 0 && index >= offered))
        return std::nullopt;
    return options[index].value;
}

bool SystemCellModel::StoreUserText(int gridRow, int column)
{
    const std::optional<int> value = StoreCellText(gridRow, column, grid->CellText(gridRow, column));
    if (value)
        ApplyUserEditRules(DataRow(gridRow), column, *value);
    return value.has_value();
}

void SystemCellModel::CommitCell(int gridRow, int column)
{
    if (grid != nullptr && StoreUserText(gridRow, column))
        RefreshGridRow(gridRow);
}

int SystemCellModel::NextOptionValue(const ST_DISPDATA* table, const std::string& text) const
{
    // With rows Off, Low, High the text Low gives High, High wraps round to Off, and a blank or
    // unknown text gives Off. The walk ends at the first empty text, not at kOptionTableEnd.
    for (const ST_DISPDATA* row = table; !row->text.empty(); ++row)
        if (row->text == text)
            return row[1].text.empty() ? table[0].value : row[1].value;
    return table[0].value;
}

int SystemCellModel::StepOptionCell(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || row->options == nullptr || image == nullptr || !IsDataRow(gridRow))
        return 0;
    int result = 0;
    if (StepsColumn(column)) {
        const int value = NextOptionValue(row->options, grid->CellText(gridRow, column));
        StoreOptionValue(DataRow(gridRow), column, value);
        ApplyUserEditRules(DataRow(gridRow), column, value);
        result = 1;
    }
    RefreshGridRow(gridRow);
    return result;
}

int SystemCellModel::ToggleFlagCell(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || row->options == nullptr || image == nullptr || !IsDataRow(gridRow))
        return 1;
    if (TogglesColumn(column)) {
        const int value = NextOptionValue(row->options, grid->CellText(gridRow, column));
        StoreOptionValue(DataRow(gridRow), column, value);
        ApplyUserEditRules(DataRow(gridRow), column, value);
    }
    RefreshGridRow(gridRow);
    // Reports 1 even when nothing was toggled, where StepOptionCell reports 0 for a column that
    // does not step; StepCell passes the difference on to its caller.
    return 1;
}

int SystemCellModel::OpenCellPopup(int gridRow, int column)
{
    if (!IsPopupColumn(column))
        return 0;
    if (image == nullptr || !IsDataRow(gridRow) || !runPopup)
        return 1;
    // The popup edits a full copy, so one that returns false leaves the image untouched. An
    // accepted one replaces all kImageSize bytes, including anything written to the image while
    // the popup was open.
    std::vector<Byte> copy(image, image + kImageSize);
    if (runPopup(DataRow(gridRow), column, copy.data())) {
        std::memcpy(image, copy.data(), copy.size());
        RefreshGridRow(gridRow);
    }
    return 1;
}

bool SystemCellModel::StepCell(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    if (row != nullptr && row->kind == kGridCellTick)
        return ToggleFlagCell(gridRow, column) != 0;
    return StepOptionCell(gridRow, column) != 0;
}

bool SystemCellModel::IsCellEditable(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || row->kind == kGridCellNumber || !IsDataRow(gridRow))
        return false;
    // An offer of 0 rows closes the cell, also for text columns, which have no list; a negative
    // offer leaves it open.
    if (row->kind == kGridCellText)
        return OfferedListRows(DataRow(gridRow), column) != 0;
    if (row->kind == kGridCellList)
        return OfferedListRows(DataRow(gridRow), column) != 0 &&
               CellOptions(DataRow(gridRow), column) != nullptr;
    return true;
}

void SystemCellModel::PrepareEdit(int gridRow, int column)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || row->kind != kGridCellText || !IsDataRow(gridRow))
        return;
    if (const std::optional<std::string> text = EditorText(DataRow(gridRow), column))
        grid->SetCellText(gridRow, column, *text);
}

// All rows of the list, or its first offered ones.
std::string SystemCellModel::EditList(int gridRow, int column)
{
    if (!IsDataRow(gridRow))
        return {};
    const int offered = OfferedListRows(DataRow(gridRow), column);
    const ST_DISPDATA* list = CellOptions(DataRow(gridRow), column);
    std::string text;
    // With rows A, B, C an offer of 2 gives "A|B" and a negative offer gives "A|B|C". The whole
    // list runs to kOptionTableEnd, while a limited one also stops at an empty text.
    for (int index = 0; list != nullptr && (offered < 0 ? list[index].value != kOptionTableEnd
                                                        : index < offered && !list[index].text.empty());
         ++index)
        text += (index > 0 ? "|" : "") + list[index].text;
    return text;
}

std::string SystemCellModel::CopyCellText(int gridRow, int column) const
{
    const std::string text = grid->CellText(gridRow, column);
    const GridColumn* row = Column(column);
    if (row == nullptr || row->kind != kGridCellTick || row->options == nullptr)
        return text;
    const std::string clip = CheckMarkCellToClip(row->options, text);
    return clip.empty() ? text : clip;
}

bool SystemCellModel::SetPastedText(int gridRow, int column, const std::string& text)
{
    const GridColumn* row = Column(column);
    if (row == nullptr || grid == nullptr || !IsDataRow(gridRow))
        return false;
    if (text.empty() && row->kind != kGridCellText)
        return false;
    std::string cellText;
    if (row->kind == kGridCellText) {
        cellText = text;
    } else if (row->kind == kGridCellTick && row->options != nullptr) {
        const int index = CheckMarkClipToRow(row->options, text);
        if (index < 0)
            return false;
        cellText = row->options[index].text;
    } else if (IsOptionKind(row->kind) && row->options != nullptr) {
        // Checked before the cell is touched, so that a refused text leaves the cell as it was.
        if (!FindCellValue(DataRow(gridRow), column, text))
            return false;
        cellText = text;
    } else {
        return false;
    }
    // The grid must hold the text first, because StoreUserText reads it back from the cell.
    grid->SetCellText(gridRow, column, cellText);
    return StoreUserText(gridRow, column);
}

bool SystemCellModel::PasteCellText(int gridRow, int column, const std::string& text)
{
    if (IsDataRow(gridRow)) {
        if (const std::string refusal = PasteRefusal(DataRow(gridRow), column, text); !refusal.empty()) {
            if (showRefusal)
                showRefusal(refusal);
            return false;
        }
    }
    const bool stored = SetPastedText(gridRow, column, text);
    // Also runs after a refused store, which brings the cell back to what the image holds.
    RefreshGridRow(gridRow);
    return stored;
}

void SystemCellModel::PasteRowText(int gridRow, const std::string& line)
{
    // The CR must go before the split, or it would stay on the last field and keep it from
    // matching an option text.
    const std::vector<std::string> fields = SystemCellModelSplit(WithoutTrailingCr(line), '\t');
    // A line with more or fewer fields than the grid has columns is ignored as a whole, so values
    // cannot land in the wrong column.
    if (grid == nullptr || static_cast<int>(fields.size()) != grid->Cols())
        return;
    const std::span<const int> last = ColumnsPastedLast();
    // Columns pasted last wait until the others are stored, so the edit rules those set off cannot
    // overwrite the values pasted into them.
    for (int column = 0; column < grid->Cols(); ++column)
        if (std::find(last.begin(), last.end(), column) == last.end())
            SetPastedText(gridRow, column, fields[static_cast<std::size_t>(column)]);
    for (const int column : last)
        if (column >= 0 && column < grid->Cols())
            SetPastedText(gridRow, column, fields[static_cast<std::size_t>(column)]);
    RefreshGridRow(gridRow);
}

void SystemCellModel::SaveToImage()
{
    if (grid == nullptr || image == nullptr)
        return;
    grid->SetRedraw(false);
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        for (int column = grid->FixedCols(); column < grid->Cols(); ++column) {
            const std::string text = grid->CellText(row, column);
            // Untouched cells are left out, so a value shown blank for lack of an option row stays
            // as stored.
            if (text != ShownText(row, column))
                StoreCellText(row, column, text);
        }
    }
    // Runs after the cells are stored, so it works on the new values, and it runs even when no
    // cell was changed.
    for (const KeptNormalisation& normalisation : KeptNormalisations())
        normalisation.apply(image);
    grid->SetRedraw(true);
}

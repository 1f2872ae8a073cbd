/*
 * Shows channel-like records as a grid and carries edits, record commands, drags and printing
 * between the grid and the radio image. A model built by BuildModel supplies and stores the cell
 * texts, a painter draws them, and a grid controller turns keys and clicks into calls to the cell
 * rules here. After a store, the row is read again from the model, so the grid shows what the
 * image holds, and a zone list shown beside it is updated. The controller counts grid rows
 * including the header, while the model and painter count records from 0, so the methods between
 * them convert by kFixedRows.
 */
#include "channel/ui/ChannelGridPane.h"

#include "channel/RecordListOperations.h"

#include "channel/ChannelDATA.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/MDC1200ANISettingDlg.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/ChannelGridPainter.h"
#include "frame/ui/HexViewDlg.h"
#include "help/RelatedItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "share/ui/PrintWindows.h"
#include "zone/ChannelDragState.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int kSelectedRowColour = 0xFFFFE0;

constexpr ControlRow kGridPaneControls[] = {
    {ChannelGridPane::kGridId, ControlKind::Grid, "", 0, kLabelColumn, kNoGroup},
};

// Every key and click the column rows describe is the grid's; a step or a cell paste acts on the selected
// rows. The List No. cell of a selected row drags the selected channels; a click on it makes that cell
// current but keeps the selection, which the record commands act on.
GridFrame ChannelGridFrame(const ChannelGridDescription& description)
{
    // The controller works in grid rows, so it is told where the records begin.
    GridFrame frame;
    frame.rowDrag = {.column = 0, .clickKeepsSelection = true};
    frame.tabEndsEdit = description.tabEndsEdit;
    frame.firstRow = ChannelGridPane::kFixedRows;
    frame.pasteIntoSelectedRows = true;
    frame.actionInputsAlwaysTaken = true;
    frame.dataRowsToGridEnd = true;
    frame.actionsNeedEditableCell = true;
    return frame;
}

// One header cell of the print: rows and columns it spans; (0, 0) when a neighbour covers it.
struct HeaderSpan {
    int rowspan = 0;
    int colspan = 0;
    bool Covered() const { return rowspan == 0 && colspan == 0; }
};
using SpanMatrix = std::array<std::vector<HeaderSpan>, ChannelGridPane::kFixedRows>;

// The spans as the grid merges its header: equal neighbouring upper texts share one cell, which covers the
// lower row too when every column of it has equal upper and lower texts.
SpanMatrix HeaderSpans(const PrintGridView& grid)
{
    const int columns = grid.Cols();
    SpanMatrix spans{std::vector<HeaderSpan>(columns), std::vector<HeaderSpan>(columns)};
    // Takes one run of equal upper texts at a time. Upper texts A, A, B over lower texts x, y, B
    // give one cell for A that is two columns wide and one row high, two single lower cells, and
    // one cell for B that is two rows high.
    for (int first = 0; first < columns;) {
        int end = first + 1;
        while (end < columns && grid.CellText(0, end) == grid.CellText(0, first))
            ++end;
        bool bothRows = true;
        for (int column = first; column < end; ++column)
            bothRows = bothRows && grid.CellText(0, column) == grid.CellText(1, column);
        spans[0][first] = {bothRows ? 2 : 1, end - first};
        // The lower cells are filled just when the upper cell does not reach down. Otherwise they
        // keep the default (0, 0), which marks them as covered.
        for (int column = first; column < end; ++column)
            if (!bothRows)
                spans[1][column] = {1, 1};
        first = end;
    }
    return spans;
}

// Takes the hidden and unprinted columns out of the spans, last column first: a covered cell shortens the
// cell to its left that reaches over it; a spanning cell hands its rest to the next column still printed.
void DropHiddenColumns(SpanMatrix& spans, const PrintGridView& grid)
{
    const int columns = grid.Cols();
    // Going from right to left, the hidden columns further right are already out of the spans.
    // Take a cell over columns 2 to 4 with 2 and 3 hidden: column 3 shortens it from 3 to 2, then
    // column 2 hands the remaining width of 1 to column 4.
    for (int column = columns - 1; column >= 0; --column) {
        if (!grid.ColHidden(column))
            continue;
        for (std::vector<HeaderSpan>& row : spans) {
            HeaderSpan& cell = row[column];
            if (cell.Covered()) {
                for (int left = column - 1; left >= 0; --left) {
                    if (row[left].Covered())
                        continue;
                    // The nearest uncovered cell on the left need not reach this column. In the
                    // lower header row the column may be covered from above by a two-row cell
                    // instead, and then nothing in this row is shortened.
                    if (left + row[left].colspan - 1 >= column && row[left].colspan > 1)
                        --row[left].colspan;
                    break;
                }
            } else if (cell.colspan >= 2) {
                // Columns hidden further right have already been taken off this width, so a width
                // of 2 or more means that a printed column still lies under the cell.
                for (int right = column + 1; right < columns; ++right)
                    if (!grid.ColHidden(right)) {
                        row[right] = {cell.rowspan, cell.colspan - 1};
                        break;
                    }
            }
            // Marks the hidden column as covered, so RenderHeaderRow skips it.
            cell = {};
        }
    }
}

// The grid as printed: its header rows, then the body rows given, each cell as the screen shows it (a tick
// or a box as "v" or "-"); a column that is hidden or not printed counts as hidden. The live grid is only
// read, so printing leaves the screen as it was.
class GridPrintView : public PrintGridView {
public:
    GridPrintView(const ChannelGridPainter& painter, std::vector<bool> printed, std::vector<int> rows)
        : painter_(painter), printed_(std::move(printed)), rows_(std::move(rows))
    {
    }
    int Rows() const override { return FixedRows() + static_cast<int>(rows_.size()); }
    int Cols() const override { return static_cast<int>(printed_.size()); }
    int FixedRows() const override { return ChannelGridPane::kFixedRows; }
    bool ColHidden(int column) const override { return !printed_[column]; }
    std::string CellText(int row, int column) const override
    {
        // Header texts come straight from the live grid. Below them the print has its own row
        // count: the first body row is rows_[0], whichever record that is.
        if (row < FixedRows())
            return painter_.grid->TextMatrix(row, column);
        return painter_.PrintText(rows_[row - FixedRows()], column);
    }

private:
    // Held by reference, so a view must not outlive the pane that owns the painter.
    const ChannelGridPainter& painter_;
    std::vector<bool> printed_;
    std::vector<int> rows_;
};

} // namespace

ChannelGridPane::ChannelGridPane(const ChannelGridDescription& description, Byte* image, PaneHost* host,
                                 QWidget* parent)
    : HPainBaseDlg(parent), PrintableScreen(description.templateId, nullptr, nullptr), image_(image),
      host_(host), painter_(description.painter()), description_(description), columns_(description.columns),
      controls_(new ControlPane(kGridPaneControls, this)), grid_(controls_->GetGrid(kGridId)),
      controller_(nullptr)
{
    // The grid is laid out before the controller is created on it. The controller gets the pane
    // itself as the source of the cell rules, so its questions come back to the methods below. The
    // rows are not built until OnInitDialog.
    LayOutGridPane(*this, *controls_, *grid_, description.templateId, description.windowTitle);
    controller_ = new GridController(*grid_, columns_, ChannelGridFrame(description), *this);
    controller_->SetColumnRules(&description_.columnRules);
    // Selected rows keep their text colours on the pane's own selection colour.
    grid_->SetHighLight(false);
    ConnectPaneEvents();
}

// An editor still open is closed without storing: once the pane is going, its cell rules can no longer take
// the text the grid would hand them when the editor loses the focus.
ChannelGridPane::~ChannelGridPane()
{
    // The grid is a child widget and is deleted later by the QWidget destructor, so its columns
    // can still be read here.
    SaveColumnSettings();
}

void ChannelGridPane::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    BuildGrid();
    RefreshAllRows();
}

void ChannelGridPane::RefreshFromImage()
{
    // BuildGrid loads the widths from the profile again, so widths the user has dragged must be
    // saved first or they would be lost.
    SaveGridColumnWidths(*grid_, description_.settingsSection);
    model_.reset();
    BuildGrid();
    RefreshAllRows();
}

void ChannelGridPane::SaveColumnSettings() const
{
    // One digit and a comma per column: three columns with the middle one hidden give "1,0,1,".
    std::string visible;
    for (int column = 0; column < grid_->Cols(); ++column)
        visible += grid_->ColHidden(column) ? "0," : "1,";
    WriteProfileString(description_.settingsSection, "Grid_Visible", visible);
    SaveGridColumnWidths(*grid_, description_.settingsSection);
}

// --- Building and painting -------------------------------------------------------------------------------

void ChannelGridPane::BuildGrid()
{
    // The model comes first because its row count sizes the grid. Redrawing stays off until the
    // columns, headers and pictures are set, so the half-built grid is not painted.
    model_ = BuildModel();
    const int rows = model_->RowCount();
    grid_->SetRedraw(false);
    grid_->SetCols(ColumnCount());
    grid_->SetFixedCols(0);
    grid_->SetRows(kFixedRows + rows);
    grid_->SetFixedRows(kFixedRows);
    for (int column = 0; column < ColumnCount(); ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
    }
    SetUpHeaders();
    LoadGridColumnWidths(*grid_, description_.settingsSection);
    // Without records the range would end above its first row, so the picture alignment is
    // skipped.
    if (rows > 0)
        for (int column : PictureColumns())
            grid_->SetCellRangeProperty(kGridCellPictureAlignment, kFixedRows, column, kFixedRows + rows - 1,
                                        column, kGridAlignCenterCenter);
    ApplyHiddenColumns();
    if (!Painter().picturesLoaded)
        Painter().LoadPictures();
    grid_->SetRedraw(true);
}

// The column rows' widths and headers (the tick columns centring their pictures); equal neighbouring
// header texts merge.
void ChannelGridPane::SetUpHeaders()
{
    const int textId = MakeTextId(0, description_.templateId, kGridId);
    controller_->LayOutColumns(kFixedRows,
                               [textId](int, int, const char* text) { return LocalizeText(text, textId); });
    for (int column = 0; column < ColumnCount(); ++column)
        grid_->SetMergeCol(column, true);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeCells(kGridMergeFixedOnly);
}

// A Main Items flag hides its columns but never shows one the restrictions hide.
void ChannelGridPane::ApplyHiddenColumns()
{
    std::vector<bool> hidden(ColumnCount());
    // Starts at 1 because column 0, the List No., is never hidden. The main item loop below keeps
    // to the same rule, and its list ends at the entry with command id -1.
    for (int column = 1; column < ColumnCount(); ++column)
        hidden[column] = IsItemHidden(column);
    for (const MainItemEntry* item = description_.mainItems; item->commandId != -1; ++item)
        for (int column : item->columns)
            if (column > 0 && column < ColumnCount() && item->visible == 0)
                hidden[column] = true;
    for (int column = 0; column < ColumnCount(); ++column)
        grid_->SetColHidden(column, hidden[column]);
    // The current cell must not stay in a hidden column, so it moves to column 0, which is always
    // shown.
    if (grid_->ColHidden(grid_->Col()))
        grid_->SetCol(0);
}

int ChannelGridPane::GetItemRestriction(int column) const
{
    return FindColumnRestriction(description_.columnRules.restrictions, column, image_);
}

bool ChannelGridPane::IsItemHidden(int column) const
{
    // The shared rule asks whether a column is shown, while the pane's own test says whether it is
    // hidden, hence the negation.
    return !IsGridColumnShown(description_.columnRules, column, image_,
                              [this](int ruled) { return !IsConditionallyHidden(ruled); });
}

void ChannelGridPane::RefreshAllRows()
{
    grid_->SetRedraw(false);
    // The rows are painted first and the selection colour goes on once at the end, not once per
    // row.
    BeforeFullRefresh();
    for (int row = 0; row < RowCount(); ++row)
        RefreshRow(row);
    RepaintSelection();
    grid_->SetRedraw(true);
}

void ChannelGridPane::RefreshRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // This refers to the model's own list, which gathers cells while the texts are read. Clearing
    // it first leaves just the cells of this row, and those are blanked after painting, so that
    // the painting does not fill them again.
    std::vector<InvalidCell>& invalid = model_->InvalidCells();
    invalid.clear();
    PaintRowState(row);
    for (int column = 0; column < ColumnCount(); ++column)
        PaintCell(row, column, model_->CellText(row, column));
    std::vector<ST_CELL> cells;
    for (const InvalidCell& cell : invalid)
        cells.push_back({cell.row, cell.column});
    ClearGridCells(cells, *grid_);
}

ChannelGridPainter& ChannelGridPane::Painter() const
{
    // Points the painter at this pane's grid on each access, so drawing code should come through
    // here and not use painter_ directly.
    painter_.grid = grid_;
    return painter_;
}

// A record not in use still has its row; the painter merely shows it as disabled.
void ChannelGridPane::PaintRowState(int row)
{
    if (IsRowInUse(row))
        Painter().ShowRowEnabled(row);
    else
        Painter().ShowRowDisabled(row);
}

void ChannelGridPane::PaintCell(int row, int column, const std::string& text)
{
    // The painter's argument order varies: the text and clearing calls take the column first,
    // while the tick calls take the row first. Both are integers, so the compiler does not catch a
    // swap.
    Painter().SetCellText(column, row, text);
    const GridColumn& columnRow = ColumnOf(column);
    if (columnRow.kind != kGridCellTick)
        return;
    // The first option's text means unticked and removes the picture. Any other text shows a tick,
    // whose style depends on whether the row is in use.
    if (text == columnRow.options[0].text)
        Painter().ClearCellPicture(column, row);
    else if (IsRowInUse(row))
        Painter().SetCellTick(row, column);
    else
        Painter().SetCellBoldTick(row, column);
}

void ChannelGridPane::RepaintSelection()
{
    // Resets the row colours first, so rows that left the selection lose its colour before the
    // selected rows are coloured again below.
    Painter().PaintRowColors();
    // Channels dropped on a zone list leave this grid's selection on the rows they came from.
    ChannelDragState& drag = TheChannelDragState();
    if (!reselecting_ && (drag.flags & kDragReselectSource) != 0) {
        // Selecting a row can raise selChange, which calls this method again. The flag stops that
        // nested call from starting the reselection over, and the drag flag is dropped so that it
        // happens once per drop.
        reselecting_ = true;
        drag.flags &= ~kDragReselectSource;
        for (int row = 0; row < RowCount(); ++row)
            if (drag.IsMarked(row))
                grid_->SetIsSelected(row + kFixedRows, true);
        reselecting_ = false;
    }
    for (int n = 0; n < grid_->SelectedRows(); ++n) {
        // Selected rows are counted as grid rows, header included, so this value goes to the grid
        // without conversion, unlike the record rows marked in the drag state.
        const int row = grid_->SelectedRow(n);
        grid_->SetCellRangeProperty(kGridCellBackColor, row, grid_->FixedCols(), row, grid_->Cols() - 1,
                                    kSelectedRowColour);
    }
}

// A whole-record command (paste, insert, cut, new) moved records under the rows, and under the zone list's
// members.
void ChannelGridPane::AfterRowsChanged()
{
    RefreshAllRows();
    grid_->viewport()->update();
    ShowStoredCellsInZoneList();
}

void ChannelGridPane::MoveToFirstCell()
{
    controller_->MoveToFirstCell();
}

// --- Keys and mouse --------------------------------------------------------------------------------------

int ChannelGridPane::CurrentRow() const
{
    // Negative while the current cell is in the header, which IsPaneCommandEnabled uses to refuse
    // commands.
    return grid_->Row() - kFixedRows;
}

std::vector<int> ChannelGridPane::SelectedRows() const
{
    // The controller reports the rows an action applies to as grid rows; the record commands need
    // record numbers.
    std::vector<int> rows = controller_->ActedRows();
    for (int& row : rows)
        row -= kFixedRows;
    return rows;
}

void AddInUseRowGates(std::vector<RuleGate>& gates, int columnCount)
{
    const std::string words =
        "in the rows of channels in use (a row whose channel is not in use takes only its List No.)";
    // Column 0 gets no gate, matching IsCellEnabled, which lets the List No. cell through for
    // unused rows. A grid of 5 columns gets gates for columns 1 to 4.
    for (int column = 1; column < columnCount; ++column)
        gates.push_back(RuleGate{column, GateKind::While, words});
}

bool ChannelGridPane::IsCellEnabled(int row, int column) const
{
    // The range tests must come first, because the painter's flag and the in-use test are looked
    // up by row and column.
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount() &&
           Painter().CellFlag(row, column) == 1 && (column == 0 || IsRowInUse(row));
}

// While a cell editor is open its keys are its own.
bool ChannelGridPane::HandlePaneKey(QKeyEvent& event)
{
    // The keypad modifier is ignored, so it does not count as a held key, while Shift, Ctrl or Alt
    // leaves F2 and F4 to others.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_F2:
    case Qt::Key_F4:
        if (!plain || host_ == nullptr)
            return false;
        if (event.key() == Qt::Key_F2)
            host_->SelectNextZone();
        else
            host_->SelectPreviousZone();
        return true;
    case Qt::Key_F9:
        return RunHexViewOnShiftF9(event, image_);
    default:
        return false;
    }
}

// The grid controller sees the grid's keys and clicks first; what reaches the pane is its own. The context
// menu is the main window's Edit menu, which the host sets up for the grid.
bool ChannelGridPane::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key here. An open editor, or a key the pane does not use, gives
    // false, and the event goes on to its normal receiver.
    if (watched == grid_ && event->type() == QEvent::KeyPress)
        return grid_->EditWindow() == 0 && HandlePaneKey(*static_cast<QKeyEvent*>(event));
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        // A menu opened from the keyboard has no mouse position, so -1 is passed for both
        // coordinates.
        if (host_ != nullptr)
            host_->ShowEditContextMenu(*grid_, keyboard ? -1 : menuEvent->globalPos().x(),
                                       keyboard ? -1 : menuEvent->globalPos().y());
        return true;
    }
    return HPainBaseDlg::eventFilter(watched, event);
}

void ChannelGridPane::ConnectPaneEvents()
{
    // A drag has three steps: the start marks the selected records, the end clears the kind, and
    // the next RepaintSelection may select the source rows again. With at most one row selected
    // that last step is dropped by clearing its flag.
    grid_->events.startDrag = [this](int&) { StartChannelDrag(); };
    grid_->events.completeDrag = [this](int&) {
        ChannelDragState& drag = TheChannelDragState();
        drag.kind = kDragNone;
        if (grid_->SelectedRows() <= 1)
            drag.flags &= ~kDragReselectSource;
    };
    grid_->events.selChange = [this] { RepaintSelection(); };
    // Moving the current cell reports its column and asks the host for the help topic of that
    // column.
    grid_->events.rowColChange = [this] {
        RepaintSelection();
        ReportCurrentColumn(description_.templateId, grid_->Col());
        if (host_ != nullptr)
            host_->ShowHelpTopic(MakeTextId(grid_->Col(), description_.templateId, kGridId),
                                 description_.templateId);
    };
}

// --- The cells' rules ------------------------------------------------------------------------------------

bool ChannelGridPane::IsCellEditable(int row, int column) const
{
    // Converts from the controller's rows to record rows: with two header rows, grid row 5 is
    // record row 3. The rules below do the same before they reach the model.
    return IsCellEnabled(row - kFixedRows, column);
}

int ChannelGridPane::PrepareEdit(int row, int column, int maxLength)
{
    // Gives text columns a chance to prepare the row before the editor opens; the length limit
    // goes back unchanged.
    if (ColumnOf(column).kind == kGridCellText)
        PrepareTextEdit(row - kFixedRows, column);
    return maxLength;
}

std::string ChannelGridPane::EditList(int row, int column, const ST_DISPDATA* /*options*/) const
{
    // The temporary list lives until the end of this statement, long enough for the text to be
    // built from it. A pointer to its data must not be kept.
    return MakeComboListText(DropDownList(row - kFixedRows, column).data());
}

std::vector<ST_DISPDATA> ChannelGridPane::DropDownList(int row, int column) const
{
    return model_->CellList(row, column);
}

int ChannelGridPane::FilterEditKey(int /*row*/, int column, int key)
{
    return FilterTypedKey(column, key);
}

bool ChannelGridPane::ValidateEdit(int row, int column, const std::string& text)
{
    return AcceptsEditText(row - kFixedRows, column, text);
}

void ChannelGridPane::CommitEdit(int row, int column)
{
    FinishCellEdit(row, column);
}

void ChannelGridPane::FinishCellEdit(int gridRow, int column)
{
    const int row = gridRow - kFixedRows;
    if (row < 0 || row >= RowCount())
        return;
    // The grid cell holds the typed text at this point. It goes to the model, and RefreshRow then
    // replaces it with what the model reads back, so a rejected or reformatted entry shows as
    // stored. Typed edits and pastes both end here.
    WriteEditedText(row, column, grid_->TextMatrix(gridRow, column));
    RefreshRow(row);
    RepaintSelection();
    ShowStoredCellsInZoneList();
}

// The zone list beside the grid shows fields of its members (TAG, frequencies, ...): it reads them again
// after a cell or a record was stored, so both panes show what the image holds.
void ChannelGridPane::ShowStoredCellsInZoneList() const
{
    // Without a zone list on show there is nothing to update.
    if (ZoneListPane* zoneList = ShownZoneList())
        zoneList->UpdateCellStates();
}

void ChannelGridPane::WriteEditedText(int row, int column, const std::string& text)
{
    model_->SetCellText(row, column, text);
}

bool ChannelGridPane::StepCell(int gridRow, int column)
{
    const int row = gridRow - kFixedRows;
    // Steps on from the text the cell shows now, then reads the whole row again because one field
    // can change how others appear.
    model_->StepCell(row, column, Painter().GetCellText(row, column));
    RefreshRow(row);
    ShowStoredCellsInZoneList();
    return true;
}

bool ChannelGridPane::OpenPopup(int gridRow, int column)
{
    const int row = gridRow - kFixedRows;
    const bool applied = OpenCellPopup(row, column);
    // The row is read again even after a cancelled popup. The focus then returns to the grid,
    // since the pane's commands are disabled without it.
    RefreshRow(row);
    RepaintSelection();
    grid_->setFocus();
    return applied;
}

bool ChannelGridPane::OnCellKey(int row, int column, int key)
{
    return HandleCellKey(row - kFixedRows, column, key);
}

std::string ChannelGridPane::CopyText(int row, int column)
{
    const GridColumn& columnRow = ColumnOf(column);
    const std::string text = grid_->TextMatrix(row, column);
    // Ticks travel on the clipboard as marks, not as option texts, and PasteIntoCell turns them
    // back.
    return columnRow.kind == kGridCellTick ? CheckMarkCellToClip(columnRow.options, text) : text;
}

void ChannelGridPane::PasteText(int row, int column, const std::string& text)
{
    PasteIntoCell(row - kFixedRows, column, text);
}

// A tick cell takes "v" or "-"; any other cell a text its model accepts. A refused text leaves the row.
bool ChannelGridPane::PasteIntoCell(int row, int column, const std::string& text)
{
    const GridColumn& columnRow = ColumnOf(column);
    std::string value;
    if (columnRow.kind == kGridCellTick) {
        // A negative choice means that the clipboard text is no tick mark, and it must not be used
        // as an index.
        const int choice = CheckMarkClipToRow(columnRow.options, text);
        if (choice < 0)
            return false;
        value = columnRow.options[choice].text;
    } else if (!PasteValue(row, column, text, value)) {
        return false;
    }
    // FinishCellEdit takes its text from the grid cell, not from an argument, so the value has to
    // be put there first.
    Painter().SetCellText(column, row, value);
    FinishCellEdit(row + kFixedRows, column);
    return true;
}

bool ChannelGridPane::PasteValue(int row, int column, const std::string& text, std::string& value)
{
    // The clipboard text is first brought into the cell's form and the result is then checked, so
    // validation sees what would be stored. The value is set even when false is returned, and the
    // caller must then ignore it.
    value = model_->PastedCellText(row, column, text);
    return model_->IsValidCellText(row, column, value);
}

// --- Popups ----------------------------------------------------------------------------------------------

int ChannelGridPane::ColumnHelpTopic(int column) const
{
    return MakeTextId(column, description_.templateId, kGridId);
}

bool ChannelGridPane::RunOnImageCopy(const std::function<bool(RadioImage& copy)>& popup)
{
    // The popup edits a full copy, which replaces the image just when the popup reports success,
    // so a cancelled popup leaves no partial change. Nothing else may change the image while the
    // popup is open, as copying back would overwrite it.
    auto copy = std::make_unique<RadioImage>();
    std::copy_n(image_, copy->size(), copy->begin());
    if (!popup(*copy))
        return false;
    std::copy_n(copy->begin(), copy->size(), image_);
    return true;
}

bool ChannelGridPane::RunAniPopup(int row, const std::function<int(Byte* copy)>& aniDialog,
                                  const std::function<int()>& mdc1200Call)
{
    int result = kIdCancel;
    const bool kept = RunOnImageCopy([&](RadioImage& copy) {
        // Results 1024 to 1026 come from "ANI Setting", which has stored its values just like OK.
        // The copy is kept for these as well, before any follow-up dialog opens.
        result = aniDialog(copy.data());
        return result == kIdOk ||
               (result >= kAniSettingResult && result <= kAniSettingResult + kAniTypeMdc1200);
    });
    // Shows the stored ANI type before the follow-up dialog appears.
    RefreshRow(row);
    if (result == kAniSettingResult + kAniTypeDtmf) {
        // The follow-up works on a fresh copy that already contains the first dialog's changes.
        // Cancelling it drops its own changes and keeps the earlier ones. Result 1025 leads here,
        // 1026 to the MDC1200 dialog.
        RunOnImageCopy([&](RadioImage& copy) { return RunDtmfAniDialog(copy.data(), this) == kIdOk; });
    } else if (result == kAniSettingResult + kAniTypeMdc1200) {
        // The call is asked for after the first dialog has been stored, so it can reflect a
        // selection just made there.
        const int call = mdc1200Call();
        RunOnImageCopy(
            [&](RadioImage& copy) { return CMDC1200ANISettingDlg(copy, call, this).DoModal() == kIdOk; });
    }
    // Reports the first dialog alone; the outcome of the follow-up does not change it.
    return kept;
}

// --- Channels to the zone list ---------------------------------------------------------------------------

// The selected rows' records travel as channel marks: row n carries channel (or LTR group record) n.
void ChannelGridPane::StartChannelDrag()
{
    ChannelDragState& drag = TheChannelDragState();
    // Clears the marks of an earlier drag, which would otherwise travel along with the new ones.
    drag.Clear();
    drag.kind = kDragChannels;
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        if (const int row = grid_->SelectedRow(n) - kFixedRows; row >= 0 && row < RowCount())
            drag.Mark(row);
}

ZoneListPane* ChannelGridPane::ShownZoneList() const
{
    // Null when no source is installed, so callers test the result before use.
    return zoneListSource_ ? PaneAs<ZoneListPane>(zoneListSource_()) : nullptr;
}

void ChannelGridPane::AssignToCurrentGroup()
{
    if (ZoneListPane* zoneList = ShownZoneList()) {
        const std::vector<int> rows = SelectedRows();
        zoneList->InsertChannels(rows);
    }
}

// --- Commands --------------------------------------------------------------------------------------------

bool ChannelGridPane::IsRowHeaderSelected()
{
    return grid_->hasFocus() && grid_->Col() == 0;
}

bool ChannelGridPane::IsPaneCommandEnabled(int commandId)
{
    // The model is missing between its reset and the next build, and a current cell in the header
    // names no record. In both cases commands stay disabled.
    if (!grid_->hasFocus() || model_ == nullptr || CurrentRow() < 0)
        return false;
    switch (commandId) {
    case kCmdEditCopy:
    case kCmdEditPaste:
        return true;
    case kCmdChannelCopy:
    case kCmdChannelPaste: // the selected rows' records, in whichever column the rows were selected
        return HasRowCopyCommands() && IsRecordCommandEnabled(commandId);
    case kCmdSetPri1:
    case kCmdCancelPri1:
        return IsPri1CommandEnabled(commandId);
    case kCmdAssignToCurrentGroup:
        // Needs the focus in the List No. column and a zone list to receive the channels.
        return IsRowHeaderSelected() && ShownZoneList() != nullptr;
    case kCmdChannelCut:
    case kCmdChannelInsert:
    case kCmdChannelNew:
        return IsRowHeaderSelected() && IsRecordCommandEnabled(commandId);
    default:
        return false;
    }
}

GridRecordCommands ChannelRecordCommands(bool insertNeedsCopies, bool rowCopyCommands)
{
    // The set of record functions a description can point to. A description without one has its
    // record commands disabled and RunRecordCommand does nothing.
    return {.clipboard = &ChannelClipboard,
            .copy = &CopyChannelRecords,
            .paste = &PasteChannelRecords,
            .cut = &CutChannelRecords,
            .insertCopied = &InsertCopiedChannelRecords,
            .insertNew = &InsertNewChannelRecord,
            .insertNeedsCopies = insertNeedsCopies,
            .rowCopyCommands = rowCopyCommands};
}

bool ChannelGridPane::HasRowCopyCommands() const
{
    return description_.recordCommands != nullptr && description_.recordCommands->rowCopyCommands;
}

bool ChannelGridPane::IsRecordCommandEnabled(int commandId) const
{
    const GridRecordCommands* commands = description_.recordCommands;
    if (commands == nullptr)
        return false;
    // Paste always needs copied records; insert needs them just where the description says so.
    const bool copied = commands->clipboard().Count() > 0;
    switch (commandId) {
    case kCmdChannelCopy:
    case kCmdChannelCut:
    case kCmdChannelNew:
        return true;
    case kCmdChannelPaste:
        return copied;
    case kCmdChannelInsert:
        return copied || !commands->insertNeedsCopies;
    default:
        return false;
    }
}

void ChannelGridPane::RunRecordCommand(int commandId, const std::vector<int>& rows)
{
    const GridRecordCommands* commands = description_.recordCommands;
    if (commands == nullptr || rows.empty())
        return;
    // The functions differ in the order of count, rows and image. The two insert commands use the
    // first row alone as their position, however many are selected.
    const int count = static_cast<int>(rows.size());
    switch (commandId) {
    case kCmdChannelCopy:
        commands->copy(count, rows.data(), image_);
        break;
    case kCmdChannelPaste:
        commands->paste(rows.data(), image_, count);
        break;
    case kCmdChannelCut:
        commands->cut(count, rows.data(), image_);
        break;
    case kCmdChannelInsert:
        commands->insertCopied(image_, rows.front());
        break;
    case kCmdChannelNew:
        commands->insertNew(image_, rows.front());
        break;
    default:
        break;
    }
}

bool ChannelGridPane::RunPaneCommand(int commandId)
{
    // Checks again at the moment of running, as focus or selection may have moved since the menu
    // or button was enabled.
    if (!IsPaneCommandEnabled(commandId))
        return false;
    switch (commandId) {
    case kCmdEditCopy:
        // In the List No. column the general copy and paste act on whole records, in the other
        // columns on cell texts.
        if (IsRowHeaderSelected())
            RunRecordCommand(kCmdChannelCopy, SelectedRows());
        else
            controller_->Copy();
        return true;
    case kCmdEditPaste:
        if (!IsRowHeaderSelected())
            controller_->Paste();
        else if (IsRecordCommandEnabled(kCmdChannelPaste)) {
            RunRecordCommand(kCmdChannelPaste, SelectedRows());
            AfterRowsChanged();
        }
        return true;
    case kCmdChannelCopy:
        RunRecordCommand(kCmdChannelCopy, SelectedRows());
        return true;
    case kCmdSetPri1:
    case kCmdCancelPri1:
        RunPri1Command(commandId);
        return true;
    case kCmdAssignToCurrentGroup:
        AssignToCurrentGroup();
        return true;
    // Record paste, cut, insert and new arrive here. They can shift records under many rows, so
    // the whole grid and the zone list are read again.
    default:
        RunRecordCommand(commandId, SelectedRows());
        AfterRowsChanged();
        return true;
    }
}

// --- Printing ----------------------------------------------------------------------------------------------

std::string& ChannelGridPane::GetHtmlCache()
{
    // A function-local static, so the cached text is shared by the panes that use this function
    // and outlives each of them. The valid flag below is shared in the same way.
    static std::string cache;
    return cache;
}

bool& ChannelGridPane::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

bool ChannelGridPane::IsColumnPrinted(int column) const
{
    const int code = GetItemRestriction(column);
    // A column can be on screen and still be left out of the print: restriction codes 3, 4 and 6
    // remove it here.
    return !grid_->ColHidden(column) && code != 3 && code != 4 && code != 6;
}

void ChannelGridPane::CreateWindowForPrint()
{
    if (TemplateId() == 0) // a pane on screen already shows the image
        Create(description_.templateId, PrintParentWindow());
}

std::string ChannelGridPane::PrintPageStart(bool pageStart)
{
    if (!pageStart)
        return {};
    CreateWindowForPrint();
    return RenderPrintCaptionTable(windowTitle().toStdString());
}

std::string ChannelGridPane::GetHtml(const Byte* image, bool* more, bool pageStart)
{
    // The start of a page creates the window if needed, and with it the grid and model whose rows
    // are counted below. It must come before BuildHtml.
    std::string out = PrintPageStart(pageStart);
    out += BuildHtml(image);
    // BuildHtml has already moved the counter on, so the block just rendered is printBlock_ - 1,
    // and the answer says whether rows follow that block.
    if (more != nullptr)
        *more = GridController::NthPrintChunk(printBlock_ - 1, kPrintBlockRows, RowCount()).more;
    return out;
}

// One block per call; the block counter runs on through the print run of this pane object.
std::string ChannelGridPane::BuildHtml(const Byte* /*image*/)
{
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(printBlock_++, kPrintBlockRows, RowCount());
    // Turns the chunk into record numbers: a first row of 50 and a count of 3 give 50, 51 and 52.
    // An empty chunk yields no table at all.
    std::vector<int> rows(chunk.count);
    std::iota(rows.begin(), rows.end(), chunk.first);
    return chunk.count > 0 ? RenderPrintTable(std::move(rows)) : std::string();
}

std::string ChannelGridPane::RenderPrintTable(std::vector<int> rows)
{
    std::vector<bool> printed(ColumnCount());
    for (int column = 0; column < ColumnCount(); ++column)
        printed[column] = IsColumnPrinted(column);
    // Counted before the rows are moved into the view, after which the vector can no longer be
    // relied on.
    const int count = static_cast<int>(rows.size());
    const GridPrintView view(Painter(), std::move(printed), std::move(rows));
    return RenderTable(view, 0, count, true);
}

std::string ChannelGridPane::RenderHeaderRow(const PrintGridView& grid)
{
    SpanMatrix spans = HeaderSpans(grid);
    // The spans are first worked out for all columns, as the merged header needs them, and the
    // unprinted columns are then taken out.
    DropHiddenColumns(spans, grid);
    std::string out;
    for (int row = 0; row < kFixedRows; ++row) {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            const HeaderSpan& cell = spans[row][column];
            // Covered cells must produce no output, because the spanning cell already fills their
            // place and an extra one would push the rest of the row to the right.
            if (cell.Covered())
                continue;
            std::string attributes;
            if (cell.rowspan >= 2)
                attributes += " rowspan=\"" + std::to_string(cell.rowspan) + "\"";
            if (cell.colspan > 1)
                attributes += " colspan=\"" + std::to_string(cell.colspan) + "\"";
            // Each attribute is added with a leading space, and the first one is cut off here. A
            // cell spanning one row and one column has no attributes, and cutting an empty string
            // at position 1 would throw.
            BorderlessHtmlTag th(out, "th", attributes.empty() ? "" : attributes.substr(1));
            out += TextToHtml(grid.CellText(row, column));
        }
    }
    return out;
}

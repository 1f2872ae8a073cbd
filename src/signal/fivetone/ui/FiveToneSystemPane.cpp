/*
 * Runs an editable grid in which each row below the headings is one record. The grid text is a
 * working copy: CellText fills it, and edits, key actions and pastes go back through StoreText,
 * StepOption, ToggleFlag or OpenPopup, after which the row is read again with RefreshGridRow.
 * CellKind and IsCellEditable decide what a cell allows. The constructor leaves the data rows
 * blank, so FillGrid has to run before SaveToImage, which stores whatever text the grid holds.
 */
#include "signal/fivetone/ui/FiveToneSystemPane.h"

#include "app/ui/CommandIds.h"
#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/ui/FlexGridPrintView.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int ToBgr(const QColor& color)
{
    // Red goes in the low byte: red 255, green 128, blue 0 gives 128 * 256 + 255 = 33023.
    return color.blue() << 16 | color.green() << 8 | color.red();
}

} // namespace

FiveToneSystemPane::FiveToneSystemPane(Byte* image, int formId, int gridId, const char* title,
                                       std::span<const FiveToneColumnHeading> headings, int records,
                                       QWidget* parent)
    : DmyPaneView(parent), PrintableScreen(formId, nullptr, nullptr), image_(image), formId_(formId),
      title_(title), grid_(new CVSFlexGrid(this)), layout_(new QVBoxLayout(this)),
      printView_(std::make_unique<FlexGridPrintView>(*grid_))
{
    setWindowTitle(QString::fromStdString(title_));
    grid_->setObjectName(QString::number(gridId));
    layout_->setContentsMargins(4, 4, 4, 4);
    layout_->addWidget(grid_);
    GridCellHelper cells;
    cells.Bind(grid_);
    tick_ = cells.tickPicture;
    // The layout is finished before the handlers are attached, so building it sets off no edit
    // handler.
    BuildGrid(headings, records);
    ConnectEvents();
}

FiveToneSystemPane::~FiveToneSystemPane() = default;

void FiveToneSystemPane::BuildGrid(std::span<const FiveToneColumnHeading> headings, int records)
{
    const int columns = static_cast<int>(headings.size());
    grid_->SetRedraw(false);
    grid_->SetRows(kHeadingRows + records);
    grid_->SetCols(columns);
    grid_->SetFixedRows(kHeadingRows);
    grid_->SetFixedCols(0);
    for (int column = 0; column < columns; ++column) {
        const FiveToneColumnHeading& heading = headings[static_cast<std::size_t>(column)];
        // The first column's blank keeps it out of the merged banner, which joins neighbours with
        // equal text.
        grid_->SetTextMatrix(0, column, column == 0 ? "" : title_);
        grid_->SetTextMatrix(1, column, heading.top);
        grid_->SetTextMatrix(2, column, heading.bottom);
        grid_->SetColWidth(column, heading.width);
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetMergeCol(column, true);
    }
    // Merging is limited to the fixed heading cells; otherwise equal values in neighbouring data
    // cells could run together.
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    grid_->SetCellRangeProperty(kGridCellBackColor, 0, 0, 0, columns - 1,
                                ToBgr(QApplication::palette().color(QPalette::Highlight)));
    grid_->SetCellRangeProperty(kGridCellForeColor, 0, 0, 0, columns - 1,
                                ToBgr(QApplication::palette().color(QPalette::HighlightedText)));
    grid_->SetEditable(2);
    grid_->SetRedraw(true);
}

void FiveToneSystemPane::ConnectEvents()
{
    // The list of the cell edited before is dropped, so a cell that sets none of its own opens as
    // plain text.
    grid_->events.beforeEdit = [this](int, int, bool&) { grid_->SetComboList(""); };
    grid_->events.startEdit = [this](int row, int column, bool& cancel) {
        // Only text and list cells have an in-place editor; the step, flag and popup kinds change
        // through RunCellAction.
        if (CellKind(column) != FiveToneCellKind::kText && CellKind(column) != FiveToneCellKind::kList) {
            cancel = true;
            return;
        }
        if (!IsCellEditable(column, row - kHeadingRows)) {
            cancel = true;
            return;
        }
        StartEdit(row, column, cancel);
    };
    grid_->events.keyPressEdit = [this](int, int column, int& key) { key = FilterEditKey(column, key); };
    grid_->events.afterEdit = [this](int row, int column) { CommitCell(row, column, true); };
    // Keys arrive at the grid and mouse events at its viewport, so both are watched.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

int FiveToneSystemPane::FilterEditKey(int /*column*/, int key) const
{
    // Key 0 tells the grid to drop the keystroke, so Tab does nothing inside an edit.
    return key == kGridKeyTab ? 0 : key;
}

void FiveToneSystemPane::SetFlagPicture(int gridRow, int column)
{
    const ST_DISPDATA* table = FlagTable(column);
    // Entry 1 of a flag table is the on text; any other text gets an empty pixmap, which removes
    // an earlier tick.
    const bool on = table != nullptr && grid_->TextMatrix(gridRow, column) == table[1].text;
    grid_->SetCellRangePicture(gridRow, column, gridRow, column, on ? tick_ : QPixmap());
    grid_->SetCellRangeProperty(kGridCellPictureAlignment, gridRow, column, gridRow, column,
                                kGridAlignCenterCenter);
}

void FiveToneSystemPane::RefreshGridRow(int gridRow)
{
    const int record = gridRow - kHeadingRows;
    for (int column = 0; column < grid_->Cols(); ++column) {
        bool unlisted = false;
        // The text goes in before the picture, because SetFlagPicture reads it back from the grid.
        grid_->SetTextMatrix(gridRow, column, CellText(column, record, &unlisted));
        if (IsFlagColumn(column))
            SetFlagPicture(gridRow, column);
    }
}

void FiveToneSystemPane::FillGrid()
{
    grid_->SetRedraw(false);
    for (int row = kHeadingRows; row < grid_->Rows(); ++row)
        RefreshGridRow(row);
    for (int column = 0; column < grid_->Cols(); ++column)
        if (!IsColumnShown(column))
            grid_->SetColHidden(column, true);
    grid_->SetRedraw(true);
}

void FiveToneSystemPane::CommitCell(int gridRow, int column, bool userEdit)
{
    const int record = gridRow - kHeadingRows;
    if (record < 0 || CellKind(column) == FiveToneCellKind::kNone)
        return;
    StoreText(column, record, grid_->TextMatrix(gridRow, column), userEdit);
    // After a user's edit the row is read back, so the grid shows what was stored and not what was
    // typed; the full save skips this.
    if (userEdit)
        RefreshGridRow(gridRow);
}

void FiveToneSystemPane::SaveToImage()
{
    grid_->SetRedraw(false);
    // Hidden columns are written too, each cell from its grid text.
    for (int row = kHeadingRows; row < grid_->Rows(); ++row)
        for (int column = grid_->FixedCols(); column < grid_->Cols(); ++column)
            CommitCell(row, column, false);
    grid_->SetRedraw(true);
}

std::vector<int> FiveToneSystemPane::ActionRows() const
{
    std::vector<int> rows;
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        rows.push_back(grid_->SelectedRow(n));
    // With nothing selected the current row stands in, unless it is a heading.
    if (rows.empty() && grid_->Row() >= kHeadingRows)
        rows.push_back(grid_->Row());
    return rows;
}

bool FiveToneSystemPane::RunCellAction(int gridRow, int column)
{
    const int record = gridRow - kHeadingRows;
    // True means the key is used up, so a locked cell swallows it rather than letting the grid act
    // on it.
    if (record < 0 || !IsCellEditable(column, record))
        return true;
    switch (CellKind(column)) {
    case FiveToneCellKind::kStep:
    case FiveToneCellKind::kFlag:
        // The rows come from the selection, even if gridRow is outside it; each is checked again,
        // because the check depends on the record as well as the column.
        for (int row : ActionRows()) {
            if (!IsCellEditable(column, row - kHeadingRows))
                continue;
            if (CellKind(column) == FiveToneCellKind::kStep)
                StepOption(column, row - kHeadingRows);
            else
                ToggleFlag(column, row - kHeadingRows);
            RefreshGridRow(row);
        }
        return true;
    case FiveToneCellKind::kPopup:
        // A picker is opened for the one cell, whatever the selection.
        if (OpenPopup(column, record))
            RefreshGridRow(gridRow);
        return true;
    case FiveToneCellKind::kText:
    case FiveToneCellKind::kList:
        grid_->EditCell();
        return true;
    default:
        return true;
    }
}

bool FiveToneSystemPane::HandleKey(int key)
{
    const int row = grid_->Row();
    const int column = grid_->Col();
    if (row < kHeadingRows)
        return false;
    if (key == Qt::Key_Space) {
        // Space never opens a picker: pickers answer Enter and double clicks.
        if (CellKind(column) == FiveToneCellKind::kPopup)
            return true;
        return RunCellAction(row, column);
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return RunCellAction(row, column);
    return false;
}

bool FiveToneSystemPane::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell editor is open the keys, copy and paste included, are left to it.
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->EditWindow() == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            OnEditCommand(kCmdEditCopy);
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            OnEditCommand(kCmdEditPaste);
            return true;
        }
        if (HandleKey(key->key()))
            return true;
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        grid_->Row() >= kHeadingRows) {
        // The grid's current cell is what counts here, not the position in the event.
        RunCellAction(grid_->Row(), grid_->Col());
        return true;
    }
    return DmyPaneView::eventFilter(watched, event);
}

std::string FiveToneSystemPane::CopyCellText(int gridRow, int column) const
{
    const std::string text = grid_->TextMatrix(gridRow, column);
    if (!IsFlagColumn(column))
        return text;
    // The two flag tables must run in parallel, as the index found in one picks the text from the
    // other; unknown text is copied unchanged.
    const int index = FindOptionIndexByText(FlagTable(column), text);
    return index < 0 ? text : FlagClipboardTable(column)[index].text;
}

void FiveToneSystemPane::PasteCellText(int gridRow, int column, const std::string& pasted)
{
    const int record = gridRow - kHeadingRows;
    if (record < 0 || !IsCellEditable(column, record))
        return;
    std::string text = pasted;
    const FiveToneCellKind kind = CellKind(column);
    // Empty text may clear a text cell but is ignored for the other kinds.
    if (kind == FiveToneCellKind::kNone || (text.empty() && kind != FiveToneCellKind::kText))
        return;
    if (kind == FiveToneCellKind::kFlag) {
        const int index = FindOptionIndexByText(FlagClipboardTable(column), text);
        if (index < 0)
            return;
        text = FlagTable(column)[index].text;
    }
    // The check comes after the flag translation, so it sees the text that would be stored; a
    // refusal leaves the cell as it was.
    if (const std::string refusal = RefusePaste(column, text); !refusal.empty()) {
        RunMessageBox(this, 0, refusal, "", kMbOk | kMbIconWarning);
        return;
    }
    StoreText(column, record, text, true);
    RefreshGridRow(gridRow);
}

void FiveToneSystemPane::OnEditCommand(int commandId)
{
    const int row = grid_->Row();
    const int column = grid_->Col();
    if (row < kHeadingRows || column == 0)
        return; // whole rows are not copied by these grids
    if (commandId == kCmdEditCopy)
        CopyTextToClipboard(CopyCellText(row, column));
    else if (commandId == kCmdEditPaste)
        PasteCellText(row, column, GetClipboardText());
}

const PrintGridView& FiveToneSystemPane::PrintGrid() const
{
    // The view was made over grid_ in the constructor and stays owned by the pane.
    return *printView_;
}

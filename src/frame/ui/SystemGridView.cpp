/*
 * Joins a grid widget to a cell model that decides what the cells hold. The model reads and writes
 * the grid through a small adapter, while a controller handles editing and the clipboard and comes
 * back to the view for the cell rules, which the view mostly passes to the model. The constructor
 * wires the model and the grid's events; OnInitialUpdate then builds the form, creates the
 * controller and fills the grid, and has to run before keys, edit commands or printing can use the
 * controller. GetHtml prints one table per call and keeps its place between calls in the view.
 */
#include "frame/ui/SystemGridView.h"

#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/SystemEditorHelp.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/GridColour.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/HtmlText.h"
#include "share/ProfileStore.h"
#include "share/TextNormalizers.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PrintWindows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr char kSystemGridViewGridWidthEntry[] = "Grid_Width";
// The Edit menu's row commands, which copy and paste whole rows like Copy and Paste in column 0.
constexpr int kSystemGridViewCmdRowCopy = 32901;
constexpr int kSystemGridViewCmdRowPaste = 32902;

} // namespace

// The view's grid as the cell model and the renderers read it.
class SystemGridView::Surface : public SystemGridSurface {
public:
    // The grid and the tick picture are held by reference and belong to the view, so the surface
    // must not be used once the view is gone.
    Surface(CVSFlexGrid& grid, const QPixmap& check) : grid_(grid), check_(check) {}

    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    int FixedCols() const override { return grid_.FixedCols(); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    bool ColHidden(int column) const override { return grid_.ColHidden(column); }
    void SetCellText(int row, int column, const std::string& text) override
    {
        grid_.SetTextMatrix(row, column, text);
    }
    void SetFlagPicture(int row, int column, bool on) override
    {
        // Off puts an empty picture in the cell, which removes the tick; the single cell is given
        // as a range that starts and ends on itself.
        grid_.SetCellRangePicture(row, column, row, column, on ? check_ : QPixmap());
    }
    void SetRedraw(bool on) override { grid_.SetRedraw(on); }

private:
    CVSFlexGrid& grid_;
    const QPixmap& check_;
};

SystemGridView::SystemGridView(const SystemPane& pane, std::unique_ptr<SystemCellModel> model, Byte* image,
                               CDialogDmy* host)
    : PrintableScreen(pane.formId, nullptr, nullptr), grid_(new CVSFlexGrid(this)), model_(std::move(model)),
      host_(host), formId_(pane.formId), gridId_(pane.gridId), title_(pane.title),
      printRowsPerTable_(pane.printRowsPerTable), dragColumn_(pane.dragColumn)
{
    GridCellHelper check;
    check.Bind(grid_);
    // The helper is a local used only to get the tick picture, which is taken over here before the
    // helper goes away.
    checkPicture_ = check.tickPicture;
    surface_ = std::make_unique<Surface>(*grid_, checkPicture_);
    // The image may still be null at this point; OnInitialUpdate or GetHtml then attaches one.
    model_->Attach(surface_.get(), image);
    // The model opens popups and reports refusals through these two callbacks, so it needs no
    // window of its own. They capture the view and must not be called after it is destroyed.
    model_->runPopup = [this](int dataRow, int column, Byte* copy) {
        return RunCellPopup(dataRow, column, copy);
    };
    model_->showRefusal = [this](const std::string& message) {
        RunMessageBox(this, 0, message, "", kMbOk | kMbIconWarning);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->setObjectName(QString::number(gridId_));
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    ConnectGridEvents();
}

QHBoxLayout& SystemGridView::RowAboveGrid()
{
    // The row is made on the first call and put at position 0 of the layout, above the grid; later
    // calls return the same row.
    if (rowAboveGrid_ == nullptr) {
        rowAboveGrid_ = new QHBoxLayout;
        rowAboveGrid_->setContentsMargins(4, 2, 4, 2);
        static_cast<QVBoxLayout*>(layout())->insertLayout(0, rowAboveGrid_);
    }
    return *rowAboveGrid_;
}

// Defined here because the pointer that owns the Surface can delete it only where the class is
// complete.
SystemGridView::~SystemGridView() = default;

void SystemGridView::ConnectGridEvents()
{
    GridEvents& events = grid_->events;
    events.startDrag = [this](int& allowed) { OnGridStartDrag(allowed); };
    events.completeDrag = [this](int&) { OnGridCompleteDrag(); };
    events.dragDrop = [this](int& effect) { OnGridDragDrop(effect); };
    // The help follows the current cell wherever it moves: a click, an arrow key, Tab within the grid.
    events.selChange = [this] { ShowFocusedColumnHelp(); };
    events.rowColChange = [this] { ShowFocusedColumnHelp(); };
    // A click on the cell that is already current changes no cell, so the mouse press asks for the
    // help as well.
    events.beforeMouseDown = [this](int, int, bool&) { OnGridMouseDown(); };
}

void SystemGridView::OnInitialUpdate()
{
    // A second call would create another controller on the same grid and refill the cells, so only
    // the first one does the work.
    if (initialised_)
        return;
    initialised_ = true;
    // A model that already has an image keeps it, as when GetHtml attached the printed one;
    // otherwise the host's is used, before the grid is filled.
    if (model_->Image() == nullptr && host_ != nullptr)
        model_->Attach(surface_.get(), host_->image);
    setWindowTitle(QString::fromStdString(title_));
    // The form comes first because the controller's row range is read from the grid: with 34 rows,
    // 2 of them fixed, it covers rows 2 to 33.
    BuildGridForm(*grid_);
    // Copy and Paste take whole rows from the number column; a key meant for the editor of a cell that takes
    // none does nothing. A click on a drag handle is any click.
    controller_ = new GridController(*grid_, model_->Columns(),
                                     {.firstRow = grid_->FixedRows(),
                                      .lastRow = grid_->Rows() - 1,
                                      .rowClipboard = true,
                                      .clipboardNeedsGridFocus = true,
                                      .editActionAlwaysTaken = true,
                                      .rowDrag = {.column = dragColumn_}},
                                     *this);
    controller_->SetColumnRules(model_->ColumnRules());
    for (int row = 0; row < grid_->FixedRows(); ++row)
        for (int column = 0; column < grid_->Cols(); ++column)
            grid_->SetTextMatrix(row, column, NormalizeLineBreaks(grid_->TextMatrix(row, column)));
    LocalizeWindowText(this, 0, formId_, 0);
    // The localised title is read back because PrintCaption and GetHtml use title_, not the
    // window's title.
    title_ = windowTitle().toStdString();
    InitGrid();
    FillGrid();
}

std::vector<int> SystemGridView::LoadColumnWidths() const
{
    // The entry may be absent or hold fewer widths than there are columns, so InitGrid checks the
    // size before it takes each width.
    return ParseColumnWidths(ReadProfileString(GridSection(), kSystemGridViewGridWidthEntry, ""),
                             model_->Columns());
}

void SystemGridView::InitGrid()
{
    const std::vector<int> widths = LoadColumnWidths();
    grid_->SetRedraw(false);
    // The default layout goes first so that the stored widths replace it; a column without a
    // stored width keeps the default.
    controller_->LayOutColumns(0);
    for (int column = 0; column < grid_->Cols(); ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        if (column < static_cast<int>(widths.size()))
            grid_->SetColWidth(column, widths[static_cast<std::size_t>(column)]);
    }
    // Done before FillGrid puts the texts into the cells.
    LocalizeOptionTables();

    // A heading written in neighbouring header cells shows once.
    for (int row = 0; row + 1 < grid_->FixedRows(); ++row)
        grid_->SetMergeRow(row, true);
    for (int column = 0; column < grid_->Cols(); ++column)
        grid_->SetMergeCol(column, true);
    // The columns are marked for merging over their whole height; without this limit, equal values
    // in data rows below each other would be joined too.
    grid_->SetMergeCells(kGridMergeFixedOnly);
    // Without a header the alignment range would end at row -1, and the banner colours would fall
    // on row 0, a data row.
    if (grid_->FixedRows() > 0) {
        grid_->SetCellRangeProperty(kGridCellAlignment, 0, 0, grid_->FixedRows() - 1, grid_->Cols() - 1,
                                    kGridAlignCenterCenter);
        // The banner in the caption colours.
        const QPalette palette = grid_->palette();
        grid_->SetCellRangeProperty(kGridCellBackColor, 0, 0, 0, grid_->Cols() - 1,
                                    ToGridColour(palette.color(QPalette::Active, QPalette::Highlight)));
        grid_->SetCellRangeProperty(kGridCellForeColor, 0, 0, 0, grid_->Cols() - 1,
                                    ToGridColour(palette.color(QPalette::Active, QPalette::HighlightedText)));
    }
    grid_->SetRedraw(true);
}

void SystemGridView::SaveToImage()
{
    // A cell still being edited is closed first, with false for not cancelling, so that the value
    // just typed is part of what the model saves.
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing(false);
    model_->SaveToImage();
}

// --- The cell rules --------------------------------------------------------------------------------------

int SystemGridView::PrepareEdit(int row, int column, int maxLength)
{
    // The model learns which cell is about to be edited; the length limit is returned as it came.
    model_->PrepareEdit(row, column);
    return maxLength;
}

std::string SystemGridView::EditList(int row, int column, const ST_DISPDATA* /*options*/) const
{
    // The options passed in are not used: the model supplies the list, which may therefore differ
    // from row to row.
    return model_->EditList(row, column);
}

int SystemGridView::FilterEditKey(int /*row*/, int column, int key)
{
    return model_->FilterEditKey(column, key);
}

// An empty clipboard changes no cell.
void SystemGridView::PasteText(int row, int column, const std::string& text)
{
    if (!text.empty())
        model_->PasteCellText(row, column, text);
}

bool SystemGridView::PasteRowLine(int row, const std::string& line)
{
    model_->PasteRowText(row, line);
    // True is returned for every line; what the line changes in the row is left to the model.
    return true;
}

// --- Keys and the context menu ---------------------------------------------------------------------------

bool SystemGridView::HandleKey(QKeyEvent& event)
{
    // Only these three modifiers are compared. Insert on the numeric keypad also carries Qt's
    // keypad modifier, which would otherwise make the equality tests below fail.
    const auto modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event.key();
    if ((modifiers == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_Insert))) {
        controller_->Copy();
        return true;
    }
    if ((modifiers == Qt::ControlModifier && key == Qt::Key_V) ||
        (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert)) {
        controller_->Paste();
        return true;
    }
    // False lets eventFilter offer the key to the base class.
    return false;
}

bool SystemGridView::eventFilter(QObject* watched, QEvent* event)
{
    const bool editing = grid_->EditWindow() != 0;
    // Keys are taken only while the grid itself has the focus and no cell editor is open, so
    // Ctrl+C in an editor copies its text and not the cell. A key HandleKey has taken does not
    // reach the base class.
    if (watched == grid_ && !editing && event->type() == QEvent::KeyPress && grid_->hasFocus() &&
        controller_ != nullptr)
        return HandleKey(*static_cast<QKeyEvent*>(event)) || DmyPaneView::eventFilter(watched, event);
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        // A menu opened from the keyboard has no mouse position; -1, -1 marks that case, as in the
        // Windows context menu message.
        OnContextMenu(keyboard ? -1 : menuEvent->globalPos().x(), keyboard ? -1 : menuEvent->globalPos().y());
        return true;
    }
    // Tab into the grid brings its current cell's topic, as a move of the cell does.
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        ShowFocusedColumnHelp();
    // Everything else, the viewport's events included, goes on to the base class.
    return DmyPaneView::eventFilter(watched, event);
}

// --- Copy and paste --------------------------------------------------------------------------------------

void SystemGridView::OnEditCommand(int commandId)
{
    // There is no controller until OnInitialUpdate has run, so an earlier command does nothing.
    if (controller_ == nullptr)
        return;
    // The controller takes whole rows only from the number column. In another column the row
    // commands do nothing, since Copy or Paste would act on cells there instead of rows.
    const bool numberColumn = grid_->Col() == 0;
    switch (commandId) {
    case kCmdEditCopy:
        controller_->Copy();
        break;
    case kCmdEditPaste:
        controller_->Paste();
        break;
    case kSystemGridViewCmdRowCopy:
        if (numberColumn)
            controller_->Copy();
        break;
    case kSystemGridViewCmdRowPaste:
        if (numberColumn)
            controller_->Paste();
        break;
    default:
        break;
    }
}

// --- Context menu and help -------------------------------------------------------------------------------

void SystemGridView::OnInitMenuPopup(QMenu* menu)
{
    OnGridDialogInitMenu(menu, *grid_);
}

void SystemGridView::OnContextMenu(int x, int y)
{
    const int command = OnGridContextMenu(this, *grid_, x, y, [this](QMenu* menu) { OnInitMenuPopup(menu); });
    // 0 means that no command was chosen; a chosen one takes the same path as the Edit menu's
    // commands.
    if (command != 0)
        OnEditCommand(command);
}

void SystemGridView::ShowFocusedColumnHelp()
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus may be on the grid, on a child such as its viewport, or one level deeper, as with
    // an editor inside the viewport. With the focus elsewhere, a cell moved by code does not
    // replace the topic being shown.
    const bool gridFocused =
        focus != nullptr &&
        (focus == grid_ || focus->parentWidget() == grid_ ||
         (focus->parentWidget() != nullptr && focus->parentWidget()->parentWidget() == grid_));
    if (gridFocused && grid_->isVisible())
        ShowGridColumnHelp(this, gridId_, grid_->Col());
}

void SystemGridView::OnGridMouseDown()
{
    ShowFocusedColumnHelp();
}

// --- Drags -----------------------------------------------------------------------------------------------

void SystemGridView::OnGridStartDrag(int& allowedEffects)
{
    // With no effect allowed the grid starts no drag of its own; drops on it still reach
    // OnGridDragDrop.
    allowedEffects = 0;
}

void SystemGridView::OnGridDragDrop(int& effect)
{
    const int row = grid_->MouseRow();
    const int column = grid_->MouseCol();
    // Drops on the header or outside the rows are refused: with 10 rows, 2 of them fixed, only
    // rows 2 to 9 reach the model.
    if (row < grid_->FixedRows() || row >= grid_->Rows()) {
        effect = 0;
        return;
    }
    grid_->SetRedraw(false);
    const bool taken = model_->DropAt(row, column);
    // Drawing was switched off while the model filled the cells, so no return may come between the
    // two SetRedraw calls.
    grid_->SetRedraw(true);
    effect = taken ? 1 : 0;
}

// --- Printing --------------------------------------------------------------------------------------------

std::string SystemGridView::PrintCaption()
{
    return title_;
}

// The caller asks again until `more` is false. The rows are cut into tables and the columns into
// passes, and each pass goes through all the rows: 45 data rows at 20 to a table in two passes
// take six calls.
std::string SystemGridView::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        // The image is attached before the window is created, because OnInitialUpdate would
        // otherwise give the model the host's image.
        if (model_->Image() == nullptr)
            model_->Attach(surface_.get(), const_cast<Byte*>(image));
        CreateWindowForPrint();
        renderCounter = 0;
        out += RenderPrintCaptionTable(title_);
    }
    const int dataRows = grid_->Rows() - grid_->FixedRows();
    // A counter of 0 starts a new run, so pass and table are reset here even when no window was
    // created in this call.
    if (renderCounter == 0) {
        controller_->PrepareTicksForPrint();
        printPass_ = FirstPrintPass();
        passPage_ = 0;
    }
    const GridController::PrintChunk page =
        GridController::NthPrintChunk(passPage_, printRowsPerTable_, dataRows);
    // The mask is rebuilt on every call, since it is moved into the subset view below and the pass
    // may have changed.
    std::vector<bool> printed(static_cast<std::size_t>(grid_->Cols()));
    for (int column = 0; column < grid_->Cols(); ++column)
        printed[static_cast<std::size_t>(column)] = PrintsInPass(printPass_, column);
    out += RenderTable(ColumnSubsetView(*surface_, std::move(printed)), page.first, page.count, true);
    ++renderCounter;
    ++passPage_;
    bool morePages = page.more;
    // When the rows of a pass are used up, the next pass starts again at the first table. Passes
    // count from 0, so with two of them pass 1 is the last and `more` stays false after its final
    // table.
    if (!morePages && printPass_ + 1 < PrintPassCount()) {
        ++printPass_;
        passPage_ = 0;
        morePages = true;
    }
    if (more != nullptr)
        *more = morePages;
    return out;
}

std::string SystemGridView::RenderHeaderRow(const PrintGridView& grid)
{
    const int fixedRows = grid.FixedRows();
    const int columns = grid.Cols();
    // The spans are adjusted to the columns this table shows, so that a heading does not stretch
    // over hidden ones.
    const std::vector<HeaderSpan> spans = PruneHeaderSpans(
        model_->HeaderSpans(), fixedRows, columns, [&grid](int column) { return grid.ColHidden(column); });
    std::string out;
    for (int row = 0; row < fixedRows; ++row) {
        // The tag object closes its element at the end of its scope, so the cells have to be
        // written inside this block.
        HtmlTag tr(out, "tr");
        for (int column = 0; column < columns; ++column) {
            // The spans lie row after row: with 12 columns, row 1 and column 3 are entry 15.
            const HeaderSpan span = spans[static_cast<std::size_t>(row * columns + column)];
            // A rowspan of 0 marks a cell covered by a neighbour's span; writing it as well would
            // push the rest of the row to the right.
            if (span.rowspan == 0 || grid.ColHidden(column))
                continue;
            std::string attributes;
            if (span.rowspan > 1)
                attributes += " rowspan=\"" + std::to_string(span.rowspan) + "\"";
            if (span.colspan > 1)
                attributes += " colspan=\"" + std::to_string(span.colspan) + "\"";
            // Each attribute was added with a space before it; the first space is cut off here,
            // and an empty string is kept away from substr(1), which would throw.
            const std::string cellAttributes = attributes.empty() ? "" : attributes.substr(1);
            if (BorderlessHeaderCells()) {
                BorderlessHtmlTag th(out, "th", cellAttributes);
                out += TextToHtml(grid.CellText(row, column));
            } else {
                HtmlTag th(out, "th", cellAttributes);
                out += TextToHtml(grid.CellText(row, column));
            }
        }
    }
    return out;
}

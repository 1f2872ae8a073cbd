#include "settings/operation/ui/LTRUniversalIDList.h"

#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

const char* const kSection = "LTR_UnivIDList";
constexpr unsigned kPlacementFlags = kPlacementPosition | kPlacementSize;
constexpr int kMinimumWidth = 465;
constexpr int kMinimumHeight = 550;
constexpr int kFixedRows = 2;
constexpr int kEntriesPerPrintTable = kUnivIdRowCount / 2;
constexpr int kCheckColumns[] = {kUnivIdColHornAlert, kUnivIdColTxInhibit, -1};

constexpr ControlRow kControls[] = {
    {kIdcUnivIdGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

const UnivIdColumnDef& ColumnDef(int column)
{
    return UnivIdColumnTable[column];
}

// The grid as the printout reads it: a column is left out when it is hidden or not printed for the image.
class UnivIdPrintView : public PrintGridView {
public:
    UnivIdPrintView(const CVSFlexGrid& grid, const Byte* image) : grid_(grid), image_(image) {}
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    bool ColHidden(int column) const override
    {
        return grid_.ColHidden(column) || !IsUnivIdColumnPrinted(image_, column);
    }

private:
    const CVSFlexGrid& grid_;
    const Byte* image_;
};

} // namespace

ChannelGridPainter& UnivIdGridPainter()
{
    static ChannelGridPainter painter(kUnivIdColumnCount, kUnivIdRowCount);
    return painter;
}

// The painter is shared by every list window (one shown, one built for printing): bind it to this one's
// grid before each use.
ChannelGridPainter& LTRUniversalIDList::Painter()
{
    ChannelGridPainter& painter = UnivIdGridPainter();
    painter.grid = grid_;
    if (!painter.picturesLoaded)
        painter.LoadPictures();
    return painter;
}

LTRUniversalIDList::LTRUniversalIDList(Byte* image, QWidget* parent)
    : TableDialog(kDialogId, kControls, EnterKey::NeverCloses, parent),
      PrintableScreen(kDialogId, nullptr, nullptr), image_(image), grid_(Controls().GetGrid(kIdcUnivIdGrid)),
      menuBar_(new QMenuBar(this))
{
    BuildUniversalIdNumberList();
    setWindowTitle(QStringLiteral("LTR Universal ID List"));
    setSizeGripEnabled(true);
    if (layout() != nullptr)
        layout()->setMenuBar(menuBar_);
    BuildMenuBar();
}

LTRUniversalIDList::~LTRUniversalIDList() = default;

void LTRUniversalIDList::BuildMenuBar()
{
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    OnInitMenuPopup(edit);
    connect(edit, &QMenu::aboutToShow, this, [edit] { OnInitMenuPopup(edit); });
    connect(edit, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toInt(), ControlEvent::Clicked); });
}

void LTRUniversalIDList::OnInitDialog()
{
    if (prepared_)
        return;
    prepared_ = true;
    BuildMenu(kMenuKindPage, GridEditPopup(menuBar_));
    OnInitMenuPopup(GridEditPopup(menuBar_));
    SetupGrid();
    SetupHeaders();
    LocalizeDialog(*this, kControls, kDialogId, 0);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    resize(kMinimumWidth, kMinimumHeight);
    placementPending_ = true;
    InitGridDialogFrame(*this, frame_);
    frame_.initial = QSize(kMinimumWidth, kMinimumHeight);
    RefreshGrid();
}

void LTRUniversalIDList::SetupGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kUnivIdColumnCount);
    grid_->SetFixedRows(kFixedRows);
    grid_->SetFixedCols(0);
    grid_->SetRows(kFixedRows + kUnivIdRowCount);
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        grid_->SetColWidth(column, ColumnDef(column).width);
    LoadGridColumnWidths(*grid_, kSection);
    const int lastRow = grid_->Rows() - 1;
    grid_->SetCellRangeProperty(kGridCellAlignment, 0, 0, lastRow, kUnivIdColumnCount - 1,
                                kGridAlignCenterCenter);
    for (const int* column = kCheckColumns; *column != -1; ++column)
        grid_->SetCellRangeProperty(kGridCellPictureAlignment, kFixedRows, *column, lastRow, *column,
                                    kGridAlignCenterCenter);
    ApplyColumnRestrictions();
    grid_->SetFrozenCols(0);
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        grid_->SetMergeCol(column, true);
    ChannelGridPainter& painter = Painter();
    grid_->SetCellRangeProperty(kGridCellBackColor, kFixedRows, 0, lastRow, kUnivIdColumnCount - 1,
                                painter.normalColour);
    grid_->SetRedraw(true);
    model_ = std::make_unique<UniversalIdGridModel>(image_);
    ConnectGridEvents();
}

void LTRUniversalIDList::ApplyColumnRestrictions()
{
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        grid_->SetColHidden(column, IsUnivIdColumnHidden(image_, column));
    if (grid_->ColHidden(grid_->Col()))
        grid_->SetCol(0);
}

// Form 640 is one of the forms the language layer leaves in English, so the headers stand as written.
void LTRUniversalIDList::SetupHeaders()
{
    for (int column = 0; column < kUnivIdColumnCount; ++column) {
        grid_->SetTextMatrix(0, column, ColumnDef(column).header0);
        grid_->SetTextMatrix(1, column, ColumnDef(column).header1);
    }
}

void LTRUniversalIDList::ConnectGridEvents()
{
    grid_->events.beforeEdit = [this](int, int, bool&) {
        grid_->SetComboList("");
        editing_ = true;
    };
    grid_->events.startEdit = [this](int row, int column, bool& cancel) {
        const UnivIdColumnDef* def = FindUnivIdColumn(column);
        if (def == nullptr || def->kind != kUnivIdCellText ||
            Painter().CellFlag(row - grid_->FixedRows(), column) == 0) {
            cancel = true;
            editing_ = false;
            return;
        }
        grid_->SetEditMaxLength(def->maxLength);
        grid_->SetEditSelStart(0);
        grid_->SetEditSelLength(def->maxLength);
    };
    grid_->events.keyPressEdit = [this](int, int column, int& key) {
        if (key == kGridKeyTab)
            QMetaObject::invokeMethod(
                this, [this] { EndEditAndTab(); }, Qt::QueuedConnection);
        key = FilterUniversalIdKey(column, key);
    };
    grid_->events.afterEdit = [this](int row, int column) {
        CommitCell(row - grid_->FixedRows(), column, grid_->TextMatrix(row, column));
        editing_ = false;
    };
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

// Tab in the cell editor stores the edit, then moves on to the next control as Tab does elsewhere.
void LTRUniversalIDList::EndEditAndTab()
{
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing(false);
    focusNextChild();
}

void LTRUniversalIDList::RefreshGrid()
{
    ChannelGridPainter& painter = Painter();
    grid_->SetRedraw(false);
    for (int row = 0; row < kUnivIdRowCount; ++row)
        LoadGridRow(row);
    painter.PaintRowColors();
    grid_->SetRedraw(true);
}

void LTRUniversalIDList::LoadGridRow(int row)
{
    ChannelGridPainter& painter = Painter();
    std::vector<UnivIdCell> invalid;
    for (int column = 0; column < kUnivIdColumnCount; ++column) {
        const std::string text = model_->GetCellText(column, row, &invalid);
        painter.SetCellText(column, row, text);
        if (ColumnDef(column).kind == kUnivIdCellCheck)
            ShowCheckCell(row, column, text);
    }
    for (const UnivIdCell& cell : invalid)
        painter.SetCellText(cell.column, cell.row, "");
}

void LTRUniversalIDList::ShowCheckCell(int row, int column, const std::string& text)
{
    ChannelGridPainter& painter = Painter();
    if (text != ColumnDef(column).options[0].text)
        painter.SetCellTick(row, column);
    else
        painter.ClearCellPicture(column, row);
}

// A typed, picked or pasted text goes into the image at once, and the row shows what was stored.
void LTRUniversalIDList::CommitCell(int row, int column, const std::string& text)
{
    model_->SetCellValue(column, row, text);
    LoadGridRow(row);
    Painter().PaintRowColors();
}

bool LTRUniversalIDList::AdvanceCell(int row, int column)
{
    ChannelGridPainter& painter = Painter();
    if (column >= kUnivIdColumnCount || painter.CellFlag(row, column) == 0)
        return false;
    model_->AdvanceCellValue(painter.GetCellText(row, column), column, row);
    LoadGridRow(row);
    return true;
}

bool LTRUniversalIDList::DoCellAction(int row, int column, int action)
{
    ChannelGridPainter& painter = Painter();
    const int selected = grid_->SelectedRows();
    switch (action) {
    case kUnivIdActionIgnore:
        return selected < 1;
    case kUnivIdActionEdit:
        if (column >= kUnivIdColumnCount || painter.CellFlag(row, column) == 0)
            return false;
        grid_->EditCell();
        return true;
    case kUnivIdActionAdvance:
    case kUnivIdActionToggle: {
        if (selected < 1)
            return true;
        bool handled = false;
        for (int i = 0; i < selected; ++i)
            handled = AdvanceCell(grid_->SelectedRow(i) - grid_->FixedRows(), column);
        return handled;
    }
    case kUnivIdActionFocus:
        if (painter.CellFlag(row, column) != 0)
            grid_->setFocus();
        return false;
    default:
        return false;
    }
}

void LTRUniversalIDList::OnCopy()
{
    if (!grid_->hasFocus() || grid_->EditWindow() != 0)
        return;
    const int column = grid_->Col();
    CopyTextToClipboard(GetUnivIdCopyText(column, grid_->TextMatrix(grid_->Row(), column)));
}

void LTRUniversalIDList::OnPaste()
{
    if (!grid_->hasFocus() || grid_->EditWindow() != 0)
        return;
    const std::string clip = GetClipboardText();
    const int column = grid_->Col();
    if (column < 0 || column >= kUnivIdColumnCount)
        return;
    for (int i = 0; i < grid_->SelectedRows(); ++i) {
        const int row = grid_->SelectedRow(i) - grid_->FixedRows();
        if (Painter().CellFlag(row, column) == 0)
            continue;
        if (const std::optional<std::string> text = model_->PastedCellText(column, row, clip))
            CommitCell(row, column, *text);
    }
}

// Every cell is stored again from the value it shows; values without a choice become the first choice.
void LTRUniversalIDList::OnOK()
{
    for (int row = 0; row < kUnivIdRowCount; ++row)
        for (int column = 0; column < kUnivIdColumnCount; ++column)
            model_->SetCellValue(column, row, model_->GetCellText(column, row));
    EndDialog(kIdOk);
}

void LTRUniversalIDList::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), kDialogId, 0);
    else if (controlId == kCmdEditCopy)
        OnCopy();
    else if (controlId == kCmdEditPaste)
        OnPaste();
}

// Copy and Paste keys; the cut, undo, redo and Ctrl+T keys of the same table are taken and do nothing.
bool LTRUniversalIDList::TranslateAccelerator(QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
        OnCopy();
        return true;
    }
    if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
        OnPaste();
        return true;
    }
    return (ctrl && (key == Qt::Key_X || key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_T)) ||
           (shift && key == Qt::Key_Delete) || (modifiers == Qt::AltModifier && key == Qt::Key_Backspace);
}

bool LTRUniversalIDList::PreTranslateMessage(QKeyEvent* event)
{
    return TranslateAccelerator(event);
}

// Enter and Space run the current column's action; without a handled action the grid's own keys apply.
bool LTRUniversalIDList::HandleGridKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelpInfo();
        return true;
    }
    if (TranslateAccelerator(event))
        return true;
    if (event->modifiers() != Qt::NoModifier)
        return false;
    const int column = grid_->Col();
    const UnivIdColumnDef* def = FindUnivIdColumn(column);
    if (def == nullptr)
        return false;
    const int row = grid_->Row() - grid_->FixedRows();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return DoCellAction(row, column, def->enterAction);
    if (event->key() == Qt::Key_Space)
        return DoCellAction(row, column, def->spaceAction);
    return false;
}

void LTRUniversalIDList::OnHelpInfo()
{
    if (grid_->hasFocus() || grid_->EditWindow() != 0) {
        ShowHelpTopicOr(this, MakeTextId(grid_->Col(), kDialogId, kIdcUnivIdGrid),
                        MakeTextId(0, kDialogId, 0));
        return;
    }
    TableDialog::OnHelpInfo();
}

bool LTRUniversalIDList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->EditWindow() == 0 &&
        HandleGridKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const UnivIdColumnDef* def = FindUnivIdColumn(grid_->Col());
        if (def != nullptr &&
            DoCellAction(grid_->Row() - grid_->FixedRows(), grid_->Col(), def->doubleClickAction))
            return true;
    }
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        const int command = OnGridContextMenu(this, *grid_, keyboard ? -1 : menuEvent->globalPos().x(),
                                              keyboard ? -1 : menuEvent->globalPos().y(), &OnInitMenuPopup);
        OnCommand(command, ControlEvent::Clicked);
        return true;
    }
    return TableDialog::eventFilter(watched, event);
}

void LTRUniversalIDList::done(int result)
{
    SaveGridColumnWidths(*grid_, kSection);
    SaveWindowPlacement(kSection, this, kPlacementFlags);
    TableDialog::done(result);
}

// The stored rectangle is the window's frame; the frame's margins are known only once the window shows, so
// the placement waits for that, and a reopened dialog comes back at exactly the size it had.
void LTRUniversalIDList::ApplyStoredPlacement()
{
    QRect rect = frameGeometry();
    const QRect opened = rect;
    LoadWindowPlacement(kSection, rect, kPlacementFlags, kMinimumWidth, kMinimumHeight);
    if (rect == opened)
        return;
    move(rect.topLeft());
    resize(rect.size() - (opened.size() - size()));
}

void LTRUniversalIDList::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    if (placementPending_) {
        placementPending_ = false;
        ApplyStoredPlacement();
    }
    OnGridDialogGetMinMaxInfo(*this, frame_);
}

void LTRUniversalIDList::resizeEvent(QResizeEvent* event)
{
    TableDialog::resizeEvent(event);
    OnGridDialogSize(*this, frame_);
}

// --- Printing ---------------------------------------------------------------------------------------------

std::string& LTRUniversalIDList::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& LTRUniversalIDList::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

void LTRUniversalIDList::CreateWindowForPrint()
{
    OnInitDialog();
}

// One call prints everything: the caption, then entries 1-16 beside entries 17-32.
std::string LTRUniversalIDList::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    if (createWindow)
        CreateWindowForPrint();
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        {
            HtmlTag colgroup(out, "colgroup", "span=\"1\"");
        }
        HtmlTag tr(out, "tr");
        HtmlTag th(out, "th", "colspan=\"1\"");
        out += EscapeHtml("[" + windowTitle().toStdString() + "]");
    }
    SetCheckColumnPrintTexts(*grid_, kFixedRows, kCheckColumns);
    out += RenderTable(UnivIdPrintView(*grid_, image), 0, kUnivIdRowCount, true);
    if (more != nullptr)
        *more = false;
    return out;
}

std::string LTRUniversalIDList::BuildHtml(const Byte* image)
{
    return GetHtml(image, nullptr, true);
}

std::string LTRUniversalIDList::RenderTable(const PrintGridView& grid, int firstRow, int rowCount,
                                            bool withHeader)
{
    std::string out;
    HtmlTag outer(out, "table", "width=\"100%\"");
    HtmlTag tr(out, "tr");
    const int half = std::min(rowCount, kEntriesPerPrintTable);
    for (const auto& [first, count] :
         {std::pair{firstRow, half}, std::pair{firstRow + half, rowCount - half}}) {
        HtmlTag td(out, "td", "valign=\"top\"");
        HtmlTag table(out, "table", "width=\"100%\"");
        if (withHeader)
            out += RenderHeaderRow(grid);
        for (int row = first; row < first + count; ++row)
            out += RenderRow(grid, row);
    }
    return out;
}

// The entry number stands once beside its two rows.
std::string LTRUniversalIDList::RenderRow(const PrintGridView& grid, int row)
{
    std::string out;
    HtmlTag tr(out, "tr");
    for (int column = 0; column < grid.Cols(); ++column) {
        if (grid.ColHidden(column) || (column == kUnivIdColNumber && row % 2 != 0))
            continue;
        HtmlTag td(out, "td", column == kUnivIdColNumber ? "rowspan=\"2\"" : "");
        const std::string text = grid.CellText(row + grid.FixedRows(), column);
        out += text.empty() ? "-" : EscapeHtml(text);
    }
    return out;
}

// Header texts that repeat below are one cell two rows high; texts that repeat to the right, one wide cell.
std::string LTRUniversalIDList::RenderHeaderRow(const PrintGridView& grid)
{
    std::string out;
    for (int row = 0; row < kFixedRows; ++row) {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            const std::string text = grid.CellText(row, column);
            const bool spansRows = grid.CellText(0, column) == grid.CellText(1, column);
            if (spansRows && row == 1)
                continue;
            int span = 1;
            while (!spansRows && column + span < grid.Cols() && !grid.ColHidden(column + span) &&
                   grid.CellText(row, column + span) == text &&
                   grid.CellText(0, column + span) != grid.CellText(1, column + span))
                ++span;
            std::string attributes = spansRows ? "rowspan=\"2\"" : "";
            if (span > 1)
                attributes = "colspan=\"" + std::to_string(span) + "\"";
            BorderlessHtmlTag th(out, "th", attributes);
            out += TextToHtml(text);
            column += span - 1;
        }
    }
    return out;
}

const PageTables& UniversalIdListTables()
{
    static const PageTables tables{.name = "UniversalIdList", .formId = kUnivIdFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateUniversalIdListDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<LTRUniversalIDList>(image, parent);
}

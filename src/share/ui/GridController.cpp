#include "share/ui/GridController.h"

#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Enter and Space count with or without the keypad flag; any other modifier leaves them to the grid.
bool IsPlainKey(const QKeyEvent& event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Tab moves on as it does in a dialog: to the next control of the grid's own controls that takes the focus by
// Tab. A grid alone among its controls (a pane's) keeps the focus.
void FocusNextControl(QWidget& from)
{
    const QWidget* controls = from.parentWidget();
    for (QWidget* next = from.nextInFocusChain(); next != nullptr && next != &from;
         next = next->nextInFocusChain()) {
        if (controls != nullptr && controls->isAncestorOf(next) && !from.isAncestorOf(next) &&
            next->window() == from.window() && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) != 0 && next->focusProxy() == nullptr) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

std::string GridCellRules::EditList(int /*row*/, int /*column*/, const ST_DISPDATA* options) const
{
    return options != nullptr ? MakeComboListText(options) : std::string();
}

GridController::GridController(CVSFlexGrid& grid, std::span<const GridColumn> columns, GridFrame frame,
                               GridCellRules& rules)
    : QObject(&grid), grid_(grid), columns_(columns), frame_(frame), rules_(&rules),
      viewport_(grid.viewport())
{
    rules.controller_ = this;
    ConnectEditEvents();
    grid_.SetDragHandles(
        {frame_.rowDrag.column, frame_.rowDrag.clickKeepsSelection, [this] { HandleClicked(); }});
    grid_.installEventFilter(this);
    viewport_->installEventFilter(this);
}

std::string GridController::CellList(int row, int column) const
{
    const GridColumn* def = Column(column);
    return rules_ != nullptr && def != nullptr ? rules_->EditList(row, column, def->options) : std::string();
}

const GridCellEntry* GridController::CellEntry(int row, int column) const
{
    const GridColumn* def = Column(column);
    return rules_ != nullptr && def != nullptr ? rules_->CellEntry(row, column, def->entry) : nullptr;
}

bool GridController::IsCellEditable(int row, int column) const
{
    return rules_ != nullptr && rules_->IsCellEditable(row, column);
}

std::string GridController::CellCopyText(int row, int column) const
{
    return rules_ != nullptr ? rules_->CopyText(row, column) : std::string();
}

GridController::~GridController()
{
    if (rules_ != nullptr)
        rules_->controller_ = nullptr;
}

GridCellRules::~GridCellRules()
{
    if (controller_ != nullptr)
        controller_->DetachRules();
}

void GridController::DetachRules()
{
    rules_ = nullptr;
    grid_.events.beforeEdit = {};
    grid_.events.startEdit = {};
    grid_.events.keyPressEdit = {};
    grid_.events.validateEdit = {};
    grid_.events.afterEdit = {};
    grid_.SetDragHandles({});
    grid_.removeEventFilter(this);
    viewport_->removeEventFilter(this);
}

void GridController::LayOutColumns(int headerRows, const HeaderText& localise)
{
    for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
        const GridColumn& row = columns_[static_cast<std::size_t>(column)];
        grid_.SetColWidth(column, row.width);
        for (int header = 0; header < headerRows; ++header) {
            const char* text = header == 0 ? row.header0 : row.header1;
            grid_.SetTextMatrix(header, column,
                                localise ? localise(header, column, text) : std::string(text));
        }
        if (row.kind == kGridCellTick && LastDataRow() >= frame_.firstRow)
            grid_.SetCellRangeProperty(kGridCellPictureAlignment, frame_.firstRow, column, LastDataRow(),
                                       column, kGridAlignCenterCenter);
    }
}

int GridController::LastDataRow() const
{
    return frame_.dataRowsToGridEnd ? grid_.Rows() - 1 : frame_.lastRow;
}

bool GridController::IsDataCell(int row, int column) const
{
    const GridColumn* def = Column(column);
    return IsDataRow(row) && def != nullptr && def->kind != kGridCellNumber;
}

std::vector<int> GridController::ActedRows() const
{
    if (frame_.actedRows == kGridActOnCurrentRow)
        return IsDataRow(grid_.Row()) ? std::vector<int>{grid_.Row()} : std::vector<int>{};
    std::vector<int> rows;
    for (int n = 0; n < grid_.SelectedRows(); ++n)
        if (IsDataRow(grid_.SelectedRow(n)))
            rows.push_back(grid_.SelectedRow(n));
    return rows;
}

bool GridController::GridHasFocus() const
{
    return grid_.window()->focusWidget() == &grid_ && grid_.EditWindow() == 0;
}

// --- Editing ----------------------------------------------------------------------------------------------

void GridController::ConnectEditEvents()
{
    grid_.events.beforeEdit = [this](int, int, bool&) { grid_.SetComboList(""); };
    grid_.events.startEdit = [this](int row, int column, bool& cancel) { StartEdit(row, column, cancel); };
    grid_.events.keyPressEdit = [this](int row, int column, int& key) {
        if (key == kGridKeyTab && frame_.tabEndsEdit)
            QMetaObject::invokeMethod(
                this, [this] { EndEditAndTab(); }, Qt::QueuedConnection);
        key = rules_->FilterEditKey(row, column, key);
    };
    grid_.events.validateEdit = [this](int row, int column, bool& keepEditing) {
        keepEditing = !rules_->ValidateEdit(row, column, grid_.EditText());
    };
    grid_.events.afterEdit = [this](int row, int column) {
        if (IsDataCell(row, column))
            rules_->CommitEdit(row, column);
    };
    // Rules may put the cell into its editing form (a period without its unit); a cancelled edit shows the
    // cell as it was, unless something (a paste) stored a new text meanwhile.
    grid_.events.cancelEdit = [this](int row, int column) {
        const ShownCell& cell = shownBeforeEdit_;
        if (row == cell.row && column == cell.column && grid_.TextMatrix(row, column) == cell.editingForm)
            grid_.SetTextMatrix(row, column, cell.text);
    };
}

// Text cells open with their whole text selected (or the caret before it); list cells offer their list;
// other cells open none. A tag cell shows the tag padded to its width, as the radio holds it; its editor
// opens on the name alone, so that End or a click after the name puts the caret there and typing goes in.
void GridController::StartEdit(int row, int column, bool& cancel)
{
    const GridColumn* def = Column(column);
    if (!IsDataCell(row, column) || (def->kind != kGridCellText && def->kind != kGridCellList) ||
        !rules_->IsCellEditable(row, column)) {
        cancel = true;
        return;
    }
    shownBeforeEdit_ = {row, column, grid_.TextMatrix(row, column), {}};
    const int length = rules_->PrepareEdit(row, column, def->maxLength);
    shownBeforeEdit_.editingForm = grid_.TextMatrix(row, column);
    if (def->kind == kGridCellList) {
        grid_.SetComboList(rules_->EditList(row, column, def->options));
        return;
    }
    if (HoldsTag(CellEntry(row, column)))
        grid_.SetEditText(std::string(TagName(shownBeforeEdit_.editingForm)));
    grid_.SetEditMaxLength(length);
    grid_.SetEditSelStart(0);
    grid_.SetEditSelLength(length);
}

void GridController::EndEditAndTab()
{
    if (grid_.EditWindow() != 0)
        grid_.FinishEditing(false);
    FocusNextControl(grid_);
}

// --- Actions ----------------------------------------------------------------------------------------------

bool GridController::RunAction(int action, int row, int column)
{
    if (frame_.actionSelectsCell && action != kGridActionPass && IsDataRow(row))
        SelectOnly(row, column);
    if (frame_.actionsNeedEditableCell && (action == kGridActionStep || action == kGridActionPopup) &&
        !(IsDataCell(row, column) && rules_->IsCellEditable(row, column)))
        return false;
    switch (action) {
    case kGridActionNone:
        return true;
    case kGridActionIgnore:
        return grid_.SelectedRows() < 1;
    case kGridActionEdit:
        if (!IsDataCell(row, column) || !rules_->IsCellEditable(row, column))
            return frame_.editActionAlwaysTaken;
        grid_.EditCell();
        return true;
    case kGridActionStep:
        return StepRows(column);
    case kGridActionPopup:
        return IsDataCell(row, column) && rules_->OpenPopup(row, column);
    case kGridActionChoose:
        if (!IsDataRow(row))
            return false;
        rules_->ChooseCell(row, column);
        return true;
    default:
        return false;
    }
}

void GridController::SelectOnly(int row, int column)
{
    for (int data = frame_.firstRow; data <= LastDataRow(); ++data)
        grid_.SetIsSelected(data, data == row);
    grid_.SetRow(row);
    grid_.SetCol(column);
}

void GridController::MoveToFirstCell()
{
    const int column = grid_.FixedCols();
    SelectOnly(frame_.firstRow, column);
    grid_.SetTopRow(frame_.firstRow);
    grid_.SetLeftCol(column);
    grid_.setFocus();
}

bool GridController::Press(int button)
{
    const int row = grid_.MouseRow();
    const int column = grid_.MouseCol();
    const GridColumn* def = Column(column);
    if (rules_ == nullptr || button != kGridButtonLeft || def == nullptr || !IsDataRow(row) ||
        grid_.IsDragHandle(row, column))
        return false;
    return frame_.clickOnPress && RunAction(def->click, row, column);
}

void GridController::HandleClicked()
{
    const int row = grid_.Row();
    const int column = grid_.Col();
    if (rules_ != nullptr && rules_->HandleClickActs(row, column))
        RunAction(frame_.rowDrag.clickAction, row, column);
}

// Each row steps from its own state; the last row's answer says whether the key was taken.
bool GridController::StepRows(int column)
{
    bool taken = true;
    for (int row : ActedRows())
        if (IsDataCell(row, column) && rules_->IsCellEditable(row, column))
            taken = rules_->StepCell(row, column);
    return taken;
}

// Enter never passes on from a column with an Enter action, so it never reaches the window's buttons.
bool GridController::OnGridKey(int key)
{
    const int row = grid_.Row();
    const int column = grid_.Col();
    const GridColumn* def = Column(column);
    const bool actionKey = IsEnterKey(key) || key == Qt::Key_Space;
    if (def == nullptr || !IsDataRow(row))
        return actionKey && frame_.actionInputsAlwaysTaken;
    if (IsEnterKey(key))
        return RunAction(def->enter, row, column) || def->enter != kGridActionPass ||
               frame_.actionInputsAlwaysTaken;
    if (key == Qt::Key_Space)
        return RunAction(def->space, row, column) || frame_.actionInputsAlwaysTaken;
    return IsDataCell(row, column) && rules_->OnCellKey(row, column, key);
}

// While a cell editor is open its keys are its own. Only input events ask the grid anything: other events
// still reach the filter while the grid is being destroyed.
bool GridController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &grid_ && type == QEvent::KeyPress && grid_.EditWindow() == 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsPlainKey(*key) && OnGridKey(key->key()))
            return true;
    }
    const bool click = type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease;
    if (watched == viewport_ && click && grid_.EditWindow() == 0) {
        const GridColumn* def = Column(grid_.Col());
        if (type == QEvent::MouseButtonDblClick &&
            ((def != nullptr && RunAction(def->doubleClick, grid_.Row(), grid_.Col())) ||
             frame_.actionInputsAlwaysTaken))
            return true;
        if (def != nullptr && type == QEvent::MouseButtonRelease && !frame_.clickOnPress)
            RunAction(def->click, grid_.Row(), grid_.Col());
    }
    return QObject::eventFilter(watched, event);
}

// --- Clipboard --------------------------------------------------------------------------------------------

void GridController::Copy()
{
    if (frame_.clipboardNeedsGridFocus && !GridHasFocus())
        return;
    const int column = grid_.Col();
    if (!(frame_.rowClipboard && column == 0)) {
        CopyTextToClipboard(rules_->CopyText(grid_.Row(), column));
        return;
    }
    const std::string text =
        JoinGridRowsText(ActedRows(), static_cast<int>(columns_.size()),
                         [this](int row, int cell) { return rules_->CopyText(row, cell); });
    if (!text.empty())
        CopyTextToClipboard(text);
}

void GridController::Paste()
{
    if (frame_.clipboardNeedsGridFocus && !GridHasFocus())
        return;
    const std::string text = GetClipboardText();
    const int column = grid_.Col();
    const auto pasteCell = [this](int row, int cell, const std::string& clip) {
        if (IsDataCell(row, cell) && rules_->IsCellEditable(row, cell))
            rules_->PasteText(row, cell, clip);
    };
    if (!(frame_.rowClipboard && column == 0)) {
        if (!frame_.pasteIntoSelectedRows) {
            pasteCell(grid_.Row(), column, text);
            return;
        }
        for (int row : ActedRows())
            pasteCell(row, column, text);
        return;
    }
    if (text.empty())
        return;
    grid_.SetRedraw(false);
    ForEachPastedGridRow(text, grid_.Row(), ActedRows(), LastDataRow(),
                         [this, &pasteCell](int row, const std::string& line) {
                             if (!rules_->PasteRowLine(row, line))
                                 PasteGridRowText(row, line, static_cast<int>(columns_.size()), pasteCell);
                         });
    grid_.SetRedraw(true);
    grid_.viewport()->update();
}

// --- Printing ---------------------------------------------------------------------------------------------

void GridController::PrepareTicksForPrint()
{
    SetCheckColumnPrintTexts(grid_, frame_.firstRow, GridTickColumns(columns_).data());
}

GridController::PrintChunk GridController::NthPrintChunk(int chunk, int rowsPerChunk, int rowCount)
{
    const int first = rowsPerChunk * chunk;
    const int remaining = std::max(rowCount - first, 0);
    return {first, std::min(remaining, rowsPerChunk), remaining > rowsPerChunk};
}

/*
 * Shows the members of one group as a grid with a row per slot. Pasting into the List column,
 * inserting, deleting, appending and dropping all go through StoreListText and RefreshRow, which
 * hands the one-based channel number to StoreSlotText and then refills the row with FillRow. The
 * grid is first built, then filled and coloured by UpdateCellStates, and the selection is restored
 * last. A drag lives in the shared ChannelDragState, filled when it starts and consumed by the
 * drop; its flags tell RestoreSelection which rows to select afterwards.
 */
#include "zone/ui/ZoneListBase.h"

#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/HexViewDlg.h"
#include "frame/ui/MenuBuilder.h"
#include "help/RelatedItems.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "zone/ChannelDragState.h"
#include "zone/ZoneSlots.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <charconv>

namespace {

// The GetGroupType value for which OffersInsert withholds the Insert command.
constexpr int kZoneListBaseStatusKrTrunk = 4;
// In pixels: FitWidthToColumns adds it after the column widths have been converted from twips.
constexpr int kWidthFitMargin = 8;
// Unless the group's status bit of the firmware before 1.09 is set, dropped channels are selected again on
// at most this many rows.
constexpr int kReselectRowsWithoutStatus = 20;

// The room the layouts between the pane and its grid keep beside the grid.
int LayoutMarginsBeside(const QWidget& grid, const QWidget& pane)
{
    // The walk goes up from the grid's parent and stops only after the pane's own layout has been
    // added. With two layouts of 9 pixels on each side the result is 36.
    int room = 0;
    for (const QWidget* holder = grid.parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        if (const QLayout* layout = holder->layout())
            room += layout->contentsMargins().left() + layout->contentsMargins().right();
        if (holder == &pane)
            break;
    }
    return room;
}

constexpr ControlRow kZoneListControls[] = {
    {ZoneListBase::kGridId, ControlKind::Grid, "", 0, kLabelColumn, kNoGroup},
};

// Space, Enter and a double click end at the list whatever they did; a step or a paste acts on the
// selected rows. The List cell of a selected row drags the selected rows; a click on it opens its editor.
GridFrame ZoneListGridFrame()
{
    return {.firstRow = ZoneListBase::kFixedRows,
            .pasteIntoSelectedRows = true,
            .actionInputsAlwaysTaken = true,
            .dataRowsToGridEnd = true,
            .rowDrag = {.column = ZoneListBase::kListColumn, .clickAction = kGridActionEdit}};
}

// The grid as printed: every row, check cells as their clipboard texts.
class ZoneListPrintView : public PrintGridView {
public:
    // The view keeps references to the grid and its column table and copies neither, so it must
    // not outlive them; BuildHtml makes a new one for each print.
    ZoneListPrintView(const CVSFlexGrid& grid, std::span<const GridColumn> columns)
        : grid_(grid), columns_(columns)
    {
    }
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    bool ColHidden(int column) const override { return grid_.ColHidden(column); }
    std::string CellText(int row, int column) const override
    {
        const std::string text = grid_.TextMatrix(row, column);
        const GridColumn& columnRow = columns_[static_cast<std::size_t>(column)];
        // Header cells, cells that are not check cells and empty cells print as they are. For the
        // rest only the option at index 1 counts as set; a text found at another index, or not
        // found, prints as a dash.
        if (row < FixedRows() || columnRow.kind != kGridCellTick || text.empty())
            return text;
        return FindOptionIndexByText(columnRow.options, text) == 1 ? "v" : "-";
    }

private:
    const CVSFlexGrid& grid_;
    std::span<const GridColumn> columns_;
};

} // namespace

// The grid is looked up in controls_, and the controller is built on the grid, so controls_, grid_
// and controller_ have to be initialised in that order. C++ follows the order of declaration in
// the class, not the order written here, so moving these members in the header can break the
// constructor.
ZoneListBase::ZoneListBase(const ZoneListDescription& description, Byte* image, PaneHost* host, int group,
                           QWidget* parent)
    : HPainBaseDlg(parent), PrintableScreen(description.templateId, nullptr, nullptr), image_(image),
      host_(host), description_(description), columns_(description.columns),
      controls_(new ControlPane(kZoneListControls, this)), grid_(controls_->GetGrid(kGridId)),
      controller_(new GridController(*grid_, description.columns, ZoneListGridFrame(), *this)), group_(group)
{
    LayOutGridPane(*this, *controls_, *grid_, description.templateId, description.windowTitle);
    // The rules are passed by pointer, so description_ has to stay in place while the controller
    // uses them.
    controller_->SetColumnRules(&description_.columnRules);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->SetOLEDropMode(1);
    // The helper is needed only for its tick picture, which ShowCheckCell later puts into the
    // check cells that are on.
    GridCellHelper cells;
    cells.Bind(grid_);
    tick_ = cells.tickPicture;
    ConnectGridEvents();
}

ZoneListBase::~ZoneListBase()
{
    // A grid without columns has no widths to keep. The grid itself still exists here, because Qt
    // deletes child widgets only after this destructor body has run.
    if (grid_->Cols() > 0)
        SaveSettings();
}

void ZoneListBase::SaveSettings()
{
    SaveGridColumnWidths(*grid_, description_.settingsSection);
}

int ZoneListBase::CurrentGroup() const
{
    // The group source, when set, wins over the group given to the constructor. It is asked on
    // each call, so callers see a changed selection at once; -1 means that no group is selected.
    return groupSource_ ? groupSource_() : group_;
}

int ZoneListBase::LastRow() const
{
    return grid_->Rows() - 1;
}

// The row after the last usable one, so loops compare with less-than. It is the smaller of the
// list's own limit and the end of the grid, which keeps writes inside the grid when the limit lies
// beyond it.
int ZoneListBase::SlotEndRow() const
{
    return std::min(SlotLimitRow(), LastRow() + 1);
}

// --- Building ------------------------------------------------------------------------------------------

void ZoneListBase::OnInitDialog()
{
    // FitWidthToColumns has to follow BuildGrid, since it adds up only the columns that are still
    // shown once the restricted ones have been hidden.
    HPainBaseDlg::OnInitDialog();
    BuildGrid();
    UpdateCellStates();
    FitWidthToColumns();
    RestoreSelection();
}

void ZoneListBase::RefreshFromImage()
{
    // BuildGrid reads the column widths back from the profile, so the present ones are stored
    // first; otherwise a width changed since the last save would be lost with each refresh.
    SaveSettings();
    BuildGrid();
    UpdateCellStates();
    RestoreSelection();
}

void ZoneListBase::BuildGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(ColumnCount());
    grid_->SetFixedCols(1);
    // The slot count comes from the derived list and is held between 0 and the size of a group. At
    // 0 only the header rows remain, which is why AppendChannel and IsLastRowEmpty check for body
    // rows.
    grid_->SetRows(kFixedRows + std::clamp(SlotCount(), 0, kGroupSlotCount));
    grid_->SetFixedRows(kFixedRows);
    const int textId = MakeTextId(0, description_.templateId, kGridId);
    controller_->LayOutColumns(kFixedRows,
                               [textId](int, int, const char* text) { return LocalizeText(text, textId); });
    for (int column = 0; column < ColumnCount(); ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        // Columns hidden by an earlier build are shown again here, because the rules may give
        // another result for the image as it is now. SetUpColumns and HideRestrictedColumns then
        // hide what has to go.
        grid_->SetColHidden(column, false);
    }
    // The stored widths must come after LayOutColumns, since they replace the widths from the
    // column table.
    LoadColumnWidths();
    SetUpColumns();
    // Merging is limited to the fixed cells, so equal header texts join while equal values in
    // neighbouring body cells stay apart.
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    for (int column = 0; column < ColumnCount(); ++column)
        grid_->SetMergeCol(column, true);
    grid_->SetRedraw(true);
    // This step only hides and never shows, so running it last cannot bring back a column that
    // SetUpColumns has hidden.
    HideRestrictedColumns();
}

// Every column takes its stored width while the stored list lasts (an empty entry is a width of 0); the
// columns after that keep their table width.
void ZoneListBase::LoadColumnWidths()
{
    std::string stored = ReadProfileString(description_.settingsSection, "Grid_Width", "");
    // For example, "600,,900" gives the first three columns 600, 0 and 900. After "600," nothing
    // is left to read, so the second column keeps its table width. An entry that is not a number
    // also leaves 0.
    for (int column = 0; column < ColumnCount() && !stored.empty(); ++column) {
        const std::size_t comma = stored.find(',');
        const std::string entry = stored.substr(0, comma);
        stored = comma == std::string::npos ? std::string() : stored.substr(comma + 1);
        int width = 0;
        std::from_chars(entry.data(), entry.data() + entry.size(), width);
        grid_->SetColWidth(column, width);
    }
}

void ZoneListBase::HideRestrictedColumns()
{
    // The fixed column is skipped, so the rules can never hide it.
    for (int column = grid_->FixedCols(); column < ColumnCount(); ++column) {
        if (!IsGridColumnShown(description_.columnRules, column, image_,
                               [this](int ruled) { return IsShownUnderCode2(ruled); }))
            grid_->SetColHidden(column, true);
    }
}

int ZoneListBase::GetItemRestriction(int column) const
{
    return FindColumnRestriction(description_.columnRules.restrictions, column, image_);
}

bool ZoneListBase::IsItemHidden(int /*column*/) const
{
    return false;
}

bool ZoneListBase::IsShownUnderCode2(int /*column*/) const
{
    return !HasNoLcd(image_);
}

std::vector<RuleGate> ZoneListDisplayGates(std::initializer_list<int> columns)
{
    std::vector<RuleGate> gates;
    AddGates(gates, columns, GateKind::When, WithDisplayWords());
    return gates;
}

// The pane is as wide as its shown columns, a vertical scroll bar and the margins its layouts keep, so no
// column needs scrolling to.
void ZoneListBase::FitWidthToColumns()
{
    int twips = 0;
    // Column widths are in twips and are summed before the single conversion to pixels, so
    // rounding does not add up from column to column.
    for (int column = 0; column < ColumnCount(); ++column)
        if (!grid_->ColHidden(column))
            twips += grid_->ColWidth(column);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = grid_->TwipsToPixels(twips) + scrollBar + 2 * grid_->frameWidth() +
                      LayoutMarginsBeside(*grid_, *this) + kWidthFitMargin;
    setMinimumWidth(width);
    resize(width, height());
    initialWidth = width;
}

void ZoneListBase::UpdateCellStates()
{
    // Filling the rows notes cells whose stored value has no option text. The list is emptied
    // before the pass and used after it, when the rows are complete, so it holds only the cells of
    // this pass.
    invalidCells_.clear();
    const int group = CurrentGroup();
    grid_->SetRedraw(false);
    for (int row = FirstBodyRow(); row <= LastRow(); ++row) {
        if (group != -1)
            FillRow(row, group);
        else // no group selected: the rows hold nothing
            ClearRowCells(row);
        // The colour is set after the row has been filled, because IsCellShownEditable may depend
        // on what the cells now hold.
        for (int column = grid_->FixedCols(); column < ColumnCount(); ++column)
            grid_->SetCellRangeProperty(kGridCellBackColor, row, column, row, column,
                                        IsCellShownEditable(row, column) ? kGridWhiteColor : kGridGreyColor);
    }
    ClearGridCells(invalidCells_, *grid_);
    grid_->SetRedraw(true);
}

void ZoneListBase::OnChannelChanged(int /*channel*/)
{
    UpdateCellStates();
}

void ZoneListBase::MoveToFirstCell()
{
    controller_->MoveToFirstCell();
}

// --- Cells -----------------------------------------------------------------------------------------------

int ZoneListBase::CellNumber(int row, int column) const
{
    // The cell shows one-based numbers and callers get zero-based ones: "12" gives 11. An empty
    // text, "0" and a text with anything after the digits, such as "12a", all give -1, which
    // callers take as no channel.
    const std::string text = grid_->TextMatrix(row, column);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return -1;
    return number - 1;
}

int ZoneListBase::GetRowChannel(int row) const
{
    return IsBodyRow(row) ? CellNumber(row, kListColumn) : -1;
}

int ZoneListBase::GetCurrentChannel() const
{
    return GetRowChannel(grid_->Row());
}

void ZoneListBase::ShowCheckCell(int row, int column, int value)
{
    // The cell holds the option's text as well as the picture, so copying and printing can read
    // its state. Index 0 is the off state and has no picture; a value that is not in the table is
    // noted as invalid and loses its picture.
    const ST_DISPDATA* table = ColumnOf(column).options;
    const int index = FindOptionIndex(table, value);
    if (index < 0) {
        AddInvalidCell(row, column);
        grid_->SetCellRangePicture(row, column, row, column, QPixmap());
        return;
    }
    grid_->SetTextMatrix(row, column, table[index].text);
    grid_->SetCellRangePicture(row, column, row, column, index == 0 ? QPixmap() : tick_);
}

void ZoneListBase::ShowTickCell(int row, int column, bool on)
{
    // The state is turned into the value stored in the option table, so the column must have at
    // least two options, off first and on second.
    ShowCheckCell(row, column, ColumnOf(column).options[on ? 1 : 0].value);
}

void ZoneListBase::ClearRowCells(int row)
{
    // Columns before the List column are left alone. Check cells need their picture removed as
    // well, since emptying the text does not touch it.
    for (int column = kListColumn; column < ColumnCount(); ++column) {
        grid_->SetTextMatrix(row, column, "");
        if (ColumnOf(column).kind == kGridCellTick)
            grid_->SetCellRangePicture(row, column, row, column, QPixmap());
    }
}

void ZoneListBase::RefreshRow(int row, int column)
{
    const int group = CurrentGroup();
    if (!IsBodyRow(row) || group == -1)
        return;
    if (column != kListColumn) {
        StoreCell(row, column);
        return;
    }
    // The text is copied before the store because FillRow may rewrite the cell, and
    // AfterListStored needs what was entered.
    const std::string text = grid_->TextMatrix(row, kListColumn);
    const ZoneSlotStore result = StoreSlotText(group, SlotOf(row), text);
    // A text that is not an entry changes nothing more. Other results refill the row, even when
    // nothing was written, so that the cell shows the stored member and not the entered text.
    if (result == ZoneSlotStore::NotAnEntry)
        return;
    if (result == ZoneSlotStore::Written)
        RefreshZoneMarks();
    FillRow(row, group);
    AdvanceAfterEnter();
    AfterListStored(row, text);
}

void ZoneListBase::StoreListText(int row, const std::string& text)
{
    grid_->SetTextMatrix(row, kListColumn, text);
    RefreshRow(row, kListColumn);
}

bool ZoneListBase::IsEditorOpen() const
{
    return grid_->EditWindow() != 0;
}

void ZoneListBase::AdvanceAfterEnter()
{
    // Stores made by commands and drops also come through here. Requiring an open editor and Enter
    // as its last key keeps them from moving the current row. On the last row the position stays
    // where it is.
    if (!IsEditorOpen() || lastEditKey_ != kGridKeyEnter)
        return;
    const int next = std::min(grid_->Row() + 1, LastRow());
    grid_->SetRow(next);
    grid_->ShowCell(next, kListColumn);
}

// The current row counts only when it is selected: moved by Ctrl with an arrow key it leaves the selection
// as it was, and the commands act on what the person selected.
std::vector<int> ZoneListBase::SelectedBodyRows() const
{
    std::vector<int> rows;
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        if (const int row = grid_->SelectedRow(n); IsBodyRow(row))
            rows.push_back(row);
    return rows;
}

int ZoneListBase::FirstSelectedRow() const
{
    const std::vector<int> rows = SelectedBodyRows();
    // Takes the front of the selection as its topmost row, so it relies on the grid listing
    // selected rows from top to bottom. With nothing selected the first body row stands in, which
    // gives AppendChannel and InsertChannels a target.
    return rows.empty() ? FirstBodyRow() : std::max(rows.front(), FirstBodyRow());
}

void ZoneListBase::SelectOnly(int row)
{
    // Every body row is set on or off explicitly. A row outside the body therefore clears the
    // whole selection.
    for (int other = FirstBodyRow(); other <= LastRow(); ++other)
        grid_->SetIsSelected(other, other == row);
}

void ZoneListBase::RefreshZoneMarks() const
{
    if (g_displayMode == kListLayout && neighbours_.refreshZoneMarks)
        neighbours_.refreshZoneMarks();
}

void ZoneListBase::NotifyChannelChanged(int channel) const
{
    if (g_displayMode == kZoneListLayout && neighbours_.channelChanged)
        neighbours_.channelChanged(channel);
}

void ZoneListBase::NotifyShowChannel(int channel) const
{
    if (g_displayMode == kZoneListLayout && neighbours_.showChannel)
        neighbours_.showChannel(channel);
}

// --- Editing ---------------------------------------------------------------------------------------------

void ZoneListBase::ConnectGridEvents()
{
    grid_->events.startDrag = [this](int& allowed) { OnStartDrag(allowed); };
    grid_->events.dragDrop = [this](int& effect) { OnDrop(effect); };
    grid_->events.completeDrag = [this](int& effect) { OnCompleteDrag(effect); };
    // RestoreSelection changes the selection itself and can be called again through this event;
    // its restoring_ flag ends such a nested call.
    grid_->events.selChange = [this] { RestoreSelection(); };
    grid_->events.click = [this] { OnGridClick(); };
    grid_->events.rowColChange = [this] {
        ReportCurrentColumn(TemplateId(), grid_->Col());
        if (host_ != nullptr)
            host_->ShowHelpTopic(MakeTextId(grid_->Col(), description_.templateId, kGridId),
                                 description_.templateId);
    };
}

bool ZoneListBase::IsCellEditable(int row, int column) const
{
    if (!IsBodyRow(row) || column < 0 || column >= ColumnCount())
        return false;
    if (ColumnOf(column).kind == kGridCellText)
        return CanEditCell(row, column);
    // Cells other than text can be changed only while the row's key column holds a channel, so an
    // empty slot has nothing to toggle.
    return CellNumber(row, KeyColumn()) >= 0;
}

int ZoneListBase::PrepareEdit(int /*row*/, int /*column*/, int maxLength)
{
    // Forgets the key of the previous edit, so an old Enter cannot make AdvanceAfterEnter move on
    // after this one.
    lastEditKey_ = 0;
    return maxLength;
}

// Backspace, Enter and Escape reach the editor; Tab never does; the List column takes digits only.
int ZoneListBase::FilterEditKey(int /*row*/, int column, int key)
{
    switch (key) {
    case kGridKeyBackspace:
    case kGridKeyEnter:
    case kGridKeyEscape:
        lastEditKey_ = key;
        return key;
    case kGridKeyTab:
        return 0;
    default:
        break;
    }
    lastEditKey_ = key;
    if (column == kListColumn)
        return TypedEntryKey(kZoneListEntry, key);
    return FilterTypedKey(column, key);
}

bool ZoneListBase::OpenPopup(int row, int /*column*/)
{
    OpenChannelInformation(row);
    grid_->setFocus();
    return true;
}

std::string ZoneListBase::CopyText(int row, int column)
{
    return grid_->TextMatrix(row, column);
}

void ZoneListBase::PasteText(int row, int column, const std::string& text)
{
    // Rows at or past the list's slot limit ignore a paste without any message, whatever the
    // column.
    if (row < SlotLimitRow())
        PasteIntoCell(row, column, text);
}

// --- Keys and mouse ----------------------------------------------------------------------------------------

bool ZoneListBase::HandleGridKey(QKeyEvent& event)
{
    // The keypad flag is masked out, so Delete on the numeric keypad counts as unmodified just
    // like the main key.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_F2:
    case Qt::Key_F4:
        if (!plain)
            return false;
        // The editor is closed before the zone changes, so it cannot stay open over a row that
        // then belongs to another group.
        grid_->FinishEditing(false);
        if (host_ != nullptr) {
            if (event.key() == Qt::Key_F2)
                host_->SelectNextZone();
            else
                host_->SelectPreviousZone();
        }
        return true;
    case Qt::Key_F9:
        return RunHexViewOnShiftF9(event, image_);
    default:
        break;
    }
    // While an editor is open, Delete is left to it and removes a character, not a member.
    if (IsEditorOpen() || !plain || event.key() != Qt::Key_Delete)
        return false;
    // The current row is noted before the members move up and is selected alone afterwards.
    // Pressing Delete again then removes the member that has moved into that row.
    const int current = grid_->Row();
    DeleteRows();
    SelectOnly(current);
    return true;
}

bool ZoneListBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress)
        return HandleGridKey(*static_cast<QKeyEvent*>(event));
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            ShowContextMenu(-1, -1);
        else
            ShowContextMenu(menuEvent->globalPos().x(), menuEvent->globalPos().y());
        return true;
    }
    return HPainBaseDlg::eventFilter(watched, event);
}

// --- Commands ----------------------------------------------------------------------------------------------

bool ZoneListBase::OffersInsert() const
{
    const int group = CurrentGroup();
    return !IsZoneGroup(group) || GetGroupType(group, image_) != kZoneListBaseStatusKrTrunk;
}

void ZoneListBase::ShowContextMenu(int x, int y)
{
    // Copy and Paste are enabled only while the grid has the focus, so it takes the focus before
    // the menu opens.
    grid_->setFocus();
    OnGridContextMenu(this, *grid_, x, y, [this](QMenu* menu) {
        // Set again at each opening, before the menu is built, because the answer depends on the
        // group selected now.
        g_menuNoInsert = !OffersInsert();
        BuildMenu(kMenuKindZoneList, menu);
        connect(menu, &QMenu::triggered, this,
                [this](QAction* action) { RunPaneCommand(action->data().toInt()); });
    });
}

bool ZoneListBase::IsPaneCommandEnabled(int commandId)
{
    switch (commandId) {
    case kCmdEditCopy:
    case kCmdEditPaste:
        return grid_->hasFocus() && IsBodyRow(grid_->Row());
    case kCmdZoneInsert:
        return OffersInsert() && IsBodyRow(grid_->Row());
    case kCmdZoneDelete:
        return IsBodyRow(grid_->Row());
    default:
        return false;
    }
}

bool ZoneListBase::RunPaneCommand(int commandId)
{
    // Checked again here, so a command arriving from the menu or elsewhere does nothing when its
    // conditions no longer hold.
    if (!IsPaneCommandEnabled(commandId))
        return false;
    switch (commandId) {
    case kCmdEditCopy:
        controller_->Copy();
        break;
    case kCmdEditPaste:
        controller_->Paste();
        break;
    case kCmdZoneInsert:
        InsertRows();
        break;
    case kCmdZoneDelete:
        DeleteRows();
        break;
    default:
        return false;
    }
    return true;
}

// Each selected row becomes an empty slot; the members from it on move down one row and the last one
// drops out.
void ZoneListBase::InsertRows()
{
    grid_->SetRedraw(false);
    for (int row : SelectedBodyRows()) {
        // Copying runs from the bottom up, so each text is read before its row is overwritten.
        // With A and B in selected rows 5 and 6, the first pass leaves 5 empty and moves them to 6
        // and 7; the second leaves 6 empty too and moves them to 7 and 8.
        for (int from = LastRow() - 1; from >= row; --from)
            StoreListText(from + 1, grid_->TextMatrix(from, kListColumn));
        // The hook runs after the shift and before the row is emptied, while the row still holds
        // its old member.
        AfterInsertShift();
        StoreListText(row, "");
    }
    grid_->SetRedraw(true);
}

// Each selected row's member goes; the members below move up one row, last selected row first.
void ZoneListBase::DeleteRows()
{
    std::vector<int> rows = SelectedBodyRows();
    grid_->SetRedraw(false);
    // Working upwards keeps the remaining row numbers valid. With rows 4 and 6 selected, deleting
    // 4 first would move the member of row 6 to row 5, and the wrong one would go next.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        BeforeDeleteRow(*row);
        for (int to = *row; to < LastRow(); ++to) {
            BeforeMoveUp(to);
            StoreListText(to, grid_->TextMatrix(to + 1, kListColumn));
        }
        // After the shift the last row still holds a copy of what moved up, so it is emptied. When
        // the last row itself is deleted, this is the only store.
        StoreListText(LastRow(), "");
    }
    grid_->SetRedraw(true);
}

// The base takes a pasted List number as if it were typed; other cells are the list's.
void ZoneListBase::PasteIntoCell(int row, int column, const std::string& text)
{
    if (column == kListColumn && ListTextEntry(text))
        StoreListText(row, text);
}

bool ZoneListBase::IsLastRowEmpty()
{
    // Tests the first selected row, which is the one AppendChannel writes to, or the first body
    // row when nothing is selected.
    return grid_->Rows() > kFixedRows && grid_->TextMatrix(FirstSelectedRow(), kListColumn).empty();
}

void ZoneListBase::AppendChannel(int channel)
{
    if (!AcceptsAppendedChannels() || grid_->Rows() <= kFixedRows)
        return;
    // The channel is zero-based and the List cell one-based, so channel 0 is stored as "1". A
    // member already in the row is replaced, not moved down.
    StoreListText(FirstSelectedRow(), std::to_string(channel + 1));
}

// The channels go in at the first selected row; the members there and below move down past them, and what
// would move past the last usable row drops out.
void ZoneListBase::InsertChannels(std::span<const int> channels)
{
    const int limit = SlotEndRow();
    const int first = FirstSelectedRow();
    // The inner maximum keeps the upper bound from falling below 0 when the selection starts past
    // the usable rows; std::clamp requires its bounds to be in order.
    const int count = std::clamp(static_cast<int>(channels.size()), 0, std::max(limit - first, 0));
    if (count == 0)
        return;
    grid_->SetRedraw(false);
    // With first 5, limit 20 and three channels, rows 16 down to 5 are copied to 19 down to 8, the
    // members of rows 17 to 19 drop out, and rows 5 to 7 take the new channels.
    for (int row = limit - count - 1; row >= first; --row)
        StoreListText(row + count, grid_->TextMatrix(row, kListColumn));
    for (int k = 0; k < count; ++k)
        StoreListText(first + k, std::to_string(channels[static_cast<std::size_t>(k)] + 1));
    // The row after the inserted channels becomes the selected one, so a further insert continues
    // there. When the usable rows are full, it goes back to the first row.
    const int next = first + count < limit ? first + count : FirstBodyRow();
    grid_->SetRow(next);
    SelectOnly(next);
    AfterInsertChannels();
    grid_->SetRedraw(true);
}

// --- Drag and drop -----------------------------------------------------------------------------------------

void ZoneListBase::OnStartDrag(int& /*allowedEffects*/)
{
    ChannelDragState& state = TheChannelDragState();
    state.Clear();
    state.kind = kDragZoneRows;
    state.zoneRows.fill(kNoDraggedZoneRow);
    // The array is indexed by slot and holds one-based channel numbers, so it records both where
    // each member came from and their order. Selected empty rows are left out.
    for (int row : SelectedBodyRows()) {
        const int number = CellNumber(row, kListColumn);
        const int slot = SlotOf(row);
        if (number >= 0 && IsZoneSlot(slot))
            state.zoneRows[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(number + 1);
    }
}

// A move of rows whose members do not all fit between the drop row and the last usable row changes
// nothing: writing on from the drop row would push the last ones out of the group, or into slots a group
// limited to 16 never sends to the radio.
void ZoneListBase::OnDrop(int& effect)
{
    ChannelDragState& state = TheChannelDragState();
    const int row = grid_->MouseRow();
    const int end = SlotEndRow();
    if (state.kind == kDragNone || row < FirstBodyRow() ||
        (state.kind == kDragZoneRows && DraggedMemberCount(state) > end - row)) {
        effect = 0;
        return;
    }
    grid_->SetRedraw(false);
    if (state.kind == kDragChannels) {
        int to = row;
        // Channels are written in ascending number from the drop row on, replacing the members
        // there. Unlike a move of rows, a drop with too many channels is not refused; those that
        // do not fit are left out.
        for (int channel = 0; channel < kChannelCount && to < end; ++channel)
            if (state.IsMarked(channel))
                StoreListText(to++, std::to_string(channel + 1));
        state.flags = kDragReselectSource | kDragReselectTarget;
    } else {
        // The source rows are emptied before anything is written, because the two ranges may
        // overlap. If rows 5 and 6 are dropped on row 6, emptying them afterwards would erase the
        // member just written to row 6. The numbers are kept in the drag state, so nothing is
        // lost.
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            if (state.zoneRows[static_cast<std::size_t>(slot)] != kNoDraggedZoneRow &&
                FirstBodyRow() + slot <= LastRow())
                StoreListText(FirstBodyRow() + slot, "");
        int to = row;
        // Gaps between the dragged rows close up: members from slots 2 and 7 land in two
        // neighbouring rows.
        for (std::uint16_t number : state.zoneRows)
            if (number != kNoDraggedZoneRow)
                StoreListText(to++, std::to_string(number));
        state.flags = kDragReselectTarget;
    }
    RestoreSelection();
    grid_->SetRedraw(true);
}

int ZoneListBase::DraggedMemberCount(const ChannelDragState& state)
{
    return static_cast<int>(std::count_if(state.zoneRows.begin(), state.zoneRows.end(),
                                          [](std::uint16_t number) { return number != kNoDraggedZoneRow; }));
}

// Rows moved within the list are selected at their new place once the drag is over.
void ZoneListBase::OnCompleteDrag(int& /*effect*/)
{
    // The kind must be reset first, since RestoreSelection selects moved rows only once no drag is
    // running.
    TheChannelDragState().kind = kDragNone;
    RestoreSelection();
}

// After a drop the dropped rows alone are selected from the drop row on, so the commands that follow act on
// the members where they now are, not on rows selected before or where moved members came from.
void ZoneListBase::RestoreSelection()
{
    if (restoring_)
        return;
    restoring_ = true;
    ChannelDragState& state = TheChannelDragState();
    const int mouseRow = grid_->MouseRow();
    grid_->SetRedraw(false);
    if ((state.flags & kDragReselectSource) != 0 && IsBodyRow(mouseRow)) {
        const bool dropped = (state.flags & kDragReselectTarget) != 0;
        // The target flag is cleared on the first pass, so only that pass drops the old selection.
        // While the source flag stays set, later passes just add the dropped rows again.
        state.flags &= ~kDragReselectTarget;
        grid_->SetRow(mouseRow);
        if (dropped)
            SelectOnly(mouseRow);
        const int group = CurrentGroup();
        // The limit is a row position counted from the top of the list, not from the drop row.
        // With the status bit clear, a drop on the tenth slot selects at most 11 rows.
        const int limit = IsZoneGroup(group) && GetOldGroupTypeBit(group, image_) != 0
                              ? grid_->Rows()
                              : FirstBodyRow() + kReselectRowsWithoutStatus;
        int row = mouseRow;
        for (int channel = 0; channel < kChannelCount && row < std::min(limit, grid_->Rows()); ++channel)
            if (state.IsMarked(channel))
                grid_->SetIsSelected(row++, true);
    } else if (state.kind == kDragNone && (state.flags & kDragReselectTarget) != 0 && IsBodyRow(mouseRow)) {
        state.flags &= ~kDragReselectTarget;
        grid_->SetRow(mouseRow);
        SelectOnly(mouseRow);
        int row = mouseRow;
        for (std::uint16_t number : state.zoneRows)
            if (number != kNoDraggedZoneRow && row <= LastRow())
                grid_->SetIsSelected(row++, true);
    }
    grid_->SetRedraw(true);
    restoring_ = false;
}

// --- Printing ----------------------------------------------------------------------------------------------

std::string ZoneListBase::BuildHtml(const Byte* /*image*/)
{
    // The table is made from the grid and not from the image passed in, so the page matches what
    // the list holds at that moment.
    const ZoneListPrintView view(*grid_, columns_);
    return RenderTable(view, 0, grid_->Rows() - kFixedRows, true);
}

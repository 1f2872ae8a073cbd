/*
 * Edits which channels stand in which group: a TAG for the group and, for each member slot, a
 * channel number, the channel's TAG, a scan tick and a Pri-2 tick. A zone_allocation_grid joins
 * the model with a painter: a change goes to the model first, and the cells are then redrawn from
 * what the model holds. Typed and pasted texts meet in ApplyCellText, while ticks flipped at the
 * grid come through StepCell. The layout has to be built before the zone_allocation_grid, whose
 * constructor already paints into those rows and columns. OK saves to the image, and printing
 * reads texts and ticks back from the grid.
 */
#include "zone/ui/ZoneAllocationDlg.h"

#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/EditFieldRules.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/TextNormalizers.h"
#include "share/ui/PageSupport.h"
#include "zone/ZoneAllocation.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// PrintGroups gives each group a quarter of the page width, so this number and the 25 percent
// there have to change together.
constexpr int kGroupsPerPrintTable = 4;
// The GetDisplayType values for which TAGs are shown. For other values BuildGridLayout hides the
// TAG columns and the group TAG row.
constexpr int kZoneAllocationDlgTaggedDisplayTypes[] = {2, 5, 6};
// How a tick cell is copied, pasted and printed. ApplyCellText turns down any other text for a
// tick cell.
constexpr char kCheckOnText[] = "v";
constexpr char kCheckOffText[] = "-";

// What the typed cells take: a List the number of a channel, a TAG (the group's or a channel's) tag letters;
// the key filter reads them.
constexpr GridCellEntry kAllocationListEntry{.mode = kEditModeDecimal,
                                             .typedWords = &AllocationListTypedWords};
constexpr GridCellEntry kAllocationTagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};

// A plain function, so that the constexpr column table below can hold its address and the words
// are fetched when they are needed.
std::string Pri2Step()
{
    return AllocationPri2StepWords();
}

constexpr ControlRow kZoneAllocationDlgControls[] = {
    {kIdcZoneAllocationGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

// The label column, then each group's five columns (List, TAG, SC, P2 and the separator), whose header
// row 0 names the group. Header row 1 is the title row, a body row below the group TAGs; the widths are
// the least ones.
constexpr GridColumn kAllocationLabelColumn[] = {
    {"Group No.", "CH No.", 1080, nullptr, kGridCellNumber, 0, kGridActionNone, kGridActionNone,
     kGridActionNone},
};
// The empty first header is filled in per group by ZoneAllocationColumns. The order matters beyond
// this table: PaintGroup takes the column after List as the TAG, and the help topics count the
// columns by position.
constexpr GridColumn kAllocationGroupColumns[kAllocationColumnsPerGroup] = {
    WithEntry(GridTextColumn("", "List", 720, kAllocationListLength), kAllocationListEntry),
    WithEntry(GridTextColumn("", "TAG", 1500, kAllocationTagLength), kAllocationTagEntry),
    GridTickColumn("", "SC", 480),
    StepSays(GridTickColumn("", "P2", 480), &Pri2Step),
    {"", "", 0, nullptr, kGridCellPlain, 0, kGridActionNone, kGridActionNone, kGridActionNone},
};

// The grid's help topics by group: the group TAG row, then the List, TAG, SC and P2 columns of every group.
// The group TAG row lies across the group's columns and takes a TAG's letters and length.
constexpr int kAllocationHelpGroupTag = 1;
// Topics 2 to 5 are List, TAG, SC and P2. GridHelpTopic reaches the same numbers by adding a
// column's position in its group, so the entries below have to keep the column order.
constexpr int kAllocationHelpFirstPart = 2;
constexpr GridHelpPart kAllocationHelpParts[] = {
    {kIdcZoneAllocationGrid, kAllocationHelpGroupTag, "Group TAG", "the Group TAG row, across each group",
     &kAllocationTagEntry, nullptr, &kAllocationGroupColumns[1]},
    {kIdcZoneAllocationGrid, kAllocationHelpFirstPart, "List",
     "the List column of each group: the number of the channel in each member slot", &kAllocationListEntry,
     nullptr, &kAllocationGroupColumns[0]},
    {kIdcZoneAllocationGrid, kAllocationHelpFirstPart + 1, "TAG",
     "the TAG column of each group: the TAG of the channel in each member slot", &kAllocationTagEntry,
     nullptr, &kAllocationGroupColumns[1]},
    {kIdcZoneAllocationGrid, kAllocationHelpFirstPart + 2, "SC",
     "the SC column of each group: whether the member slot takes part in scan", nullptr, nullptr,
     &kAllocationGroupColumns[2]},
    {kIdcZoneAllocationGrid, kAllocationHelpFirstPart + 3, "P2",
     "the P2 column of each group: the member slot that is the group's Pri-2 channel", nullptr, nullptr,
     &kAllocationGroupColumns[3]},
};
// With five columns to a group this is part 4. GridHelpTopic also uses it for the label column, as
// neither has a topic.
constexpr int kSeparatorPart = kAllocationColumnsPerGroup - 1;

// Each cell is a setting of its own; Space, Enter and a double click end at the grid.
constexpr GridFrame kAllocationGridFrame{.firstRow = kAllocationGroupTagRow,
                                         .lastRow = kAllocationRows - 1,
                                         .actedRows = kGridActOnCurrentRow,
                                         .actionInputsAlwaysTaken = true};

bool ShowsTags(const Byte* image)
{
    const int type = GetDisplayType(image);
    return std::find(std::begin(kZoneAllocationDlgTaggedDisplayTypes),
                     std::end(kZoneAllocationDlgTaggedDisplayTypes),
                     type) != std::end(kZoneAllocationDlgTaggedDisplayTypes);
}

int Column(int group, AllocationPart part)
{
    return AllocationColumn(group, part);
}

int SlotRow(int slot)
{
    return kAllocationFirstSlotRow + slot;
}

// The state of a tick cell is asked from the painter and not read as cell text, so copying and
// printing use this to tell the two kinds apart.
bool IsTickPart(AllocationPart part)
{
    return part == AllocationPart::Scan || part == AllocationPart::Pri2;
}

// Empty text is not a number here, so pasting an empty text into a List cell is turned down.
bool IsDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

std::span<const GridColumn> ZoneAllocationColumns()
{
    // The column rows keep bare pointers into these strings, so the names are static and are not
    // changed once built.
    static const std::array<std::string, kGroupCount> groupNames = [] {
        std::array<std::string, kGroupCount> names;
        for (int group = 0; group < kGroupCount; ++group)
            names[static_cast<std::size_t>(group)] = "Group-" + std::to_string(group + 1);
        return names;
    }();
    // One label row, then five rows per group, so an index here is also the grid's column number:
    // 1 is the List of Group-1 and 6 the List of Group-2.
    static const std::vector<GridColumn> columns = [] {
        std::vector<GridColumn> rows(std::begin(kAllocationLabelColumn), std::end(kAllocationLabelColumn));
        for (const std::string& name : groupNames)
            for (GridColumn row : kAllocationGroupColumns) {
                // The row is a copy of the template, so the shared constexpr table keeps its empty
                // header.
                row.header0 = name.c_str();
                rows.push_back(row);
            }
        return rows;
    }();
    return columns;
}

// --- The model and the grid that shows it -----------------------------------------------------------------

CZoneAllocationDlg::zone_allocation_grid::zone_allocation_grid(CVSFlexGrid& grid, const Byte* image)
    : grid_(grid)
{
    // Bound before loading, because painting a group already marks cells through the painter.
    painter.Bind(&grid);
    LoadFromImage(image);
}

void CZoneAllocationDlg::zone_allocation_grid::LoadFromImage(const Byte* image)
{
    model.LoadFromImage(image);
    // Redraw is off while the groups are painted, so the grid shows the finished result at once.
    grid_.SetRedraw(false);
    for (int group = 0; group < kGroupCount; ++group)
        PaintGroup(group);
    grid_.SetRedraw(true);
}

void CZoneAllocationDlg::zone_allocation_grid::PaintGroup(int group)
{
    const int list = Column(group, AllocationPart::List);
    const int last = Column(group, AllocationPart::Pri2);
    // The whole group starts grey, and the cells that take input are marked afterwards. That also
    // clears what an earlier load had marked.
    grid_.SetCellRangeProperty(kGridCellBackColor, kAllocationGroupTagRow, list, kAllocationRows - 1, last,
                               kGridGreyColor);
    const bool shown = model.IsGroupShown(group);
    // A group that is not shown gets a single blank as its TAG, and its cells stay grey and empty.
    ShowGroupTag(group, shown ? model.GroupTag(group) : " ");
    if (shown)
        for (int col = list; col <= last; ++col)
            painter.MarkCellEditable(kAllocationGroupTagRow, col);
    // Slots at or past the model's member count are emptied and left grey, just like the slots of
    // a group that is not shown.
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        const bool inUse = shown && slot < model.MemberCount();
        if (!inUse) {
            for (int col = list; col <= last; ++col)
                grid_.SetTextMatrix(SlotRow(slot), col, "");
            continue;
        }
        // This has to come before the empty-slot case below, which greys the TAG again. An open
        // empty slot thus ends with its List cell alone marked, so a channel must be entered
        // before its TAG or ticks can be changed.
        if (model.IsSlotOpen(group, slot)) {
            painter.MarkCellEditable(SlotRow(slot), list);
            painter.MarkCellEditable(SlotRow(slot), list + 1);
        }
        if (model.Member(group, slot) == kEmptyGroupSlot)
            ClearSlotCells(group, slot);
        else
            ShowSlot(group, slot);
        ShowChecks(group, slot);
    }
}

// The group TAG stands in each of the group's four cells of its row, which merge into one.
void CZoneAllocationDlg::zone_allocation_grid::ShowGroupTag(int group, const std::string& text)
{
    for (int col = Column(group, AllocationPart::List); col <= Column(group, AllocationPart::Pri2); ++col)
        grid_.SetTextMatrix(kAllocationGroupTagRow, col, text);
}

void CZoneAllocationDlg::zone_allocation_grid::ShowChecks(int group, int slot)
{
    painter.SetCellTick(SlotRow(slot), Column(group, AllocationPart::Scan), model.IsScanOn(group, slot));
    painter.SetCellTick(SlotRow(slot), Column(group, AllocationPart::Pri2), model.IsPri2On(group, slot));
}

void CZoneAllocationDlg::zone_allocation_grid::ShowSlot(int group, int slot)
{
    const int row = SlotRow(slot);
    const int channel = model.Member(group, slot);
    // The List cell is not marked here because PaintGroup has done so and ClearSlotCells leaves it
    // alone. In one-group mode the P2 cell is left unmarked.
    if (model.IsSlotOpen(group, slot)) {
        painter.MarkCellEditable(row, Column(group, AllocationPart::Tag));
        painter.MarkCellEditable(row, Column(group, AllocationPart::Scan));
        if (!model.IsOneGroupMode())
            painter.MarkCellEditable(row, Column(group, AllocationPart::Pri2));
    }
    // Channels count from 0 in the model and from 1 on the screen: channel 0 shows as "1".
    grid_.SetTextMatrix(row, Column(group, AllocationPart::List), std::to_string(channel + 1));
    grid_.SetTextMatrix(row, Column(group, AllocationPart::Tag), model.ChannelTag(channel));
}

// Greys TAG, SC and P2 but not List, so a new channel number can still be typed into the emptied
// slot.
void CZoneAllocationDlg::zone_allocation_grid::ClearSlotCells(int group, int slot)
{
    const int row = SlotRow(slot);
    grid_.SetTextMatrix(row, Column(group, AllocationPart::List), "");
    grid_.SetTextMatrix(row, Column(group, AllocationPart::Tag), "");
    for (AllocationPart part : {AllocationPart::Tag, AllocationPart::Scan, AllocationPart::Pri2})
        painter.SetCellGrey(row, Column(group, part));
}

void CZoneAllocationDlg::zone_allocation_grid::AssignSlot(int group, int slot, int channel)
{
    if (!model.AssignSlot(group, slot, channel))
        return;
    // The slot is read back from the model and not taken from the channel argument, since an
    // accepted assignment can also leave the slot empty.
    if (model.Member(group, slot) == kEmptyGroupSlot)
        ClearSlotCells(group, slot);
    else
        ShowSlot(group, slot);
}

// A group has one Pri-2 slot, so setting the mark on one slot can take it from another. All member
// slots are therefore redrawn, while SetScan redraws just its own.
void CZoneAllocationDlg::zone_allocation_grid::TogglePri2(int group, int slot)
{
    model.TogglePri2(group, slot);
    for (int other = 0; other < model.MemberCount(); ++other)
        ShowChecks(group, other);
}

void CZoneAllocationDlg::zone_allocation_grid::SetScan(int group, int slot, bool on)
{
    model.SetScan(group, slot, on);
    ShowChecks(group, slot);
}

void CZoneAllocationDlg::zone_allocation_grid::SetGroupTag(int group, const std::string& text)
{
    model.SetGroupTag(group, text);
    // Shows the TAG as the model now holds it, which need not be the text that was passed in.
    ShowGroupTag(group, model.GroupTag(group));
}

// The TAG belongs to the channel, so every place that shows the channel shows the new TAG.
void CZoneAllocationDlg::zone_allocation_grid::SetChannelTag(int group, int slot, const std::string& text)
{
    // An empty slot has no channel that could carry a TAG, so nothing happens.
    const int channel = model.Member(group, slot);
    if (channel == kEmptyGroupSlot)
        return;
    model.SetChannelTag(channel, text);
    // A channel may stand in several groups: if it is in slot 0 of Group-1 and slot 4 of Group-3,
    // both TAG cells change. Places in groups not shown, or outside the slot range, are skipped
    // because they have no cell to write to.
    for (const regist_loc& place : model.Places(channel))
        if (model.IsGroupShown(place.group) && place.slot >= 0 && place.slot < kGroupSlotCount)
            grid_.SetTextMatrix(SlotRow(place.slot), Column(place.group, AllocationPart::Tag),
                                model.ChannelTag(channel));
}

// --- The dialog -------------------------------------------------------------------------------------------

CZoneAllocationDlg::CZoneAllocationDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kZoneAllocationDlgControls, kIdcZoneAllocationGrid,
                   QStringLiteral("Group Allocation"), parent),
      image_(image)
{
    BuildGridLayout();
    allocation_ = std::make_unique<zone_allocation_grid>(*grid_, image_);
}

CZoneAllocationDlg::~CZoneAllocationDlg() = default;

void CZoneAllocationDlg::BuildGridLayout()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kAllocationCols);
    grid_->SetRows(kAllocationRows);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    // The group number and the group TAG each show once across their group.
    grid_->SetMergeCells(kGridMergeFree);
    // Free merging joins neighbours with equal text in the rows switched on here. Slot rows are
    // left out, so equal values side by side stay separate cells.
    grid_->SetMergeRow(kAllocationGroupRow, true);
    grid_->SetMergeRow(kAllocationGroupTagRow, true);
    const std::span<const GridColumn> columns = ZoneAllocationColumns();
    // The grid has one fixed row, so one header row is laid out here; the second header text goes
    // into the body title row in the loop below.
    ControlGrid(columns, kAllocationGridFrame, *this).LayOutColumns(1);
    grid_->SetTextMatrix(kAllocationGroupTagRow, 0, "Group TAG");
    for (int col = 0; col < kAllocationCols; ++col) {
        grid_->SetTextMatrix(kAllocationTitleRow, col, columns[static_cast<std::size_t>(col)].header1);
        grid_->SetFixedAlignment(col, kGridAlignCenterCenter);
        if (col > 0)
            grid_->SetColAlignment(col, kGridAlignCenterCenter);
    }
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        grid_->SetTextMatrix(SlotRow(slot), 0, "No." + std::to_string(slot + 1));
    // The title row is a body row and gets its grey by hand, from column 1 on because column 0 is
    // fixed.
    grid_->SetCellRangeProperty(kGridCellBackColor, kAllocationTitleRow, 1, kAllocationTitleRow,
                                kAllocationCols - 1, kGridGreyColor);
    // The model has not filled the grid yet, so just headings and row labels are measured. The
    // least widths are what leaves room for numbers and TAGs.
    FitColumnWidths();
    // The columns are hidden and not removed, so the column numbers are the same for every radio.
    // PrintGroups looks at the hidden row to decide whether to print TAGs.
    if (!ShowsTags(image_)) {
        for (int group = 0; group < kGroupCount; ++group)
            grid_->SetColHidden(Column(group, AllocationPart::Tag), true);
        grid_->SetRowHidden(kAllocationGroupTagRow, true);
    }
    grid_->SetRedraw(true);
}

// Wide enough for the texts and never narrower than the column rows say; separators (0 wide) take no room.
void CZoneAllocationDlg::FitColumnWidths()
{
    grid_->AutoSizeColumns();
    const std::span<const GridColumn> columns = ZoneAllocationColumns();
    for (int col = 0; col < kAllocationCols; ++col) {
        const int least = columns[static_cast<std::size_t>(col)].width;
        // For List, whose least width is 720, a measured 500 becomes 720 and a measured 900 stays.
        // A separator goes back to 0 whatever was measured.
        grid_->SetColWidth(col, least == 0 ? 0 : std::max(grid_->ColWidth(col), least));
    }
}

// Returns whether the text was taken. Cells that the painter does not hold as editable are turned
// down first, so a paste over several cells passes by the locked ones.
bool CZoneAllocationDlg::ApplyCellText(int row, int col, const std::string& text, bool pasted)
{
    if (!allocation_->painter.IsCellEditable(row, col))
        return false;
    const AllocationCell cell = allocation_->HitTest(row, col);
    const bool checkText = text == kCheckOnText || text == kCheckOffText;
    switch (cell.part) {
    case AllocationPart::GroupTag:
        allocation_->SetGroupTag(cell.group, TypedTagText(text));
        return true;
    case AllocationPart::List:
        // Pasted text has not gone through the key filter, so it has to prove to be digits here.
        // Typed text goes on as it is, even when empty.
        if (pasted && !IsDigits(text))
            return false;
        allocation_->AssignSlot(cell.group, cell.slot, allocation_->model.ChannelFromListText(text));
        return true;
    case AllocationPart::Tag:
        allocation_->SetChannelTag(cell.group, cell.slot, TypedTagText(text));
        return true;
    case AllocationPart::Scan:
        // Ticks are set from text by pasting alone, and then just from "v" or "-"; a typed text
        // does not change them.
        if (!pasted || !checkText)
            return false;
        allocation_->SetScan(cell.group, cell.slot, text == kCheckOnText);
        return true;
    case AllocationPart::Pri2:
        if (!pasted || !checkText)
            return false;
        // The model offers a toggle and no plain set, so the present state is compared first.
        // Without that, pasting "v" on the slot that already has the mark would remove it.
        if (allocation_->model.IsPri2On(cell.group, cell.slot) != (text == kCheckOnText))
            allocation_->TogglePri2(cell.group, cell.slot);
        return true;
    default:
        return false;
    }
}

// --- The cells' rules ------------------------------------------------------------------------------------

bool CZoneAllocationDlg::IsCellEditable(int row, int col) const
{
    return allocation_->painter.IsCellEditable(row, col);
}

// The group TAG stands in the List, TAG, SC and P2 columns but takes a TAG's length.
int CZoneAllocationDlg::PrepareEdit(int row, int col, int maxLength)
{
    return allocation_->HitTest(row, col).part == AllocationPart::GroupTag ? kAllocationTagLength : maxLength;
}

const GridCellEntry* CZoneAllocationDlg::CellEntry(int row, int col, const GridCellEntry* columnEntry) const
{
    return allocation_->HitTest(row, col).part == AllocationPart::GroupTag ? &kAllocationTagEntry
                                                                           : columnEntry;
}

// Backspace, Enter and Escape reach the editor; Tab never does; a List takes digits only.
int CZoneAllocationDlg::FilterEditKey(int row, int col, int key)
{
    if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
        return key;
    if (key == kGridKeyTab)
        return 0;
    // HitTest decides, not the column: the group TAG row also crosses the List column, and there
    // it takes TAG letters instead of digits.
    return TypedEntryKey(allocation_->HitTest(row, col).part == AllocationPart::List ? kAllocationListEntry
                                                                                     : kAllocationTagEntry,
                         key);
}

void CZoneAllocationDlg::CommitEdit(int row, int col)
{
    // The edited text is read from the cell itself and marked as typed, not pasted.
    ApplyCellText(row, col, grid_->TextMatrix(row, col), false);
}

bool CZoneAllocationDlg::StepCell(int row, int col)
{
    // Cells that hold no tick are left as they are, and the step still returns true.
    const AllocationCell cell = allocation_->HitTest(row, col);
    if (cell.part == AllocationPart::Scan)
        allocation_->SetScan(cell.group, cell.slot, !allocation_->model.IsScanOn(cell.group, cell.slot));
    else if (cell.part == AllocationPart::Pri2)
        allocation_->TogglePri2(cell.group, cell.slot);
    return true;
}

std::string CZoneAllocationDlg::CopyText(int row, int col)
{
    // Ticks are copied as the same two texts that ApplyCellText accepts, so a copied tick can be
    // pasted onto another slot.
    if (IsTickPart(allocation_->HitTest(row, col).part))
        return allocation_->painter.IsCellTicked(row, col) ? kCheckOnText : kCheckOffText;
    return grid_->TextMatrix(row, col);
}

void CZoneAllocationDlg::PasteText(int row, int col, const std::string& text)
{
    ApplyCellText(row, col, text, true);
}

// --- Opening, OK and help -------------------------------------------------------------------------------

void CZoneAllocationDlg::RefreshGrid()
{
    // Reads the image again without saving first, so edits that have not gone through OK are not
    // carried over.
    allocation_->LoadFromImage(image_);
}

void CZoneAllocationDlg::OnInitControls()
{
    BuildMenu(kMenuKindPage, GridEditPopup(&MenuBar()));
}

void CZoneAllocationDlg::OnInitGrid()
{
    for (int group = 0; group < kGroupCount; ++group)
        grid_->SetColWidth(Column(group, AllocationPart::Pri2) + 1, 0); // a stored width never shows one
    // The cursor starts on the List cell of the first slot of Group-1, below the title and group
    // TAG rows.
    grid_->SetRow(kAllocationFirstSlotRow);
    grid_->SetCol(1);
}

void CZoneAllocationDlg::OnOK()
{
    // Saving comes before EndDialog, so the image is complete when the caller gets control back.
    allocation_->SaveToImage(image_);
    EndDialog(kIdOk);
}

// The grid's topics tell the group TAG row and the four kinds of slot column apart.
int CZoneAllocationDlg::GridHelpTopic() const
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    // Column 8 gives (8 - 1) % 5 = 2, the SC column, and so topic 4. The label column has no place
    // in this count and is treated as a separator.
    const int part = col > 0 ? (col - 1) % kAllocationColumnsPerGroup : kSeparatorPart;
    // The group TAG row is tested first and gives topic 1 in any column. The separators, the label
    // column and the group number row otherwise keep topic 0, the grid as a whole.
    int group = 0;
    if (row == kAllocationGroupTagRow)
        group = kAllocationHelpGroupTag;
    else if (row >= kAllocationTitleRow && row < kAllocationRows && part != kSeparatorPart)
        group = kAllocationHelpFirstPart + part;
    return MakeTextId(group, kDialogId, kIdcZoneAllocationGrid);
}

// --- Printing ---------------------------------------------------------------------------------------------

// Each call prints the next four groups in use; the first also prints the caption.
std::string CZoneAllocationDlg::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    std::string out;
    // The first call of a run resets the chunk counter; calls without createWindow continue from
    // where the last one stopped.
    if (createWindow) {
        CreateWindowForPrint();
        printChunk_ = 0;
        out += RenderPrintCaption();
    }
    // A cleared allocation bit means that the group is in use. The list comes from the image
    // passed in but the texts come from the grid, so both have to describe the same data.
    std::vector<int> used;
    for (int group = 0; group < kGroupCount; ++group)
        if (GetFlashBitMsb(group, kGroupAllocationBits, image) == 0)
            used.push_back(group);
    // The counter moves on after its value is used. Ten groups in use print as 4, 4 and 2 over
    // three calls.
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(printChunk_++, kGroupsPerPrintTable, static_cast<int>(used.size()));
    // With no group in use there is no table, and the output is at most the caption.
    if (chunk.count > 0)
        out += PrintGroups(std::span<const int>(used).subspan(static_cast<std::size_t>(chunk.first),
                                                              static_cast<std::size_t>(chunk.count)));
    if (more != nullptr)
        *more = chunk.more;
    return out;
}

std::string CZoneAllocationDlg::PrintGroups(std::span<const int> groups) const
{
    // Follows what the grid shows, so the printed columns match the screen. A group then spans
    // four columns with TAGs and three without.
    const bool tags = !grid_->RowHidden(kAllocationGroupTagRow);
    std::vector<AllocationPart> parts{AllocationPart::List};
    if (tags)
        parts.push_back(AllocationPart::Tag);
    parts.insert(parts.end(), {AllocationPart::Scan, AllocationPart::Pri2});
    const std::string span = "colspan=\"" + std::to_string(parts.size()) + "\"";
    std::string out;
    // Two groups take 50 percent and four take 100, so a last table with fewer groups keeps the
    // same column width.
    HtmlTag table(out, "table", "width=\"" + std::to_string(25 * static_cast<int>(groups.size())) + "%\"");
    const auto headerRow = [&](int row, bool spanned) {
        HtmlTag tr(out, "tr");
        {
            // The inner braces end this tag before the cells of the groups begin.
            HtmlTag th(out, "th");
            out += TextToHtml(grid_->TextMatrix(row, 0));
        }
        for (int group : groups) {
            // One cell is printed for the whole group and read from its List column, which is
            // enough because the group's name and TAG stand in all four of its cells.
            if (spanned) {
                HtmlTag th(out, "th", span);
                out += TextToHtml(grid_->TextMatrix(row, Column(group, AllocationPart::List)));
                continue;
            }
            for (AllocationPart part : parts) {
                HtmlTag th(out, "th");
                out += TextToHtml(grid_->TextMatrix(row, Column(group, part)));
            }
        }
    };
    headerRow(kAllocationGroupRow, true);
    if (tags)
        headerRow(kAllocationGroupTagRow, true);
    headerRow(kAllocationTitleRow, false);
    // All slot rows are printed, including those past the model's member count, whose empty cells
    // come out as dashes.
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        HtmlTag tr(out, "tr");
        {
            HtmlTag td(out, "td");
            out += EscapeHtml(grid_->TextMatrix(SlotRow(slot), 0));
        }
        for (int group : groups) {
            for (AllocationPart part : parts) {
                HtmlTag td(out, "td");
                const int col = Column(group, part);
                std::string text = grid_->TextMatrix(SlotRow(slot), col);
                // The cell text does not tell whether a tick is set, so it is replaced by the
                // painter's answer.
                if (IsTickPart(part))
                    text =
                        allocation_->painter.IsCellTicked(SlotRow(slot), col) ? kCheckOnText : kCheckOffText;
                // Both an empty text and a blank one print as a dash, so no table cell is left
                // without content.
                out += text.empty() ? "-" : EscapeHtml(DashIfBlank(text));
            }
        }
    }
    return out;
}

const PageTables& ZoneAllocationTables()
{
    static const PageTables tables{.name = "ZoneAllocation",
                                   .formId = kZoneAllocationFormId,
                                   .controls = kZoneAllocationDlgControls,
                                   .gridHelpParts = kAllocationHelpParts};
    return tables;
}

std::unique_ptr<TableDialog> CreateZoneAllocationDlg(std::uint8_t* image, QWidget* parent)
{
    // The dialog keeps this pointer for reloading and for OK, so the image has to live at least as
    // long as the dialog.
    return std::make_unique<CZoneAllocationDlg>(image, parent);
}

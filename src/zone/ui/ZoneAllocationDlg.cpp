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

#include <algorithm>
#include <cctype>

namespace {

constexpr int kGroupsPerPrintTable = 4;
constexpr int kZoneAllocationDlgTaggedDisplayTypes[] = {2, 5, 6};
constexpr char kCheckOnText[] = "v";
constexpr char kCheckOffText[] = "-";

constexpr ControlRow kZoneAllocationDlgControls[] = {
    {kIdcZoneAllocationGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

// The least width in twips and the title of the label column and of each group's five columns (List, TAG,
// SC, P2 and the separator, which stays 0 wide), ended by -1.
struct ZoneAllocationColumn {
    int width;
    const char* title;
};
constexpr ZoneAllocationColumn ZoneAllocationColumnTable[] = {
    {1080, "CH No."}, {720, "List"}, {1500, "TAG"}, {480, "SC"}, {480, "P2"}, {0, ""}, {-1, nullptr},
};
constexpr int kSeparatorPart = kAllocationColumnsPerGroup - 1;

const ZoneAllocationColumn& ColumnRow(int col)
{
    return ZoneAllocationColumnTable[col == 0 ? 0 : 1 + (col - 1) % kAllocationColumnsPerGroup];
}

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

bool IsTextPart(AllocationPart part)
{
    return part == AllocationPart::GroupTag || part == AllocationPart::List || part == AllocationPart::Tag;
}

bool IsDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

// --- The model and the grid that shows it -----------------------------------------------------------------

CZoneAllocationDlg::zone_allocation_grid::zone_allocation_grid(CVSFlexGrid& grid, const Byte* image)
    : grid_(grid)
{
    painter.Bind(&grid);
    LoadFromImage(image);
}

void CZoneAllocationDlg::zone_allocation_grid::LoadFromImage(const Byte* image)
{
    model.LoadFromImage(image);
    grid_.SetRedraw(false);
    for (int group = 0; group < kGroupCount; ++group)
        PaintGroup(group);
    grid_.SetRedraw(true);
}

void CZoneAllocationDlg::zone_allocation_grid::PaintGroup(int group)
{
    const int list = Column(group, AllocationPart::List);
    const int last = Column(group, AllocationPart::Pri2);
    grid_.SetCellRangeProperty(kGridCellBackColor, kAllocationGroupTagRow, list, kAllocationRows - 1, last,
                               kGridGreyColor);
    const bool shown = model.IsGroupShown(group);
    grid_.SetTextMatrix(kAllocationGroupTagRow, list, shown ? model.GroupTag(group) : " ");
    if (shown)
        painter.MarkCellEditable(kAllocationGroupTagRow, list);
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        const bool inUse = shown && slot < model.MemberCount();
        if (!inUse) {
            for (int col = list; col <= last; ++col)
                grid_.SetTextMatrix(SlotRow(slot), col, "");
            continue;
        }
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

void CZoneAllocationDlg::zone_allocation_grid::ShowChecks(int group, int slot)
{
    painter.SetCellTick(SlotRow(slot), Column(group, AllocationPart::Scan), model.IsScanOn(group, slot));
    painter.SetCellTick(SlotRow(slot), Column(group, AllocationPart::Pri2), model.IsPri2On(group, slot));
}

void CZoneAllocationDlg::zone_allocation_grid::ShowSlot(int group, int slot)
{
    const int row = SlotRow(slot);
    const int channel = model.Member(group, slot);
    if (model.IsSlotOpen(group, slot)) {
        painter.MarkCellEditable(row, Column(group, AllocationPart::Tag));
        painter.MarkCellEditable(row, Column(group, AllocationPart::Scan));
        if (!model.IsOneGroupMode())
            painter.MarkCellEditable(row, Column(group, AllocationPart::Pri2));
    }
    grid_.SetTextMatrix(row, Column(group, AllocationPart::List), std::to_string(channel + 1));
    grid_.SetTextMatrix(row, Column(group, AllocationPart::Tag), model.ChannelTag(channel));
}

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
    if (model.Member(group, slot) == kEmptyGroupSlot)
        ClearSlotCells(group, slot);
    else
        ShowSlot(group, slot);
}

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
    grid_.SetTextMatrix(kAllocationGroupTagRow, Column(group, AllocationPart::List), model.GroupTag(group));
}

// The TAG belongs to the channel, so every place that shows the channel shows the new TAG.
void CZoneAllocationDlg::zone_allocation_grid::SetChannelTag(int group, int slot, const std::string& text)
{
    const int channel = model.Member(group, slot);
    if (channel == kEmptyGroupSlot)
        return;
    model.SetChannelTag(channel, text);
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
    ConnectGridEvents();
}

CZoneAllocationDlg::~CZoneAllocationDlg() = default;

void CZoneAllocationDlg::BuildGridLayout()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kAllocationCols);
    grid_->SetRows(kAllocationRows);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(kAllocationGroupRow, true);
    grid_->SetTextMatrix(kAllocationGroupRow, 0, "Group No.");
    grid_->SetTextMatrix(kAllocationGroupTagRow, 0, "Group TAG");
    grid_->SetTextMatrix(kAllocationTitleRow, 0, ColumnRow(0).title);
    grid_->SetFixedAlignment(0, kGridAlignCenterCenter);
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        grid_->SetTextMatrix(SlotRow(slot), 0, "No." + std::to_string(slot + 1));
    for (int group = 0; group < kGroupCount; ++group) {
        for (int part = 0; part < kAllocationColumnsPerGroup; ++part) {
            const int col = 1 + kAllocationColumnsPerGroup * group + part;
            grid_->SetTextMatrix(kAllocationGroupRow, col, "Group-" + std::to_string(group + 1));
            grid_->SetTextMatrix(kAllocationTitleRow, col, ColumnRow(col).title);
            grid_->SetColAlignment(col, kGridAlignCenterCenter);
            grid_->SetFixedAlignment(col, kGridAlignCenterCenter);
        }
    }
    grid_->SetCellRangeProperty(kGridCellBackColor, kAllocationTitleRow, 1, kAllocationTitleRow,
                                kAllocationCols - 1, kGridGreyColor);
    FitColumnWidths();
    if (!ShowsTags(image_)) {
        for (int group = 0; group < kGroupCount; ++group)
            grid_->SetColHidden(Column(group, AllocationPart::Tag), true);
        grid_->SetRowHidden(kAllocationGroupTagRow, true);
    }
    grid_->SetRedraw(true);
}

// Wide enough for the texts and never narrower than the table says; separators take no room.
void CZoneAllocationDlg::FitColumnWidths()
{
    grid_->AutoSizeColumns();
    for (int col = 0; col < kAllocationCols; ++col) {
        const bool separator = col > 0 && (col - 1) % kAllocationColumnsPerGroup == kSeparatorPart;
        grid_->SetColWidth(col, separator ? 0 : std::max(grid_->ColWidth(col), ColumnRow(col).width));
    }
}

void CZoneAllocationDlg::ConnectGridEvents()
{
    grid_->events.startEdit = [this](int row, int col, bool& cancel) {
        const AllocationCell cell = allocation_->HitTest(row, col);
        if (!IsTextPart(cell.part) || !allocation_->painter.IsCellEditable(row, col)) {
            cancel = true;
            return;
        }
        grid_->SetEditMaxLength(cell.part == AllocationPart::List ? kAllocationListLength
                                                                  : kAllocationTagLength);
        grid_->SetComboList("");
    };
    grid_->events.keyPressEdit = [this](int row, int col, int& key) {
        if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
            return;
        if (key == kGridKeyTab)
            key = 0;
        else if (allocation_->HitTest(row, col).part == AllocationPart::List)
            key = key > 0 && key < 128 && std::isdigit(key) ? key : 0;
        else
            key = FilterTagKey(key);
    };
    grid_->events.afterEdit = [this](int row, int col) {
        ApplyCellText(row, col, grid_->TextMatrix(row, col), false);
    };
}

bool CZoneAllocationDlg::ApplyCellText(int row, int col, const std::string& text, bool pasted)
{
    if (!allocation_->painter.IsCellEditable(row, col))
        return false;
    const AllocationCell cell = allocation_->HitTest(row, col);
    const bool checkText = text == kCheckOnText || text == kCheckOffText;
    switch (cell.part) {
    case AllocationPart::GroupTag:
        if (pasted && !AcceptsTagText(text))
            return false;
        allocation_->SetGroupTag(cell.group, text);
        return true;
    case AllocationPart::List:
        if (pasted && !IsDigits(text))
            return false;
        allocation_->AssignSlot(cell.group, cell.slot, allocation_->model.ChannelFromListText(text));
        return true;
    case AllocationPart::Tag:
        if (pasted && !AcceptsTagText(text))
            return false;
        allocation_->SetChannelTag(cell.group, cell.slot, text);
        return true;
    case AllocationPart::Scan:
        if (!pasted || !checkText)
            return false;
        allocation_->SetScan(cell.group, cell.slot, text == kCheckOnText);
        return true;
    case AllocationPart::Pri2:
        if (!pasted || !checkText)
            return false;
        if (allocation_->model.IsPri2On(cell.group, cell.slot) != (text == kCheckOnText))
            allocation_->TogglePri2(cell.group, cell.slot);
        return true;
    default:
        return false;
    }
}

void CZoneAllocationDlg::OnCellAction()
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    if (!allocation_->painter.IsCellEditable(row, col))
        return;
    const AllocationCell cell = allocation_->HitTest(row, col);
    if (IsTextPart(cell.part))
        grid_->EditCell();
    else if (cell.part == AllocationPart::Scan)
        allocation_->SetScan(cell.group, cell.slot, !allocation_->model.IsScanOn(cell.group, cell.slot));
    else if (cell.part == AllocationPart::Pri2)
        allocation_->TogglePri2(cell.group, cell.slot);
}

void CZoneAllocationDlg::OnEditCopy()
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    const AllocationCell cell = allocation_->HitTest(row, col);
    if (cell.part == AllocationPart::Scan || cell.part == AllocationPart::Pri2)
        CopyTextToClipboard(allocation_->painter.IsCellTicked(row, col) ? kCheckOnText : kCheckOffText);
    else
        CopyTextToClipboard(grid_->TextMatrix(row, col));
}

void CZoneAllocationDlg::OnEditPaste()
{
    ApplyCellText(grid_->Row(), grid_->Col(), GetClipboardText(), true);
}

void CZoneAllocationDlg::RefreshGrid()
{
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
    grid_->SetRow(kAllocationFirstSlotRow);
    grid_->SetCol(1);
}

bool CZoneAllocationDlg::OnGridAction()
{
    OnCellAction();
    return true;
}

void CZoneAllocationDlg::OnOK()
{
    allocation_->SaveToImage(image_);
    EndDialog(kIdOk);
}

// The grid's topics tell the group TAG row and the four kinds of slot column apart.
int CZoneAllocationDlg::GridHelpTopic() const
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    const int part = col > 0 ? (col - 1) % kAllocationColumnsPerGroup : kSeparatorPart;
    int group = 0;
    if (row == kAllocationGroupTagRow)
        group = 1;
    else if (row >= kAllocationTitleRow && row < kAllocationRows && part != kSeparatorPart)
        group = 2 + part;
    return MakeTextId(group, kDialogId, kIdcZoneAllocationGrid);
}

// --- Printing ---------------------------------------------------------------------------------------------

// Each call prints the next four groups in use; the first also prints the caption.
std::string CZoneAllocationDlg::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        nextPrintGroup_ = 0;
        out += RenderPrintCaption();
    }
    std::vector<int> groups;
    int group = nextPrintGroup_;
    for (; group < kGroupCount && static_cast<int>(groups.size()) < kGroupsPerPrintTable; ++group)
        if (GetFlashBitMsb(group, kGroupAllocationBits, image) == 0)
            groups.push_back(group);
    nextPrintGroup_ = group;
    if (!groups.empty())
        out += PrintGroups(groups);
    bool remain = false;
    for (; group < kGroupCount && !remain; ++group)
        remain = GetFlashBitMsb(group, kGroupAllocationBits, image) == 0;
    if (more != nullptr)
        *more = remain;
    return out;
}

std::string CZoneAllocationDlg::PrintGroups(const std::vector<int>& groups) const
{
    const bool tags = !grid_->RowHidden(kAllocationGroupTagRow);
    std::vector<AllocationPart> parts{AllocationPart::List};
    if (tags)
        parts.push_back(AllocationPart::Tag);
    parts.insert(parts.end(), {AllocationPart::Scan, AllocationPart::Pri2});
    const std::string span = "colspan=\"" + std::to_string(parts.size()) + "\"";
    std::string out;
    HtmlTag table(out, "table", "width=\"" + std::to_string(25 * static_cast<int>(groups.size())) + "%\"");
    const auto headerRow = [&](int row, bool spanned) {
        HtmlTag tr(out, "tr");
        {
            HtmlTag th(out, "th");
            out += TextToHtml(grid_->TextMatrix(row, 0));
        }
        for (int group : groups) {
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
                if (part == AllocationPart::Scan || part == AllocationPart::Pri2)
                    text =
                        allocation_->painter.IsCellTicked(SlotRow(slot), col) ? kCheckOnText : kCheckOffText;
                out += text.empty() ? "-" : EscapeHtml(DashIfBlank(text));
            }
        }
    }
    return out;
}

const PageTables& ZoneAllocationTables()
{
    static const PageTables tables{
        .name = "ZoneAllocation", .formId = kZoneAllocationFormId, .controls = kZoneAllocationDlgControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateZoneAllocationDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CZoneAllocationDlg>(image, parent);
}

#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"

#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

#include <QApplication>

#include <algorithm>

namespace {

constexpr ControlRow kControls[] = {
    {kIdcMdc1200SystemGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kPrintTickColumns[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 22, 23, 25, -1};
constexpr int kPrintRowsPerChunk = 16;
constexpr int kFirstHalfLastColumn = 16;

// The merged cells of the three header rows; every other header cell is covered by one of them.
constexpr Mdc1200HeaderCell kHeaderPlan[] = {
    {0, 0, 3, 1},  {0, 1, 3, 1},  {0, 2, 3, 1},  {0, 3, 3, 1},  {0, 4, 3, 1},  {0, 5, 1, 4},  {0, 9, 3, 1},
    {0, 10, 3, 1}, {0, 11, 1, 6}, {0, 17, 3, 1}, {0, 18, 1, 2}, {0, 20, 1, 2}, {0, 22, 3, 1}, {0, 23, 3, 1},
    {0, 24, 3, 1}, {0, 25, 1, 2}, {0, 27, 3, 1}, {0, 28, 3, 1}, {0, 29, 3, 1}, {0, 30, 3, 1}, {0, 31, 3, 1},
    {0, 32, 3, 1}, {1, 5, 2, 1},  {1, 6, 2, 1},  {1, 7, 2, 1},  {1, 8, 2, 1},  {1, 11, 2, 1}, {1, 12, 2, 1},
    {1, 13, 2, 1}, {1, 14, 2, 1}, {1, 15, 2, 1}, {1, 16, 2, 1}, {1, 18, 2, 1}, {1, 19, 2, 1}, {1, 20, 2, 1},
    {1, 21, 2, 1}, {1, 25, 2, 1}, {1, 26, 2, 1},
};

int SystemOf(int row)
{
    return row - kMdc1200SysFirstRow;
}

} // namespace

CMDC1200AdvSysDlg::CMDC1200AdvSysDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kControls,
                   {kIdcMdc1200SystemGrid, kMdc1200SysFirstRow, kMdc1200SysLastRow, kMdc1200SysCols},
                   QStringLiteral("MDC1200 System(Expert)"), image, parent)
{
    SetUpGrid();
}

CMDC1200AdvSysDlg::~CMDC1200AdvSysDlg() = default;

void CMDC1200AdvSysDlg::LocalizeTables()
{
    BuildGeneratedSystemTables();
    for (const Mdc1200SystemColumnInfo& column : kSystemGridColumns) {
        if (column.table == nullptr)
            continue;
        const int control = SystemColumnTextControl(static_cast<int>(&column - kSystemGridColumns));
        SaveOriginalTexts(column.table());
        LocalizeTable(column.table(), MakeTextId(0, kDialogId, control));
    }
}

void CMDC1200AdvSysDlg::SetUpGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kMdc1200SysCols);
    grid_->SetRows(kMdc1200SysRows);
    grid_->SetFixedRows(kMdc1200SysFixedRows);
    grid_->SetFixedCols(0);
    const int titleId = MakeTextId(0, kDialogId, kIdcMdc1200SystemGrid);
    for (int column = 0; column < kMdc1200SysCols; ++column) {
        const Mdc1200SystemColumnInfo& info = kSystemGridColumns[column];
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetColWidth(column, info.width);
        grid_->SetMergeCol(column, true);
        if (info.kind == Mdc1200CellKind::Tick)
            grid_->SetCellRangeProperty(kGridCellPictureAlignment, kMdc1200SysFirstRow, column,
                                        kMdc1200SysLastRow, column, kGridAlignCenterCenter);
        grid_->SetTextMatrix(0, column, LocalizeText(info.title0, titleId));
        grid_->SetTextMatrix(1, column, LocalizeText(info.title12, titleId));
        grid_->SetTextMatrix(2, column, LocalizeText(info.title12, titleId));
    }
    grid_->SetMergeCells(kGridMergeFixedOnly);
    for (int row = 0; row < kMdc1200SysFixedRows; ++row)
        grid_->SetMergeRow(row, true);
    grid_->SetFrozenCols(1);
    // Column 0 only numbers the systems: it looks like a header and takes no edit.
    grid_->SetCellRangeProperty(kGridCellBackColor, kMdc1200SysFirstRow, 0, kMdc1200SysLastRow, 0,
                                grid_->BackColorFixed());
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        grid_->SetTextMatrix(Mdc1200SystemRow(system), 0, std::to_string(system + 1));

    LocalizeTables();
    const Mdc1200SystemTexts texts = CurrentSystemTexts(
        TranslateFixedText("Disable"), TranslateFixedText("sec"), TranslateFixedText("msec"));
    model_ = std::make_unique<MDC1200SystemGrid>(surface_, texts, HasExtendedBeepTypes(image_));
    model_->LoadFromImage(image_);
    for (int column = 0; column < kMdc1200SysCols; ++column)
        grid_->SetColHidden(column, !IsSystemColumnShown(column, image_));
    grid_->SetRedraw(true);
}

// Typed cells open with their whole text selected (the time cells as a bare number); list cells offer the
// cell's own list; stepped and ticked cells, column 0 and the headers open no editor.
void CMDC1200AdvSysDlg::StartEdit(int row, int column, bool& cancel)
{
    if (!InDataBlock(row, column) || !model_->IsSystemCellEditable(row, column)) {
        cancel = true;
        return;
    }
    switch (column) {
    case kSysColPrimaryId:
        SelectWholeEditText(4);
        return;
    case kSysColGroupId:
        SelectWholeEditText(3);
        return;
    case kSysColAutoResetTime:
        EditBareTime(row, column);
        SelectWholeEditText(5);
        return;
    case kSysColTranspondDelay:
    case kSysColLeadInDelay:
    case kSysColAckDecodeTime:
        EditBareTime(row, column);
        SelectWholeEditText(4);
        return;
    case kSysColReleaseAniDisp:
    case kSysColAlertRepeat:
    case kSysColBeepToneType:
    case kSysColAlertBeepLevel:
    case kSysColPreamble:
    case kSysColClearToTrans:
        grid_->SetComboList(model_->MakeSystemComboListText(kSystemGridColumns[column].table()));
        return;
    default:
        cancel = true;
        return;
    }
}

// The editor opens on the bare number; the cell keeps its text with the unit, so an edit ended with Escape
// leaves the cell as it was.
void CMDC1200AdvSysDlg::EditBareTime(int row, int column)
{
    const std::string shown = grid_->TextMatrix(row, column);
    model_->ShowTimeForEditing(column, SystemOf(row));
    grid_->SetEditText(grid_->TextMatrix(row, column));
    grid_->SetTextMatrix(row, column, shown);
}

// Typed and list cells open the editor on the current cell; stepped and ticked cells act on every selected
// row, each from its own state.
bool CMDC1200AdvSysDlg::OnGridAction()
{
    const int row = grid_->Row();
    const int column = grid_->Col();
    if (column < 1 || column >= kMdc1200SysCols)
        return false;
    const Mdc1200SystemColumnInfo& info = kSystemGridColumns[column];
    if (info.kind == Mdc1200CellKind::Typed || (info.kind == Mdc1200CellKind::Option && !info.keys)) {
        if (!InDataBlock(row, column) || !model_->IsSystemCellEditable(row, column))
            return false;
        grid_->EditCell();
        return true;
    }
    if (!info.keys)
        return false;
    for (int selected : SelectedRows()) {
        if (!InDataBlock(selected, column) || !model_->IsSystemCellEditable(selected, column))
            continue;
        if (!model_->StepOptionCell(SystemOf(selected), column))
            model_->ToggleTickCell(SystemOf(selected), column);
    }
    return true;
}

// --- Printing ---------------------------------------------------------------------------------------------

// Two calls: the caption and columns 0-16, then column 0 and columns 17-32, each under the full header.
std::string CMDC1200AdvSysDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        out += RenderPrintCaption();
        printHalf_ = 0;
    }
    if (renderCounter == 0) {
        SetCheckColumnPrintTexts(*grid_, kMdc1200SysFirstRow, kPrintTickColumns);
        printChunk_ = 0;
    }
    std::vector<bool> printed(kMdc1200SysCols);
    for (int column = 0; column < kMdc1200SysCols; ++column)
        printed[static_cast<std::size_t>(column)] =
            column == 0 || (printHalf_ == 0) == (column <= kFirstHalfLastColumn);
    const int first = kPrintRowsPerChunk * printChunk_;
    const int remaining = std::max(kMdc1200SysSystems - first, 0);
    out += RenderTable(ColumnSubsetView(surface_, printed), first, std::min(remaining, kPrintRowsPerChunk),
                       true);
    ++renderCounter;
    ++printChunk_;
    const bool moreRows = remaining > kPrintRowsPerChunk;
    if (!moreRows && printHalf_ == 0) {
        printHalf_ = 1;
        printChunk_ = 0;
    }
    if (more != nullptr)
        *more = moreRows;
    return out;
}

std::string CMDC1200AdvSysDlg::RenderHeaderRow(const PrintGridView& grid)
{
    return RenderSpanPlanHeader(grid, kHeaderPlan);
}

const PageTables& Mdc1200SystemTables()
{
    static const PageTables tables{
        .name = "MDC1200System", .formId = kMdc1200SystemFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateMdc1200SystemDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200AdvSysDlg>(image, parent);
}

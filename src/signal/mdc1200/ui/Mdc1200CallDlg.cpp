#include "signal/mdc1200/ui/Mdc1200CallDlg.h"

#include "channel/SetupType.h"
#include "frame/ui/PageTables.h"
#include "image/Mdc1200Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

#include <algorithm>

namespace {

constexpr ControlRow kControls[] = {
    {kIdcMdc1200CallGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kCallTypeTextId = 3301;
constexpr int kRingToneTextId = 3302;
constexpr int kSystemCaptionTextId = 3303;
constexpr int kCallTagLength = 8;
constexpr int kPrintRowsPerChunk = 50;

constexpr int kPrintTickColumns[] = {3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1};

// The first seven titles stand over both header rows, "System No." over the sixteen system numbers.
constexpr Mdc1200HeaderCell kHeaderPlan[] = {
    {0, 0, 2, 1},  {0, 1, 2, 1},  {0, 2, 2, 1},  {0, 3, 2, 1},  {0, 4, 2, 1},  {0, 5, 2, 1},
    {0, 6, 2, 1},  {0, 7, 1, 16}, {1, 7, 1, 1},  {1, 8, 1, 1},  {1, 9, 1, 1},  {1, 10, 1, 1},
    {1, 11, 1, 1}, {1, 12, 1, 1}, {1, 13, 1, 1}, {1, 14, 1, 1}, {1, 15, 1, 1}, {1, 16, 1, 1},
    {1, 17, 1, 1}, {1, 18, 1, 1}, {1, 19, 1, 1}, {1, 20, 1, 1}, {1, 21, 1, 1}, {1, 22, 1, 1},
};

} // namespace

CMDC1200CallDlg::CMDC1200CallDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kControls,
                   {kIdcMdc1200CallGrid, kMdc1200CallFirstRow, kMdc1200CallLastRow, kMdc1200CallCols},
                   QStringLiteral("MDC1200 Call"), image, parent)
{
    SetUpGrid();
}

CMDC1200CallDlg::~CMDC1200CallDlg() = default;

void CMDC1200CallDlg::SetUpGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kMdc1200CallCols);
    grid_->SetRows(kMdc1200CallRows);
    grid_->SetFixedRows(kMdc1200CallFixedRows);
    grid_->SetFixedCols(0);
    const int titleId = MakeTextId(0, kDialogId, kIdcMdc1200CallGrid);
    for (int column = 0; column < kMdc1200CallCols; ++column) {
        const CallGridColumn& info = kCallGridColumns[column];
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetColWidth(column, info.width);
        grid_->SetMergeCol(column, true);
        if (info.kind == Mdc1200CellKind::Tick)
            grid_->SetCellRangeProperty(kGridCellPictureAlignment, kMdc1200CallFirstRow, column,
                                        kMdc1200CallLastRow, column, kGridAlignCenterCenter);
        grid_->SetTextMatrix(0, column, LocalizeText(info.title0, titleId));
        grid_->SetTextMatrix(1, column, LocalizeText(info.title1, titleId));
    }
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    grid_->SetFrozenCols(1);
    // Column 0 only numbers the calls: it looks like a header and takes no edit.
    grid_->SetCellRangeProperty(kGridCellBackColor, kMdc1200CallFirstRow, 0, kMdc1200CallLastRow, 0,
                                grid_->BackColorFixed());
    for (int call = 0; call < kMdc1200CallCount; ++call)
        grid_->SetTextMatrix(Mdc1200CallRow(call), 0, std::to_string(call + 1));

    const std::pair<ST_DISPDATA*, int> tables[] = {{Mdc1200CallTypeOptions(), kCallTypeTextId},
                                                   {Mdc1200RingToneOptions(), kRingToneTextId},
                                                   {Mdc1200SystemCaptionOptions(), kSystemCaptionTextId}};
    for (const auto& [table, textId] : tables) {
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kDialogId, textId));
    }
    const int setupType = GetMdc1200SetupType();
    if (setupType != kSetupTypeExpert)
        grid_->SetTextMatrix(0, kCallColFirstSystem, Mdc1200SystemCaptionOptions()[0].text);

    model_ = std::make_unique<MDC1200CallGrid>(surface_);
    model_->LoadFromImage(image_);
    for (int column = 0; column < kMdc1200CallCols; ++column)
        grid_->SetColHidden(column, !IsCallColumnShown(column, image_, setupType));
    grid_->SetRedraw(true);
}

// Type and ring tone offer their lists; the Call ID and TAG open with their whole text selected (a Group ID
// without its E); tick cells, column 0 and the headers open no editor.
void CMDC1200CallDlg::StartEdit(int row, int column, bool& cancel)
{
    if (!InDataBlock(row, column) || !model_->IsCellEditable(row, column)) {
        cancel = true;
        return;
    }
    switch (column) {
    case kCallColType:
        grid_->SetComboList(MakeComboListText(Mdc1200CallTypeOptions()));
        return;
    case kCallColRingTone:
        grid_->SetComboList(MakeComboListText(Mdc1200RingToneOptions()));
        return;
    case kCallColId:
        SelectWholeEditText(model_->PrepareCallIdEdit(row));
        return;
    case kCallColTag:
        SelectWholeEditText(kCallTagLength);
        return;
    default:
        cancel = true;
        return;
    }
}

// Text and list cells open the editor on the current cell; tick cells toggle on every selected row, each
// from its own state.
bool CMDC1200CallDlg::OnGridAction()
{
    const int row = grid_->Row();
    const int column = grid_->Col();
    if (column < 1 || column >= kMdc1200CallCols)
        return false;
    if (kCallGridColumns[column].kind != Mdc1200CellKind::Tick) {
        if (!InDataBlock(row, column) || !model_->IsCellEditable(row, column))
            return false;
        grid_->EditCell();
        return true;
    }
    for (int selected : SelectedRows())
        if (InDataBlock(selected, column) && model_->IsCellEditable(selected, column))
            model_->ToggleTickCell(selected - kMdc1200CallFirstRow, column);
    return true;
}

// --- Printing ---------------------------------------------------------------------------------------------

// The caption, then 50 calls a call under the merged header; `more` asks for the next chunk.
std::string CMDC1200CallDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        renderCounter = 0;
        out += RenderPrintCaption();
    }
    if (renderCounter == 0)
        SetCheckColumnPrintTexts(*grid_, kMdc1200CallFirstRow, kPrintTickColumns);
    const int first = kPrintRowsPerChunk * renderCounter;
    const int remaining = std::max(kMdc1200CallCount - first, 0);
    out += RenderTable(surface_, first, std::min(remaining, kPrintRowsPerChunk), true);
    ++renderCounter;
    if (more != nullptr)
        *more = remaining > kPrintRowsPerChunk;
    return out;
}

std::string CMDC1200CallDlg::RenderHeaderRow(const PrintGridView& grid)
{
    return RenderSpanPlanHeader(grid, kHeaderPlan);
}

const PageTables& Mdc1200CallTables()
{
    static const PageTables tables{
        .name = "MDC1200Call", .formId = kMdc1200CallFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateMdc1200CallDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200CallDlg>(image, parent);
}

#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"

#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

namespace {

constexpr ControlRow kMdc1200SystemDlgControls[] = {
    {kIdcMdc1200SystemGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kMdc1200SystemDlgPrintRowsPerChunk = 16;
constexpr int kFirstHalfLastColumn = 16;

// The merged cells of the three header rows; every other header cell is covered by one of them.
constexpr Mdc1200HeaderCell kMdc1200SystemDlgHeaderPlan[] = {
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
    : GridDialogOf(kDialogId, kMdc1200SystemDlgControls,
                   {kIdcMdc1200SystemGrid, kMdc1200SysFirstRow, kMdc1200SysLastRow, kMdc1200SysFixedRows},
                   kSystemGridColumns, QStringLiteral("MDC1200 System(Expert)"), image, parent)
{
    SetUpGrid();
}

CMDC1200AdvSysDlg::~CMDC1200AdvSysDlg() = default;

void CMDC1200AdvSysDlg::LocalizeTables()
{
    BuildGeneratedSystemTables();
    for (int column = 0; column < kMdc1200SysCols; ++column) {
        ST_DISPDATA* table = kSystemGridColumns[column].options;
        if (table == nullptr)
            continue;
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kDialogId, SystemColumnTextControl(column)));
    }
}

void CMDC1200AdvSysDlg::SetUpGrid()
{
    grid_->SetRedraw(false);
    LocalizeTables();
    const Mdc1200SystemTexts texts = CurrentSystemTexts(
        TranslateFixedText("Disable"), TranslateFixedText("sec"), TranslateFixedText("msec"));
    model_ = std::make_unique<MDC1200SystemGrid>(surface_, texts, HasExtendedBeepTypes(image_));
    model_->LoadFromImage(image_);
    for (int column = 0; column < kMdc1200SysCols; ++column)
        grid_->SetColHidden(column, !IsSystemColumnShown(column, image_));
    Controller().SetColumnRules(&Mdc1200SystemColumnRules());
    grid_->SetRedraw(true);
}

// --- The cells' rules -------------------------------------------------------------------------------------

bool CMDC1200AdvSysDlg::IsCellEditable(int row, int column) const
{
    return model_->IsSystemCellEditable(row, column);
}

// The time cells' editor opens on the bare number; the cell keeps its text with the unit, so an edit
// ended with Escape leaves the cell as it was.
int CMDC1200AdvSysDlg::PrepareEdit(int row, int column, int maxLength)
{
    if (column == kSysColAutoResetTime || column == kSysColTranspondDelay || column == kSysColLeadInDelay ||
        column == kSysColAckDecodeTime) {
        const std::string shown = grid_->TextMatrix(row, column);
        model_->ShowTimeForEditing(column, SystemOf(row));
        grid_->SetEditText(grid_->TextMatrix(row, column));
        grid_->SetTextMatrix(row, column, shown);
    }
    return maxLength;
}

// The beep tone types stop at "G" without the extended types.
std::string CMDC1200AdvSysDlg::EditList(int /*row*/, int /*column*/, const ST_DISPDATA* options) const
{
    return model_->MakeSystemComboListText(options);
}

// Stepped cells step and tick cells toggle, each from its own state.
bool CMDC1200AdvSysDlg::StepCell(int row, int column)
{
    if (!model_->StepOptionCell(SystemOf(row), column))
        model_->ToggleTickCell(SystemOf(row), column);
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
        Controller().PrepareTicksForPrint();
        printChunk_ = 0;
    }
    std::vector<bool> printed(kMdc1200SysCols);
    for (int column = 0; column < kMdc1200SysCols; ++column)
        printed[static_cast<std::size_t>(column)] =
            column == 0 || (printHalf_ == 0) == (column <= kFirstHalfLastColumn);
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(printChunk_, kMdc1200SystemDlgPrintRowsPerChunk, kMdc1200SysSystems);
    out += RenderTable(ColumnSubsetView(surface_, printed), chunk.first, chunk.count, true);
    ++renderCounter;
    ++printChunk_;
    const bool moreRows = chunk.more;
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
    return RenderSpanPlanHeader(grid, kMdc1200SystemDlgHeaderPlan);
}

const PageTables& Mdc1200SystemTables()
{
    static const PageTables tables{
        .name = "MDC1200System", .formId = kMdc1200SystemFormId, .controls = kMdc1200SystemDlgControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateMdc1200SystemDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200AdvSysDlg>(image, parent);
}

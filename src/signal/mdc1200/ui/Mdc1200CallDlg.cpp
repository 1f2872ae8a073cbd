/*
 * Shows the MDC1200 calls in one grid, edits them through a model and prints them in chunks.
 * SetUpGrid() translates the option tables, loads the model from the image and hides the columns
 * that do not apply. After that the cell handlers pass their work on to the model. GetHtml() is
 * called repeatedly and keeps its place in renderCounter between calls.
 */
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"

#include "channel/SetupType.h"
#include "frame/ui/PageTables.h"
#include "image/Mdc1200Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

namespace {

constexpr ControlRow kMdc1200CallDlgControls[] = {
    {kIdcMdc1200CallGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kCallTypeTextId = 3301;
constexpr int kRingToneTextId = 3302;
constexpr int kSystemCaptionTextId = 3303;
// Sets the size of each printed chunk; GetHtml() gives out at most this many calls at a time.
constexpr int kMdc1200CallDlgPrintRowsPerChunk = 50;

// The first seven titles stand over both header rows, "System No." over the sixteen system numbers.
constexpr Mdc1200HeaderCell kMdc1200CallDlgHeaderPlan[] = {
    {0, 0, 2, 1},  {0, 1, 2, 1},  {0, 2, 2, 1},  {0, 3, 2, 1},  {0, 4, 2, 1},  {0, 5, 2, 1},
    {0, 6, 2, 1},  {0, 7, 1, 16}, {1, 7, 1, 1},  {1, 8, 1, 1},  {1, 9, 1, 1},  {1, 10, 1, 1},
    {1, 11, 1, 1}, {1, 12, 1, 1}, {1, 13, 1, 1}, {1, 14, 1, 1}, {1, 15, 1, 1}, {1, 16, 1, 1},
    {1, 17, 1, 1}, {1, 18, 1, 1}, {1, 19, 1, 1}, {1, 20, 1, 1}, {1, 21, 1, 1}, {1, 22, 1, 1},
};

} // namespace

CMDC1200CallDlg::CMDC1200CallDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kMdc1200CallDlgControls,
                   {kIdcMdc1200CallGrid, kMdc1200CallFirstRow, kMdc1200CallLastRow, kMdc1200CallFixedRows},
                   kCallGridColumns, QStringLiteral("MDC1200 Call"), image, parent)
{
    SetUpGrid();
}

CMDC1200CallDlg::~CMDC1200CallDlg() = default;

// Redrawing is off from the first step to the last, so the half-filled grid is not painted.
void CMDC1200CallDlg::SetUpGrid()
{
    grid_->SetRedraw(false);
    const std::pair<ST_DISPDATA*, int> tables[] = {{Mdc1200CallTypeOptions(), kCallTypeTextId},
                                                   {Mdc1200RingToneOptions(), kRingToneTextId},
                                                   {Mdc1200SystemCaptionOptions(), kSystemCaptionTextId}};
    // The original texts are saved before the table is translated, so this order must stay.
    for (const auto& [table, textId] : tables) {
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kDialogId, textId));
    }
    const int setupType = GetMdc1200SetupType();
    // Outside the Expert setup type the first system column gets the first system caption as its
    // title. This follows the loop above so that the translated text is used.
    if (setupType != kSetupTypeExpert)
        grid_->SetTextMatrix(0, kCallColFirstSystem, Mdc1200SystemCaptionOptions()[0].text);

    model_ = std::make_unique<MDC1200CallGrid>(surface_);
    model_->LoadFromImage(image_);
    for (int column = 0; column < kMdc1200CallCols; ++column)
        grid_->SetColHidden(column, !IsCallColumnShown(column, image_, setupType));
    Controller().SetColumnRules(&Mdc1200CallColumnRules());
    grid_->SetRedraw(true);
}

bool CMDC1200CallDlg::IsCellEditable(int row, int column) const
{
    return model_->IsCellEditable(row, column);
}

// The Call ID opens without a Group ID's E, as long as its type allows.
int CMDC1200CallDlg::PrepareEdit(int row, int column, int maxLength)
{
    // Only the Call ID column asks the model for its length; the others keep the limit passed in.
    return column == kCallColId ? model_->PrepareCallIdEdit(row) : maxLength;
}

// Tick cells toggle, each from its own state.
bool CMDC1200CallDlg::StepCell(int row, int column)
{
    // The model counts calls from 0 here, so the header rows are subtracted: grid row
    // kMdc1200CallFirstRow becomes call 0. IsCellEditable() and PrepareCallIdEdit() take the grid
    // row unchanged.
    model_->ToggleTickCell(row - kMdc1200CallFirstRow, column);
    return true;
}

// --- Printing ---------------------------------------------------------------------------------------------

// The caption, then 50 calls a call under the merged header; `more` asks for the next chunk.
std::string CMDC1200CallDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    std::string out;
    // The first call of a print run must set createWindow. Without the reset, a second run would
    // go on from the old counter.
    if (createWindow) {
        CreateWindowForPrint();
        renderCounter = 0;
        out += RenderPrintCaption();
    }
    if (renderCounter == 0)
        Controller().PrepareTicksForPrint();
    // Counter 0 asks for the first 50 calls and counter 1 for the next 50, so the counter goes up
    // only after the chunk is rendered.
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(renderCounter, kMdc1200CallDlgPrintRowsPerChunk, kMdc1200CallCount);
    out += RenderTable(surface_, chunk.first, chunk.count, true);
    ++renderCounter;
    if (more != nullptr)
        *more = chunk.more;
    return out;
}

std::string CMDC1200CallDlg::RenderHeaderRow(const PrintGridView& grid)
{
    return RenderSpanPlanHeader(grid, kMdc1200CallDlgHeaderPlan);
}

const PageTables& Mdc1200CallTables()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const PageTables tables{
        .name = "MDC1200Call", .formId = kMdc1200CallFormId, .controls = kMdc1200CallDlgControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateMdc1200CallDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CMDC1200CallDlg>(image, parent);
}

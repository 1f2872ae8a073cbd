/*
 * Shows the universal ID records as a grid and edits them in place. The model turns image values
 * into cell texts and back, the shared painter puts texts, ticks and colours into the grid, and
 * the grid's callbacks pass each edit to the model and then reload the row from it. Model and
 * painter rows count from 0 while grid rows include the two header rows, so the callbacks subtract
 * the header count. Printing renders HTML from the texts of the same grid. The grid and the model
 * must both exist before the first refresh, which is why the constructor sets them up and
 * OnInitGrid fills the rows.
 */
#include "settings/operation/ui/LTRUniversalIDList.h"

#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/GridColumnRestriction.h"
#include "share/HtmlText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <algorithm>

namespace {

constexpr int kLTRUniversalIDListFixedRows = 2;
// Counts grid rows, not records: 64 / 2 = 32 rows, which are 16 records of two rows each.
constexpr int kEntriesPerPrintTable = kUnivIdRowCount / 2;

constexpr ControlRow kLTRUniversalIDListControls[] = {
    {kIdcUnivIdGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

// The grid as the printout reads it: a column is left out when it is hidden or not printed for the image.
class UnivIdPrintView : public PrintGridView {
public:
    // Keeps a reference to the grid and a bare image pointer, so the view must not outlive either.
    // GetHtml uses it as a temporary for a single RenderTable call.
    UnivIdPrintView(const CVSFlexGrid& grid, const Byte* image) : grid_(grid), image_(image) {}
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    bool ColHidden(int column) const override
    {
        // The image asked here is the one given to GetHtml, while the grid's hidden columns were
        // set from the dialog's own image. A column prints only when both tests let it through.
        return grid_.ColHidden(column) || !IsUnivIdColumnPrinted(image_, column);
    }

private:
    const CVSFlexGrid& grid_;
    const Byte* image_;
};

// UniversalIdGridModel::BuildColorList, in words.
std::vector<ChoiceVariant> UniversalIdChoiceVariants()
{
    std::vector<ChoiceVariant> variants;
    // Entry 0 of the colour list is passed apart from the entries after it, next to the LED mode
    // value for off. The column rules hold this function's address rather than its result, so the
    // tables are read when it is called.
    AddDecodeLedColorVariants(variants, kUnivIdColLedColor,
                              RowCellWords(UnivIdColumnTable[kUnivIdColLedMode]), kUnivIdLedModeOff,
                              g_ltrDecodeLedColorList[0], g_ltrDecodeLedColorList + 1);
    return variants;
}

// Every column shows; the rule between the LED cells is the grid's only rule.
constexpr GridColumnRules kUniversalIdColumnRules{
    .restrictions = {}, .hidingCodes = 0, .ruleCodes = 0, .choiceVariants = &UniversalIdChoiceVariants};

} // namespace

ChannelGridPainter& UnivIdGridPainter()
{
    // Created on the first call and kept until the program ends, sized for the 64 data rows
    // without the headers.
    static ChannelGridPainter painter(kUnivIdColumnCount, kUnivIdRowCount);
    return painter;
}

// The painter is shared by every list window (one shown, one built for printing): bind it to this one's
// grid before each use.
ChannelGridPainter& LTRUniversalIDList::Painter() const
{
    ChannelGridPainter& painter = UnivIdGridPainter();
    // Another list window's call to Painter() redirects the same object to its own grid. Fetch the
    // reference anew in each method instead of storing it in a member.
    painter.grid = grid_;
    // The flag belongs to the shared painter, so pictures loaded for one window also serve the
    // next.
    if (!painter.picturesLoaded)
        painter.LoadPictures();
    return painter;
}

LTRUniversalIDList::LTRUniversalIDList(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kLTRUniversalIDListControls, kIdcUnivIdGrid,
                   QStringLiteral("LTR Universal ID List"), parent),
      image_(image)
{
    // The number list is built before the grid is set up. SetupGrid creates the model as its last
    // step, so nothing it calls earlier may use model_.
    BuildUniversalIdNumberList();
    SetupGrid();
}

LTRUniversalIDList::~LTRUniversalIDList() = default;

void LTRUniversalIDList::SetupGrid()
{
    // Redrawing stays off until the layout is complete, so the half-built grid is not painted at
    // each step.
    grid_->SetRedraw(false);
    grid_->SetCols(kUnivIdColumnCount);
    grid_->SetFixedRows(kLTRUniversalIDListFixedRows);
    grid_->SetFixedCols(0);
    grid_->SetRows(kLTRUniversalIDListFixedRows + kUnivIdRowCount);
    // With 2 header rows and 64 data rows the grid has 66 rows, so the last row is 65 and the data
    // occupies rows 2 to 65.
    const int lastRow = grid_->Rows() - 1;
    // The dialog passes itself as the rules for the cells. GridCellRules is a private base, so
    // this conversion works only from inside the class.
    GridController& controller = ControlGrid(UnivIdColumnTable,
                                             {.firstRow = kLTRUniversalIDListFixedRows,
                                              .lastRow = lastRow,
                                              .pasteIntoSelectedRows = true,
                                              .clipboardNeedsGridFocus = true,
                                              .tabEndsEdit = true},
                                             *this);
    // Form 640 is one of the forms the language layer leaves in English, so the headers stand as written.
    controller.SetColumnRules(&kUniversalIdColumnRules);
    controller.LayOutColumns(kLTRUniversalIDListFixedRows);
    grid_->SetCellRangeProperty(kGridCellAlignment, 0, 0, lastRow, kUnivIdColumnCount - 1,
                                kGridAlignCenterCenter);
    ApplyColumnRestrictions();
    grid_->SetMergeCells(kGridMergeFixedOnly);
    // Merging is allowed along both header rows and down every column, so equal neighbouring
    // header texts appear as one cell. RenderHeaderRow works out the same kind of spans for the
    // printout; change the two together.
    grid_->SetMergeRow(0, true);
    grid_->SetMergeRow(1, true);
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        grid_->SetMergeCol(column, true);
    // Starts at the first data row, so the header rows keep their own background.
    grid_->SetCellRangeProperty(kGridCellBackColor, kLTRUniversalIDListFixedRows, 0, lastRow,
                                kUnivIdColumnCount - 1, Painter().normalColour);
    grid_->SetRedraw(true);
    model_ = std::make_unique<UniversalIdGridModel>(image_);
}

void LTRUniversalIDList::ApplyColumnRestrictions()
{
    // Every column is set either way, not just hidden, so a second call would also bring back a
    // column that the image now allows.
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        grid_->SetColHidden(column, IsUnivIdColumnHidden(image_, column));
    // A cursor standing in a column that has just been hidden is moved to column 0, which relies
    // on that column being shown.
    if (grid_->ColHidden(grid_->Col()))
        grid_->SetCol(0);
}

void LTRUniversalIDList::OnInitControls()
{
    BuildMenu(kMenuKindPage, GridEditPopup(&MenuBar()));
}

void LTRUniversalIDList::OnInitGrid()
{
    RefreshGrid();
}

void LTRUniversalIDList::RefreshGrid()
{
    // The painter is fetched before the loop, and the row colours are painted once after all rows
    // are loaded instead of once per row.
    ChannelGridPainter& painter = Painter();
    grid_->SetRedraw(false);
    for (int row = 0; row < kUnivIdRowCount; ++row)
        LoadGridRow(row);
    painter.PaintRowColors();
    grid_->SetRedraw(true);
}

// Takes a model row, 0 to 63, not a grid row. Each text comes from the model, so what the row
// shows follows the image and not what was typed.
void LTRUniversalIDList::LoadGridRow(int row)
{
    ChannelGridPainter& painter = Painter();
    std::vector<UnivIdCell> invalid;
    for (int column = 0; column < kUnivIdColumnCount; ++column) {
        const std::string text = model_->GetCellText(column, row, &invalid);
        painter.SetCellText(column, row, text);
        if (UnivIdColumnTable[column].kind == kGridCellTick)
            ShowCheckCell(row, column, text);
    }
    // The model reports cells by their own row and column, so a reported cell need not be the one
    // being read. Blanking waits until the whole row is written; done inside the loop, a later
    // column's write could put the text back.
    for (const UnivIdCell& cell : invalid)
        painter.SetCellText(cell.column, cell.row, "");
}

void LTRUniversalIDList::ShowCheckCell(int row, int column, const std::string& text)
{
    ChannelGridPainter& painter = Painter();
    // Option 0 is the unticked text, and any other text shows a tick. The painter's argument order
    // differs between these calls: SetCellTick takes the row first, ClearCellPicture the column
    // first.
    if (text != UnivIdColumnTable[column].options[0].text)
        painter.SetCellTick(row, column);
    else
        painter.ClearCellPicture(column, row);
}

// A typed, picked or pasted text goes into the image at once, and the row shows what was stored.
void LTRUniversalIDList::CommitCell(int row, int column, const std::string& text)
{
    // Store first, then reload: the model may hold something other than the text passed in, and
    // only the reload shows it. The row here is already a model row.
    model_->SetCellValue(column, row, text);
    LoadGridRow(row);
    Painter().PaintRowColors();
}

// --- The cells' rules
// ---------------------------------------------------------------------------------------

bool LTRUniversalIDList::IsCellEditable(int row, int column) const
{
    return Painter().CellFlag(row - kLTRUniversalIDListFixedRows, column) != 0;
}

void LTRUniversalIDList::CommitEdit(int row, int column)
{
    // The grid already holds the edited text at this point, so it is read back from there. Grid
    // row 2 becomes model row 0.
    CommitCell(row - kLTRUniversalIDListFixedRows, column, grid_->TextMatrix(row, column));
}

int LTRUniversalIDList::FilterEditKey(int /*row*/, int column, int key)
{
    // The allowed keys depend on the column alone, so both rows of a record filter alike.
    return FilterUniversalIdKey(column, key);
}

bool LTRUniversalIDList::StepCell(int row, int column)
{
    // The step starts from the text now shown in the cell. GetCellText takes the row first, unlike
    // the painter's SetCellText. Grid row 7, for example, is model row 5.
    model_->AdvanceCellValue(Painter().GetCellText(row - kLTRUniversalIDListFixedRows, column), column,
                             row - kLTRUniversalIDListFixedRows);
    LoadGridRow(row - kLTRUniversalIDListFixedRows);
    return true;
}

std::string LTRUniversalIDList::CopyText(int row, int column)
{
    return GetUnivIdCopyText(column, grid_->TextMatrix(row, column));
}

void LTRUniversalIDList::PasteText(int row, int column, const std::string& text)
{
    // An empty result means the model does not take the pasted text, and the cell and the image
    // stay as they are.
    if (const std::optional<std::string> cell =
            model_->PastedCellText(column, row - kLTRUniversalIDListFixedRows, text))
        CommitCell(row - kLTRUniversalIDListFixedRows, column, *cell);
}

// --- Dialog
// -------------------------------------------------------------------------------------------------

// Every cell is stored again from the value it shows; values without a choice become the first choice.
void LTRUniversalIDList::OnOK()
{
    // The texts come from the model rather than the grid, and no list of invalid cells is asked
    // for, so the blanks that LoadGridRow puts on screen are not what gets stored.
    for (int row = 0; row < kUnivIdRowCount; ++row)
        for (int column = 0; column < kUnivIdColumnCount; ++column)
            model_->SetCellValue(column, row, model_->GetCellText(column, row));
    EndDialog(kIdOk);
}

// Besides cut and undo, the table's Ctrl+Y and Ctrl+T reach no handler here.
bool LTRUniversalIDList::IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const
{
    // The modifiers must be exactly Ctrl. Ctrl+Shift+Y does not match this test and is left to the
    // base class's answer.
    return GridDialog::IgnoresTableKey(modifiers, key) ||
           (modifiers == Qt::ControlModifier && (key == Qt::Key_Y || key == Qt::Key_T));
}

// --- Printing ---------------------------------------------------------------------------------------------

// One call prints everything: the caption, then entries 1-16 beside entries 17-32.
std::string LTRUniversalIDList::GetHtml(const Byte* image, bool* more, bool createWindow)
{
    // The window has to come first when it is asked for, because the steps below read the grid.
    if (createWindow)
        CreateWindowForPrint();
    std::string out = RenderPrintCaption();
    // RenderTable sees only cell texts, while ticks are shown as pictures, so the ticks must be
    // prepared before the table is rendered.
    Controller().PrepareTicksForPrint();
    out += RenderTable(UnivIdPrintView(*grid_, image), 0, kUnivIdRowCount, true);
    // The caller may pass null when it does not need to know whether more output follows.
    if (more != nullptr)
        *more = false;
    return out;
}

std::string LTRUniversalIDList::RenderTable(const PrintGridView& grid, int firstRow, int rowCount,
                                            bool withHeader)
{
    std::string out;
    HtmlTag outer(out, "table", "width=\"100%\"");
    HtmlTag tr(out, "tr");
    const int half = std::min(rowCount, kEntriesPerPrintTable);
    // For 64 rows from row 0 the pairs are (0, 32) and (32, 32). With 32 rows or fewer the first
    // table takes them all, and the second has a count of 0 and holds no data rows.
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
        // The number cell is written on even rows only and spans the odd row below it. This needs
        // each table to start on an even row, as 0 and 32 do; an odd start would leave its first
        // row without a number cell.
        if (grid.ColHidden(column) || (column == kUnivIdColNumber && row % 2 != 0))
            continue;
        HtmlTag td(out, "td", column == kUnivIdColNumber ? "rowspan=\"2\"" : "");
        // The row counts data rows from 0, so the header rows are added back to reach the grid
        // row.
        const std::string text = grid.CellText(row + grid.FixedRows(), column);
        // An empty cell prints as a dash, and other text is escaped so that characters such as an
        // ampersand print as themselves.
        out += text.empty() ? "-" : EscapeHtml(text);
    }
    return out;
}

// Header texts that repeat below are one cell two rows high; texts that repeat to the right, one wide cell.
std::string LTRUniversalIDList::RenderHeaderRow(const PrintGridView& grid)
{
    std::string out;
    for (int row = 0; row < kLTRUniversalIDListFixedRows; ++row) {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            const std::string text = grid.CellText(row, column);
            // Equal texts in both header rows make one tall cell, written in row 0 and skipped in
            // row 1.
            const bool spansRows = grid.CellText(0, column) == grid.CellText(1, column);
            if (spansRows && row == 1)
                continue;
            int span = 1;
            // A wide cell grows while the next column is visible, has the same text in this row
            // and is not itself a tall header. A hidden column ends the span even if the text goes
            // on behind it.
            while (!spansRows && column + span < grid.Cols() && !grid.ColHidden(column + span) &&
                   grid.CellText(row, column + span) == text &&
                   grid.CellText(0, column + span) != grid.CellText(1, column + span))
                ++span;
            std::string attributes = spansRows ? "rowspan=\"2\"" : "";
            // A tall cell never enters the loop above and keeps a span of 1, so replacing the
            // attribute here cannot lose a row span.
            if (span > 1)
                attributes = "colspan=\"" + std::to_string(span) + "\"";
            BorderlessHtmlTag th(out, "th", attributes);
            out += TextToHtml(text);
            // The loop adds one more step itself. A cell of span 3 at column 2 moves the counter
            // to 4, and the next cell read is column 5.
            column += span - 1;
        }
    }
    return out;
}

const PageTables& UniversalIdListTables()
{
    // Built on the first call and then shared, so the returned reference stays valid after any
    // dialog is gone.
    static const PageTables tables{
        .name = "UniversalIdList", .formId = kUnivIdFormId, .controls = kLTRUniversalIDListControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateUniversalIdListDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<LTRUniversalIDList>(image, parent);
}

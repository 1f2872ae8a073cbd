/*
 * Lets the user tick the flags of the custom type code in a grid of alternating label and flag
 * columns. While the dialog is open the grid cells themselves hold the state: ShowFlags copies the
 * caller's digits into them, ToggleFlag changes them, and ReadFlags copies them back on OK. The
 * buffer pointer must be set before OnInitGrid runs, as that is where the digits are read.
 * SetFlagCell and IsFlagSet translate between flag numbers and cells for the other methods.
 */
#include "settings/operation/ui/CustomCodeEditDlg.h"

#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QContextMenuEvent>
#include <QMenuBar>

#include <string>

namespace {

constexpr int kLabelTextId = 3901;

constexpr ControlRow kCustomCodeEditDlgControls[] = {
    {kIdcCustomCodeGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    // The frame's Help button; this dialog offers help through F1 only.
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

// F1 on the grid asks for one topic, wherever the current cell is.
constexpr GridHelpPart kCustomCodeHelpParts[] = {
    {kIdcCustomCodeGrid, 0, "Function flags",
     "every cell of the grid: the flags function-1 to function-256 of the custom type code, each ticked or "
     "clear; Enter, Space or a double click changes the current one"},
};

const PageTables kTables{.name = "CustomCodeEdit",
                         .formId = kCustomCodeEditFormId,
                         .controls = kCustomCodeEditDlgControls,
                         .gridHelpParts = kCustomCodeHelpParts};

// Not const, because InitGrid localizes the text at run time; the second row only ends the table.
ST_DISPDATA g_labelText[] = {{0, "function-", {}}, {kOptionTableEnd, {}, {}}};

// Each key and the double click act on the current cell alone.
constexpr GridFrame kCustomCodeGridFrame{.firstRow = 0,
                                         .lastRow = kCustomCodeGridRows - 1,
                                         .actedRows = kGridActOnCurrentRow,
                                         .actionInputsAlwaysTaken = true};

} // namespace

CCustomCodeEditDlg::CCustomCodeEditDlg(QWidget* parent)
    : GridDialogOf(kDialogId, kCustomCodeEditDlgControls, kIdcCustomCodeGrid,
                   QStringLiteral("Custom Code Edit"), parent)
{
    // The painter needs its grid before the first SetFlagCell, which comes when OnInitGrid fills
    // the cells.
    painter_.Bind(grid_);
    ControlGrid(CustomCodeColumnTable, kCustomCodeGridFrame, *this);
    // No menu, no sizing border.
    MenuBar().hide();
    setSizeGripEnabled(false);
}

void CCustomCodeEditDlg::OnInitControls()
{
    Controls().ShowDlgItem(kHelpButtonId, false);
}

void CCustomCodeEditDlg::OnInitGrid()
{
    InitGrid();
    ShowFlags();
    // Starts on row 0, column 1, the cell of flag 0, so that Enter or Space acts on "function-1"
    // straight away.
    grid_->SetRow(0);
    grid_->SetCol(1);
}

void CCustomCodeEditDlg::InitGrid()
{
    grid_->SetRedraw(false);
    grid_->SetFixedRows(0);
    grid_->SetFixedCols(0);
    grid_->SetRows(kCustomCodeGridRows);
    grid_->SetCols(kCustomCodeGridCols);
    // The original text is saved before LocalizeTable works on the same table.
    SaveOriginalTexts(g_labelText);
    LocalizeTable(g_labelText, MakeTextId(0, kDialogId, kLabelTextId));
    // The column rows give the widths and centre the ticks; the label columns look like fixed cells.
    Controller().LayOutColumns(0);
    // Columns are handled in pairs: the even one holds labels and the odd one to its right holds
    // the flags.
    for (int col = 0; col < kCustomCodeGridCols; col += 2) {
        grid_->SetColAlignment(col, kGridAlignLeftCenter);
        grid_->SetColAlignment(col + 1, kGridAlignCenterCenter);
        grid_->SetCellRangeProperty(kGridCellBackColor, 0, col, kCustomCodeGridRows - 1, col,
                                    grid_->BackColorFixed());
        // Labels count from 1 while flags count from 0. Row 3 of column 2 belongs to flag 32 + 3 =
        // 35 and reads "function-36".
        for (int row = 0; row < kCustomCodeGridRows; ++row)
            grid_->SetTextMatrix(row, col,
                                 g_labelText[0].text + std::to_string(CustomCodeFlagAt(row, col) + 1));
    }
    // Every flag cell must be cleared explicitly: IsFlagSet takes an empty text as a set flag, so
    // an unfilled cell would read as ticked.
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit)
        SetFlagCell(bit, false);
    grid_->SetRedraw(true);
}

void CCustomCodeEditDlg::ShowFlags()
{
    // Without digits the grid keeps the all-clear state InitGrid gave it.
    if (buffer == nullptr)
        return;
    grid_->SetRedraw(false);
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit)
        SetFlagCell(bit, IsCustomCodeFlagSet(*buffer, bit));
    grid_->SetRedraw(true);
}

void CCustomCodeEditDlg::SetFlagCell(int bit, bool set)
{
    // A flag number outside the range yields a negative row and is ignored.
    if (const CustomCodeCell cell = CustomCodeFlagCell(bit); cell.row >= 0)
        painter_.SetCellTick(cell.row, cell.column, set);
}

bool CCustomCodeEditDlg::IsFlagSet(int bit) const
{
    // The text alone tells: a set flag has none.
    const CustomCodeCell cell = CustomCodeFlagCell(bit);
    // The row is checked before the grid is read, so an invalid flag number answers false.
    return cell.row >= 0 && grid_->TextMatrix(cell.row, cell.column).empty();
}

void CCustomCodeEditDlg::ToggleFlag(int bit)
{
    if (IsCustomCodeFlag(bit))
        SetFlagCell(bit, !IsFlagSet(bit));
}

bool CCustomCodeEditDlg::StepCell(int row, int column)
{
    // A label cell maps to the flag beside it, so the toggle works from either column of a pair.
    ToggleFlag(CustomCodeFlagAt(row, column));
    return true;
}

std::string CCustomCodeEditDlg::CopyText(int row, int column)
{
    return grid_->TextMatrix(row, column);
}

int CCustomCodeEditDlg::GridHelpTopic() const
{
    return MakeTextId(0, kDialogId, kIdcCustomCodeGrid);
}

bool CCustomCodeEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Without Edit commands there is no context menu either.
    if (watched == grid_ && event->type() == QEvent::ContextMenu)
        return true;
    return GridDialogOf::eventFilter(watched, event);
}

void CCustomCodeEditDlg::ReadFlags()
{
    // With no buffer OK still closes the dialog, but there is nothing to write to.
    if (buffer == nullptr)
        return;
    for (int bit = 0; bit < kCustomCodeFlagCount; ++bit)
        SetCustomCodeFlag(*buffer, bit, IsFlagSet(bit));
}

void CCustomCodeEditDlg::OnOK()
{
    // The flags are copied before the dialog ends; OnOK is the only caller, so leaving another way
    // keeps the caller's digits unchanged.
    ReadFlags();
    EndDialog(kIdOk);
}

const PageTables& CustomCodeEditTables()
{
    return kTables;
}

#include "signal/mdc1200/ui/Mdc1200GridDialog.h"

#include "frame/ui/GridDialogMenus.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

Mdc1200GridDialog::Mdc1200GridDialog(int dialogId, std::span<const ControlRow> controls, GridShape shape,
                                     std::span<const GridColumn> columns, const QString& title, Byte* image,
                                     QWidget* parent)
    : GridDialog(dialogId, controls, shape.gridId, title, parent), image_(image), surface_(*grid_),
      shape_(shape)
{
    LayOutGrid(columns);
}

void Mdc1200GridDialog::LayOutGrid(std::span<const GridColumn> columns)
{
    const int columnCount = static_cast<int>(columns.size());
    grid_->SetRedraw(false);
    grid_->SetCols(columnCount);
    grid_->SetRows(shape_.lastRow + 1);
    grid_->SetFixedRows(shape_.headerRows);
    grid_->SetFixedCols(0);
    const int titleId = MakeTextId(0, DialogId(), shape_.gridId);
    ControlGrid(columns,
                {.firstRow = shape_.firstRow,
                 .lastRow = shape_.lastRow,
                 .rowClipboard = true,
                 .clipboardNeedsGridFocus = true},
                *this)
        .LayOutColumns(shape_.headerRows,
                       [titleId](int, int, const char* text) { return LocalizeText(text, titleId); });
    for (int column = 0; column < columnCount; ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetMergeCol(column, true);
    }
    grid_->SetMergeCells(kGridMergeFixedOnly);
    for (int row = 0; row < shape_.headerRows; ++row)
        grid_->SetMergeRow(row, true);
    // Column 0 only numbers the records: it looks like a header and takes no edit.
    grid_->SetCellRangeProperty(kGridCellBackColor, shape_.firstRow, 0, shape_.lastRow, 0,
                                grid_->BackColorFixed());
    for (int row = shape_.firstRow; row <= shape_.lastRow; ++row)
        grid_->SetTextMatrix(row, 0, std::to_string(row - shape_.firstRow + 1));
    grid_->SetRedraw(true);
}

// --- The cells' rules -------------------------------------------------------------------------------------

int Mdc1200GridDialog::FilterEditKey(int row, int column, int key)
{
    return Cells().FilterEditKey(row, column, key);
}

void Mdc1200GridDialog::CommitEdit(int row, int column)
{
    Cells().AfterEdit(row, column);
}

std::string Mdc1200GridDialog::CopyText(int row, int column)
{
    return Cells().CellCopyText(row, column);
}

void Mdc1200GridDialog::PasteText(int row, int column, const std::string& text)
{
    Cells().PasteCellText(row, column, text);
}

// --- Dialog -----------------------------------------------------------------------------------------------

void Mdc1200GridDialog::InitEditMenu(QMenu* menu)
{
    OnGridDialogInitMenu(menu, *grid_);
}

void Mdc1200GridDialog::OnInitGrid()
{
    grid_->SetRow(shape_.firstRow);
    grid_->SetCol(1);
}

bool Mdc1200GridDialog::IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const
{
    return GridDialog::IgnoresTableKey(modifiers, key) ||
           (modifiers == Qt::ControlModifier && (key == Qt::Key_Y || key == Qt::Key_T));
}

void Mdc1200GridDialog::OnOK()
{
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing();
    Cells().WriteToImage(image_);
    EndDialog(kIdOk);
}

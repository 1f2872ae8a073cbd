#include "signal/mdc1200/ui/Mdc1200GridDialog.h"

#include "frame/ui/GridDialogMenus.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PrintWindows.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

Mdc1200GridDialog::Mdc1200GridDialog(int dialogId, std::span<const ControlRow> controls, GridShape shape,
                                     const QString& title, Byte* image, QWidget* parent)
    : GridDialog(dialogId, controls, shape.gridId, title, parent), image_(image), surface_(*grid_),
      shape_(shape)
{
    ConnectGridEvents();
}

void Mdc1200GridDialog::ConnectGridEvents()
{
    grid_->events.beforeEdit = [this](int, int, bool&) { grid_->SetComboList(""); };
    grid_->events.startEdit = [this](int row, int column, bool& cancel) { StartEdit(row, column, cancel); };
    grid_->events.keyPressEdit = [this](int row, int column, int& key) {
        key = Cells().FilterEditKey(row, column, key);
    };
    grid_->events.afterEdit = [this](int row, int column) { Cells().AfterEdit(row, column); };
}

std::vector<int> Mdc1200GridDialog::SelectedRows() const
{
    std::vector<int> rows;
    for (int n = 0; n < grid_->SelectedRows(); ++n)
        rows.push_back(grid_->SelectedRow(n));
    if (rows.empty() && grid_->Row() >= shape_.firstRow)
        rows.push_back(grid_->Row());
    return rows;
}

bool Mdc1200GridDialog::InDataBlock(int row, int column) const
{
    return row >= shape_.firstRow && row <= shape_.lastRow && column >= 1 && column < shape_.columns;
}

void Mdc1200GridDialog::SelectWholeEditText(int length)
{
    grid_->SetEditMaxLength(length);
    grid_->SetEditSelStart(0);
    grid_->SetEditSelLength(length);
}

// --- Clipboard --------------------------------------------------------------------------------------------

void Mdc1200GridDialog::OnEditCopy()
{
    if (focusWidget() != grid_)
        return;
    if (grid_->Col() != 0) {
        CopyTextToClipboard(Cells().CellCopyText(grid_->Row(), grid_->Col()));
        return;
    }
    const std::string text = JoinGridRowsText(SelectedRows(), shape_.columns, [this](int row, int column) {
        return Cells().CellCopyText(row, column);
    });
    if (!text.empty())
        CopyTextToClipboard(text);
}

void Mdc1200GridDialog::OnEditPaste()
{
    if (focusWidget() != grid_)
        return;
    const std::string text = GetClipboardText();
    if (grid_->Col() != 0) {
        Cells().PasteCellText(grid_->Row(), grid_->Col(), text);
        return;
    }
    if (text.empty())
        return;
    grid_->SetRedraw(false);
    PasteGridRowsText(
        text, grid_->Row(), SelectedRows(), shape_.lastRow, shape_.columns,
        [this](int row, int column, const std::string& cell) { Cells().PasteCellText(row, column, cell); });
    grid_->SetRedraw(true);
    grid_->viewport()->update();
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

bool Mdc1200GridDialog::GridHasHelpFocus() const
{
    return grid_->hasFocus() || grid_->EditWindow() != 0;
}

int Mdc1200GridDialog::GridHelpTopic() const
{
    return MakeTextId(grid_->Col(), DialogId(), shape_.gridId);
}

void Mdc1200GridDialog::OnOK()
{
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing();
    Cells().WriteToImage(image_);
    EndDialog(kIdOk);
}

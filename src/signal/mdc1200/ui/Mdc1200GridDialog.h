#pragma once
// The frame both MDC1200 grid dialogs (System(Expert) and Call) share: one grid of data rows under fixed
// header rows, column 0 numbering the records. The window-free cells (Mdc1200GridCells) take the editor's
// keys and edits, copies and pastes, and write the image copy on OK. Copy and Paste act on the current
// cell, or on the selected rows while column 0 is current. Each dialog adds its grid's form, its editors
// and its printout.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "signal/mdc1200/Mdc1200GridCells.h"
#include "signal/mdc1200/ui/Mdc1200SystemFlexSurface.h"

#include <vector>

class Mdc1200GridDialog : public GridDialog {
public:
    void OnEditCopy() override;
    void OnEditPaste() override;

protected:
    // Where the records sit in the grid (control `gridId`).
    struct GridShape {
        int gridId;
        int firstRow;
        int lastRow;
        int columns;
    };

    Mdc1200GridDialog(int dialogId, std::span<const ControlRow> controls, GridShape shape,
                      const QString& title, Byte* image, QWidget* parent);

    // The dialog's cells; they exist once its constructor has run.
    virtual Mdc1200GridCells& Cells() = 0;
    // The in-cell editor opens on the cell: its text, length or list; cancel refuses it.
    virtual void StartEdit(int row, int column, bool& cancel) = 0;

    void InitEditMenu(QMenu* menu) override;
    void OnInitGrid() override;
    // Besides cut and undo, the table's Ctrl+Y and Ctrl+T reach no handler here.
    bool IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const override;
    bool GridHasHelpFocus() const override;
    int GridHelpTopic() const override;
    void OnOK() override;

    // The selected rows, or the current data row when none is selected.
    std::vector<int> SelectedRows() const;
    // The record block without column 0, which only numbers the records.
    bool InDataBlock(int row, int column) const;
    // The editor's maximum length, its whole text selected.
    void SelectWholeEditText(int length);

    Byte* const image_;
    Mdc1200SystemFlexSurface surface_;

private:
    // The grid's edit events to StartEdit and the cells (reached only once the dialog is built).
    void ConnectGridEvents();

    GridShape shape_;
};

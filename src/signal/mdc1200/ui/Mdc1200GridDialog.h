#pragma once
// The frame both MDC1200 grid dialogs (System(Expert) and Call) share: one grid of data rows under fixed
// header rows, column 0 numbering the records, under the grid controller. The window-free cells
// (Mdc1200GridCells) take the editor's keys and edits, the steps, copies and pastes, and write the image
// copy on OK. Copy and Paste act on the current cell, or on the selected rows while column 0 is current.
// Each dialog adds its grid's form, its editors and its printout.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "share/ui/FlexGridCellSurface.h"
#include "signal/mdc1200/Mdc1200GridCells.h"

#include <span>

class Mdc1200GridDialog : public GridDialog, protected GridCellRules {
protected:
    // Where the records sit in the grid (control `gridId`).
    struct GridShape {
        int gridId;
        int firstRow;
        int lastRow;
        int headerRows;
    };

    // The grid takes the shape and the column rows; its header texts are localised under the grid's id.
    Mdc1200GridDialog(int dialogId, std::span<const ControlRow> controls, GridShape shape,
                      std::span<const GridColumn> columns, const QString& title, Byte* image,
                      QWidget* parent);

    // The dialog's cells; they exist once its constructor has run.
    virtual Mdc1200GridCells& Cells() = 0;

    // The cells' rules the two grids share.
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;

    void InitEditMenu(QMenu* menu) override;
    void OnInitGrid() override;
    // Besides cut and undo, the table's Ctrl+Y and Ctrl+T reach no handler here.
    bool IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const override;
    void OnOK() override;

    Byte* const image_;
    FlexGridCellSurface surface_;

private:
    void LayOutGrid(std::span<const GridColumn> columns);

    GridShape shape_;
};

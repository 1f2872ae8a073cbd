#pragma once
// The cell model a channel grid pane reads and writes the image through (the conventional, LTR group and
// LTR RF grids). A grid pane knows nothing of records: it asks its model for a cell's text, hands it the
// texts the person typed, picked or pasted, and repaints. The columns are the grid's GridColumn rows.

#include "image/OptionTable.h"
#include "share/GridColumn.h"

#include <span>
#include <string>
#include <vector>

// A body cell whose stored value has no row in its list; the pane blanks it after painting the row.
struct InvalidCell {
    int row; // grid row: body row + the grid's fixed rows
    int column;
    friend bool operator==(const InvalidCell&, const InvalidCell&) = default;
};

// The image side of a grid: one body row per record, cells addressed by (row, column) as the column table
// numbers them. Writers go through the record's edit rules; a text that the cell's list does not hold
// writes nothing.
class ChannelCellModel {
public:
    virtual ~ChannelCellModel() = default;

    virtual std::span<const GridColumn> Columns() const = 0;
    virtual int RowCount() const = 0;
    // The text the cell shows; a stored value without a row in the cell's list reads "" and is listed in
    // InvalidCells().
    virtual std::string CellText(int row, int column) = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    // What a pasted text stands for in the cell, before IsValidCellText checks it: a TAG holds what typing
    // the text gives; other cells take the text as it is.
    virtual std::string PastedCellText(int /*row*/, int /*column*/, const std::string& text) { return text; }
    // Whether a pasted text is one the cell takes.
    virtual bool IsValidCellText(int row, int column, const std::string& text) = 0;
    // Writes the choice after the current text (the first when it is the last or not found).
    virtual void StepCell(int row, int column, const std::string& currentText) = 0;
    // The choices the cell offers for the row, ended by a -1 row; empty for cells without choices.
    virtual std::vector<ST_DISPDATA> CellList(int row, int column) = 0;

    std::vector<InvalidCell>& InvalidCells() { return invalidCells_; }

protected:
    std::vector<InvalidCell> invalidCells_;
};

// The table's rows as a list ended by a -1 row; the end row alone for no table, so look-ups walking the
// list always find its end.
std::vector<ST_DISPDATA> OptionList(const ST_DISPDATA* table);

#pragma once
// A system editor grid without a window: cell texts, flag pictures, the selection and the current cell,
// for driving the window-free cell models; and what the grid controller does with a model's cells on such
// a grid (the step action on the selected rows, the row copy and the row paste).

#include "frame/SystemCellModel.h"
#include "share/GridColumn.h"

#include <set>
#include <string>
#include <vector>

class FakeSystemGrid : public SystemGridSurface {
public:
    FakeSystemGrid(int rows, int cols, int fixedRows)
        : rows_(rows), cols_(cols), fixedRows_(fixedRows), texts_(static_cast<std::size_t>(rows * cols)),
          pictures_(static_cast<std::size_t>(rows * cols))
    {
    }

    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int FixedRows() const override { return fixedRows_; }
    int FixedCols() const override { return 0; }
    std::string CellText(int row, int column) const override { return texts_[Index(row, column)]; }
    bool ColHidden(int column) const override { return hidden.count(column) != 0; }
    void SetCellText(int row, int column, const std::string& text) override
    {
        texts_[Index(row, column)] = text;
    }
    void SetFlagPicture(int row, int column, bool on) override { pictures_[Index(row, column)] = on; }
    void SetRedraw(bool on) override { redraw = on; }

    bool HasPicture(int row, int column) const { return pictures_[Index(row, column)]; }

    std::vector<int> selected;
    std::set<int> hidden;
    int currentRow = 0;
    bool redraw = true;

private:
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * cols_ + column); }

    int rows_;
    int cols_;
    int fixedRows_;
    std::vector<std::string> texts_;
    std::vector<bool> pictures_;
};

// The step action on the column's cell of every selected row; true when taken (also with none selected).
template <class Grid> bool StepSelectedRows(SystemCellModel& model, const Grid& grid, int column)
{
    bool taken = true;
    for (int row : grid.selected)
        if (model.IsCellEditable(row, column))
            taken = model.StepCell(row, column);
    return taken;
}

// The selected rows as the row clipboard holds them.
template <class Grid> std::string CopySelectedRows(SystemCellModel& model, const Grid& grid)
{
    return JoinGridRowsText(grid.selected, grid.Cols(),
                            [&model](int row, int column) { return model.CopyCellText(row, column); });
}

// A row paste from the current row, or into every selected row.
template <class Grid> void PasteRows(SystemCellModel& model, const Grid& grid, const std::string& text)
{
    ForEachPastedGridRow(text, grid.currentRow, grid.selected, grid.Rows() - 1,
                         [&model](int row, const std::string& line) { model.PasteRowText(row, line); });
}

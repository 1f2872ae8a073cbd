#pragma once
// The grid control behind the window-free cell interface of the grid rules that paint their own cells (the
// expert scan grid, the MDC1200 system and call grids). UI thread only.

#include "platform/ui/CVSFlexGrid.h"
#include "share/GridCellSurface.h"

#include <QPixmap>

class FlexGridCellSurface : public GridCellSurface {
public:
    explicit FlexGridCellSurface(CVSFlexGrid& grid);

    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    bool ColHidden(int column) const override { return grid_.ColHidden(column); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    void SetCellText(int row, int column, const std::string& text) override;
    int CellBackColor(int row, int column) const override;
    void SetRangeBackColor(int row1, int column1, int row2, int column2, int color) override;
    int CellForeColor(int row, int column) const override;
    void SetCellForeColor(int row, int column, int color) override;
    void SetCellTickPicture(int row, int column, bool on) override;

private:
    // The cell's colour of that property; -1 outside the grid.
    int CellColor(int property, int row, int column) const;

    CVSFlexGrid& grid_;
    QPixmap tick_;
};

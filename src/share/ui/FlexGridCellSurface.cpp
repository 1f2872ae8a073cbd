#include "share/ui/FlexGridCellSurface.h"

#include "share/ui/GridCellHelper.h"

FlexGridCellSurface::FlexGridCellSurface(CVSFlexGrid& grid) : grid_(grid)
{
    GridCellHelper helper;
    helper.Bind(&grid);
    tick_ = helper.tickPicture;
}

int FlexGridCellSurface::CellColor(int property, int row, int column) const
{
    if (row < 0 || row >= grid_.Rows() || column < 0 || column >= grid_.Cols())
        return -1;
    return grid_.CellRangeProperty(property, row, column, row, column);
}

void FlexGridCellSurface::SetCellText(int row, int column, const std::string& text)
{
    grid_.SetTextMatrix(row, column, text);
}

int FlexGridCellSurface::CellBackColor(int row, int column) const
{
    return CellColor(kGridCellBackColor, row, column);
}

void FlexGridCellSurface::SetRangeBackColor(int row1, int column1, int row2, int column2, int color)
{
    grid_.SetCellRangeProperty(kGridCellBackColor, row1, column1, row2, column2, color);
}

int FlexGridCellSurface::CellForeColor(int row, int column) const
{
    return CellColor(kGridCellForeColor, row, column);
}

void FlexGridCellSurface::SetCellForeColor(int row, int column, int color)
{
    grid_.SetCellRangeProperty(kGridCellForeColor, row, column, row, column, color);
}

void FlexGridCellSurface::SetCellTickPicture(int row, int column, bool on)
{
    grid_.SetCellRangePicture(row, column, row, column, on ? tick_ : QPixmap());
}

#include "signal/mdc1200/ui/Mdc1200SystemFlexSurface.h"

#include "share/ui/GridCellHelper.h"

Mdc1200SystemFlexSurface::Mdc1200SystemFlexSurface(CVSFlexGrid& grid) : grid_(grid)
{
    GridCellHelper helper;
    helper.Bind(&grid);
    tick_ = helper.tickPicture;
}

bool Mdc1200SystemFlexSurface::Contains(int row, int column) const
{
    return row >= 0 && row < grid_.Rows() && column >= 0 && column < grid_.Cols();
}

void Mdc1200SystemFlexSurface::SetCellText(int row, int column, const std::string& text)
{
    grid_.SetTextMatrix(row, column, text);
}

int Mdc1200SystemFlexSurface::CellBackColor(int row, int column) const
{
    return Contains(row, column) ? grid_.CellRangeProperty(kGridCellBackColor, row, column, row, column) : -1;
}

void Mdc1200SystemFlexSurface::SetRangeBackColor(int row1, int column1, int row2, int column2, int color)
{
    grid_.SetCellRangeProperty(kGridCellBackColor, row1, column1, row2, column2, color);
}

void Mdc1200SystemFlexSurface::SetCellTickPicture(int row, int column, bool on)
{
    grid_.SetCellRangePicture(row, column, row, column, on ? tick_ : QPixmap());
}

void Mdc1200SystemFlexSurface::SetCellForeColor(int row, int column, int color)
{
    grid_.SetCellRangeProperty(kGridCellForeColor, row, column, row, column, color);
}

int Mdc1200SystemFlexSurface::CellForeColor(int row, int column) const
{
    return Contains(row, column) ? grid_.CellRangeProperty(kGridCellForeColor, row, column, row, column) : -1;
}

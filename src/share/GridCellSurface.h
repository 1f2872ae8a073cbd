#pragma once
// A grid's cells as window-free cell rules read and paint them (and as their printout reads them): texts,
// back and text colours and tick pictures. Rules that reach their grid through it run and are tested
// without a window; a window hands them its grid control behind it (share/ui/FlexGridCellSurface).

#include "share/PrintableScreen.h"

#include <string>

class GridCellSurface : public PrintGridView {
public:
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    // -1 for a cell outside the grid.
    virtual int CellBackColor(int row, int column) const = 0;
    // One call for the whole range, so a row is coloured at once.
    virtual void SetRangeBackColor(int row1, int column1, int row2, int column2, int color) = 0;
    // The text colour; -1 for a cell outside the grid.
    virtual int CellForeColor(int row, int column) const = 0;
    virtual void SetCellForeColor(int row, int column, int color) = 0;
    // The tick picture on the cell, or none.
    virtual void SetCellTickPicture(int row, int column, bool on) = 0;
};

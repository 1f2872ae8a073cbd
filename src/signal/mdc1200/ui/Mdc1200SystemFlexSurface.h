#pragma once
// The grid control behind the window-free cell interface of the MDC1200 grid models (the system grid and
// the call list). UI thread only.

#include "platform/ui/CVSFlexGrid.h"
#include "signal/mdc1200/Mdc1200SystemGrid.h"

#include <QPixmap>

class Mdc1200SystemFlexSurface : public Mdc1200GridSurface {
public:
    explicit Mdc1200SystemFlexSurface(CVSFlexGrid& grid);

    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    bool ColHidden(int column) const override { return grid_.ColHidden(column); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    void SetCellText(int row, int column, const std::string& text) override;
    int CellBackColor(int row, int column) const override;
    void SetRangeBackColor(int row1, int column1, int row2, int column2, int color) override;
    void SetCellTickPicture(int row, int column, bool on) override;
    void SetCellForeColor(int row, int column, int color) override;
    int CellForeColor(int row, int column) const override;

private:
    bool Contains(int row, int column) const;

    CVSFlexGrid& grid_;
    QPixmap tick_;
};

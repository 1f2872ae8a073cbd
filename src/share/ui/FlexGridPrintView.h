#pragma once
// A grid as the print renderers read it: its rows, columns, fixed rows, texts and hidden columns as shown.

#include "platform/ui/CVSFlexGrid.h"
#include "share/PrintableScreen.h"

#include <string>

class FlexGridPrintView : public PrintGridView {
public:
    explicit FlexGridPrintView(const CVSFlexGrid& grid) : grid_(grid) {}
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    std::string CellText(int row, int column) const override { return grid_.TextMatrix(row, column); }
    bool ColHidden(int column) const override { return grid_.ColHidden(column); }

private:
    const CVSFlexGrid& grid_;
};

#pragma once
// The MDC1200 grids' printed header, shared by the system grid and the call list: the merged header rows
// printed from a fixed span plan in which left-out columns give up their place. Rows and columns are grid
// rows and columns.

#include "share/PrintableScreen.h"

#include <span>
#include <string>

// One spanning header cell of the plan: its anchor (row, column) and spans. Header cells the plan does not
// name are covered by a spanning one.
struct Mdc1200HeaderCell {
    int row;
    int column;
    int rowSpan;
    int colSpan;
};

// The header rows of the plan as borderless "th" cells. Columns the view hides are left out: a spanning
// cell loses one column of its span for each of them and moves to its first column still shown; a cell
// left with no column is dropped. Spans of 1 write no attribute.
std::string RenderSpanPlanHeader(const PrintGridView& grid, std::span<const Mdc1200HeaderCell> plan);

#pragma once
// The MDC1200 grids as text, shared by the system grid and the call list: selected rows copied as
// tab-joined cells and newline-joined rows, rows pasted back line by line through each cell's own paste
// rules, and the merged header rows printed from a fixed span plan in which left-out columns give up their
// place. Rows and columns are grid rows and columns.

#include "share/PrintableScreen.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

// Every column of each row in the order given, cells joined by "\t" and rows by "\n" (no final one).
std::string JoinGridRowsText(const std::vector<int>& rows, int columns,
                             const std::function<std::string(int row, int column)>& cellText);

// A line of exactly `columns` fields goes cell by cell into the row; a line of any other count changes
// nothing.
void PasteGridRowText(int row, const std::string& line, int columns,
                      const std::function<void(int row, int column, const std::string& text)>& pasteCell);
// Several lines fill the rows from the current one on, an empty line keeping its row, until the lines or
// the rows (up to `lastRow`) run out; one line goes into every selected row.
void PasteGridRowsText(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                       int lastRow, int columns,
                       const std::function<void(int row, int column, const std::string& text)>& pasteCell);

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

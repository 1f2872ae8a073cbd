#pragma once
// The expert scan grid as text: cells go to and come from the clipboard (a tick cell as "v" or "-"; whole
// rows take the grid frame's tab-separated lines, cell by cell), so settings can be copied from group to
// group or to a spreadsheet; and the grid prints in pages of at most 40 rows under its two merged header
// rows. Pasted text goes through the same cell rules as an edit; whatever does not fit a cell is dropped
// cell by cell, without a message.
//
// Rows and columns here are grid rows and columns (the first group is row 2).

#include "zone/ScanGridModel.h"

#include <string>

constexpr char kScanTickOnClipText[] = "v";
constexpr char kScanTickOffClipText[] = "-";
constexpr int kScanPrintRowsPerPage = 40;

// The cell's text; a tick cell as "v" or "-".
std::string GetCellCopyText(const ScanGridModel& model, int row, int column);

// One cell: a valid row's white data cell takes a text its column offers (a tick cell "v" or "-") and the
// column's after-edit rule runs. True when the cell took it.
bool PasteCellText(ScanGridModel& model, const std::string& text, int column, int row);

// The two header rows with the grid's merging: equal neighbouring texts of a row share one cell, and a
// column whose two header texts are equal spans both rows. Hidden columns take no part.
std::string RenderScanHeaderRows(const PrintGridView& grid);

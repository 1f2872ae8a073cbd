#pragma once
// The expert scan grid as text: cells and whole rows go to and come from the clipboard as tab-separated
// lines (a tick cell as "v" or "-"), so settings can be copied from group to group or to a spreadsheet; and
// the grid prints in pages of at most 40 rows under its two merged header rows. Pasted text goes through the
// same cell rules as an edit; whatever does not fit a cell is dropped cell by cell, without a message.
//
// Rows and columns here are grid rows and columns (the first group is row 2).

#include "zone/ScanGridModel.h"

#include <string>
#include <vector>

constexpr char kScanTickOnClipText[] = "v";
constexpr char kScanTickOffClipText[] = "-";
constexpr int kScanPrintRowsPerPage = 40;

// The cell's text; a tick cell as "v" or "-".
std::string GetCellCopyText(const ScanGridModel& model, int row, int column);
// Every column of each row in the order given, cells joined by "\t" and rows by "\n".
std::string GetSelectedRowsText(const ScanGridModel& model, const std::vector<int>& rows);

// One cell: a valid row's white data cell takes a text its column offers (a tick cell "v" or "-") and the
// column's after-edit rule runs. True when the cell took it.
bool PasteCellText(ScanGridModel& model, const std::string& text, int column, int row);
// A line of exactly 15 cells into the row; the label cell is ignored.
void PasteRowText(ScanGridModel& model, int row, const std::string& line);
// Several lines ("\r\n" or "\n") fill consecutive rows from the current one, an empty line keeping its row
// unchanged, and stop at the grid's last row; a single line goes into every selected row.
void PasteRowsText(ScanGridModel& model, const std::string& text, int currentRow,
                   const std::vector<int>& selectedRows);

// Which body rows a printed page holds.
struct ScanPrintSlice {
    int firstRow; // counted from the first body row
    int rowCount;
    bool more; // another page follows
};
ScanPrintSlice ScanPrintPage(int page, int bodyRows);

// The two header rows with the grid's merging: equal neighbouring texts of a row share one cell, and a
// column whose two header texts are equal spans both rows. Hidden columns take no part.
std::string RenderScanHeaderRows(const PrintGridView& grid);

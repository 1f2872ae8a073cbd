#pragma once
// How the 5-Tone system grid prints: up to three tables of column groups (the Advanced copies of the common
// settings, the system's own columns, the decode codes), each with the system number column and all 32
// systems, and the merged headings of each table with their spans cut to the columns it prints.

#include "share/PrintableScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace tone5sys {

struct HeaderSpan {
    int rowspan = 0;
    int colspan = 0; // 0: covered by a span that starts elsewhere
    bool operator==(const HeaderSpan&) const = default;
};
using HeaderSpanTable = std::vector<std::vector<HeaderSpan>>; // [header row][column]

// The three heading rows of the 74 columns as the form merges them.
HeaderSpanTable SystemHeaderSpans();

// Takes every column the test refuses out of the table, right to left: a covered cell narrows the span
// that covers it, a span that starts there moves one column narrower to the next printed column, and the
// column's own cell becomes covered.
void DropUnprintedColumns(HeaderSpanTable& spans, const std::function<bool(int column)>& printed);

// The print passes: 0 the Advanced columns, 1 the system's own, 2 the decode codes. Standard setup starts
// at pass 1. The system number prints in every pass.
constexpr int kPrintPassCount = 3;
int FirstPrintPass(bool advancedSetup);
bool IsPrintedInPass(int pass, int column);

// The printed heading rows of the grid: a "th" per span that starts in a printed column, with its rowspan
// and colspan, holding the grid's heading text.
std::string RenderHeaderRows(const PrintGridView& grid, HeaderSpanTable spans,
                             const std::function<bool(int column)>& printed);
// One body row: a "td" per printed column; flag cells as "v" or "-", a blank text as dashes.
std::string RenderBodyRow(const PrintGridView& grid, int row, const std::function<bool(int column)>& printed,
                          const std::function<bool(int column)>& isFlag);

} // namespace tone5sys

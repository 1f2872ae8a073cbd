#pragma once
// What the page renderers need of the window system: the hidden parent under which pages are created to be
// printed (never shown), the caption line over a printed window, and the print texts of a grid's tick
// columns.

#include <string>

class CVSFlexGrid;
class QWidget;

// The hidden window that every page built for printing is a child of; created on first use.
QWidget* PrintParentWindow();

// The one-cell table that stands over a printed window: "[" + its caption + "]".
std::string RenderPrintCaptionTable(const std::string& caption);

// Before a grid prints: in each column of the list (ended by -1), every cell from `firstRow` on reads "v"
// when it holds a set tick (an empty or single-blank text under the tick picture), else "-".
void SetCheckColumnPrintTexts(CVSFlexGrid& grid, int firstRow, const int* columns);

#pragma once
// What every grid page shares besides the grid itself: the pane made of one grid, remembering its column
// widths in the settings ("Grid_Width" under the page's section, one width in twips per column), blanking
// listed cells, and the context menu placed at the mouse or, for a request from the keyboard, at the
// current cell. UI thread only.

#include <span>
#include <string>

class ControlPane;
class CVSFlexGrid;
class QMenu;
class QPoint;
class QWidget;

// One grid cell, by grid row and column (fixed ones counted).
struct ST_CELL {
    int row = 0;
    int column = 0;
};

// Lays out a pane that is one grid: the control pane holding the grid fills the pane without margins and
// carries the page's template id, the pane takes the title, and the pane filters the grid's keys and the
// mouse on its viewport.
void LayOutGridPane(QWidget& pane, ControlPane& controls, CVSFlexGrid& grid, int templateId,
                    const char* title);

// Writes "Grid_Width" with the width of every column, column 0 first.
void SaveGridColumnWidths(const CVSFlexGrid& grid, const std::string& section);
// Sets the widths of columns 0, 1, ... from "Grid_Width" while both a stored width and a column remain;
// a missing or damaged setting leaves the other widths as they are.
void LoadGridColumnWidths(CVSFlexGrid& grid, const std::string& section);

// Empties the text of every listed cell; cells outside the grid are skipped.
void ClearGridCells(std::span<const ST_CELL> cells, CVSFlexGrid& grid);

// A context menu to show: the page's menu, the window its commands go to, and the screen point of the
// request (x = y = -1 when it came from the keyboard). menuId names the menu to a test's responder.
struct GridMenuRequest {
    QMenu* menu = nullptr;
    QWidget* owner = nullptr;
    int x = -1;
    int y = -1;
    int menuId = 0;
};

// Where the menu opens, in screen coordinates: the request's point, or for a keyboard request the bottom
// right of the current cell, counting the shown columns and rows up to it (never right of the grid).
QPoint GridContextMenuPoint(const GridMenuRequest& request, const CVSFlexGrid& grid);
// Shows the menu there as a modal run; the chosen item's action is triggered, so its command reaches the
// owner's handler. Returns the chosen command (the action's data as an int), 0 when nothing was chosen.
int TrackGridContextMenu(const GridMenuRequest& request, const CVSFlexGrid& grid);

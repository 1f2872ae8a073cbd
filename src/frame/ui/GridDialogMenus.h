#pragma once
// The Edit menu of the grid dialogs and their context menu. Whenever the menu opens its first popup is
// rebuilt with Copy and Paste: row-wise while the grid has the focus with its current cell in the row-number
// column (OnGridDialogInitMenu), or always cell-wise (OnInitMenuPopup, the 5-Tone table's handler that other
// grid dialogs share). A right click on the grid gives it the focus and opens that popup there. UI thread.

#include <functional>

class CVSFlexGrid;
class QMenu;
class QMenuBar;
class QWidget;

constexpr int kGridEditMenuId = 161;

// The popup to rebuild: the bar's first menu when given a bar.
QMenu* GridEditPopup(QMenuBar* bar);

void OnGridDialogInitMenu(QMenu* menu, const CVSFlexGrid& grid);
void OnInitMenuPopup(QMenu* menu);

// Shows the grid's context menu at (x, y), or at the current cell for x = y = -1, after `initMenu` built
// its entries; the chosen command goes to the owner. Returns the command, 0 for none.
int OnGridContextMenu(QWidget* owner, CVSFlexGrid& grid, int x, int y,
                      const std::function<void(QMenu*)>& initMenu);

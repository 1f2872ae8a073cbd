#pragma once
// Drives a zone grid as a person does: the current cell moved, a text typed into a cell's editor, slots
// selected, and what the drag state holds dropped on a slot's row. Cells are by grid row (fixed rows
// counted); a slot is a body row of a zone list, 0 the first below the header.

#include "frame/CommandIds.h"
#include "image/RadioImage.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/PageSupport.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <initializer_list>
#include <memory>
#include <string>

class PaneHost;

namespace zone_test {

// Builds the zone list for the group, shows it tall enough for every slot and focuses its grid.
template <class List> std::unique_ptr<List> ShowZoneList(Byte* image, PaneHost* host, int group)
{
    auto list = std::make_unique<List>(image, host, group);
    list->Create(List::kTemplateId, nullptr);
    list->resize(list->width(), 700);
    list->show();
    QApplication::setActiveWindow(list.get());
    list->Grid().setFocus();
    QApplication::processEvents();
    return list;
}

// Makes the cell current and leaves the selection as it was, as Ctrl with an arrow key does.
inline void MoveCursorTo(CVSFlexGrid& grid, int row, int column)
{
    grid.SetRow(row);
    grid.SetCol(column);
}

// Makes the cell current as a click does: its row is then the one selected row.
inline void GoToCell(CVSFlexGrid& grid, int row, int column)
{
    grid.clearSelection();
    MoveCursorTo(grid, row, column);
    grid.SetIsSelected(row, true);
}

// Types into the cell's editor and ends the edit; false when the cell opens no editor.
inline bool TypeInCell(CVSFlexGrid& grid, int row, int column, const std::string& text)
{
    GoToCell(grid, row, column);
    grid.EditCell();
    if (grid.EditWindow() == 0)
        return false;
    grid.SetEditText(text);
    grid.FinishEditing();
    return true;
}

// A double click on the current cell.
inline void DoubleClickCurrentCell(CVSFlexGrid& grid)
{
    const QPoint point =
        grid.visualRect(grid.model()->index(grid.Row() - grid.FixedRows(), grid.Col() - grid.FixedCols()))
            .center();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(point),
                      grid.viewport()->mapToGlobal(QPointF(point)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &click);
}

// Selects exactly the slots given; the first becomes current.
inline void SelectSlots(CVSFlexGrid& grid, std::initializer_list<int> chosen)
{
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetIsSelected(row, false);
    for (int slot : chosen)
        grid.SetIsSelected(grid.FixedRows() + slot, true);
    grid.SetRow(grid.FixedRows() + *chosen.begin());
}

// Drops what the drag state holds on the slot's row, as the mouse would: the drag enters the grid, drops
// and ends.
inline void DropOnSlot(CVSFlexGrid& grid, int slot)
{
    grid.SetTopRow(grid.FixedRows());
    const QPoint point = grid.visualRect(grid.model()->index(slot, 0)).center();
    QMimeData data;
    data.setData(kGridRowsMimeType, QByteArray());
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &enter);
    QCoreApplication::sendEvent(grid.viewport(), &drop);
    int effect = 0;
    if (grid.events.completeDrag)
        grid.events.completeDrag(effect);
}

// In a channel grid pane shown and active, as a person does: `typed` typed into the TAG cell of the record's
// row (Enter opens the editor, Enter ends it), then `pasted` pasted into the next record's TAG cell.
template <class Pane>
void TypeAndPasteTags(Pane& pane, int record, int tagColumn, const std::string& typed,
                      const std::string& pasted)
{
    pane.resize(1200, 600);
    ASSERT_TRUE(ShowActive(pane));
    CVSFlexGrid& grid = pane.Grid();
    grid.setFocus();
    GoToCell(grid, grid.FixedRows() + record, tagColumn);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_NE(grid.EditWindow(), 0) << "Enter opened no editor";
    TypeOnFocus(typed);
    PressKeyOnFocus(Qt::Key_Return);
    GoToCell(grid, grid.FixedRows() + record + 1, tagColumn);
    ASSERT_TRUE(CopyTextToClipboard(pasted));
    ASSERT_TRUE(pane.RunPaneCommand(kCmdEditPaste));
}

} // namespace zone_test

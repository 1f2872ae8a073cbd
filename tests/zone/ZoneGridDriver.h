#pragma once
// Drives a zone grid as a person does: the current cell moved, a text typed into a cell's editor, rows
// selected, and what the drag state holds dropped on a row. Rows are grid rows (fixed rows counted).

#include "image/RadioImage.h"
#include "platform/ui/CVSFlexGrid.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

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

inline void GoToCell(CVSFlexGrid& grid, int row, int column)
{
    grid.SetRow(row);
    grid.SetCol(column);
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

// Selects exactly the body rows given; the first becomes current.
inline void SelectOnlyRows(CVSFlexGrid& grid, const std::vector<int>& rows)
{
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetIsSelected(row, false);
    for (int row : rows)
        grid.SetIsSelected(row, true);
    grid.SetRow(rows.front());
}

// Drops what the drag state holds on the row, as the mouse would: the drag enters the grid, drops and
// ends.
inline void DropOnRow(CVSFlexGrid& grid, int row)
{
    grid.SetTopRow(grid.FixedRows());
    const QPoint point = grid.visualRect(grid.model()->index(row - grid.FixedRows(), 0)).center();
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

} // namespace zone_test

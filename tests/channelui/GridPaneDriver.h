#pragma once
// Drives a channel grid pane as a person does: shown with its grid focused, the current cell moved to a body
// row and column, keys sent to the grid.

#include "channel/ui/ChannelGridPane.h"
#include "platform/ui/CVSFlexGrid.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>

// Builds the pane on the image, shows it at the width given and focuses its grid.
template <typename Pane, typename... Args> std::unique_ptr<Pane> ShowGridPane(int width, Args&&... args)
{
    auto pane = std::make_unique<Pane>(std::forward<Args>(args)...);
    pane->Create(Pane::kTemplateId, nullptr);
    pane->resize(width, 400);
    pane->show();
    QApplication::setActiveWindow(pane.get());
    pane->Grid().setFocus();
    QApplication::processEvents();
    return pane;
}

// Makes the cell of body row `row` current as a click does: its row is then the one selected row.
inline void GoToCell(CVSFlexGrid& grid, int row, int column)
{
    grid.clearSelection();
    grid.SetRow(row + ChannelGridPane::kFixedRows);
    grid.SetCol(column);
    grid.SetIsSelected(row + ChannelGridPane::kFixedRows, true);
}

inline void PressGridKey(CVSFlexGrid& grid, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &press);
}

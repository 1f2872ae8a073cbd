#pragma once
// Drags in the program's grids as a person makes them: a press on a cell, a move of the platform's drag
// distance with the button down and the release (DragFromCell); and, while a ScopedGridDrop lives, a drag
// that starts enters the target widget and drops at the point given (a viewport and a point in it, or a
// cell of a grid), or drops nothing when no target is set. Counts the drags that ran.

#include "platform/ui/CVSFlexGrid.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>

// The centre of a body cell in the grid's viewport, the cell scrolled into view.
inline QPoint CellCentreInView(CVSFlexGrid& grid, int row, int column)
{
    grid.ShowCell(row, column);
    return grid.visualRect(grid.model()->index(row - grid.FixedRows(), column - grid.FixedCols())).center();
}

// A left press on the cell, a move of the platform's drag distance with the button down, and the release
// where the mouse is then.
inline void DragFromCell(CVSFlexGrid& grid, int row, int column)
{
    const QPoint from = CellCentreInView(grid, row, column);
    const QPoint to = from + QPoint(QApplication::startDragDistance(), 0);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(grid.viewport(), to);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
}

class ScopedGridDrop {
public:
    ScopedGridDrop()
    {
        previous_ = CVSFlexGrid::SetTestDragRunner(
            [this](CVSFlexGrid&, QMimeData& data, Qt::DropActions actions) { return Run(data, actions); });
    }
    ~ScopedGridDrop() { CVSFlexGrid::SetTestDragRunner(std::move(previous_)); }
    ScopedGridDrop(const ScopedGridDrop&) = delete;
    ScopedGridDrop& operator=(const ScopedGridDrop&) = delete;

    void DropOn(QWidget* target, QPoint point)
    {
        target_ = target;
        point_ = point;
    }
    void DropOnCell(CVSFlexGrid& target, int row, int column)
    {
        DropOn(target.viewport(), CellCentreInView(target, row, column));
    }
    int drags = 0;

private:
    Qt::DropAction Run(QMimeData& data, Qt::DropActions actions)
    {
        ++drags;
        if (target_.isNull())
            return Qt::IgnoreAction;
        QDragEnterEvent enter(point_, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target_, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(point_), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target_, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    CVSFlexGrid::DragRunner previous_;
    QPointer<QWidget> target_;
    QPoint point_;
};

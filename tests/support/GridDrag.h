#pragma once
// Finishes the drags of the program's grids in a test as a person would: while the object lives, a drag
// that starts enters the target widget and drops at the point given (a viewport and a point in it), or
// drops nothing when no target is set. Counts the drags that ran.

#include "platform/ui/CVSFlexGrid.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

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

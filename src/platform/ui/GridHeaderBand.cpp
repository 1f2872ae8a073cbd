/*
 * The bands and the corner draw nothing themselves: each passes its painter, its region and the
 * exposed rectangle to the grid. They hold the grid by reference, so it must outlive them.
 */
#include "platform/ui/GridHeaderBand.h"

#include <QPaintEvent>
#include <QPainter>

GridHeaderBand::GridHeaderBand(Qt::Orientation orientation, const GridFixedCells& grid, QWidget* parent)
    : QHeaderView(orientation, parent), grid_(grid)
{
    setMinimumSize(0, 0);
}

QSize GridHeaderBand::sizeHint() const
{
    // Along the band the size is the total of the header's sections; across it, the grid's fixed
    // cells decide.
    if (orientation() == Qt::Horizontal)
        return {length(), grid_.FixedRowsHeight()};
    return {grid_.FixedColsWidth(), length()};
}

void GridHeaderBand::paintEvent(QPaintEvent* event)
{
    // A header view is a scroll area, so its paint events are for the viewport and the painter
    // must open there.
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    grid_.PaintFixedCells(painter, orientation() == Qt::Horizontal ? GridRegion::Top : GridRegion::Left,
                          event->rect());
}

GridCorner::GridCorner(const GridFixedCells& grid, QWidget* parent) : QWidget(parent), grid_(grid) {}

void GridCorner::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    grid_.PaintFixedCells(painter, GridRegion::Corner, event->rect());
}

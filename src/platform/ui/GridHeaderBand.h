#pragma once
// The parts of a CVSFlexGrid that show its fixed cells: the band above the body (fixed rows over the body
// columns), the band left of it (fixed columns beside the body rows) and the corner where both meet. The
// bands are the view's header views, so they scroll with the body, keep the body's column widths and
// resize columns by their edges as headers do; what they show and how tall or wide they are comes from
// the grid.

#include "platform/ui/GridFixedCells.h"

#include <QHeaderView>
#include <QWidget>

class GridHeaderBand : public QHeaderView {
public:
    // The band is a child of `parent`, the grid view whose fixed cells `grid` paints.
    GridHeaderBand(Qt::Orientation orientation, const GridFixedCells& grid, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GridFixedCells& grid_;
};

class GridCorner : public QWidget {
public:
    GridCorner(const GridFixedCells& grid, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GridFixedCells& grid_;
};

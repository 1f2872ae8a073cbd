#pragma once
// The parts of a CVSFlexGrid that show its fixed cells: the band above the body (fixed rows over the body
// columns), the band left of it (fixed columns beside the body rows) and the corner where both meet. The
// bands are the view's header views, so they scroll with the body, keep the body's column widths and
// resize columns by their edges as headers do; what they show and how tall or wide they are comes from
// the grid.

#include <QHeaderView>
#include <QWidget>

class CVSFlexGrid;

// Which fixed cells a part shows.
enum class GridRegion { Top, Left, Corner };

class GridHeaderBand : public QHeaderView {
public:
    GridHeaderBand(Qt::Orientation orientation, CVSFlexGrid& grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CVSFlexGrid& grid_;
};

class GridCorner : public QWidget {
public:
    GridCorner(CVSFlexGrid& grid, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CVSFlexGrid& grid_;
};

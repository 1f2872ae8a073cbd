#pragma once
// What the parts of a grid that show its fixed cells (GridHeaderBand, GridCorner) ask of the grid: how much
// room the fixed rows and columns take and the painting of the fixed cells of one part. The grid gives it;
// the parts know nothing else of the grid.

class QPainter;
class QRect;

// Which fixed cells a part shows.
enum class GridRegion { Top, Left, Corner };

class GridFixedCells {
public:
    virtual int FixedRowsHeight() const = 0;
    virtual int FixedColsWidth() const = 0;
    virtual void PaintFixedCells(QPainter& painter, GridRegion region, const QRect& area) const = 0;

protected:
    GridFixedCells() = default;
    ~GridFixedCells() = default;
    GridFixedCells(const GridFixedCells&) = default;
    GridFixedCells& operator=(const GridFixedCells&) = default;
};

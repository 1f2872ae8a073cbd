/*
 * Draws what a channel grid shows in its cells: body colours taken from a table of flags, row text
 * colours, and small box and tick pictures. Callers count rows from the first data row, and the
 * methods add the grid's fixed rows; columns are passed on unchanged, fixed ones included. The
 * grid has to be set before anything is painted, and LoadPictures has to run before boxes or ticks
 * are placed.
 */
#include "frame/ui/ChannelGridPainter.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/GridColour.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kPictureSize = 13;

// A check box: a framed white square, ticked or not.
QPixmap DrawBox(bool ticked)
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // A one-pixel outline reaches one pixel past the given width and height, so 12 puts the right
    // and bottom edges on pixel 12, the last of 13.
    painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    if (ticked) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9), QPointF(10, 3.5)}));
    }
    return picture;
}

// A tick mark on a transparent ground; the bold one marks a set value on an empty channel.
QPixmap DrawTick(qreal width)
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(5, 10.5), QPointF(11, 2.5)}));
    return picture;
}

} // namespace

// The flags lie row by row and start at 1, not locked. With 36 columns, row 2 column 5 is at index
// 2 * 36 + 5 = 77.
ChannelGridPainter::ChannelGridPainter(int columns, int rows)
    : cellFlags(static_cast<std::size_t>(columns) * rows, 1), stride(columns), rowCount(rows)
{
}

// Pixmaps need the running QApplication. Drawing them again gives them new cache keys, and
// PrintText would then no longer recognise the empty boxes already in the grid.
void ChannelGridPainter::LoadPictures()
{
    pictures[kEmptyBox] = DrawBox(false);
    pictures[kCheckedBox] = DrawBox(true);
    pictures[kThinTick] = DrawTick(1.2);
    pictures[kBoldTick] = DrawTick(2.6);
    picturesLoaded = true;
}

// A cell outside the table reads as 0, the same value as a locked one, so callers check the range
// where that matters.
int ChannelGridPainter::CellFlag(int row, int column) const
{
    if (row < 0 || row >= rowCount || column < 0 || column >= stride)
        return 0;
    return cellFlags[static_cast<std::size_t>(row) * stride + column];
}

// Cells outside the table are ignored. A flag is kept in one byte, so 256 would be stored as 0.
void ChannelGridPainter::SetCellFlag(int row, int column, int flag)
{
    if (row >= 0 && row < rowCount && column >= 0 && column < stride)
        cellFlags[static_cast<std::size_t>(row) * stride + column] = static_cast<unsigned char>(flag);
}

void ChannelGridPainter::ResetCellFlags()
{
    for (int row = 0; row < rowCount; ++row)
        SetCellFlag(row, 0, 1);
    const int fixed = grid->FixedRows();
    // With fixed rows only, the last row would be fixed - 1, above the start of the range.
    if (grid->Rows() > fixed)
        grid->SetCellRangeProperty(kGridCellBackColor, fixed, grid->FixedCols(), grid->Rows() - 1,
                                   grid->Cols() - 1, normalColour);
}

// One range call for the whole body and one per locked column, not cell by cell.
void ChannelGridPainter::PaintRowColors()
{
    const int fixed = grid->FixedRows();
    const int lastRow = grid->Rows() - 1;
    if (lastRow < fixed)
        return;
    // The earlier redraw state is put back at the end, so a caller that had switched it off does
    // not get an early repaint.
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    grid->SetCellRangeProperty(kGridCellBackColor, fixed, grid->FixedCols(), lastRow, grid->Cols() - 1,
                               normalColour);
    // The flag in row 0 decides for the whole column. The stride test keeps grid columns beyond
    // the table from being read as locked.
    for (int column = grid->FixedCols(); column < grid->Cols() && column < stride; ++column)
        if (CellFlag(0, column) == 0)
            grid->SetCellRangeProperty(kGridCellBackColor, fixed, column, lastRow, column, lockedColour);
    grid->SetRedraw(redraw);
}

void ChannelGridPainter::PaintRowText(int row, int colour)
{
    const int gridRow = row + grid->FixedRows();
    grid->SetCellRangeProperty(kGridCellForeColor, gridRow, grid->FixedCols(), gridRow, grid->Cols() - 1,
                               colour);
}

void ChannelGridPainter::ShowRowEnabled(int row)
{
    PaintRowText(row, ToGridColour(QApplication::palette().color(QPalette::Active, QPalette::ButtonText)));
}

void ChannelGridPainter::ShowRowDisabled(int row)
{
    PaintRowText(row, ToGridColour(QApplication::palette().color(QPalette::Disabled, QPalette::Text)));
}

void ChannelGridPainter::SetCellText(int column, int row, const std::string& text)
{
    grid->SetTextMatrix(row + grid->FixedRows(), column, text);
}

std::string ChannelGridPainter::GetCellText(int row, int column) const
{
    return grid->TextMatrix(row + grid->FixedRows(), column);
}

// Replaces the cell's text too. Ticks leave one space and boxes an empty text, so GetCellText
// tells a tick from a box, but not a ticked box from an empty one.
void ChannelGridPainter::SetPicture(int row, int column, Picture picture, const std::string& text)
{
    const int gridRow = row + grid->FixedRows();
    grid->SetTextMatrix(gridRow, column, text);
    grid->SetCellRangePicture(gridRow, column, gridRow, column, pictures[picture]);
}

void ChannelGridPainter::SetCellUncheckedBox(int row, int column)
{
    SetPicture(row, column, kEmptyBox, "");
}

void ChannelGridPainter::SetCellCheckedBox(int row, int column)
{
    SetPicture(row, column, kCheckedBox, "");
}

void ChannelGridPainter::SetCellTick(int row, int column)
{
    SetPicture(row, column, kThinTick, " ");
}

void ChannelGridPainter::SetCellBoldTick(int row, int column)
{
    SetPicture(row, column, kBoldTick, " ");
}

// Only the picture goes. A cell that held a tick keeps its space, which PrintText then returns.
void ChannelGridPainter::ClearCellPicture(int column, int row)
{
    const int gridRow = row + grid->FixedRows();
    grid->SetCellRangePicture(gridRow, column, gridRow, column, QPixmap());
}

std::string ChannelGridPainter::PrintText(int row, int column) const
{
    const int gridRow = row + grid->FixedRows();
    const QPixmap shown = grid->CellRangePicture(gridRow, column, gridRow, column);
    if (shown.isNull())
        return grid->TextMatrix(gridRow, column);
    // Copies of a pixmap share its cache key, which identifies the empty box; any other picture
    // prints as "v".
    return shown.cacheKey() == pictures[kEmptyBox].cacheKey() ? "-" : "v";
}

// Built on the first call and kept until the program ends, so its callers share one flag table and
// one grid.
ChannelGridPainter& ConvChannelPainter()
{
    static ChannelGridPainter painter(36, 640);
    return painter;
}

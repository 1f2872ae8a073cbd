#include "share/ui/GridCellHelper.h"

#include "platform/ui/CVSFlexGrid.h"

#include <QLayout>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

constexpr int kFirstPaintedRow = 2;
constexpr int kLastPaintedRow = 129;
constexpr int kTickSize = 14;

// A small check mark on a transparent ground, drawn once.
const QPixmap& TickPixmap()
{
    static const QPixmap tick = [] {
        QPixmap pixmap(kTickSize, kTickSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygon({QPoint(2, 7), QPoint(5, 11), QPoint(12, 3)}));
        return pixmap;
    }();
    return tick;
}

} // namespace

std::string MakeComboListText(const ST_DISPDATA* table)
{
    std::string text;
    for (int row = 0; table != nullptr && table[row].value != kOptionTableEnd; ++row) {
        if (row > 0)
            text += '|';
        text += table[row].text;
    }
    return text;
}

void GridCellHelper::Bind(CVSFlexGrid* boundGrid)
{
    grid = boundGrid;
    tickPicture = TickPixmap();
}

void GridCellHelper::Attach(CVSFlexGrid* boundGrid)
{
    Bind(boundGrid);
    grid->SetCellRangeProperty(kGridCellBackColor, kFirstPaintedRow, 1, kLastPaintedRow, grid->Cols() - 1,
                               whiteColor);
}

void GridCellHelper::MarkCellEditable(int row, int column)
{
    grid->SetCellRangeProperty(kGridCellBackColor, row, column, row, column, whiteColor);
}

void GridCellHelper::SetCellGrey(int row, int column)
{
    grid->SetCellRangeProperty(kGridCellBackColor, row, column, row, column, greyColor);
}

bool GridCellHelper::IsCellEditable(int row, int column) const
{
    if (row < 0 || row >= grid->Rows() || column < 0 || column >= grid->Cols())
        return false;
    return grid->CellRangeProperty(kGridCellBackColor, row, column, row, column) == whiteColor;
}

void GridCellHelper::SetComboList(const std::string& text)
{
    grid->SetComboList(text);
}

void GridCellHelper::SetCellTick(int row, int column, bool on)
{
    grid->SetCellRangePicture(row, column, row, column, on ? tickPicture : QPixmap());
    grid->SetCellRangeProperty(kGridCellPictureAlignment, row, column, row, column, kGridAlignCenterCenter);
    grid->SetTextMatrix(row, column, on ? "" : kGridTickOffText);
}

bool GridCellHelper::IsCellTicked(int row, int column) const
{
    return grid->TextMatrix(row, column).empty() &&
           grid->CellRangeProperty(kGridCellPicture, row, column, row, column) == 1;
}

void InitGridDialogFrame(const QWidget& dialog, GridDialogFrame& frame)
{
    frame.current = dialog.geometry();
    frame.initial = dialog.size();
}

void OnGridDialogGetMinMaxInfo(QWidget& dialog, const GridDialogFrame& frame)
{
    if (dialog.isVisible())
        dialog.setMinimumSize(frame.initial);
}

void OnGridDialogSize(QWidget& dialog, GridDialogFrame& frame)
{
    RelayoutGridDialog(dialog, frame);
}

// The dialog's layout keeps OK and Cancel at the bottom right, Help at the bottom and lets the grid take
// the change in size; what is left here is to remember the new rectangle and repaint.
void RelayoutGridDialog(QWidget& dialog, GridDialogFrame& frame)
{
    frame.current = dialog.geometry();
    if (dialog.layout() != nullptr)
        dialog.layout()->activate();
    dialog.update();
}

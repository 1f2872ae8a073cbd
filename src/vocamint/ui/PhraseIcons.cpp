/*
 * Draws the phrase pictures as vector shapes when one is asked for: the id picks a table row, the
 * row's shape becomes a path, and the path is painted in the row's colour on a transparent pixmap.
 * Nothing is cached, so each call with a known id paints anew.
 */
#include "vocamint/ui/PhraseIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

enum class Shape { Triangle, Disc, Square };

struct IconRow {
    int id;
    Shape shape;
    QColor colour;
};

constexpr int kIconSize = 32;

const IconRow kIconRows[] = {
    {kIconPlay, Shape::Triangle, QColor(0, 140, 60)},
    {kIconRecord, Shape::Disc, QColor(210, 30, 30)},
    {kIconStop, Shape::Square, QColor(50, 50, 60)},
};

QPainterPath ShapePath(Shape shape)
{
    // Six pixels stay free on each side: with a size of 32 the box is 20 by 20, from 6 to 26,
    // which leaves room for the 1.5 wide outline.
    const QRectF box(6, 6, kIconSize - 12, kIconSize - 12);
    QPainterPath path;
    switch (shape) {
    case Shape::Triangle:
        path.moveTo(box.topLeft());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        break;
    case Shape::Disc:
        path.addEllipse(box);
        break;
    case Shape::Square:
        path.addRect(box.adjusted(1, 1, -1, -1));
        break;
    }
    return path;
}

QPixmap DrawIcon(const IconRow& row)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(row.colour.darker(150), 1.5));
    painter.setBrush(row.colour);
    painter.drawPath(ShapePath(row.shape));
    return picture;
}

} // namespace

QIcon PhraseActionIcon(int iconId)
{
    for (const IconRow& row : kIconRows)
        if (row.id == iconId)
            return QIcon(DrawIcon(row));
    return {};
}

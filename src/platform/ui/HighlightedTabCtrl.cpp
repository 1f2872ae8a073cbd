/*
 * Lets the tab bar paint itself, then fills the current tab's rectangle over that result and
 * centres its label there in the highlight font.
 */
#include "platform/ui/HighlightedTabCtrl.h"

#include <QPainter>

QFont HighlightedTabCtrl::HighlightFont() const
{
    QFont highlight = font();
    highlight.setBold(true);
    highlight.setItalic(true);
    return highlight;
}

void HighlightedTabCtrl::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    const int selected = currentIndex();
    // A bar without a current tab reports -1.
    if (selected < 0)
        return;
    const QRect rect = tabRect(selected);
    QPainter painter(this);
    painter.fillRect(rect, palette().button());
    painter.setFont(HighlightFont());
    painter.setPen(palette().buttonText().color());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, tabText(selected));
}

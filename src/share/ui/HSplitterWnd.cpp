#include "share/ui/HSplitterWnd.h"

#include <QCoreApplication>
#include <QFocusEvent>

HSplitterWnd::HSplitterWnd(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    columnBarEnabled.fill(true);
    rowBarEnabled.fill(true);
}

int HSplitterWnd::HitTest(int baseHit) const
{
    const auto enabled = [](const std::array<bool, kMaxBars>& flags, int bar) {
        return bar < 1 || bar > kMaxBars || flags[static_cast<std::size_t>(bar - 1)];
    };
    if (baseHit == kIntersectionHit) {
        const bool row = rowBarEnabled[0];
        const bool column = columnBarEnabled[0];
        return row && column ? kIntersectionHit : row ? kRowBarHit + 1 : column ? kColumnBarHit + 1 : kNoHit;
    }
    if (baseHit > kRowBarHit && baseHit < kColumnBarHit)
        return enabled(rowBarEnabled, baseHit - kRowBarHit) ? baseHit : kNoHit;
    if (baseHit > kColumnBarHit && baseHit < kIntersectionHit - 1)
        return enabled(columnBarEnabled, baseHit - kColumnBarHit) ? baseHit : kNoHit;
    return baseHit;
}

void HSplitterWnd::ApplyBarFlags()
{
    const std::array<bool, kMaxBars>& flags =
        orientation() == Qt::Vertical ? rowBarEnabled : columnBarEnabled;
    // Handle n stands between widget n - 1 and widget n: the bar after row n.
    for (int bar = 1; bar < count() && bar <= kMaxBars; ++bar)
        handle(bar)->setEnabled(flags[static_cast<std::size_t>(bar - 1)]);
}

void HSplitterWnd::showEvent(QShowEvent* event)
{
    ApplyBarFlags();
    QSplitter::showEvent(event);
}

void HScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    if (QWidget* owner = parentWidget()) {
        QFocusEvent passed(QEvent::FocusIn, event->reason());
        QCoreApplication::sendEvent(owner, &passed);
    }
}

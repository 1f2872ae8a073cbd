#pragma once
// A splitter whose bars can be frozen one by one, a scroll bar that passes its focus on to its owner, both
// for the main window's pane layout.

#include <QScrollBar>
#include <QSplitter>

#include <array>

class HSplitterWnd : public QSplitter {
public:
    static constexpr int kMaxBars = 15;
    // Hit codes of the splitter's bars: 100 + n the bar after row n, 200 + n after column n, 301 the first
    // intersection; 0 no hit.
    static constexpr int kNoHit = 0;
    static constexpr int kRowBarHit = 100;
    static constexpr int kColumnBarHit = 200;
    static constexpr int kIntersectionHit = 301;

    explicit HSplitterWnd(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    // The hit as a frozen bar changes it: a frozen bar is no hit, and the first intersection moves only
    // the bars that are not frozen.
    int HitTest(int baseHit) const;
    // Applies the flags to the splitter's bars (the bars of a vertical splitter are row bars).
    void ApplyBarFlags();

    // Flag n - 1 is the bar after row (column) n; a cleared flag freezes the bar.
    std::array<bool, kMaxBars> columnBarEnabled;
    std::array<bool, kMaxBars> rowBarEnabled;

protected:
    void showEvent(QShowEvent* event) override;
};

class HScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // The owner reacts as if it had the focus itself.
    void focusInEvent(QFocusEvent* event) override;
};

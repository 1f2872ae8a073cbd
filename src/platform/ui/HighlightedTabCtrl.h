#pragma once
// The tab bar of the tabbed dialogs and panes: after its own painting, the selected tab is painted again in
// the button-face colour with its label in bold italic, so that it stands out on every style.

#include <QTabBar>

class HighlightedTabCtrl : public QTabBar {
public:
    explicit HighlightedTabCtrl(QWidget* parent = nullptr) : QTabBar(parent) {}

    // The font of the highlighted label: the bar's own font, bold and italic.
    QFont HighlightFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once
// Looking at every page of a tabbed window as a person does, by choosing its tabs in turn.

#include <QApplication>
#include <QTabBar>
#include <QWidget>

#include <functional>

// Runs the body on the window as it stands, or, when it shows a tab bar of several tabs, on each page in
// turn; the tab first shown is shown again at the end.
inline void ForEachTab(QWidget& window, const std::function<void()>& body)
{
    QTabBar* tabs = nullptr;
    for (QTabBar* candidate : window.findChildren<QTabBar*>())
        if (candidate->isVisible() && tabs == nullptr)
            tabs = candidate;
    if (tabs == nullptr || tabs->count() < 2) {
        body();
        return;
    }
    const int first = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        body();
    }
    tabs->setCurrentIndex(first);
    QApplication::processEvents();
}

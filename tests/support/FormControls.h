#pragma once
// Finding a window's controls as its forms hold them: a pane's, a tab page's or the window's own.

#include "frame/ui/SettingsPageDlg.h"
#include "frame/ui/SettingsTabDlg.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/TableDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>

#include <string>

// Whether the widget stands on the form: its pane's, its tab page's or its window's.
inline bool StandsOn(const QWidget& widget, int form)
{
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (const auto* controls = dynamic_cast<const ControlPane*>(parent);
            controls && controls->DialogId() == form)
            return true;
        if (const auto* dialog = dynamic_cast<const TableDialog*>(parent);
            dialog && (dialog->DialogId() == form || dialog->HelpForm() == form))
            return true;
    }
    return false;
}

// The control of that id on the form; null where the window has none.
inline QWidget* FindControl(QWidget& window, int form, int control)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (ControlIdOfWidget(widget) == control && StandsOn(*widget, form))
            return widget;
    return nullptr;
}

// The text a field shows: a combo's choice, an edit's text; "" for any other control.
inline std::string ShownText(QWidget& widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return combo->currentText().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return edit->text().toStdString();
    return {};
}

// Brings the tab that holds the widget to the front, where a tabbed dialog holds it.
inline void ShowTabOf(QWidget& window, QWidget& widget)
{
    auto* host = dynamic_cast<SettingsTabDlg*>(&window);
    auto* tabs = window.findChild<QTabBar*>();
    if (host == nullptr || tabs == nullptr)
        return;
    for (int index = 0; index < host->PageCount(); ++index)
        if (SettingsPageDlg* page = host->Page(index); page != nullptr && page->isAncestorOf(&widget))
            tabs->setCurrentIndex(host->TabOfPage(index));
    QApplication::processEvents();
}

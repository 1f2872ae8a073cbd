#pragma once
// An edit's context menu as a person uses it, in its shown and active window (support/ActiveWindow.h): a
// right click on the field opens the menu, the pointer goes over an entry and a click chooses it. The menu
// runs its own event loop, so the entry is chosen from within it.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace edit_menu {

// The entry of the open menu whose text (without its mnemonic and shortcut) is `label`.
inline QAction* EntryOf(const QMenu& menu, const QString& label)
{
    for (QAction* action : menu.actions()) {
        const QString text = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        if (text == label)
            return action;
    }
    return nullptr;
}

// A right click on the edit and a click on the entry `label` of the menu it opens, when the menu offers it
// enabled (Escape closes the menu otherwise). Whether it was chosen; nothing when no menu opened.
inline std::optional<bool> ChooseFromMenu(QLineEdit& edit, const QString& label)
{
    std::optional<bool> offered;
    QTimer::singleShot(0, &edit, [&] {
        // The menu is shown, and its window's activation handled, before the hand moves.
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* entry = EntryOf(*menu, label);
        if (entry == nullptr || !entry->isEnabled()) {
            offered = false;
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        offered = true;
        const QRect at = menu->actionGeometry(entry);
        QTest::mouseMove(menu, at.topLeft() + QPoint(1, 1));
        QTest::mouseMove(menu, at.center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at.center());
    });
    // Through the window, as the platform delivers a click: the window turns the right button into the
    // context menu request.
    QWidget* window = edit.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      edit.mapTo(window, edit.rect().center()));
    QApplication::processEvents();
    return offered;
}

} // namespace edit_menu

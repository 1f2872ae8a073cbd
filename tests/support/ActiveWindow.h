#pragma once
// Keys and focus as a person meets them: the window is shown and active, and every key is a real key press
// and release on the widget that has the focus, so focus moves (an editor that closes, Tab) take part as they
// do on a desktop. Widgets that only receive events never see them.

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

// Shows the window and makes it the active one; false when it never became active.
[[nodiscard]] inline bool ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A click into a field to give it the focus; a combo's list the click opened is closed again, so that the
// focus is back on the field. False when the field did not take the focus.
[[nodiscard]] inline bool ClickIntoField(QWidget& field)
{
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, field.rect().center());
    QApplication::processEvents();
    if (auto* combo = qobject_cast<QComboBox*>(&field))
        combo->hidePopup();
    return QApplication::focusWidget() == &field;
}

// The widget keys go to: the focused one, else the active window.
inline QWidget* KeyTarget()
{
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused : QApplication::activeWindow();
}

// One key pressed and released on the focused widget, then the events it queued.
inline void PressKeyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

// Each character typed on the focused widget in turn (the focus may move to an editor on the first).
inline void TypeOnFocus(const std::string& text)
{
    for (const QChar ch : QString::fromStdString(text)) {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        QTest::keyClick(target, ch.toLatin1());
    }
    QApplication::processEvents();
}

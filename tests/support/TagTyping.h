#pragma once
// A tag field typed as a person meets it in a shown, active window (support/ActiveWindow.h): a short name
// typed and left with Tab, so that the field shows the name with its padding blanks, then the field clicked
// again at a character position and more typed there.

#include "support/ActiveWindow.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tag_typing {

// Where a click puts the caret at the position: the middle of the stretch of the field that does so.
inline QPoint PointOfCaretPosition(QLineEdit& edit, int position)
{
    std::vector<int> xs;
    const int y = edit.height() / 2;
    for (int x = 0; x < edit.width(); ++x)
        if (edit.cursorPositionAt(QPoint(x, y)) == position)
            xs.push_back(x);
    return xs.empty() ? edit.rect().center() : QPoint(xs[xs.size() / 2], y);
}

// Clicked into, the whole text selected with Ctrl+A and typed over, and left with Tab.
inline void TypeAndTabAway(QLineEdit& edit, const std::string& text)
{
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &edit) << "the click gave the field no focus";
    PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
    TypeOnFocus(text);
    PressKeyOnFocus(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), &edit) << "Tab stayed in the field";
}

// A click that puts the caret at the position of the field, from another control.
inline void ClickAtCaretPosition(QLineEdit& edit, int position)
{
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, PointOfCaretPosition(edit, position));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &edit);
    ASSERT_FALSE(edit.hasSelectedText());
    ASSERT_EQ(edit.cursorPosition(), position);
}

} // namespace tag_typing

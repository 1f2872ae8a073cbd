#pragma once
// Typing into a grid cell as a person does: the current cell's editor opens, its text is selected, each
// character goes through the grid's key filter as a key press, and Enter confirms.

#include "platform/ui/CVSFlexGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <string>

inline void TypeIntoCurrentCell(CVSFlexGrid& grid, const std::string& text)
{
    grid.EditCell();
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid.findChildren<QLineEdit*>())
        if (candidate->isVisibleTo(&grid))
            editor = candidate;
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->selectAll();
    for (const char32_t ch : QString::fromStdString(text).toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
        QCoreApplication::sendEvent(editor, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
}

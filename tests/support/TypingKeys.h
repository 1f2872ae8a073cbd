#pragma once
// Typing as a person does: each character of a UTF-8 text goes to the widget as a key press, so the
// widget's own key filter sees it. In a grid, the current cell's editor opens with its text selected and
// Enter confirms.

#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

inline void SendTypedKeys(QWidget& widget, const std::string& text)
{
    for (const char32_t ch : QString::fromStdString(text).toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
        QCoreApplication::sendEvent(&widget, &press);
    }
}

// Replaces the line edit's text by typing.
inline void TypeOverLineEdit(QLineEdit& edit, const std::string& text)
{
    edit.selectAll();
    SendTypedKeys(edit, text);
}

inline void TypeIntoCurrentCell(CVSFlexGrid& grid, const std::string& text)
{
    grid.EditCell();
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid.findChildren<QLineEdit*>())
        if (candidate->isVisibleTo(&grid))
            editor = candidate;
    ASSERT_NE(editor, nullptr) << "no editor opened";
    TypeOverLineEdit(*editor, text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
}

// A page that opens, lets the test act on its controls and closes with the given answer.
using RunPageWithAnswer = std::function<void(int answer, const std::function<void(ControlPane&)>& act)>;

// What a page edit shows (read on a page left with Cancel) and how a person changes it (typed into the edit
// of a page closed with OK).
inline std::function<std::string()> ShownInPageEdit(RunPageWithAnswer run, int editId)
{
    return [run, editId] {
        std::string shown;
        run(kIdCancel, [&](ControlPane& page) { shown = page.GetDlgItemText(editId); });
        return shown;
    };
}

inline std::function<void(const std::string&)> TypedIntoPageEdit(RunPageWithAnswer run, int editId)
{
    return [run, editId](const std::string& text) {
        run(kIdOk, [&](ControlPane& page) {
            TypeOverLineEdit(*qobject_cast<QLineEdit*>(page.GetWidget(editId)), text);
        });
    };
}

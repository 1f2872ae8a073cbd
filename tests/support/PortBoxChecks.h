#pragma once
// What a person sees of a typed port box: each of the widest names a port gets stands whole in its edit
// field.

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

inline void ExpectPortBoxShowsTheWidestNamesWhole(const QComboBox& box)
{
    const QLineEdit* edit = box.lineEdit();
    ASSERT_NE(edit, nullptr) << "the box takes a typed port";
    // A line edit keeps 2 pixels of margin each side of its text and one more for the cursor.
    const int room = edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1;
    for (const QString name : {"pts/10 (QIC-20/S)", "ttyUSB10 (QIC-20/S)"})
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(name), room) << name.toStdString();
}

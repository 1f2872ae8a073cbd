#pragma once
// Choosing in a combo box as a person does, in its shown and active window (support/ActiveWindow.h): with
// the mouse from its open list, by opening the list and pressing Return, with Up and Down on the closed box,
// and by typing into an editable box. Each goes through Qt's own list popup, so the focus leaves for the list
// and comes back as it does on a desktop.

#include "support/ActiveWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <string>

namespace combo_choice {

inline bool ListOpen(const QComboBox& combo)
{
    return combo.view() != nullptr && combo.view()->isVisible();
}

// Whether the closed box has room beside its arrow for the whole choice it shows.
inline bool ShowsChoiceWhole(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return field.width() >= combo.fontMetrics().horizontalAdvance(combo.currentText());
}

// A left click in the middle of the widget.
inline void ClickMiddle(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
    QApplication::processEvents();
}

// The entry at the position clicked in the open list; the pointer goes over it first, as a hand does.
inline void ClickListEntry(QComboBox& combo, int position)
{
    QAbstractItemView* view = combo.view();
    const QModelIndex index = view->model()->index(position, combo.modelColumn(), view->rootIndex());
    view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    const QRect entry = view->visualRect(index);
    const QPoint at = entry.center();
    // Two steps, so that the pointer moves even when the last list stood where this one stands.
    QTest::mouseMove(view->viewport(), entry.topLeft() + QPoint(1, 1));
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Escape in the open list closes it and keeps the entry shown.
inline void CloseList(QComboBox& combo)
{
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    QApplication::processEvents();
}

// A click where the box opens its list: anywhere on a drop-down list, on the arrow of an editable box.
inline void ClickToOpen(QComboBox& combo)
{
    QPoint at = combo.rect().center();
    if (combo.isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = true;
        at = combo.style()
                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo)
                 .center();
    }
    QTest::mouseClick(&combo, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A click on the box opens its list; a click on the entry takes it.
inline void ChooseWithMouse(QComboBox& combo, int position)
{
    ClickToOpen(combo);
    ASSERT_TRUE(ListOpen(combo)) << "a click on the box opened no list";
    ClickListEntry(combo, position);
    EXPECT_FALSE(ListOpen(combo)) << "the list stayed open after the click on an entry";
}

// The focus comes to the box, as by Tab, unless it is there; a box that does not take it fails.
inline void FocusBox(QComboBox& combo)
{
    if (QApplication::focusWidget() != &combo)
        combo.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus != nullptr && (focus == &combo || combo.isAncestorOf(focus)))
        << "the box takes no focus";
}

// Alt+Down opens the box's list on the entry shown; Down and Up walk it to the position; Return takes it.
inline void ChooseWithReturn(QComboBox& combo, int position)
{
    FocusBox(combo);
    PressKeyOnFocus(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ListOpen(combo)) << "Alt+Down opened no list";
    QAbstractItemView* view = combo.view();
    const int start = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    for (int row = start; row < position; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    for (int row = start; row > position; --row)
        QTest::keyClick(view, Qt::Key_Up);
    QApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(ListOpen(combo)) << "Return left the list open";
}

// Up or Down on the closed box steps from the entry shown.
inline void StepClosedBox(QComboBox& combo, Qt::Key key)
{
    FocusBox(combo);
    PressKeyOnFocus(key);
}

// The text typed over what an editable box shows.
inline void TypeIntoBox(QComboBox& combo, const std::string& text)
{
    ASSERT_NE(combo.lineEdit(), nullptr) << "the box takes no typing";
    FocusBox(combo);
    combo.lineEdit()->selectAll();
    TypeOnFocus(text);
}

} // namespace combo_choice

// A grid cell's list on a desktop: the focus its open list takes keeps the edit going, and in a column
// narrower than its choices the list reaches over the next cells and drops below as wide as its longest
// choice, so the choice shown and each choice of the open list read whole.

#include "support/ActiveWindow.h"
#include "support/ComboChoice.h"

#include "platform/ui/CVSFlexGrid.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(GridListPopup, ReadsWholeInANarrowColumnAndTakesAPick)
{
    const QString longest = "2:1500.0 Hz / 2000.0 Hz";
    CVSFlexGrid grid;
    grid.resize(400, 200);
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetColWidth(1, 400); // twips: a few characters
    grid.events.startEdit = [&](int, int, bool&) { grid.SetComboList(("Off|" + longest).toStdString()); };
    ASSERT_TRUE(ShowActive(grid));
    grid.SetRow(1);
    grid.SetCol(1);
    grid.EditCell();
    auto* list = grid.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), list);
    PressKeyOnFocus(Qt::Key_Down);
    EXPECT_TRUE(combo_choice::ShowsChoiceWhole(*list)) << "the closed list hides its choice under its arrow";
    PressKeyOnFocus(Qt::Key_Up);
    PressKeyOnFocus(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    EXPECT_GE(list->view()->viewport()->width(), list->view()->sizeHintForColumn(0));
    EXPECT_GE(list->view()->window()->geometry().top(), list->mapToGlobal(QPoint(0, list->height())).y() - 1)
        << "the list drops below its cell";
    // The open list keeps the edit: a choice picked in it is stored.
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 1), longest.toStdString());
    EXPECT_EQ(grid.EditWindow(), 0);

    // In the last column, at the view's right edge, it reaches left: its arrow stays in view.
    grid.SetColWidth(2, 400);
    const QRect last = grid.visualRect(grid.model()->index(0, 1));
    grid.resize(grid.width() - (grid.viewport()->width() - 1 - last.right()), grid.height());
    QApplication::processEvents();
    grid.SetCol(2);
    grid.EditCell();
    ASSERT_EQ(grid.EditWindow(), 1);
    EXPECT_LE(list->geometry().right(), grid.viewport()->width() - 1);
    EXPECT_GE(list->geometry().right(), grid.visualRect(grid.model()->index(0, 1)).right());
    EXPECT_TRUE(combo_choice::ShowsChoiceWhole(*list));
    PressKeyOnFocus(Qt::Key_Escape);
}

} // namespace

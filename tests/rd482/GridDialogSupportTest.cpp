// What the grid dialogs share: the drop-down list text of an option table, cells editable by their white
// back colour, tick cells, the size a grid dialog may not shrink below and the Edit menu's entries by the
// focus and the current column.
#include "frame/ui/GridDialogMenus.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/GridCellHelper.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Exercises the parts the grid dialogs have in common, each on a small grid, dialog or menu built
// in the test itself. Cell states are set through the helper and read back from the helper and the
// grid. The size handlers work on one GridDialogFrame, which has to be initialised before they use
// it. The menu functions refill the menu they are given from the focus and the current column.
TEST(MakeComboListText, JoinsEveryTextUpToTheEndRow)
{
    const ST_DISPDATA endOnly[] = {{kOptionTableEnd, "", ""}};
    // The empty middle text still counts as an entry, hence two separators in a row; reading the
    // end row too would give "Off||On|Never".
    const ST_DISPDATA three[] = {{0, "Off", ""}, {1, "", ""}, {2, "On", ""}, {kOptionTableEnd, "Never", ""}};
    EXPECT_EQ(MakeComboListText(endOnly), "");
    EXPECT_EQ(MakeComboListText(three), "Off||On");
}

TEST(GridCellHelper, WhiteCellsAreEditableAndTicksShowAsPictures)
{
    CVSFlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(200);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    GridCellHelper helper;
    helper.Attach(&grid);
    EXPECT_TRUE(helper.IsCellEditable(2, 1));
    EXPECT_TRUE(helper.IsCellEditable(129, 3));
    // With two fixed rows, row 129 is the 128th body row. From row 130 on, a cell has just the
    // grid's own back colour, so it is editable if that is white.
    EXPECT_EQ(helper.IsCellEditable(130, 3), grid.BackColor() == kGridWhiteColor);
    EXPECT_FALSE(helper.IsCellEditable(999, 1)); // outside the grid
    helper.SetCellGrey(5, 2);
    EXPECT_FALSE(helper.IsCellEditable(5, 2));
    helper.MarkCellEditable(5, 2);
    EXPECT_TRUE(helper.IsCellEditable(5, 2));

    helper.SetCellTick(5, 2, true);
    EXPECT_TRUE(helper.IsCellTicked(5, 2));
    EXPECT_EQ(grid.TextMatrix(5, 2), "");
    helper.SetCellTick(5, 2, false);
    EXPECT_FALSE(helper.IsCellTicked(5, 2));
    EXPECT_EQ(grid.TextMatrix(5, 2), " - ");
}

TEST(GridDialogFrame, AVisibleDialogNeverShrinksBelowItsInitialSize)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new CVSFlexGrid;
    layout->addWidget(grid);
    dialog.resize(500, 400);
    GridDialogFrame frame;
    InitGridDialogFrame(dialog, frame);
    OnGridDialogGetMinMaxInfo(dialog, frame); // hidden: no limit yet
    EXPECT_EQ(dialog.minimumSize(), QSize(0, 0));
    dialog.show();
    OnGridDialogGetMinMaxInfo(dialog, frame);
    // The minimum set by the call above makes Qt hold the dialog at 500 by 400.
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.size(), QSize(500, 400));
    dialog.resize(700, 600);
    OnGridDialogSize(dialog, frame);
    EXPECT_EQ(frame.current.size(), QSize(700, 600));
    // Asks only that the grid is no narrower than the initial 500 less both side margins, not that
    // it fills 700.
    EXPECT_GT(grid->width(), 500 - 2 * layout->contentsMargins().left() - 1);
    dialog.hide();
}

std::vector<std::string> Entries(const QMenu& menu)
{
    std::vector<std::string> entries;
    for (const QAction* action : menu.actions())
        entries.push_back(action->text().toStdString());
    return entries;
}

TEST(GridDialogMenus, RowEntriesOnlyWithTheFocusedGridInItsRowNumberColumn)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new CVSFlexGrid;
    auto* ok = new QPushButton("OK");
    layout->addWidget(grid);
    layout->addWidget(ok);
    grid->SetCols(3);
    grid->SetRows(4);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    dialog.show();
    // Focus moves only within the active window, and the menu's entries depend on it.
    QApplication::setActiveWindow(&dialog);
    QMenu menu;

    ok->setFocus();
    OnGridDialogInitMenu(&menu, *grid);
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"&Copy\tCtrl+C", "&Paste\tCtrl+V"}));

    grid->setFocus();
    grid->SetCol(0);
    OnGridDialogInitMenu(&menu, *grid);
    // The same menu is passed again, so entries left from the first call would raise the count;
    // the assertion also guards the index below.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text().toStdString().rfind("Row", 0), 0U);

    OnInitMenuPopup(&menu); // the 5-Tone table's handler never offers rows
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    dialog.hide();
}

} // namespace

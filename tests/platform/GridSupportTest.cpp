// The grid functions every grid page shares: column widths in the settings, blanking cells, the context
// menu.
#include "share/ui/GridSupport.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "shareui/FakeProfileStore.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The store keeps one text per section. The tests read and write the entry "Grid_Width" of this
// section directly, so these names must match what the grid functions use.
constexpr const char* kSection = "ZoneList";
constexpr int kDeleteCommand = 32872;
constexpr int kInsertCommand = 32873;
constexpr int kMenuId = 128;

std::vector<int> WidthsOf(const CVSFlexGrid& grid)
{
    std::vector<int> widths;
    for (int col = 0; col < grid.Cols(); ++col)
        widths.push_back(grid.ColWidth(col));
    return widths;
}

// Six rows in total, of which row 0 is the fixed header. Column 0 is fixed too, and it still
// counts in Cols() and in the saved widths.
void MakeGrid(CVSFlexGrid& grid, int cols)
{
    grid.SetCols(cols);
    grid.SetRows(6);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
}

TEST(GridColumnWidths, SurviveASettingsRoundTrip)
{
    // The save and load calls below take no store, yet their result is read back from this object,
    // so it has to exist before either of them runs.
    FakeProfileStore settings;
    CVSFlexGrid saved;
    MakeGrid(saved, 4);
    const std::vector<int> widths{600, 1000, 0, 2000};
    for (int col = 0; col < 4; ++col)
        saved.SetColWidth(col, widths[static_cast<size_t>(col)]);
    SaveGridColumnWidths(saved, kSection);
    // A comma follows the last width as well. A width of 0 is written out rather than skipped,
    // because a width belongs to a column only by its position in the text.
    EXPECT_EQ(settings.GetProfileString(kSection, "Grid_Width", ""), "600,1000,0,2000,");

    CVSFlexGrid loaded;
    MakeGrid(loaded, 4);
    LoadGridColumnWidths(loaded, kSection);
    EXPECT_EQ(WidthsOf(loaded), widths);
    // The view's own column numbers leave out the fixed column, so view column 0 is grid column 1,
    // the one 1000 twips wide.
    EXPECT_EQ(loaded.columnWidth(0), loaded.TwipsToPixels(1000));
}

TEST(GridColumnWidths, SetAsManyAsBothTheTextAndTheGridHave)
{
    struct Case {
        const char* stored;
        int cols;
        int changed; // leading columns that take a stored width
    };
    // Loading stops at the first part that is not a number. In "100,abc,300," only column 0
    // changes, and the 300 does not reach column 2.
    const Case cases[] = {
        {"100,200,300,400,500,", 3, 3},
        {"100,200,", 5, 2},
        {"100,abc,300,", 4, 1},
        {"", 3, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stored);
        FakeProfileStore settings;
        settings.WriteProfileString(kSection, "Grid_Width", test.stored);
        CVSFlexGrid grid;
        MakeGrid(grid, test.cols);
        const std::vector<int> before = WidthsOf(grid);
        LoadGridColumnWidths(grid, kSection);
        const std::vector<int> after = WidthsOf(grid);
        // The stored widths rise by 100 per column, so a width put in the wrong column shows up:
        // column 2 must get 300. Columns past the changed ones keep the width they had before the
        // load.
        for (int col = 0; col < test.cols; ++col)
            EXPECT_EQ(after[static_cast<size_t>(col)], col < test.changed ? 100 * (col + 1) : before[col]);
    }
}

TEST(GridCells, ClearingSkipsCellsOutsideTheGrid)
{
    CVSFlexGrid grid;
    MakeGrid(grid, 3);
    grid.SetTextMatrix(2, 1, "x");
    grid.SetTextMatrix(3, 2, "y");
    grid.SetTextMatrix(4, 2, "kept");
    // Each pair is row, then column. The last two have a row past the end and a negative row; they
    // must neither fail nor stop the valid cells from being blanked.
    const ST_CELL cells[] = {{2, 1}, {3, 2}, {99, 1}, {-1, 0}};
    ClearGridCells(cells, grid);
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
    EXPECT_EQ(grid.TextMatrix(3, 2), "");
    EXPECT_EQ(grid.TextMatrix(4, 2), "kept");
}

class GridContextMenu : public testing::Test {
protected:
    void SetUp() override
    {
        MakeGrid(grid, 5);
        for (int col = 0; col < 5; ++col)
            grid.SetColWidth(col, 1500);
        grid.resize(600, 300);
        grid.show();
        for (const auto& [text, command] :
             {std::pair{"&Delete", kDeleteCommand}, {"&Insert", kInsertCommand}}) {
            QAction* action = menu.addAction(QString::fromUtf8(text));
            action->setData(command);
            // The command is captured by value because the action fires long after the loop
            // variable is gone.
            QObject::connect(action, &QAction::triggered,
                             [this, command = command] { chosen.push_back(command); });
        }
    }

    CVSFlexGrid grid;
    QMenu menu;
    std::vector<int> chosen;
};

TEST_F(GridContextMenu, TheChosenCommandReachesTheOwner)
{
    std::string offered;
    ScopedModalResponder responder(ModalKind::Menu, kMenuId, [&](const ModalRequest& request) {
        offered = request.text;
        return kInsertCommand;
    });
    // The command comes back as the return value and also triggers its action, exactly once.
    EXPECT_EQ(TrackGridContextMenu({&menu, &grid, 100, 120, kMenuId}, grid), kInsertCommand);
    EXPECT_EQ(chosen, std::vector<int>{kInsertCommand});
    EXPECT_EQ(offered, "&Delete\n&Insert\n");
}

TEST_F(GridContextMenu, AnUnansweredMenuChoosesNothingAndNeverWaits)
{
    // Drops runs recorded earlier, so that the comparison below sees this menu's run alone.
    TakeUnansweredModalRuns();
    EXPECT_EQ(TrackGridContextMenu({&menu, &grid, 10, 10, kMenuId}, grid), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{"menu 128"});
}

TEST_F(GridContextMenu, KeyboardRequestOpensAtTheCurrentCell)
{
    // A request with real coordinates keeps them; -1, -1 stands for the keyboard.
    EXPECT_EQ(GridContextMenuPoint({&menu, &grid, 140, 90}, grid), QPoint(140, 90));

    // With column 1 hidden, the right edge of cell (2, 2) lies at 2 * 1500 = 3000 twips. Counting
    // the hidden column would give 4500.
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetColHidden(1, true);
    const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    const int rowPixels = grid.TwipsToPixels(grid.RowHeight(0));
    // Columns 0 and 2 of 1500 twips each; rows 0 to 2.
    EXPECT_EQ(GridContextMenuPoint({&menu, &grid, -1, -1}, grid),
              QPoint(origin.x() + grid.TwipsToPixels(3000), origin.y() + 3 * rowPixels));

    // Never right of the grid.
    grid.SetColHidden(1, false);
    // The right edge of column 4 is now at 5 * 1500 = 7500 twips, far beyond a grid 150 pixels
    // wide, so x stops at the grid's width.
    grid.SetCol(4);
    grid.resize(150, 300);
    EXPECT_EQ(GridContextMenuPoint({&menu, &grid, -1, -1}, grid).x(), origin.x() + 150);
}

} // namespace

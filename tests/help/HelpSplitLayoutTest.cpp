// The System editors' split frame sizes without windows: layout, growing and shrinking the window, the help
// row collapsed and shown, drag limits and locked bars.

#include "help/HelpSplitLayout.h"

#include <gtest/gtest.h>

namespace {

using Sizes = std::vector<int>;

// Checks the arithmetic of a split frame on plain numbers. The fixture gives four rows and the
// left column an ideal and a minimum size, then sizes the client area; the tests resize, collapse
// or drag through HelpSplitLayout and read the current sizes back. Rows and bars fill the client
// height, so each expected row list sums to that height less three bars of 4.
constexpr int kBar = 4;
// 300 + 200 + 40 + three bars leave the help row 164.
constexpr int kTallHeight = 716;

// Google Test builds a new fixture for each test, so no size or collapsed row carries over from
// one test to another.
class HelpSplitLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        SplitAxis& rows = layout.Rows();
        // The arguments are row, ideal size and minimum. The third row has 40 for both, so it
        // cannot shrink, and the help row's minimum of 0 lets it give up its whole height.
        rows.SetInfo(0, 300, 140);
        rows.SetInfo(1, 200, 100);
        rows.SetInfo(2, 40, 40);
        rows.SetInfo(3, 160, 0);
        layout.Columns().SetInfo(0, 300, 0);
        // Comes last, as the layout works from the ideals and minimums set above.
        layout.OnSize(800, kTallHeight, true);
    }
    Sizes Rows() const { return layout.Rows().CurrentSizes(); }

    HelpSplitLayout layout{kBar};
};

TEST_F(HelpSplitLayoutTest, EveryRowButTheLastGetsItsIdealAndARowBelowItsMinimumVanishes)
{
    EXPECT_EQ(Rows(), (Sizes{300, 200, 40, 164}));
    EXPECT_EQ(layout.Columns().CurrentSizes(), (Sizes{300, 496}));
    // An ideal of 50 under a minimum of 100 drops the row to 0, not up to 100, and the last row
    // takes what is left: 704 - 300 - 40 = 364.
    layout.Rows().SetInfo(1, 50, 100);
    layout.SetClientSize(800, kTallHeight);
    EXPECT_EQ(Rows(), (Sizes{300, 0, 40, 364}));
}

TEST_F(HelpSplitLayoutTest, ATallerWindowGoesToTheTopRowWhenTheRowsBelowAreAtTheirMinimum)
{
    layout.ShowPaneRow(1, false, HelpSplitLayout::kHelpRow, 160);
    layout.Rows().SetInfo(1, 100, 100);
    // The rows now fill 440 exactly, with row 1 at its minimum. The 50 pixels added next go to the
    // top row, as the collapsed help row may not take them.
    layout.OnSize(800, 452, true);
    ASSERT_EQ(Rows(), (Sizes{300, 100, 40, 0}));
    layout.OnSize(800, 502, true);
    EXPECT_EQ(Rows(), (Sizes{350, 100, 40, 0}));
}

TEST_F(HelpSplitLayoutTest, AShorterWindowTakesFromTheLowestRowsFirstNoneBelowItsMinimum)
{
    layout.OnSize(800, kTallHeight - 50, true);
    EXPECT_EQ(Rows(), (Sizes{300, 200, 40, 114}));
    // 200 less than before: the help row gives its 114, the 40 row nothing, and row 1 the other
    // 86.
    layout.OnSize(800, kTallHeight - 250, true);
    EXPECT_EQ(Rows(), (Sizes{300, 114, 40, 0}));
    // Of the next 150, row 1 can give only 14 before its minimum of 100, so the top row gives 136.
    layout.OnSize(800, kTallHeight - 400, true);
    EXPECT_EQ(Rows(), (Sizes{164, 100, 40, 0})) << "with the lower rows at their minimums the top row gives";
}

TEST_F(HelpSplitLayoutTest, ACollapsedHelpRowGivesItsHeightToTheEditorsAndLocksTheirBar)
{
    constexpr int below0 = HelpSplitLayout::kRowBarHit;
    constexpr int below1 = below0 + 1;
    constexpr int below2 = below0 + 2;
    EXPECT_EQ(layout.HitTest(below1), below1);
    EXPECT_EQ(layout.HitTest(below2), 0) << "the bar above the help row never moves";

    layout.ShowPaneRow(1, false, HelpSplitLayout::kHelpRow, 160);
    // Row 1 takes the freed height, 200 + 164 = 364. Showing the help row again claims the 160
    // passed in, which leaves row 1 with 204, not its former 200.
    EXPECT_EQ(Rows(), (Sizes{300, 364, 40, 0}));
    EXPECT_EQ(layout.HitTest(below0), below0);
    EXPECT_EQ(layout.HitTest(below1), 0);
    EXPECT_EQ(layout.HitTest(below2), 0);
    EXPECT_EQ(layout.HitTest(3), 3) << "other hits pass";

    layout.ShowPaneRow(1, true, HelpSplitLayout::kHelpRow, 160);
    EXPECT_EQ(Rows(), (Sizes{300, 204, 40, 160}));
    EXPECT_EQ(layout.HitTest(below1), below1);
    EXPECT_EQ(layout.HitTest(below2), 0);
}

TEST_F(HelpSplitLayoutTest, DraggingTheTopBarMovesHeightToTheHelpRowOrTheEditorsAndKeepsMinimums)
{
    const struct {
        bool helpShown;
        int newSize;
        Sizes expected;
    } cases[] = {
        {true, 200, {200, 200, 40, 264}}, // freed height goes to the shown help row
        {true, 400, {400, 200, 40, 64}},  // taken from the help row first
        {true, 50, {140, 200, 40, 324}},  // not below the top row's minimum
        {false, 200, {200, 464, 40, 0}},  // the help row is locked away: the editors take it
        {false, 400, {400, 264, 40, 0}},
    };
    for (const auto& c : cases) {
        // The rounds share one layout, so ideals, minimums and client size are set anew before
        // each drag.
        SetUp();
        if (!c.helpShown)
            layout.ShowPaneRow(1, false, HelpSplitLayout::kHelpRow, 160);
        layout.TrackRowSize(c.newSize, 0);
        EXPECT_EQ(Rows(), c.expected) << c.helpShown << " " << c.newSize;
    }
}

TEST_F(HelpSplitLayoutTest, TheColumnBarKeeps100PixelsEitherSideAndScalesOnlyWhenAsked)
{
    // The columns share 796, so the bar may stand from 100 to 696. The last drag leaves it at 300,
    // where the checks below start.
    for (const auto& [x, expected] : {std::pair{50, 100}, {750, 696}, {300, 300}}) {
        layout.TrackColumnSize(x);
        EXPECT_EQ(layout.Columns().Cell(0).current, expected) << x;
    }
    layout.OnSize(1000, kTallHeight, false);
    EXPECT_EQ(layout.Columns().Cell(0).current, 300);
    // Scaling starts from the last width, even though that resize did not scale: 300 * 1200 / 1000
    // = 360, while from 800 it would be 450.
    layout.OnSize(1200, kTallHeight, true);
    EXPECT_EQ(layout.Columns().Cell(0).current, 360);
}

} // namespace

// The scan grid's colours and ticks, painted into a grid without a window.
#include "zone/ScanGridPainter.h"

#include "zone/ScanGridFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace zone_test;

// No paint call is made here: constructing the painter must already colour the grid. Row index 31
// stands for the last group, grey because the count is 0.
TEST(ScanGridPainterTest, WithNoGroupsOnlyTheGroupScanRowIsWhiteLessItsThreeMissingItems)
{
    MemoryGridSurface grid;
    ScanGridPainter painter(grid, 0);
    for (int column = 1; column < kScanGridCols; ++column) {
        const bool missing = column == kScanColType || column == kScanColPri2 || column == kScanColGroupScan;
        EXPECT_EQ(grid.IsGrey(kScanGridGroupScanRow, column), missing) << column;
        EXPECT_TRUE(grid.IsGrey(ScanGridRow(31), column));
    }
}

// The lock flags go by group index and have no effect on the colours until PaintIndividual runs.
TEST(ScanGridPainterTest, LocksGreyTheirCellsAndEachRowIsColouredByOneCall)
{
    MemoryGridSurface grid;
    ScanGridPainter painter(grid, 4);
    painter.rowLocked[1] = true;
    painter.revertLocked[2] = true;
    painter.revertLocked[20] = true; // beyond the group count: that row is grey already
    painter.groupScanLocked = true;
    // Drops the calls made while constructing the painter, so only the repaint is counted.
    grid.rangeCalls = 0;
    painter.PaintIndividual();
    // The limit is 39 calls; painting 33 rows of 14 cells one by one would need 462.
    EXPECT_LE(grid.rangeCalls, 33 + 3 + 1 + 1 + 1);

    // The group-scan lock greys its column in every row, whereas a revert lock greys one cell and
    // leaves its neighbour white.
    for (int row = ScanGridRow(0); row < kScanGridRows; ++row)
        EXPECT_TRUE(grid.IsGrey(row, kScanColGroupScan)) << row;
    for (int column = 1; column < kScanGridCols; ++column)
        EXPECT_TRUE(grid.IsGrey(ScanGridRow(1), column));
    EXPECT_TRUE(grid.IsGrey(ScanGridRow(2), kScanColRevert));
    EXPECT_FALSE(grid.IsGrey(ScanGridRow(2), kScanColPriCheck));
    EXPECT_FALSE(grid.IsGrey(ScanGridRow(3), kScanColRevert));
    EXPECT_FALSE(grid.IsGrey(kScanGridGroupScanRow, kScanColRevert));
}

// Text and picture must change together, as one replaces the other. SetCellTick and IsCellTicked
// take the column first, but the surface takes the row first.
TEST(ScanGridPainterTest, ATickSwitchedOffShowsADashAndOnAgainThePicture)
{
    MemoryGridSurface grid;
    ScanGridPainter painter(grid, 1);
    const int row = ScanGridRow(0);
    painter.SetCellTick(kScanColBeep, row, false);
    EXPECT_EQ(grid.CellText(row, kScanColBeep), " - ");
    EXPECT_FALSE(grid.picture[MemoryGridSurface::At(row, kScanColBeep)]);
    EXPECT_FALSE(painter.IsCellTicked(kScanColBeep, row));
    painter.SetCellTick(kScanColBeep, row, true);
    EXPECT_EQ(grid.CellText(row, kScanColBeep), "");
    EXPECT_TRUE(grid.picture[MemoryGridSurface::At(row, kScanColBeep)]);
    EXPECT_TRUE(painter.IsCellTicked(kScanColBeep, row));
}

} // namespace

#pragma once
// The colours and tick pictures of the expert scan grid. A white cell may be edited and a grey one may not;
// the colour is the only record of that, so every editing path asks it first. A tick cell holds an empty
// text under the tick picture when on and " - " without a picture when off.
//
// The painter and the grid model reach the grid through GridCellSurface, so that the scan rules run and are
// tested without a window; the dialog hands them its grid control behind that interface.

#include "share/GridCellSurface.h"

#include <array>
#include <string>

constexpr int kScanGridGrey = 0xAAAAAA;
constexpr int kScanGridWhite = 0xFFFFFF;
constexpr char kScanTickOffText[] = " - ";

// Rows 2 to 33 are the groups 0 to 31, row 34 the group-scan row; column 0 holds the row labels.
constexpr int kScanGridCols = 15;
constexpr int kScanGridFixedRows = 2;
constexpr int kScanGridGroupRows = 32;
constexpr int kScanGroupScanIndex = 32; // the row index of the group-scan row
constexpr int kScanGridRows = kScanGridFixedRows + kScanGridGroupRows + 1;
constexpr int kScanGridGroupScanRow = kScanGridRows - 1;

constexpr int ScanGridRow(int rowIndex)
{
    return rowIndex + kScanGridFixedRows;
}

enum ScanGridColumn : int {
    kScanColLabel = 0,
    kScanColType = 1,
    kScanColPriCheck = 2,
    kScanColTalkBack = 3,
    kScanColRevert = 4,
    kScanColSelectGroup = 5,
    kScanColSelectChannel = 6,
    kScanColPri1 = 7,
    kScanColPri2 = 8,
    kScanColGroupScan = 9,
    kScanColBeep = 10,
    kScanColEdit = 11,
    kScanColDisplay = 12,
    kScanColResume1 = 13,
    kScanColResume2 = 14,
};

class ScanGridPainter {
public:
    // Paints the grid for the group count at once (every flag cleared).
    ScanGridPainter(GridCellSurface& grid, int groupCount);

    void SetCellTick(int column, int row, bool on);
    bool IsCellTicked(int column, int row) const;
    void SetCellGrey(int row, int column);
    void SetCellWhite(int row, int column);
    bool IsCellWhite(int row, int column) const;

    // Each group's row on its own: the groups below the count and the group-scan row white, the rest grey,
    // then the locks.
    void PaintIndividual();

    GridCellSurface& grid;
    int grey = kScanGridGrey;
    int white = kScanGridWhite;
    int groupCount;
    std::array<bool, kScanGridGroupRows> rowLocked{};    // the group is not conventional
    std::array<bool, kScanGridGroupRows> revertLocked{}; // the group's Scan Revert CH cell is grey
    bool groupScanLocked = false;                        // the Group Scan column is grey on every row

private:
    void PaintRow(int row, int color);
    void PaintLocks();
};

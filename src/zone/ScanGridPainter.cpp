/*
 * Keeps the grid's edit permissions in its background colours: painting a cell grey closes it, and
 * IsCellWhite reads the colour back from the surface. PaintIndividual gives each row its base
 * colour and then lays the locks over it, so a changed lock flag or group count shows only after
 * it runs again.
 */
#include "zone/ScanGridPainter.h"

namespace {

constexpr int kFirstGroupRow = ScanGridRow(0);

} // namespace

ScanGridPainter::ScanGridPainter(GridCellSurface& surface, int count) : grid(surface), groupCount(count)
{
    PaintIndividual();
}

void ScanGridPainter::SetCellTick(int column, int row, bool on)
{
    grid.SetCellTickPicture(row, column, on);
    grid.SetCellText(row, column, on ? "" : kScanTickOffText);
}

bool ScanGridPainter::IsCellTicked(int column, int row) const
{
    // Whatever is not exactly " - " counts as ticked, so a cell still holding an empty text reads
    // as on.
    return grid.CellText(row, column) != kScanTickOffText;
}

void ScanGridPainter::SetCellGrey(int row, int column)
{
    grid.SetRangeBackColor(row, column, row, column, grey);
}

void ScanGridPainter::SetCellWhite(int row, int column)
{
    grid.SetRangeBackColor(row, column, row, column, white);
}

bool ScanGridPainter::IsCellWhite(int row, int column) const
{
    return grid.CellBackColor(row, column) == white;
}

void ScanGridPainter::PaintRow(int row, int color)
{
    grid.SetRangeBackColor(row, kScanColType, row, grid.Cols() - 1, color);
}

void ScanGridPainter::PaintIndividual()
{
    for (int row = kFirstGroupRow; row <= kScanGridGroupScanRow; ++row) {
        // With a group count of 3, rows 2 to 4 and row 34 turn white and rows 5 to 33 grey.
        const bool inUse = row == kScanGridGroupScanRow || row - kFirstGroupRow < groupCount;
        PaintRow(row, inUse ? white : grey);
    }
    // The group-scan record has no scan type, PRI-2 or group-scan bit.
    for (int column : {kScanColType, kScanColPri2, kScanColGroupScan})
        SetCellGrey(kScanGridGroupScanRow, column);
    // The locks only add grey, so they must follow the white painting, which would wipe them out.
    PaintLocks();
}

void ScanGridPainter::PaintLocks()
{
    for (int group = 0; group < kScanGridGroupRows; ++group)
        if (rowLocked[static_cast<std::size_t>(group)])
            PaintRow(ScanGridRow(group), grey);
    if (groupScanLocked)
        grid.SetRangeBackColor(kFirstGroupRow, kScanColGroupScan, kScanGridGroupScanRow, kScanColGroupScan,
                               grey);
    for (int group = 0; group < groupCount && group < kScanGridGroupRows; ++group)
        if (revertLocked[static_cast<std::size_t>(group)])
            SetCellGrey(ScanGridRow(group), kScanColRevert);
}

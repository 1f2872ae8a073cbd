/*
 * Gives both MDC1200 grids one way to store, copy and paste a tick: the cell's text carries the
 * state, while the picture merely shows it.
 */
#include "signal/mdc1200/Mdc1200GridCells.h"

void SetMdc1200CellTick(GridCellSurface& grid, int row, int column, bool on)
{
    // IsMdc1200CellTicked reads this text back, so text and picture have to change together.
    grid.SetCellText(row, column, on ? "" : kScanTickOffText);
    grid.SetCellTickPicture(row, column, on);
}

bool IsMdc1200CellTicked(const GridCellSurface& grid, int row, int column)
{
    return grid.CellText(row, column).empty();
}

int ParseMdc1200TickClipText(const std::string& text)
{
    if (text == kMdc1200TickClipOn)
        return 1;
    if (text == kMdc1200TickClipOff)
        return 0;
    return -1;
}

std::string Mdc1200GridCells::CellCopyText(int row, int column) const
{
    // Heading rows of a tick column are copied as their shown text, hence the row test.
    if (IsTickColumn(column) && row >= firstRow_)
        return IsMdc1200CellTicked(grid_, row, column) ? kMdc1200TickClipOn : kMdc1200TickClipOff;
    return grid_.CellText(row, column);
}

std::optional<std::string> Mdc1200GridCells::FilterTextByEditKeys(int row, int column,
                                                                  const std::string& text) const
{
    std::string filtered;
    for (const char ch : text) {
        const int key = FilterEditKey(row, column, static_cast<unsigned char>(ch));
        if (key == 0)
            return std::nullopt;
        // The filter's answer is kept, not the character given: an ID's "a" becomes "A".
        filtered += static_cast<char>(key);
    }
    return filtered;
}

bool Mdc1200GridCells::PasteTickText(int row, int column, const std::string& text)
{
    const int tick = ParseMdc1200TickClipText(text);
    if (tick < 0)
        return false;
    SetMdc1200CellTick(grid_, row, column, tick == 1);
    return true;
}

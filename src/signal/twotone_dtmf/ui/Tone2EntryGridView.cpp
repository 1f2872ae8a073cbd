/*
 * Sets up the grids that list the two-tone entries and turns their selected rows into a drag
 * record. BuildEntryGridForm lays out the fixed heading rows and one row for each entry.
 * FillEntryDrag later relies on that layout, taking an entry's place from its distance to the
 * fixed rows.
 */
#include "signal/twotone_dtmf/ui/Tone2EntryGridView.h"

#include "platform/ui/CVSFlexGrid.h"

#include "image/TwoToneItems.h"

#include <charconv>

namespace {

constexpr int kTone2EntryGridViewHeadingRows = 3;

} // namespace

void BuildEntryGridForm(CVSFlexGrid& grid, const char* banner, std::span<const Tone2SystemHeading> headings)
{
    const int columns = static_cast<int>(headings.size());
    grid.SetCols(columns);
    grid.SetRows(kTone2EntryGridViewHeadingRows + kTwoToneEntryCount);
    grid.SetFixedRows(kTone2EntryGridViewHeadingRows);
    grid.SetFixedCols(0);
    for (int column = 1; column < columns; ++column)
        grid.SetTextMatrix(0, column, banner);
    for (const Tone2SystemHeading& heading : headings) {
        grid.SetTextMatrix(1, heading.column, heading.upper);
        grid.SetTextMatrix(2, heading.column, heading.lower);
    }
}

void FillEntryDrag(Tone2DragRecord& drag, Tone2DragRecord::Source source, const CVSFlexGrid& grid)
{
    // Clearing first leaves no entry from an earlier drag behind.
    drag.Clear();
    drag.source = source;
    for (int n = 0; n < grid.SelectedRows(); ++n) {
        const int row = grid.SelectedRow(n);
        // With three heading rows, row 5 is place 2; if its first cell reads "3", entries[2]
        // becomes 3. Text that is no number, or a number out of range, leaves the place as
        // cleared.
        const int place = row - grid.FixedRows();
        const std::string number = grid.TextMatrix(row, 0);
        int entry = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry);
        if (place >= 0 && place < Tone2DragRecord::kEntryPlaces && error == std::errc() && entry >= 1 &&
            entry <= Tone2DragRecord::kEntryPlaces)
            drag.entries[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(entry);
    }
}

void HideUnusedColumns(CVSFlexGrid& grid, const std::function<bool(int column)>& shown)
{
    for (int column = 0; column < grid.Cols(); ++column)
        grid.SetColHidden(column, !shown(column));
}

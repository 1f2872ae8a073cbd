/*
 * Builds HTML header rows by scanning the whole plan once per fixed row, so the cells of a row
 * print in plan order and must be listed left to right.
 */
#include "signal/mdc1200/Mdc1200SystemGridText.h"

#include "share/HtmlText.h"

#include <algorithm>

std::string RenderSpanPlanHeader(const PrintGridView& grid, std::span<const Mdc1200HeaderCell> plan)
{
    std::string out;
    for (int row = 0; row < grid.FixedRows(); ++row) {
        HtmlTag tr(out, "tr");
        for (const Mdc1200HeaderCell& cell : plan) {
            if (cell.row != row)
                continue;
            int first = -1;
            int shown = 0;
            // Columns past the grid's end do not count. With column 3, colSpan 4 and only column 3
            // hidden, first becomes 4 and shown 3.
            for (int column = cell.column; column < std::min(cell.column + cell.colSpan, grid.Cols());
                 ++column) {
                if (grid.ColHidden(column))
                    continue;
                first = first < 0 ? column : first;
                ++shown;
            }
            if (shown == 0)
                continue;
            std::string attributes;
            if (cell.rowSpan > 1)
                attributes = "rowspan=\"" + std::to_string(cell.rowSpan) + "\"";
            if (shown > 1)
                attributes += (attributes.empty() ? "" : " ") + ("colspan=\"" + std::to_string(shown) + "\"");
            BorderlessHtmlTag th(out, "th", attributes);
            // The text is read at the first shown column, not the anchor, so a heading must be
            // stored in each column it spans.
            out += TextToHtml(grid.CellText(row, first));
        }
    }
    return out;
}

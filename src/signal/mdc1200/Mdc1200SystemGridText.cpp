#include "signal/mdc1200/Mdc1200SystemGridText.h"

#include "share/HtmlText.h"
#include "share/TextNormalizers.h"

#include <algorithm>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::string JoinGridRowsText(const std::vector<int>& rows, int columns,
                             const std::function<std::string(int row, int column)>& cellText)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += '\n';
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += '\t';
            text += cellText(rows[i], column);
        }
    }
    return text;
}

void PasteGridRowText(int row, const std::string& line, int columns,
                      const std::function<void(int row, int column, const std::string& text)>& pasteCell)
{
    const std::vector<std::string> fields = Split(line, '\t');
    if (static_cast<int>(fields.size()) != columns)
        return;
    for (int column = 0; column < columns; ++column)
        pasteCell(row, column, fields[static_cast<std::size_t>(column)]);
}

void PasteGridRowsText(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                       int lastRow, int columns,
                       const std::function<void(int row, int column, const std::string& text)>& pasteCell)
{
    const std::string clean = NormalizeLineBreaks(text);
    if (clean.find('\n') == std::string::npos) {
        for (int row : selectedRows)
            PasteGridRowText(row, clean, columns, pasteCell);
        return;
    }
    int row = currentRow;
    for (const std::string& line : Split(clean, '\n')) {
        if (row < 0 || row > lastRow)
            break;
        if (!line.empty())
            PasteGridRowText(row, line, columns, pasteCell);
        ++row;
    }
}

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
            out += TextToHtml(grid.CellText(row, first));
        }
    }
    return out;
}

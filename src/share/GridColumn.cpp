/*
 * Looks up rows of a grid's column table, filters typed keys, and turns whole rows into clipboard
 * text and back. Copying joins cells with tabs and rows with line breaks; pasting splits the text
 * into lines, picks a row for each, then splits the line into cells. Nothing here keeps state:
 * cells are read and written through the caller's functions.
 */
#include "share/GridColumn.h"

#include "share/EditFieldRules.h"
#include "share/TextNormalizers.h"

#include <algorithm>

int TypedEntryKey(const GridCellEntry& entry, int key)
{
    if (entry.typedKey != nullptr)
        return entry.typedKey(key);
    // A negative key would turn into a huge character code in the cast below.
    if (key <= 0)
        return 0;
    const EditFieldDescriptor descriptor{0, 0, 0, 0, entry.mode, 0};
    const EditCharResult result =
        FilterEditChar(EditClassForMode(entry.mode), descriptor, EditCharState{}, static_cast<char32_t>(key));
    return result.action == EditCharAction::Insert ? key : 0;
}

const GridColumn* FindGridColumn(std::span<const GridColumn> columns, int column)
{
    return column >= 0 && column < static_cast<int>(columns.size())
               ? &columns[static_cast<std::size_t>(column)]
               : nullptr;
}

std::vector<int> GridTickColumns(std::span<const GridColumn> columns)
{
    std::vector<int> ticks;
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (columns[column].kind == kGridCellTick)
            ticks.push_back(static_cast<int>(column));
    // Ticks in columns 1 and 4 give {1, 4, -1}; a table without ticks gives just {-1}.
    ticks.push_back(-1);
    return ticks;
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is a part even when empty: "a\tb\t" gives three parts and
    // "" gives one, so empty cells still count as fields.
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
    // The count is checked before any cell goes out, so a mismatched line cannot fill part of a
    // row.
    if (static_cast<int>(fields.size()) != columns)
        return;
    for (int column = 0; column < columns; ++column)
        pasteCell(row, column, fields[static_cast<std::size_t>(column)]);
}

void PasteGridRowsText(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                       int lastRow, int columns,
                       const std::function<void(int row, int column, const std::string& text)>& pasteCell)
{
    ForEachPastedGridRow(text, currentRow, selectedRows, lastRow, [&](int row, const std::string& line) {
        PasteGridRowText(row, line, columns, pasteCell);
    });
}

void ForEachPastedGridRow(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                          int lastRow, const std::function<void(int row, const std::string& line)>& pasteLine)
{
    const std::string clean = NormalizeLineBreaks(text);
    // A line break left after normalizing, even a final one, makes this a paste of several lines:
    // "a\n" goes to the current row only, "a" to every selected row.
    if (clean.find('\n') == std::string::npos) {
        for (int row : selectedRows)
            pasteLine(row, clean);
        return;
    }
    int row = currentRow;
    for (const std::string& line : Split(clean, '\n')) {
        if (row < 0 || row > lastRow)
            break;
        // From row 3, "a\n\nb" fills rows 3 and 5, as long as lastRow is at least 5.
        if (!line.empty())
            pasteLine(row, line);
        ++row;
    }
}

std::string RowCellWords(const GridColumn& column)
{
    const auto oneLine = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    std::string words = "the row's " + oneLine(column.header0);
    // Compared after line breaks become blanks, so headers that differ only in their breaks are
    // named once.
    if (const std::string second = oneLine(column.header1); second != oneLine(column.header0))
        words += " " + second;
    return words;
}

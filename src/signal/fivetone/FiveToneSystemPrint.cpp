#include "signal/fivetone/FiveToneSystemPrint.h"

#include "signal/fivetone/FiveToneSystemModel.h"

#include "share/HtmlText.h"
#include "share/TextNormalizers.h"

namespace tone5sys {

HeaderSpanTable SystemHeaderSpans()
{
    HeaderSpanTable spans(3, std::vector<HeaderSpan>(kColumnCount));
    auto set = [&spans](int row, int column, int rowspan, int colspan) {
        spans[row][column] = {rowspan, colspan};
    };
    set(0, 0, 1, 1);
    set(0, 1, 1, kColumnCount - 1); // the banner

    set(1, 0, 2, 1);
    set(1, kRepeaterTable, 1, 2); // "Repeater"
    set(1, kCallIdTable, 1, 3);   // "Call/ID Code"
    for (int column = kMoniSw; column <= kBackup; ++column)
        set(1, column, 2, 1);
    set(1, kStatusMode, 1, 3);    // "Status"
    set(1, kAutoResetTime, 1, 2); // "Auto Reset"
    set(1, 21, 2, 1);
    set(1, 22, 2, 1);
    set(1, 23, 1, 3); // "Side Tone"
    for (int column = 26; column <= kLastMsec; ++column)
        set(1, column, 2, 1);
    set(1, 41, 1, 2);                                                // "ACK"
    set(1, kFirstDecodeCode, 1, kLastColumn - kFirstDecodeCode + 1); // "Decode Code"

    auto under = [&set](int first, int last) {
        for (int column = first; column <= last; ++column)
            set(2, column, 1, 1);
    };
    under(kRepeaterTable, kIdCode);
    under(kStatusMode, kAutoResetBeep);
    under(23, 25);
    under(41, kLastColumn);
    return spans;
}

void DropUnprintedColumns(HeaderSpanTable& spans, const std::function<bool(int column)>& printed)
{
    for (auto& row : spans) {
        const int columns = static_cast<int>(row.size());
        for (int column = columns - 1; column >= 0; --column) {
            if (printed(column))
                continue;
            HeaderSpan& cell = row[static_cast<std::size_t>(column)];
            if (cell.colspan == 0) {
                for (int left = column - 1; left >= 0; --left) {
                    HeaderSpan& cover = row[static_cast<std::size_t>(left)];
                    if (cover.colspan == 0)
                        continue;
                    if (cover.colspan > 1 && cover.colspan > column - left)
                        --cover.colspan;
                    break;
                }
            } else if (cell.colspan > 1) {
                for (int right = column + 1; right < columns; ++right)
                    if (printed(right)) {
                        row[static_cast<std::size_t>(right)] = {cell.rowspan, cell.colspan - 1};
                        break;
                    }
            }
            cell = {0, 0};
        }
    }
}

std::string RenderHeaderRows(const PrintGridView& grid, HeaderSpanTable spans,
                             const std::function<bool(int column)>& printed)
{
    DropUnprintedColumns(spans, printed);
    std::string out;
    for (std::size_t row = 0; row < spans.size(); ++row) {
        HtmlTag tr(out, "tr");
        for (std::size_t column = 0; column < spans[row].size(); ++column) {
            const HeaderSpan& span = spans[row][column];
            if (span.rowspan == 0 || span.colspan == 0)
                continue;
            std::string attributes;
            if (span.rowspan >= 2)
                attributes += "rowspan=\"" + std::to_string(span.rowspan) + "\"";
            if (span.colspan > 1)
                attributes +=
                    (attributes.empty() ? "" : " ") + ("colspan=\"" + std::to_string(span.colspan) + "\"");
            BorderlessHtmlTag th(out, "th", attributes);
            out += TextToHtml(grid.CellText(static_cast<int>(row), static_cast<int>(column)));
        }
    }
    return out;
}

std::string RenderBodyRow(const PrintGridView& grid, int row, const std::function<bool(int column)>& printed,
                          const std::function<bool(int column)>& isFlag)
{
    std::string out;
    {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (!printed(column))
                continue;
            HtmlTag td(out, "td");
            const std::string text = grid.CellText(row + grid.FixedRows(), column);
            if (isFlag(column))
                out += CheckColumnPrintText(text);
            else
                out += text.empty() ? "-" : EscapeHtml(DashIfBlank(text));
        }
    }
    return out;
}

int FirstPrintPass(bool advancedSetup)
{
    return advancedSetup ? 0 : 1;
}

bool IsPrintedInPass(int pass, int column)
{
    if (column == kSystemNumber)
        return true;
    switch (pass) {
    case 0:
        return IsAdvancedColumn(column);
    case 1:
        return column < kFirstAdvanced;
    default:
        return IsDecodeCodeColumn(column);
    }
}

} // namespace tone5sys

#include "zone/ScanGridText.h"

#include "share/HtmlText.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kFirstBodyRow = kScanGridFixedRows;

int RowIndexOf(int row)
{
    return row - kFirstBodyRow;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (text.empty() || text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

bool Offers(const std::vector<ST_DISPDATA>& choices, const std::string& text)
{
    return !text.empty() && FindOptionIndexByText(choices.data(), text) >= 0;
}

} // namespace

std::string GetCellCopyText(const ScanGridModel& model, int row, int column)
{
    const std::string text = model.Painter().grid.CellText(row, column);
    if (!IsScanTickColumn(column))
        return text;
    if (text == kScanTickOffText)
        return kScanTickOffClipText;
    return text.empty() ? kScanTickOnClipText : text;
}

std::string GetSelectedRowsText(const ScanGridModel& model, const std::vector<int>& rows)
{
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (int column = 0; column < kScanGridCols; ++column) {
            if (column > 0)
                out += '\t';
            out += GetCellCopyText(model, rows[i], column);
        }
    }
    return out;
}

bool PasteCellText(ScanGridModel& model, const std::string& text, int column, int row)
{
    const int rowIndex = RowIndexOf(row);
    if (!model.IsEditableCell(rowIndex, column))
        return false;
    if (IsScanTickColumn(column)) {
        if (text != kScanTickOnClipText && text != kScanTickOffClipText)
            return false;
        model.SetTick(rowIndex, column, text == kScanTickOnClipText);
        return true;
    }
    if (!Offers(model.PrepareChoices(rowIndex, column), text))
        return false;
    model.SetCellText(rowIndex, column, text);
    model.AfterEdit(rowIndex, column);
    return true;
}

void PasteRowText(ScanGridModel& model, int row, const std::string& line)
{
    const std::vector<std::string> cells = Split(line, '\t');
    if (static_cast<int>(cells.size()) != kScanGridCols)
        return;
    for (int column = kScanColType; column < kScanGridCols; ++column)
        PasteCellText(model, cells[static_cast<std::size_t>(column)], column, row);
}

void PasteRowsText(ScanGridModel& model, const std::string& text, int currentRow,
                   const std::vector<int>& selectedRows)
{
    const std::string clean = WithoutCarriageReturns(text);
    if (clean.find('\n') == std::string::npos) {
        for (int row : selectedRows)
            PasteRowText(model, row, clean);
        return;
    }
    int row = currentRow;
    for (const std::string& line : Split(clean, '\n')) {
        if (row < kFirstBodyRow || row >= kScanGridRows)
            break;
        if (!line.empty())
            PasteRowText(model, row, line);
        ++row;
    }
}

ScanPrintSlice ScanPrintPage(int page, int bodyRows)
{
    const int first = kScanPrintRowsPerPage * std::max(page, 0);
    const int remaining = std::max(bodyRows - first, 0);
    return {first, std::min(remaining, kScanPrintRowsPerPage), remaining > kScanPrintRowsPerPage};
}

std::string RenderScanHeaderRows(const PrintGridView& grid)
{
    std::vector<int> shown;
    for (int column = 0; column < grid.Cols(); ++column)
        if (!grid.ColHidden(column))
            shown.push_back(column);
    const auto bothRows = [&](int column) { return grid.CellText(0, column) == grid.CellText(1, column); };
    std::string out;
    for (int row = 0; row < 2; ++row) {
        HtmlTag tr(out, "tr");
        for (std::size_t i = 0; i < shown.size();) {
            const int column = shown[i];
            const std::string text = grid.CellText(row, column);
            std::size_t end = i + 1;
            while (end < shown.size() && grid.CellText(row, shown[end]) == text &&
                   bothRows(shown[end]) == bothRows(column))
                ++end;
            if (row == 1 && bothRows(column)) {
                i = end;
                continue;
            }
            std::string attributes;
            if (end - i > 1)
                attributes = "colspan=\"" + std::to_string(end - i) + "\"";
            if (row == 0 && bothRows(column))
                attributes += std::string(attributes.empty() ? "" : " ") + "rowspan=\"2\"";
            BorderlessHtmlTag th(out, "th", attributes);
            out += TextToHtml(text);
            i = end;
        }
    }
    return out;
}

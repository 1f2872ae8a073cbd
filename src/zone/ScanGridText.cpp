/*
 * Turns grid cells into clipboard text and back, and renders the two header rows as HTML. Copying
 * only reads the surface, while pasting goes through the model: it asks for a white cell, checks
 * the text against the choices offered at that moment, stores it and then runs the column's rule.
 */
#include "zone/ScanGridText.h"

#include "share/HtmlText.h"

#include <algorithm>

namespace {

constexpr int kFirstBodyRow = kScanGridFixedRows;

int RowIndexOf(int row)
{
    return row - kFirstBodyRow;
}

bool Offers(const std::vector<ST_DISPDATA>& choices, const std::string& text)
{
    // The end row's own text is empty, so an empty text is refused before the search.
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
    // The choices are fetched afresh for each paste because they depend on the row's other cells.
    if (!Offers(model.PrepareChoices(rowIndex, column), text))
        return false;
    model.SetCellText(rowIndex, column, text);
    model.AfterEdit(rowIndex, column);
    return true;
}

std::string RenderScanHeaderRows(const PrintGridView& grid)
{
    std::vector<int> shown;
    for (int column = 0; column < grid.Cols(); ++column)
        if (!grid.ColHidden(column))
            shown.push_back(column);
    // A column whose two header texts match becomes one cell two rows high.
    const auto bothRows = [&](int column) { return grid.CellText(0, column) == grid.CellText(1, column); };
    std::string out;
    for (int row = 0; row < 2; ++row) {
        HtmlTag tr(out, "tr");
        for (std::size_t i = 0; i < shown.size();) {
            const int column = shown[i];
            const std::string text = grid.CellText(row, column);
            std::size_t end = i + 1;
            // Neighbours merge only if they also agree on spanning both rows. With "A", "A", "B"
            // above "x", "y", "B", the first row gives A with colspan 2 and B with rowspan 2, and
            // the second gives just x and y.
            while (end < shown.size() && grid.CellText(row, shown[end]) == text &&
                   bothRows(shown[end]) == bothRows(column))
                ++end;
            // The first row's rowspan already covers this place; another cell here would push the
            // later ones to the right.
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

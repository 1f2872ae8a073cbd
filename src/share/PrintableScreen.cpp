#include "share/PrintableScreen.h"

#include "share/HtmlText.h"
#include "share/TextNormalizers.h"

std::string PrintableScreen::GetHtml(const Byte* image, bool* /*more*/, bool createWindow)
{
    if (GetHtmlCacheValid())
        return GetHtmlCache();
    if (createWindow)
        CreateWindowForPrint();
    // The valid flag stays as the class left it: a page rendered in several calls builds anew each time.
    GetHtmlCache() = BuildHtml(image);
    return GetHtmlCache();
}

bool& PrintableScreen::CacheValidFlag(bool& flag)
{
    if (g_printCachesInvalid)
        flag = false;
    return flag;
}

std::string PrintableScreen::RenderTable(const PrintGridView& grid, int firstRow, int rowCount,
                                         bool withHeader)
{
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        if (withHeader)
            out += RenderHeaderRow(grid);
        for (int i = 0; i < rowCount; ++i)
            out += RenderRow(grid, firstRow + i);
    }
    return out;
}

std::string PrintableScreen::RenderRow(const PrintGridView& grid, int row)
{
    std::string out;
    {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            HtmlTag td(out, "td");
            const std::string text = grid.CellText(row + grid.FixedRows(), column);
            out += text.empty() ? "-" : EscapeHtml(DashIfBlank(text));
        }
    }
    return out;
}

std::string PrintableScreen::RenderHeaderRow(const PrintGridView& grid)
{
    std::string out;
    for (int row = 0; row < grid.FixedRows(); ++row) {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            BorderlessHtmlTag th(out, "th");
            out += TextToHtml(grid.CellText(row, column));
        }
    }
    return out;
}

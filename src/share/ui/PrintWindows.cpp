/*
 * Keeps the one hidden parent window for printed pages, and writes the caption markup and tick
 * column texts that printing needs.
 */
#include "share/ui/PrintWindows.h"

#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& ParentSlot()
{
    static QPointer<QWidget> parent;
    return parent;
}

} // namespace

QWidget* PrintParentWindow()
{
    QPointer<QWidget>& parent = ParentSlot();
    // The QPointer turns null when the widget is destroyed, so a later call creates a new parent
    // instead of returning a dangling one.
    if (parent.isNull()) {
        parent = new QWidget(nullptr, Qt::Window);
        parent->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return parent;
}

std::string RenderPrintCaptionTable(const std::string& caption)
{
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        {
            HtmlTag colgroup(out, "colgroup", "span=\"1\"");
        }
        HtmlTag tr(out, "tr");
        HtmlTag th(out, "th", "colspan=\"1\"");
        out += TextToHtml("[" + caption + "]");
    }
    return out;
}

void SetCheckColumnPrintTexts(CVSFlexGrid& grid, int firstRow, const int* columns)
{
    // The list must end with -1, as nothing else stops the loop.
    for (const int* column = columns; *column != -1; ++column)
        for (int row = firstRow; row < grid.Rows(); ++row)
            grid.SetTextMatrix(row, *column, CheckColumnPrintText(grid.TextMatrix(row, *column)));
}

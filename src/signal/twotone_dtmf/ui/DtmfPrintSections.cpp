/*
 * Builds the top of a printed code table; the blank cell over the labels makes three headings fit
 * a table of four columns.
 */
#include "signal/twotone_dtmf/ui/DtmfPrintSections.h"

#include "share/HtmlText.h"

std::string DtmfColumnHeadings(int columns, const std::vector<std::string>& headings)
{
    const std::string span = std::to_string(columns);
    std::string out =
        "<colgroup span=\"" + span + "\"></colgroup>\n<tr><th colspan=\"" + span + "\"></th></tr>\n";
    out += "<tr><th class = \"borderless\">&nbsp;</th>";
    for (const std::string& heading : headings)
        out += "<th>" + TextToHtml(heading) + "</th>";
    return out + "</tr>\n";
}

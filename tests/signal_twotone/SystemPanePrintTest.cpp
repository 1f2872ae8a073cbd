// The System editors' panes in print: how many data rows each printed table holds, so that a grid its
// pane prints whole never breaks into a second table.

#include "image/FiveToneItems.h"
#include "settings/PageTestSupport.h"
#include "share/PrintableScreen.h"
#include "signal/fivetone/ui/FiveToneSystemDialog.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PrintFactory = std::unique_ptr<PrintableScreen> (*)(Byte* image);

std::unique_ptr<PrintableScreen> MakeMdc1200SystemPrint(Byte* image)
{
    return std::unique_ptr<PrintableScreen>(
        dynamic_cast<PrintableScreen*>(CreateMdc1200SystemDlg(image, nullptr).release()));
}

// The data rows ("tr" holding "td" cells) of each printed table, in order; tables without data rows (the
// caption) are left out.
std::vector<int> DataRowsPerTable(const std::string& html)
{
    std::vector<int> tables;
    for (std::size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1)) {
        const std::size_t end = html.find("</table>", at);
        const std::string table = html.substr(at, end - at);
        int rows = 0;
        for (std::size_t tr = table.find("<tr"); tr != std::string::npos; tr = table.find("<tr", tr + 1)) {
            const std::size_t close = table.find("</tr>", tr);
            if (table.substr(tr, close - tr).find("<td") != std::string::npos)
                ++rows;
        }
        if (rows > 0)
            tables.push_back(rows);
    }
    return tables;
}

struct PanePrint {
    const char* pane;
    PrintFactory factory;
    std::vector<int> rowsPerTable;
    int printCalls = 1; // calls the print list makes besides those the view asks for with "more"
};

TEST(SystemPanePrint, EachPanePrintsTheRowsItsTablesHold)
{
    // The 2-Tone panes print up to 25 rows a table, the 5-Tone System and Decode panes 32, the 5-Tone Encode
    // pane 50, the MDC1200 systems 16 in each of their two column halves: every grid prints whole.
    const PanePrint panes[] = {
        {"2-Tone System", &CreateTwoToneSystemPrintView, {16}},
        {"2-Tone Encode", &CreateTwoToneEncodePrintView, {16}},
        {"2-Tone Decode", &CreateTwoToneDecodePrintView, {16}},
        {"5-Tone System (Standard setup: two column groups)", &MakeFiveToneSystemPrint, {32, 32}},
        {"5-Tone Encode", &MakeFiveToneEncodePrint, {32}},
        {"5-Tone Decode", &MakeFiveToneDecodePrint, {32}},
        {"MDC1200 System (printed twice, a column half each time)", &MakeMdc1200SystemPrint, {16, 16}, 2},
    };
    for (const PanePrint& row : panes) {
        SCOPED_TRACE(row.pane);
        auto image = page_test::ReadDefaultFile("default6100vc.R482");
        Set5ToneSetupMode(image->data(), 0);
        std::unique_ptr<PrintableScreen> view = row.factory(image->data());
        ASSERT_NE(view, nullptr);
        std::string html;
        bool more = true;
        for (int call = 0; (more || call < row.printCalls) && call < 10; ++call) {
            more = false;
            html += view->GetHtml(image->data(), &more, call == 0);
        }
        EXPECT_FALSE(more);
        EXPECT_EQ(DataRowsPerTable(html), row.rowsPerTable);
    }
}

} // namespace

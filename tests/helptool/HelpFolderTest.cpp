// The help folder the build wrote into build/bin/RD482WIN: a page for every topic path under its exact name,
// every reference of every page inside the folder and present, UTF-8 throughout; and sample pages that name
// what the program's own tables say of their controls.

#include "app/ui/PageTable.h"
#include "frame/ui/HelpHtmlView.h"
#include "help/HelpPageFile.h"
#include "help/HelpPathSafety.h"
#include "help/HelpTopicRows.h"
#include "help/ui/HelpViewer.h"
#include "share/HtmlText.h"
#include "support/ActiveWindow.h"
#include "tools/mkhelp/HelpPages.h"

#include "support/HelpPageFiles.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string_view>

namespace {

bool IsValidUtf8(const std::string& text)
{
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return decoded.toUtf8() == QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

const ControlBinding* FolderBindingOf(int formId, int controlId)
{
    for (const RegisteredWindow& window : PageRegistry())
        if (window.tables->formId == formId)
            for (const ControlBinding& binding : window.tables->bindings)
                if (binding.controlId == controlId)
                    return &binding;
    return nullptr;
}

TEST(HelpFolder, EveryTopicPathHasItsPage)
{
    for (const HelpTopicRow& row : HelpTopicRows())
        EXPECT_TRUE(std::filesystem::is_regular_file(kBuiltHelpFolder / HelpPagePath(row.path))) << row.path;
}

TEST(HelpFolder, EveryReferenceStaysInsideAndExists)
{
    const std::regex reference(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    std::set<std::string_view> topicPaths;
    for (const HelpTopicRow& row : HelpTopicRows())
        topicPaths.insert(row.path);
    std::size_t pages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kBuiltHelpFolder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".htm")
            continue;
        ++pages;
        const std::string page = std::filesystem::relative(entry.path(), kBuiltHelpFolder).generic_string();
        const std::string html = ReadHelpPage(entry.path());
        EXPECT_TRUE(IsValidUtf8(html)) << page;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), reference);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1].str();
            const std::optional<std::string> resolved = ResolveHelpReference(page, target);
            ASSERT_TRUE(resolved.has_value()) << page << " refers outside the folder: " << target;
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuiltHelpFolder / *resolved))
                << page << " -> " << target;
        }
    }
    EXPECT_GE(pages, topicPaths.size()); // each topic path's page, and the hand-written ones besides
}

std::vector<std::filesystem::path> PageFiles(const std::filesystem::path& under)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(under))
        if (entry.is_regular_file() && entry.path().extension() == ".htm")
            files.push_back(entry.path());
    return files;
}

// A page states a field's entry as its edit takes it: only a field that takes a fraction has a format of
// its own, and a list whose rows all read alike is no list of choices.
TEST(HelpFolder, NoPageStatesAFormatOrChoicesTheControlDoesNotHave)
{
    const std::regex section(R"re(<table>\n((?:<tr>.*\n)*?)</table>)re");
    const std::regex entry(R"re(<tr><th>Entry</th><td>([^<]*)</td>)re");
    const std::regex choice(R"re(<li>([^<]*)</li>)re");
    for (const std::filesystem::path& file : PageFiles(kBuiltHelpFolder / "rd482")) {
        const std::string html = ReadHelpPage(file);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), section); it != std::sregex_iterator();
             ++it) {
            const std::string rows = (*it)[1].str();
            std::smatch mode;
            if (rows.find("<th>Format</th>") != std::string::npos) {
                ASSERT_TRUE(std::regex_search(rows, mode, entry)) << file << rows;
                // A field that keeps any text reads a frequency of it when it is left.
                EXPECT_TRUE(mode[1] == "a number" ||
                            mode[1].str().find("a frequency in MHz") != std::string::npos)
                    << file << rows;
            }
            const std::size_t choices = rows.find("<th>Choices</th>");
            if (choices == std::string::npos)
                continue;
            std::set<std::string> texts;
            int count = 0;
            for (auto item = std::sregex_iterator(rows.begin() + static_cast<std::ptrdiff_t>(choices),
                                                  rows.end(), choice);
                 item != std::sregex_iterator(); ++item, ++count)
                texts.insert((*item)[1].str());
            EXPECT_TRUE(count < 2 || texts.size() > 1) << file << rows;
        }
    }
    const std::string primaryId =
        ReadHelpPage(kBuiltHelpFolder / "rd482/Signal/MDC/Common_Expert/PRIMARYID.htm");
    EXPECT_NE(primaryId.find("<tr><th>Range</th><td>0001 to DEEE</td></tr>"), std::string::npos) << primaryId;
}

// F1 on a field without a topic of its own opens its window's page, which describes it too.
TEST(HelpFolder, AWindowsPageDescribesItsFieldsWithoutTopicsOfTheirOwn)
{
    const std::string html = ReadHelpPage(kBuiltHelpFolder / "rd482/File/FILECONVERT.htm");
    for (const char* heading : {"<h2>CH &amp; Group &amp; Scan List</h2>", "<h2>Freq. Band / New Model</h2>",
                                "<h2>Key Type / New Model</h2>"})
        EXPECT_NE(html.find(heading), std::string::npos) << heading << "\n" << html;
    EXPECT_EQ(html.find("<h2>File Convert</h2>\n<table>"), std::string::npos) << html;
}

// A setting's field and the button that edits it are one section; a page a form of several tabs shows
// names every tab.
TEST(HelpFolder, ASettingIsOneSectionAndAPageOfSeveralTabsNamesThemAll)
{
    const std::string custom = ReadHelpPage(kBuiltHelpFolder / "rd482/Common/Market/CUSTOMTYPECODE.htm");
    const std::size_t first = custom.find("<h2>Custom Type Code</h2>");
    ASSERT_NE(first, std::string::npos) << custom;
    EXPECT_EQ(custom.find("<h2>Custom Type Code</h2>", first + 1), std::string::npos) << custom;
    EXPECT_NE(custom.find("<tr><th>Entry</th><td>hexadecimal digits</td></tr>", first), std::string::npos);
    EXPECT_NE(custom.find("<tr><th>Availability of Edit</th>", first), std::string::npos);

    const std::string status = ReadHelpPage(kBuiltHelpFolder / "rd482/Signal/5T/Sts/5TONESTATUS.htm");
    EXPECT_NE(status.find("<tr><th>Tabs</th><td>#0-19, #20-39, #40-59, #60-79, #80-99</td></tr>"),
              std::string::npos)
        << status;
}

// Each topic's anchor stands once in its page, and help for a field whose page several fields share opens
// the page at the field's own section, not at the top of the page (where "Main Info" or "Low Battery"
// would stand), even where the page is shorter than the help window (the channel detail's Power(H), below
// the grid's TX PWR column).
TEST(HelpFolder, HelpForAFieldOpensItsPageAtItsSection)
{
    const std::regex anchor(R"re(<a name="(topic[0-9]+)"></a>)re");
    for (const std::filesystem::path& file : PageFiles(kBuiltHelpFolder / "rd482")) {
        const std::string html = ReadHelpFileText(file);
        std::set<std::string> names;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator();
             ++it)
            EXPECT_TRUE(names.insert((*it)[1].str()).second) << file << ": " << (*it)[1].str();
    }

    SetHelpPath(kBuiltHelpFolder.string());
    QWidget owner;
    ASSERT_TRUE(ShowActive(owner));
    const std::pair<int, const char*> fields[] = {
        {3572102, "TX"}, {1341063, "List No."}, {1432102, "Power(H)"}};
    for (const auto& [topicId, heading] : fields) {
        OpenHelpTopic(&owner, topicId);
        CHelpViewerWnd* viewer = HelpViewerWindow();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        QApplication::processEvents();
        EXPECT_GT(viewer->View().verticalScrollBar()->value(), 0) << heading;
        EXPECT_EQ(viewer->View().cursorForPosition(QPoint(4, 4)).block().text().toStdString(), heading);
        delete viewer;
    }
    SetHelpPath({});
}

// The alignment pages open from Radio > Alignment at every access level; no page says otherwise.
TEST(HelpFolder, TheAlignmentPagesSayHowTheyOpen)
{
    std::vector<std::filesystem::path> pages = PageFiles(kBuiltHelpFolder / "rd482/Radio");
    pages.push_back(kBuiltHelpFolder / "overview/alignment.htm");
    for (const std::filesystem::path& file : pages) {
        const std::string html = ReadHelpPage(file);
        EXPECT_EQ(html.find("shown disabled"), std::string::npos) << file;
        EXPECT_EQ(html.find("not available"), std::string::npos) << file;
    }
    const std::string overview = ReadHelpPage(kBuiltHelpFolder / "overview/alignment.htm");
    EXPECT_NE(overview.find("<b>Radio &gt; Alignment</b> opens the alignment menu"), std::string::npos);
    EXPECT_NE(overview.find("only in Engineer Mode and Manufacture Mode"), std::string::npos);
}

// Each alignment page keeps its hand-written text and lists, after it, the fields of the windows its topics
// name: a tuning page's value and its buttons, the menu's unit with its choices.
TEST(HelpFolder, TheAlignmentPagesListTheirFieldsAfterTheirText)
{
    const std::filesystem::path pages = kBuiltHelpFolder / "rd482/Radio/CHBaseLineAlignment";
    for (const std::filesystem::path& file : PageFiles(pages)) {
        const std::string html = ReadHelpPage(file);
        // The auto tuning window opens from a row of the RX sensitivity page, the others from the menu.
        const std::size_t text = file.filename() == "RX_Sensitivity_Alignment_AUTO.htm"
                                     ? html.find("on the RX Sensitivity Alignment page")
                                     : html.find("<b>Radio &gt; Alignment</b>");
        ASSERT_NE(text, std::string::npos) << file << " lost its text";
        EXPECT_LT(text, html.find("<h2>")) << file;
        if (file.filename() != "UNIT.htm") {
            EXPECT_NE(html.find("<p>This window holds:</p>"), std::string::npos) << file;
        }
    }
    EXPECT_NE(ReadHelpPage(pages / "TXPower/TX_Power_Alignment_High.htm").find("<li>Data</li>"),
              std::string::npos);
    EXPECT_NE(ReadHelpPage(pages / "RX/UNIT.htm").find("<li>dBm</li>"), std::string::npos);
}

// Topic id -> the page it opens: the control's label, its option texts, its range.
struct SamplePage {
    int formId;
    int controlId;
    const char* path;
    const char* label;
};

TEST(HelpFolder, SamplePagesNameTheirControlsLabelsOptionsAndRanges)
{
    const SamplePage samples[] = {
        {354, 2104, "rd482/Common/PwrSV/RXSAVEMODE.htm", "RX Save Mode"},
        {354, 2105, "rd482/Common/PwrSV/RXSAVEONTIME.htm", "RX Save ON Time"},
        {351, 2301, "rd482/Common/Hard/MINFREQUENCY.htm", "Min Frequency"},
        {351, 2302, "rd482/Common/Hard/MAXFREQUENCY.htm", "Max Frequency"},
    };
    for (const SamplePage& sample : samples) {
        SCOPED_TRACE(sample.path);
        const std::string html = ReadHelpPage(kBuiltHelpFolder / sample.path);
        ASSERT_FALSE(html.empty());
        EXPECT_NE(html.find("<h2>" + std::string(sample.label) + "</h2>"), std::string::npos);
        const ControlBinding* binding = FolderBindingOf(sample.formId, sample.controlId);
        ASSERT_NE(binding, nullptr);
        if (binding->options != nullptr) {
            for (const ST_DISPDATA* row = binding->options; row->value != kOptionTableEnd; ++row) {
                if (!row->text.empty()) {
                    EXPECT_NE(html.find("<li>" + EscapeHtml(row->text) + "</li>"), std::string::npos)
                        << row->text;
                }
            }
        }
        if (binding->edit != nullptr) {
            const std::string range = QString::number(binding->edit->minValue).toStdString() + " to " +
                                      QString::number(binding->edit->maxValue).toStdString();
            EXPECT_NE(html.find(range), std::string::npos) << range;
        }
    }
}

// A channel frequency keeps to the radio's band wherever it is typed (the channel detail's edits included,
// whose own rows would let any text of seven characters through), with the message a typed frequency beyond
// it shows, and every window's section says so.
TEST(HelpFolder, EveryWindowTypingAChannelFrequencyStatesTheBand)
{
    std::set<std::string> sections;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        const std::string name = section.file.filename().string();
        const bool typed = section.rows.find("<th>Shows</th>") == std::string::npos;
        if (!typed || (name != "RECEIVEFREQUENCY.htm" && name != "TRANSMITFREQUENCY.htm" &&
                       name != "FrequencyRX.htm" && name != "FrequencyTX.htm"))
            return;
        sections.insert(name + ": " + section.heading);
        EXPECT_NE(section.rows.find("<tr><th>Range</th><td>inside the radio's band"), std::string::npos)
            << name << ": " << section.heading << "\n"
            << section.rows;
        EXPECT_NE(section.rows.find("with the message &quot;Out of Frequency Range!&quot;"), std::string::npos)
            << name << ": " << section.heading;
    });
    EXPECT_TRUE(sections.contains("RECEIVEFREQUENCY.htm: Frequency (MHz) / RX")) << sections.size();
    EXPECT_TRUE(sections.contains("FrequencyRX.htm: Frequency / RX")) << sections.size();
}

// Grid columns take their titles from the built windows: a page's grid, a System editor's view, a main
// window pane.
TEST(HelpFolder, GridColumnPagesNameTheirColumnTitles)
{
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Signal/ST/DECODETONE.htm", "Selectable Tone A / Decode"},
        {"rd482/Signal/MDC/Call/CALLID.htm", "Call ID"},
        {"rd482/Signal/2T/Sys/1STTONEDEC.htm", "2-Tone Decode / 1st Tone"},
        {"rd482/Signal/5T/Sys/anidisplay.htm", "ANI Disp"},
        {"rd482/Main/LTR/RF/Ch/SQL.htm", "SQL"},
    };
    for (const auto& [path, title] : samples)
        EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / path).find("<h2>" + std::string(title) + "</h2>"),
                  std::string::npos)
            << path;
}

// The Group Allocation grid's topics name a row or a kind of column of every group, not a column of the
// grid: each page is titled by that part and says where it lies.
TEST(HelpFolder, GroupAllocationPagesNameTheRowOrColumnKindTheyDescribe)
{
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Channel/Zone/ZONETAG.htm", "Group TAG"}, {"rd482/Channel/Zone/CHNO.htm", "List"},
        {"rd482/Channel/Zone/CHTAG.htm", "TAG"},         {"rd482/Channel/Zone/SCANENTRY.htm", "SC"},
        {"rd482/Channel/Zone/PRI2.htm", "P2"},
    };
    for (const auto& [path, title] : samples) {
        SCOPED_TRACE(path);
        const std::string html = ReadHelpPage(kBuiltHelpFolder / path);
        EXPECT_NE(html.find("<h1>" + std::string(title) + "</h1>"), std::string::npos);
        EXPECT_NE(html.find("<td>the " + std::string(title)), std::string::npos);
        // A condition may name the groups it holds in; the page's title and place name none.
        EXPECT_EQ(html.find("<h2>Group-"), std::string::npos);
        EXPECT_EQ(html.find("<td>the Group-"), std::string::npos);
        EXPECT_EQ(html.find("of the grid"), std::string::npos);
    }
    const std::string window = ReadHelpPage(kBuiltHelpFolder / "rd482/Channel/ZONEALLOCATIONPARAMETERS.htm");
    EXPECT_NE(window.find("<li>Group TAG</li><li>List</li><li>TAG</li><li>SC</li><li>P2</li>"),
              std::string::npos);
    EXPECT_EQ(window.find("Group-1"), std::string::npos);
}

} // namespace

// F1 on the 5-Tone Table asks for the current row's topic: the pages name the row they describe, not a
// column of the grid, and the sixteen tone rows share one section.
TEST(HelpFolder, FiveToneTablePagesNameTheRowTheyDescribe)
{
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Signal/5T/Tbl/FREQUENCY.htm", "Frequency"},
        {"rd482/Signal/5T/Tbl/TONEPERIODTIME.htm", "Tone Prd(ms)"},
        {"rd482/Signal/5T/Tbl/RECEIVEGAPPERIODTIME.htm", "Gap Prd(ms)"},
    };
    for (const auto& [path, title] : samples) {
        SCOPED_TRACE(path);
        const std::string html = ReadHelpPage(kBuiltHelpFolder / path);
        EXPECT_NE(html.find("<title>" + EscapeHtml(title) + "</title>"), std::string::npos);
        EXPECT_NE(html.find("<h1>" + EscapeHtml(title) + "</h1>"), std::string::npos);
        EXPECT_EQ(html.find("<h2>"), html.rfind("<h2>")) << html;
        EXPECT_EQ(html.find("of the grid"), std::string::npos);
        EXPECT_EQ(html.find("Column"), std::string::npos);
        EXPECT_EQ(html.find("<h2>ZVEI1</h2>"), std::string::npos);
    }
    EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / samples[0].first).find("<td>the rows 0 to F"),
              std::string::npos);
    EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / samples[1].first).find("<td>the Tone Prd(ms) row"),
              std::string::npos);
    EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / samples[2].first).find("<td>the Gap Prd(ms) row"),
              std::string::npos);
    const std::string window = ReadHelpPage(kBuiltHelpFolder / "rd482/Signal/5T/5TONETABLEPARAMETERS.htm");
    EXPECT_NE(window.find("<ul><li>Frequency</li><li>Tone Prd(ms)</li><li>Gap Prd(ms)</li></ul>"),
              std::string::npos)
        << window;
}

// A page that the topics of several windows share is titled by the field it describes: the grid column
// or the labelled control, not the value popup or the button that opens an editor. A page of one window
// that holds the window's own topic keeps the window's title.
TEST(HelpFolder, SharedPagesAreTitledByWhatTheyDescribe)
{
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Signal/ST/DECODETONE.htm", "Selectable Tone / Decode"},
        {"rd482/Signal/ST/ENCODETONE.htm", "Selectable Tone / Encode"},
        {"rd482/Signal/2T/Sys/1STTONEDEC.htm", "2-Tone Decode / 1st Tone"},
        {"rd482/Signal/2T/Sys/AUTORESETTIME.htm", "Auto Reset / Time"},
        {"rd482/Common/Market/CUSTOMTYPECODE.htm", "Custom Type Code"},
        {"rd482/Signal/2T/Sys/DECODECODE1TO16.htm", "Decode Code"},
        {"rd482/Signal/2T/2TONESYSTEMPARAMETERS.htm", "2-Tone System"},
        {"rd482/Signal/5T/system.htm", "5-Tone System"},
        {"rd482/Main/Zone/ZONELIST.htm", "Zone List"},
    };
    for (const auto& [path, title] : samples) {
        SCOPED_TRACE(path);
        const std::string html = ReadHelpPage(kBuiltHelpFolder / path);
        EXPECT_NE(html.find("<title>" + std::string(title) + "</title>"), std::string::npos);
        EXPECT_NE(html.find("<h1>" + std::string(title) + "</h1>"), std::string::npos);
        EXPECT_EQ(html.find("<h2>Popup</h2>"), std::string::npos);
        EXPECT_EQ(html.find("<h2>Edit</h2>"), std::string::npos);
    }
    // The value popup's section goes by the field it picks a value for, in the window it shows for it.
    EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / samples[0].first)
                  .find("<h2>Selectable Tone / Decode</h2>\n<table>\n<tr><th>Window</th>"
                        "<td>CTCSS Frequency(Decode) or DCS Code(Decode)</td>"),
              std::string::npos);
    // The Marketing page's button and the editor it opens, each said for what it is.
    const std::string custom = ReadHelpPage(kBuiltHelpFolder / samples[4].first);
    EXPECT_NE(custom.find("<tr><th>Button</th><td>Edit</td></tr>"), std::string::npos) << custom;
    EXPECT_NE(custom.find("<h2>Function flags</h2>"), std::string::npos) << custom;
    EXPECT_EQ(custom.find("Column 0"), std::string::npos) << custom;
}

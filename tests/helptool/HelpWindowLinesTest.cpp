// The help pages the build wrote name each window as it shows itself: a Window line is a caption the
// program's windows show (a tab page's dialog, a pane's main window, a value popup's field), no title or
// window line doubles a word, and a window's list names each of its fields once, none left out.

#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "help/HelpTopicRows.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "tools/mkhelp/HelpPages.h"

#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"

#include <QString>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The text as a regular expression that matches it alone.
std::string EscapedForRegex(const std::string& text)
{
    static const std::regex special(R"re([.^$|()\[\]{}*+?\\])re");
    return std::regex_replace(text, special, R"re(\$&)re");
}

// Every match of the first group of the pattern in the text.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The captions the program's windows show: every window the registry can build, with the texts of its tabs,
// every pane of the main window (one without a caption of its own is seen in the main window), the value
// popup's caption for each field it picks for, and the alignment run's windows.
std::set<std::string> ShownCaptions()
{
    RadioImage image = ReadBuiltDefaultFile();
    std::set<std::string> captions = {"Main window"};
    for (const RegisteredWindow& window : PageRegistry())
        if (window.tables->groupCaptions != nullptr)
            for (const GroupCaption& row : window.tables->groupCaptions())
                captions.insert(row.caption);
    ForEachRunningWindow(PageRegistry(), image, [&](const RegisteredWindow&, TableDialog& dialog) {
        captions.insert(dialog.windowTitle().toStdString());
        if (const auto* tabs = dialog.findChild<const QTabBar*>())
            for (int tab = 0; tab < tabs->count(); ++tab)
                captions.insert(tabs->tabText(tab).toStdString());
    });
    QuietPaneHost host;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes)
            if (slot.factory != nullptr) {
                RadioImage copy = image;
                std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{copy.data(), host, 0});
                pane->Create(slot.templateId, nullptr);
                captions.insert(pane->windowTitle().toStdString());
            }
    for (const AlignmentWindow& window : AlignmentWindows()) {
        RadioImage copy = image;
        captions.insert(window.build(copy.data())->windowTitle().toStdString());
    }
    TakeUnansweredModalRuns(); // a window may say something while it opens
    return captions;
}

// Two equal words in a row: "Front Panel Panel".
bool DoublesAWord(const std::string& text)
{
    std::istringstream in(text);
    std::string previous;
    for (std::string word; in >> word; previous = word)
        if (QString::fromStdString(word).compare(QString::fromStdString(previous), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<std::filesystem::path> HelpPageFiles()
{
    std::set<std::string> paths;
    for (const HelpTopicRow& row : HelpTopicRows())
        paths.insert(HelpPagePath(row.path));
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths)
        files.push_back(kBuiltHelpFolder / path);
    return files;
}

// Windows of every kind are named as they show themselves: each by its caption, a tab page under its
// dialog, a pane in the main window, a value popup by the field it picks for; and Marketing's list is whole
// and names each field once.
TEST(HelpWindowLines, PagesNameTheWindowAsItShowsItself)
{
    const std::pair<const char*, const char*> samples[] = {
        {"rd482/Common/MARKETING.htm",
         "<ul><li>Serial Number</li><li>Serial Write Check</li><li>Custom Type Code</li>"
         "<li>Programmed Date</li><li>Programmed RD Version</li></ul>"},
        {"rd482/Common/Market/CUSTOMTYPECODE.htm", "<tr><th>Window</th><td>Marketing</td></tr>"},
        {"rd482/Common/HARDWAREPARAMETERS.htm",
         "<h2>Frequency Type</h2>\n<table>\n<tr><th>Window</th><td>Hardware</td></tr>\n"
         "<tr><th>Tab</th><td>Radio Information</td></tr>"},
        {"rd482/Common/HARDWAREPARAMETERS.htm", "<h2>Radio Information</h2>\n<p>This window holds:"},
        {"rd482/Common/FRONTPANELPARAMETERS.htm", "<h2>LED Color</h2>\n<p>This window holds:"},
        {"rd482/File/CONFIGURE.htm", "<h1>Configuration</h1>"},
        {"rd482/File/CONFIGURE.htm", "<tr><th>Window</th><td>Configuration</td></tr>"},
        {"rd482/Signal/2T/Sys/1STTONEDEC.htm", "<tr><th>Window</th><td>2-Tone Decode 1st Tone</td></tr>"},
        {"rd482/Main/Ch/VOX.htm",
         "<tr><th>Window</th><td>Main window</td></tr>\n<tr><th>Pane</th><td>Channel Detail</td></tr>"},
        {"rd482/Main/Ch/VOX.htm", "<tr><th>Window</th><td>VOX</td></tr>"},
    };
    for (const auto& [path, text] : samples)
        EXPECT_NE(ReadHelpPage(kBuiltHelpFolder / path).find(text), std::string::npos) << path << "\n"
                                                                                       << text;
}

TEST(HelpWindowLines, EveryWindowLineIsACaptionTheProgramShows)
{
    const std::set<std::string> captions = ShownCaptions();
    const std::regex windowLine(R"(<tr><th>(?:Window|Tab)</th><td>([^<]*)</td>)");
    for (const std::filesystem::path& file : HelpPageFiles())
        for (const std::string& line : Matches(ReadHelpPage(file), windowLine))
            EXPECT_EQ(captions.count(line), 1u) << file << ": " << line;
}

TEST(HelpWindowLines, NoTitleOrWindowLineDoublesAWordAndNoListNamesAFieldTwice)
{
    const std::regex named(R"((?:<title>|<h1>|<h2>|<th>(?:Window|Tab|Pane)</th><td>)([^<]*)<)");
    const std::regex list(R"(<p>This window holds:</p>\n<ul>(.*)</ul>)");
    const std::regex item(R"(<li>([^<]*)</li>)");
    for (const std::filesystem::path& file : HelpPageFiles()) {
        const std::string html = ReadHelpPage(file);
        for (const std::string& text : Matches(html, named))
            EXPECT_FALSE(DoublesAWord(text)) << file << ": " << text;
        for (const std::string& fields : Matches(html, list)) {
            const std::vector<std::string> names = Matches(fields, item);
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
                << file << ": " << fields;
        }
    }
}

bool IsPushButton(const HelpWindowIndex& windows, int form, int controlId)
{
    const auto [first, last] = windows.equal_range(form);
    for (auto it = first; it != last; ++it)
        for (const ControlRow& row : it->second.tables->controls)
            if (row.id == controlId && row.kind == ControlKind::PushButton)
                return true;
    return false;
}

// Each field that has a help topic of its own is named in its window's list: what F1 on the field calls it is
// what the window's page lists, once. A control without a name of its own goes by its window's caption, a
// button that names no setting (Download, Cancel) is an action, not a field, and a setting the window never
// shows is listed nowhere.
TEST(HelpWindowLines, EveryWindowListsEachFieldOfItsOwnTopicOnce)
{
    const RadioImage image = ReadBuiltDefaultFile();
    const HelpWindowIndex windows = CollectHelpWindows(image.data());
    const std::regex named(R"(<h2>([^<]*)</h2>\n<table>\n<tr><th>Window</th><td>([^<]*)</td>)");
    std::set<int> topics;
    for (const HelpTopicRow& row : HelpTopicRows())
        topics.insert(row.topicId);
    for (const HelpTopicRow& row : HelpTopicRows()) {
        const int form = TextIdForm(row.topicId);
        const int control = row.topicId % kTextIdControlLimit;
        if (control == 0 || topics.count(form * kTextIdControlLimit) == 0)
            continue;
        const std::vector<int> field = {row.topicId};
        const std::vector<int> window = {form * kTextIdControlLimit};
        const std::string fieldPage =
            WithoutTopicAnchors(ComposeHelpPage("FIELD.htm", field, windows).value_or(""));
        const std::string windowPage =
            WithoutTopicAnchors(ComposeHelpPage("WINDOW.htm", window, windows).value_or(""));
        if (fieldPage.find("never shown") != std::string::npos)
            continue; // a setting the window never shows is listed nowhere
        if (IsPushButton(windows, form, control) && fieldPage.find("<th>Button</th>") == std::string::npos)
            continue;
        for (auto it = std::sregex_iterator(fieldPage.begin(), fieldPage.end(), named);
             it != std::sregex_iterator(); ++it) {
            if ((*it)[1] == (*it)[2])
                continue;
            // Listed by its name, with where it is not shown when some radios or levels do not show it.
            const std::regex listed("<li>" + EscapedForRegex((*it)[1].str()) +
                                    R"re(( \(hidden [^<]*\))?</li>)re");
            std::smatch first;
            EXPECT_TRUE(std::regex_search(windowPage, first, listed))
                << row.topicId << " " << (*it)[1].str() << "\n"
                << windowPage;
            const std::string after = first.empty() ? std::string() : first.suffix().str();
            EXPECT_FALSE(!first.empty() && std::regex_search(after, listed))
                << row.topicId << " " << (*it)[1].str();
        }
    }
}

} // namespace

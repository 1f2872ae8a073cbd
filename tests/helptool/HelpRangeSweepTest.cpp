// The help's ranges the other way round: every range a generated page gives a field is the range the
// window's own edit applies. Each window the registry builds is opened on the default file, and each field
// a page gives a range (found by the anchors of the page's sections) takes both bounds as typed, and leaving
// it after one step beyond either bound leaves a value inside the range.

#include "app/ui/PageTable.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/SettingsPageDlg.h"
#include "frame/ui/SettingsTabDlg.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace help_range_sweep {

const std::filesystem::path kHelpFolder = std::filesystem::path(RD482_BIN_DIR) / "RD482WIN";

// A range a page gives: the field's topic, its bounds as the page writes them, whether they are
// hexadecimal, and the page.
struct PageRange {
    int topicId;
    std::string low;
    std::string high;
    bool hex;
    std::string page;
};

std::vector<PageRange> GeneratedRanges()
{
    const std::regex section(
        R"re(<h2>((?:<a name="topic[0-9]+"></a>)+)[^\n]*</h2>\n<table>\n((?:<tr>[^\n]*\n)*?)</table>)re");
    const std::regex anchor(R"re(topic([0-9]+))re");
    const std::regex range(R"re(<tr><th>Range</th><td>(\S+) to (\S+)</td></tr>)re");
    std::vector<PageRange> ranges;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kHelpFolder / "rd482")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string html = text.str();
        for (auto it = std::sregex_iterator(html.begin(), html.end(), section); it != std::sregex_iterator();
             ++it) {
            const std::string anchors = (*it)[1].str();
            const std::string rows = (*it)[2].str();
            std::smatch bounds;
            // A range another field or the access level narrows says so; its bounds are that rule's.
            if (!std::regex_search(rows, bounds, range) || rows.find("<th>Limits</th>") != std::string::npos)
                continue;
            const bool hex = rows.find("hexadecimal digits") != std::string::npos;
            for (auto id = std::sregex_iterator(anchors.begin(), anchors.end(), anchor);
                 id != std::sregex_iterator(); ++id)
                ranges.push_back({std::stoi((*id)[1].str()), bounds[1].str(), bounds[2].str(), hex,
                                  entry.path().filename().string()});
        }
    }
    return ranges;
}

std::optional<double> ReadNumber(const std::string& text, bool hex)
{
    if (text.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const double value = hex ? static_cast<double>(std::stoll(text, &used, 16)) : std::stod(text, &used);
        return used == text.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// One step beyond a bound, written as the page writes the bound: the smallest step its digits show.
std::string StepBeyond(const std::string& bound, bool hex, int direction)
{
    if (hex) {
        std::ostringstream out;
        out << std::uppercase << std::hex << std::stoll(bound, nullptr, 16) + direction;
        return out.str();
    }
    const std::size_t point = bound.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(bound.size() - point - 1);
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << std::stod(bound) + direction * std::pow(10.0, -decimals);
    return out.str();
}

// Types the text into the field as a person does (over its whole content) and leaves it for another.
std::string TypeAndLeave(HEditBase& edit, QWidget& elsewhere, const std::string& text)
{
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, QString::fromStdString(text));
    elsewhere.setFocus();
    QApplication::processEvents();
    return edit.Text();
}

// The edits of a window by form: its own, and each tab page's under the page's form.
std::multimap<int, std::pair<ControlPane*, int>> PanesByForm(TableDialog& window, int formId)
{
    std::multimap<int, std::pair<ControlPane*, int>> panes; // form -> pane, tab to show (-1: none)
    panes.emplace(formId, std::pair(&window.Controls(), -1));
    if (auto* host = dynamic_cast<SettingsTabDlg*>(&window))
        for (int index = 0; index < host->PageCount(); ++index)
            if (SettingsPageDlg* page = host->Page(index))
                panes.emplace(page->DialogId(), std::pair(&page->Controls(), host->TabOfPage(index)));
    return panes;
}

TEST(HelpRangeSweep, EveryRangeAPageGivesIsTheRangeItsEditApplies)
{
    const std::vector<PageRange> ranges = GeneratedRanges();
    ASSERT_FALSE(ranges.empty());
    RadioImage image{};
    ASSERT_EQ(
        ReadProjectFile((std::filesystem::path(RD482_BIN_DIR) / "default6200ud.R482").string(), image.data()),
        1);
    // At the manufacturer's level the fields the other levels see disabled take values too.
    const int accessLevel = std::exchange(g_accessLevel, kAccessManufacture);
    int driven = 0;
    std::set<int> drivenTopics;
    for (const RegisteredWindow& registered : PageRegistry()) {
        if (registered.openToShow == nullptr)
            continue;
        RadioImage copy = image;
        std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
        ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
            window->show();
            QApplication::setActiveWindow(window.get());
            QApplication::processEvents();
            const auto panes = PanesByForm(*window, registered.tables->formId);
            QLineEdit elsewhere(window.get()); // where the focus goes when a field is left
            elsewhere.show();
            for (const PageRange& range : ranges) {
                const int control = range.topicId % kTextIdControlLimit;
                const auto [first, last] = panes.equal_range(TextIdForm(range.topicId));
                for (auto it = first; it != last; ++it) {
                    auto* edit = dynamic_cast<HEditBase*>(it->second.first->GetWidget(control));
                    if (edit == nullptr || !edit->isEnabled())
                        continue;
                    if (auto* tabs = window->findChild<QTabBar*>(); tabs != nullptr && it->second.second >= 0)
                        tabs->setCurrentIndex(it->second.second);
                    QApplication::processEvents();
                    if (!edit->isVisible())
                        continue;
                    SCOPED_TRACE(range.page + ", topic " + std::to_string(range.topicId));
                    ++driven;
                    drivenTopics.insert(range.topicId);
                    const double low = *ReadNumber(range.low, range.hex);
                    const double high = *ReadNumber(range.high, range.hex);
                    for (const std::string& bound : {range.low, range.high}) {
                        const std::optional<double> kept =
                            ReadNumber(TypeAndLeave(*edit, elsewhere, bound), range.hex);
                        EXPECT_TRUE(kept && std::abs(*kept - *ReadNumber(bound, range.hex)) < 1e-9)
                            << bound << " became " << edit->Text();
                    }
                    for (const auto& [bound, direction] :
                         {std::pair(range.low, -1), std::pair(range.high, 1)}) {
                        const std::string beyond = StepBeyond(bound, range.hex, direction);
                        const std::optional<double> kept =
                            ReadNumber(TypeAndLeave(*edit, elsewhere, beyond), range.hex);
                        EXPECT_TRUE(!kept || (*kept >= low - 1e-9 && *kept <= high + 1e-9))
                            << beyond << " was kept as " << edit->Text();
                    }
                }
            }
            return static_cast<int>(kIdCancel);
        });
        window->DoModal();
        TakeUnansweredModalRuns(); // a message a field shows when left is no concern here
    }
    g_accessLevel = accessLevel;
    // Left out: the fields of windows built only inside others (the channel's frequency popup, the LTR
    // system information) and the read-only Programmed Date and Version.
    EXPECT_GE(drivenTopics.size(), ranges.size() - 12) << driven << " of " << ranges.size();
}

} // namespace help_range_sweep

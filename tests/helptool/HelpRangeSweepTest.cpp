// The help's ranges the other way round: every range a generated page gives a field is the range the
// window's own edit applies. Each window the registry builds is opened on the default file, and each field
// a page gives a range (found by the anchors of the page's sections) takes both bounds as typed, leaving
// it after one step beyond either bound leaves a value inside the range, and a value just inside the range
// is kept as typed unless the page states the step it is kept in, which it then takes. A field the page
// says 0 or an empty text leaves unused keeps both.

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
#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace help_range_sweep {

// A range a page gives: the field's topic, its bounds as the page writes them, whether they are
// hexadecimal, and the page.
struct PageRange {
    int topicId;
    std::string low;
    std::string high;
    bool hex;
    std::string page;
    int step = 0;        // the stated step; 0: none
    bool unused = false; // 0 or an empty field marks the field unused
    std::string heading;
    std::string limits; // what limits the field beyond its range; empty: nothing
};

std::vector<PageRange> GeneratedRanges()
{
    const std::regex range(R"re(<tr><th>Range</th><td>(\S+) to (\S+)</td></tr>)re");
    const std::regex step(R"re(<tr><th>Step</th><td>([0-9]+):)re");
    const std::regex limits(R"re(<tr><th>Limits</th><td>([^<]*)</td></tr>)re");
    std::vector<PageRange> ranges;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        const std::string& rows = section.rows;
        std::smatch bounds;
        // A grid's column or part is driven by the grid sweep.
        if (section.IsGridCell() || !std::regex_search(rows, bounds, range))
            return;
        // A range another field or the access level narrows says so.
        std::smatch limited;
        const std::string limitsOf = std::regex_search(rows, limited, limits) ? limited[1].str() : "";
        const bool hex = rows.find("hexadecimal digits") != std::string::npos;
        std::smatch stated;
        const int stepOf = std::regex_search(rows, stated, step) ? std::stoi(stated[1].str()) : 0;
        const bool unused = rows.find("<th>Not used</th>") != std::string::npos;
        for (int topic : section.topics)
            ranges.push_back({topic, bounds[1].str(), bounds[2].str(), hex, section.file.filename().string(),
                              stepOf, unused, section.heading, limitsOf});
    });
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

// A value just inside the range that no step of 2 or more holds, written as the page writes the bounds, and
// the value the field keeps of it: itself, or with a stated step the multiple nearer 0. The value lies one
// short of the next multiple, so a field that took the nearer multiple would show that one.
std::pair<std::string, double> InsideValue(const PageRange& range, double low, double high)
{
    if (range.step <= 1) {
        const std::string inside = StepBeyond(range.low, range.hex, 1);
        return {inside, *ReadNumber(inside, range.hex)};
    }
    // The multiple of the step inside the range farthest from 0, and a number past it (or before it, where
    // the range ends there) one short of the next multiple away from 0.
    const double multiple =
        high > 0 ? std::floor(high / range.step) * range.step : std::ceil(low / range.step) * range.step;
    const double beforeNext = range.step - 1;
    const double away = multiple + (multiple < 0 ? -beforeNext : beforeNext);
    const double typed =
        away >= low && away <= high ? away : multiple - (multiple < 0 ? -1 : 1) * (range.step + 1);
    return {std::to_string(static_cast<long long>(typed)), typed >= 0
                                                               ? std::floor(typed / range.step) * range.step
                                                               : std::ceil(typed / range.step) * range.step};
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

// A window's shown, enabled edit of a topic a page gives (its tab brought to the front); null when the
// window has none.
using EditOfTopic = std::function<HEditBase*(int topicId)>;

// Opens every window the registry builds on the default file at the access level and hands it to `drive`
// with a field the focus can leave to; then cancels it.
void ForEachWindow(int accessLevel, const std::function<void(const EditOfTopic&, QWidget& elsewhere)>& drive)
{
    const int previousLevel = std::exchange(g_accessLevel, accessLevel);
    ForEachRunningWindow(
        PageRegistry(), ReadBuiltDefaultFile(), [&](const RegisteredWindow& registered, TableDialog& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            QApplication::processEvents();
            const auto panes = PanesByForm(window, registered.tables->formId);
            QLineEdit elsewhere(&window); // where the focus goes when a field is left
            elsewhere.show();
            const EditOfTopic editOf = [&](int topicId) -> HEditBase* {
                const int control = topicId % kTextIdControlLimit;
                const auto [first, last] = panes.equal_range(TextIdForm(topicId));
                for (auto it = first; it != last; ++it) {
                    auto* edit = dynamic_cast<HEditBase*>(it->second.first->GetWidget(control));
                    if (edit == nullptr || !edit->isEnabled())
                        continue;
                    if (auto* tabs = window.findChild<QTabBar*>(); tabs != nullptr && it->second.second >= 0)
                        tabs->setCurrentIndex(it->second.second);
                    QApplication::processEvents();
                    if (edit->isVisible())
                        return edit;
                }
                return nullptr;
            };
            drive(editOf, elsewhere);
        });
    g_accessLevel = previousLevel;
}

TEST(HelpRangeSweep, EveryRangeAPageGivesIsTheRangeItsEditApplies)
{
    const std::vector<PageRange> ranges = GeneratedRanges();
    ASSERT_FALSE(ranges.empty());
    int driven = 0;
    std::set<int> drivenTopics;
    // At the manufacturer's level the fields the other levels see disabled take values too.
    ForEachWindow(kAccessManufacture, [&](const EditOfTopic& editOf, QWidget& elsewhere) {
        for (const PageRange& range : ranges) {
            HEditBase* edit = range.limits.empty() ? editOf(range.topicId) : nullptr;
            if (edit == nullptr)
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
            for (const auto& [bound, direction] : {std::pair(range.low, -1), std::pair(range.high, 1)}) {
                const std::string beyond = StepBeyond(bound, range.hex, direction);
                const std::optional<double> kept =
                    ReadNumber(TypeAndLeave(*edit, elsewhere, beyond), range.hex);
                EXPECT_TRUE(!kept || (*kept >= low - 1e-9 && *kept <= high + 1e-9))
                    << beyond << " was kept as " << edit->Text();
            }
            const auto [inside, expected] = InsideValue(range, low, high);
            const std::optional<double> kept = ReadNumber(TypeAndLeave(*edit, elsewhere, inside), range.hex);
            EXPECT_TRUE(kept && std::abs(*kept - expected) < 1e-9)
                << inside << " became " << edit->Text() << ", step " << range.step;
            if (range.unused) {
                for (const std::string unused : {"0", ""})
                    EXPECT_EQ(TypeAndLeave(*edit, elsewhere, unused), unused);
            }
        }
    });
    const auto limited = std::count_if(ranges.begin(), ranges.end(),
                                       [](const PageRange& range) { return !range.limits.empty(); });
    // Left out: the fields of windows built only inside others (the channel's frequency popup, the LTR
    // system information).
    EXPECT_GE(drivenTopics.size() + limited, ranges.size() - 10) << driven << " of " << ranges.size();
}

// The limits a page states beyond a field's range: the field of the window whose value bounds it, named by
// its heading. (The lower maximum a page states for the normal access level only shows: the fields are
// disabled there, as the window's own tests check.)
TEST(HelpRangeSweep, TheBoundsAPageStatesAreTheOnesItsWindowApplies)
{
    const std::vector<PageRange> ranges = GeneratedRanges();
    const std::regex bound(R"re(no (higher|lower) than ([^;]+))re");
    int driven = 0;
    ForEachWindow(kAccessManufacture, [&](const EditOfTopic& editOf, QWidget& elsewhere) {
        for (const PageRange& range : ranges) {
            HEditBase* edit = range.limits.empty() ? nullptr : editOf(range.topicId);
            if (edit == nullptr)
                continue;
            SCOPED_TRACE(range.page + ": " + range.limits);
            ++driven;
            std::smatch stated;
            ASSERT_TRUE(std::regex_search(range.limits, stated, bound));
            const bool upper = stated[1].str() == "higher";
            const auto other = std::find_if(ranges.begin(), ranges.end(), [&](const PageRange& row) {
                return row.heading == stated[2].str() && TextIdForm(row.topicId) == TextIdForm(range.topicId);
            });
            ASSERT_NE(other, ranges.end()) << stated[2].str();
            HEditBase* otherEdit = editOf(other->topicId);
            ASSERT_NE(otherEdit, nullptr);
            const double middle =
                (*ReadNumber(range.low, range.hex) + *ReadNumber(range.high, range.hex)) / 2;
            const std::optional<double> set = ReadNumber(
                TypeAndLeave(*otherEdit, elsewhere, std::to_string(std::lround(middle))), range.hex);
            ASSERT_TRUE(set);
            edit = editOf(range.topicId);
            const std::string beyond = std::to_string(std::lround(*set + (upper ? 1 : -1)));
            const std::optional<double> kept = ReadNumber(TypeAndLeave(*edit, elsewhere, beyond), range.hex);
            EXPECT_TRUE(kept && (upper ? *kept <= *set + 1e-9 : *kept >= *set - 1e-9))
                << beyond << " became " << edit->Text() << " beside " << *set;
        }
    });
    EXPECT_GE(driven, 2);
}

} // namespace help_range_sweep

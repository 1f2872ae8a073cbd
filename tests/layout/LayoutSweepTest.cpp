// Every window of the tour, as it opens and with each of its tabs: nothing a person would see as broken
// (LayoutRules.h), and a tabbed dialog's page between its tabs and its buttons. The tour is shown to hold
// every window of the programs' registries (RD482's pages and the alignment run, Brelm, Vocamint): each
// stop names the registry windows it shows, and their controls must be among those shown.

#include "LayoutCheck.h"
#include "WindowTour.h"

#include "alignment/ui/AlignmentWindows.h"
#include "app/ui/PageTable.h"
#include "brelm/ui/BrelmWindows.h"
#include "frame/ui/SettingsTabDlg.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/ui/SettingsDialogKeys.h"
#include "vocamint/ui/VocamintWindows.h"

#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

// Test names and failure messages show the stop by its name.
void PrintTo(const TourStop& stop, std::ostream* out)
{
    *out << stop.name;
}

namespace layout_sweep_test {

// Every registered window of the three programs. A window two programs share (the access-code dialog) is
// one window with one name.
std::vector<RegisteredWindow> AllRegistries()
{
    std::vector<RegisteredWindow> windows = PageRegistry();
    for (const auto& registry : {AlignmentRegistry(), BrelmRegistry(), VocamintRegistry()})
        windows.insert(windows.end(), registry.begin(), registry.end());
    return windows;
}

// The shown control panes that hold every addressed control of the table.
bool ShowsTable(QWidget& window, const PageTables& tables)
{
    // The control pane is not a QObject class of its own: found by its C++ type.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* pane = dynamic_cast<const ControlPane*>(widget);
        if (pane == nullptr || !pane->isVisible())
            continue;
        const auto held = [pane](const ControlRow& row) {
            return row.id == kStaticControlId || pane->HasControl(row.id);
        };
        if (std::all_of(tables.controls.begin(), tables.controls.end(), held))
            return true;
    }
    return false;
}

// A tabbed dialog shows the page of its tab under the tab bar and above its buttons.
void ExpectPageBetweenTabsAndButtons(SettingsTabDlg& dialog, const std::string& name)
{
    const auto rectOf = [&dialog](const QWidget* widget) {
        return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    };
    const QRect tabs = rectOf(dialog.Controls().GetWidget(kIdcTabControl));
    const QRect ok = rectOf(dialog.Controls().GetWidget(kIdOk));
    for (int index = 0; index < dialog.PageCount(); ++index)
        if (dialog.Page(index) != nullptr && dialog.Page(index)->isVisible()) {
            const QRect page = rectOf(dialog.Page(index));
            EXPECT_LE(tabs.bottom(), page.top()) << name;
            EXPECT_LE(page.bottom(), ok.top()) << name;
        }
}

class LayoutSweep : public testing::TestWithParam<TourStop> {};

TEST_P(LayoutSweep, ShowsNothingBroken)
{
    std::map<std::string, const PageTables*> registry;
    for (const RegisteredWindow& window : AllRegistries())
        registry[window.tables->name] = window.tables;
    std::set<std::string> unseen(GetParam().registryWindows.begin(), GetParam().registryWindows.end());
    for (const std::string& name : unseen)
        ASSERT_EQ(registry.count(name), 1u) << name << " is no window of a registry";

    TourWorld world;
    int windows = 0;
    GetParam().run([&](const std::string& name, QWidget& window) {
        ++windows;
        std::erase_if(
            unseen, [&](const std::string& registered) { return ShowsTable(window, *registry[registered]); });
        for (const std::string& finding : CheckWindowLayout(window, name))
            ADD_FAILURE() << finding;
        if (auto* tabbed = dynamic_cast<SettingsTabDlg*>(&window))
            ExpectPageBetweenTabsAndButtons(*tabbed, name);
    });
    EXPECT_GT(windows, 0) << "the stop showed no window";
    for (const std::string& name : unseen)
        ADD_FAILURE() << "the controls of " << name << " were not shown";
}

TEST(LayoutTour, ShowsEveryWindowOfTheRegistries)
{
    std::set<std::string> toured;
    for (const TourStop& stop : TourStops())
        toured.insert(stop.registryWindows.begin(), stop.registryWindows.end());
    for (const UntouredWindow& window : UntouredRegistryWindows())
        toured.insert(window.name);
    for (const RegisteredWindow& window : AllRegistries())
        EXPECT_EQ(toured.count(window.tables->name), 1u)
            << window.tables->name << " is in no stop of the tour";
}

// The tour answers its message boxes unseen: the boxes are shown here, with the programs' longest captions
// over the shortest texts, where Qt sizes a box to its text alone.
TEST(LayoutMessageBoxes, ShowTheirCaptionsWhole)
{
    struct Box {
        const char* caption;
        const char* text;
    };
    const Box boxes[] = {
        {"Radio Data Recovery", "Cancel."},
        {"ADJ-Data Return to Default", "OK"},
        {"Product Type mismatched (2)", "Error."},
        {"", "No caption: the program's name."},
    };
    for (const Box& box : boxes) {
        const std::unique_ptr<QMessageBox> shown = CreateMessageBox(nullptr, box.text, box.caption, kMbOk);
        shown->show();
        for (const std::string& finding : CheckWindowLayout(*shown, box.caption))
            ADD_FAILURE() << finding;
    }
}

std::string StopName(const testing::TestParamInfo<TourStop>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tour, LayoutSweep, testing::ValuesIn(TourStops()), &StopName);

} // namespace layout_sweep_test

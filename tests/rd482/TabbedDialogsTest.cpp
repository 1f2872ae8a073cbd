// Every tabbed dialog of the page registry as a person goes through its tabs with the mouse: the dialog's
// pages share one place, and whichever tab is shown, going there or coming back, its page fills that place
// whole and no other page shows.

#include "app/ui/PageTable.h"
#include "frame/ui/SettingsTabDlg.h"
#include "share/ui/SettingsDialogKeys.h"
#include "support/ActiveWindow.h"
#include "support/RunningWindows.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string RectText(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           " x " + std::to_string(rect.height());
}

// The shown tab's page fills the place the pages share, and every other page is hidden.
void ExpectOnlyTheTabsPageFillsThePlace(SettingsTabDlg& dialog, const std::string& when)
{
    const int tab = dialog.CurrentTab();
    for (int index = 0; index < dialog.PageCount(); ++index) {
        const SettingsPageDlg* page = dialog.Page(index);
        if (page == nullptr)
            continue;
        if (dialog.TabOfPage(index) != tab) {
            EXPECT_FALSE(page->isVisible())
                << when << ": page " << index + 1 << " shows under tab " << tab + 1;
            continue;
        }
        EXPECT_TRUE(page->isVisible()) << when << ": page " << index + 1 << " is not shown";
        const QRect place = page->parentWidget()->contentsRect();
        EXPECT_EQ(RectText(page->geometry()), RectText(place))
            << when << ": page " << index + 1 << " does not fill the pages' place";
    }
}

// Clicks through the tabs, first to last and back to the first, checking the page at each.
void GoThroughTheTabs(SettingsTabDlg& dialog, QTabBar& tabs)
{
    std::vector<int> order;
    for (int tab = 0; tab < tabs.count(); ++tab)
        order.push_back(tab);
    for (int tab = tabs.count() - 2; tab >= 0; --tab)
        order.push_back(tab);
    for (std::size_t step = 0; step < order.size(); ++step) {
        const int tab = order[step];
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(tab).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs.currentIndex(), tab);
        ExpectOnlyTheTabsPageFillsThePlace(dialog, "click " + std::to_string(step + 1) + ", tab " +
                                                       std::to_string(tab + 1) + " of " +
                                                       std::to_string(tabs.count()));
    }
}

TEST(TabbedDialogs, TheShownTabsPageFillsThePagesPlaceGoingThereAndBack)
{
    std::set<std::string> tabbed;      // every tabbed dialog met
    std::set<std::string> goneThrough; // those met with two tabs or more
    for (const char* file : {"default6200ud.R482", "default619ua.R482"}) {
        SCOPED_TRACE(file);
        ForEachRunningWindow(PageRegistry(), ReadBuiltDefaultFile(file),
                             [&](const RegisteredWindow& registered, TableDialog& window) {
                                 auto* dialog = dynamic_cast<SettingsTabDlg*>(&window);
                                 if (dialog == nullptr)
                                     return;
                                 const std::string name = registered.tables->name;
                                 SCOPED_TRACE(name);
                                 tabbed.insert(name);
                                 auto* tabs =
                                     qobject_cast<QTabBar*>(dialog->Controls().GetWidget(kIdcTabControl));
                                 ASSERT_NE(tabs, nullptr);
                                 ASSERT_TRUE(ShowActive(*dialog));
                                 ExpectOnlyTheTabsPageFillsThePlace(*dialog, "opened");
                                 if (tabs->count() < 2)
                                     return;
                                 goneThrough.insert(name);
                                 GoThroughTheTabs(*dialog, *tabs);
                             });
    }
    EXPECT_GE(tabbed.size(), 9u) << "the nine tabbed dialogs of the registry were not all met";
    for (const std::string& name : tabbed)
        EXPECT_EQ(goneThrough.count(name), 1u) << name << " was never met with two tabs";
}

} // namespace

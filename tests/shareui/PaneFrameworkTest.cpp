// Panes in their views and splitters.
#include "core/ProgramGlobals.h"
#include "platform/ui/HighlightedTabCtrl.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/QuietPaneHost.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Puts test panes into a scrolling view and a splitter view and checks the size, scroll bars and
// refresh calls that follow, then the bar numbers a splitter's hit test gives once bars are
// frozen. The pane counts its refreshes and a host counts its layout-ready calls, so the checks
// read counters after each OnUpdate or event-loop run. The splitter view test works through the
// global g_paneLayoutReady, which it sets to false before and after.
class FixedPane : public HPainBaseDlg {
public:
    FixedPane() { resize(300, 200); }
    void RefreshFromImage() override { ++refreshes; }
    int refreshes = 0;
};

TEST(PaneFramework, AScrolledPaneKeepsItsSizeAFittedOneFollowsTheView)
{
    HPainBaseView view;
    view.resize(150, 100);
    view.show();
    auto* scrolled = new FixedPane;
    // The last argument asks for scrolling: the pane keeps its 300x200 inside a 150x100 view, so
    // the horizontal bar must appear.
    view.SetPaneDialog(scrolled, 700, kSwShow, true);
    QApplication::processEvents();
    EXPECT_EQ(view.GetPaneDialog(), scrolled);
    EXPECT_EQ(scrolled->size(), QSize(300, 200));
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());

    auto* fitted = new FixedPane;
    // From here on the pointer scrolled dangles, so the checks below read fitted alone.
    view.SetPaneDialog(fitted, 701, kSwShow, false); // deletes the first pane
    QApplication::processEvents();
    EXPECT_EQ(fitted->size(), view.viewport()->size());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());

    view.OnUpdate();
    EXPECT_EQ(fitted->refreshes, 1);
}

// Counts the layout-ready calls; the other requests are not made here.
class CountingPaneHost : public QuietPaneHost {
public:
    void OnPaneLayoutReady() override { ++readyCalls; }
    int readyCalls = 0;
};

TEST(PaneFramework, SplitterViewHostsItsPaneInTheLowerRow)
{
    g_paneLayoutReady = false;
    CountingPaneHost host;
    HPaneSplitterView view(&host);
    EXPECT_EQ(view.GetPaneDialog(), nullptr);
    view.OnUpdate(); // nothing to update yet
    auto* pane = new FixedPane;
    view.SetPaneDialog(pane, 702, kSwShow, false);
    EXPECT_EQ(view.GetPaneDialog(), pane);
    EXPECT_EQ(view.innerFrame->Pane(1)->GetPaneDialog(), pane);
    EXPECT_TRUE(g_paneLayoutReady);
    // The flag is already set when SetPaneDialog returns, but the host's call is counted only
    // after the event loop has run, which lets a posted call arrive.
    QApplication::processEvents();
    EXPECT_EQ(host.readyCalls, 1);
    view.OnUpdate();
    EXPECT_EQ(pane->refreshes, 1);
    view.show();
    EXPECT_EQ(view.innerFrame->Pane(0)->height(), 25);
    EXPECT_FALSE(view.innerFrame->splitter.handle(1)->isEnabled()); // the top row's bar is frozen
    g_paneLayoutReady = false;
}

TEST(PaneFramework, FrozenBarsAreNoHit)
{
    HSplitterWnd splitter;
    EXPECT_EQ(splitter.HitTest(101), 101);
    EXPECT_EQ(splitter.HitTest(301), 301);
    splitter.rowBarEnabled[0] = false;
    EXPECT_EQ(splitter.HitTest(101), 0);
    EXPECT_EQ(splitter.HitTest(102), 102);
    // 301 stands for both bars at once: it falls back to 201 with the row bar frozen, to 101 with
    // the column bar frozen, and to 0 with both.
    EXPECT_EQ(splitter.HitTest(301), 201); // only the column bar moves
    splitter.columnBarEnabled[0] = false;
    EXPECT_EQ(splitter.HitTest(201), 0);
    EXPECT_EQ(splitter.HitTest(301), 0);
    splitter.rowBarEnabled[0] = true;
    EXPECT_EQ(splitter.HitTest(301), 101);
    EXPECT_EQ(splitter.HitTest(5), 5);
}

TEST(PaneFramework, HighlightedTabUsesBoldItalic)
{
    HighlightedTabCtrl tabs;
    tabs.addTab("Page 1");
    tabs.addTab("Page 2");
    EXPECT_TRUE(tabs.HighlightFont().bold());
    EXPECT_TRUE(tabs.HighlightFont().italic());
}

} // namespace

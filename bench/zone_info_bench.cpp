// Switching the current group in the zone information pane on a full image (32 groups, 640 channels):
// the pane alone (TAG, flags, status list, restrictions); with the zone list beside the channel grid read
// again, as the main window does between groups of one kind; and with the middle row built anew, as it does
// when the kind changes.
#include "app/ui/PaneSetTable.h"
#include "app/ui/RD482View.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/PaneHost.h"
#include "zone/ui/ZoneInfoDlg.h"
#include "zone/ui/ZoneListBase.h"

#include "core/ProgramGlobals.h"
#include "zone/ZoneImageFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zone_test;

enum class MiddleRow { Untouched, Refreshed, Rebuilt };

// Places the conventional set's panes for the group the pane shows, then refreshes or rebuilds them.
struct PlacingHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int group, int) override
    {
        selected = group;
        if (middleRow == MiddleRow::Untouched)
            return;
        if (middleRow == MiddleRow::Refreshed && mainView.m_pSecondListPane != nullptr) {
            mainView.m_pSecondListPane->RefreshFromImage();
            return;
        }
        PlacePanes(*FindPaneSet(PaneSet::Conventional), views, mainView, PaneContext{image, *this, group});
        if (auto* list = dynamic_cast<ZoneListBase*>(mainView.m_pSecondListPane.data()))
            list->SetGroupSource([this] { return selected; });
    }
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}

    Byte* image = nullptr;
    MiddleRow middleRow = MiddleRow::Untouched;
    int selected = 0;
    CRD482View mainView;
    HPainBaseView middleLeft;
    HPainBaseView middleRight;
    PaneViews views{&mainView, nullptr, &middleLeft, &middleRight, nullptr, nullptr};
};

void RunGroupSwitch(benchmark::State& state, MiddleRow middleRow)
{
    g_paneLayoutReady = true;
    auto image = MakeFullImage();
    PlacingHost host;
    host.image = image->data();
    host.middleRow = middleRow;
    host.middleLeft.resize(700, 400);
    host.middleLeft.show();
    CZoneInfoDlg pane(image->data(), &host);
    pane.Create(CZoneInfoDlg::kTemplateId, nullptr);
    pane.show();
    pane.RefreshFromImage();
    host.ShowGroupPanes(0, 0); // the panes of the first group stand before the first switch
    QApplication::processEvents();
    for (auto _ : state) {
        pane.SelectNextZone();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ZoneInfoGroupSwitch(benchmark::State& state)
{
    RunGroupSwitch(state, MiddleRow::Untouched);
}
BENCHMARK(BM_ZoneInfoGroupSwitch)->Unit(benchmark::kMillisecond);

void BM_ZoneInfoGroupSwitchRefreshingTheZoneList(benchmark::State& state)
{
    RunGroupSwitch(state, MiddleRow::Refreshed);
}
BENCHMARK(BM_ZoneInfoGroupSwitchRefreshingTheZoneList)->Unit(benchmark::kMillisecond);

void BM_ZoneInfoGroupSwitchRebuildingTheMiddleRow(benchmark::State& state)
{
    RunGroupSwitch(state, MiddleRow::Rebuilt);
}
BENCHMARK(BM_ZoneInfoGroupSwitchRebuildingTheMiddleRow)->Unit(benchmark::kMillisecond);

} // namespace

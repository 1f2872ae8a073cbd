// Switching the current group in the zone information pane on a full image (32 groups, 640 channels):
// the pane alone (TAG, flags, status list, restrictions), and with the middle row's panes built again for
// the group as the main window does after each switch.
#include "app/ui/PaneSetTable.h"
#include "app/ui/RD482View.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/PaneHost.h"
#include "zone/ui/ZoneInfoDlg.h"

#include "core/ProgramGlobals.h"
#include "zone/ZoneImageFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zone_test;

// Places the conventional set's panes for each group the pane shows, as the main window does.
struct PlacingHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int group, int) override
    {
        if (placing)
            PlacePanes(*FindPaneSet(PaneSet::Conventional), views, mainView,
                       PaneContext{image, *this, group});
    }
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}

    Byte* image = nullptr;
    bool placing = false;
    CRD482View mainView;
    HPainBaseView middleLeft;
    HPainBaseView middleRight;
    PaneViews views{&mainView, nullptr, &middleLeft, &middleRight, nullptr, nullptr};
};

void RunGroupSwitch(benchmark::State& state, bool placing)
{
    g_paneLayoutReady = true;
    auto image = MakeFullImage();
    PlacingHost host;
    host.image = image->data();
    host.placing = placing;
    host.middleLeft.resize(700, 400);
    host.middleLeft.show();
    CZoneInfoDlg pane(image->data(), &host);
    pane.Create(CZoneInfoDlg::kTemplateId, nullptr);
    pane.show();
    pane.RefreshFromImage();
    QApplication::processEvents();
    for (auto _ : state) {
        pane.SelectNextZone();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ZoneInfoGroupSwitch(benchmark::State& state)
{
    RunGroupSwitch(state, false);
}
BENCHMARK(BM_ZoneInfoGroupSwitch)->Unit(benchmark::kMillisecond);

void BM_ZoneInfoGroupSwitchWithMiddleRow(benchmark::State& state)
{
    RunGroupSwitch(state, true);
}
BENCHMARK(BM_ZoneInfoGroupSwitchWithMiddleRow)->Unit(benchmark::kMillisecond);

} // namespace

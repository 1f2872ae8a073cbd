// The conventional zone list on a full image (32 slots, every channel in use), in both display modes: a
// full refresh from the image, every row filled and coloured again, then the repaint the person sees.
#include "core/ProgramGlobals.h"
#include "platform/ui/CVSFlexGrid.h"
#include "zone/ui/ZoneList.h"

#include "zone/ZoneImageFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zone_test;

void BM_ZoneListFullRefresh(benchmark::State& state)
{
    g_displayMode = static_cast<int>(state.range(0));
    auto image = MakeFullImage();
    CZoneList list(image->data(), nullptr, 0);
    list.Create(CZoneList::kTemplateId, nullptr);
    list.resize(list.width(), 800);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.UpdateCellStates();
        benchmark::DoNotOptimize(list.Grid().grab());
    }
    state.SetItemsProcessed(state.iterations() * kGroupSlotCount);
    g_displayMode = 0;
}
BENCHMARK(BM_ZoneListFullRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

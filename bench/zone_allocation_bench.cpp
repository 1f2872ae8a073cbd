// The Group Allocation grid on a full image (32 groups of 32 slots, 640 channels in use): a full refresh
// from the image, every cell written and painted again, then the repaint the person sees.
#include "platform/ui/CVSFlexGrid.h"
#include "zone/ui/ZoneAllocationDlg.h"

#include "zone/ZoneImageFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zone_test;

void BM_AllocationFullRefresh(benchmark::State& state)
{
    auto image = MakeFullImage();
    CZoneAllocationDlg dialog(image->data());
    dialog.resize(1000, 640);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.RefreshGrid();
        benchmark::DoNotOptimize(dialog.Grid().grab());
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount * kGroupSlotCount);
}
BENCHMARK(BM_AllocationFullRefresh)->Unit(benchmark::kMillisecond);

} // namespace

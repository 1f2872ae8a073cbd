// Opening the expert scan dialog on a full image (32 conventional groups, every member slot in use): the
// grid set up, filled from the image with its row rules, painted, and the first frame drawn.
#include "platform/ui/CVSFlexGrid.h"
#include "zone/ui/ScanSettingDlg.h"

#include "zone/ZoneImageFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zone_test;

void BM_ScanSettingOpen(benchmark::State& state)
{
    auto image = MakeFullImage();
    for (int group = 0; group < kGroupCount; ++group)
        UseGroup(*image, group); // every row conventional, so every row is filled and editable
    for (auto _ : state) {
        CScanSettingDlg dialog(image->data());
        dialog.resize(1000, 640);
        dialog.show();
        benchmark::DoNotOptimize(dialog.Grid().grab());
        dialog.hide();
    }
}
BENCHMARK(BM_ScanSettingOpen)->Unit(benchmark::kMillisecond);

} // namespace

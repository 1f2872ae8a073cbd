// The 5-Tone System grid: a full fill from the image and the OK's save of every cell (goal: under 15 ms).

#include "signal/fivetone/ui/FiveToneSystemView1.h"

#include "image/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_FiveToneSystemFillAndSave(benchmark::State& state)
{
    auto image = std::make_unique<RadioImage>();
    ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6200ua.R482", image->data());
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    for (auto _ : state) {
        view.FillGrid();
        view.SaveToImage();
    }
}
BENCHMARK(BM_FiveToneSystemFillAndSave)->Unit(benchmark::kMillisecond);

} // namespace

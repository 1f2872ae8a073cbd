// Cost of the image primitives on their hot paths: page controls and grid cells read items one by one.
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<RadioImage> MakeImage()
{
    auto image = std::make_unique<RadioImage>();
    for (int i = 0; i < kImageSize; ++i)
        (*image)[i] = static_cast<Byte>(i * 31 + 7);
    return image;
}

void ReadAllItems(benchmark::State& state, std::span<const ItemAccessorRow> rows)
{
    auto image = MakeImage();
    for (auto _ : state) {
        for (const ItemAccessorRow& row : rows)
            if (row.get)
                benchmark::DoNotOptimize(row.get(image->data()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_FlashPage0ItemReads(benchmark::State& state)
{
    ReadAllItems(state, FlashPage0Accessors());
}
BENCHMARK(BM_FlashPage0ItemReads);

void BM_EepromItemReads(benchmark::State& state)
{
    ReadAllItems(state, EepromAccessors());
}
BENCHMARK(BM_EepromItemReads);

void BM_EepromIndexedItemReads(benchmark::State& state)
{
    auto image = MakeImage();
    int64_t reads = 0;
    for (auto _ : state) {
        for (const IndexedItemAccessorRow& row : EepromIndexedAccessors()) {
            if (!row.get)
                continue;
            for (int index = 0; index < row.count; ++index, ++reads)
                benchmark::DoNotOptimize(row.get(image->data(), index));
        }
    }
    state.SetItemsProcessed(reads);
}
BENCHMARK(BM_EepromIndexedItemReads);

// One field of every channel record, as a grid column refresh reads it.
void BM_ChannelFieldReads(benchmark::State& state)
{
    auto image = MakeImage();
    const FlashItemDescriptor field{0x58, 0x0A, 1, 0x30, 0};
    for (auto _ : state) {
        for (int channel = 0; channel < kChannelCount; ++channel)
            benchmark::DoNotOptimize(GetChannelItem(channel, field, image->data()));
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount);
}
BENCHMARK(BM_ChannelFieldReads);

// Saving and loading a whole project file (the save goes through a temporary file and a rename).
void BM_ProjectFileSaveAndLoad(benchmark::State& state)
{
    auto image = MakeImage();
    const std::string path = (std::filesystem::temp_directory_path() / "rd482-bench.R482").string();
    for (auto _ : state) {
        if (!SaveProjectFile(path, image->data()) || !LoadProjectFile(path, image->data()))
            state.SkipWithError("project file round trip failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ProjectFileSaveAndLoad)->Unit(benchmark::kMicrosecond);

} // namespace

// Cost of the image primitives on their hot paths: page controls and grid cells read items one by one.
#include "image/FlashPage0Items.h"
#include "image/RadioImage.h"

#include <benchmark/benchmark.h>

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

void BM_FlashPage0ItemReads(benchmark::State& state) { ReadAllItems(state, FlashPage0Accessors()); }
BENCHMARK(BM_FlashPage0ItemReads);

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

} // namespace

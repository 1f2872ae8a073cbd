// Cost of reading channel records as the channel grids do: every item of every one of the 640 records, each
// through its own accessor (GetChannelItem with the item's descriptor, or the item's getter).
#include "image/ChannelRecordItems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<RadioImage> MakeImage()
{
    auto image = std::make_unique<RadioImage>();
    for (int i = 0; i < kImageSize; ++i)
        (*image)[i] = static_cast<Byte>(i * 31 + 7);
    return image;
}

std::vector<IndexedItemGetter> ChannelGetters()
{
    std::vector<IndexedItemGetter> getters;
    for (const IndexedItemAccessorRow& row : ChannelRecordAccessors())
        if (row.get)
            getters.push_back(row.get);
    return getters;
}

// Record by record, as a row of the grid is filled.
void BM_ChannelRecordFieldReads(benchmark::State& state)
{
    auto image = MakeImage();
    const Byte* data = image->data();
    const auto fields = ChannelRecordItemMap();
    const auto getters = ChannelGetters();
    for (auto _ : state) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            for (const FlashItemDescriptor& field : fields)
                benchmark::DoNotOptimize(GetChannelItem(channel, field, data));
            for (IndexedItemGetter get : getters)
                benchmark::DoNotOptimize(get(data, channel));
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount *
                            static_cast<int64_t>(fields.size() + getters.size()));
}
BENCHMARK(BM_ChannelRecordFieldReads);

// Field by field, as a column is refreshed.
void BM_ChannelColumnReads(benchmark::State& state)
{
    auto image = MakeImage();
    const Byte* data = image->data();
    const auto fields = ChannelRecordItemMap();
    for (auto _ : state) {
        for (const FlashItemDescriptor& field : fields)
            for (int channel = 0; channel < kChannelCount; ++channel)
                benchmark::DoNotOptimize(GetChannelItem(channel, field, data));
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount * static_cast<int64_t>(fields.size()));
}
BENCHMARK(BM_ChannelColumnReads);

} // namespace

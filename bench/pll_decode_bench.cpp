// Cost of the frequency columns of a channel grid refresh: both frequencies of all 640 channels decoded
// from their PLL words, and for comparison the same with the parameters loaded once by the caller.
#include "channel/PllFrequency.h"
#include "image/FlashPage0Items.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 16.384 MHz reference with eight dividers and every channel tuned across 400-470 MHz.
std::unique_ptr<RadioImage> MakeTunedImage()
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    Byte* data = image->data();
    SetRefXtal(data, 16384);
    SetFirstIfFrequency(data, 45100);
    SetLocalOffset(data, 0);
    const int dividers[kPllReferenceDividerCount] = {2, 4, 8, 16, 32, 64, 128, 255};
    for (int i = 0; i < kPllReferenceDividerCount; ++i)
        SetFlashItem(kFlashPllReferenceDivider, data, kPllReferenceDividerStride, i, dividers[i]);
    PllParameters params;
    LoadPllParameters(params, data);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        data[0xC000 + 64 * channel + 0x13] = static_cast<Byte>((channel % 16) << 4 | (channel + 3) % 16);
        SetChannelFrequencyMHz(data, kTx, channel, params, 400.0 + channel * 0.10625);
        SetChannelFrequencyMHz(data, kRx, channel, params, 400.0 + channel * 0.10625 + 5.0);
    }
    return image;
}

void BM_DecodeAllChannelFrequencies(benchmark::State& state)
{
    auto image = MakeTunedImage();
    for (auto _ : state) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            benchmark::DoNotOptimize(GetChannelFrequencyMHz(image->data(), channel, kRx));
            benchmark::DoNotOptimize(GetChannelFrequencyMHz(image->data(), channel, kTx));
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount * 2);
}
BENCHMARK(BM_DecodeAllChannelFrequencies);

// The lower bound: words read and decoded with parameters loaded once.
void BM_DecodeAllChannelWordsPreloaded(benchmark::State& state)
{
    auto image = MakeTunedImage();
    PllParameters params;
    LoadPllParameters(params, image->data());
    for (auto _ : state) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            for (int rxTx : {kRx, kTx}) {
                PllWord word;
                ReadChannelPllWord(rxTx, channel, word, image->data());
                const int index = rxTx == kRx ? image->data()[0xC000 + 64 * channel + 0x13] >> 4
                                              : image->data()[0xC000 + 64 * channel + 0x13] & 0x0F;
                benchmark::DoNotOptimize(DecodePllWord(
                    word, params, rxTx, static_cast<double>(params.referenceHz) / params.dividers[index]));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount * 2);
}
BENCHMARK(BM_DecodeAllChannelWordsPreloaded);

// One store as a typed cell does it: encode, check, and the RX = TX flag (two decodes and two texts).
void BM_EncodeChannelFrequency(benchmark::State& state)
{
    auto image = MakeTunedImage();
    PllParameters params;
    LoadPllParameters(params, image->data());
    int channel = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetChannelFrequencyMHz(image->data(), kTx, channel, params, 446.00625));
        channel = (channel + 1) % kChannelCount;
    }
}
BENCHMARK(BM_EncodeChannelFrequency);

} // namespace

// The Hardware dialog's OK on a 640-channel image whose PLL block changed: every channel's TX and RX words
// encoded again under the new first IF, then the group-empty flags.
#include "channel/PllFrequency.h"
#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"
#include "settings/hardware/HardwareSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_HardwareOkReencodesAllChannels(benchmark::State& state)
{
    auto before = std::make_unique<RadioImage>();
    if (ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6200ua.R482", before->data()) != 1) {
        state.SkipWithError("default6200ua.R482 not found");
        return;
    }
    SetMaxChannel(before->data(), kChannelCount / 8);
    PllParameters params;
    LoadPllParameters(params, before->data());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        SetChannelFrequencyMHz(before->data(), kTx, channel, params, 450.0 + channel * 0.0125);
        SetChannelFrequencyMHz(before->data(), kRx, channel, params, 460.0 + channel * 0.00625);
    }
    auto edited = std::make_unique<RadioImage>(*before);
    SetFirstIfFrequency(edited->data(), GetFirstIfFrequency(before->data()) + 50);
    auto image = std::make_unique<RadioImage>();
    for (auto _ : state) {
        *image = *edited;
        FinishHardwareChanges(before->data(), image->data());
        benchmark::DoNotOptimize(image->data());
    }
    state.SetItemsProcessed(state.iterations() * kChannelCount);
}
BENCHMARK(BM_HardwareOkReencodesAllChannels)->Unit(benchmark::kMillisecond);

} // namespace

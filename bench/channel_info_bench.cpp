// "Channel Information" on a 640-channel image: opening the dialog until it is shown (the detail form built,
// every combo filled and localised, the channel shown and painted), and one F2 step to the next channel.
#include "channel/ClockShift.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/CHInformation.h"

#include "channel/ChannelRuleImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An LCD portable with every channel on its own frequency.
std::unique_ptr<RadioImage> MakeImage()
{
    auto image = rule_test::MakeRuleImage();
    WriteModelIdentity(image->data(), {2, 0, 4, 0, 2, 2});
    for (int channel = 0; channel < kChannelCount; ++channel) {
        SetChannelRxFrequency(400.0 + channel * 0.1, image->data(), channel);
        SetChannelTxFrequency(400.0 + channel * 0.1, image->data(), channel);
    }
    return image;
}

// The dialog as its modal run shows it, without waiting for a person.
class ShownDialog : public CCHInformation {
public:
    using CCHInformation::CCHInformation;
    void Show()
    {
        OnInitDialog();
        show();
        QApplication::processEvents();
    }
};

void BM_OpenChannelInformation(benchmark::State& state)
{
    const auto image = MakeImage();
    int channel = 0;
    for (auto _ : state) {
        ShownDialog dialog(channel++ % kChannelCount, image->data());
        dialog.Show();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
}
BENCHMARK(BM_OpenChannelInformation)->Unit(benchmark::kMillisecond);

void BM_F2Step(benchmark::State& state)
{
    const auto image = MakeImage();
    ShownDialog dialog(0, image->data());
    dialog.Show();
    for (auto _ : state) {
        dialog.Pane().SelectNextChannel();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_F2Step)->Unit(benchmark::kMicrosecond);

} // namespace

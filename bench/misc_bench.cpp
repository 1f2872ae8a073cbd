// The Miscellaneous dialog on a full image (32 conventional groups of 20 channels: all 640 channels in the
// PRI-1 list, with their TAGs): opening it until it is shown, and the headless power-on step that the
// download preparation runs with the same rules.
#include "download/CraftedImage.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "serial/DownloadPreparation.h"
#include "settings/operation/MiscPowerOnRules.h"
#include "settings/operation/ui/MiscDlg.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kGroups = 32;
constexpr int kMembersPerGroup = 20;

// A display model (TAGs in every list) whose power-on condition is "PRI-1 CH" on the last channel.
CraftedImage MakeFullImage()
{
    CraftedImage image(kGroups, kGroups * kMembersPerGroup / 8);
    SetDisplayType(image.data(), 2);
    for (int group = 0; group < kGroups; ++group)
        for (int slot = 0; slot < kMembersPerGroup; ++slot) {
            const int channel = group * kMembersPerGroup + slot;
            image.AddMember(group, slot, channel);
            SetChannelTag(image.data(), channel, "CH" + std::to_string(channel + 1));
        }
    const int last = kGroups * kMembersPerGroup - 1;
    image.SetPri1(last);
    image.SetPowerOn(kPowerOnPri1Ch, kGroups - 1, kMembersPerGroup - 1);
    return image;
}

class ShownMiscDlg : public CMiscDlg {
public:
    using CMiscDlg::CMiscDlg;
    void Show()
    {
        OnInitDialog();
        show();
        QApplication::processEvents();
    }
};

void BM_OpenMiscFullPri1List(benchmark::State& state)
{
    CraftedImage image = MakeFullImage();
    for (auto _ : state) {
        auto copy = std::make_unique<RadioImage>(image.image());
        ShownMiscDlg dialog(copy->data());
        dialog.Show();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
}
BENCHMARK(BM_OpenMiscFullPri1List)->Unit(benchmark::kMillisecond);

void BM_HeadlessMiscStep(benchmark::State& state)
{
    CraftedImage image = MakeFullImage();
    for (auto _ : state) {
        NormalizeMiscSettings(image.data());
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_HeadlessMiscStep)->Unit(benchmark::kMicrosecond);

} // namespace

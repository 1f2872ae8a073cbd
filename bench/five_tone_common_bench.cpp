// Opening "5-Tone Common" until it is shown: the three pages built, their time tables rebuilt and localised,
// 45 combos filled and selected, the dependent time combos narrowed, the restrictions applied and the dialog
// painted.
#include "signal/fivetone/ui/FiveToneCommonDlg.h"

#include "image/FiveToneItems.h"
#include "image/ModelIdentification.h"
#include "support/BlankImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A KR-6200 on the "AUS" firmware (every page-1 control shown) with timing values that have rows.
std::unique_ptr<RadioImage> MakeImage()
{
    auto image = MakeBlankImage(0);
    WriteModelIdentity(image->data(), {0, 0, 4, 0, 3, 2});
    (*image)[3] = 2;
    Set5ToneLastGapTime(image->data(), 10);
    Set5ToneLeadInToneGapTime(image->data(), 5);
    Set5ToneAniLockoutPeriod(image->data(), 20);
    Set5TonePeriodicAniTime(image->data(), 10);
    return image;
}

class ShownDialog : public C5ToneCommonDlg {
public:
    using C5ToneCommonDlg::C5ToneCommonDlg;
    void Show()
    {
        OnInitDialog();
        show();
        QApplication::processEvents();
    }
};

void BM_OpenFiveToneCommon(benchmark::State& state)
{
    const auto image = MakeImage();
    for (auto _ : state) {
        auto copy = std::make_unique<RadioImage>(*image);
        ShownDialog dialog(copy->data());
        dialog.Show();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
}
BENCHMARK(BM_OpenFiveToneCommon)->Unit(benchmark::kMillisecond);

} // namespace

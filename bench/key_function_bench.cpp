// Opening "Key Function" until it is shown: the vocabulary localised, the model list and the 24 choice
// lists built and filled, the key bytes read and selected, the restrictions applied and the dialog painted.
#include "settings/hardware/ui/KeyFunctionDlg.h"

#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "support/BlankImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// A KR-6200 (display type 2: the longest mobile lists) whose keys all hold a function.
std::unique_ptr<RadioImage> MakeImage()
{
    auto image = MakeBlankImage();
    WriteModelIdentity(image->data(), {0, 0, 4, 0, 3, 2});
    std::fill_n(image->data() + FlashOffset(kFlashPage1, 0x120), 64, Byte{4});
    return image;
}

template <typename Dialog> class ShownDialog : public Dialog {
public:
    using Dialog::Dialog;
    void Show()
    {
        this->OnInitDialog();
        this->show();
        QApplication::processEvents();
    }
};

template <typename Dialog> void BM_OpenKeyFunction(benchmark::State& state)
{
    const auto image = MakeImage();
    for (auto _ : state) {
        auto copy = std::make_unique<RadioImage>(*image);
        ShownDialog<Dialog> dialog(copy->data());
        dialog.Show();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
}
BENCHMARK(BM_OpenKeyFunction<CKeyFunctionDlgM>)
    ->Name("BM_OpenKeyFunction/mobile")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenKeyFunction<CKeyFunctionDlg>)
    ->Name("BM_OpenKeyFunction/portable")
    ->Unit(benchmark::kMillisecond);

} // namespace

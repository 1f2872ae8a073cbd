// Opening the 2-Tone System editor on a full image and closing it with OK: the three grid panes built,
// localised and filled (16 systems of 30 columns, 16 encode and 16 decode entries), the button pane, and
// OK storing every pane back.
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"

#include "image/FlashPage0Items.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "support/BlankImage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A display model whose 2-Tone area holds values in every field, so that every cell has a text to show.
std::unique_ptr<RadioImage> MakeImage()
{
    auto image = MakeBlankImage(0x00);
    SetDisplayType(image->data(), 2);
    for (int offset = 0x100; offset < 0x600; ++offset)
        (*image)[FlashOffset(7, offset)] = static_cast<Byte>(offset * 7 % 251);
    for (int tone = 0; tone < 16; ++tone) {
        (*image)[FlashOffset(3, 0x220 + 2 * tone)] = static_cast<Byte>(0xB8 + tone);
        (*image)[FlashOffset(3, 0x221 + 2 * tone)] = 0x0B;
    }
    return image;
}

void BM_OpenTwoToneEditorAndOk(benchmark::State& state)
{
    SetModalTestMode(true);
    ScopedModalResponder ok(ModalKind::Dialog, CDialogDmy::kDialogId,
                            [](const ModalRequest&) { return kIdOk; });
    const auto image = MakeImage();
    for (auto _ : state) {
        auto copy = std::make_unique<RadioImage>(*image);
        benchmark::DoNotOptimize(RunTwoToneSystemDialog(copy->data(), nullptr));
    }
}
BENCHMARK(BM_OpenTwoToneEditorAndOk)->Unit(benchmark::kMillisecond);

} // namespace

// The 2-Tone System editor on a full image (every system with its call code, flags, switches, decode codes
// and periods set): opening it, filling its panes and ending it with OK, which stores every pane.
#include "frame/ui/DialogDmy.h"
#include "image/TwoToneItems.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<RadioImage> MakeFullTwoToneImage()
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    for (int system = 0; system < kTwoToneSystemCount; ++system) {
        Byte* record =
            image->data() + FlashOffset(kFlashPage7, kTwoToneSystemBase + kTwoToneSystemStride * system);
        record[0] = static_cast<Byte>(system);
        record[1] = static_cast<Byte>(system & 1 ? 0x02 : 0x11);
        record[2] = static_cast<Byte>(2 * system);
        record[3] = static_cast<Byte>(0x40 * (system % 4) + 0x10 * (system % 3) + 0x08);
        record[4] = static_cast<Byte>(system * 10);
        record[5] = static_cast<Byte>(system * 5 + 1);
        record[6] = static_cast<Byte>(255 - system);
        record[14] = static_cast<Byte>(0x55 << (system % 2));
        record[15] = static_cast<Byte>(~system);
    }
    return image;
}

void BM_OpenAndOkTwoToneSystemEditor(benchmark::State& state)
{
    auto image = MakeFullTwoToneImage();
    for (auto _ : state) {
        std::unique_ptr<TableDialog> dialog = CreateTwoToneSystemDialog(image->data(), nullptr);
        ScopedModalResponder responder(ModalKind::Dialog, CDialogDmy::kDialogId, [&](const ModalRequest&) {
            dialog->show();
            QApplication::processEvents();
            return kIdOk;
        });
        benchmark::DoNotOptimize(dialog->DoModal());
    }
}
BENCHMARK(BM_OpenAndOkTwoToneSystemEditor)->Unit(benchmark::kMillisecond);

} // namespace

// A value change on a tuning page, from the person's input to its frame on the radio: the model's step,
// the 32 row controls repainted at once, and the level command's exchange with the simulated radio. Beside
// it the bare exchange of the same command, so the page's own share shows as the difference.
#include "alignment/ui/ChannelRowPages.h"
#include "platform/ui/ModalRun.h"
#include "serial/AlignmentSession.h"

#include "RadioSimulator.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct BenchLink {
    BenchLink() : radio({radiosim::RadioKind::InProgrammingMode, 0, 50})
    {
        radio.Start();
        link = std::make_unique<RDComCommandRetry>(radio.DevicePath(), 115200);
        link->PortOpen();
        link->SetTimeouts();
        link->InitializePort();
        g_alignmentComm = link.get();
    }
    ~BenchLink()
    {
        g_alignmentComm = nullptr;
        link.reset();
        radio.Stop();
    }
    radiosim::RadioSimulator radio;
    std::unique_ptr<RDComCommandRetry> link;
};

void BM_ValueChangeToFrame(benchmark::State& state)
{
    BenchLink session;
    auto image = std::make_unique<RadioImage>();
    image->fill(0x40);
    CCHBaseTxPower page(image->data(), 0);
    ScopedModalResponder responder(ModalKind::Dialog, page.DialogId(), [&](const ModalRequest& request) {
        page.show();
        ControlPane& controls = *request.controls;
        controls.ClickDlgButton(kIdcModeAllFreq); // every row moves, so all 32 controls change
        controls.ClickDlgButton(kIdcRowPtt + 0);
        auto* scroll = controls.GetCustom<QScrollBar>(kIdcRowScroll + 0);
        bool up = true;
        for (auto _ : state) {
            scroll->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd
                                     : QAbstractSlider::SliderSingleStepSub);
            up = !up;
        }
        controls.ClickDlgButton(kIdcRowPtt + 0);
        return kIdCancel;
    });
    page.DoModal();
}
BENCHMARK(BM_ValueChangeToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LevelCommandAlone(benchmark::State& state)
{
    BenchLink session;
    for (auto _ : state)
        benchmark::DoNotOptimize(session.link->SetAdjustLevelsRetry(0x40, 0));
}
BENCHMARK(BM_LevelCommandAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// Opening the MDC1200 system grid and the MDC1200 call list on a full image (every system and call record
// filled): the grid set up, filled from the image with its rules, painted, and the first frame drawn.
#include "image/Mdc1200Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"

#include "support/BlankImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Every system with IDs, a lit LED and a repeated alert; every call a named group member of all systems.
std::unique_ptr<RadioImage> MakeFullMdc1200Image()
{
    auto image = MakeBlankImage(0x00);
    for (int record = 1; record < kMdc1200SystemCount; ++record) {
        SetMdc1200PrimaryId(image->data(), record, 0x1000 + record);
        SetMdc1200DecodeLedMode(image->data(), record, 2);
        SetFlashItem(kMdc1200DecodeLedColorLow, image->data(), kMdc1200RecordStride, record, 1);
        SetMdc1200AlertMode(image->data(), record, 3);
        SetMdc1200AlertRepeatTime(image->data(), record, 5);
        SetMdc1200PreambleBitSync(image->data(), record, 48);
    }
    for (int call = 0; call < kMdc1200CallCount; ++call) {
        SetFlashItem(kMdc1200CallId, image->data(), kMdc1200RecordStride, call, 0xE000 + call);
        SetFlashItem(kMdc1200CallType, image->data(), kMdc1200RecordStride, call, 1);
        SetMdc1200CallTag(image->data(), call, "CALL" + std::to_string(call));
    }
    return image;
}

template <class Dialog> void OpenDialog(benchmark::State& state, int width, int height)
{
    auto image = MakeFullMdc1200Image();
    for (auto _ : state) {
        Dialog dialog(image->data());
        dialog.resize(width, height);
        dialog.show();
        benchmark::DoNotOptimize(dialog.Grid().grab());
        dialog.hide();
    }
}

void BM_Mdc1200SystemOpen(benchmark::State& state)
{
    OpenDialog<CMDC1200AdvSysDlg>(state, 1200, 600);
}
BENCHMARK(BM_Mdc1200SystemOpen)->Unit(benchmark::kMillisecond);

void BM_Mdc1200CallOpen(benchmark::State& state)
{
    OpenDialog<CMDC1200CallDlg>(state, 900, 600);
}
BENCHMARK(BM_Mdc1200CallOpen)->Unit(benchmark::kMillisecond);

} // namespace

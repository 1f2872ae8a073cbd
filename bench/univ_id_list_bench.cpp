// The LTR Universal ID List on a full image (32 records, every ID, TAG, horn, LED and TX INH set): a full
// refresh of the 64 rows from the image, then the repaint the person sees.
#include "platform/ui/CVSFlexGrid.h"
#include "settings/operation/ui/LTRUniversalIDList.h"

#include "image/LtrItems.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<RadioImage> MakeUniversalIdImage()
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    for (int entry = 0; entry < kLtrUniversalIdRecordCount; ++entry) {
        Byte* record =
            image->data() + FlashOffset(kLtrUniversalIdPage, 0) + entry * kLtrUniversalIdRecordSize;
        record[0] = static_cast<Byte>(entry + 1);
        record[1] = static_cast<Byte>(entry + 100);
        record[2] = static_cast<Byte>(0x80 | (entry % 6) << 4 | (1 + entry % 3));
        record[3] = 0x23;
        record[4] = static_cast<Byte>(entry % 2 == 0 ? 0x40 : 0x80);
        SetLtrUniversalIdTag1(image->data(), entry, "PRI " + std::to_string(entry));
        SetLtrUniversalIdTag2(image->data(), entry, "SEC " + std::to_string(entry));
    }
    return image;
}

void BM_UniversalIdFullRefresh(benchmark::State& state)
{
    auto image = MakeUniversalIdImage();
    LTRUniversalIDList dialog(image->data());
    dialog.CreateWindowForPrint();
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.RefreshGrid();
        benchmark::DoNotOptimize(dialog.Grid().grab());
    }
    state.SetItemsProcessed(state.iterations() * kLtrUniversalIdRecordCount * 2);
}
BENCHMARK(BM_UniversalIdFullRefresh)->Unit(benchmark::kMillisecond);

} // namespace

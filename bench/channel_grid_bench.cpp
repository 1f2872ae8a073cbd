// The conventional channel grid on a 640-channel image: a full refresh (rebuild, every row painted with all
// 36 columns and every frequency decoded, then the repaint the person sees), and one typed frequency from
// the after-edit event to the image bytes and the repainted row. The LTR group grid's full refresh: 250
// records of 28 columns with their own choice lists. The LTR RF grid's full refresh: 640 channels of 15
// columns, every frequency decoded.
#include "channel/ChannelRowSet.h"
#include "channel/LtrRfCells.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "image/LtrItems.h"
#include "platform/ui/CVSFlexGrid.h"

#include "channel/ChannelRuleImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Pane {
    // The test image of the channel rules: UHF 400-470 MHz, 640 channels in use.
    Pane() : image(rule_test::MakeRuleImage()), list(image->data())
    {
        list.Create(ChannelList::kTemplateId, nullptr);
        list.resize(1400, 700);
        list.show();
        char text[16];
        for (int channel = 0; channel < list.ChannelCount(); ++channel) {
            std::snprintf(text, sizeof text, "%.5f", 400.0 + channel * 0.1);
            list.Rows().SetCellText(kColRxFrequency, channel, text);
            list.Rows().SetCellText(kColTxFrequency, channel, text);
        }
        QApplication::processEvents();
    }
    std::unique_ptr<RadioImage> image;
    ChannelList list;
};

// Refreshes the whole grid from the image and paints it, as a refresh of every pane does.
void MeasureFullRefresh(benchmark::State& state, ChannelGridPane& pane, int cells)
{
    for (auto _ : state) {
        pane.RefreshFromImage();
        benchmark::DoNotOptimize(pane.Grid().grab());
    }
    state.SetItemsProcessed(state.iterations() * cells);
}

void BM_FullRefresh(benchmark::State& state)
{
    Pane pane;
    MeasureFullRefresh(state, pane.list, pane.list.ChannelCount() * kConvGridColumnCount);
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMillisecond);

void BM_TypedFrequency(benchmark::State& state)
{
    Pane pane;
    CVSFlexGrid& grid = pane.list.Grid();
    const int row = 300 + ChannelList::kFixedRows;
    grid.SetRow(row);
    grid.SetCol(kColRxFrequency);
    int step = 0;
    char text[16];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%.5f", 420.0 + (++step % 400) * 0.0125);
        grid.SetTextMatrix(row, kColRxFrequency, text);
        grid.events.afterEdit(row, kColRxFrequency);
    }
}
BENCHMARK(BM_TypedFrequency)->Unit(benchmark::kMicrosecond);

void BM_LtrGroupFullRefresh(benchmark::State& state)
{
    auto image = rule_test::MakeRuleImage();
    for (int record = 0; record < kLtrGroupRecordCount; ++record) {
        Byte* bytes = image->data() + 0x17000 + 32 * record;
        bytes[0] = static_cast<Byte>(0x02 | record);
        bytes[5] = static_cast<Byte>((record % 3) << 5 | record % 16);
        bytes[7] = static_cast<Byte>(record * 7);
        bytes[14] = bytes[15] = static_cast<Byte>(record);
        bytes[16] = static_cast<Byte>('A' + record % 26);
    }
    CChannelSetting_LTRGrp pane(image->data());
    pane.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
    pane.resize(1400, 700);
    pane.show();
    QApplication::processEvents();
    MeasureFullRefresh(state, pane, kLtrGroupRecordCount * kLtrGroupColumnCount);
}
BENCHMARK(BM_LtrGroupFullRefresh)->Unit(benchmark::kMillisecond);

void BM_LtrRfFullRefresh(benchmark::State& state)
{
    Pane filled; // 640 channels with frequencies, shown through the LTR RF grid instead
    Byte* image = filled.image->data();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        image[rule_test::RecordOffset(channel, 0x20)] = static_cast<Byte>(channel * 0x18);
        image[rule_test::RecordOffset(channel, 0x09)] = static_cast<Byte>(channel % 16);
    }
    CChannelSetting_LTRRF pane(image);
    pane.Create(CChannelSetting_LTRRF::kTemplateId, nullptr);
    pane.resize(1400, 700);
    pane.show();
    QApplication::processEvents();
    MeasureFullRefresh(state, pane, kChannelCount * kLtrRfColumnCount);
}
BENCHMARK(BM_LtrRfFullRefresh)->Unit(benchmark::kMillisecond);

} // namespace

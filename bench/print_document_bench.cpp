// The print document for a full image (640 channels in use, an LTR group, Engineer level): the whole
// document built from nothing, and each screen that prints alone (built hidden, rendered, destroyed).
#include "app/ui/PageTable.h"
#include "app/ui/PrintDocument.h"
#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/PrintWindows.h"

#include "channel/ChannelRuleImage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<RadioImage> FullImage()
{
    auto image = rule_test::MakeRuleImage();
    (*image)[3] = kFirmwareLtr;
    (*image)[0] = 0x01; // firmware 1.14: group types in their own table
    (*image)[1] = 0x14;
    // The three header bytes above are set first, and this entry is what gives the document its
    // LTR group.
    SetEepromItem(kEepromGroupTypeNew, image->data(), 1, 1, kGroupTypeLtr);
    // The access level is a process-wide global, so calling this function also changes it for
    // whatever runs afterwards; nothing here puts the old level back.
    g_accessLevel = kAccessEngineer;
    return image;
}

void BM_WholeDocument(benchmark::State& state)
{
    const auto image = FullImage();
    std::string html;
    for (auto _ : state)
        html = BuildPrintDocument(image->data());
    state.counters["bytes"] = static_cast<double>(html.size());
    // The comparison is stored as 1 or 0, showing whether LTR screens reached the last document
    // built.
    state.counters["ltrScreens"] = html.find("[LTR") != std::string::npos;
}
BENCHMARK(BM_WholeDocument)->Unit(benchmark::kMillisecond);

// The screen of the candidate row, built as the document builds it.
std::unique_ptr<PrintableScreen> MakeScreen(int row, Byte* image)
{
    const PrintCandidate& candidate = PrintCandidates()[row];
    if (candidate.source == PrintSource::Pane && candidate.pane != nullptr)
        return candidate.pane(image);
    // Other candidates are matched by print position. If a page yields no dialog, or one that is
    // not a PrintableScreen, the dialog is destroyed and the search goes on.
    for (const PageDescriptor& page : PageTable())
        if (page.printPosition == row)
            if (std::unique_ptr<TableDialog> dialog = page.factory(image, PrintParentWindow()))
                if (auto* screen = dynamic_cast<PrintableScreen*>(dialog.get())) {
                    // Ownership is given up only after the cast succeeds; releasing earlier would
                    // leak a dialog that cannot print.
                    dialog.release();
                    return std::unique_ptr<PrintableScreen>(screen);
                }
    // BM_Screen accepts null: its render loop is skipped and the byte count stays 0.
    return nullptr;
}

void BM_Screen(benchmark::State& state)
{
    const int row = static_cast<int>(state.range(0));
    auto image = FullImage();
    state.SetLabel(PrintCandidates()[row].screen);
    g_printMode = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintableScreen> screen = MakeScreen(row, image->data());
        bool more = false;
        // Reset on each pass, so the counter reports one screen's size rather than a running sum.
        bytes = 0;
        // The candidate's render count ends the loop, not the flag; with 3 renders the last
        // argument is true, false, false.
        for (int call = 0; screen && call < PrintCandidates()[row].renders; ++call)
            bytes += screen->GetHtml(image->data(), &more, call == 0).size();
    }
    g_printMode = false;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Screen)
    ->Arg(PrintCandidateIndex("CPowerSavingDlg"))
    ->Arg(PrintCandidateIndex("CLTRPassportSettingDlg"))
    ->Arg(PrintCandidateIndex("ChannelList"))
    ->Arg(PrintCandidateIndex("CZoneAllocationDlg"))
    ->Arg(PrintCandidateIndex("CChannelSetting_LTRGrp"))
    ->Arg(PrintCandidateIndex("CChannelSetting_LTRRF"))
    ->Unit(benchmark::kMillisecond);

} // namespace

#include "app/ui/PrintDocument.h"

#include "app/ui/PageTable.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/PrintWindows.h"
#include "signal/fivetone/ui/FiveToneSystemDialog.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"

#include <algorithm>
#include <cstring>

namespace {

using enum PrintCondition;
using enum PrintSource;

std::unique_ptr<PrintableScreen> MakeChannelList(Byte* image)
{
    return std::make_unique<ChannelList>(image);
}

std::unique_ptr<PrintableScreen> MakeLtrGroupChannels(Byte* image)
{
    return std::make_unique<CChannelSetting_LTRGrp>(image);
}

std::unique_ptr<PrintableScreen> MakeLtrRfChannels(Byte* image)
{
    return std::make_unique<CChannelSetting_LTRRF>(image);
}

constexpr bool kDestroy = true;
constexpr bool kKeep = false;

// The candidates in print order. Where the layout depends on a setup type, each alternative is a row of
// its own. Pages come from the page table by their descriptor's print position; a pane row without a
// factory is a screen not built yet.
const PrintCandidate kPrintCandidates[] = {
    {"CHardwareDlg", kPrintFirst, 2, kDestroy, Page, Always},
    {"COptionDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CPowerSavingDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CFrontPanelDlg", kPrintSecond, 2, kDestroy, Page, Always},
    {"CKeyFunctionDlg", kPrintSecond, 1, kDestroy, Page, Portable},
    {"CKeyFunctionDlgM", kPrintSecond, 1, kDestroy, Page, Mobile},
    {"CPasswordDlg", kPrintSecond, 2, kDestroy, Page, Always},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CLTRPassportSettingDlg", kPrintFirst, 1, kDestroy, Page, Ltr},
    {"LTRUniversalIDList", kPrintFull, 1, kDestroy, Page, Ltr},
    {"", kPrintFooter, 1, kDestroy, Footer, Ltr},
    {"CEmergencyDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CMobileDSubDlg", kPrintFirst, 2, kDestroy, Page, Mobile},
    {"CDirectCHDlg", kPrintSecond, 1, kDestroy, Page, Display},
    {"CMiscDlg", kPrintSecond, 2, kDestroy, Page, Misc},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CMarketingDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CVoteMenuDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CDtmfAniDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CDtmfPageDlg", kPrintFirst, 1, kDestroy, Page, Always},
    {"CDtmfDialingDlg", kPrintSecond, 1, kDestroy, Page, Always},
    {"C2ToneSettingDlg", kPrintSecond, 1, kDestroy, Page, Always},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C2ToneSystemView1", kPrintFull, 1, kDestroy, Pane, Always, &CreateTwoToneSystemPrintView},
    {"C2ToneSystemView2", kPrintFull, 1, kDestroy, Pane, Always, &CreateTwoToneEncodePrintView},
    {"C2ToneSystemView3", kPrintFull, 1, kDestroy, Pane, Always, &CreateTwoToneDecodePrintView},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C5ToneTableDlg", kPrintFull, 1, kDestroy, Page, Always},
    {"C5ToneCommonDlg", kPrintFirst, 1, kKeep, Page, Always},
    {"C5ToneCommonDlg", kPrintSecond, 2, kDestroy, SameAsPrevious, Always},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C5ToneSystemView1", kPrintFull, 1, kDestroy, Pane, Always, &MakeFiveToneSystemPrint},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C5ToneSystemView2", kPrintFull, 1, kDestroy, Pane, Always, &MakeFiveToneEncodePrint},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C5ToneSystemView3", kPrintFull, 1, kDestroy, Pane, Always, &MakeFiveToneDecodePrint},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"C5ToneStatusDlg", kPrintFirst, 1, kKeep, Page, Always},
    {"C5ToneStatusDlg", kPrintSecond, 1, kDestroy, SameAsPrevious, Always},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CMDC1200CommonExpDlg", kPrintFirst, 1, kDestroy, Page, MdcExpert},
    {"CMDC1200AdvSysDlg", kPrintFull, 2, kDestroy, Page, MdcExpert},
    {"CMDC1200SysDlg", kPrintFirst, 1, kKeep, Page, MdcBasic},
    {"CMDC1200SysDlg", kPrintSecond, 1, kDestroy, SameAsPrevious, MdcBasic},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CMDC1200CallDlg", kPrintFull, 1, kDestroy, Page, Always},
    {"CSelectableToneDlg", kPrintFull, 1, kDestroy, Page, Engineer},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CScanSettingDlg", kPrintFull, 1, kDestroy, Page, ScanExpert},
    {"CScanSettingBasicDlg", kPrintFirst, 2, kDestroy, Page, ScanBasic},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"CZoneAllocationDlg", kPrintFull, 1, kDestroy, Page, Always},
    {"", kPrintFooter, 1, kDestroy, Footer, Always},
    {"ChannelList", kPrintFull, 1, kDestroy, Pane, Always, &MakeChannelList},
    {"", kPrintFooter, 1, kDestroy, Footer, Ltr},
    {"CChannelSetting_LTRGrp", kPrintFull, 1, kDestroy, Pane, Ltr, &MakeLtrGroupChannels},
    {"", kPrintFooter, 1, kDestroy, Footer, Ltr},
    {"CChannelSetting_LTRRF", kPrintFull, 1, kDestroy, Pane, Ltr, &MakeLtrRfChannels},
};

// The page whose descriptor prints it at the row, built hidden on the image; null when none is built.
std::unique_ptr<PrintableScreen> MakePrintedPage(int row, Byte* image)
{
    for (const PageDescriptor& page : PageTable()) {
        if (page.printPosition != row || (page.printFilter != nullptr && !page.printFilter(image)))
            continue;
        std::unique_ptr<TableDialog> dialog = page.factory(image, PrintParentWindow());
        auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
        if (screen == nullptr)
            return nullptr;
        dialog.release();
        return std::unique_ptr<PrintableScreen>(screen);
    }
    return nullptr;
}

// The screen of the row, or null when the row has nothing to print.
PrintableScreen* BuildCandidate(int row, const PrintCandidate& candidate, PrintScreenList& list, Byte* image,
                                PrintableScreen* previous)
{
    std::unique_ptr<PrintableScreen> screen;
    switch (candidate.source) {
    case Footer:
        return nullptr;
    case SameAsPrevious:
        return previous;
    case Page:
        screen = MakePrintedPage(row, image);
        break;
    case Pane:
        if (candidate.pane != nullptr)
            screen = candidate.pane(image);
        break;
    }
    if (!screen)
        return nullptr;
    list.screens.push_back(std::move(screen));
    return list.screens.back().get();
}

} // namespace

std::span<const PrintCandidate> PrintCandidates()
{
    return kPrintCandidates;
}

int PrintCandidateIndex(const char* screen)
{
    const auto found =
        std::find_if(std::begin(kPrintCandidates), std::end(kPrintCandidates),
                     [screen](const PrintCandidate& row) { return std::strcmp(row.screen, screen) == 0; });
    return found != std::end(kPrintCandidates) ? static_cast<int>(found - std::begin(kPrintCandidates)) : -1;
}

bool HasLtrGroups(const Byte* image)
{
    if (!IsLtrAvailable(image))
        return false;
    for (int group = 0; group < 32; ++group)
        if (GetGroupType(group, image) == kGroupTypeLtr)
            return true;
    return false;
}

bool IsPrintConditionMet(PrintCondition condition, const Byte* image)
{
    switch (condition) {
    case Always:
        return true;
    case Ltr:
        return HasLtrGroups(image);
    case Portable:
        return GetProductType(image) == kProductPortable;
    case Mobile:
        return GetProductType(image) != kProductPortable;
    case Display:
        return GetDisplayType(image) != 0;
    case Misc:
        return g_accessLevel > 0 || CompareFirmwareVersion(image, 10, 0, 0) >= 0;
    case Engineer:
        return g_accessLevel > 0;
    case MdcExpert:
        return ReadSetupType("MDC1200") == 1;
    case MdcBasic:
        return ReadSetupType("MDC1200") != 1;
    case ScanExpert:
        return ReadSetupType("Scan") == 1;
    case ScanBasic:
        return ReadSetupType("Scan") != 1;
    }
    return false;
}

void BuildPrintScreenList(PrintScreenList& list)
{
    Byte* image = list.image.data();
    PrintableScreen* previous = nullptr;
    for (int row = 0; row < static_cast<int>(std::size(kPrintCandidates)); ++row) {
        const PrintCandidate& candidate = kPrintCandidates[row];
        if (!IsPrintConditionMet(candidate.condition, image))
            continue;
        PrintableScreen* screen = BuildCandidate(row, candidate, list, image, previous);
        previous = screen;
        if (screen == nullptr && candidate.source != Footer)
            continue;
        // While screens of a page are not built yet, its page break would leave a blank page.
        if (candidate.source == Footer &&
            (list.entries.empty() || list.entries.back().position == kPrintFooter))
            continue;
        list.entries.push_back({candidate.position, screen, candidate.renders, candidate.destroyWindowAfter});
    }
    if (!list.entries.empty() && list.entries.back().position == kPrintFooter)
        list.entries.pop_back();
}

std::string RenderPrintScreens(const Byte* image)
{
    PrintScreenList list;
    list.image.assign(image, image + kImageSize);
    BuildPrintScreenList(list);
    return RenderScreenList(list);
}

std::string BuildPrintDocument(const Byte* image)
{
    g_printMode = true;
    InitCheckWords();
    std::string document = ComposePrintDocument(RenderPrintScreens(image));
    g_printMode = false;
    return document;
}

std::string GetPrintDocument(const Byte* image)
{
    if (IsPrintDocumentStale(image) || g_printCachesInvalid)
        StorePrintDocument(image, BuildPrintDocument(image));
    g_printCachesInvalid = false;
    return ThePrintDocumentCache().html;
}

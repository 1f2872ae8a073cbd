/*
 * Works out what is printed for an image and keeps the finished document. A fixed layout, with the
 * page table's pages merged into its sections, is expanded once into a list of candidates; for
 * each document the candidates whose conditions hold are built as screens, rendered and composed.
 * GetPrintDocument is the cached way in and rebuilds through BuildPrintDocument and
 * RenderPrintScreens only when needed. The screens work on the list's own copy of the image, and
 * g_printMode is set for the whole build.
 */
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

#include <vector>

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

// One row of the print layout: a page break, a pane or view with its own factory, or the run of pages that
// name the section in their descriptors.
struct PrintLayoutRow {
    // The source decides which other fields count: a Page row uses only its section, a Pane row
    // its factory and condition, a Footer row only its condition.
    PrintSource source;
    PrintCondition condition = Always;
    PrintSection section = PrintSection::None;
    PrintPaneFactory pane = nullptr;
};

// The condition stays Always because each page brings its own from its print slot.
constexpr PrintLayoutRow Pages(PrintSection section)
{
    return {Page, Always, section};
}

// A break takes the condition of the content it separates, so PageBreak(Ltr) disappears together
// with the LTR panes.
constexpr PrintLayoutRow PageBreak(PrintCondition condition = Always)
{
    return {Footer, condition};
}

constexpr PrintLayoutRow PrintedPane(PrintPaneFactory factory, PrintCondition condition = Always)
{
    return {Pane, condition, PrintSection::None, factory};
}

// The print list's frame in order; the pages come from the page table into their sections.
constexpr PrintLayoutRow kPrintLayout[] = {
    Pages(PrintSection::CommonSettings),
    PageBreak(),
    Pages(PrintSection::Ltr),
    PageBreak(Ltr),
    Pages(PrintSection::FeaturesLeft),
    Pages(PrintSection::FeaturesRight),
    PageBreak(),
    Pages(PrintSection::SignallingLeft),
    Pages(PrintSection::SignallingRight),
    PageBreak(),
    PrintedPane(&CreateTwoToneSystemPrintView),
    PrintedPane(&CreateTwoToneEncodePrintView),
    PrintedPane(&CreateTwoToneDecodePrintView),
    PageBreak(),
    Pages(PrintSection::FiveToneTable),
    Pages(PrintSection::FiveToneCommon),
    PageBreak(),
    PrintedPane(&MakeFiveToneSystemPrint),
    PageBreak(),
    PrintedPane(&MakeFiveToneEncodePrint),
    PageBreak(),
    PrintedPane(&MakeFiveToneDecodePrint),
    PageBreak(),
    Pages(PrintSection::FiveToneStatus),
    PageBreak(),
    Pages(PrintSection::Mdc1200Expert),
    Pages(PrintSection::Mdc1200Basic),
    PageBreak(),
    Pages(PrintSection::Calls),
    PageBreak(),
    Pages(PrintSection::Scan),
    PageBreak(),
    Pages(PrintSection::Zones),
    PageBreak(),
    PrintedPane(&MakeChannelList),
    PageBreak(Ltr),
    PrintedPane(&MakeLtrGroupChannels, Ltr),
    PageBreak(Ltr),
    PrintedPane(&MakeLtrRfChannels, Ltr),
};

// The candidates of the pages of the section: each at its place, and again where it prints twice.
void AppendSectionPages(std::vector<PrintCandidate>& candidates, PrintSection section)
{
    // Pages of one section come out in page table order. A page whose section is None matches no
    // layout row and is not printed.
    for (const PageDescriptor& page : PageTable()) {
        const PrintSlot& slot = page.print;
        if (slot.section != section)
            continue;
        // The third value tells whether the window may be destroyed after this entry. A page that
        // prints twice gets false here and true on its repeat, so its screen survives until then.
        candidates.push_back(
            {slot.part.position, slot.part.renders, !slot.again, Page, slot.condition, nullptr, &page});
        // The repeat must directly follow its page, since SameAsPrevious reuses the last screen
        // built. Both carry the same condition, so they are kept or skipped together.
        if (slot.again)
            candidates.push_back({slot.again->position, slot.again->renders, true, SameAsPrevious,
                                  slot.condition, nullptr, &page});
    }
}

std::vector<PrintCandidate> DerivePrintCandidates()
{
    std::vector<PrintCandidate> candidates;
    for (const PrintLayoutRow& row : kPrintLayout) {
        // A Page row grows into as many candidates as its section has, possibly none; each other
        // row gives exactly one.
        if (row.source == Page)
            AppendSectionPages(candidates, row.section);
        else
            candidates.push_back({row.source == Footer ? kPrintFooter : kPrintFull, 1, true, row.source,
                                  row.condition, row.pane});
    }
    return candidates;
}

// The page built hidden on the image; null when it builds no printable screen.
std::unique_ptr<PrintableScreen> MakePrintedPage(const PageDescriptor& page, Byte* image)
{
    std::unique_ptr<TableDialog> dialog = page.factory(image, PrintParentWindow());
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    if (screen == nullptr)
        return nullptr;
    // Released only after the cast has succeeded, so a dialog that is no printable screen is still
    // deleted by its unique_ptr.
    dialog.release();
    return std::unique_ptr<PrintableScreen>(screen);
}

// The screen of the row, or null when the row has nothing to print.
PrintableScreen* BuildCandidate(const PrintCandidate& candidate, PrintScreenList& list, Byte* image,
                                PrintableScreen* previous)
{
    std::unique_ptr<PrintableScreen> screen;
    switch (candidate.source) {
    case Footer:
        return nullptr;
    // The list already owns this screen, so it is returned without being stored a second time.
    case SameAsPrevious:
        return previous;
    case Page:
        screen = MakePrintedPage(*candidate.page, image);
        break;
    case Pane:
        if (candidate.pane != nullptr)
            screen = candidate.pane(image);
        break;
    }
    if (!screen)
        return nullptr;
    // The list owns the screen while the entries hold plain pointers. Growth of the list moves the
    // owning pointers, not the screens, so earlier entries stay valid.
    list.screens.push_back(std::move(screen));
    return list.screens.back().get();
}

} // namespace

std::span<const PrintCandidate> PrintCandidates()
{
    // Derived on the first call and kept for the run. Nothing in it depends on an image;
    // conditions are tested later, for each document.
    static const std::vector<PrintCandidate> candidates = DerivePrintCandidates();
    return candidates;
}

// Needs both LTR support and at least one LTR group among the 32: an image that supports LTR but
// has only conventional groups prints no LTR part.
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
        // Any product type but the portable's counts as mobile, so exactly one of Portable and
        // Mobile holds for an image.
        return GetProductType(image) != kProductPortable;
    case Display:
        return GetDisplayType(image) != 0;
    case Misc:
        // Either test is enough. At access level 0 the firmware decides, whereas Engineer below
        // has no such alternative.
        return g_accessLevel > 0 || CompareFirmwareVersion(image, 10, 0, 0) >= 0;
    case Engineer:
        return g_accessLevel > 0;
    case MdcExpert:
        // Read from the setup type and not from the image, so the same image can print different
        // pages. Any value but 1 counts as Basic, which leaves no gap between the two cases.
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
    for (const PrintCandidate& candidate : PrintCandidates()) {
        // A skipped candidate leaves previous as it was.
        if (!IsPrintConditionMet(candidate.condition, image))
            continue;
        PrintableScreen* screen = BuildCandidate(candidate, list, image, previous);
        // Set even when the screen is null. If a page that prints twice builds no screen, its
        // repeat then gets null as well and is dropped, instead of printing an older page again.
        previous = screen;
        if (screen == nullptr && candidate.source != Footer)
            continue;
        // A page break with no screen since the last one (its page's conditions all failed) would leave a
        // blank page.
        if (candidate.source == Footer &&
            (list.entries.empty() || list.entries.back().position == kPrintFooter))
            continue;
        list.entries.push_back({candidate.position, screen, candidate.renders, candidate.destroyWindowAfter});
    }
    // The loop never adds two breaks in a row, so removing one is enough when nothing printed
    // after the last break.
    if (!list.entries.empty() && list.entries.back().position == kPrintFooter)
        list.entries.pop_back();
}

std::string RenderPrintScreens(const Byte* image)
{
    PrintScreenList list;
    // Copies exactly kImageSize bytes, so the caller's buffer must hold that many. The copy must
    // be in place before the screens are built on it.
    list.image.assign(image, image + kImageSize);
    BuildPrintScreenList(list);
    return RenderScreenList(list);
}

std::string BuildPrintDocument(const Byte* image)
{
    // Raised before the first screen is built and lowered only after the document is composed, so
    // that building and rendering both run in print mode.
    g_printMode = true;
    InitCheckWords();
    std::string document = ComposePrintDocument(RenderPrintScreens(image));
    g_printMode = false;
    return document;
}

std::string GetPrintDocument(const Byte* image)
{
    // Either reason forces a rebuild: the stored document no longer fits this image, or the caches
    // were marked invalid. Otherwise no screen is built and the stored text is returned.
    if (IsPrintDocumentStale(image) || g_printCachesInvalid)
        StorePrintDocument(image, BuildPrintDocument(image));
    g_printCachesInvalid = false;
    return ThePrintDocumentCache().html;
}

#pragma once
// The print document: every printable screen of RD482 built hidden on a copy of the image, in print order,
// filtered by the radio, its LTR groups, the access level and the setup types, laid out page by page, and
// kept until the image or one of those settings changes. Printing, preview and export all use it.

#include "image/RadioImage.h"
#include "share/PrintDocumentHtml.h"

#include <optional>
#include <span>
#include <string>

// What decides whether a screen is printed for the image.
enum class PrintCondition {
    Always,
    Ltr,        // the radio has LTR and at least one LTR group
    Portable,   // product type 2
    Mobile,     // any other product type
    Display,    // the radio has a display (display type not 0)
    Misc,       // a service mode, or firmware 1.10 or newer
    Engineer,   // a service mode
    MdcExpert,  // "SetupType"/"MDC1200" is 1
    MdcBasic,   // ... any other value
    ScanExpert, // "SetupType"/"Scan" is 1
    ScanBasic,  // ... any other value
};

// The runs of the print list that pages fill, in the order the print layout lists them. A page names its
// section in its descriptor (PageTable.h); the pages of one section print in the page table's order.
enum class PrintSection {
    None, // not printed
    CommonSettings,
    Ltr,
    FeaturesLeft,
    FeaturesRight,
    SignallingLeft,
    SignallingRight,
    FiveToneTable,
    FiveToneCommon,
    FiveToneStatus,
    Mdc1200Expert,
    Mdc1200Basic,
    Calls,
    Scan,
    Zones,
};

// One place a screen prints at, and how many calls of GetHtml complete it there.
struct PrintPart {
    PrintPosition position = kPrintFull;
    int renders = 1;
};

// Where and when a page prints: its section, its condition, and the place (or two places: the screen
// keeps its window for the second) it renders at.
struct PrintSlot {
    PrintSection section = PrintSection::None;
    PrintCondition condition = PrintCondition::Always;
    PrintPart part;
    std::optional<PrintPart> again;
};

// Where a candidate's screen comes from.
enum class PrintSource {
    Footer,         // no screen: the page ends
    Page,           // the row's page, built by its descriptor's factory
    Pane,           // a pane or view built by the row's own factory
    SameAsPrevious, // the previous row's object, printed a second time
};

using PrintPaneFactory = std::unique_ptr<PrintableScreen> (*)(Byte* image);

struct PageDescriptor;

// One candidate of the print list: the print layout's footers and panes, with the pages of the page table
// in their sections. A Page row whose page builds no printable screen has nothing to print and is left out.
struct PrintCandidate {
    PrintPosition position;
    int renders;
    bool destroyWindowAfter;
    PrintSource source;
    PrintCondition condition;
    PrintPaneFactory pane = nullptr;
    const PageDescriptor* page = nullptr;
};

// The candidates in print order, derived from the print layout and the page table.
std::span<const PrintCandidate> PrintCandidates();
bool IsPrintConditionMet(PrintCondition condition, const Byte* image);
// The radio has LTR and at least one of its 32 groups is an LTR group.
bool HasLtrGroups(const Byte* image);

// Builds the screens of the list's image that are printed for it.
void BuildPrintScreenList(PrintScreenList& list);
// The body: every printed screen's fragment, page by page.
std::string RenderPrintScreens(const Byte* image);
// The whole document, built now.
std::string BuildPrintDocument(const Byte* image);
// The document for the image, from the cache while it still holds.
std::string GetPrintDocument(const Byte* image);

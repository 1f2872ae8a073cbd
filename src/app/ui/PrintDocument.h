#pragma once
// The print document: every printable screen of RD482 built hidden on a copy of the image, in print order,
// filtered by the radio, its LTR groups, the access level and the setup types, laid out page by page, and
// kept until the image or one of those settings changes. Printing, preview and export all use it.

#include "image/RadioImage.h"
#include "share/PrintDocumentHtml.h"

#include <span>
#include <string>

// What decides whether a candidate screen is printed for the image.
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

// Where a candidate's screen comes from.
enum class PrintSource {
    Footer,         // no screen: the page ends
    Page,           // the page whose descriptor names this row as its print position
    Pane,           // a pane or view built by the row's own factory
    SameAsPrevious, // the previous row's object, printed a second time
};

using PrintPaneFactory = std::unique_ptr<PrintableScreen> (*)(Byte* image);

// One candidate of the print list. A Page row whose page is not built yet, and a Pane row without a
// factory, have nothing to print and are left out.
struct PrintCandidate {
    const char* screen; // the screen that prints here
    PrintPosition position;
    int renders;
    bool destroyWindowAfter;
    PrintSource source;
    PrintCondition condition;
    PrintPaneFactory pane = nullptr;
};

// The candidates in print order; a page's descriptor names its row by index.
std::span<const PrintCandidate> PrintCandidates();
// The index of the candidate row of the screen; -1 when no row names it.
int PrintCandidateIndex(const char* screen);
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

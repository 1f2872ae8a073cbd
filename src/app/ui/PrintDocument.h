#pragma once
// The print document: every printable screen of RD482 built hidden on a copy of the image, in print order,
// filtered by the radio, its LTR groups, the access level and the setup types, laid out page by page, and
// kept until the image or one of those settings changes. Printing, preview and export all use it.

#include "app/ui/PrintSlot.h"
#include "image/RadioImage.h"
#include "share/PrintDocumentHtml.h"

#include <optional>
#include <span>
#include <string>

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

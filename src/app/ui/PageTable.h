#pragma once
// The pages the main menu opens, one row each: its command, how to build it, what OK does with the edited
// copy, where it goes in the print list, which help form describes it and where its tables are. The command
// registration, the print list, the help generator and the page registry all read this table, so a page is
// declared once. The panes and dialogs that no menu command opens are listed beside it by their tables;
// together the two lists are the page registry, which one check walks to prove every window's ids agree.

#include "frame/ui/PageTables.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QWidget;
class TableDialog;

// What OK does with the copy the page edited (Cancel always drops it).
enum class PageProtocol {
    A, // settings pages: the copy goes back into the document and every pane shows it
    B, // the image is replaced: as A, and the document no longer belongs to its file ("<none>")
    C, // signalling pages: the copy goes back; the panes show it from their next refresh
};

// Builds the page on the image it edits (the caller's copy, which outlives the page).
using PageFactory = std::unique_ptr<TableDialog> (*)(std::uint8_t* image, QWidget* parent);
// Whether the page is printed for the image.
using PagePrintFilter = bool (*)(const std::uint8_t* image);

constexpr int kPageNotPrinted = -1;

// A few commands open one of two pages, chosen when the command runs (PageDispatch.h); every other
// command has its only page.
enum PageVariant : int {
    kOnlyPage = 0,
    kPortablePage, // Key Function of a portable radio
    kMobilePage,   // Key Function of a mobile radio
    kExpertPage,   // the setup type chosen in the settings is Expert
    kBasicPage,    // ... and Basic
};

struct PageDescriptor {
    int commandId;
    PageFactory factory;
    PageProtocol protocol;
    int printPosition = kPageNotPrinted;     // order in the print list
    PagePrintFilter printFilter = nullptr;   // null: printed for every image
    int helpForm = 0;                        // the form id of the page's help topics
    const PageTables& (*tables)() = nullptr; // the page's own description of its tables
    PageVariant variant = kOnlyPage;
};

std::span<const PageDescriptor> PageTable();
// The page of the command; null when the command opens none.
const PageDescriptor* FindPage(int commandId);

// A pane or dialog that no menu command opens: its tables, and how to open it on an image it edits when it
// has an OK (null when it has none, or opens on no image).
struct DialogDescriptor {
    PageTables tables;
    PageFactory openOnImage = nullptr;
};

std::span<const DialogDescriptor> DialogTable();

// Every window of the registry: the pages of the page table, then the panes and dialogs.
struct RegisteredWindow {
    const PageTables* tables;
    PageFactory openOnImage; // null: the window opens on no image, or has no OK
};
std::vector<RegisteredWindow> PageRegistry();

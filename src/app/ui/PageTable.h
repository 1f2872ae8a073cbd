#pragma once
// The pages the main menu opens, one row each: its command, how to build it, what OK does with the edited
// copy, where it goes in the print list and which help form describes it. The command registration, the
// print list and the help generator all read this table, so a page is declared once.

#include <cstdint>
#include <memory>
#include <span>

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

struct PageDescriptor {
    int commandId;
    PageFactory factory;
    PageProtocol protocol;
    int printPosition = kPageNotPrinted;   // order in the print list
    PagePrintFilter printFilter = nullptr; // null: printed for every image
    int helpForm = 0;                      // the form id of the page's help topics
};

std::span<const PageDescriptor> PageTable();
// The page of the command; null when the command opens none.
const PageDescriptor* FindPage(int commandId);

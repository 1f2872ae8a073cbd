#pragma once
// The windows the main menu opens, one row each: its command, its menu text and place, how to build it,
// what OK does with the edited copy, where it prints, and its tables (which give its help form). The menus,
// the command registration, the print list, the help generator and the page registry are all derived
// from this table, so a window is declared once. The panes and dialogs that no menu command opens are
// listed beside it by their tables; together the two lists are the page registry, which one check walks
// to prove every window's ids agree.

#include "app/ui/PrintSlot.h"
#include "frame/ui/MenuBuilder.h"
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

// When a row is the page its command opens (PageDispatch.h). A command with two pages has a row for each
// case, and its two cases cover every image and setting between them; every other command has its one row.
enum class OpensWhen {
    Always,
    NotMobileRadio, // the image's product type is any but the mobile radio's
    MobileRadio,    // ... is the mobile radio's
    ScanExpert,     // the Scan setup type chosen in the settings is Expert
    ScanBasic,      // ... is any other
    MdcExpert,      // the MDC1200 setup type chosen in the settings is Expert
    MdcBasic,       // ... is any other
};

// How the page registry's sweeps take the window: opened on an image (its OK must keep an untouched
// image), or by its tables only (it opens on no image, or its OK replaces the image by design).
enum class PageRegistration { OpensOnImage, TablesOnly };

// Whether the help has topics of the window's form (they name the window by the caption it shows).
enum class PageHelp { HasTopics, NoTopic };

// What the frame does once the page ended with OK, beyond its protocol.
enum class AfterPageOk { Nothing, ReloadLanguage };

struct PageDescriptor {
    int commandId; // the program's command number, written here only; a two-page command's rows share it
    MenuEntry menu = {}; // a two-page command's second row leaves it empty: the command has one menu item
    PageFactory factory;
    PageProtocol protocol;
    const PageTables& (*tables)() = nullptr; // the page's own description of its tables
    PrintSlot print = {};                    // not printed unless it names a section
    OpensWhen opensWhen = OpensWhen::Always;
    PageRegistration registration = PageRegistration::OpensOnImage;
    PageHelp help = PageHelp::HasTopics;
    AfterPageOk afterOk = AfterPageOk::Nothing;

    // The form id of the page's help topics.
    int HelpForm() const { return tables().formId; }
};

std::span<const PageDescriptor> PageTable();

// The commands of the page table with their menu entries, one per command, in table order: what the
// main menu shows at each place (MenuBuilder.h).
std::span<const MenuCommand> PageMenuCommands();
// The command that opens the page of these tables; 0 when no row has them.
int PageCommandOf(const PageTables& (*tables)());
// The command's menu text: its page's, else the command table's; empty when it has none.
const char* MenuTextOf(int commandId);

// A pane or dialog that no menu command opens: its tables, and how to open it on an image it edits when it
// has an OK (null when it has none, or opens on no image).
struct DialogDescriptor {
    PageTables tables;
    PageFactory openOnImage = nullptr;
    // How to build it only to read what it shows, where openOnImage does not (RegisteredWindow).
    PageFactory openToShow = nullptr;
};

std::span<const DialogDescriptor> DialogTable();

// Every window of the registry: the pages of the page table, then the panes and dialogs.
std::vector<RegisteredWindow> PageRegistry();

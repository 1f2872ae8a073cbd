#pragma once
// The tuning pages the Alignment menu opens: one row per page button, with the steps that prepare the radio
// before the page and the factory that builds the page on the working copy.

#include "alignment/AlignmentRun.h"
#include "frame/ui/PageTables.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TableDialog;

// Builds a tuning page for the request; the menu runs it modally and keeps the working copy on IDOK.
using AlignmentPageFactory = std::unique_ptr<TableDialog> (*)(const AlignmentPageRequest& request,
                                                              QWidget* parent);

struct AlignmentPageRow {
    int buttonId;
    unsigned steps; // AlignmentStep flags
    int subMode;    // passed to the page
    int channel;    // kStepSelectChannel: the test channel
    int selectKind; // kStepSelectGenerator: the generator dialog's kind
    AlignmentPageFactory factory;
};

std::span<const AlignmentPageRow> AlignmentPageRows();
// The row of the button; null for a button without one (the hidden ones).
const AlignmentPageRow* FindAlignmentPageRow(int buttonId);

// A window of the alignment run: the menu, the generator question, the page of each page button and the
// steps the pages open. A page has the factory that opens it on an image as its button does (on the
// session link the run holds; OK stores into that image).
struct AlignmentWindow {
    std::string name;
    std::function<std::unique_ptr<TableDialog>(std::uint8_t* image)> build;
    PageFactory openOnImage = nullptr;
};
std::vector<AlignmentWindow> AlignmentWindows();

// The same windows in the rows of RD482's page registry, so the registry checks walk them too. A window's
// tables are the ones it is built from, so its row cannot drift from it; describing them builds each
// window once, which needs the application object.
std::vector<RegisteredWindow> AlignmentRegistry();

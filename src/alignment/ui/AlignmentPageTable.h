#pragma once
// The tuning pages the Alignment menu opens: one row per page button, with the steps that prepare the radio
// before the page and the factory that builds the page on the working copy.

#include "alignment/AlignmentRun.h"
#include "frame/ui/PageTables.h"
#include "image/FieldRefusal.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <span>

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

// The buttons whose page asks question 33054 first, as the menu's help states them.
FieldRefusals AlignmentMenuQuestions();

// The factory that opens the page of row `index` on an image as its button does (with the internal test
// tone); null past the last row.
PageFactory AlignmentPageOpener(std::size_t index);

#pragma once
// Where and when a page of the page table prints: the section of the print list it fills, the condition on
// the image, and the place it renders at. The print document (PrintDocument.h) reads them from the table.

#include "share/PrintDocumentHtml.h"

#include <optional>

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

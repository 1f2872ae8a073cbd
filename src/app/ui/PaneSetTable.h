#pragma once
// Which pane goes where: for each pane set, the pane of each slot of the main window's splitters, the
// main view's pointer that keeps it and how its view shows it. The main frame creates panes only through
// this table. UI thread only.

#include "app/ui/RD482View.h"
#include "image/RadioImage.h"
#include "share/ui/PaneHost.h"

#include <array>
#include <memory>
#include <span>

class HPainBaseDlg;
class HPainBaseView;

// The pane views by position.
enum PaneViewIndex : int {
    kViewTopLeft = 0,
    kViewTopRight = 1,
    kViewMiddleLeft = 2, // the lower row of the split view; the pane selector sits above it
    kViewMiddleRight = 3,
    kViewBottomLeft = 4,
    kViewBottomRight = 5,
    kPaneViewCount = 6,
};
using PaneViews = std::array<HPainBaseView*, kPaneViewCount>;

// What a pane is built on.
struct PaneContext {
    Byte* image; // the document's image
    PaneHost& host;
    int group = -1; // the group selected in the zone information pane; -1 when none
    // The main view that keeps the panes (PlacePanes names it); the zone lists reach their neighbours
    // through it. Null for a pane built on its own.
    CRD482View* mainView = nullptr;
};

using PaneFactory = std::unique_ptr<HPainBaseDlg> (*)(const PaneContext& context);

struct PaneSlot {
    PaneViewIndex view;
    PaneRole role;
    int templateId;
    bool scrollToDialog; // the pane keeps its own size and the view scrolls; else it is fitted to the view
    PaneFactory factory;
};

struct PaneSetRow {
    PaneSet set;
    int displayMode;           // g_displayMode while the set is shown: 0 list layout, 1 zone-list layout
    const char* layoutSection; // settings section of the middle columns; null for the fixed panes
    std::span<const PaneSlot> panes;
};

// Every set's row. The row of PaneSet::None holds the panes that stay whatever the set (the top and
// bottom rows), created with the window.
std::span<const PaneSetRow> PaneSetTable();
// The set's row; null for a set that keeps the panes it has (Passport).
const PaneSetRow* FindPaneSet(PaneSet set);

// Puts the row's panes into their views, replacing what the views held, and into the main view's
// pointers; a slot without a factory is left empty.
void PlacePanes(const PaneSetRow& row, const PaneViews& views, CRD482View& mainView,
                const PaneContext& context);

#pragma once
// The column table of a zone list: one row per grid column saying how the column looks and what Space, a
// double click, Enter and a single click do on it. Each list has one static table; the list framework walks
// it for widths, editing, keys and the width fit.

#include "image/OptionTable.h"

// What a key or click does on a cell.
enum ZoneListAction : int {
    kZoneActionNone = 0,
    kZoneActionEdit = 2,        // opens the cell editor
    kZoneActionStep = 4,        // steps the channel field to its next option (or toggles TX)
    kZoneActionToggle = 5,      // toggles the check cell
    kZoneActionChannelInfo = 6, // opens the channel information dialog
};

// How a cell is shown and edited.
enum ZoneListCellKind : int {
    kZoneCellText = 1,   // a list or read-only text
    kZoneCellEdit = 2,   // a text edited in place
    kZoneCellLookup = 3, // a text looked up in the option table on commit
    kZoneCellCheck = 5,  // a check cell: "-" off, " " on with the tick picture
};

struct ZoneListColumn {
    const char* upperHeader; // header row 0
    const char* lowerHeader; // header row 1
    int width;               // twips: the default width and the width fit's measure
    ST_DISPDATA* optionTable;
    int cellKind;
    int editLength;
    int spaceAction;
    int doubleClickAction;
    int enterAction;
    int clickAction;
};

#pragma once
// One row of an LTR channel grid's column table: how the column looks and what keys and mouse gestures do
// in it. The table ends with a row whose column is -1.

#include "image/OptionTable.h"

// What a gesture does in a cell.
enum GridCellAction : int {
    kGridActionNone = 0,
    kGridActionRowHeader = 1, // the grid's row-header action (the presence toggle in the LTR RF grid)
    kGridActionEdit = 2,      // in-cell text editing
    kGridActionDropDown = 3,  // nothing: the grid's own in-cell list edits the cell
    kGridActionStep = 4,      // the cell of every selected row steps to its next choice
    kGridActionStepCheck = 5, // the same, for check cells
    kGridActionPopup = 6,     // the cell's popup
};

// Cell kinds.
enum GridCellKind : int {
    kGridCellList = 1,     // a value chosen by stepping or a popup
    kGridCellText = 2,     // typed in the cell
    kGridCellDropDown = 3, // the grid's in-cell list
    kGridCellCheck = 5,    // an on/off table, drawn as a picture
};

struct ChannelGridColumn {
    int column;       // -1 ends the table
    int defaultWidth; // twips, when the settings hold none
    ST_DISPDATA* options;
    int kind;
    int maxLength; // characters a text cell accepts
    int spaceAction;
    int doubleClickAction;
    int enterAction;
    int clickAction;
};

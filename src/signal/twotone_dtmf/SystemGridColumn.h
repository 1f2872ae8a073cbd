#pragma once
// The column table of a signalling system editor grid: one row per grid column saying how its cells are
// edited and what Space, a double click, Enter and a single click do on them. The 2-Tone and 5-Tone System,
// Encode and Decode views all describe their grids with these rows (see SystemCellModel.h for how a view
// plugs in).

#include "image/OptionTable.h"

#include <array>
#include <cstdint>

// What a key or click on a cell does.
enum SystemCellAction : int {
    kCellActionNone = 0,       // consumed, nothing happens
    kCellActionPassOn = 1,     // not consumed, the grid's own handling runs
    kCellActionOpenEditor = 2, // the in-cell editor opens on the current cell
    kCellActionPassOnToo = 3,  // as 1
    kCellActionStep = 4,       // StepOptionCell on every selected row
    kCellActionToggle = 5,     // ToggleFlagCell on every selected row
    kCellActionPopup = 6,      // OpenCellPopup on the cell
};

// How a cell is edited: which in-cell editor opens, how its text is stored and what a paste takes.
enum SystemCellEditKind : int {
    kCellEditNone = 0,   // no editor, nothing stored, paste ignored
    kCellEditOption = 1, // no editor (actions change it); text stored through the option table
    kCellEditText = 2,   // a text editor of maxLength characters; the view parses the text
    kCellEditList = 3,   // a drop-down list of the option texts
    kCellEditStep = 4,   // as 1
    kCellEditFlag = 5,   // a flag: "-" off, " " (with the check icon) on; "v"/"-" on the clipboard
    kCellEditPopup = 6,  // as 1
};

struct SystemGridColumn {
    std::int32_t column;       // grid column; -1 ends the table
    std::int32_t defaultWidth; // twips, when the saved widths have none for the column
    ST_DISPDATA* options;      // the column's option table, or null
    std::int32_t editKind;     // SystemCellEditKind
    std::int32_t maxLength;    // characters the text editor takes (kCellEditText)
    std::int32_t spaceAction;  // GridCellAction codes
    std::int32_t doubleClickAction;
    std::int32_t enterAction;
    std::int32_t clickAction;
};

constexpr std::int32_t kColumnTableEnd = -1;

// One grid cell by grid row and column (fixed ones counted).
struct SystemCell {
    int row = 0;
    int column = 0;
    bool operator==(const SystemCell&) const = default;
};

// A fixed cell of a printed header: the rows and columns it spans; {0, 0} for a cell covered by a span that
// starts elsewhere.
struct HeaderSpan {
    int rowspan = 0;
    int colspan = 0;
    bool operator==(const HeaderSpan&) const = default;
};

// The rows dragged between the three 2-Tone views: the Encode and Decode views fill it when a drag starts
// there, the System view takes it when the rows are dropped on it.
struct Tone2DragRecord {
    static constexpr int kEntryPlaces = 16;
    static constexpr std::uint8_t kEmptyPlace = 255;
    enum Source : std::int32_t { kNothing = 0, kEncodeEntries = 2, kDecodeEntries = 3 };

    std::int32_t source = kNothing;
    std::int32_t reserved = 0;
    std::array<std::uint8_t, kEntryPlaces> entries{}; // entry numbers 1-16 in order, 255 for an empty place

    void Clear()
    {
        source = kNothing;
        reserved = 0;
        entries.fill(kEmptyPlace);
    }
};

// The one record of the process (UI thread only).
extern Tone2DragRecord Tone2DragData;

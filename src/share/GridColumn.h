#pragma once
// One row of a grid's column table, the one description every grid gives of its columns: the header
// texts, the width, the option table, how a cell is edited (its kind and the editor's length) and what
// Space, Enter, a double click and a single click do on it. A grid's table has one row per grid column,
// column 0 first; the grid controller (share/ui/GridController) walks it for the widths, the headers, the
// in-cell editor, the keys and the print texts of the tick columns. A difference between two grids'
// behaviour is a value in their rows, never code in their windows.
//
// Also the clipboard form of whole rows, which grids copy and paste while their number column is current.

#include "share/EditFieldRules.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

struct ST_DISPDATA;

// How a cell is shown and edited.
enum GridCellKind : int {
    kGridCellNumber = 0, // numbers the records: looks like a header, never edited
    kGridCellPlain = 1,  // a choice its actions change; no editor
    kGridCellText = 2,   // typed into the in-cell editor
    kGridCellList = 3,   // picked from the editor's drop-down list
    kGridCellTick = 5,   // a tick: the tick picture or " - "; "v" or "-" on the clipboard and in print
};

// What Space, Enter, a double click or a click does on a cell.
enum GridAction : int {
    kGridActionPass = 0, // not taken: the grid's own handling runs
    kGridActionNone,     // taken; nothing happens
    kGridActionIgnore,   // taken while no row is selected; else the grid's own handling runs
    kGridActionEdit,     // the in-cell editor opens when the cell is editable; else not taken
    kGridActionStep,     // the cell of every acted-on row steps to its next choice (a tick toggles)
    kGridActionPopup,    // the cell's picker opens
    kGridActionChoose,   // the cell's rules hear that the person chose the cell; taken on a data row
};

// The range of a typed cell where another cell of its row holds one choice (an MDC1200 call's ID by its
// Call Type).
struct GridEntryRange {
    int choice; // the other cell's option value
    double minValue;
    double maxValue;
};

// What a typed cell takes beyond its length, declared once beside its column: the cell's rules read it where
// they filter the keys and store the text, and the help states it.
struct GridCellEntry {
    int mode = 0;        // EditMode: what the text is (a frequency, a tone, a tag, hexadecimal digits ...)
    double minValue = 0; // minValue = maxValue = 0: no range of its own
    double maxValue = 0;
    double step = 0;                  // the value is kept in multiples of it; 0: any
    bool stepRoundsToNearest = false; // a value between two steps takes the nearer one, else the one nearer 0
    int decimals = 0;                 // the value is shown with this many decimals
    const char* unit = "";            // what the value counts ("ms", "Hz"); "" where the header says it
    // A frequency inside the radio's band, on its channel step; one outside the band becomes the nearer edge.
    bool inRadioBand = false;
    // The text that leaves the cell without a value (an LTR ID "-", a transmit side off); null: none.
    const char* noneText = nullptr;
    // A number that the step takes below minValue leaves the cell without a value too (shows noneText),
    // rather than the range's low end.
    bool underRangeIsNone = false;
    // The character a typed key becomes in the cell (a small letter its capital), 0 or a blank for one the
    // cell does not hold; null: the mode says which characters pass.
    int (*typedKey)(int key) = nullptr;
    // Every text the cell takes, where its column's options do not list them (the tones its picker offers in
    // each form the cell shows them); null: any text of the range.
    std::vector<std::string> (*choices)() = nullptr;
    // The ranges by the choice of another column of the row, in place of one range.
    int rangesByColumn = -1;
    std::span<const GridEntryRange> ranges = {};
    // What a typed text becomes, where the range alone does not say it (a tone typed beyond the tone
    // range), with samples of typed texts and what the cell shows for them; null: nothing beyond the range.
    std::string (*typedWords)() = nullptr;
    // What keys beyond the column's actions do, and when its picker stays shut, in the help's words (F3 on a
    // DCS code); null: nothing more.
    std::string (*keyWords)() = nullptr;
};

// The character a typed key becomes in a cell of the entry, 0 for one it refuses: the entry's own key rule,
// else the rule of the edit fields of its mode.
int TypedEntryKey(const GridCellEntry& entry, int key);

// Whether a cell of the entry holds a radio tag, which shows as the radio holds it: its name padded with
// blanks to the tag's width (TagName).
constexpr bool HoldsTag(const GridCellEntry* entry)
{
    return entry != nullptr && entry->mode == kEditModeTag;
}

struct GridColumn {
    const char* header0; // header row 0; "\n" breaks the text
    const char* header1; // header row 1 (and further header rows)
    int width;           // twips, until the person's saved widths replace it
    ST_DISPDATA* options = nullptr;
    int kind = kGridCellPlain; // GridCellKind
    int maxLength = 0;         // characters the text editor takes
    int space = kGridActionPass;
    int enter = kGridActionPass;
    int doubleClick = kGridActionPass;
    int click = kGridActionPass;
    const GridCellEntry* entry = nullptr; // what a typed cell takes; null: any text of its length
    // The cell offers only some of its choices, as the other cells of its row or the radio allow (a
    // signalling number by the signalling type, a scan group among the groups that exist).
    bool choicesLimited = false;
    // The choices count from the value of this column of the row: the cell shows each as their sum (a
    // time after a lockout period); -1: the choices stand alone.
    int choicesCountFrom = -1;
    // What the step action does, as the help says it, where it does more than step the cell to its next
    // choice (a channel taken into use, a tone kind with the texts it steps through); null: that.
    std::string (*stepWords)() = nullptr;
    // What a cell no key or click sets shows, as the help says it, where it is no value another window
    // sets (the row's record number); null: a value set elsewhere, or its options.
    const char* shows = nullptr;
};

// "the row's <the column's headers>" ("the row's Signaling Type"): how a rule of a row names the cell it
// tests.
std::string RowCellWords(const GridColumn& column);

// The column row with what its typed cells take.
constexpr GridColumn WithEntry(GridColumn column, const GridCellEntry& entry)
{
    column.entry = &entry;
    return column;
}

// The column row of a cell that offers only some of its choices, as its row or the radio allows.
constexpr GridColumn LimitedChoices(GridColumn column)
{
    column.choicesLimited = true;
    return column;
}

// The column row of a cell whose choices count from another column's value of its row.
constexpr GridColumn ChoicesCountedFrom(GridColumn column, int from)
{
    column.choicesCountFrom = from;
    return column;
}

// The column row whose step action does what the words say.
constexpr GridColumn StepSays(GridColumn column, std::string (*words)())
{
    column.stepWords = words;
    return column;
}

// The column row of cells that show what the words say and take nothing.
constexpr GridColumn ShowsSays(GridColumn column, const char* shows)
{
    column.shows = shows;
    return column;
}

// What the number cells of a grid whose rows are numbered records show.
inline constexpr const char* kRecordNumberShows = "the number of the row's record; it is not set here";

// The common shapes of a column row, where Space, Enter and a double click do one thing and a click nothing.
// The number column: no editor, no action.
constexpr GridColumn GridNumberColumn(const char* header0, const char* header1, int width)
{
    return {header0, header1, width, nullptr, kGridCellNumber};
}
// Typed into the text editor, which every key and the double click open.
constexpr GridColumn GridTextColumn(const char* header0, const char* header1, int width, int maxLength,
                                    ST_DISPDATA* options = nullptr)
{
    return {header0,   header1,         width,           options,        kGridCellText,
            maxLength, kGridActionEdit, kGridActionEdit, kGridActionEdit};
}
// Picked from the editor's drop-down list, which every key and the double click open.
constexpr GridColumn GridListColumn(const char* header0, const char* header1, int width, ST_DISPDATA* options)
{
    return {header0, header1,         width,           options,        kGridCellList,
            0,       kGridActionEdit, kGridActionEdit, kGridActionEdit};
}
// Every key and the double click step the cell to its next choice.
constexpr GridColumn GridStepColumn(const char* header0, const char* header1, int width, ST_DISPDATA* options)
{
    return {header0, header1,         width,           options,        kGridCellPlain,
            0,       kGridActionStep, kGridActionStep, kGridActionStep};
}
// A tick that every key and the double click toggle.
constexpr GridColumn GridTickColumn(const char* header0, const char* header1, int width,
                                    ST_DISPDATA* options = nullptr)
{
    return {header0, header1,         width,           options,        kGridCellTick,
            0,       kGridActionStep, kGridActionStep, kGridActionStep};
}
// Enter and the double click open the cell's picker; Space does too unless it is given another action.
constexpr GridColumn GridPopupColumn(const char* header0, const char* header1, int width,
                                     ST_DISPDATA* options, int space = kGridActionPopup)
{
    return {header0, header1, width, options, kGridCellPlain, 0, space, kGridActionPopup, kGridActionPopup};
}

// The row of the column; null outside the table.
const GridColumn* FindGridColumn(std::span<const GridColumn> columns, int column);
// The tick columns of the table, ended by -1 (the print texts' list).
std::vector<int> GridTickColumns(std::span<const GridColumn> columns);

// Every column of each row in the order given, cells joined by "\t" and rows by "\n" (no final one).
std::string JoinGridRowsText(const std::vector<int>& rows, int columns,
                             const std::function<std::string(int row, int column)>& cellText);
// A line of exactly `columns` fields goes cell by cell into the row; a line of any other count changes
// nothing.
void PasteGridRowText(int row, const std::string& line, int columns,
                      const std::function<void(int row, int column, const std::string& text)>& pasteCell);
// Several lines fill the rows from the current one on, an empty line keeping its row, until the lines or
// the rows (up to `lastRow`) run out; one line goes into every selected row.
void PasteGridRowsText(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                       int lastRow, int columns,
                       const std::function<void(int row, int column, const std::string& text)>& pasteCell);
// The lines of a row paste with the rows they go into, as PasteGridRowsText pastes them.
void ForEachPastedGridRow(const std::string& text, int currentRow, const std::vector<int>& selectedRows,
                          int lastRow,
                          const std::function<void(int row, const std::string& line)>& pasteLine);

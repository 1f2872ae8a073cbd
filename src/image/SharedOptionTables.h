#pragma once
// Option tables shared by the whole program, the communication settings of the radio link and the text
// shown for a channel without transmit frequency.
//
// Every table here and in the other option-table files is a writable array: pages localise the texts in
// place (the second text then keeps the original), so once one page has localised a table every page
// sees the new texts. Values, row counts and row order never change after start-up. All tables are built
// by static construction with empty second texts and end with the row {-1, "", ""}.

#include "image/OptionTable.h"

#include <cstddef>
#include <string>

// Baud rates offered for the radio link; the first row is the default.
extern ST_DISPDATA BaudRateOptions[];

// Tick columns and tick boxes: row 0 is the unticked state ("-"), row 1 the ticked one.
extern ST_DISPDATA CheckMarkOptions[];             // field stores 1 when ticked
extern ST_DISPDATA CheckMarkClipOptions[];         // clipboard form of CheckMarkOptions
extern ST_DISPDATA InvertedCheckMarkOptions[];     // field stores 0 when ticked
extern ST_DISPDATA InvertedCheckMarkClipOptions[]; // clipboard form of InvertedCheckMarkOptions

// The communication settings g_comPort, g_comInterfaceType and g_comBaudRate are program-wide; they are
// defined with this file's tables.
#include "core/ProgramGlobals.h"

// Shown in place of a missing transmit frequency, and accepted back from the clipboard as that sign.
inline constexpr const char* kBlankFrequency = "---.-----";
extern const std::string BlankFrequencyText;

// Copy and paste of a tick cell. The clipboard always carries "-" or "v", whatever the grid shows.
// The clipboard table of a tick column: CheckMarkClipOptions for CheckMarkOptions, else the inverted one.
const ST_DISPDATA* GetCheckMarkClipTable(const ST_DISPDATA* displayTable);
// Clipboard text of a cell: the clipboard row at the index of the cell text's row; empty when none.
std::string CheckMarkCellToClip(const ST_DISPDATA* displayTable, const std::string& cellText);
// Row of the display table that a pasted text selects; -1 when the cell is to stay unchanged.
int CheckMarkClipToRow(const ST_DISPDATA* displayTable, const std::string& clipText);

// Writes the rows of a table that follows a rule instead of a listing (numbered ranges), into a fixed
// array; End() closes the table. Rows that would not leave room for the end row are dropped.
class OptionRowWriter {
public:
    template <std::size_t N>
    explicit OptionRowWriter(ST_DISPDATA (&table)[N]) : rows_(table), capacity_(static_cast<int>(N))
    {
    }
    OptionRowWriter& Row(int value, const std::string& text);
    // count rows with the values firstValue, firstValue + 1 ...; each text is its value + textOffset.
    OptionRowWriter& Numbers(int firstValue, int count, int textOffset = 0);
    // Writes the end row; returns the number of rows before it.
    int End();

private:
    ST_DISPDATA* rows_;
    int capacity_;
    int count_ = 0;
};

#pragma once
// The LTR RF channel grid's cells without the grid: one row per channel record, 15 columns of the radio
// fields an LTR repeater channel uses (bandwidth, frequencies, squelch, dispatch and interconnect, data
// polarity, clock shift, HPF and SPL). For every column: the text a cell shows, how a typed, picked or
// pasted text is stored (frequencies through the channel's edit rules), what a paste may bring and what
// stepping a cell does. A channel out of use keeps every field but its presence.

#include "channel/ChannelCellModel.h"
#include "image/RadioImage.h"
#include "image/RuleGate.h"

#include <span>
#include <string>
#include <vector>

enum LtrRfColumn : int {
    kLtrRfListNo = 0,
    kLtrRfBandwidth = 1,
    kLtrRfRxFrequency = 2,
    kLtrRfTxFrequency = 3,
    kLtrRfSquelch = 4,
    kLtrRfDispatch = 5,
    kLtrRfInterconnect = 6,
    kLtrRfRxDataPolarity = 7,
    kLtrRfTxDataPolarity = 8,
    kLtrRfRxClockShift = 9,
    kLtrRfTxClockShift = 10,
    kLtrRfRxHpf = 11,
    kLtrRfTxHpf = 12,
    kLtrRfRxSpl = 13,
    kLtrRfTxSpl = 14,
    kLtrRfColumnCount = 15,
};

// The 15 columns in grid order, with their header texts.
std::span<const GridColumn> LtrRfColumnTable();
// The rules of the columns' values, in words.
std::vector<ChoiceVariant> LtrRfChoiceVariants();

// Body rows: 8 x the capacity item, where 512 counts as 640, at most 640.
int LtrRfRowCount(const Byte* image);

// The cell's text; empty for a value that has no row in the column's table.
std::string LtrRfCellText(const Byte* image, int channel, int column);
// Stores a typed, picked or pasted text. Frequencies take the decimal number the text starts with ("," or
// "." as the decimal point) through the channel's frequency rules; other columns the value of the text's
// row. Nothing is stored for a text without a number or a row, an unchanged text, the List No. column, or a
// channel out of use.
void SetLtrRfCellText(Byte* image, int channel, int column, const std::string& text);
// The paste check: a text of the column's table; List No. and the frequencies take any text.
bool IsValidLtrRfCellText(int column, const std::string& text);
// List No.: the presence toggle (refused in One Group Mode); any other column of a channel in use: the next
// choice of its table after the current text (the first after the last, or when the text has no row).
void StepLtrRfCell(Byte* image, int channel, int column, const std::string& currentText);

// A key typed into a cell: Tab is dropped, Backspace, Enter and Esc pass; in a frequency cell only digits
// and decimal points pass, in the other columns every key. The character, or 0 when it is dropped.
int FilterLtrRfCellKey(int column, int ch);
// Whether a clipboard text may be pasted into a cell of the column: every character of a frequency passes
// the key filter, a check cell takes its clipboard form ("v" or "-"), a list cell a text of its table.
bool IsLtrRfPasteText(int column, const std::string& text);
// The presence cannot be changed in this grid in One Group Mode.
bool IsLtrRfPresenceLocked(const Byte* image);

#pragma once
// Option tables: arrays of rows pairing a value stored in the image with the text a combo or grid
// drop-down shows, ended by a row whose value is -1. Tables are built once for the whole run and shared
// by every page; a page may localise a table in place (the second text then keeps the original), so the
// rows are writable. Touch them on the UI thread only.

#include <string>

struct ST_DISPDATA {
    int value;
    std::string text;  // empty: the row is not offered
    std::string text2; // empty until the table is localised; then the original text
};

constexpr int kOptionTableEnd = -1;

class ComboControl;

// Look-ups take the first matching row; texts compare exactly (case-sensitive).
int FindOptionValue(const ST_DISPDATA* table, const std::string& text);       // -1 when none
std::string GetOptionText(const ST_DISPDATA* table, int value);               // first row's text when none
std::string GetOptionTextOrEmpty(const ST_DISPDATA* table, int value);        // empty when none
int FindOptionIndex(const ST_DISPDATA* table, int value);                     // -1 when none
int FindOptionIndexByText(const ST_DISPDATA* table, const std::string& text); // -1 when none

// Fills the combo with the rows that have a text and selects the row of the value (the last such row;
// the first item when none). Returns 0, also when the combo or the table is missing.
int FillComboFromOptions(ComboControl* combo, const ST_DISPDATA* table, int value);
// Text of the selected item; empty when there is no combo or no selection.
std::string GetComboSelText(const ComboControl* combo);
// Value of the selected item's text in the table; -1 when there is none.
int GetComboSelValue(const ComboControl* combo, const ST_DISPDATA* table);

// Number of rows before the end row.
int CountOptionRows(const ST_DISPDATA* table);

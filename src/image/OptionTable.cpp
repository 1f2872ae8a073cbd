/*
 * Searches option tables by value or by text, and moves choices between a table and a combo. A
 * combo holds only texts, so a selection is turned back into a value by looking up its text rather
 * than its position. The look-ups share one scan, which stops at the end row and accepts a null
 * table.
 */
#include "image/OptionTable.h"

#include "core/DialogControls.h"


namespace {

// The end row is tested before the match, so it is never returned, even for value -1. A table
// without an end row would be read past its end.
template <typename Match> int FindRow(const ST_DISPDATA* table, Match match)
{
    if (table == nullptr)
        return -1;
    for (int i = 0; table[i].value != kOptionTableEnd; ++i)
        if (match(table[i]))
            return i;
    return -1;
}

int IndexOfValue(const ST_DISPDATA* table, int value)
{
    return FindRow(table, [value](const ST_DISPDATA& row) { return row.value == value; });
}

int IndexOfText(const ST_DISPDATA* table, const std::string& text)
{
    return FindRow(table, [&text](const ST_DISPDATA& row) { return row.text == text; });
}

} // namespace

int CountOptionRows(const ST_DISPDATA* table)
{
    int count = 0;
    while (table != nullptr && table[count].value != kOptionTableEnd)
        ++count;
    return count;
}

// The -1 for no match is unambiguous, since a row with that value would end the table.
int FindOptionValue(const ST_DISPDATA* table, const std::string& text)
{
    const int i = IndexOfText(table, text);
    return i < 0 ? -1 : table[i].value;
}

std::string GetOptionText(const ST_DISPDATA* table, int value)
{
    const int i = IndexOfValue(table, value);
    if (i >= 0)
        return table[i].text;
    // For a table with no options this is the text of the end row.
    return table != nullptr ? table[0].text : std::string();
}

std::string GetOptionTextOrEmpty(const ST_DISPDATA* table, int value)
{
    const int i = IndexOfValue(table, value);
    return i < 0 ? std::string() : table[i].text;
}

int FindOptionIndex(const ST_DISPDATA* table, int value)
{
    return IndexOfValue(table, value);
}

int FindOptionIndexByText(const ST_DISPDATA* table, const std::string& text)
{
    return IndexOfText(table, text);
}

int FillComboFromOptions(ComboControl* combo, const ST_DISPDATA* table, int value)
{
    if (combo == nullptr || table == nullptr)
        return 0;
    combo->ResetContent();
    int selected = 0;
    for (int i = 0; table[i].value != kOptionTableEnd; ++i) {
        if (table[i].text.empty())
            continue;
        // Skipped rows make table indexes run ahead of combo positions: with texts A, empty, B,
        // row 2 lands at position 1 in a combo that appends.
        const int position = combo->AddString(table[i].text);
        if (table[i].value == value)
            selected = position;
    }
    if (combo->GetCount() > 0)
        combo->SetCurSel(selected);
    return 0;
}

std::string GetComboSelText(const ComboControl* combo)
{
    if (combo == nullptr)
        return {};
    const int position = combo->GetCurSel();
    return position < 0 ? std::string() : combo->GetLBText(position);
}

// When two rows share a text, the value of the first is returned, whichever was selected.
int GetComboSelValue(const ComboControl* combo, const ST_DISPDATA* table)
{
    if (table == nullptr)
        return -1;
    const std::string text = GetComboSelText(combo);
    return text.empty() ? -1 : FindOptionValue(table, text);
}

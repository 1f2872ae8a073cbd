#pragma once
// The phrase grid's columns without a window: one head row, then a row per phrase with its number, its
// file path and size, and the Open, Play and Rec cells that act like buttons. Space, Enter and a double
// click on the first three make the row's phrase current; on a button cell, Space, Enter and a press run
// its phrase action, a double click only makes the phrase current.

#include "share/GridColumn.h"

enum PhraseGridColumn : int {
    kPhraseColNumber,
    kPhraseColPath,
    kPhraseColSize,
    kPhraseColOpen,
    kPhraseColPlay,
    kPhraseColRec,
    kPhraseColumnCount
};

constexpr int kPhraseGridFixedRows = 1;

// Choose makes the row's phrase current; Popup runs the column's phrase action.
extern const GridColumn PhraseGridColumnTable[kPhraseColumnCount];

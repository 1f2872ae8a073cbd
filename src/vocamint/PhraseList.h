#pragma once
// Whole-phrase editing on the document's phrase list: the clipboard text of phrase numbers, paste (copy or
// move) from the clipboard phrases, delete, and which phrases a grid selection takes. The phrases
// themselves travel only in the running program's clipboard phrases; the system clipboard carries their
// numbers as "0,1,2,".

#include "vocamint/Phrase.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The phrase lists of these functions: index = phrase number.
using PhraseList = std::span<CPhrase* const>;

std::string MakePhraseClipboardText(std::span<const int> numbers);
// The leading decimal number of each ","-ended part; a part without one gives 0, as an empty number reads.
std::vector<int> ParsePhraseClipboardText(std::string_view text);

// A grid selection in grid rows and columns.
struct PhraseGridSelection {
    int row1 = 0;
    int column1 = 0;
    int row2 = 0;
    int column2 = 0;
};

// The phrase numbers a Copy or Cut takes: the selected data rows; a selection in the head row that starts
// in column 0 or 1 takes every phrase.
std::vector<int> SelectedPhraseNumbers(const PhraseGridSelection& selection, int fixedRows, int rowCount);

// Copies clipboard slot s of each listed number s to the phrases from `target` on. With `move`, each phrase
// whose copy was placed is then cleared unless a copy was placed on it, so overlapping moves and moves that
// run past the last phrase lose nothing. Numbers without a slot are skipped. False (nothing changed) for a
// target outside the list, an empty list, or a move of the phrases onto themselves.
bool PastePhrases(PhraseList phrases, PhraseList clipboard, std::span<const int> sources, int target,
                  bool move);

// Clears `count` phrases from `first` on (those that exist); nothing when the selection starts in
// column 0 and spans past column 1. True when any phrase was cleared.
bool DeleteSelectedPhrases(PhraseList phrases, const PhraseGridSelection& selection, int selectedRowCount,
                           int fixedRows);

/*
 * Turns a grid selection into phrase numbers, carries those numbers through text, and applies
 * copy, move and delete to a list of phrase pointers. Every index is tested for range and for a
 * null slot before its phrase is touched, so numbers read from text may be out of range. A move
 * copies first and clears afterwards.
 */
#include "vocamint/PhraseList.h"

#include <charconv>

namespace {

bool IsPhraseIndex(PhraseList phrases, int index)
{
    return index >= 0 && index < static_cast<int>(phrases.size()) && phrases[index];
}

} // namespace

std::string MakePhraseClipboardText(std::span<const int> numbers)
{
    std::string text;
    for (const int number : numbers)
        text += std::to_string(number) + ',';
    return text;
}

std::vector<int> ParsePhraseClipboardText(std::string_view text)
{
    std::vector<int> numbers;
    while (!text.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Text with no leading number and a number too large for int both give 0, so each part
        // keeps its place: "3x,,5," gives 3, 0, 5.
        numbers.push_back(error == std::errc() ? number : 0);
        const auto comma = text.find(',');
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return numbers;
}

std::vector<int> SelectedPhraseNumbers(const PhraseGridSelection& selection, int fixedRows, int rowCount)
{
    int first = selection.row1;
    int last = selection.row2;
    // With one fixed row and five rows in all, this selects rows 1 to 4, which become phrases 0 to
    // 3.
    if (first == 0 && last == 0 && selection.column1 <= 1) {
        first = fixedRows;
        last = rowCount - fixedRows;
    }
    std::vector<int> numbers;
    for (int row = std::max(first, fixedRows); row <= last && row < rowCount; ++row)
        numbers.push_back(row - fixedRows);
    return numbers;
}

bool PastePhrases(PhraseList phrases, PhraseList clipboard, std::span<const int> sources, int target,
                  bool move)
{
    if (sources.empty() || target < 0 || target >= static_cast<int>(phrases.size()))
        return false;
    if (move && target == sources.front())
        return false;
    std::vector<bool> placedOn(phrases.size(), false);
    std::vector<int> placedFrom;
    for (std::size_t j = 0; j < sources.size(); ++j) {
        const int source = sources[j];
        const int to = target + static_cast<int>(j);
        if (!IsPhraseIndex(phrases, to) || !IsPhraseIndex(clipboard, source))
            continue;
        phrases[to]->CopyFrom(*clipboard[source]);
        placedOn[to] = true;
        placedFrom.push_back(source);
    }
    // Moving 0, 1, 2 to target 1 places copies on 1, 2 and 3, so only 0 is cleared; clearing all
    // the sources would wipe two of the new copies.
    if (move) {
        for (const int source : placedFrom) {
            if (IsPhraseIndex(phrases, source) && !placedOn[source])
                phrases[source]->Clear(false);
        }
    }
    return true;
}

bool DeleteSelectedPhrases(PhraseList phrases, const PhraseGridSelection& selection, int selectedRowCount,
                           int fixedRows)
{
    if (selection.column1 < 1 && selection.column2 > 1)
        return false;
    bool cleared = false;
    const int first = selection.row1 - fixedRows;
    // A selection that starts in the head row gives index -1 first, which the index test skips.
    for (int index = first; index < first + selectedRowCount; ++index) {
        if (IsPhraseIndex(phrases, index)) {
            phrases[index]->Clear(false);
            cleared = true;
        }
    }
    return cleared;
}

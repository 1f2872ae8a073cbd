#include "vocamint/PhraseGrid.h"

namespace {

// A cell that only makes its row's phrase current.
constexpr GridColumn PhraseChoiceColumn(const char* head, int width)
{
    return {.header0 = head,
            .header1 = "",
            .width = width,
            .space = kGridActionChoose,
            .enter = kGridActionChoose,
            .doubleClick = kGridActionChoose};
}

// A button cell: its phrase action on Space, Enter and a press; a double click makes the phrase current.
constexpr GridColumn PhraseButtonColumn(const char* head)
{
    return {.header0 = head,
            .header1 = "",
            .width = 540,
            .space = kGridActionPopup,
            .enter = kGridActionPopup,
            .doubleClick = kGridActionChoose,
            .click = kGridActionPopup};
}

} // namespace

const GridColumn PhraseGridColumnTable[kPhraseColumnCount] = {
    PhraseChoiceColumn("No.", 480),  PhraseChoiceColumn("File Path", 5820),
    PhraseChoiceColumn("Size", 960), PhraseButtonColumn("Open"),
    PhraseButtonColumn("Play"),      PhraseButtonColumn("Rec"),
};

/*
 * Puts the 2-Tone decode entries into a grid built on the same base as the encode pane, with its
 * own cell model, headings and drag kind. More of its columns are option lists, so
 * LocalizeOptionTables walks a list of tables instead of handling one. Both tone columns share a
 * popup routine that is told the tone by an item kind and works on the image copy it is handed.
 */
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"

#include "image/TwoToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"

#include <utility>

namespace {

// The tone popup's item kinds of the 1st and 2nd decode tone.
constexpr int kC2ToneSystemView3FirstTonePopupKind = 9;
// Kinds 9 and 10 differ from the encode pane's 7 and 8 because RunTone2CellPopup serves both panes
// and gets no other sign of which tone list is meant.
constexpr int kC2ToneSystemView3SecondTonePopupKind = 10;
// The sixteen entries print in one table of up to 25 rows; they are dragged by their numbers.
constexpr SystemPane kTwoToneDecodePane{C2ToneSystemView3::kFormId, C2ToneSystemView3::kGridId,
                                        Tone2DecodeBanner, 25, kTone2DecNumber};

} // namespace

C2ToneSystemView3::C2ToneSystemView3(Byte* image, CDialogDmy* host)
    : Tone2EntryGridView(kTwoToneDecodePane, std::make_unique<Tone2DecodeCellModel>(), image, host,
                         Tone2DragRecord::kDecodeEntries)
{
}

QWidget* C2ToneSystemView3::Create(CDialogDmy& host)
{
    auto* view = new C2ToneSystemView3(nullptr, &host);
    view->OnInitialUpdate();
    return view;
}

void C2ToneSystemView3::BuildGridForm(CVSFlexGrid& grid)
{
    BuildEntryGridForm(grid, Tone2DecodeBanner, Tone2DecodeHeadings);
    const Byte* image = Model().Image();
    // With no image to ask, the columns all stay visible; the null check must come first in the
    // condition.
    HideUnusedColumns(
        grid, [image](int column) { return image == nullptr || Tone2DecodeColumnShown(image, column); });
}

void C2ToneSystemView3::LocalizeOptionTables()
{
    // Each table is paired with its text id within this form; a wrong pairing would put one list's
    // words on another's rows.
    const std::pair<ST_DISPDATA*, int> tables[] = {
        {Tone2DecToneOptions, 3301},     {Tone2CallDispOptions, 3302},  {Tone2AfMuteOptions, 3303},
        {Tone2DecodeLedOptions, 3304},   {Tone2LedColorOptions, 3305},  {Tone2AlertModeOptions, 3306},
        {Tone2AlertRepeatOptions, 3307}, {Tone2AlertBeepOptions, 3308},
    };
    for (const auto& [table, textId] : tables) {
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kFormId, textId));
    }
}

std::string C2ToneSystemView3::GridSection() const
{
    return Tone2ViewSection(kTone2DecodeViewIndex);
}

bool C2ToneSystemView3::RunCellPopup(int dataRow, int column, Byte* imageCopy)
{
    // The choice has two outcomes: the first tone column gives kind 9, any other column kind 10.
    return RunTone2CellPopup(column == kTone2DecFirstTone ? kC2ToneSystemView3FirstTonePopupKind
                                                          : kC2ToneSystemView3SecondTonePopupKind,
                             dataRow, imageCopy, this);
}

std::unique_ptr<PrintableScreen> CreateTwoToneDecodePrintView(Byte* image)
{
    return std::make_unique<C2ToneSystemView3>(image);
}

/*
 * Puts the 2-Tone encode entries into a grid that can be edited, dragged from and printed. The
 * constructor tells the shared base Tone2EntryGridView which cell model to use, which column
 * numbers the entries and that its drags carry encode entries. BuildGridForm then asks the model
 * for its image to decide which columns to show. The editor enters through Create, print-all
 * through the factory at the end.
 */
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"

#include "image/ModelIdentification.h"
#include "image/TwoToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"

namespace {

// Text ids are combined with the form id, so the decode pane can use 3301 too without a clash.
constexpr int kToneTextId = 3301;
// The tone popup's item kinds of the 1st and 2nd encode tone.
constexpr int kC2ToneSystemView2FirstTonePopupKind = 7;
constexpr int kC2ToneSystemView2SecondTonePopupKind = 8;
// The sixteen entries print in one table of up to 25 rows; they are dragged by their numbers.
constexpr SystemPane kTwoToneEncodePane{C2ToneSystemView2::kFormId, C2ToneSystemView2::kGridId,
                                        Tone2EncodeBanner, 25, kTone2EncNumber};

} // namespace

C2ToneSystemView2::C2ToneSystemView2(Byte* image, CDialogDmy* host)
    : Tone2EntryGridView(kTwoToneEncodePane, std::make_unique<Tone2EncodeCellModel>(), image, host,
                         Tone2DragRecord::kEncodeEntries)
{
}

QWidget* C2ToneSystemView2::Create(CDialogDmy& host)
{
    auto* view = new C2ToneSystemView2(nullptr, &host);
    view->OnInitialUpdate();
    return view;
}

void C2ToneSystemView2::BuildGridForm(CVSFlexGrid& grid)
{
    BuildEntryGridForm(grid, Tone2EncodeBanner, Tone2EncodeHeadings);
    const Byte* image = Model().Image();
    // Without an image the test answers true for any column, so nothing is hidden and
    // Tone2EncodeColumnShown is not called with a null pointer.
    HideUnusedColumns(
        grid, [image](int column) { return image == nullptr || Tone2EncodeColumnShown(image, column); });
}

void C2ToneSystemView2::LocalizeOptionTables()
{
    SaveOriginalTexts(Tone2EncToneOptions);
    LocalizeTable(Tone2EncToneOptions, MakeTextId(0, kFormId, kToneTextId));
}

std::string C2ToneSystemView2::GridSection() const
{
    return Tone2ViewSection(kTone2EncodeViewIndex);
}

bool C2ToneSystemView2::RunCellPopup(int dataRow, int column, Byte* imageCopy)
{
    // A column other than the first tone opens the second tone's popup, so a further popup column
    // needs its own case.
    return RunTone2CellPopup(column == kTone2EncFirstTone ? kC2ToneSystemView2FirstTonePopupKind
                                                          : kC2ToneSystemView2SecondTonePopupKind,
                             dataRow, imageCopy, this);
}

std::unique_ptr<PrintableScreen> CreateTwoToneEncodePrintView(Byte* image)
{
    return std::make_unique<C2ToneSystemView2>(image);
}

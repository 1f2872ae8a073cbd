/*
 * Puts the 2-Tone systems into a grid for the editor and for print-all. Create starts a view on
 * the host and runs OnInitialUpdate itself, while the print factory passes an image and leaves
 * set-up to its caller. Cell values come from the Tone2SystemCellModel given to the base; the
 * overrides add the headings, option texts, section name and popup. The drag handlers reset
 * Tone2DragData, a record that lives outside the view.
 */
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"

#include "image/TwoToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"

namespace {

// The sixteen systems print in one table of up to 25 rows.
constexpr SystemPane kTwoToneSystemPane{C2ToneSystemView1::kFormId, C2ToneSystemView1::kGridId,
                                        Tone2SystemBanner, 25};

} // namespace

C2ToneSystemView1::C2ToneSystemView1(Byte* image, CDialogDmy* host)
    : SystemGridViewOf(kTwoToneSystemPane, std::make_unique<Tone2SystemCellModel>(), image, host)
{
}

QWidget* C2ToneSystemView1::Create(CDialogDmy& host)
{
    auto* view = new C2ToneSystemView1(nullptr, &host);
    view->OnInitialUpdate();
    return view;
}

void C2ToneSystemView1::BuildGridForm(CVSFlexGrid& grid)
{
    grid.SetCols(kTone2SysColumnCount);
    grid.SetRows(kTone2SysFixedRows + kTwoToneSystemCount);
    grid.SetFixedRows(kTone2SysFixedRows);
    grid.SetFixedCols(0);
    for (int column = 1; column < kTone2SysColumnCount; ++column)
        grid.SetTextMatrix(0, column, Tone2SystemBanner);
    // The headings fill rows 1 and 2 below the banner in row 0, so kTone2SysFixedRows must cover
    // three rows or they would land in system rows.
    for (const Tone2SystemHeading& heading : Tone2SystemHeadings) {
        grid.SetTextMatrix(1, heading.column, heading.upper);
        grid.SetTextMatrix(2, heading.column, heading.lower);
    }
    // Encode and decode entries dropped from the other panes.
    grid.SetOLEDropMode(1);
}

void C2ToneSystemView1::LocalizeOptionTables()
{
    const std::pair<ST_DISPDATA*, int> tables[] = {
        {Tone2EncCodeOptions, kTone2EncCodeTextId},
        {Tone2AutoResetTimeOptions, kTone2AutoResetTimeTextId},
        {Tone2MoniSwOptions, kTone2MoniSwTextId},
        {Tone2ChSwOptions, kTone2ChSwTextId},
        {Tone2PeriodUnitOptions, kTone2PeriodUnitTextId},
    };
    // The original texts are saved before the table is localized; in the other order the
    // translations would be saved as originals.
    for (const auto& [table, textId] : tables) {
        SaveOriginalTexts(table);
        LocalizeTable(table, MakeTextId(0, kFormId, textId));
    }
}

std::string C2ToneSystemView1::GridSection() const
{
    return Tone2ViewSection(kTone2SystemViewIndex);
}

// Nothing dragged out of the System grid can be dropped anywhere.
void C2ToneSystemView1::OnGridStartDrag(int& /*allowedEffects*/)
{
    // The emptied record is what leaves a drop without entries; allowedEffects stays as it came.
    Tone2DragData.Clear();
}

void C2ToneSystemView1::OnGridCompleteDrag()
{
    Tone2DragData.source = Tone2DragRecord::kNothing;
}

// The column is ignored, so whichever cell asks gets the Auto Reset Time popup; a second popup
// column would need a case here.
bool C2ToneSystemView1::RunCellPopup(int dataRow, int /*column*/, Byte* imageCopy)
{
    return RunTone2CellPopup(kTone2PopupAutoResetTime, dataRow, imageCopy, this);
}

std::unique_ptr<PrintableScreen> CreateTwoToneSystemPrintView(Byte* image)
{
    return std::make_unique<C2ToneSystemView1>(image);
}

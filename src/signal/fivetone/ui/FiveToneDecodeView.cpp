/*
 * Puts the decode records into a grid pane and leaves the cell rules to FiveToneDecodeCellModel,
 * whose Rules() decide the shown columns, the choice lists and the popup. The same class serves
 * the editor, through CreateFiveToneSystemView3 with a host, and printing, with an image. Headings
 * and row drags go through helpers shared with the encode pane, and a drag is live in
 * Tone5DragData from BeginRowDrag until OnGridCompleteDrag.
 */
#include "signal/fivetone/ui/FiveToneDecodeView.h"

#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneDecodeCellModel.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemColumns.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"

using namespace tone5dec;

namespace {

constexpr char kDecodeBanner[] = "5-Tone Decode";
// The 31 codes and the group entry print in one table; they are dragged by their numbers.
constexpr SystemPane kFiveToneDecodePane{C5ToneSystemView3::kFormId, C5ToneSystemView3::kGridId,
                                         kDecodeBanner, kFiveToneDecodeRecordCount, tone5dec::kEntryNumber};
constexpr int kFiveToneDecodeViewEditorMode = 406;

} // namespace

C5ToneSystemView3::C5ToneSystemView3(Byte* image, CDialogDmy* host)
    : SystemGridViewOf(kFiveToneDecodePane, std::make_unique<FiveToneDecodeCellModel>(), image, host)
{
}

QWidget* CreateFiveToneSystemView3(CDialogDmy& host)
{
    auto* view = new C5ToneSystemView3(nullptr, &host);
    view->OnInitialUpdate();
    return view;
}

void C5ToneSystemView3::BuildGridForm(CVSFlexGrid& grid)
{
    BuildFiveToneGridForm(grid, kDecodeBanner, FiveToneDecodeHeadings(), kFiveToneDecodeRecordCount);
    // Which columns show depends on the image, so without one the form keeps its columns as built.
    if (Model().Image() == nullptr)
        return;
    const FiveToneDecodeModel rules = static_cast<FiveToneDecodeCellModel&>(Model()).Rules();
    for (int column = 0; column < grid.Cols(); ++column)
        grid.SetColHidden(column, !rules.IsColumnShown(column));
}

std::string C5ToneSystemView3::GridSection() const
{
    return Tone5ViewSection(kTone5DecodeView);
}

bool C5ToneSystemView3::extendedBeeps() const
{
    // The cast is there only to reach Model(); the image is read and not changed.
    const Byte* image = const_cast<C5ToneSystemView3*>(this)->Model().Image();
    return image != nullptr && HasExtendedBeeps(image);
}

void C5ToneSystemView3::BeginRowDrag()
{
    BeginFiveToneRowDrag(*grid_, kTone5DragDecode);
}

void C5ToneSystemView3::OnGridStartDrag(int& /*allowedEffects*/)
{
    BeginRowDrag();
}

void C5ToneSystemView3::OnGridCompleteDrag()
{
    Tone5DragData.source = kTone5DragNone;
}

std::string C5ToneSystemView3::SetCellComboList(int column)
{
    const std::vector<ST_DISPDATA> list =
        static_cast<FiveToneDecodeCellModel&>(Model()).Rules().ColumnList(column);
    // MakeComboListText gets a bare pointer and no length, so the list must carry its own end
    // entry; an empty list has none and becomes empty text.
    const std::string text = list.empty() ? std::string() : MakeComboListText(list.data());
    grid_->SetComboList(text);
    return text;
}

bool C5ToneSystemView3::RunCellPopup(int dataRow, int column, Byte* imageCopy)
{
    if (column != kTranspondCode || !FiveToneDecodeModel::IsCellEditable(column, dataRow))
        return false;
    // These rules work on imageCopy and not on the model's image, so the choice lands in the copy
    // the caller passed.
    FiveToneDecodeModel rules(imageCopy, HasExtendedBeeps(imageCopy));
    const std::vector<ST_DISPDATA> list = rules.ColumnList(column);
    const int current = FindOptionIndexByText(list.data(), rules.CellText(column, dataRow));
    int chosen = 0;
    if (RunPopupDlg(chosen, FiveToneDecodeModel::TranspondCaption(dataRow), list.data(), current,
                    MakeTextId(column, kFiveToneDecodeViewEditorMode, kGridId)) != kIdOk)
        return false;
    // The last list entry is the end mark and no choice: with five entries only 0 to 3 are taken.
    if (chosen < 0 || chosen + 1 >= static_cast<int>(list.size()))
        return false;
    return rules.StoreChoice(column, dataRow, list[static_cast<std::size_t>(chosen)].value);
}

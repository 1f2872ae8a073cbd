#include "signal/fivetone/ui/FiveToneDecodeView.h"

#include "core/CoreHooks.h"
#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"
#include "share/TagCharRule.h"
#include "share/TextIds.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/GridSupport.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/FiveToneSystemFlags.h"
#include "signal/fivetone/FiveToneSystemPrint.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"

using namespace tone5dec;

namespace {

constexpr int kEditorMode = 406;

std::string HtmlCache;
bool HtmlCacheValid = false;

tone5sys::HeaderSpanTable DecodeSpans()
{
    tone5sys::HeaderSpanTable spans(3, std::vector<tone5sys::HeaderSpan>(kColumnCount));
    spans[0][0] = {1, 1};
    spans[0][1] = {1, kColumnCount - 1};
    for (int column : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        spans[1][column] = {2, 1};
    spans[1][kTxLed] = {1, 2};     // "Transpond"
    spans[1][kLedMode] = {1, 2};   // "Decode LED"
    spans[1][kAlertMode] = {1, 3}; // "Alert"
    spans[1][kFirstAcc] = {1, 4};  // "ACC Control"
    for (int column : {3, 4, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        spans[2][column] = {1, 1};
    return spans;
}

} // namespace

C5ToneSystemView3::C5ToneSystemView3(Byte* image, QWidget* parent)
    : FiveToneSystemPane(image, kFormId, kGridId, "5-Tone Decode", FiveToneDecodeHeadings(),
                         kFiveToneDecodeRecordCount, parent),
      model_(image, HasExtendedBeeps(image))
{
    Grid()->events.startDrag = [this](int&) { BeginRowDrag(); };
    Grid()->events.completeDrag = [](int&) { Tone5DragData.source = kTone5DragNone; };
    LoadGridColumnWidths(*Grid(), Tone5ViewSection(kTone5DecodeView));
    FillGrid();
}

void C5ToneSystemView3::BeginRowDrag()
{
    BeginFiveToneRowDrag(*Grid(), kTone5DragDecode);
}

FiveToneCellKind C5ToneSystemView3::CellKind(int column) const
{
    switch (column) {
    case kEntryNumber:
        return FiveToneCellKind::kNone;
    case kCode:
    case kTag:
        return FiveToneCellKind::kText;
    case kTranspondCode:
        return FiveToneCellKind::kPopup;
    case kAlertRepeat:
    case kAlertBeep:
        return FiveToneCellKind::kList;
    case kTxLed:
    case kAutoTx:
    case kEmergencyOff:
    case kEmergency:
    case kPttInhibit:
    case kStatusRequest:
        return FiveToneCellKind::kFlag;
    default:
        return FiveToneCellKind::kStep;
    }
}

std::string C5ToneSystemView3::CellText(int column, int record, bool* unlisted) const
{
    return model_.CellText(column, record, unlisted);
}

bool C5ToneSystemView3::StoreText(int column, int record, const std::string& text, bool userEdit)
{
    return model_.StoreText(column, record, text, userEdit);
}

bool C5ToneSystemView3::IsCellEditable(int column, int record) const
{
    return FiveToneDecodeModel::IsCellEditable(column, record);
}

bool C5ToneSystemView3::OpenPopup(int column, int record)
{
    if (column != kTranspondCode)
        return false;
    const std::vector<ST_DISPDATA> list = model_.ColumnList(column);
    const int current = FindOptionIndexByText(list.data(), model_.CellText(column, record));
    int chosen = 0;
    if (RunPopupDlg(chosen, FiveToneDecodeModel::TranspondCaption(record), list.data(), current,
                    MakeTextId(column, kEditorMode, kGridId)) != kIdOk)
        return false;
    if (chosen < 0 || chosen + 1 >= static_cast<int>(list.size()))
        return false;
    return model_.StoreChoice(column, record, list[static_cast<std::size_t>(chosen)].value);
}

std::string C5ToneSystemView3::SetCellComboList(int column)
{
    const std::vector<ST_DISPDATA> list = model_.ColumnList(column);
    const std::string text = list.empty() ? std::string() : MakeComboListText(list.data());
    Grid()->SetComboList(text);
    return text;
}

void C5ToneSystemView3::StartEdit(int gridRow, int column, bool& cancel)
{
    const int record = gridRow - FixedRows();
    if (column == kCode || column == kTag) {
        Grid()->SetEditMaxLength(kFiveToneCodeTextMax);
        Grid()->SetEditSelStart(0);
        Grid()->SetEditSelLength(kFiveToneCodeTextMax);
        return;
    }
    if (!model_.OffersDropDown(column, record)) {
        cancel = true;
        return;
    }
    Grid()->SetEditBackColor(0xFFFFFF);
    SetCellComboList(column);
}

int C5ToneSystemView3::FilterEditKey(int column, int key) const
{
    if (key == kGridKeyTab)
        return 0;
    if (column == kCode)
        return FilterFiveToneCodeKey(key);
    if (column == kTag && key >= 32)
        return g_activeTagCharRule->NormalizeChar(static_cast<TagChar>(key));
    return key;
}

std::string C5ToneSystemView3::RefusePaste(int column, const std::string& text) const
{
    return column == kCode ? FiveToneCodePasteRefusal("Decode Code", text) : std::string();
}

const ST_DISPDATA* C5ToneSystemView3::FlagTable(int /*column*/) const
{
    return InvertedFlagCellOptions;
}

const ST_DISPDATA* C5ToneSystemView3::FlagClipboardTable(int /*column*/) const
{
    return InvertedFlagClipboardOptions;
}

std::string& C5ToneSystemView3::GetHtmlCache()
{
    return HtmlCache;
}

bool& C5ToneSystemView3::GetHtmlCacheValid()
{
    return CacheValidFlag(HtmlCacheValid);
}

std::string C5ToneSystemView3::GetHtml(const Byte* /*image*/, bool* more, bool /*createWindow*/)
{
    const PrintGridView& grid = PrintGrid();
    auto printed = [&grid](int column) { return !grid.ColHidden(column); };
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        out += tone5sys::RenderHeaderRows(grid, DecodeSpans(), printed);
        for (int row = 0; row < grid.Rows() - grid.FixedRows(); ++row)
            out += tone5sys::RenderBodyRow(grid, row, printed,
                                           [this](int column) { return IsFlagColumn(column); });
    }
    if (more != nullptr)
        *more = false;
    return out;
}

QWidget* CreateFiveToneSystemView3(CDialogDmy& host)
{
    return new C5ToneSystemView3(host.image);
}

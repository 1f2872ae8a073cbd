#include "signal/fivetone/ui/FiveToneEncodeView.h"

#include "image/FiveToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"
#include "share/TagCharRule.h"
#include "share/ui/GridSupport.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal/fivetone/FiveToneSystemFlags.h"
#include "signal/fivetone/FiveToneSystemPrint.h"

#include <cstdlib>

using namespace tone5enc;

namespace {

std::string HtmlCache;
bool HtmlCacheValid = false;

} // namespace

std::string FiveToneCodePasteRefusal(const std::string& columnName, const std::string& text)
{
    switch (CheckFiveToneCodeText(text)) {
    case CodeTextError::kNotHex:
        return columnName + ": the code may hold only the digits 0-9 and A-F. The code is kept.";
    case CodeTextError::kTooLong:
        return columnName + ": the code may hold at most 8 digits. The code is kept.";
    default:
        return {};
    }
}

void BeginFiveToneRowDrag(CVSFlexGrid& grid, int source)
{
    Tone5DragData.Begin(source);
    for (int n = 0; n < grid.SelectedRows(); ++n) {
        const int row = grid.SelectedRow(n);
        const int place = row - grid.FixedRows();
        const std::string number = grid.TextMatrix(row, 0);
        if (place < 0 || place >= static_cast<int>(Tone5DragData.entries.size()) || number.empty())
            continue;
        // The group row's "Grp" holds no number and goes as 0, which no drop takes.
        Tone5DragData.entries[static_cast<std::size_t>(place)] =
            static_cast<std::uint8_t>(std::strtol(number.c_str(), nullptr, 10));
    }
}

C5ToneSystemView2::C5ToneSystemView2(Byte* image, QWidget* parent)
    : FiveToneSystemPane(image, kFormId, kGridId, "5-Tone Encode", FiveToneEncodeHeadings(),
                         kFiveToneEncodeEntryCount, parent),
      model_(image)
{
    Grid()->events.startDrag = [this](int&) { BeginRowDrag(); };
    Grid()->events.completeDrag = [](int&) { Tone5DragData.source = kTone5DragNone; };
    LoadGridColumnWidths(*Grid(), Tone5ViewSection(kTone5EncodeView));
    FillGrid();
}

void C5ToneSystemView2::BeginRowDrag()
{
    BeginFiveToneRowDrag(*Grid(), kTone5DragEncode);
}

FiveToneCellKind C5ToneSystemView2::CellKind(int column) const
{
    if (column == kCode || column == kTag)
        return FiveToneCellKind::kText;
    if (column == kMuteMode)
        return FiveToneCellKind::kStep;
    if (column >= kFirstFlag && column <= kLastInputDigit)
        return FiveToneCellKind::kFlag;
    return FiveToneCellKind::kNone;
}

std::string C5ToneSystemView2::CellText(int column, int record, bool* unlisted) const
{
    return model_.CellText(column, record, unlisted);
}

bool C5ToneSystemView2::StoreText(int column, int record, const std::string& text, bool /*userEdit*/)
{
    return model_.StoreText(column, record, text);
}

void C5ToneSystemView2::StartEdit(int /*gridRow*/, int /*column*/, bool& /*cancel*/)
{
    Grid()->SetEditMaxLength(kFiveToneCodeTextMax);
    Grid()->SetEditSelStart(0);
    Grid()->SetEditSelLength(kFiveToneCodeTextMax);
}

int C5ToneSystemView2::FilterEditKey(int column, int key) const
{
    if (key == kGridKeyTab)
        return 0;
    if (column == kCode)
        return FilterFiveToneCodeKey(key);
    if (column == kTag && key >= 32)
        return g_activeTagCharRule->NormalizeChar(static_cast<TagChar>(key));
    return key;
}

std::string C5ToneSystemView2::RefusePaste(int column, const std::string& text) const
{
    return column == kCode ? FiveToneCodePasteRefusal("Encode Code", text) : std::string();
}

const ST_DISPDATA* C5ToneSystemView2::FlagTable(int column) const
{
    return column >= kFirstInputDigit ? FlagCellOptions : InvertedFlagCellOptions;
}

const ST_DISPDATA* C5ToneSystemView2::FlagClipboardTable(int column) const
{
    return column >= kFirstInputDigit ? FlagClipboardOptions : InvertedFlagClipboardOptions;
}

std::string& C5ToneSystemView2::GetHtmlCache()
{
    return HtmlCache;
}

bool& C5ToneSystemView2::GetHtmlCacheValid()
{
    return CacheValidFlag(HtmlCacheValid);
}

namespace {

tone5sys::HeaderSpanTable EncodeSpans()
{
    tone5sys::HeaderSpanTable spans(3, std::vector<tone5sys::HeaderSpan>(kColumnCount));
    spans[0][0] = {1, 1};
    spans[0][1] = {1, kColumnCount - 1};
    for (int column = 0; column <= kLastFlag; ++column)
        spans[1][column] = {2, 1};
    spans[1][7] = {1, 2}; // "Trans"
    spans[1][8] = {0, 0};
    spans[1][kFirstInputDigit] = {1, 8};
    for (int column : {7, 8, 10, 11, 12, 13, 14, 15, 16, 17})
        spans[2][column] = {1, 1};
    return spans;
}

} // namespace

std::string C5ToneSystemView2::GetHtml(const Byte* /*image*/, bool* more, bool /*createWindow*/)
{
    const PrintGridView& grid = PrintGrid();
    auto printed = [&grid](int column) { return !grid.ColHidden(column); };
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        out += tone5sys::RenderHeaderRows(grid, EncodeSpans(), printed);
        for (int row = 0; row < grid.Rows() - grid.FixedRows(); ++row)
            out += tone5sys::RenderBodyRow(grid, row, printed,
                                           [this](int column) { return IsFlagColumn(column); });
    }
    if (more != nullptr)
        *more = false;
    return out;
}

QWidget* CreateFiveToneSystemView2(CDialogDmy& host)
{
    return new C5ToneSystemView2(host.image);
}

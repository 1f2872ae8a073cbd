#include "signal/mdc1200/ui/SelectableToneDlg.h"

#include "channel/ChannelDATA.h"
#include "channel/SubAudioCodes.h"
#include "frame/ui/PageTables.h"
#include "image/ChannelOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/FlexGridPrintView.h"
#include "share/ui/PageSupport.h"
#include "signal/mdc1200/SelectableToneCells.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr ControlRow kSelectableToneDlgControls[] = {
    {kIdcSelectableToneGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kSelectableToneDlgRows = kSelectableToneHeaderRows + 8;
constexpr int kTitleRow = 0;
constexpr int kHeaderRow = 1;

// The picker's texts: CTCSS in text group 11, DCS in 12; its caption table under its own id.
constexpr int kSelectableToneDlgCaptionTextGroup = 77;
constexpr int kSelectableToneDlgCaptionTextControl = 3901;
constexpr int kSelectableToneDlgCtcssTextGroup = 11;
constexpr int kSelectableToneDlgDcsTextGroup = 12;
// The picker's help topics follow the column it was opened from.
constexpr int kDecodeToneHelpGroup = 11;
constexpr int kEncodeToneHelpGroup = 12;

int EntryOf(int row)
{
    return row - kSelectableToneHeaderRows;
}

} // namespace

CSelectableToneDlg::CSelectableToneDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kSelectableToneDlgControls, kIdcSelectableToneGrid,
                   QStringLiteral("Selectable Tone"), parent),
      image_(image)
{
    SetupToneGrid();
}

void CSelectableToneDlg::SetupToneGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kSelectableToneCols);
    grid_->SetRows(kSelectableToneDlgRows);
    grid_->SetFixedRows(kSelectableToneHeaderRows);
    grid_->SetFixedCols(1);
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(kTitleRow, true);
    ControlGrid(SelectableToneColumnTable,
                {.firstRow = kSelectableToneHeaderRows, .lastRow = kSelectableToneDlgRows - 1}, *this)
        .LayOutColumns(kSelectableToneHeaderRows, [](int headerRow, int column, const char* text) {
            return LocalizeText(text, MakeTextId(headerRow + 1, kDialogId, column));
        });
    for (int col = 0; col < kSelectableToneCols; ++col) {
        grid_->SetColAlignment(col, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(col, kGridAlignCenterCenter);
    }
    for (int entry = 0; entry < 8; ++entry)
        grid_->SetTextMatrix(entry + kSelectableToneHeaderRows, 0, std::to_string(entry + 1));
    grid_->SetRedraw(true);
}

void CSelectableToneDlg::FillToneGrid()
{
    grid_->SetRedraw(false);
    for (int row = kSelectableToneHeaderRows; row < kSelectableToneDlgRows; ++row)
        for (int col = 1; col < kSelectableToneCols; ++col)
            grid_->SetTextMatrix(row, col, FormatToneCell(image_, col, EntryOf(row)));
    grid_->SetRedraw(true);
}

void CSelectableToneDlg::RedrawEntry(int entry)
{
    for (int col = 1; col < kSelectableToneCols; ++col)
        grid_->SetTextMatrix(entry + kSelectableToneHeaderRows, col, FormatToneCell(image_, col, entry));
}

void CSelectableToneDlg::OnInitGrid()
{
    FillToneGrid();
    grid_->SetRow(kSelectableToneHeaderRows);
    grid_->SetCol(1);
}

// --- The cells' rules
// ---------------------------------------------------------------------------------------

int CSelectableToneDlg::FilterEditKey(int /*row*/, int column, int key)
{
    const ToneKeyResult result =
        FilterToneCellKey(column, key, grid_->EditText(), grid_->EditSelStart(), grid_->EditSelLength());
    if (!result.editText.empty()) {
        grid_->SetEditText(result.editText);
        grid_->SetEditSelStart(static_cast<int>(result.editText.size()));
        grid_->SetEditSelLength(0);
    }
    return result.key;
}

void CSelectableToneDlg::CommitEdit(int row, int column)
{
    CommitToneCell(image_, column, EntryOf(row), grid_->TextMatrix(row, column));
    RedrawEntry(EntryOf(row));
}

// Space steps the tone's kind.
bool CSelectableToneDlg::StepCell(int row, int column)
{
    const bool stepped = CycleToneType(image_, column, EntryOf(row));
    RedrawEntry(EntryOf(row));
    return stepped;
}

bool CSelectableToneDlg::OpenPopup(int row, int column)
{
    return OpenTonePicker(column, EntryOf(row), row);
}

// F3 steps a DCS tone's polarity.
bool CSelectableToneDlg::OnCellKey(int row, int column, int key)
{
    if (key != Qt::Key_F3 || !CycleDcsPolarity(image_, column, EntryOf(row)))
        return false;
    RedrawEntry(EntryOf(row));
    return true;
}

std::string CSelectableToneDlg::CopyText(int row, int column)
{
    return grid_->TextMatrix(row, column);
}

void CSelectableToneDlg::PasteText(int row, int column, const std::string& text)
{
    PasteIntoToneCell(image_, column, EntryOf(row), text);
    RedrawEntry(EntryOf(row));
}

// The picker works on a copy that replaces the dialog's image only on OK.
bool CSelectableToneDlg::OpenTonePicker(int column, int entry, int row)
{
    const ToneCellKind kind = ToneCellKindOf(column);
    if (kind != ToneCellKind::Decode && kind != ToneCellKind::Encode)
        return false;
    const int list = ToneListOf(column);
    if (ReadSelectableTone(image_, list, entry, kind == ToneCellKind::Decode).type == kToneNone)
        return false;
    auto copy = std::make_unique<RadioImage>();
    std::copy(image_, image_ + kImageSize, copy->begin());
    CSelectableTone_SubAudioDlg picker(copy->data(), list, entry, column, this);
    if (picker.DoModal() == kIdOk) {
        std::copy(copy->begin(), copy->end(), image_);
        RedrawEntry(EntryOf(row));
    }
    return true;
}

// Every edit is stored as it is made; OK only ends a cell editor still open, storing that cell.
void CSelectableToneDlg::OnOK()
{
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing(false);
    EndDialog(kIdOk);
}

// --- Printing ---------------------------------------------------------------------------------------------

std::string CSelectableToneDlg::GetHtml(const Byte*, bool* more, bool createWindow)
{
    std::string out;
    if (createWindow) {
        CreateWindowForPrint();
        out += RenderPrintCaption();
    }
    const FlexGridPrintView view(*grid_);
    out += RenderTable(view, 0, kSelectableToneDlgRows - kSelectableToneHeaderRows, true);
    if (more != nullptr)
        *more = false;
    return out;
}

// The title row spans each list's three columns; the column titles follow one a column.
std::string CSelectableToneDlg::RenderHeaderRow(const PrintGridView& grid)
{
    std::string out;
    {
        HtmlTag tr(out, "tr");
        const auto cell = [&](int column, int span) {
            BorderlessHtmlTag th(out, "th", span > 1 ? "colspan=\"" + std::to_string(span) + "\"" : "");
            out += TextToHtml(grid.CellText(kTitleRow, column));
        };
        cell(0, 1);
        cell(1, 3);
        cell(4, 3);
    }
    {
        HtmlTag tr(out, "tr");
        for (int column = 0; column < kSelectableToneCols; ++column) {
            BorderlessHtmlTag th(out, "th");
            out += TextToHtml(grid.CellText(kHeaderRow, column));
        }
    }
    return out;
}

// --- The picker -------------------------------------------------------------------------------------------

CSelectableTone_SubAudioDlg::CSelectableTone_SubAudioDlg(Byte* image, int list, int entry, int column,
                                                         QWidget* parent)
    : CPopupDlg("", nullptr, -1, parent), image_(image), list_(list), entry_(entry), column_(column)
{
}

void CSelectableTone_SubAudioDlg::OnInitDialog()
{
    SaveOriginalTexts(SubAudioPickerTitleTable);
    LocalizeTable(SubAudioPickerTitleTable, MakeTextId(kSelectableToneDlgCaptionTextGroup, kPopupDialogId,
                                                       kSelectableToneDlgCaptionTextControl));
    const bool decode = ToneCellKindOf(column_) == ToneCellKind::Decode;
    const SelectableTone tone = ReadSelectableTone(image_, list_, entry_, decode);
    const bool dcs = tone.type == kToneDcsNormal || tone.type == kToneDcsInverted;
    const int side = decode ? 0 : 1;
    const int captionRow = tone.type == kToneCtcss ? side : dcs ? 2 + side : 0;
    caption = SubAudioPickerTitleTable[captionRow].text;
    helpGroup = decode ? kDecodeToneHelpGroup : kEncodeToneHelpGroup;

    rows_.clear();
    initialIndex = -1;
    if (tone.type == kToneCtcss || dcs) {
        languageGroup = dcs ? kSelectableToneDlgDcsTextGroup : kSelectableToneDlgCtcssTextGroup;
        for (int code : dcs ? DcsCodeList() : CtcssToneList()) {
            char text[16];
            if (dcs)
                std::snprintf(text, sizeof text, "%03o", code);
            else
                std::snprintf(text, sizeof text, "%4.1f", code / 10.0);
            rows_.push_back({code, text, ""});
        }
        const int shown = dcs ? std::clamp(tone.value, 0, 511) : std::clamp(tone.value, 600, 2541);
        rows_.push_back({kOptionTableEnd, "", ""});
        initialIndex = std::max(0, FindOptionIndex(rows_.data(), shown));
    } else {
        rows_.push_back({kOptionTableEnd, "", ""});
    }
    options = rows_.data();
    CPopupDlg::OnInitDialog();
}

// The kind is read again: a cell without a tone, or no choice, changes nothing.
void CSelectableTone_SubAudioDlg::OnOK()
{
    if (!IsSelectionValid() || rows_.size() <= 1) {
        EndDialog(kIdCancel);
        return;
    }
    const int position = Controls().GetDlgItemCurSel(kIdcPopupList);
    StorePickedTone(image_, column_, entry_, rows_[static_cast<std::size_t>(position)].value);
    EndDialog(kIdOk);
}

const PageTables& SelectableToneTables()
{
    static const PageTables tables{
        .name = "SelectableTone", .formId = kSelectableToneFormId, .controls = kSelectableToneDlgControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateSelectableToneDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CSelectableToneDlg>(image, parent);
}

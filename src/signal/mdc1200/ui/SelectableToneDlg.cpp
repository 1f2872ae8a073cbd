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

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>

namespace {

constexpr ControlRow kControls[] = {
    {kIdcSelectableToneGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr int kRows = kSelectableToneHeaderRows + 8;
constexpr int kTitleRow = 0;
constexpr int kHeaderRow = 1;
constexpr const char* kHeaderTexts[kSelectableToneCols] = {"No.", "TAG",    "Decode", "Encode",
                                                           "TAG", "Decode", "Encode"};

// The picker's texts: CTCSS in text group 11, DCS in 12; its caption table under its own id.
constexpr int kCaptionTextGroup = 77;
constexpr int kCaptionTextControl = 3901;
constexpr int kCtcssTextGroup = 11;
constexpr int kDcsTextGroup = 12;

// Grid actions as EditToneCell takes them.
int ActionOf(ToneCellAction action)
{
    return static_cast<int>(action);
}

int EntryOf(int row)
{
    return row - kSelectableToneHeaderRows;
}

bool IsEntryRow(int row)
{
    return row >= kSelectableToneHeaderRows && row < kRows;
}

} // namespace

CSelectableToneDlg::CSelectableToneDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kControls, kIdcSelectableToneGrid, QStringLiteral("Selectable Tone"), parent),
      image_(image)
{
    SetupToneGrid();
    ConnectGridEvents();
}

void CSelectableToneDlg::SetupToneGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kSelectableToneCols);
    grid_->SetRows(kRows);
    grid_->SetFixedRows(kSelectableToneHeaderRows);
    grid_->SetFixedCols(1);
    grid_->SetMergeCells(kGridMergeFixedOnly);
    grid_->SetMergeRow(kTitleRow, true);
    for (int col = 0; col < kSelectableToneCols; ++col) {
        const char* title = col == 0 ? " " : col <= 3 ? "Selectable Tone A" : "Selectable Tone B";
        grid_->SetTextMatrix(kTitleRow, col, LocalizeText(title, MakeTextId(1, kDialogId, col)));
        grid_->SetTextMatrix(kHeaderRow, col, LocalizeText(kHeaderTexts[col], MakeTextId(2, kDialogId, col)));
        grid_->SetColAlignment(col, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(col, kGridAlignCenterCenter);
        grid_->SetColWidth(col, SelectableToneColumnTable[col].width);
    }
    for (int entry = 0; entry < 8; ++entry)
        grid_->SetTextMatrix(entry + kSelectableToneHeaderRows, 0, std::to_string(entry + 1));
    grid_->SetRedraw(true);
}

void CSelectableToneDlg::FillToneGrid()
{
    grid_->SetRedraw(false);
    for (int row = kSelectableToneHeaderRows; row < kRows; ++row)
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

void CSelectableToneDlg::ConnectGridEvents()
{
    grid_->events.startEdit = [this](int row, int col, bool& cancel) {
        if (!IsEntryRow(row) || col <= 0 || !SelectableToneColumnTable[col].textEditable) {
            cancel = true;
            return;
        }
        const int length = SelectableToneColumnTable[col].maxLength;
        grid_->SetComboList("");
        grid_->SetEditMaxLength(length);
        grid_->SetEditSelStart(0);
        grid_->SetEditSelLength(length);
    };
    grid_->events.keyPressEdit = [this](int, int col, int& key) {
        const ToneKeyResult result =
            FilterToneCellKey(col, key, grid_->EditText(), grid_->EditSelStart(), grid_->EditSelLength());
        key = result.key;
        if (!result.editText.empty()) {
            grid_->SetEditText(result.editText);
            grid_->SetEditSelStart(static_cast<int>(result.editText.size()));
            grid_->SetEditSelLength(0);
        }
    };
    grid_->events.afterEdit = [this](int row, int col) {
        if (!IsEntryRow(row))
            return;
        CommitToneCell(image_, col, EntryOf(row), grid_->TextMatrix(row, col));
        RedrawEntry(EntryOf(row));
    };
}

bool CSelectableToneDlg::EditToneCell(int entry, int row, int column, int action)
{
    switch (static_cast<ToneCellAction>(action)) {
    case ToneCellAction::Edit:
        grid_->EditCell();
        return true;
    case ToneCellAction::CycleType: {
        // Every selected row steps, or the current one alone.
        std::vector<int> rows;
        for (int n = 0; n < grid_->SelectedRows(); ++n)
            if (IsEntryRow(grid_->SelectedRow(n)))
                rows.push_back(grid_->SelectedRow(n));
        if (rows.empty())
            rows.push_back(row);
        bool handled = false;
        for (int selected : rows) {
            handled = CycleToneType(image_, column, EntryOf(selected));
            RedrawEntry(EntryOf(selected));
        }
        return handled;
    }
    case ToneCellAction::Picker:
        return OpenTonePicker(column, entry, row);
    case ToneCellAction::None:
        break;
    }
    return false;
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

bool CSelectableToneDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = watched == grid_ && event->type() == QEvent::KeyPress && grid_->EditWindow() == 0;
    const bool doubleClick = watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick;
    const int row = grid_->Row();
    const int col = grid_->Col();
    if ((key || doubleClick) && IsEntryRow(row) && col > 0 && col < kSelectableToneCols) {
        const SelectableToneColumn& column = SelectableToneColumnTable[col];
        if (doubleClick)
            return EditToneCell(EntryOf(row), row, col, ActionOf(column.doubleClick)) ||
                   GridDialog::eventFilter(watched, event);
        const auto* press = static_cast<QKeyEvent*>(event);
        if (press->modifiers() == Qt::NoModifier || press->modifiers() == Qt::KeypadModifier) {
            switch (press->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                EditToneCell(EntryOf(row), row, col, ActionOf(column.enter));
                return true; // Enter on the grid never reaches the dialog's buttons
            case Qt::Key_Space:
                if (EditToneCell(EntryOf(row), row, col, ActionOf(column.space)))
                    return true;
                break;
            case Qt::Key_F3:
                if (CycleDcsPolarity(image_, col, EntryOf(row))) {
                    RedrawEntry(EntryOf(row));
                    return true;
                }
                break;
            default:
                break;
            }
        }
    }
    return GridDialog::eventFilter(watched, event);
}

// Every edit is stored as it is made; OK only ends a cell editor still open, storing that cell.
void CSelectableToneDlg::OnOK()
{
    if (grid_->EditWindow() != 0)
        grid_->FinishEditing(false);
    EndDialog(kIdOk);
}

void CSelectableToneDlg::OnEditCopy()
{
    CopyTextToClipboard(grid_->TextMatrix(grid_->Row(), grid_->Col()));
}

void CSelectableToneDlg::OnEditPaste()
{
    const int row = grid_->Row();
    if (!IsEntryRow(row))
        return;
    PasteIntoToneCell(image_, grid_->Col(), EntryOf(row), GetClipboardText());
    RedrawEntry(EntryOf(row));
}

int CSelectableToneDlg::GridHelpTopic() const
{
    return MakeTextId(0, kDialogId, kIdcSelectableToneGrid);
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
    out += RenderTable(view, 0, kRows - kSelectableToneHeaderRows, true);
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
    LocalizeTable(SubAudioPickerTitleTable,
                  MakeTextId(kCaptionTextGroup, kPopupDialogId, kCaptionTextControl));
    const bool decode = ToneCellKindOf(column_) == ToneCellKind::Decode;
    const SelectableTone tone = ReadSelectableTone(image_, list_, entry_, decode);
    const bool dcs = tone.type == kToneDcsNormal || tone.type == kToneDcsInverted;
    const int side = decode ? 0 : 1;
    const int captionRow = tone.type == kToneCtcss ? side : dcs ? 2 + side : 0;
    caption = SubAudioPickerTitleTable[captionRow].text;

    rows_.clear();
    initialIndex = -1;
    if (tone.type == kToneCtcss || dcs) {
        languageGroup = dcs ? kDcsTextGroup : kCtcssTextGroup;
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
        .name = "SelectableTone", .formId = kSelectableToneFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateSelectableToneDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CSelectableToneDlg>(image, parent);
}

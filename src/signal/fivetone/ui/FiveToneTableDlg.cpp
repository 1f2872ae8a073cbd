/*
 * Edits the tone frequencies and periods of the 5-tone formats in a grid that works directly on
 * the caller's image. The constructor lays out the headings, and OnInitGrid later fills the cells
 * from the image. Typed and pasted values both end in CommitCell, which stores the grid's text and
 * then shows the cell again from the image, so the grid displays what was really stored. OK
 * therefore has no cells left to save and only recalculates the decoder windows. Printing hands
 * out the grid in parts, with a page counter kept between calls.
 */
#include "signal/fivetone/ui/FiveToneTableDlg.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "download/DecoderWindows.h"
#include "frame/ui/GridDialogMenus.h"
#include "frame/ui/MenuBuilder.h"
#include "frame/ui/PageTables.h"
#include "image/EepromItems.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/FlexGridPrintView.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"

#include <array>
#include <cctype>

namespace {

constexpr ControlRow kFiveToneTableDlgControls[] = {
    {kIdcFiveToneTableGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

// A format's column: its cells are typed (a tone up to five digits); every key and click opens the editor.
constexpr GridColumn FormatColumn(const char* name)
{
    // The 5 is the length limit for the tone rows; PrepareEdit replaces it with a smaller one for
    // the two period rows.
    return {name, name, 720, nullptr, kGridCellText, 5, kGridActionEdit, kGridActionEdit, kGridActionEdit};
}

// The order matters: a column's position here is the column number handed to the table functions
// that read and store its cells.
const GridColumn kFiveToneTableDlgColumns[kTone5TableColumns] = {
    {kTone5TableHeaders[0], kTone5TableHeaders[0], 1440, nullptr, kGridCellNumber, 0, kGridActionNone,
     kGridActionNone, kGridActionNone},
    FormatColumn(kTone5TableHeaders[1]),
    FormatColumn(kTone5TableHeaders[2]),
    FormatColumn(kTone5TableHeaders[3]),
    FormatColumn(kTone5TableHeaders[4]),
    FormatColumn(kTone5TableHeaders[5]),
    FormatColumn(kTone5TableHeaders[6]),
    FormatColumn(kTone5TableHeaders[7]),
    FormatColumn(kTone5TableHeaders[8]),
    FormatColumn(kTone5TableHeaders[9]),
    FormatColumn(kTone5TableHeaders[10]),
    FormatColumn(kTone5TableHeaders[11]),
    FormatColumn(kTone5TableHeaders[12]),
    FormatColumn(kTone5TableHeaders[13]),
    FormatColumn(kTone5TableHeaders[14]),
    FormatColumn(kTone5TableHeaders[15]),
};
constexpr const char* kDigits = "0123456789ABCDEF";
constexpr int kPeriodCaptionsTextId = 3901;
constexpr int kRowsPerPrintPart = 30;

// F1 on the grid asks for the current row's topic: the sixteen tone rows share one, the two period rows
// have one each.
constexpr std::array<GridHelpPart, kTone5GapPeriodRow> FiveToneTableHelpParts()
{
    // Row 0 is the heading, so the part for row r sits in slot r - 1, and the last row's number is
    // also the array's size.
    std::array<GridHelpPart, kTone5GapPeriodRow> parts{};
    for (int row = 1; row < kTone5TonePeriodRow; ++row)
        parts[row - 1] = {kIdcFiveToneTableGrid,
                          row,
                          "Frequency",
                          "the rows 0 to F, one for each tone digit: the tone's frequency, in the column of "
                          "each 5-Tone format; the cell then shows the frequency the radio's tone word makes "
                          "of it, the nearest to the one typed",
                          &kTone5FrequencyEntry,
                          &Tone5TableEditableWords};
    parts[kTone5TonePeriodRow - 1] = {kIdcFiveToneTableGrid,
                                      kTone5TonePeriodRow,
                                      "Tone Prd(ms)",
                                      "the Tone Prd(ms) row: how long each tone of the format lasts; a new "
                                      "tone period also sets the gap period to 1.5 times it",
                                      &kTone5TonePeriodEntry,
                                      &Tone5TableEditableWords};
    parts[kTone5GapPeriodRow - 1] = {
        kIdcFiveToneTableGrid, kTone5GapPeriodRow,
        "Gap Prd(ms)",         "the Gap Prd(ms) row: the gap between the format's tones",
        &kTone5GapPeriodEntry, &Tone5TableEditableWords};
    return parts;
}
constexpr auto kFiveToneTableHelpParts = FiveToneTableHelpParts();

// Each caption alone: a table localised in place must outlive the program, and the dialog does not.
std::string PeriodCaption(const char* english)
{
    return LocalizeText(english, MakeTextId(0, kFiveToneTableFormId, kPeriodCaptionsTextId));
}

} // namespace

C5ToneTableDlg::C5ToneTableDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kFiveToneTableDlgControls, kIdcFiveToneTableGrid,
                   QStringLiteral("5-Tone Table"), parent),
      image_(image)
{
    // The base class has already made the grid by now, so it can be laid out here; the cell values
    // wait for OnInitGrid.
    InitGrid();
}

void C5ToneTableDlg::InitGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kTone5TableColumns);
    grid_->SetRows(kTone5TableRows);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    ControlGrid(kFiveToneTableDlgColumns,
                {.firstRow = 1, .lastRow = kTone5TableRows - 1, .clipboardNeedsGridFocus = true}, *this)
        .LayOutColumns(1);
    for (int column = 0; column < kTone5TableColumns; ++column) {
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
    }
    // Row 0 holds the headings, so each digit lands one row lower: digit 0 in row 1, digit 10 as
    // "A" in row 11.
    for (int digit = 0; digit < 16; ++digit)
        grid_->SetTextMatrix(digit + 1, 0, std::string(1, kDigits[digit]));
    grid_->SetTextMatrix(kTone5TonePeriodRow, 0, PeriodCaption("Tone Prd(ms)"));
    grid_->SetTextMatrix(kTone5GapPeriodRow, 0, PeriodCaption("Gap Prd(ms)"));
    grid_->SetRedraw(true);
}

void C5ToneTableDlg::OnInitControls()
{
    BuildMenu(kMenuKindPage, GridEditPopup(&MenuBar()));
}

void C5ToneTableDlg::OnInitGrid()
{
    // The column is hidden and not removed, so the columns after it keep the numbers by which
    // their values are read and stored.
    grid_->SetColHidden(kTp40Column, !IsTp40Offered(image_, g_accessLevel));
    FillGrid();
    grid_->SetRow(1);
    grid_->SetCol(1);
}

void C5ToneTableDlg::FillGrid()
{
    // Redrawing is held back while the cells are filled, so the grid is painted once at the end
    // and not after each change.
    grid_->SetRedraw(false);
    for (int row = 1; row < kTone5TableRows; ++row)
        for (int column = 1; column < kTone5TableColumns; ++column) {
            ShowCell(row, column);
            if (!IsCellEditable(row, column))
                grid_->SetCellRangeProperty(kGridCellBackColor, row, column, row, column,
                                            static_cast<int>(kTone5LockedCellColor));
        }
    grid_->SetRedraw(true);
}

void C5ToneTableDlg::ShowCell(int gridRow, int column)
{
    grid_->SetTextMatrix(gridRow, column, Tone5TableCellText(image_, gridRow, column));
}

bool C5ToneTableDlg::IsCellEditable(int gridRow, int column) const
{
    return IsTone5TableCellEditable(GetRadioType(image_), g_accessLevel, column, gridRow);
}

int C5ToneTableDlg::PrepareEdit(int gridRow, int /*column*/, int maxLength)
{
    return gridRow == kTone5TonePeriodRow ? 3 : gridRow == kTone5GapPeriodRow ? 4 : maxLength;
}

// Decides what a key does in the open editor. Backspace, Enter and Escape pass unchanged so that
// correcting, finishing and cancelling still work; Tab is dropped by returning 0; any other key is
// judged by the entry rules of the row.
int C5ToneTableDlg::FilterEditKey(int gridRow, int /*column*/, int key)
{
    if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
        return key;
    return key == kGridKeyTab ? 0 : TypedEntryKey(Tone5TableEntryOf(gridRow), key);
}

// Takes the text from the grid, so the new value must already be in the cell when this is called.
void C5ToneTableDlg::CommitCell(int gridRow, int column)
{
    const Tone5CommitResult result =
        CommitTone5TableCell(image_, gridRow, column, grid_->TextMatrix(gridRow, column));
    // Replaces the typed text with the value now in the image, which may differ after limiting and
    // conversion.
    ShowCell(gridRow, column);
    // Storing a tone period can change the gap period of the same format, so that cell, in the
    // same column, has to be shown again too.
    if (result.gapPeriodChanged)
        ShowCell(kTone5GapPeriodRow, column);
    // The warning comes last, so the cells already show the stored values while the message is
    // open.
    if (result.toneWordOverflow)
        ShowMessage(kMsgToneWordOverflow, "", kMbOk | kMbIconWarning);
}

std::string C5ToneTableDlg::CopyText(int gridRow, int column)
{
    return grid_->TextMatrix(gridRow, column);
}

// A paste is a whole number, stored as if typed.
void C5ToneTableDlg::PasteText(int gridRow, int column, const std::string& text)
{
    // The editor's key filter does not see pasted text, so this check takes its place; anything
    // but a whole number leaves the cell as it was.
    if (!IsWholeInteger(text))
        return;
    // The text goes into the cell first because CommitCell reads it from there.
    grid_->SetTextMatrix(gridRow, column, text);
    CommitCell(gridRow, column);
}

// The leading :: selects the shared free function; without it the call would find this member and
// recurse without end.
void C5ToneTableDlg::OnInitMenuPopup(QMenu* menu)
{
    ::OnInitMenuPopup(menu);
}

// The current row is part of the id, which is how F1 reaches the help part listed for that row.
int C5ToneTableDlg::GridHelpTopic() const
{
    return MakeTextId(grid_->Row(), kDialogId, kIdcFiveToneTableGrid);
}

// Every edit is already stored; the decoder windows follow the tones.
void C5ToneTableDlg::OnOK()
{
    // Recalculated from the image before the dialog closes, so the windows match the tones by the
    // time the caller gets the result.
    Calc5ToneDecodeWindows(image_);
    EndDialog(kIdOk);
}

// The image argument is ignored: the print shows the grid, which is filled from the image given to
// the constructor.
std::string C5ToneTableDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    return GetGridHtml(more, createWindow);
}

std::string C5ToneTableDlg::GetGridHtml(bool* more, bool firstCall)
{
    std::string out;
    // The first call of a print run must say so, because it alone creates the window, restarts the
    // page counter and adds the caption. Later calls carry on from the counter.
    if (firstCall) {
        CreateWindowForPrint();
        printPage_ = 0;
        out += RenderPrintCaption();
    }
    const FlexGridPrintView view(*grid_);
    // Fixed rows are left out of the count, so only data rows are shared out. With 18 data rows
    // and 30 to a part, the first part takes them all.
    const GridController::PrintChunk chunk =
        GridController::NthPrintChunk(printPage_, kRowsPerPrintPart, view.Rows() - view.FixedRows());
    out += RenderTable(view, chunk.first, chunk.count, true);
    ++printPage_;
    // The caller may pass null when it does not need to know whether another part follows.
    if (more != nullptr)
        *more = chunk.more;
    return out;
}

const PageTables& FiveToneTableTables()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const PageTables tables{.name = "FiveToneTable",
                                   .formId = kFiveToneTableFormId,
                                   .controls = kFiveToneTableDlgControls,
                                   .gridHelpParts = kFiveToneTableHelpParts};
    return tables;
}

// The caller owns the dialog, but the dialog only keeps a pointer to the image, so the image must
// outlive it.
std::unique_ptr<TableDialog> CreateFiveToneTableDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<C5ToneTableDlg>(image, parent);
}

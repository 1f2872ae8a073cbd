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

#include <algorithm>
#include <cctype>

namespace {

constexpr ControlRow kControls[] = {
    {kIdcFiveToneTableGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
};

constexpr const char* kHeaders[kTone5TableColumns] = {"No.",    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI",
                                                      "PDZVEI", "CCIR1", "CCIR2", "PCCIR", "EEA",   "EIA",
                                                      "TP40",   "NATEL", "USER1", "USER2"};
constexpr const char* kDigits = "0123456789ABCDEF";
constexpr int kLabelColumnWidth = 1440; // twips
constexpr int kFormatColumnWidth = 720;
constexpr int kPeriodCaptionsTextId = 3901;
constexpr int kRowsPerPrintPart = 30;
constexpr int kFirmwareVariantAus = 2;

// Each caption alone: a table localised in place must outlive the program, and the dialog does not.
std::string PeriodCaption(const char* english)
{
    return LocalizeText(english, MakeTextId(0, kFiveToneTableFormId, kPeriodCaptionsTextId));
}

} // namespace

C5ToneTableDlg::C5ToneTableDlg(Byte* image, QWidget* parent)
    : GridDialogOf(kDialogId, kControls, kIdcFiveToneTableGrid, QStringLiteral("5-Tone Table"), parent),
      image_(image)
{
    InitGrid();
    ConnectGridEvents();
}

void C5ToneTableDlg::InitGrid()
{
    grid_->SetRedraw(false);
    grid_->SetCols(kTone5TableColumns);
    grid_->SetRows(kTone5TableRows);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    for (int column = 0; column < kTone5TableColumns; ++column) {
        grid_->SetTextMatrix(0, column, kHeaders[column]);
        grid_->SetColAlignment(column, kGridAlignCenterCenter);
        grid_->SetFixedAlignment(column, kGridAlignCenterCenter);
        grid_->SetColWidth(column, column == 0 ? kLabelColumnWidth : kFormatColumnWidth);
    }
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

// The TP40 format exists only on the "AUS" firmware; above the normal level it is always shown.
void C5ToneTableDlg::OnInitGrid()
{
    const bool tp40 = g_accessLevel != kAccessNormal ||
                      GetEepromItem(kEepromFirmwareVariant, 0, image_, 0) == kFirmwareVariantAus;
    grid_->SetColHidden(kTp40Column, !tp40);
    FillGrid();
    grid_->SetRow(1);
    grid_->SetCol(1);
}

void C5ToneTableDlg::FillGrid()
{
    grid_->SetRedraw(false);
    for (int row = 1; row < kTone5TableRows; ++row)
        for (int column = 1; column < kTone5TableColumns; ++column) {
            ShowCell(row, column);
            if (!IsCellEditable(column, row))
                grid_->SetCellRangeProperty(kGridCellBackColor, row, column, row, column,
                                            static_cast<int>(kTone5LockedCellColor));
        }
    grid_->SetRedraw(true);
}

void C5ToneTableDlg::ShowCell(int gridRow, int column)
{
    grid_->SetTextMatrix(gridRow, column, Tone5TableCellText(image_, gridRow, column));
}

bool C5ToneTableDlg::IsCellEditable(int column, int gridRow) const
{
    return IsTone5TableCellEditable(GetRadioType(image_), g_accessLevel, column, gridRow);
}

void C5ToneTableDlg::ConnectGridEvents()
{
    grid_->events.startEdit = [this](int row, int col, bool& cancel) {
        if (col < 1 || !IsCellEditable(col, row)) {
            cancel = true;
            return;
        }
        grid_->SetEditMaxLength(row == kTone5TonePeriodRow ? 3 : row == kTone5GapPeriodRow ? 4 : 5);
        grid_->SetComboList("");
        grid_->SetEditSelStart(0);
        grid_->SetEditSelLength(5);
    };
    grid_->events.keyPressEdit = [](int, int, int& key) {
        if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
            return;
        if (key <= 0 || key >= 128 || std::isdigit(key) == 0)
            key = 0; // Tab and every other non-digit
    };
    grid_->events.afterEdit = [this](int row, int col) { CommitCell(row, col); };
}

void C5ToneTableDlg::CommitCell(int gridRow, int column)
{
    const Tone5CommitResult result =
        CommitTone5TableCell(image_, gridRow, column, grid_->TextMatrix(gridRow, column));
    ShowCell(gridRow, column);
    if (result.gapPeriodChanged)
        ShowCell(kTone5GapPeriodRow, column);
    if (result.toneWordOverflow)
        ShowMessage(kMsgToneWordOverflow, "", kMbOk | kMbIconWarning);
}

bool C5ToneTableDlg::OnGridAction()
{
    if (IsCellEditable(grid_->Col(), grid_->Row()))
        grid_->EditCell();
    return true;
}

void C5ToneTableDlg::OnEditCopy()
{
    if (grid_->hasFocus())
        CopyTextToClipboard(grid_->TextMatrix(grid_->Row(), grid_->Col()));
}

void C5ToneTableDlg::OnEditPaste()
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    if (!grid_->hasFocus() || !IsCellEditable(col, row))
        return;
    const std::string text = GetClipboardText();
    if (!IsWholeInteger(text))
        return;
    grid_->SetTextMatrix(row, col, text);
    CommitCell(row, col);
}

void C5ToneTableDlg::OnInitMenuPopup(QMenu* menu)
{
    ::OnInitMenuPopup(menu);
}

int C5ToneTableDlg::GridHelpTopic() const
{
    return MakeTextId(grid_->Row(), kDialogId, kIdcFiveToneTableGrid);
}

// Every edit is already stored; the decoder windows follow the tones.
void C5ToneTableDlg::OnOK()
{
    Calc5ToneDecodeWindows(image_);
    EndDialog(kIdOk);
}

std::string C5ToneTableDlg::GetHtml(const Byte* /*image*/, bool* more, bool createWindow)
{
    return GetGridHtml(more, createWindow);
}

std::string C5ToneTableDlg::GetGridHtml(bool* more, bool firstCall)
{
    std::string out;
    if (firstCall) {
        CreateWindowForPrint();
        printPage_ = 0;
        out += RenderPrintCaption();
    }
    const FlexGridPrintView view(*grid_);
    const int rowsLeft = view.Rows() - view.FixedRows() - printPage_ * kRowsPerPrintPart;
    out += RenderTable(view, view.FixedRows() + printPage_ * kRowsPerPrintPart,
                       std::clamp(rowsLeft, 0, kRowsPerPrintPart), true);
    ++printPage_;
    if (more != nullptr)
        *more = rowsLeft > kRowsPerPrintPart;
    return out;
}

const PageTables& FiveToneTableTables()
{
    static const PageTables tables{
        .name = "FiveToneTable", .formId = kFiveToneTableFormId, .controls = kControls};
    return tables;
}

std::unique_ptr<TableDialog> CreateFiveToneTableDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<C5ToneTableDlg>(image, parent);
}

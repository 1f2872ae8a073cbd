/*
 * Shows the EEPROM and flash bytes of the image as a hex grid, lets them be edited in place, and
 * moves the grid by page or by radio address. Body rows are the common unit: pages, radio
 * addresses and image offsets are each converted to or from them by small functions, so these must
 * agree on EEPROM rows first and flash rows after. Typed and pasted text both end in
 * StoreCellText, the one place that writes the image. The page edit and the spin drive each other,
 * with settingSpin_ breaking the loop. The jump dialog scrolls the view's grid directly and keeps
 * its last choice in a global.
 */
#include "frame/ui/HexViewDlg.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/HEditBase.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

// Values are radio addresses; the two digits before the colon of a flash block are its page.
ST_DISPDATA JumpBlockTable[] = {
    {0xE0000, "EE:Radio Information", ""},
    {0xE0040, "EE:Adjustment Data", ""},
    {0xE0080, "EE:Trimming Data", ""},
    {0xE0200, "EE:Backup Area", ""},
    {0xE0220, "EE:Set Mode Data", ""},
    {0xE0230, "EE:2Tone Backup", ""},
    {0xE0240, "EE:DTMF ANI Record", ""},
    {0xE0280, "EE:5Tone Backup", ""},
    {0xE0430, "EE:OPV-5 Backup", ""},
    {0xE0450, "EE:MDC1200 Backup", ""},
    {0xE04E0, "EE:Group Allocation", ""},
    {0xE0720, "EE:Scan List Allocation", ""},
    {0xE0820, "EE:Group Scan Allocation", ""},
    {0xE0830, "EE:Pri-2 CH", ""},
    {0xE0870, "EE:KR-TRUNK Entry", ""},
    {0xE0880, "EE:Group Status", ""},
    {0xE08E0, "EE:CB Channel", ""},
    {0x50000, "00:Radio Information", ""},
    {0x50050, "00:Hardware Parameter", ""},
    {0x500B0, "00:PLL Data", ""},
    {0x500F0, "00:FQ0801 Data", ""},
    {0x50200, "01:Hardware2 Parameter", ""},
    {0x50280, "01:Custom Type Code", ""},
    {0x502C0, "01:Vote Data", ""},
    {0x50300, "01:General", ""},
    {0x503B0, "01:Option", ""},
    {0x503C0, "01:Emergency", ""},
    {0x503E0, "01:Password", ""},
    {0x50400, "02:DTMF Speed Dial", ""},
    {0x50520, "02:DTMF ANI", ""},
    {0x50530, "02:DTMF Page", ""},
    {0x50600, "03:5Tone Encode Table", ""},
    {0x50800, "04:2Tone Encode Table", ""},
    {0x50880, "04:2_5Tone Table Data", ""},
    {0x50900, "04:2Tone Decode Table", ""},
    {0x50A00, "05:5Tone Decode Table", ""},
    {0x50E00, "07:2Tone Setting", ""},
    {0x50F00, "07:2Tone System", ""},
    {0x51000, "08:2Tone Decode-1", ""},
    {0x51200, "09:2Tone Encode-1", ""},
    {0x51400, "0A:5Tone Common", ""},
    {0x51600, "0B:5Tone Syatem-1", ""},
    {0x51A00, "0D:5Tone Decode Code-1", ""},
    {0x51E00, "0F:5Tone Encode Code-1", ""},
    {0x52200, "11:5Tone Status Code-0", ""},
    {0x52A00, "15:MDC1200 System", ""},
    {0x52C00, "16:MDC1200 Other", ""},
    {0x52E00, "17:MDC1200 Emergency", ""},
    {0x53000, "18:MDC1200 Call-1", ""},
    {0x57000, "38:Sub-Audio Filter Setting", ""},
    {0x57200, "39:Group Data-9", ""},
    {0x58000, "40:Scan Setup", ""},
    {0x58400, "42:Group Scan Setup", ""},
    {0x58600, "43:Scan List Data-1", ""},
    {0x59400, "4A:Group TAG Data", ""},
    {0x59800, "4C:Scan List TAG Data", ""},
    {0x59C00, "4E:CH Allocation", ""},
    {0x59C80, "4E:Group Allocation", ""},
    {0x59D00, "4E:Scan List Allocation", ""},
    {0x59E00, "4F:ADJ Data", ""},
    {0x5A000, "50:ADJ Backup", ""},
    {0x5A200, "51:LCD Tag", ""},
    {0x5A400, "52:Selectable Tone Table", ""},
    // Channel records: 32 channels of 64 bytes take four flash pages.
    {0x5B000, "58:CH Data-1", ""},
    {0x5B800, "5C:CH Data-33", ""},
    {0x5C000, "60:CH Data-65", ""},
    {0x5C800, "64:CH Data-97", ""},
    {0x5D000, "68:CH Data-129", ""},
    {0x5D800, "6C:CH Data-161", ""},
    {0x5E000, "70:CH Data-193", ""},
    {0x5E800, "74:CH Data-225", ""},
    {0x5F000, "78:CH Data-257", ""},
    {0x5F800, "7C:CH Data-289", ""},
    {0x60000, "80:CH Data-321", ""},
    {0x60800, "84:CH Data-353", ""},
    {0x61000, "88:CH Data-385", ""},
    {0x61800, "8C:CH Data-417", ""},
    {0x62000, "90:CH Data-449", ""},
    {0x62800, "94:CH Data-481", ""},
    {0x63000, "98:CH Data-513", ""},
    {0x63800, "9C:CH Data-545", ""},
    {0x64000, "A0:CH Data-577", ""},
    {0x64800, "A4:CH Data-609", ""},
    {0x65000, "A8:CH Data-641", ""},
    {0x65800, "AC:CH Data-673", ""},
    {0x66000, "B0:CH Data-705", ""},
    {0x66800, "B4:CH Data-737", ""},
    {0x67000, "B8:CH Data-769", ""},
    {0x67800, "BC:CH Data-801", ""},
    {0x68000, "C0:CH Data-833", ""},
    {0x68800, "C4:CH Data-865", ""},
    {0x69000, "C8:CH Data-897", ""},
    {0x69800, "CC:CH Data-929", ""},
    {0x6A000, "D0:CH Data-961", ""},
    {0x6A800, "D4:CH Data-993", ""},
    {kOptionTableEnd, "", ""},
};

std::span<const ST_DISPDATA> JumpBlocks()
{
    // Dropping exactly one row relies on the end row being the last and only one of its kind, so
    // new blocks go above it.
    return std::span<const ST_DISPDATA>(JumpBlockTable).first(std::size(JumpBlockTable) - 1);
}

FileDataJumpMemory g_fileDataJumpMemory;

namespace {

const char* const kPlacementSection = "BinaryEdit";
constexpr unsigned kPlacementFlags = kPlacementPosition | kPlacementSize;
constexpr int kByteColumns = kHexViewBytesPerRow;
constexpr int kLastPage = kHexViewFlashPages - 1;
// This value is also the spin's lowest position, where it stands for the EEPROM rows; the page
// edit shows it as "P".
constexpr int kNoPage = -1;
constexpr int kPageTextLimit = 2;
constexpr int kAddressTextLimit = 5;
// The minimum height is computed from this many body rows plus the header row.
constexpr int kShownRowsAtStart = 20;
constexpr int kCellMarginPixels = 12;

// The grid fills the window and grows with it; the page edit, its spin and the buttons sit on a line below.
constexpr ControlRow kFileDataControls[] = {
    {kIdcFileDataGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kIdcFileDataPage, ControlKind::EditPage, "", 1, 0, kNoGroup},
    {kIdcFileDataSpin, ControlKind::Custom, "", 1, 1, kNoGroup},
    {kIdcFileDataJump, ControlKind::PushButton, "Jump(&G)", 1, 2, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 3, kNoGroup},
};

constexpr ControlRow kFileDataJumpControls[] = {
    {kIdcJumpSelectBlock, ControlKind::RadioButton, "Select Block", 0, 0, kNoGroup},
    {kIdcJumpBlockCombo, ControlKind::Combo, "", 0, 1, kNoGroup},
    {kIdcJumpAddress, ControlKind::RadioButton, "Address", 1, 0, kNoGroup},
    {kIdcJumpAddressEdit, ControlKind::Edit, "", 1, 1, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 2, 1, kNoGroup},
};

// The page spin: a vertical scroll bar beside the page edit.
QWidget* MakeFileDataWidget(const ControlRow& row)
{
    return row.id == kIdcFileDataSpin ? new QScrollBar(Qt::Vertical) : nullptr;
}

// The page edit filters by its own class whatever the mode; the range is what the spin offers.
constexpr EditFieldDescriptor kPageEditRow = {kIdcFileDataPage, kPageTextLimit,     0,
                                              kLastPage,        kEditModeFrequency, 0};
// The range runs from the start of flash to the end of the EEPROM and so includes the gap between
// them. 0x70000 lies within it yet has no row, which is why OnOK still checks the address.
constexpr EditFieldDescriptor kAddressEditRow = {
    kIdcJumpAddressEdit, kAddressTextLimit, kFlashRadioAddress, kEepromRadioAddressEnd, kEditModeHex, 0};

// The view's keyboard commands, all with Ctrl.
struct Accelerator {
    int key;
    int command;
};
constexpr Accelerator kFileDataAccelerators[] = {
    {Qt::Key_G, kCmdFileDataJump},
    {Qt::Key_C, kCmdEditCopy},
    {Qt::Key_V, kCmdEditPaste},
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The address column, then one column of two hex digits per byte of the row; the widths follow the font.
constexpr GridColumn ByteColumn(const char* header)
{
    return {.header0 = header, .header1 = "", .width = 0, .kind = kGridCellText, .maxLength = 2};
}
// clang-format off
constexpr GridColumn kHexViewColumns[1 + kHexViewBytesPerRow] = {
    {.header0 = "Address", .header1 = "", .width = 0, .kind = kGridCellNumber},
    ByteColumn("0"), ByteColumn("1"), ByteColumn("2"), ByteColumn("3"),
    ByteColumn("4"), ByteColumn("5"), ByteColumn("6"), ByteColumn("7"),
    ByteColumn("8"), ByteColumn("9"), ByteColumn("A"), ByteColumn("B"),
    ByteColumn("C"), ByteColumn("D"), ByteColumn("E"), ByteColumn("F"),
};
// clang-format on

// "%02X" of every byte, made once: the fill writes 114,688 of them.
const std::array<std::string, 256>& ByteTexts()
{
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> made;
        // The braces build a string from two characters, the high digit and then the low one: 0x3C
        // gives '3' and 'C'.
        for (int value = 0; value < 256; ++value)
            made[static_cast<size_t>(value)] = {kHexDigits[value >> 4], kHexDigits[value & 0xF]};
        return made;
    }();
    return texts;
}

// "%05X" of an address below 0x100000.
std::string AddressText(int address)
{
    std::string text(5, '0');
    // Digits are filled from the right, four bits at a time, so leading zeros stay in place:
    // 0x50200 gives "50200" and 0x40 gives "00040". Bits above the fifth digit are lost.
    for (int i = 4; i >= 0; --i, address >>= 4)
        text[static_cast<size_t>(i)] = kHexDigits[address & 0xF];
    return text;
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// The number the text starts with, read as hexadecimal as strtoul does (blanks, an optional "0x"); 0 when
// it starts with none. Longer numbers keep their low bits.
std::uint32_t ReadHex(const std::string& text)
{
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string::npos)
        return 0;
    // Without this skip the loop below would stop at the "x" and read 0. A bare "0x" still gives
    // 0.
    if (text.compare(pos, 2, "0x") == 0 || text.compare(pos, 2, "0X") == 0)
        pos += 2;
    std::uint32_t value = 0;
    // Reading stops at the first character that is not a hex digit, so "3Z" gives 3. The value is
    // unsigned, so the shift of an overlong number just drops its high bits.
    for (; pos < text.size() && HexDigitValue(text[pos]) >= 0; ++pos)
        value = (value << 4) | static_cast<std::uint32_t>(HexDigitValue(text[pos]));
    return value;
}

// The whole text as a hexadecimal number; -1 when it is empty or holds anything else.
int ReadWholeHex(const std::string& text)
{
    // The limit of four digits keeps the result at 0xFFFF or less, so the int cannot overflow;
    // five or more digits give -1 even when all of them are valid.
    if (text.empty() || text.size() > 4)
        return -1;
    int value = 0;
    for (const char ch : text) {
        if (HexDigitValue(ch) < 0)
            return -1;
        value = value * 16 + HexDigitValue(ch);
    }
    return value;
}

// Read from the current access level at each call. It decides in FillGrid whether the grid becomes
// read-only, and after Shift+F9 whether the panes are refreshed.
bool CanEditImage()
{
    return g_accessLevel == kAccessEngineer || g_accessLevel == kAccessManufacture;
}

int FirstRowOfPage(int page)
{
    // Page 1 starts at row 256 + 32 = 288. The page must already be checked: -1 would give 224, a
    // row inside the EEPROM part.
    return kHexViewEepromRows + kHexViewRowsPerPage * page;
}

constexpr ComboTableRow kFileDataJumpCombos[] = {{kIdcJumpBlockCombo, JumpBlockTable}};

} // namespace

const PageTables& FileDataTables()
{
    static const PageTables tables{.name = "FileData",
                                   .formId = CFileDataDlg::kDialogId,
                                   .controls = kFileDataControls,
                                   .edits = std::span(&kPageEditRow, 1)};
    return tables;
}

const PageTables& FileDataJumpTables()
{
    static const PageTables tables{.name = "FileDataJump",
                                   .formId = CFileDataJumpDlg::kDialogId,
                                   .controls = kFileDataJumpControls,
                                   .combos = kFileDataJumpCombos,
                                   .edits = std::span(&kAddressEditRow, 1)};
    return tables;
}

std::unique_ptr<TableDialog> CreateFileDataDlg(std::uint8_t* image, QWidget* parent)
{
    // The empty function is allowed because StoreCellText tests it before calling.
    return std::make_unique<CFileDataDlg>(image, std::function<void()>(), parent);
}

// Both ranges include their end address, and the division drops the low digit, so every address of
// a row gives the same row. 0xE0043 gives row 4, 0x50200 gives 256 + 32 = 288, and 0x6AFFF gives
// 7167, the last body row.
int HexViewRowOfAddress(int radioAddress)
{
    if (radioAddress >= kEepromRadioAddress && radioAddress <= kEepromRadioAddressEnd)
        return (radioAddress - kEepromRadioAddress) / kHexViewBytesPerRow;
    if (radioAddress >= kFlashRadioAddress && radioAddress <= kFlashRadioAddressEnd)
        return kHexViewEepromRows + (radioAddress - kFlashRadioAddress) / kHexViewBytesPerRow;
    return -1;
}

// EEPROM rows count from image offset 0 and flash rows from kFlashBase: row 288, byte 3 is
// kFlashBase + 0x203. Nothing is checked here, so the caller must pass a row below
// kHexViewBodyRows and a byte index below 16.
int HexViewImageOffset(int bodyRow, int byteIndex)
{
    if (bodyRow < kHexViewEepromRows)
        return kHexViewBytesPerRow * bodyRow + byteIndex;
    return kFlashBase + kHexViewBytesPerRow * (bodyRow - kHexViewEepromRows) + byteIndex;
}

// --- The view ---------------------------------------------------------------------------------------------

CFileDataDlg::CFileDataDlg(Byte* image, std::function<void()> modified, QWidget* parent)
    : TableDialog(kDialogId, kFileDataControls, EnterKey::NeverCloses, &MakeFileDataWidget, parent),
      image_(image), modified_(std::move(modified)), grid_(Controls().GetGrid(kIdcFileDataGrid)),
      spin_(Controls().GetCustom<QScrollBar>(kIdcFileDataSpin))
{
    setWindowTitle(QStringLiteral("File Data"));
    setSizeGripEnabled(true);
    // Only the header row exists after this call; the body rows are added by FillGrid in
    // OnInitDialog.
    SetUpGrid();
    SetUpPageControls();
}

CFileDataDlg::~CFileDataDlg() = default;

HEditPage& CFileDataDlg::PageEdit()
{
    return *Controls().GetCustom<HEditPage>(kIdcFileDataPage);
}

// One header row and the address column stay in place; the 16 byte columns are as wide as two digits.
void CFileDataDlg::SetUpGrid()
{
    grid_->SetCols(1 + kByteColumns);
    grid_->SetRows(1);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    // With a single header row the body runs from grid row 1 to 7168, so the last row equals the
    // number of body rows. The dialog passes itself as the cell rules, which is how key filtering,
    // commits, copies and pastes come back to it.
    controller_ =
        new GridController(*grid_, kHexViewColumns, {.firstRow = 1, .lastRow = kHexViewBodyRows}, *this);
    controller_->LayOutColumns(1);
    // The column table gives every width as 0, so the real widths are measured here from the
    // grid's own font and set after the controller has laid out the columns.
    const QFontMetrics metrics(grid_->font());
    const int addressPixels = metrics.horizontalAdvance(QStringLiteral("00000")) + kCellMarginPixels;
    const int bytePixels = metrics.horizontalAdvance(QStringLiteral("00")) + kCellMarginPixels;
    grid_->SetColWidth(0, grid_->PixelsToTwips(addressPixels));
    for (int col = 1; col <= kByteColumns; ++col) {
        grid_->SetColWidth(col, grid_->PixelsToTwips(bytePixels));
        grid_->SetColAlignment(col, kGridAlignCenterCenter);
    }
    grid_->SetFixedAlignment(0, kGridAlignCenterCenter);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * grid_->frameWidth();
    // The sum of all columns, the vertical scroll bar and the frame, so a row's 16 bytes fit
    // without scrolling sideways. FixSizeLimits later builds the window's size on this minimum.
    grid_->setMinimumWidth(addressPixels + kByteColumns * bytePixels + scrollBar + frame);
    grid_->setMinimumHeight(grid_->TwipsToPixels(grid_->RowHeight(0)) * (kShownRowsAtStart + 1) + frame);
    // Lets eventFilter see the grid's key presses before the grid does.
    grid_->installEventFilter(this);
}

// The spin steps through the pages and the page edit follows it, and the other way round.
void CFileDataDlg::SetUpPageControls()
{
    spin_->setRange(kNoPage, kLastPage);
    spin_->setPageStep(1);
    // Without tracking, dragging the handle reports a position only on release, so the grid does
    // not run through every page on the way.
    spin_->setTracking(false);
    spin_->setFixedHeight(PageEdit().sizeHint().height());
    PageEdit().setFixedWidth(QFontMetrics(PageEdit().font()).horizontalAdvance(QStringLiteral("WWW")));
    // A spin move only writes the page edit; the text change then scrolls the grid in
    // OnPageTextChanged. Both ways of choosing a page therefore share one path to the grid.
    connect(spin_, &QScrollBar::valueChanged, this, [this](int position) { OnSpinMoved(position); });
    connect(&PageEdit(), &QLineEdit::textChanged, this, [this] { OnPageTextChanged(); });
}

// Gives back the key to use, or 0 for one that has no place in a byte cell. Backspace, Enter and
// Escape pass unchanged, and letters become capitals, so 'a' is entered as 'A'.
int CFileDataDlg::FilterEditKey(int /*row*/, int /*column*/, int key)
{
    if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
        return key;
    // The test against 128 must come before the cast: a code such as 0x141 would be cut to 0x41
    // and pass as 'A'.
    return key < 128 && HexDigitValue(static_cast<char>(key)) >= 0 ? std::toupper(key) : 0;
}

// The typed text is read back from the cell itself, so this must run once the grid has put it
// there. StoreCellText then writes the cell again in its two-digit form.
void CFileDataDlg::CommitEdit(int row, int column)
{
    StoreCellText(row, column, grid_->TextMatrix(row, column));
}

std::string CFileDataDlg::CopyText(int row, int column)
{
    return grid_->TextMatrix(row, column);
}

void CFileDataDlg::PasteText(int row, int column, const std::string& text)
{
    PasteIntoCell(row, column, text);
}

void CFileDataDlg::OnInitDialog()
{
    LocalizeDialog(*this, kFileDataControls, kDialogId, 0);
    PageEdit().SetFieldDescriptor(kPageEditRow);
    // The limits must be taken before the stored placement is applied: adjustSize would throw away
    // a restored height, and the minimum has to come from the natural size.
    FixSizeLimits();
    ApplyStoredPlacement();
    // The body rows must exist before ShowBodyRow can select one of them further down.
    FillGrid();
    // The guard keeps OnSpinMoved from writing the page edit. With the default of -1 the spin
    // rests at its EEPROM position while the edit gets no text.
    settingSpin_ = true;
    spin_->setValue(m_nInitialPage);
    settingSpin_ = false;
    if (m_nInitialPage >= 0 && m_nInitialPage <= kLastPage) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", m_nInitialPage);
        PageEdit().SetText(text);
        // The scroll is asked for directly because OnPageTextChanged ignores text set while the
        // dialog is not visible.
        ShowBodyRow(FirstRowOfPage(m_nInitialPage));
    }
}

// The window may grow taller than it opened, never narrower, wider or shorter.
void CFileDataDlg::FixSizeLimits()
{
    adjustSize();
    const QSize initial = size();
    setMinimumSize(initial);
    // Minimum and maximum width are now equal, which fixes the width and leaves only the height
    // free to grow.
    setMaximumWidth(initial.width());
}

void CFileDataDlg::ApplyStoredPlacement()
{
    // Without a stored placement the dialog opens centred over its owner.
    RestoreWindowPlacement(kPlacementSection, this, kPlacementFlags, 0, 0);
}

void CFileDataDlg::FillGrid()
{
    const int fixedRows = grid_->FixedRows();
    const int fixedCols = grid_->FixedCols();
    const int byteCols = std::min(grid_->Cols() - fixedCols, kByteColumns);
    const auto& byteTexts = ByteTexts();
    grid_->SetRows(fixedRows + kHexViewBodyRows);
    // Redrawing is off while 7168 rows of 17 cells are written, and must be switched on again at
    // the end.
    grid_->SetRedraw(false);
    for (int row = 0; row < kHexViewBodyRows; ++row) {
        // One offset per row is enough, since the 16 bytes of a row lie next to each other in the
        // image; the address column is derived from the same offset.
        const int first = HexViewImageOffset(row, 0);
        grid_->SetTextMatrix(fixedRows + row, 0, AddressText(RadioAddressOf(first)));
        for (int byte = 0; byte < byteCols; ++byte)
            grid_->SetTextMatrix(fixedRows + row, fixedCols + byte, byteTexts[image_[first + byte]]);
    }
    // This stops pasting as well as typing, because PasteIntoCell asks the grid whether it is
    // editable.
    if (!CanEditImage())
        grid_->SetEditable(0);
    grid_->SetRedraw(true);
}

// Only byte cells hold image bytes: an edit or paste anywhere else (the address column, the header) would
// land before the image, so it is refused.
bool CFileDataDlg::StoreCellText(int row, int col, const std::string& text)
{
    const int bodyRow = row - grid_->FixedRows();
    const int byteIndex = col - grid_->FixedCols();
    if (bodyRow < 0 || bodyRow >= kHexViewBodyRows || byteIndex < 0 || byteIndex >= kByteColumns ||
        col >= grid_->Cols())
        return false;
    const int offset = HexViewImageOffset(bodyRow, byteIndex);
    // Any text yields a byte: an empty cell or one without hex digits stores 0, "5" stores 0x05,
    // and a longer paste such as "1234" keeps its low byte, 0x34.
    const Byte value = static_cast<Byte>(ReadHex(text) & 0xFF);
    // Compared before the write, so entering the value a byte already has does not report a
    // change.
    const bool changed = image_[offset] != value;
    image_[offset] = value;
    // Shows the byte actually stored, so "a" turns into "0A" and a longer paste is cut to two
    // digits.
    grid_->SetTextMatrix(row, col, ByteTexts()[value]);
    if (changed && modified_)
        modified_();
    return true;
}

// A paste does not go through the grid's own cell editing, so the read-only state has to be tested
// here.
bool CFileDataDlg::PasteIntoCell(int row, int col, const std::string& text)
{
    return grid_->Editable() != 0 && StoreCellText(row, col, text);
}

void CFileDataDlg::OnAcceleratorCommand(int commandId, bool gridHasFocus)
{
    switch (commandId) {
    case kCmdFileDataJump:
        OnJump();
        break;
    case kCmdEditCopy:
        if (gridHasFocus)
            controller_->Copy();
        break;
    case kCmdEditPaste:
        if (gridHasFocus)
            controller_->Paste();
        break;
    default:
        break;
    }
}

bool CFileDataDlg::TranslateAccelerator(QKeyEvent* event, bool gridHasFocus)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+G is not taken as a jump.
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    for (const Accelerator& accelerator : kFileDataAccelerators) {
        if (event->key() == accelerator.key) {
            OnAcceleratorCommand(accelerator.command, gridHasFocus);
            return true;
        }
    }
    return false;
}

// Keys the grid gets while it has the focus; the grid would copy a cell its own way otherwise.
bool CFileDataDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        TranslateAccelerator(static_cast<QKeyEvent*>(event), true))
        return true;
    return TableDialog::eventFilter(watched, event);
}

bool CFileDataDlg::PreTranslateMessage(QKeyEvent* event)
{
    return TranslateAccelerator(event, false);
}

void CFileDataDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcFileDataJump && event == ControlEvent::Clicked)
        OnJump();
}

void CFileDataDlg::OnJump()
{
    // The dialog is given the grid and moves it before it closes, so there is no result to read
    // here.
    CFileDataJumpDlg jump(grid_, this);
    jump.DoModal();
}

void CFileDataDlg::ShowBodyRow(int bodyRow)
{
    const int row = grid_->FixedRows() + bodyRow;
    grid_->SetCol(grid_->FixedCols());
    grid_->SetRow(row);
    grid_->SetTopRow(row);
}

// Texts the page edit's own filling writes while the window is being set up move nothing.
void CFileDataDlg::OnPageTextChanged()
{
    if (!isVisible())
        return;
    const std::string text = PageEdit().Text();
    int position = kNoPage;
    // Tested before the number is read, because "P" is not a hex digit and would be turned away
    // below.
    if (text == "P") {
        ShowBodyRow(0);
    } else {
        position = ReadWholeHex(text);
        // Empty, unfinished or too large text leaves the grid and the spin where they are; "D7" is
        // the last page taken and "D8" is ignored.
        if (position < 0 || position > kLastPage)
            return;
        ShowBodyRow(FirstRowOfPage(position));
    }
    // Without the guard the spin would answer by rewriting the edit during typing: the "1" of "1A"
    // would become "01" before the "A" could follow.
    settingSpin_ = true;
    spin_->setValue(position);
    settingSpin_ = false;
}

void CFileDataDlg::OnSpinMoved(int position)
{
    if (settingSpin_)
        return;
    char text[8];
    // For position -1 this prints a run of F digits, cut to fit the buffer, and the next line uses
    // "P" in its place.
    std::snprintf(text, sizeof text, "%02X", position);
    PageEdit().SetText(position < 0 ? std::string("P") : std::string(text));
}

void CFileDataDlg::done(int result)
{
    // Saved before the base class ends the dialog, and whatever the result is.
    SaveWindowPlacement(kPlacementSection, this, kPlacementFlags);
    TableDialog::done(result);
}

// --- The jump dialog --------------------------------------------------------------------------------------

CFileDataJumpDlg::CFileDataJumpDlg(CVSFlexGrid* grid, QWidget* parent)
    : TableDialog(kDialogId, kFileDataJumpControls, EnterKey::IsOk, parent), grid_(grid)
{
    setWindowTitle(QStringLiteral("Jump"));
}

HEditBase& CFileDataJumpDlg::AddressEdit()
{
    return *Controls().GetCustom<HEditBase>(kIdcJumpAddressEdit);
}

void CFileDataJumpDlg::OnInitDialog()
{
    AddressEdit().SetFieldDescriptor(kAddressEditRow);
    LocalizeDialog(*this, kFileDataJumpControls, kDialogId, 0);
    const bool blockMode = g_fileDataJumpMemory.mode == 1;
    Controls().CheckDlgButton(blockMode ? kIdcJumpSelectBlock : kIdcJumpAddress, kBstChecked);
    EnableModeControls(blockMode);
    // The table is a shared, writable array that outlives the dialog, so its texts are saved
    // before LocalizeTable works on it.
    SaveOriginalTexts(JumpBlockTable);
    LocalizeTable(JumpBlockTable, MakeTextId(0, kDialogId, kIdcJumpBlockCombo));
    // The remembered number is a combo row but is used as a table index, so the combo must list
    // the blocks in table order with none left out.
    const int row = g_fileDataJumpMemory.blockRow;
    // JumpBlocks leaves out the end row, so neither a missing selection (-1) nor the end row is
    // taken for a block.
    const bool known = row >= 0 && row < static_cast<int>(JumpBlocks().size());
    FillComboFromOptions(Controls().GetComboBox(kIdcJumpBlockCombo), JumpBlockTable,
                         known ? JumpBlockTable[row].value : kOptionTableEnd);
    char text[16];
    std::snprintf(text, sizeof text, "%05X", g_fileDataJumpMemory.address);
    AddressEdit().SetText(text);
}

void CFileDataJumpDlg::EnableModeControls(bool blockMode)
{
    Controls().EnableDlgItem(kIdcJumpBlockCombo, blockMode);
    Controls().EnableDlgItem(kIdcJumpAddressEdit, !blockMode);
}

void CFileDataJumpDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event == ControlEvent::Clicked &&
        (controlId == kIdcJumpSelectBlock || controlId == kIdcJumpAddress)) {
        // Just one of the two inputs is enabled at a time, matching the radio button that was
        // clicked.
        EnableModeControls(controlId == kIdcJumpSelectBlock);
    } else if (controlId == kIdcJumpAddressEdit && event == ControlEvent::KillFocus) {
        PadEditWithZeros(AddressEdit());
        AddressEdit().ClampValue();
    }
}

// An address the view does not show keeps the dialog open; what was chosen is remembered all the same.
void CFileDataJumpDlg::OnOK()
{
    const bool blockMode = Controls().IsDlgButtonChecked(kIdcJumpSelectBlock) == kBstChecked;
    int address = kOptionTableEnd;
    if (blockMode) {
        ComboControl* combo = Controls().GetComboBox(kIdcJumpBlockCombo);
        address = GetComboSelValue(combo, JumpBlockTable);
        g_fileDataJumpMemory.blockRow = combo->GetCurSel();
    } else {
        // Text without hex digits reads as 0, which lies in neither memory range, so the row check
        // below turns it away.
        address = static_cast<int>(ReadHex(AddressEdit().Text()));
        g_fileDataJumpMemory.address = address;
    }
    g_fileDataJumpMemory.mode = blockMode ? 1 : 0;
    const int bodyRow = HexViewRowOfAddress(address);
    if (bodyRow < 0)
        return;
    // For 0x50203 the body row is 288 and the grid row 289. The column is 1 + 3 = 4; the remainder
    // can be taken from the whole address because both memory ranges start at a multiple of 16.
    const int row = grid_->FixedRows() + bodyRow;
    grid_->SetTopRow(row);
    grid_->SetRow(row);
    grid_->SetCol(grid_->FixedCols() + address % kHexViewBytesPerRow);
    EndDialog(kIdOk);
}

// --- Opening from the panes -------------------------------------------------------------------------------

bool RunHexViewOnShiftF9(const QKeyEvent& event, Byte* image)
{
    // False leaves the key to the caller; in start mode 0 the shortcut does not exist.
    if (event.key() != Qt::Key_F9 || event.modifiers() != Qt::ShiftModifier || g_startMode == 0)
        return false;
    int result = kIdCancel;
    {
        const QWidget* focus = QApplication::focusWidget();
        // The window is noted before the view opens and takes the focus; the active window stands
        // in when no widget has it. At the end of the block the view is destroyed first and this
        // object after it, both before the panes are refreshed.
        FocusReturn back(focus != nullptr ? focus->window() : QApplication::activeWindow());
        CFileDataDlg view(image, &MarkDocumentModified);
        result = view.DoModal();
    }
    // The edits are already in the image and the document already marked by now; the result only
    // decides whether the other views are redrawn.
    if (result == kIdOk && CanEditImage())
        RefreshDocumentViews();
    return true;
}

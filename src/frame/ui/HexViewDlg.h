#pragma once
// The hex view of the data image, a service tool: every byte of the EEPROM and of flash pages 0x00-0xD7 as
// a hex dump in a grid, 16 bytes a row behind the row's radio address. In the Engineer and Manufacture
// Modes bytes can be typed over or pasted, each change going straight into the image it was given; in every
// other mode the view is read-only. A companion dialog scrolls it to a named block or a typed address.

#include "frame/CommandIds.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/GridController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CVSFlexGrid;
class HEditBase;
class HEditPage;
class QKeyEvent;
class QScrollBar;
struct PageTables;

enum FileDataControls : int {
    kIdcFileDataGrid = 1013,
    kIdcFileDataJump = 1154,
    kIdcFileDataPage = 2301,
    kIdcFileDataSpin = 2701,
};

enum FileDataJumpControls : int {
    kIdcJumpSelectBlock = 1070,
    kIdcJumpAddress = 1071,
    kIdcJumpBlockCombo = 2101,
    kIdcJumpAddressEdit = 2301,
};

// The view's own accelerator command; its copy and paste are the main menu's kCmdEditCopy and
// kCmdEditPaste.
enum FileDataCommands : int {
    kCmdFileDataJump = 32883,
};

// What the view shows: EEPROM rows first, then the flash pages up to 0xD7.
constexpr int kHexViewBytesPerRow = 16;
constexpr int kHexViewEepromRows = kEepromSize / kHexViewBytesPerRow;     // 256
constexpr int kHexViewFlashPages = 0xD8;                                  // pages 0x00-0xD7
constexpr int kHexViewRowsPerPage = kFlashPageSize / kHexViewBytesPerRow; // 32
constexpr int kHexViewBodyRows = kHexViewEepromRows + kHexViewFlashPages * kHexViewRowsPerPage; // 7168

// Radio address ranges a jump can reach.
constexpr int kEepromRadioAddress = 0xE0000;
constexpr int kEepromRadioAddressEnd = 0xE0FFF;
constexpr int kFlashRadioAddress = 0x50000;
constexpr int kFlashRadioAddressEnd = 0x6AFFF;

// Named blocks of the radio's memory, value = radio address, ended by -1. Texts are language keys.
extern ST_DISPDATA JumpBlockTable[];
// The blocks of the table, without its end row.
std::span<const ST_DISPDATA> JumpBlocks();

// The body row that shows the radio address, or -1 when the view does not show it.
int HexViewRowOfAddress(int radioAddress);
// The image offset of a byte of a body row.
int HexViewImageOffset(int bodyRow, int byteIndex);

// What the jump dialog remembers from one opening to the next, for the whole run.
struct FileDataJumpMemory {
    int mode = 1; // 1 block, 0 address
    int blockRow = 0;
    int address = 0;
};
extern FileDataJumpMemory g_fileDataJumpMemory;

// The grid's cells are the image's bytes behind the grid controller: a byte cell takes two hex digits, typed
// or pasted; the address column only numbers the rows.
class CFileDataDlg : public TableDialog, private GridCellRules {
public:
    static constexpr int kDialogId = 604;

    // The image is edited in place and not owned; `modified` is told after each byte that an edit or a
    // paste changed.
    explicit CFileDataDlg(Byte* image, std::function<void()> modified = {}, QWidget* parent = nullptr);
    ~CFileDataDlg() override;

    CVSFlexGrid& Grid() { return *grid_; }
    QScrollBar& Spin() { return *spin_; }

    // Writes every row from the image (also the refresh after the image changed).
    void FillGrid();
    // Runs an accelerator's command; copy and paste act only when the grid has the focus.
    void OnAcceleratorCommand(int commandId, bool gridHasFocus);
    void OnJump();
    // A paste into one cell: the text is stored as the cell's byte. False when the grid is read-only or
    // the cell holds no image byte.
    bool PasteIntoCell(int row, int col, const std::string& text);

    int m_nInitialPage = -1; // when 0 or more, the view opens at that flash page

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void SetUpPageControls();
    void SetUpGrid();
    void FixSizeLimits();
    void ApplyStoredPlacement();
    bool TranslateAccelerator(QKeyEvent* event, bool gridHasFocus);
    bool StoreCellText(int row, int col, const std::string& text);
    void OnPageTextChanged();
    void OnSpinMoved(int position);
    void ShowBodyRow(int bodyRow);
    HEditPage& PageEdit();

    // GridCellRules.
    bool IsCellEditable(int /*row*/, int /*column*/) const override { return true; }
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;

    Byte* image_;
    std::function<void()> modified_;
    CVSFlexGrid* grid_;
    GridController* controller_ = nullptr;
    QScrollBar* spin_;
    bool settingSpin_ = false;
};

class CFileDataJumpDlg : public TableDialog {
public:
    static constexpr int kDialogId = 605;

    explicit CFileDataJumpDlg(CVSFlexGrid* grid, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void EnableModeControls(bool blockMode);
    HEditBase& AddressEdit();

    CVSFlexGrid* grid_;
};

// The view's and the jump dialog's tables, for the page registry.
const PageTables& FileDataTables();
const PageTables& FileDataJumpTables();
// The view on an image it edits in place, told of no change.
std::unique_ptr<TableDialog> CreateFileDataDlg(std::uint8_t* image, QWidget* parent);

// Shift+F9 of the docked panes. In a service start mode it runs the hex view on the image (the document's),
// gives the focus back and, after OK in a mode that can edit, has every pane show the image again. True
// when the key was taken (the pane then consumes it).
bool RunHexViewOnShiftF9(const QKeyEvent& event, Byte* image);

// The hex view driven as a person would: jumping by block, address, page edit and spin, typing over and
// pasting bytes, copying cells, in each service mode. Checks the image bytes and where the grid shows.
#include "frame/ui/HexViewDlg.h"

#include "app/ui/MainInfoDlg.h"
#include "core/ProgramGlobals.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kGuard = 64; // bytes kept on both sides of the image to catch writes outside it
// A value unlike zero, so a stray write that clears memory beside the image shows up in Changed()
// as well.
constexpr Byte kGuardByte = 0xA5;

// Pads with zeros up to the asked width and uses upper-case digits, but never cuts a longer value:
// Hex(5, 2) gives "05" and Hex(0x50200, 5) gives "50200". The grid's texts are compared with this
// form, so a change of case or padding here breaks most checks.
std::string Hex(int value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Sends a press without a release. sendEvent delivers at once and doesn't take ownership, so the
// event can live on the stack and its effects can be checked as soon as this returns.
void SendKey(QWidget* target, int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
}

// Qt's key codes for digits and letters equal their upper-case character codes, while the text
// keeps the case as typed: 'f' goes out as key F with text "f".
void Type(QWidget* target, const std::string& characters)
{
    for (const char c : characters)
        SendKey(target, QChar(c).toUpper().unicode(), QString(QChar(c)));
}

// Holds an image between two guard zones and a copy of its starting state. A test opens the view
// through Open(), acts on it in the steps, then asks Changed() which bytes differ. The view works
// on the fixture's own buffer, so edits stay visible after the dialog has closed.
class HexView : public testing::Test {
protected:
    void SetUp() override { ResetImage(); }
    // Can be called again within a test to start a new case from a fresh image. It also puts the
    // access back to Manufacture Mode, so a case that needs another level must call SetAccess
    // afterwards; modifiedCalls isn't reset here.
    void ResetImage()
    {
        buffer.assign(kGuard + kImageSize + kGuard, kGuardByte);
        // Neighbouring bytes differ (3, 10, 17, ...), which exposes a shift by one column. The
        // pattern repeats after 256 bytes, so offsets 0x0000 and 0x1000 both hold 3 and only the
        // address column tells such rows apart.
        for (int i = 0; i < kImageSize; ++i)
            image()[i] = static_cast<Byte>(i * 7 + 3);
        // The copy must be taken after the fill, since Changed() counts each difference from it as
        // an edit.
        before.assign(buffer.begin(), buffer.end());
        // The jump dialog's memory is global and would otherwise carry the last choice of one test
        // into the next.
        g_fileDataJumpMemory = {};
        SetAccess(kAccessManufacture, kAccessManufacture);
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so the values found at construction are put back for
        // whatever test runs next.
        g_accessLevel = savedAccess;
        g_startMode = savedStart;
        // A dialog that ran while no responder was in place to answer it makes the test fail here.
        EXPECT_TRUE(TakeUnansweredModalRuns().empty());
    }

    // Skips the front guard; valid offsets run from 0 to kImageSize - 1. The pointer stays good
    // only until the buffer is assigned again.
    Byte* image() { return buffer.data() + kGuard; }
    static void SetAccess(int level, int startMode)
    {
        g_accessLevel = level;
        g_startMode = startMode;
    }

    // Opens the view, shown as a person sees it, runs the steps and presses the button.
    int Open(const std::function<void(CFileDataDlg&)>& steps, int button = kIdOk, int initialPage = -1)
    {
        CFileDataDlg view(image(), [this] { ++modifiedCalls; });
        view.m_nInitialPage = initialPage;
        // The responder plays the user: DoModal() calls it, the steps run while the dialog is up,
        // and the returned button ends it. It must exist before DoModal() is called and stay in
        // scope until that returns.
        ScopedModalResponder responder(ModalKind::Dialog, CFileDataDlg::kDialogId, [&](const ModalRequest&) {
            view.show();
            // An ASSERT that fails inside the steps leaves only the steps; the dialog is still
            // closed with the button and the test goes on after Open().
            steps(view);
            return button;
        });
        return view.DoModal();
    }

    // Offsets (in the image's own numbering; negative before it) whose byte differs from the start.
    std::vector<int> Changed() const
    {
        std::vector<int> changed;
        // Buffer index 64 is image offset 0, and index 63, the last byte of the front guard, comes
        // out as -1.
        for (size_t i = 0; i < buffer.size(); ++i)
            if (buffer[i] != before[i])
                changed.push_back(static_cast<int>(i) - kGuard);
        return changed;
    }

    // Counts from the first row below the header, so 0 is the row of address E0000.
    static int BodyRow(CVSFlexGrid& grid) { return grid.Row() - grid.FixedRows(); }

    std::vector<Byte> buffer;
    std::vector<Byte> before;
    int modifiedCalls = 0;
    // Initialised when the fixture is constructed, which is before SetUp() overwrites the globals;
    // reading them in SetUp() after ResetImage() would save the wrong values.
    int savedAccess = g_accessLevel;
    int savedStart = g_startMode;
};

// Answers the jump dialog with the steps, then the buttons in turn (it may stay open after OK).
int Jump(CFileDataDlg& view, const std::function<void(ControlPane&)>& steps,
         std::vector<int> buttons = {kIdOk}, int* asked = nullptr)
{
    // Counts the answers given so far; it picks the next button and becomes the return value.
    size_t next = 0;
    ScopedModalResponder responder(ModalKind::Dialog, CFileDataJumpDlg::kDialogId,
                                   [&](const ModalRequest& r) {
                                       // The fields are filled in only the first time the dialog
                                       // asks. When it asks again after a refused OK, they still
                                       // hold what was typed.
                                       if (next == 0)
                                           steps(*r.controls);
                                       if (asked != nullptr)
                                           ++*asked;
                                       // The last button repeats once the list is used up. With
                                       // {OK, Cancel} the answers are OK, Cancel, Cancel and so
                                       // on, so a jump that is meant to be refused needs Cancel at
                                       // the end, or OK would be given again without end.
                                       return buttons[std::min(next++, buttons.size() - 1)];
                                   });
    view.OnJump();
    return static_cast<int>(next);
}

TEST_F(HexView, ShowsEveryRowWithItsRadioAddressAndBytes)
{
    struct Case {
        int bodyRow;
        const char* address;
        int firstOffset;
    };
    // The first 256 rows show the 0x1000 bytes at E0000, and the rest start again at 50000. Body
    // row 288 is 32 rows past that switch: address 50000 + 32 * 16 = 50200, image offset 0x1000 +
    // 0x200 = 0x1200.
    const Case cases[] = {
        {0, "E0000", 0x0000},   {255, "E0FF0", 0x0FF0},   {256, "50000", 0x1000},
        {288, "50200", 0x1200}, {7167, "6AFF0", 0x1BFF0},
    };
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        // 256 rows for the radio's E0000 area plus 6912 for the flash make 7168 rows of 16 bytes,
        // or 0x1C000 bytes.
        ASSERT_EQ(grid.Rows(), grid.FixedRows() + 7168);
        ASSERT_EQ(grid.Cols(), grid.FixedCols() + 16);
        for (const Case& c : cases) {
            const int row = grid.FixedRows() + c.bodyRow;
            EXPECT_EQ(grid.TextMatrix(row, 0), c.address) << c.bodyRow;
            for (int byte = 0; byte < 16; ++byte)
                EXPECT_EQ(grid.TextMatrix(row, grid.FixedCols() + byte),
                          Hex(image()[c.firstOffset + byte], 2))
                    << c.address << " +" << byte;
        }
        // A refresh after the image changed shows the new byte.
        image()[0x1BFFF] = 0x5A;
        // The grid holds texts of its own, so a byte changed behind its back appears only after a
        // refill. The last cell is used because a fill that stops one short would miss it.
        view.FillGrid();
        EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, grid.Cols() - 1), "5A");
    });
}

TEST_F(HexView, JumpBlockTextsNameThePageOfTheirAddress)
{
    for (const ST_DISPDATA& row : JumpBlocks()) {
        // Where a row has a second text, that one carries the page prefix.
        const std::string prefix = row.text2.empty() ? row.text : row.text2;
        // Guards the substr and page comparison below, which rely on two characters before the
        // colon.
        ASSERT_EQ(prefix[2], ':') << prefix;
        // A flash page has 512 bytes, so a block at 50600 is on page (0x50600 - 0x50000) / 512 = 3
        // and its text must begin with "03".
        if (prefix.starts_with("EE:"))
            EXPECT_TRUE(row.value >= 0xE0000 && row.value <= 0xE0FFF) << prefix;
        else
            EXPECT_EQ(prefix.substr(0, 2), Hex((row.value - 0x50000) / 512, 2)) << prefix;
    }
    // The table has one entry more than JumpBlocks() returns: an end mark whose value is -1.
    EXPECT_EQ(JumpBlockTable[JumpBlocks().size()].value, -1);
}

TEST_F(HexView, EveryJumpBlockLandsOnItsRow)
{
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        for (int i = 0; i < static_cast<int>(JumpBlocks().size()); ++i) {
            // The same index is used for the table and for the combo box, so this also checks that
            // the combo lists the blocks in table order.
            const int address = JumpBlockTable[i].value;
            Jump(view, [&](ControlPane& jump) {
                jump.CheckDlgButton(kIdcJumpSelectBlock, kBstChecked);
                jump.SetDlgItemCurSel(kIdcJumpBlockCombo, i);
            });
            const int row = grid.FixedRows() + HexViewRowOfAddress(address);
            EXPECT_EQ(grid.Row(), row) << JumpBlockTable[i].text;
            // A jump to a block must bring its row to the top of the grid, not merely into view.
            EXPECT_EQ(grid.TopRow(), row) << JumpBlockTable[i].text;
            // A block needn't begin on a row boundary; the low hex digit of its address gives the
            // byte column, while the row's own address has that digit cleared.
            EXPECT_EQ(grid.Col(), grid.FixedCols() + address % 16) << JumpBlockTable[i].text;
            EXPECT_EQ(grid.TextMatrix(row, 0), Hex(address & ~0xF, 5)) << JumpBlockTable[i].text;
        }
    });
}

TEST_F(HexView, JumpByAddressGoesToTheRowAndByteColumn)
{
    struct Case {
        const char* typed;
        int bodyRow;
        int byte;
    };
    // 503B5 splits into 50000, row 0x3B and byte 5, and the flash rows begin at body row 256. The
    // other cases are the first and last addresses of the two areas.
    const Case cases[] = {
        {"503B5", 256 + 0x3B, 5}, {"E0000", 0, 0}, {"E0FFF", 255, 15}, {"6AFFF", 7167, 15}, {"50000", 256, 0},
    };
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        for (const Case& c : cases) {
            Jump(view, [&](ControlPane& jump) {
                jump.CheckDlgButton(kIdcJumpAddress, kBstChecked);
                jump.SetDlgItemText(kIdcJumpAddressEdit, c.typed);
            });
            EXPECT_EQ(BodyRow(grid), c.bodyRow) << c.typed;
            EXPECT_EQ(grid.Col(), grid.FixedCols() + c.byte) << c.typed;
            // Only visibility is asked for here, because 6AFFF lies on the last row, which has no
            // rows below it to fill the grid if it stood at the top.
            EXPECT_TRUE(grid.RowIsVisible(grid.Row())) << c.typed;
        }
    });
}

TEST_F(HexView, AnAddressOutsideTheViewKeepsTheJumpDialogOpen)
{
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        // Each address is one step outside an area: 6B000 follows 6AFFF, E1000 follows E0FFF, and
        // 4FFFF comes just before 50000.
        for (const char* typed : {"6B000", "E1000", "4FFFF"}) {
            int asked = 0;
            Jump(
                view,
                [&](ControlPane& jump) {
                    jump.CheckDlgButton(kIdcJumpAddress, kBstChecked);
                    jump.SetDlgItemText(kIdcJumpAddressEdit, typed);
                },
                {kIdOk, kIdcCancelButton}, &asked);
            EXPECT_EQ(asked, 2) << typed; // OK left it open, Cancel closed it
            EXPECT_EQ(BodyRow(grid), 0) << typed;
        }
    });
    // The address typed last is remembered although it was refused, whereas the mode is still 0
    // although the address button was checked in each jump.
    EXPECT_EQ(g_fileDataJumpMemory.mode, 0);
    EXPECT_EQ(g_fileDataJumpMemory.address, 0x4FFFF);
}

TEST_F(HexView, TheJumpDialogOpensWithWhatWasUsedLast)
{
    // The jumps build on each other: each one checks what the one before left behind and then
    // changes it, so their order matters.
    Open([&](CFileDataDlg& view) {
        Jump(view, [](ControlPane& jump) {
            EXPECT_EQ(jump.IsDlgButtonChecked(kIdcJumpSelectBlock), kBstChecked);
            EXPECT_TRUE(jump.IsDlgItemEnabled(kIdcJumpBlockCombo));
            EXPECT_FALSE(jump.IsDlgItemEnabled(kIdcJumpAddressEdit));
            jump.SetDlgItemCurSel(kIdcJumpBlockCombo, 40);
        });
        Jump(view, [](ControlPane& jump) {
            EXPECT_EQ(jump.GetDlgItemCurSel(kIdcJumpBlockCombo), 40);
            jump.SetDlgItemCurSel(kIdcJumpBlockCombo, 0); // "EE:Radio Information"
        });
        EXPECT_EQ(BodyRow(view.Grid()), 0);
        Jump(view, [](ControlPane& jump) {
            EXPECT_EQ(jump.GetDlgItemText(kIdcJumpBlockCombo), "EE:Radio Information");
            // The click swaps which of the two fields is enabled, and the next two checks look at
            // that.
            jump.ClickDlgButton(kIdcJumpAddress);
            EXPECT_FALSE(jump.IsDlgItemEnabled(kIdcJumpBlockCombo));
            EXPECT_TRUE(jump.IsDlgItemEnabled(kIdcJumpAddressEdit));
            jump.SetDlgItemText(kIdcJumpAddressEdit, "59C85");
        });
        Jump(view, [](ControlPane& jump) {
            EXPECT_EQ(jump.IsDlgButtonChecked(kIdcJumpAddress), kBstChecked);
            EXPECT_EQ(jump.GetDlgItemText(kIdcJumpAddressEdit), "59C85");
        });
    });
}

TEST_F(HexView, PageEditAndSpinScrollToAFlashPage)
{
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        ControlPane& controls = view.Controls();
        // Setting the text is enough to scroll; no Enter is sent. Page D7 begins at 50000 + 0xD7 *
        // 0x200 = 6AE00 and is the last page of the flash.
        controls.SetDlgItemText(kIdcFileDataPage, "D7");
        EXPECT_EQ(grid.TopRow(), grid.Row());
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "6AE00");
        EXPECT_EQ(view.Spin().value(), 0xD7);
        // D8 would begin at 6B000, just past the flash, and G is no hex digit. Such input leaves
        // the grid where it was.
        for (const char* ignored : {"D8", "FF", "G"}) {
            controls.SetDlgItemText(kIdcFileDataPage, ignored);
            EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "6AE00") << ignored;
        }
        // P names the E0000 area, which lies before flash page 00; the spin counts it as -1.
        controls.SetDlgItemText(kIdcFileDataPage, "P");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "E0000");
        EXPECT_EQ(grid.TopRow(), grid.FixedRows());
        EXPECT_EQ(view.Spin().value(), -1);
        // The spin's arrow away from the start moves one page on and writes its number.
        view.Spin().triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(controls.GetDlgItemText(kIdcFileDataPage), "00");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "50000");
        view.Spin().triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(controls.GetDlgItemText(kIdcFileDataPage), "P");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "E0000");
    });
}

TEST_F(HexView, AnInitialPageOpensTheViewThere)
{
    Open(
        [&](CFileDataDlg& view) {
            // Page 3 begins at 50000 + 3 * 0x200 = 50600, and the page edit must show the same
            // page as two digits.
            EXPECT_EQ(view.Grid().TextMatrix(view.Grid().Row(), 0), "50600");
            EXPECT_EQ(view.Controls().GetDlgItemText(kIdcFileDataPage), "03");
        },
        kIdOk, 3);
}

TEST_F(HexView, TypingOverAByteChangesExactlyThatImageByte)
{
    struct Case {
        int level;
        int address;
        const char* typed;
        Byte stored;
    };
    const Case cases[] = {
        {kAccessEngineer, 0xE0000, "3f", 0x3F},
        {kAccessManufacture, 0x50000, "xa5", 0xA5}, // the x is dropped
        {kAccessManufacture, 0x6AFFF, "c", 0x0C},
    };
    for (const Case& c : cases) {
        // Must come before SetAccess, because it sets the access to Manufacture Mode itself.
        ResetImage();
        SetAccess(c.level, c.level);
        modifiedCalls = 0;
        // Turns a radio address into an image offset: E0000 gives 0, 50000 gives 0x1000, and 6AFFF
        // gives 0x1BFFF, the last byte.
        const int offset = c.address >= 0xE0000 ? c.address - 0xE0000 : 0x1000 + c.address - 0x50000;
        const int result = Open([&](CFileDataDlg& view) {
            CVSFlexGrid& grid = view.Grid();
            const int row = grid.FixedRows() + HexViewRowOfAddress(c.address);
            grid.SetRow(row);
            grid.SetCol(grid.FixedCols() + c.address % 16);
            // The first character goes to the grid and opens the cell editor, which takes the
            // rest. Even the x of "xa5" has to open it, although it doesn't end up in the byte.
            Type(&grid, std::string(1, c.typed[0]));
            auto* editor = grid.viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            // For "c" this is an empty string, so nothing more is typed and the single digit is
            // stored as 0C.
            Type(editor, std::string(c.typed + 1));
            SendKey(editor, Qt::Key_Return);
            EXPECT_FALSE(view.HasEnded()); // Enter ends the cell edit, not the view
            SendKey(&grid, Qt::Key_Return);
            EXPECT_FALSE(view.HasEnded());
            EXPECT_EQ(grid.TextMatrix(row, grid.Col()), Hex(c.stored, 2));
        });
        EXPECT_EQ(result, kIdOk);
        EXPECT_EQ(Changed(), std::vector<int>{offset}) << c.typed;
        EXPECT_EQ(image()[offset], c.stored) << c.typed;
        // One finished edit must report one change, not one for each key.
        EXPECT_EQ(modifiedCalls, 1) << c.typed;
    }
}

TEST_F(HexView, PasteStoresTheLowByteOfTheClipboardText)
{
    struct Case {
        const char* clipboard;
        Byte stored;
    };
    // "1234" keeps only its low byte, text without hex digits counts as 0, and a trailing line
    // break is ignored. All cases go to one cell, and each value differs from the one before it,
    // so a paste that did nothing would be noticed.
    const Case cases[] = {{"3f", 0x3F}, {"1234", 0x34}, {"zz", 0x00}, {"7\n", 0x07}};
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        // Body row 300 is row 44 of the flash, hence the offset 0x1000 + 16 * 44 + 2.
        grid.SetRow(grid.FixedRows() + 300);
        grid.SetCol(grid.FixedCols() + 2);
        const int offset = 0x1000 + 16 * 44 + 2;
        for (const Case& c : cases) {
            ASSERT_TRUE(CopyTextToClipboard(c.clipboard));
            SendKey(&grid, Qt::Key_V, {}, Qt::ControlModifier);
            EXPECT_EQ(image()[offset], c.stored) << c.clipboard;
            EXPECT_EQ(grid.TextMatrix(grid.Row(), grid.Col()), Hex(c.stored, 2)) << c.clipboard;
        }
    });
    EXPECT_EQ(Changed(), std::vector<int>{0x1000 + 16 * 44 + 2});
}

// The address column and the header hold no image byte: what is typed or pasted there must not land in
// the image, nor before it.
TEST_F(HexView, EditsAndPastesOutsideTheByteCellsChangeNothing)
{
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        ASSERT_TRUE(CopyTextToClipboard("77"));
        // Two address cells, one in each area, then two header cells: the corner and the one above
        // the first byte column or address column's neighbour.
        const int cells[][2] = {{grid.FixedRows(), 0}, {grid.FixedRows() + 256, 0}, {0, 0}, {0, 1}};
        for (const auto& cell : cells) {
            // Raised directly, so the handler is tested with these cells whether or not the grid
            // would let a person edit them.
            grid.events.afterEdit(cell[0], cell[1]);
            EXPECT_FALSE(view.PasteIntoCell(cell[0], cell[1], "77")) << cell[0] << "," << cell[1];
        }
        EXPECT_EQ(grid.TextMatrix(grid.FixedRows(), 0), "E0000");
    });
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(modifiedCalls, 0);
}

TEST_F(HexView, NormalModesCannotEditButCanCopy)
{
    const int startModes[] = {0, 3, 4}; // normal, serial-number and ship start
    for (const int startMode : startModes) {
        SetAccess(kAccessNormal, startMode);
        Open([&](CFileDataDlg& view) {
            CVSFlexGrid& grid = view.Grid();
            EXPECT_EQ(grid.Editable(), 0);
            grid.SetRow(grid.FixedRows() + 1);
            grid.SetCol(grid.FixedCols() + 3);
            SendKey(&grid, Qt::Key_C, {}, Qt::ControlModifier);
            EXPECT_EQ(GetClipboardText(), Hex(image()[16 + 3], 2));
            SendKey(&grid, Qt::Key_V, {}, Qt::ControlModifier);
            Type(&grid, "4");
            EXPECT_EQ(grid.EditWindow(), 0);
        });
        // The image isn't reset between the start modes, so a change made under one of them would
        // also show in the later ones.
        EXPECT_TRUE(Changed().empty()) << startMode;
    }
    EXPECT_EQ(modifiedCalls, 0);
}

TEST_F(HexView, CopyTakesTheCurrentCellOnlyFromTheGrid)
{
    Open([&](CFileDataDlg& view) {
        CVSFlexGrid& grid = view.Grid();
        grid.SetRow(grid.FixedRows() + 257);
        grid.SetCol(grid.FixedCols() + 15);
        // A known text in the clipboard makes it visible that the first Ctrl+C copied nothing.
        ASSERT_TRUE(CopyTextToClipboard("none"));
        SendKey(view.Controls().GetWidget(kIdOk), Qt::Key_C, {}, Qt::ControlModifier);
        EXPECT_EQ(GetClipboardText(), "none"); // the grid did not have the focus
        SendKey(&grid, Qt::Key_C, {}, Qt::ControlModifier);
        EXPECT_EQ(GetClipboardText(), Hex(image()[0x1000 + 16 + 15], 2));
    });
}

TEST_F(HexView, CtrlGOpensTheJumpDialogAndCancelKeepsEdits)
{
    const int result = Open(
        [&](CFileDataDlg& view) {
            CVSFlexGrid& grid = view.Grid();
            ASSERT_TRUE(CopyTextToClipboard("00"));
            SendKey(&grid, Qt::Key_V, {}, Qt::ControlModifier);
            // This responder is nested in the one from Open(); the dialog id tells them apart. It
            // has to be in place before Ctrl+G is sent, since the jump dialog is answered during
            // that call.
            ScopedModalResponder jump(
                ModalKind::Dialog, CFileDataJumpDlg::kDialogId, [](const ModalRequest& r) {
                    r.controls->SetDlgItemCurSel(kIdcJumpBlockCombo, 17); // "00:Radio Information"
                    return kIdOk;
                });
            SendKey(&grid, Qt::Key_G, {}, Qt::ControlModifier);
            EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "50000");
        },
        kIdCancel);
    EXPECT_EQ(result, kIdCancel);
    // Pasted bytes go straight into the image, so closing with Cancel doesn't take them back.
    EXPECT_EQ(Changed(), std::vector<int>{0});
}

TEST_F(HexView, TheWindowOnlyGrowsTaller)
{
    Open([&](CFileDataDlg& view) {
        const QSize initial = view.size();
        view.resize(initial.width() + 100, initial.height() + 100);
        // The wider size is refused while the extra height is accepted; below, the initial height
        // turns out to be the minimum.
        EXPECT_EQ(view.size(), QSize(initial.width(), initial.height() + 100));
        view.resize(initial.width() - 50, initial.height() - 50);
        EXPECT_EQ(view.size(), initial);
    });
}

TEST_F(HexView, ShiftF9OpensTheViewOnlyInAServiceStartMode)
{
    struct Case {
        int startMode;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {1, Qt::Key_F9, Qt::ShiftModifier, true},
        {3, Qt::Key_F9, Qt::ShiftModifier, true},
        {0, Qt::Key_F9, Qt::ShiftModifier, false},
        {1, Qt::Key_F9, Qt::NoModifier, false},
        {1, Qt::Key_F8, Qt::ShiftModifier, false},
        {4, Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        // The access level is set against the start mode on purpose of the check: start mode 3
        // opens the view even with normal access, and start mode 0 doesn't even with Engineer
        // access.
        SetAccess(c.startMode == 3 ? kAccessNormal : kAccessEngineer, c.startMode);
        int runs = 0;
        ScopedModalResponder responder(ModalKind::Dialog, CFileDataDlg::kDialogId, [&](const ModalRequest&) {
            ++runs;
            return kIdOk;
        });
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        // The return value tells whether the key was taken, and it must agree with whether the
        // dialog ran.
        EXPECT_EQ(RunHexViewOnShiftF9(key, image()), c.opens) << c.startMode << " " << c.key;
        EXPECT_EQ(runs, c.opens ? 1 : 0) << c.startMode << " " << c.key;
    }
}

TEST_F(HexView, TheMainInformationPaneOpensItOnShiftF9)
{
    SetAccess(kAccessEngineer, kAccessEngineer);
    CMainInfoDlg pane(image());
    int runs = 0;
    ScopedModalResponder responder(ModalKind::Dialog, CFileDataDlg::kDialogId, [&](const ModalRequest& r) {
        ++runs;
        const CVSFlexGrid* grid = r.controls->GetGrid(kIdcFileDataGrid);
        // The first flash byte is read from the grid while the dialog is up, which shows that the
        // pane passes its own image on to the view.
        EXPECT_EQ(grid->TextMatrix(grid->FixedRows() + 256, grid->FixedCols()), Hex(image()[0x1000], 2));
        return kIdOk;
    });
    SendKey(&pane, Qt::Key_F9, {}, Qt::ShiftModifier);
    EXPECT_EQ(runs, 1);
}

} // namespace

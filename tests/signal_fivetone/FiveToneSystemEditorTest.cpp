// The 5-Tone System editor's panes driven as a person does (keys, typed cells, pastes, drops, the Setup
// buttons), the editor's OK and Cancel through its page row, and its printout; checked on image bytes.

#include "signal/fivetone/ui/FiveToneDecodeView.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"
#include "signal/fivetone/ui/FiveToneSystemDialog.h"
#include "signal/fivetone/ui/FiveToneSystemView1.h"

#include "frame/CommandIds.h"
#include "frame/ui/DialogDmy.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"
#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"
#include "signal/fivetone/FiveToneSystemDrag.h"
#include "signal_fivetone/FiveToneSystemFixture.h"
#include "support/ActiveWindow.h"
#include "support/GridDrag.h"
#include "zone/ZoneGridDriver.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tone5_test;

namespace {

constexpr int kRow = 3; // the first data row

// True when the key was taken (by the column's action).
bool PressKey(CVSFlexGrid& grid, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
    return QApplication::sendEvent(&grid, &press);
}

// The rows as the row clipboard holds them.
std::string CopyRows(SystemGridView& view, const std::vector<int>& rows)
{
    return JoinGridRowsText(rows, view.Grid()->Cols(),
                            [&view](int row, int column) { return view.Model().CopyCellText(row, column); });
}

TEST(FiveToneSystemView, SetupButtonsSwitchTheModeAndTheColumnSet)
{
    auto image = MakeFiveToneImage();
    Set5ToneSetupMode(image->data(), 2);
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    CVSFlexGrid& grid = *view.Grid();
    EXPECT_TRUE(view.SetupButton(C5ToneSystemView1::kAdvancedButtonId)->isChecked());
    EXPECT_FALSE(grid.ColHidden(21));
    EXPECT_EQ(grid.Col(), 21);
    view.SetupButton(C5ToneSystemView1::kStandardButtonId)->click();
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 0);
    EXPECT_TRUE(grid.ColHidden(21));
    EXPECT_TRUE(grid.ColHidden(42));
    EXPECT_FALSE(grid.ColHidden(43));
    EXPECT_EQ(grid.Col(), 1);
}

// Pixels of the banner's text colour on the banner row, which is the one row of the grab painted in the
// banner's background colour at the grid's middle.
int BannerTextPixels(const QImage& shot, const QPalette& palette)
{
    const QRgb back = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb text = palette.color(QPalette::Active, QPalette::HighlightedText).rgb();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        if (shot.pixel(shot.width() / 2, y) != back && shot.pixel(shot.width() / 4, y) != back)
            continue;
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == text ? 1 : 0;
    }
    return count;
}

// The banner spans every column, far wider than the view in either setup mode: its text stays in view,
// also after the grid scrolls sideways.
TEST(FiveToneSystemView, BannerTextShowsInTheViewInBothSetupModes)
{
    auto image = MakeFiveToneImage();
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        Set5ToneSetupMode(image->data(), mode);
        C5ToneSystemView1 view(image->data());
        view.OnInitialUpdate();
        view.resize(900, 500);
        view.show();
        QApplication::processEvents();
        CVSFlexGrid& grid = *view.Grid();
        for (int column = 1; column < grid.Cols(); ++column)
            EXPECT_EQ(grid.TextMatrix(0, column), "5-Tone System") << column;
        EXPECT_GT(BannerTextPixels(grid.grab().toImage(), grid.palette()), 0);
        grid.SetLeftCol(grid.Cols() / 2);
        QApplication::processEvents();
        EXPECT_GT(BannerTextPixels(grid.grab().toImage(), grid.palette()), 0);
    }
}

TEST(FiveToneSystemView, SpaceTogglesEverySelectedSystemAndTypedTimesAreStored)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    CVSFlexGrid& grid = *view.Grid();
    for (int system : {0, 1, 2})
        SystemByte(*image, system, 0x11) = 0x00; // PTT SW off
    zone_test::SelectSlots(grid, {0, 1, 2});
    grid.SetCol(8);
    view.show();
    QApplication::setActiveWindow(&view);
    grid.setFocus();
    PressKey(grid, Qt::Key_Space);
    for (int system : {0, 1, 2})
        EXPECT_EQ(SystemByte(*image, system, 0x11), 0x08) << system;
    EXPECT_EQ(SystemByte(*image, 3, 0x11), 0x00);
    // Space on a popup column does nothing.
    grid.SetCol(2);
    const RadioImage before = *image;
    PressKey(grid, Qt::Key_Space);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    ASSERT_TRUE(zone_test::TypeInCell(grid, kRow, 19, "2.5"));
    EXPECT_EQ(SystemByte(*image, 0, 0x19), 5);
    EXPECT_EQ(grid.TextMatrix(kRow, 19), "2.5 sec");
    ASSERT_TRUE(zone_test::TypeInCell(grid, kRow, 40, "95"));
    EXPECT_EQ(SystemByte(*image, 0, 0x0E), 9);
    EXPECT_EQ(grid.TextMatrix(kRow, 40), "90 msec");
}

// A time pasted into a typed-number cell is held to what typing gives: the cell's own texts and plain
// numbers are stored, anything else is refused and writes nothing.
TEST(FiveToneSystemView, PastedTimesNoTypingHoldsWriteNothing)
{
    auto image = MakeFiveToneImage();
    SystemByte(*image, 0, 0x19) = 6; // Auto Reset Time 3.0 sec
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    CVSFlexGrid& grid = *view.Grid();
    view.show();
    QApplication::setActiveWindow(&view);
    grid.setFocus();
    const auto paste = [&](int column, const char* text) {
        CopyTextToClipboard(text);
        zone_test::GoToCell(grid, kRow, column);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&grid, &press);
    };
    const RadioImage before = *image;
    for (const char* text : {"1e400", "1e1", "2.5e0 sec", "inf", "nan", "0x10", "-2", " 2.5", "2.5 secs"}) {
        paste(19, text);
        EXPECT_EQ(grid.TextMatrix(kRow, 19), "3.0 sec") << text;
        paste(35, text);
        paste(36, text);
    }
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    // The cell's own texts and typed numbers are taken; a time between half seconds takes the nearer one.
    const struct {
        const char* text;
        int stored;
    } taken[] = {{"2.5 sec", 5}, {"1,25", 3}, {"Disable", 0}, {"7.5.1", 15}};
    for (const auto& c : taken) {
        paste(19, c.text);
        EXPECT_EQ(SystemByte(*image, 0, 0x19), c.stored) << c.text;
    }
}

TEST(FiveToneSystemView, RowsDroppedFromTheOtherPanes)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    Tone5DragData.Begin(kTone5DragEncode);
    Tone5DragData.entries[2] = 3;
    Tone5DragData.entries[4] = 5;
    EXPECT_TRUE(view.Model().DropAt(kRow + 30, 4));
    EXPECT_EQ(SystemByte(*image, 30, 0x17), 2);
    EXPECT_EQ(SystemByte(*image, 31, 0x17), 4);
    EXPECT_EQ(view.Grid()->TextMatrix(kRow + 31, 4), "5");

    SystemByte(*image, 6, 0x1C) = 0xFF;
    SystemByte(*image, 6, 0x1D) = 0xFF;
    Tone5DragData.Begin(kTone5DragDecode);
    Tone5DragData.entries[3] = 4;
    Tone5DragData.entries[8] = 9;
    EXPECT_TRUE(view.Model().DropAt(kRow + 6, 10));
    EXPECT_EQ(SystemByte(*image, 6, 0x1C), 0xEF);
    EXPECT_EQ(SystemByte(*image, 6, 0x1D), 0x7F);
    EXPECT_EQ(view.Grid()->TextMatrix(kRow + 6, 42 + 9), " ");
    Tone5DragData = {};
}

TEST(FiveToneSystemView, OkStoresTheEditsAndTheForcedDisplaysOnly)
{
    auto image = MakeFiveToneImage();
    SystemByte(*image, 0, 0x14) = 11;   // TP40: ID Flow shows Call+ID, Status Mode none
    SystemByte(*image, 0, 0x12) = 0x02; // stored ID Flow 0, Status Mode 2
    SystemByte(*image, 2, 0x09) = 0;    // Auto TX Time shown as 1 sec
    SystemByte(*image, 3, 0x09) = 255;  // ... and as 254 sec
    SystemByte(*image, 4, 0x04) = 31;   // a Last Gap Tone without a row
    SystemByte(*image, 5, 0x14) = 0x70; // a format for a repeater code of "--"
    SystemByte(*image, 5, 0x16) = 255;
    RadioImage expected = *image;
    page_test::NormaliseFiveToneSystems(expected);
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    EXPECT_EQ(view.Grid()->TextMatrix(kRow + 4, 30), "");
    EXPECT_EQ(view.Grid()->TextMatrix(kRow + 5, 1), "");
    ASSERT_TRUE(zone_test::TypeInCell(*view.Grid(), kRow + 6, 36, "120"));
    SystemByte(expected, 6, 0x0A) = 12;
    view.SaveToImage();
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
    EXPECT_EQ(SystemByte(*image, 0, 0x12), 0x40);
    EXPECT_EQ(SystemByte(*image, 4, 0x04), 31);
}

TEST(FiveToneSystemView, PastedRowsFillTheFormatAndPeriodicAniAfterTheirBases)
{
    auto image = MakeFiveToneImage();
    SystemByte(*image, 0, 0x16) = 3;    // repeater code entry 4
    SystemByte(*image, 0, 0x14) = 0x50; // in format 5
    SystemByte(*image, 0, 0x06) = 10;   // ANI L/O Prd 10 sec
    SystemByte(*image, 0, 0x05) = 5;    // Periodic ANI 5 + 10 sec
    SystemByte(*image, 1, 0x16) = 255;  // no repeater code: its format takes nothing yet
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    CVSFlexGrid& grid = *view.Grid();
    EXPECT_EQ(grid.TextMatrix(kRow, 31), "15 sec");
    zone_test::SelectSlots(grid, {0});
    const std::string row = CopyRows(view, {kRow});
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), tone5sys::kColumnCount - 1);

    // A line short of one field stores nothing.
    const RadioImage before = *image;
    view.Model().PasteRowText(kRow + 1, row.substr(0, row.rfind('\t')));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    view.Model().PasteRowText(kRow + 1, row);
    EXPECT_EQ(SystemByte(*image, 1, 0x16), 3);
    EXPECT_EQ(SystemByte(*image, 1, 0x14), 0x50);
    EXPECT_EQ(SystemByte(*image, 1, 0x06), 10);
    EXPECT_EQ(SystemByte(*image, 1, 0x05), 5);
    for (int column = 1; column < tone5sys::kColumnCount; ++column)
        EXPECT_EQ(grid.TextMatrix(kRow + 1, column), grid.TextMatrix(kRow, column)) << column;
}

TEST(FiveToneSystemView, PeriodicAniListAndPickersWorkOnTheSystemsOwnValues)
{
    auto image = MakeFiveToneImage();
    SystemByte(*image, 0, 0x06) = 10;
    C5ToneSystemView1 view(image->data());
    view.OnInitialUpdate();
    CVSFlexGrid& grid = *view.Grid();
    ASSERT_TRUE(view.Model().IsCellEditable(kRow, tone5sys::kPeriodicAniTime));
    EXPECT_EQ(view.Model().EditList(kRow, tone5sys::kPeriodicAniTime).rfind("------|15 sec|", 0), 0u);
    grid.SetTextMatrix(kRow, tone5sys::kPeriodicAniTime, "20 sec");
    view.Model().CommitCell(kRow, tone5sys::kPeriodicAniTime);
    EXPECT_EQ(SystemByte(*image, 0, 0x05), 10);

    // Enter on Call Code opens its picker; OK stores the chosen entry, Cancel nothing.
    for (const int answer : {kIdCancel, kIdOk}) {
        ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [answer](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kIdcPopupList, 5); // "5": entry index 4
            return answer;
        });
        zone_test::GoToCell(grid, kRow, tone5sys::kCallCode);
        zone_test::SelectSlots(grid, {0});
        EXPECT_TRUE(PressKey(grid, Qt::Key_Return));
        EXPECT_EQ(SystemByte(*image, 0, 0x17), answer == kIdOk ? 4 : 0);
    }
    EXPECT_EQ(grid.TextMatrix(kRow, tone5sys::kCallCode), "5");
}

TEST(FiveToneCodePanes, DragStartsFillTheDragRecord)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView2 encode(image->data());
    encode.OnInitialUpdate();
    zone_test::SelectSlots(*encode.Grid(), {0, 4, 5});
    encode.BeginRowDrag();
    EXPECT_EQ(Tone5DragData.source, kTone5DragEncode);
    EXPECT_EQ(Tone5DragData.entries[0], 1);
    EXPECT_EQ(Tone5DragData.entries[4], 5);
    EXPECT_EQ(Tone5DragData.entries[5], 6);
    EXPECT_EQ(Tone5DragData.entries[1], 255);
    C5ToneSystemView3 decode(image->data());
    decode.OnInitialUpdate();
    zone_test::SelectSlots(*decode.Grid(), {31});
    decode.BeginRowDrag();
    EXPECT_EQ(Tone5DragData.source, kTone5DragDecode);
    EXPECT_EQ(Tone5DragData.entries[31], 0); // "Grp" holds no number
    Tone5DragData = {};
}

TEST(FiveToneCodePanes, PastedCodesTheRecordCannotHoldAreRefusedWithAMessage)
{
    auto image = MakeFiveToneImage();
    CodeByte(*image, 32, 0x00) = 0x20;
    CodeByte(*image, 32, 0x01) = 0x12;
    C5ToneSystemView2 encode(image->data());
    encode.OnInitialUpdate();
    CVSFlexGrid& grid = *encode.Grid();
    for (const char* pasted : {"123456789", "12G4"}) {
        std::string message;
        ScopedModalResponder answer(ModalKind::Message, 0, [&message](const ModalRequest& request) {
            message = request.text;
            return kIdOk;
        });
        EXPECT_FALSE(encode.Model().PasteCellText(kRow, 1, pasted));
        EXPECT_NE(message.find("Encode Code"), std::string::npos) << pasted;
        EXPECT_EQ(CodeByte(*image, 32, 0x00), 0x20);
        EXPECT_EQ(grid.TextMatrix(kRow, 1), "12");
    }
    EXPECT_TRUE(encode.Model().PasteCellText(kRow, 1, "0a1"));
    EXPECT_EQ(grid.TextMatrix(kRow, 1), "0A1");
    EXPECT_EQ(CodeByte(*image, 32, 0x00) >> 4, 3);
}

// Ctrl+V on the number column pastes the line's cells; a code the record cannot hold is kept without a
// message (a message is for the paste of that one cell).
TEST(FiveToneCodePanes, RowPasteKeepsARefusedCodeWithoutAMessage)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView2 encode(image->data());
    encode.OnInitialUpdate();
    CVSFlexGrid& grid = *encode.Grid();
    ASSERT_TRUE(encode.Model().PasteCellText(kRow, tone5enc::kTag, "ABC"));
    ASSERT_TRUE(encode.Model().PasteCellText(kRow + 2, tone5enc::kCode, "12"));
    std::string line = CopyRows(encode, {kRow});
    const std::size_t code = line.find('\t') + 1;
    line.replace(code, line.find('\t', code) - code, "12G4");
    ASSERT_TRUE(CopyTextToClipboard(line));
    encode.show();
    QApplication::setActiveWindow(&encode);
    grid.setFocus();
    zone_test::GoToCell(grid, kRow + 2, 0);
    zone_test::SelectSlots(grid, {2});
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &paste);
    EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    EXPECT_EQ(grid.TextMatrix(kRow + 2, tone5enc::kTag), grid.TextMatrix(kRow, tone5enc::kTag));
    EXPECT_EQ(grid.TextMatrix(kRow + 2, tone5enc::kCode), "12");
}

TEST(FiveToneCodePanes, EncodeKeysRunOnEverySelectedRowAndRowsCopyWhole)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView2 encode(image->data());
    encode.OnInitialUpdate();
    CVSFlexGrid& grid = *encode.Grid();
    ASSERT_TRUE(encode.Model().PasteCellText(kRow + 1, tone5enc::kCode, "123"));
    zone_test::SelectSlots(grid, {1, 2});
    grid.SetCol(tone5enc::kMuteMode);
    PressKey(grid, Qt::Key_Space); // unlisted mode steps to "-----"
    grid.SetCol(tone5enc::kSelect);
    PressKey(grid, Qt::Key_Return); // on (0) toggles to off
    for (int entry : {1, 2})
        EXPECT_EQ(CodeByte(*image, 32 + entry, 0x06), 0x70) << entry;
    EXPECT_EQ(CodeByte(*image, 32, 0x06), 0x00);
    EXPECT_EQ(grid.TextMatrix(kRow + 1, tone5enc::kMuteMode), "-----");

    const std::string row = CopyRows(encode, {kRow + 1});
    EXPECT_NE(row.find("\t123\t"), std::string::npos);
    encode.Model().PasteRowText(kRow + 5, row);
    EXPECT_EQ(CodeByte(*image, 37, 0x06), 0x70);
    for (int column = 1; column < tone5enc::kColumnCount; ++column)
        EXPECT_EQ(grid.TextMatrix(kRow + 5, column), grid.TextMatrix(kRow + 1, column)) << column;
    EXPECT_EQ(grid.TextMatrix(kRow + 5, 0), "6");

    // OK stores the codes as shown: a digit count above 8 is cut to the 8 shown digits.
    CodeByte(*image, 40, 0x00) = 0xA1;
    encode.SaveToImage();
    EXPECT_EQ(CodeByte(*image, 40, 0x00), 0x81);
    EXPECT_EQ(CodeByte(*image, 41, 0x00), 0x00);
}

TEST(FiveToneCodePanes, DecodeGroupRowIsInertAndBeepListFollowsTheFirmware)
{
    auto image = MakeFiveToneImage();
    C5ToneSystemView3 decode(image->data());
    decode.OnInitialUpdate();
    CVSFlexGrid& grid = *decode.Grid();
    const int group = kRow + 31;
    EXPECT_EQ(grid.TextMatrix(group, 0), "Grp");
    EXPECT_EQ(grid.TextMatrix(group, 10), "");
    zone_test::GoToCell(grid, group, 10);
    zone_test::SelectSlots(grid, {31});
    const RadioImage before = *image;
    PressKey(grid, Qt::Key_Space);
    EXPECT_FALSE(decode.Model().PasteCellText(group, tone5dec::kCode, "12"));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    EXPECT_EQ(grid.TextMatrix(group, 10), "");
    // Space on the group code, which takes no editor, does nothing: the selection stays.
    zone_test::SelectSlots(grid, {3});
    zone_test::MoveCursorTo(grid, group, tone5dec::kCode);
    EXPECT_TRUE(PressKey(grid, Qt::Key_Space));
    ASSERT_EQ(grid.SelectedRows(), 1);
    EXPECT_EQ(grid.SelectedRow(0), kRow + 3);
    EXPECT_EQ(grid.EditWindow(), 0);
    // The group code takes no editor; the repeat count only while the alert repeats.
    EXPECT_FALSE(decode.Model().IsCellEditable(group, tone5dec::kCode));
    EXPECT_TRUE(decode.Model().IsCellEditable(kRow, tone5dec::kCode));
    EXPECT_FALSE(decode.Model().IsCellEditable(kRow, tone5dec::kAlertRepeat));
    EXPECT_TRUE(decode.Model().IsCellEditable(kRow, tone5dec::kAlertBeep));
    EXPECT_EQ(decode.Model().EditList(kRow, tone5dec::kAlertBeep), "-|A|B|C|D|E|F|G");
    EXPECT_FALSE(decode.extendedBeeps());
    EXPECT_EQ(decode.SetCellComboList(19), "-|A|B|C|D|E|F|G");
}

// An untouched OK stores only the beeps the firmware cannot play (shown "-"); a code of more digits than
// the 8 shown keeps its digit count until the person edits it.
TEST(FiveToneCodePanes, DecodeOkStoresTheUnplayableBeepsAndKeepsLongCodes)
{
    auto image = MakeFiveToneImage();
    CodeByte(*image, 0, 0x0C) = 0x90; // beep "I": not played by this firmware
    CodeByte(*image, 1, 0x00) = 0xA1; // ten code digits
    C5ToneSystemView3 decode(image->data());
    decode.OnInitialUpdate();
    EXPECT_EQ(decode.Grid()->TextMatrix(kRow, tone5dec::kAlertBeep), "-");
    EXPECT_EQ(decode.Grid()->TextMatrix(kRow + 1, tone5dec::kCode).size(), 8u);
    decode.SaveToImage();
    EXPECT_EQ(CodeByte(*image, 0, 0x0C), 0x00);
    EXPECT_EQ(CodeByte(*image, 1, 0x00), 0xA1);
}

TEST(FiveToneSystemEditor, OkKeepsTheSetupModeAndCancelDropsIt)
{
    for (const int answer : {kIdOk, kIdCancel}) {
        auto image = MakeFiveToneImage();
        Set5ToneSetupMode(image->data(), 2);
        std::unique_ptr<TableDialog> editor = CreateFiveToneSystemDialog(image->data(), nullptr);
        auto* host = static_cast<CDialogDmy*>(editor.get());
        ScopedModalResponder respond(ModalKind::Dialog, editor->DialogId(), [&](const ModalRequest&) {
            auto* view = dynamic_cast<C5ToneSystemView1*>(host->helpFrame().GetPaneWnd(0));
            EXPECT_NE(view, nullptr);
            if (view != nullptr) {
                view->SetupButton(C5ToneSystemView1::kStandardButtonId)->click();
            }
            return answer;
        });
        EXPECT_EQ(editor->DoModal(), answer);
        // The copy holds every edit as it is made; the page protocol copies it back only on OK.
        EXPECT_EQ(Get5ToneSetupMode(image->data()), 0);
    }
}

// In the running editor, entries dragged by their numbers from the Encode pane fill the Call Code of
// successive systems from the row the mouse comes up on; codes dragged from the Decode pane switch on in the
// system under the mouse.
TEST(FiveToneSystemEditor, EntriesDraggedOntoTheSystemPaneFillIt)
{
    auto image = MakeFiveToneImage();
    SystemByte(*image, 6, 0x1C) = 0xFF;
    SystemByte(*image, 6, 0x1D) = 0xFF;
    std::unique_ptr<TableDialog> editor = CreateFiveToneSystemDialog(image->data(), nullptr);
    auto* host = static_cast<CDialogDmy*>(editor.get());
    ScopedModalResponder respond(ModalKind::Dialog, editor->DialogId(), [&](const ModalRequest&) {
        EXPECT_TRUE(ShowActive(*host));
        auto* system = dynamic_cast<C5ToneSystemView1*>(host->helpFrame().GetPaneWnd(0));
        auto* encode = dynamic_cast<C5ToneSystemView2*>(host->helpFrame().GetPaneWnd(1));
        auto* decode = dynamic_cast<C5ToneSystemView3*>(host->helpFrame().GetPaneWnd(2));
        if (system == nullptr || encode == nullptr || decode == nullptr) {
            ADD_FAILURE() << "the editor lacks a pane";
            return kIdCancel;
        }
        ScopedGridDrop drop;
        zone_test::SelectSlots(*encode->Grid(), {2, 4}); // entries 3 and 5
        drop.DropOnCell(*system->Grid(), kRow + 30, tone5sys::kCallCode);
        DragFromCell(*encode->Grid(), kRow + 4, tone5enc::kEntryNumber);
        EXPECT_EQ(SystemByte(*image, 30, 0x17), 2);
        EXPECT_EQ(SystemByte(*image, 31, 0x17), 4);

        zone_test::SelectSlots(*decode->Grid(), {3, 8}); // codes 4 and 9
        drop.DropOnCell(*system->Grid(), kRow + 6, tone5sys::kSystemNumber);
        DragFromCell(*decode->Grid(), kRow + 3, tone5dec::kEntryNumber);
        EXPECT_EQ(SystemByte(*image, 6, 0x1C), 0xEF);
        EXPECT_EQ(SystemByte(*image, 6, 0x1D), 0x7F);
        EXPECT_EQ(drop.drags, 2);
        EXPECT_EQ(Tone5DragData.source, 0) << "a finished drag leaves no source";
        return kIdCancel;
    });
    editor->DoModal();
}

TEST(FiveToneSystemPrint, StandardSetupPrintsTwoTablesAndAdvancedThree)
{
    for (const bool advanced : {false, true}) {
        auto image = MakeFiveToneImage();
        Set5ToneSetupMode(image->data(), advanced ? 2 : 0);
        C5ToneSystemView1 view(image->data());
        std::vector<std::string> parts;
        bool more = true;
        for (bool first = true; more; first = false) {
            more = false;
            parts.push_back(view.GetHtml(image->data(), &more, first));
        }
        ASSERT_EQ(parts.size(), advanced ? 3u : 2u);
        EXPECT_NE(parts[0].find("[5-Tone System]"), std::string::npos);
        const std::string& own = parts[advanced ? 1 : 0];
        // Standard firmware hides Status Gap: "Status" spans Mode and Dgt only.
        EXPECT_NE(own.find("colspan=\"2\" class=\"borderless\">Status"), std::string::npos);
        EXPECT_EQ(own.find("Side Tone"), std::string::npos);
        EXPECT_NE(parts.back().find("colspan=\"31\" class=\"borderless\">Decode Code"), std::string::npos);
        if (advanced) {
            EXPECT_NE(parts[0].find("colspan=\"22\" class=\"borderless\">5-Tone System"), std::string::npos);
        }
    }
}

} // namespace

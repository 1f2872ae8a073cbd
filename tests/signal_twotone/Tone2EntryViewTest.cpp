// The 2-Tone Encode and Decode panes on their grids: drags of their rows onto the System pane through the
// drop event, the tone popup answered by a responder, columns hidden without a display on screen and in
// print, and offscreen grabs. (The editor's untouched OK on every default file is the page registry's test.)

#include "image/FlashPage0Items.h"
#include "image/TwoToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PageSupport.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Grid rows count the three header rows, so entry or system n (from 0) sits on grid row 3 + n in
// the System, Encode and Decode grids alike.
constexpr int kViewFixedRows = 3;
constexpr int kTonePopupId = 227;
constexpr int kPopupList = 1153;

// Encode entries are 32-byte records from 0x400 of page 7, counted from 0: entry 5, byte 2 is
// offset 0x4A2. The reference points into the image, so it reads what a view wrote there and must
// not outlive the image.
Byte& ViewEncodeByte(RadioImage& image, int entry, int byte)
{
    return image[FlashOffset(7, 0x400 + 32 * entry + byte)];
}
// The same 32-byte stride from 0x200, so sixteen decode entries end at 0x3FF, right before the
// encode entries.
Byte& ViewDecodeByte(RadioImage& image, int entry, int byte)
{
    return image[FlashOffset(7, 0x200 + 32 * entry + byte)];
}
// System records are 16 bytes long, half an entry's stride: system 15, byte 15 is 0x1FF, the last
// byte before the decode entries.
Byte& SystemByte(RadioImage& image, int system, int byte)
{
    return image[FlashOffset(7, 0x100 + 16 * system + byte)];
}

// Display type 2 keeps the TAG and Call Disp columns visible; the test of hidden columns sets type
// 1 over it before it builds its views.
std::unique_ptr<RadioImage> MakeDisplayImage()
{
    auto image = MakeBlankImage(0x00);
    SetDisplayType(image->data(), 2);
    return image;
}

// Moves the mouse over a body cell of the grid, so that the grid reports it as the cell under the mouse.
void HoverCell(CVSFlexGrid& grid, int row, int column)
{
    // The cell needs a real rectangle in the viewport, so the grid is made large and scrolled to
    // its first body row before the position is taken.
    grid.resize(1200, 800);
    grid.SetTopRow(grid.FixedRows());
    // The model's rows leave out the fixed rows, while the caller's row counts them; columns need
    // no such shift.
    const QModelIndex index = grid.model()->index(row - grid.FixedRows(), column);
    const QPoint local = grid.visualRect(index).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(grid.viewport()->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    // A failed ASSERT here leaves just this helper; the calling test still runs on to its drop.
    ASSERT_EQ(grid.MouseRow(), row);
    ASSERT_EQ(grid.MouseCol(), column);
}

// Adds to the selection and clears nothing, so a test that needs an exact set must deselect the
// other rows first.
void Select(CVSFlexGrid& grid, std::initializer_list<int> entries)
{
    for (int entry : entries)
        grid.SetIsSelected(kViewFixedRows + entry, true);
}

class Tone2EntryViewTest : public testing::Test {
protected:
    // A dialog or message that no responder answered is recorded, and taking the list here makes
    // the test that raised it fail.
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }
};

TEST_F(Tone2EntryViewTest, EncodeRowsDroppedOnCallCodeFillSuccessiveSystems)
{
    auto image = MakeDisplayImage();
    C2ToneSystemView1 system(image->data());
    C2ToneSystemView2 encode(image->data());
    system.OnInitialUpdate();
    encode.OnInitialUpdate();

    // Counted from 0, these are the entries shown as 2, 5 and 7. The drag record carries them from
    // one view to the other.
    Select(*encode.Grid(), {1, 4, 6});
    int allowed = 1;
    encode.Grid()->events.startDrag(allowed);
    EXPECT_EQ(Tone2DragData.source, Tone2DragRecord::kEncodeEntries);

    // The drop event has no position of its own, so the target is the hovered cell: Call Code
    // (column 1) of the last system but one, which leaves two rows for three entries.
    HoverCell(*system.Grid(), kViewFixedRows + 14, 1);
    int effect = 0;
    system.Grid()->events.dragDrop(effect);
    EXPECT_EQ(SystemByte(*image, 14, 0) & 0x0F, 1); // entry 2
    EXPECT_EQ(SystemByte(*image, 15, 0) & 0x0F, 4); // entry 5; entry 7 finds no row left
    // The nibble counts from 0 and the text from 1, so a stored 4 reads as code 5.
    EXPECT_EQ(system.Grid()->TextMatrix(kViewFixedRows + 15, 1), "Enc Code-5");

    // Completing the drag is what empties the shared record; the drop alone does not show it
    // cleared.
    encode.Grid()->events.completeDrag(effect);
    EXPECT_EQ(Tone2DragData.source, Tone2DragRecord::kNothing);
}

TEST_F(Tone2EntryViewTest, DecodeRowsDroppedOnASystemSwitchItsDecodeCodesOn)
{
    auto image = MakeDisplayImage();
    for (int system = 0; system < kTwoToneSystemCount; ++system) {
        // A decode code is on when its bit is 0, so the zero-filled image would start with all
        // sixteen on. 0xFF switches them off, and the drop then has something to change.
        SystemByte(*image, system, 14) = 0xFF;
        SystemByte(*image, system, 15) = 0xFF;
    }
    C2ToneSystemView1 system(image->data());
    C2ToneSystemView3 decode(image->data());
    system.OnInitialUpdate();
    decode.OnInitialUpdate();

    Select(*decode.Grid(), {0, 9});
    int allowed = 1;
    decode.Grid()->events.startDrag(allowed);
    HoverCell(*system.Grid(), kViewFixedRows + 3, 20);
    int effect = 0;
    system.Grid()->events.dragDrop(effect);
    // Entry 0 clears bit 0 of byte 14 (0xFF to 0xFE); entry 9 is bit 9 - 8 = 1 of byte 15 (0xFF to
    // 0xFD).
    EXPECT_EQ(SystemByte(*image, 3, 14), 0xFE); // decode codes 1 and 10 on (stored 0)
    EXPECT_EQ(SystemByte(*image, 3, 15), 0xFD);
    EXPECT_EQ(SystemByte(*image, 2, 14), 0xFF);
}

TEST_F(Tone2EntryViewTest, DropsOnTheEntryGridsChangeNothing)
{
    auto image = MakeDisplayImage();
    C2ToneSystemView2 encode(image->data());
    C2ToneSystemView3 decode(image->data());
    encode.OnInitialUpdate();
    decode.OnInitialUpdate();
    Select(*encode.Grid(), {0});
    int allowed = 1;
    // A live drag has to be under way, or the drops would change nothing simply because there was
    // nothing to drop.
    encode.Grid()->events.startDrag(allowed);
    const RadioImage before = *image;
    for (CVSFlexGrid* grid : {encode.Grid(), decode.Grid()}) {
        HoverCell(*grid, kViewFixedRows + 2, 1);
        // Starts at 1 so that the 0 expected below can come only from the handler refusing the
        // drop.
        int effect = 1;
        grid->events.dragDrop(effect);
        EXPECT_EQ(effect, 0);
    }
    EXPECT_EQ(*image, before);
}

TEST_F(Tone2EntryViewTest, EnterOnAToneCellPicksTheToneInThePopup)
{
    auto image = MakeDisplayImage();
    (*image)[FlashOffset(3, 0x224)] = 0xAC; // tone 2: 375.6 Hz
    (*image)[FlashOffset(3, 0x225)] = 0x0E;
    for (const auto& [makeView, byte, kind] : {
             // The unary plus turns each lambda into a plain function pointer. Without it the two
             // tuples would have different types and could not share one initializer list.
             std::tuple{+[](Byte* i) -> std::unique_ptr<SystemGridView> {
                            return std::make_unique<C2ToneSystemView2>(i);
                        },
                        2, 8},
             std::tuple{+[](Byte* i) -> std::unique_ptr<SystemGridView> {
                            return std::make_unique<C2ToneSystemView3>(i);
                        },
                        1, 10},
         }) {
        std::unique_ptr<SystemGridView> view = makeView(image->data());
        view->OnInitialUpdate();
        view->Grid()->SetRow(kViewFixedRows + 5);
        view->Grid()->SetCol(3);
        // The popup runs inside the sendEvent call below, so its answer must be registered before
        // the key is sent. The responder lasts for one pass of the loop.
        ScopedModalResponder pick(ModalKind::Dialog, kTonePopupId, [](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kPopupList, 3); // "2 : 375.6"
            return kIdOk;
        });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        EXPECT_TRUE(QCoreApplication::sendEvent(view->Grid(), &enter)); // taken by the column's action
        // Kind serves to pick the record layout, 8 for encode and otherwise decode, and to label a
        // failure.
        const Byte stored = kind == 8 ? ViewEncodeByte(*image, 5, byte) : ViewDecodeByte(*image, 5, byte);
        EXPECT_EQ(stored, 2) << kind;
        // The text comes from the tone table set up above: bytes 0xAC and 0x0E, low byte first,
        // make 0x0EAC = 3756 tenths, shown as 375.6.
        EXPECT_EQ(view->Grid()->TextMatrix(kViewFixedRows + 5, 3), "375.6") << kind;
    }
}

// Returns whether the key was taken, not whether it changed anything. Space carries its character
// as text, as a typed one would; other keys are sent with empty text.
bool PressOn(CVSFlexGrid& grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    return QCoreApplication::sendEvent(&grid, &press);
}

// The decode grid's keys, editors and row clipboard as the person uses them on the shown view.
TEST_F(Tone2EntryViewTest, DecodeKeysEditorsAndRowClipboard)
{
    auto image = MakeDisplayImage();
    ViewDecodeByte(*image, 0, 3) = 0x21; // LED pattern 2, colour 1
    ViewDecodeByte(*image, 0, 4) = 0x30; // alert mode Repeat
    ViewDecodeByte(*image, 0, 5) = 4;
    ViewDecodeByte(*image, 0, 6) = 0x20; // beep B
    ViewDecodeByte(*image, 9, 3) = 0x13; // lit, so that its colour takes the pasted one
    C2ToneSystemView3 decode(image->data());
    decode.OnInitialUpdate();
    decode.show();
    // Qt gives a widget keyboard focus only in the active window, so the view is shown and
    // activated before the grid asks for focus.
    QApplication::setActiveWindow(&decode);
    CVSFlexGrid& grid = *decode.Grid();
    grid.setFocus();
    const int first = kViewFixedRows;

    // Enter opens the TAG's editor of eight characters; the beep cell's editor offers the beeps this
    // firmware plays.
    grid.SetRow(first);
    grid.SetCol(kTone2DecTag);
    EXPECT_TRUE(PressOn(grid, Qt::Key_Return));
    EXPECT_NE(grid.EditWindow(), 0);
    EXPECT_EQ(grid.EditMaxLength(), 8);
    grid.FinishEditing(true);
    grid.SetCol(kTone2DecAlertBeep);
    grid.EditCell();
    EXPECT_EQ(grid.ComboList(), "-|A|B|C|D|E|F|G");
    grid.FinishEditing(true);
    // Editing may have moved the focus to the editor, so the grid takes it back before the next
    // keys.
    grid.setFocus();

    // Space steps the selected rows only: with none selected it changes nothing.
    for (int row = first; row < grid.Rows(); ++row)
        grid.SetIsSelected(row, false);
    const RadioImage untouched = *image;
    grid.SetCol(kTone2DecAlertMode);
    // The key still counts as taken with no row selected; the comparison with the snapshot is what
    // shows that nothing was stepped.
    EXPECT_TRUE(PressOn(grid, Qt::Key_Space));
    EXPECT_EQ(ChangedOffsets(untouched, *image), std::vector<int>{});

    // Copy and Paste on the number column take whole rows.
    Select(grid, {0});
    grid.SetCol(0);
    EXPECT_TRUE(PressOn(grid, Qt::Key_C, Qt::ControlModifier));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the row's number and a tab.
    EXPECT_EQ(GetClipboardText().rfind("1\t", 0), 0u);
    // The source row is deselected so that the paste has entry 9 alone as its selected and current
    // row.
    grid.SetIsSelected(first, false);
    Select(grid, {9});
    grid.SetRow(first + 9);
    EXPECT_TRUE(PressOn(grid, Qt::Key_V, Qt::ControlModifier));
    // Bytes 3 to 6 differed between the two entries before the paste (byte 4 was 0x30 against
    // 0x00), so equality here proves that each was written.
    for (int byte = 3; byte < 7; ++byte)
        EXPECT_EQ(ViewDecodeByte(*image, 9, byte), ViewDecodeByte(*image, 0, byte)) << byte;
    EXPECT_EQ(grid.TextMatrix(first + 9, kTone2DecAlertMode), "Repeat");
}

TEST_F(Tone2EntryViewTest, WithoutADisplayTagAndCallDispAreHiddenOnScreenAndInPrint)
{
    auto image = MakeDisplayImage();
    SetDisplayType(image->data(), 1);
    C2ToneSystemView2 encode(image->data());
    C2ToneSystemView3 decode(image->data());
    encode.OnInitialUpdate();
    decode.OnInitialUpdate();
    EXPECT_TRUE(encode.Grid()->ColHidden(kTone2EncTag));
    EXPECT_FALSE(encode.Grid()->ColHidden(kTone2EncSel));
    EXPECT_TRUE(decode.Grid()->ColHidden(kTone2DecTag));
    EXPECT_TRUE(decode.Grid()->ColHidden(kTone2DecCallDisp));

    bool more = false;
    const std::string encodeHtml = encode.GetHtml(image->data(), &more, true);
    // The group heading spans three columns here against four with a display, as TAG drops out; a
    // heading left at four would push the table out of line.
    EXPECT_NE(encodeHtml.find("colspan=\"3\">2-Tone Encode"), std::string::npos) << encodeHtml;
    EXPECT_EQ(encodeHtml.find("TAG"), std::string::npos);
    const std::string decodeHtml = decode.GetHtml(image->data(), &more, true);
    EXPECT_NE(decodeHtml.find("colspan=\"8\">2-Tone Decode"), std::string::npos) << decodeHtml;
    EXPECT_NE(decodeHtml.find("colspan=\"3\">Alert"), std::string::npos);
    EXPECT_FALSE(more);
}

TEST_F(Tone2EntryViewTest, PrintShowsSelAsVOrDashAndEverySixteenEntries)
{
    auto image = MakeDisplayImage();
    // Entries 0 and 1 differ in the top bit of byte 5, so the printed page holds both states of
    // Sel.
    ViewEncodeByte(*image, 0, 5) = 0x00;
    ViewEncodeByte(*image, 1, 5) = 0x80;
    C2ToneSystemView2 encode(image->data());
    bool more = false;
    // OnInitialUpdate was not called on this view, so printing must work without the grid having
    // been filled first.
    const std::string html = encode.GetHtml(image->data(), &more, true);
    EXPECT_NE(html.find("colspan=\"4\">2-Tone Encode"), std::string::npos) << html;
    EXPECT_NE(html.find(">16<"), std::string::npos);
    EXPECT_NE(html.find(">v<"), std::string::npos);
}

} // namespace

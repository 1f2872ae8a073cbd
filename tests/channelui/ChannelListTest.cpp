// The conventional channel grid pane driven by cell and key, checked by image bytes and cell texts.
#include "channel/ui/ChannelList.h"

#include "GridPaneDriver.h"
#include "channel/MainItems.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/CHSetupANI.h"
#include "common/ui/XmlSettingsStore.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/ChannelGridPainter.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "share/ui/PopupDlg.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;
// Channels count from 0 in these tests: channel 3 is grid row 3 + kFixed and shows list number 4.
constexpr int kFixed = ChannelList::kFixedRows;

// Counts the zone steps a pane asks for.
struct ZoneStepHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override { ++zoneSteps; }
    void SelectPreviousZone() override { --zoneSteps; }
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}
    // Net count, next minus previous: two steps forward and one back leave 1.
    int zoneSteps = 0;
};

// Packs a colour as the grid's properties hold it, red in the lowest byte and blue in the third:
// pure red (255, 0, 0) becomes 0x0000FF. Comparing with QColor's own rgb() value would swap red
// and blue.
int GridColour(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

// The pane works on the bytes of image, so a test that replaces image must call MakePane before it
// uses the grid again. The members are destroyed in reverse order: pane, then image, then
// settings.
class ChannelListTest : public ::testing::Test {
protected:
    void SetUp() override { MakePane(); }
    // Tests raise the global access level; without this the next test would build its pane with
    // service columns shown.
    void TearDown() override { g_accessLevel = kAccessNormal; }

    // Drops the old pane before building the next, so two panes never share the image and the
    // settings. A plain assignment would build the new one while the old one still lived.
    void MakePane(PaneHost* host = nullptr)
    {
        pane.reset();
        pane = ShowGridPane<ChannelList>(1000, image->data(), host);
    }

    CVSFlexGrid& Grid() { return pane->Grid(); }
    void Go(int channel, int column) { GoToCell(Grid(), channel, column); }
    void Key(int key) { PressGridKey(Grid(), key); }
    // Edits through the grid's own calls, not through key events, so it needs no active window. A
    // failed assertion here leaves only this helper; the calling test goes on.
    void Type(int channel, int column, const std::string& text)
    {
        Go(channel, column);
        Grid().EditCell();
        ASSERT_NE(Grid().EditWindow(), 0);
        Grid().SetEditText(text);
        Grid().FinishEditing();
    }
    // Reads what the grid shows, not the image, so a check on it also proves that the pane
    // repainted the cell after storing.
    std::string Cell(int channel, int column) { return Grid().TextMatrix(channel + kFixed, column); }
    int CellProperty(int property, int channel, int column)
    {
        const int row = channel + kFixed;
        return Grid().CellRangeProperty(property, row, column, row, column);
    }
    // Gives direct access to a record byte behind the pane's back. The grid shows such a change
    // only after a refresh or a new edit of the cell.
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
    // Copies the record's 64 bytes, so the result can be compared after the image has changed.
    std::vector<Byte> Record(int channel)
    {
        return {image->begin() + RecordOffset(channel, 0), image->begin() + RecordOffset(channel, 64)};
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<ChannelList> pane;
};

TEST_F(ChannelListTest, RowCountFollowsTheCapacity)
{
    // Eight channels for each unit of capacity, at most 640: 79 gives 632 and 80 gives 640, while
    // 81 would give 648 and is held at 640.
    for (auto [capacity, rows] : {std::pair{80, 640}, {79, 632}, {81, 640}}) {
        image = MakeRuleImage(4, capacity);
        MakePane();
        EXPECT_EQ(pane->ChannelCount(), rows) << capacity;
        EXPECT_EQ(Grid().Rows(), rows + kFixed) << capacity;
        EXPECT_EQ(Cell(rows - 1, kColListNo), std::to_string(rows));
    }
}

TEST_F(ChannelListTest, TypedFrequencyIsStoredOrRefusedWithMessage)
{
    Type(3, kColRxFrequency, "450.125");
    EXPECT_EQ(Cell(3, kColRxFrequency), "450.12500");

    int messages = 0;
    // Answers the message in place of a user and counts it; it serves only while the responder is
    // in scope.
    ScopedModalResponder responder(ModalKind::Message, 109, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    // Out of the band: the message, and the cell shows what the rule stored (the band edge).
    Type(3, kColRxFrequency, "500");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(Cell(3, kColRxFrequency), "470.00000");
    // GetCellText takes the column first, then the channel. It must agree with the cell, so that
    // the grid does not go on showing the refused text.
    EXPECT_EQ(Cell(3, kColRxFrequency), pane->Rows().GetCellText(kColRxFrequency, 3));
}

TEST_F(ChannelListTest, SpaceStepsTransmitAndEnterOpensTheEditor)
{
    Type(2, kColRxFrequency, "440");
    // The receive edit leaves transmit off, shown as dashes. Space switches it on at 440 MHz and a
    // second Space switches it off; bit 0x02 of the record's first byte follows each step.
    Go(2, kColTxFrequency);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, kColTxFrequency), "440.00000");
    EXPECT_NE(At(2, 0) & 0x02, 0);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");
    EXPECT_EQ(At(2, 0) & 0x02, 0);

    Go(2, kColRxFrequency);
    Key(Qt::Key_Return);
    EXPECT_NE(Grid().EditWindow(), 0);
    // The argument true abandons the edit, so nothing is stored.
    Grid().FinishEditing(true);
    // A plain column opens no editor.
    Go(2, kColListNo + 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().EditWindow(), 0);
}

// In the shown, active pane: the editor Enter opens closes on Enter or Escape with the current cell where it
// was, Tab stays in the editor, and Up/Down step an in-cell list until Enter takes the choice.
TEST_F(ChannelListTest, EditorKeysLeaveTheCurrentCellInAnActivePane)
{
    // Key events go to the widget with the focus, which exists only in an active window; without
    // one the later key steps would prove nothing.
    ASSERT_TRUE(ShowActive(*pane));
    Grid().setFocus();
    // The state each closed edit must leave. The focus matters as much as the cell: the next key
    // goes to whichever widget holds it, so a lost focus would misdirect the following step.
    const auto expectCurrent = [this](int column) {
        EXPECT_EQ(Grid().EditWindow(), 0);
        EXPECT_EQ(Grid().Row(), kFixed + 2);
        EXPECT_EQ(Grid().Col(), column);
        EXPECT_EQ(QApplication::focusWidget(), &Grid());
    };
    Go(2, kColRxFrequency);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_NE(Grid().EditWindow(), 0);
    TypeOnFocus("440");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_NE(Grid().EditWindow(), 0) << "Tab is swallowed";
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(Cell(2, kColRxFrequency), "440.00000");
    expectCurrent(kColRxFrequency);

    PressKeyOnFocus(Qt::Key_Return);
    TypeOnFocus("445");
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(Cell(2, kColRxFrequency), "440.00000");
    expectCurrent(kColRxFrequency);

    Go(2, kColSquelch);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_NE(Grid().EditWindow(), 0);
    // The list texts are not fixed here. The test asks only that two steps down lead to a
    // different entry and that Enter stores the very entry shown.
    const std::string first = Grid().EditText();
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Down);
    ASSERT_NE(Grid().EditWindow(), 0) << "stepping takes no choice";
    const std::string chosen = Grid().EditText();
    EXPECT_NE(chosen, first);
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(Cell(2, kColSquelch), chosen);
    expectCurrent(kColSquelch);
}

// Up and Down in the shown, active pane end a frequency edit as Return does and then move the current cell:
// the typed frequency is stored (or refused with its message, the band edge stored) and no editor is left
// open on the row left behind.
TEST_F(ChannelListTest, UpAndDownStoreTheTypedFrequencyAndMoveOn)
{
    ASSERT_TRUE(ShowActive(*pane));
    Grid().setFocus();
    int messages = 0;
    ScopedModalResponder outOfBand(ModalKind::Message, 109, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    // Each case starts on channel 3, so nowOn is 4 after Down and 2 after Up. The value 500 lies
    // above the band: one message, and the edge 470 is stored, yet the current cell still moves
    // on.
    const struct {
        Qt::Key key;
        const char* typed;
        const char* stored;
        int messages;
        int nowOn;
    } cases[] = {
        {Qt::Key_Down, "445", "445.00000", 0, 4},
        {Qt::Key_Up, "446.5", "446.50000", 0, 2},
        {Qt::Key_Down, "500", "470.00000", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // All cases share one counter, so it starts again for each.
        messages = 0;
        // The previous case moved the current cell off channel 3.
        Go(3, kColRxFrequency);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(Grid().EditWindow(), 0);
        TypeOnFocus(c.typed);
        PressKeyOnFocus(c.key);
        EXPECT_EQ(Grid().EditWindow(), 0) << "the editor stayed open";
        EXPECT_EQ(Cell(3, kColRxFrequency), c.stored);
        EXPECT_EQ(pane->Rows().GetCellText(kColRxFrequency, 3), c.stored);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(Grid().Row(), kFixed + c.nowOn);
        EXPECT_EQ(Grid().Col(), kColRxFrequency);
        EXPECT_EQ(QApplication::focusWidget(), &Grid());
    }
}

// A transmit cell that is off opens its editor on the stored frequency without switching transmit on: a
// cancelled edit and a refused frequency leave the record's bytes as they were; a stored one switches it on.
TEST_F(ChannelListTest, TransmitGoesOnOnlyWithAStoredFrequency)
{
    // Transmit goes on once to learn the frequency text the record holds, then off again. The off
    // state is the starting point for the three edits that follow: cancelled, refused and stored.
    Type(2, kColRxFrequency, "440");
    Go(2, kColTxFrequency);
    Key(Qt::Key_Space);
    const std::string stored = Cell(2, kColTxFrequency);
    Key(Qt::Key_Space);
    ASSERT_EQ(Cell(2, kColTxFrequency), "---.-----");

    int messages = 0;
    ScopedModalResponder responder(ModalKind::Message, kOutOfFrequencyRangeMessage, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    // Taken with transmit off, so a set transmit bit or a changed frequency would both show as a
    // difference.
    const std::vector<Byte> before = Record(2);
    Grid().EditCell();
    // The cell shows dashes, but the editor must open on the frequency that is still stored.
    EXPECT_EQ(Grid().EditText(), stored);
    Grid().FinishEditing(true);
    EXPECT_EQ(Record(2), before);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");

    // Starts the second edit from the same 64 bytes, whatever the cancelled edit did, so one
    // failure does not cause the next.
    std::copy(before.begin(), before.end(), &At(2, 0));
    At(2, 0x13) = 0x11; // reference divider 0 on both sides: no frequency can be encoded
    // A second snapshot is needed because the divider byte now differs from the one in before.
    const std::vector<Byte> unencodable = Record(2);
    Type(2, kColTxFrequency, "445");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(Record(2), unencodable);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");

    // Only the divider is put back. The same text, 445, is now accepted, which shows that the
    // divider alone caused the refusal; the message count stays at 1.
    At(2, 0x13) = before[0x13];
    Type(2, kColTxFrequency, "445");
    EXPECT_EQ(Cell(2, kColTxFrequency), "445.00000");
    EXPECT_NE(At(2, 0) & 0x02, 0);
    EXPECT_EQ(messages, 1);
}

TEST_F(ChannelListTest, F3StepsTheDcsPolarityOfTheToneCells)
{
    Type(3, kColRxFrequency, "440");
    Type(3, kColDecodeTone, "D-023N");
    Go(3, kColDecodeTone);
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(3, kColDecodeTone), "D-023I");
    EXPECT_EQ(Cell(3, kColEncodeTone), "D-023I"); // the decode edit carries the encode side along
    // The carrying works one way only: stepping the encode side back to N leaves the decode side
    // at I.
    Go(3, kColEncodeTone);
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(3, kColEncodeTone), "D-023N");
    EXPECT_EQ(Cell(3, kColDecodeTone), "D-023I");
}

TEST_F(ChannelListTest, TraxPickerStoresTheChoiceAndCancelChangesNothing)
{
    Go(4, 23);
    const RadioImage before = *image;
    {
        // Moves the selection before cancelling, so the test proves that a mere selection stores
        // nothing. The inner block removes this responder before the next one for the same dialog
        // id is set up.
        ScopedModalResponder cancel(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kIdcPopupList, 1);
            return kIdCancel;
        });
        Key(Qt::Key_Return);
    }
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    // Choosing DCS opens a second dialog with the same id, for the code, so this responder answers
    // both with entry 1 and OK.
    ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& request) {
        request.controls->SetDlgItemCurSel(kIdcPopupList, 1);
        return kIdOk;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(4, 23), "DCS");
    EXPECT_FALSE(ChangedOffsets(before, *image).empty());
}

// A newly chosen TRAX mode asks for what it needs: DCS for the code, MDC for the ANI.
TEST_F(ChannelListTest, TraxChoiceOpensTheDialogItNeeds)
{
    struct Case {
        int traxRow;
        int followUpId;
        const char* cell;
    };
    // Both cases work on the same cell, so the second one changes DCS to MDC. Row 1 leads to the
    // list dialog again and row 2 to the ANI dialog.
    for (const Case& c : {Case{1, kPopupDialogId, "DCS"}, Case{2, CCHSetupANI::kDialogId, "MDC"}}) {
        Go(4, 23);
        std::vector<int> opened;
        // Tells the picker from its follow-up by order, as the two can have the same id: the first
        // dialog takes the choice, later ones are cancelled. The cell must still show the new
        // mode, so cancelling the follow-up does not undo the choice.
        auto record = [&](const ModalRequest& request) {
            opened.push_back(request.id);
            if (opened.size() == 1) {
                request.controls->SetDlgItemCurSel(kIdcPopupList, c.traxRow);
                return kIdOk;
            }
            return kIdCancel;
        };
        // Both responders write to the one list, which therefore holds the order in which the
        // dialogs opened.
        ScopedModalResponder picker(ModalKind::Dialog, kPopupDialogId, record);
        ScopedModalResponder ani(ModalKind::Dialog, CCHSetupANI::kDialogId, record);
        Key(Qt::Key_Return);
        EXPECT_EQ(opened, (std::vector<int>{kPopupDialogId, c.followUpId})) << c.cell;
        EXPECT_EQ(Cell(4, 23), c.cell);
    }
}

TEST_F(ChannelListTest, PasteTakesOnlyTextsTheCellAccepts)
{
    ASSERT_TRUE(Grid().hasFocus());
    Go(6, kColRxFrequency);
    ASSERT_TRUE(CopyTextToClipboard("451.5"));
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Cell(6, kColRxFrequency), "451.50000");

    const RadioImage before = *image;
    // A tone is no frequency, so the paste must leave the whole image alone, not just the cell's
    // text.
    ASSERT_TRUE(CopyTextToClipboard("C-88.5"));
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_EQ(Cell(6, kColRxFrequency), "451.50000");

    // The same text is a tone; a tick column takes "v" and copies back as "v".
    Go(6, kColEncodeTone);
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(Cell(6, kColEncodeTone), "C-88.5");
    Go(6, 24);
    ASSERT_TRUE(CopyTextToClipboard("v"));
    pane->RunPaneCommand(kCmdEditPaste);
    // Empties the clipboard first; otherwise the "v" just pasted would still be there and the
    // check would pass without any copy.
    ASSERT_TRUE(CopyTextToClipboard(""));
    pane->RunPaneCommand(kCmdEditCopy);
    EXPECT_EQ(GetClipboardText(), "v");
}

TEST_F(ChannelListTest, RowCommandsMoveWholeRecords)
{
    Type(5, kColRxFrequency, "445");
    const std::vector<Byte> five = Record(5);
    Go(5, kColListNo);
    // The row commands apply only with the current cell in the list number column, so each step
    // first goes there.
    ASSERT_TRUE(pane->IsRowHeaderSelected());
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelCopy));
    Go(8, kColListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelPaste));
    EXPECT_EQ(Record(8), five);
    EXPECT_EQ(Cell(8, kColRxFrequency), "445.00000");

    // Channels 8 and 9 now hold five and nine. Insert at 8 puts the copied record in and moves the
    // rest down: five, five, nine on 8 to 10. Cut takes one out, so nine is back on 9, and New
    // pushes it to 10 again.
    const std::vector<Byte> nine = Record(9);
    Go(8, kColListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelInsert));
    EXPECT_EQ(Record(8), five);
    EXPECT_EQ(Record(10), nine);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelCut));
    EXPECT_EQ(Record(9), nine);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelNew));
    EXPECT_EQ(Record(10), nine);

    // Not on the row header: the row commands do not apply.
    Go(8, kColRxFrequency);
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdChannelCut));
    EXPECT_FALSE(pane->RunPaneCommand(kCmdChannelCut));
}

TEST_F(ChannelListTest, ColumnsHiddenByMainItemAndRestriction)
{
    // Finds the entry by its command id, not by a position. The table must hold this id, as the
    // walk has no other end.
    MainItemEntry* clockShift = ConvMainItems;
    while (clockShift->commandId != 32796)
        ++clockShift;
    // Puts the current cell in a column about to be hidden, to see it move to the list number
    // column.
    Go(3, 17);
    // The flag is off only during the refresh. The grid keeps its columns as they are until the
    // next one, so the global table can be restored before the checks, and a failing check cannot
    // leave it changed.
    clockShift->visible = 0;
    pane->RefreshFromImage();
    clockShift->visible = 1;
    for (int column : {16, 17, 18})
        EXPECT_TRUE(Grid().ColHidden(column)) << column;
    EXPECT_FALSE(Grid().ColHidden(15));
    EXPECT_EQ(Grid().Col(), kColListNo); // the current column was hidden

    // ST only in the service modes; TAG only with a display.
    EXPECT_TRUE(Grid().ColHidden(25));
    EXPECT_TRUE(Grid().ColHidden(kColTag));
    g_accessLevel = kAccessEngineer;
    image->at(kPage0 + 0x1F) = 2;
    // One refresh takes in three changes: the access level, the display and the clock shift flag
    // that was set back above.
    pane->RefreshFromImage();
    EXPECT_FALSE(Grid().ColHidden(25));
    EXPECT_FALSE(Grid().ColHidden(kColTag));
    EXPECT_FALSE(Grid().ColHidden(16));
}

TEST_F(ChannelListTest, ColumnWidthsSurviveRecreation)
{
    Grid().SetColWidth(kColRxFrequency, 2400);
    // The old pane is gone before the new one is built, so the width can only have come through
    // the settings store. An untouched column keeps its default width.
    MakePane();
    EXPECT_EQ(Grid().ColWidth(kColRxFrequency), 2400);
    EXPECT_EQ(Grid().ColWidth(kColBandwidth), ConvGridColumns()[kColBandwidth].width);
    EXPECT_FALSE(settings.GetProfileString("CHSetting", "Grid_Visible", "").empty());
}

TEST_F(ChannelListTest, CellColoursShowPresenceValidityAndSelection)
{
    PutPresent(image->data(), 5, false);
    At(2, 0x00) = 0x60; // W/N 3 has no option row
    pane->RefreshFromImage();
    const QPalette palette = QApplication::palette();
    const int grey = GridColour(palette.color(QPalette::Disabled, QPalette::Text));
    const int normal = GridColour(palette.color(QPalette::Active, QPalette::ButtonText));
    ASSERT_NE(grey, normal);
    // Channel 4 is the control for channel 5. The braces turn the column constants into int, so
    // that the list has one element type.
    for (int column : {int{kColBandwidth}, int{kColRxFrequency}, 35}) {
        EXPECT_EQ(CellProperty(kGridCellForeColor, 5, column), grey) << column;
        EXPECT_EQ(CellProperty(kGridCellForeColor, 4, column), normal) << column;
    }
    EXPECT_EQ(Cell(2, kColBandwidth), "");
    EXPECT_EQ(Cell(3, kColBandwidth), "W5");

    // Selected rows show the light yellow-white and keep their text colours, the grey of a channel out of
    // use too.
    Grid().SetIsSelected(3 + kFixed, true);
    Grid().SetIsSelected(5 + kFixed, true);
    pane->RepaintSelection();
    for (int column : {int{kColListNo}, int{kColRxFrequency}, 35}) {
        for (int channel : {3, 5}) {
            EXPECT_EQ(CellProperty(kGridCellBackColor, channel, column), 0xFFFFE0) << column;
            // The property is the colour set on the cell, ShownBackColor the one that is painted;
            // a selection drawn over the cell would change only the second.
            EXPECT_EQ(Grid().ShownBackColor(channel + kFixed, column), 0xFFFFE0) << channel << " " << column;
        }
        EXPECT_EQ(Grid().ShownForeColor(3 + kFixed, column), normal) << column;
        EXPECT_EQ(Grid().ShownForeColor(5 + kFixed, column), grey) << column;
        EXPECT_EQ(Grid().ShownBackColor(6 + kFixed, column), 0xFFFFFF) << column;
    }
}

// The current cell shows a dotted frame a person can see on the grid's own cell colours, selected row or
// not; no other cell shows one.
TEST_F(ChannelListTest, TheCurrentCellShowsItsFrameOnTheRowColours)
{
    ASSERT_TRUE(ShowActive(*pane));
    Grid().setFocus();
    // Pixels of the top edge of a cell, inside its corners, that differ from the cell's shown ground.
    const auto framePixels = [this](const QImage& shown, int channel, int column) {
        const int row = channel + kFixed;
        // The model counts from the first scrolling cell, so the fixed rows and columns are taken
        // off both indexes.
        QRect cell = Grid().visualRect(Grid().model()->index(row - kFixed, column - Grid().FixedCols()));
        // The rectangle is relative to the grid's viewport, but the picture is taken of the whole
        // pane, so it is moved to the pane's coordinates.
        cell.translate(Grid().viewport()->mapTo(pane.get(), QPoint(0, 0)));
        const QColor ground(Grid().ShownBackColor(row, column) & 0xFF,
                            (Grid().ShownBackColor(row, column) >> 8) & 0xFF,
                            (Grid().ShownBackColor(row, column) >> 16) & 0xFF);
        int differing = 0;
        // Looks along the top pixel row only and keeps two pixels off either end, away from the
        // lines of neighbouring cells. The frame is dotted, so callers ask for more than 0
        // differing pixels, not for a certain number.
        for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            differing += shown.pixelColor(x, cell.top()) != ground ? 1 : 0;
        return differing;
    };
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected row" : "row not selected");
        Grid().clearSelection();
        Go(3, kColBandwidth);
        // Unselects after the move, so that the row is surely not selected even if moving the
        // current cell selects it.
        if (!selected)
            Grid().SetIsSelected(3 + kFixed, false);
        pane->RepaintSelection();
        const QImage shown = pane->grab().toImage();
        EXPECT_GT(framePixels(shown, 3, kColBandwidth), 0);
        EXPECT_EQ(framePixels(shown, 4, kColBandwidth), 0);
        EXPECT_EQ(framePixels(shown, 3, kColRxFrequency), 0);
    }
}

// The major part is always 1 and the minor part is given in BCD: 0x09 makes 1.09 and 0x10 makes
// 1.10. The third part of the version is left alone.
void PutFirmware(Byte* image, Byte minorBcd)
{
    image[0x000] = 0x01; // EEPROM firmware version, BCD
    image[0x001] = minorBcd;
}

// Takes just the image, so it can stand in the case tables as a setUp by itself.
void MakeLcdPortable(Byte* image)
{
    WriteModelIdentity(image, {kProductPortable, 0, 4, 3, kRadioTypeKr611, 2});
}

TEST_F(ChannelListTest, ColumnsHiddenByTheirRadioConditions)
{
    // Each case lists only the columns its condition governs; the others are not checked.
    struct Case {
        const char* what;
        int accessLevel;
        std::function<void(Byte*)> setUp;
        std::vector<int> hidden;
        std::vector<int> shown;
    };
    // The firmware rows stand on both sides of the limit, 1.09 and 1.10. The "announcement off"
    // row keeps 1.10 and still expects columns 30 and 31 hidden, so the version alone is not
    // enough to show them.
    const Case cases[] = {
        {"LED mobile", kAccessEngineer, [](Byte*) {}, {kColTag, 8, 28, 29}, {kColRxFrequency, 25}},
        {"LCD portable", kAccessEngineer, MakeLcdPortable, {}, {kColTag, 8, 28, 29}},
        {"1 Group Mode", kAccessNormal, [](Byte* b) { PutOneGroupMode(b, true); }, {12}, {}},
        {"1 Group Mode before 1.10", kAccessNormal, [](Byte* b) { PutOneGroupMode(b, false); }, {}, {12}},
        {"firmware 1.09", kAccessNormal, [](Byte* b) { PutFirmware(b, 0x09); }, {30, 31}, {}},
        {"firmware 1.10", kAccessNormal, [](Byte* b) { PutFirmware(b, 0x10); }, {}, {30, 31}},
        {"announcement off",
         kAccessNormal,
         [](Byte* b) {
             PutFirmware(b, 0x10);
             b[kPage1 + 0x114] = 0x20;
         },
         {30, 31},
         {}},
        {"normal level", kAccessNormal, [](Byte*) {}, {25}, {}},
        {"service level", kAccessEngineer, [](Byte*) {}, {}, {25}},
    };
    for (const Case& c : cases) {
        image = MakeRuleImage();
        c.setUp(image->data());
        // Set before the pane is built, since the columns are checked straight after with no
        // further refresh.
        g_accessLevel = c.accessLevel;
        MakePane();
        for (int column : c.hidden)
            EXPECT_TRUE(Grid().ColHidden(column)) << c.what << " column " << column;
        for (int column : c.shown)
            EXPECT_FALSE(Grid().ColHidden(column)) << c.what << " column " << column;
    }
}

// Firmware 1.14.third, BCD.
void PutFirmware114(Byte* image, Byte thirdBcd)
{
    PutFirmware(image, 0x14);
    image[0x004] = thirdBcd;
}

TEST_F(ChannelListTest, InCellCombosOfferOnlyWhatTheRadioTakes)
{
    struct Case {
        const char* what;
        int column;
        std::function<void(Byte*)> setUp;
        const char* list;
    };
    // The lock out rows come in pairs around a limit that depends on the model: INV is missing at
    // 1.14.3 and offered at 1.14.4 on the mobile, but at 1.13.3 and 1.13.4 on the portable. For
    // auto scan, 1 Group Mode drops SC, while a single group drops GS.
    const Case cases[] = {
        {"auto scan", 13, [](Byte*) {}, "-|SC|GS"},
        {"auto scan, 1 Group Mode", 13, [](Byte* b) { PutOneGroupMode(b, true); }, "-|GS"},
        {"auto scan, one group", 13, [](Byte* b) { b[kPage0 + 0x1C] = 1; }, "-|SC"},
        {"lock out, mobile 1.14.3", 22, [](Byte* b) { PutFirmware114(b, 0x03); }, "-|BC|BT"},
        {"lock out, mobile 1.14.4", 22, [](Byte* b) { PutFirmware114(b, 0x04); }, "-|BC|INV|BT"},
        {"lock out, portable 1.13.3", 22,
         [](Byte* b) {
             MakeLcdPortable(b);
             PutFirmware(b, 0x13);
             b[0x004] = 0x03;
         },
         "-|BC|BT"},
        {"lock out, portable 1.13.4", 22,
         [](Byte* b) {
             MakeLcdPortable(b);
             PutFirmware(b, 0x13);
             b[0x004] = 0x04;
         },
         "-|BC|INV|BT"},
        {"signalling without option unit", 26, [](Byte*) {}, "-|2T|5T|Page|MDC"},
        {"signalling with option unit", 26, [](Byte* b) { b[0x207] = 133; }, "-|2T|5T|Page|MDC|OP"},
    };
    for (const Case& c : cases) {
        image = MakeRuleImage();
        c.setUp(image->data());
        MakePane();
        Go(3, c.column);
        // The choices are read from the open editor, which is then cancelled so that no choice is
        // stored.
        Grid().EditCell();
        EXPECT_EQ(Grid().ComboList(), c.list) << c.what;
        Grid().FinishEditing(true);
    }
}

TEST_F(ChannelListTest, EnterOnTheListColumnTogglesPresenceExceptForChannelOne)
{
    // Makes the channel a group member first, since switching it off must also take it out of its
    // groups. The assertion after it keeps that later check from passing for nothing.
    SetGroupMember(0, 5, image->data(), 0);
    ASSERT_TRUE(IsChannelInAnyGroup(image->data(), 5));
    Go(5, kColListNo);
    Key(Qt::Key_Return);
    EXPECT_FALSE(IsPresent(*image, 5));
    EXPECT_FALSE(IsChannelInAnyGroup(image->data(), 5));
    EXPECT_NE(CellProperty(kGridCellForeColor, 5, kColRxFrequency),
              CellProperty(kGridCellForeColor, 4, kColRxFrequency));
    // The cells of an empty channel take no action.
    Go(5, kColRxFrequency);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().EditWindow(), 0);
    Go(5, kColListNo);
    Key(Qt::Key_Return);
    EXPECT_TRUE(IsPresent(*image, 5));

    // Channel 1 is index 0: the same key leaves it present.
    Go(0, kColListNo);
    Key(Qt::Key_Return);
    EXPECT_TRUE(IsPresent(*image, 0));
}

TEST_F(ChannelListTest, F2AndF4StepTheZoneThroughTheHost)
{
    ZoneStepHost host;
    MakePane(&host);
    Go(3, kColRxFrequency);
    Key(Qt::Key_F2);
    Key(Qt::Key_F2);
    EXPECT_EQ(host.zoneSteps, 2);
    Key(Qt::Key_F4);
    EXPECT_EQ(host.zoneSteps, 1);
    // The host is local and dies at the end of this test, before the fixture's pane would. The
    // pane was given a pointer to it, so the pane must go first.
    pane.reset();
}

TEST_F(ChannelListTest, ColumnSettingsSurviveARestart)
{
    const std::string fileName = "ChannelListTest.xml";
    std::string path;
    {
        XmlSettingsStore store(fileName);
        path = store.FilePath();
        ASSERT_FALSE(path.empty());
        // Removes a file left by an earlier run, whose widths would otherwise be read back.
        QFile::remove(QString::fromStdString(path));
        SetProfileStore(&store);
        MakePane();
        Grid().SetColWidth(kColRxFrequency, 2400);
        // The pane goes before the flush, so whatever it hands to the store on being destroyed
        // reaches the file too.
        pane.reset();
        EXPECT_TRUE(store.Flush());
    }
    {
        // A second store on the same file stands for the restarted program: it shares no memory
        // with the first, so the width 2400 must come from the file.
        XmlSettingsStore store(fileName);
        SetProfileStore(&store);
        MakePane();
        EXPECT_EQ(Grid().ColWidth(kColRxFrequency), 2400);
        EXPECT_EQ(Grid().ColWidth(kColBandwidth), ConvGridColumns()[kColBandwidth].width);
        // TAG is hidden on a radio without a display.
        EXPECT_TRUE(store.GetProfileString("CHSetting", "Grid_Visible", "").starts_with("1,1,0,1,"));
        pane.reset();
    }
    // Both file stores are gone by now, so the fixture's store is installed again for whatever
    // still asks for settings.
    SetProfileStore(&settings);
    QFile::remove(QString::fromStdString(path));
}

TEST_F(ChannelListTest, FullRefreshLeavesEveryDefaultFileAsBuilt)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, image->data()), 1)
            << row.fileName;
        MakePane();
        // Taken after the pane is built, so only the refresh is tested here and not what building
        // may write.
        const RadioImage built = *image;
        pane->RefreshFromImage();
        EXPECT_TRUE(ChangedOffsets(built, *image).empty()) << row.fileName;
        EXPECT_EQ(pane->ChannelCount(), std::min(8 * row.channelCapacity, 640)) << row.fileName;
    }
}

// Runs on the first default file instead of the made-up rule image. Its SetUp replaces the base
// one without calling it, so just one pane is built, after the file has been read.
class DefaultFileGrid : public ChannelListTest {
protected:
    void SetUp() override
    {
        const std::string name = DefaultTemplateTable().front().fileName;
        image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
        MakePane();
    }
};

TEST_F(DefaultFileGrid, FullRefreshChangesNoByte)
{
    const RadioImage before = *image;
    pane->RefreshFromImage();
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_EQ(Cell(0, kColListNo), "1");
    EXPECT_FALSE(Cell(0, kColRxFrequency).empty());
}

TEST_F(DefaultFileGrid, Pri1MarkFollowsTheCommands)
{
    // 0xFFFF stands for no channel, as the read after the cancel command shows. Starting from it
    // is what makes the cancel command disabled at first.
    SetPriorityChannel(true, 0xFFFF, image->data());
    const int member = 2;
    SetGroupMember(0, member, image->data(), 0);
    ASSERT_TRUE(IsChannelInAnyGroup(image->data(), member));
    Go(member, kColListNo);
    ASSERT_TRUE(pane->IsPaneCommandEnabled(kCmdSetPri1));
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdCancelPri1));
    pane->RunPaneCommand(kCmdSetPri1);
    EXPECT_EQ(GetPri1Channel(image->data()), member);
    const int row = member + kFixed;
    // Red in the grid's byte order, on the list number cell. Cancelling must take the colour away
    // as well as the stored channel.
    EXPECT_EQ(Grid().CellRangeProperty(kGridCellForeColor, row, 0, row, 0), 0x0000FF);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdCancelPri1));
    EXPECT_EQ(GetPri1Channel(image->data()), 0xFFFF);
    EXPECT_NE(Grid().CellRangeProperty(kGridCellForeColor, row, 0, row, 0), 0x0000FF);
}

TEST(ChannelGridPainter, Pictures)
{
    CVSFlexGrid grid;
    // Two of the three rows are fixed, so the painter's single data row 0 is grid row 2.
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetFixedRows(2);
    ChannelGridPainter painter(3, 1);
    painter.LoadPictures();
    painter.grid = &grid;
    painter.SetCellTick(0, 1);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 2, 1, 2, 1), 1);
    // Takes the column first and then the row, the reverse of SetCellTick(0, 1) above: both calls
    // mean the same cell.
    painter.ClearCellPicture(1, 0);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 2, 1, 2, 1), 0);
    EXPECT_EQ(painter.GetCellText(0, 1), " ");
    // Row 0, column 2, flag 0. The flag turns the cell's ground grey only when PaintRowColors
    // runs; column 1 was given no flag and stays white.
    painter.SetCellFlag(0, 2, 0);
    painter.PaintRowColors();
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 2, 2, 2, 2), 0xAAAAAA);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 2, 1, 2, 1), 0xFFFFFF);
}

} // namespace

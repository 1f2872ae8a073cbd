// The "LTR Group DATA" pane driven by cell, key and command, checked by record bytes and cell texts, and its
// printed blocks.
#include "channel/ui/ChannelSetting_LTRGrp.h"

#include "GridPaneDriver.h"
#include "channel/MainItems.h"
#include "channel/Mdc1200AniSettings.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/CHSetupANI.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"

#include "channel/ChannelRuleImage.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;
constexpr int kLtrGroupFixedRows = ChannelGridPane::kFixedRows;
// Start of the LTR group records in the image, 32 bytes each: record 3 begins at 0x17060.
constexpr int kLtrBase = 0x17000;
// Member lists of the groups, 32 one-byte slots per group, each holding a record number or 0xFF
// when empty.
constexpr int kLtrMembers = 0x1000 + 0xAC * 512;
// One type byte per group; PutMember writes 0x10 here to make a group an LTR group.
constexpr int kGroupTypes = 0x880;
// The PRI1 mark is kept as two bytes, the group and the record; 0xFF stands for none.
constexpr int kLtrPri1Group = kPage1 + 0xD0;
constexpr int kLtrPri1Record = kPage1 + 0xD1;
constexpr int kOptionUnitCode = 0x207;

// One LTR group pane on a rule image. The tests act through the grid or through pane commands and
// check record bytes and cell texts. A test that writes bytes itself calls RefreshFromImage,
// because the grid does not watch the image.
class LtrGroupGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image->at(0x000) = 0x01; // firmware 1.10: group types of the newer layout
        image->at(0x001) = 0x10;
        // All 32 lists of 32 slots are emptied. Zeros would not do: 0 is a valid record number and
        // would put record 0 in every slot.
        std::fill_n(image->begin() + kLtrMembers, 32 * 32, Byte{0xFF});
        image->at(kLtrPri1Record) = 0xFF;
        image->at(kLtrPri1Group) = 0xFF;
        // The clipboard outlives the pane and is shared by all tests of the program, so it is
        // emptied before and after each one.
        LtrGroupClipboard() = {};
        // Last, because the pane reads the image as it is built.
        MakePane();
    }
    void TearDown() override { LtrGroupClipboard() = {}; }

    void MakePane()
    {
        pane.reset();
        pane = ShowGridPane<CChannelSetting_LTRGrp>(1200, image->data());
    }
    // Record r in slot s of group g, which becomes an LTR group.
    void PutMember(int group, int slot, int record)
    {
        // Both writes are needed: a record listed in a group of another type would not count as a
        // member of an LTR group.
        image->at(kGroupTypes + group) = 0x10;
        image->at(kLtrMembers + group * 32 + slot) = static_cast<Byte>(record);
    }

    CVSFlexGrid& Grid() { return pane->Grid(); }
    void Go(int record, int column) { GoToCell(Grid(), record, column); }
    void Key(int key) { PressGridKey(Grid(), key); }
    // Selects whole rows from the row header, as the row commands require. The list may not be
    // empty, since its first record becomes the current cell.
    void Select(std::initializer_list<int> records)
    {
        // Row 0 of the selection is asked for each time because the selection shrinks with every
        // pass.
        while (Grid().SelectedRows() > 0)
            Grid().SetIsSelected(Grid().SelectedRow(0), false);
        Go(*records.begin(), kLtrColListNo);
        for (int record : records)
            Grid().SetIsSelected(record + kLtrGroupFixedRows, true);
    }
    std::string Cell(int record, int column) { return Grid().TextMatrix(record + kLtrGroupFixedRows, column); }
    // Gives a reference, so tests use it to set bytes as well as to read them.
    Byte& At(int record, int byte) { return image->at(kLtrBase + 32 * record + byte); }
    std::vector<Byte> Record(int record)
    {
        // A copy of the 32 bytes, which keeps the old contents for comparison after a command has
        // changed the record.
        return {image->begin() + kLtrBase + 32 * record, image->begin() + kLtrBase + 32 * (record + 1)};
    }
    // The PRI1 mark is visible as the text colour of the list number, column 0.
    int ListNoColour(int record)
    {
        const int row = record + kLtrGroupFixedRows;
        return Grid().CellRangeProperty(kGridCellForeColor, row, 0, row, 0);
    }

    FakeProfileStore settings;
    // Declared before the pane, which works on its bytes: members are destroyed in reverse order,
    // so the pane goes first.
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<CChannelSetting_LTRGrp> pane;
};

TEST_F(LtrGroupGridTest, IdOutOfRangeKeepsTheEditorOpenAndRxSetsTx)
{
    EXPECT_EQ(Grid().Rows(), 250 + kLtrGroupFixedRows);
    EXPECT_EQ(Cell(3, kLtrColRxId), "-");
    Go(3, kLtrColRxId);
    Key(Qt::Key_Space); // Space edits the ID in place
    ASSERT_NE(Grid().EditWindow(), 0);
    EXPECT_EQ(Grid().EditText(), ""); // "-" is not kept for typing over

    // Collects the messages and answers OK, so the refusal runs through without a person.
    std::vector<std::string> messages;
    ScopedModalResponder responder(ModalKind::Message, CChannelSetting_LTRGrp::kIdRangeMessage,
                                   [&](const ModalRequest& request) {
                                       messages.push_back(request.text);
                                       return kIdOk;
                                   });
    // The two numbers just outside 1 to 250. FinishEditing fails, the editor stays open for a
    // correction, and the record is not written.
    for (const char* refused : {"251", "0"}) {
        Grid().SetEditText(refused);
        EXPECT_FALSE(Grid().FinishEditing()) << refused;
        EXPECT_NE(Grid().EditWindow(), 0) << refused;
    }
    EXPECT_EQ(messages, (std::vector<std::string>(2, "Input the ID between 1 to 250")));
    EXPECT_EQ(At(3, 14), 0);

    // Entering an RX ID (byte 14) writes the same ID to TX (byte 15).
    Grid().SetEditText("42");
    EXPECT_TRUE(Grid().FinishEditing());
    EXPECT_EQ(At(3, 14), 42);
    EXPECT_EQ(At(3, 15), 42);
    EXPECT_EQ(Cell(3, kLtrColTxId), "42");
}

TEST_F(LtrGroupGridTest, IdPickerStoresTheChoiceAndCancelChangesNothing)
{
    Go(5, kLtrColTxId);
    const RadioImage before = *image;
    {
        // A row is chosen before Cancel, so the test shows that the choice is dropped and not
        // merely that none was made. The block ends this responder before the next one answers the
        // same dialog.
        ScopedModalResponder cancel(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kIdcPopupList, 7);
            return kIdCancel;
        });
        Key(Qt::Key_Return);
    }
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    std::string caption;
    ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        caption = request.controls->window()->windowTitle().toStdString();
        request.controls->SetDlgItemCurSel(kIdcPopupList, 7);
        return kIdOk;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(caption, "ID TX");
    // The row number in the picker is the ID itself. Unlike typing an RX ID, choosing a TX ID
    // leaves the other byte alone.
    EXPECT_EQ(At(5, 15), 7);
    EXPECT_EQ(At(5, 14), 0); // the TX ID alone
    EXPECT_EQ(Cell(5, kLtrColTxId), "7");
}

TEST_F(LtrGroupGridTest, SignalingNumberPickerOffersTheRecordsSystems)
{
    image->at(kOptionUnitCode) = 133;
    // Byte 5 holds the signalling type in its top three bits and the system number below them:
    // type 7 with system 1 is 0xE1.
    At(2, 5) = 7 << 5 | 1; // OP, system 1
    pane->RefreshFromImage();
    EXPECT_EQ(Cell(2, kLtrColSignalingNo), "1");
    std::vector<std::string> offered;
    ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        // Without a list box the loop does not run, and the comparison of the offered rows fails
        // instead of the test crashing.
        ComboControl* list = request.controls->GetComboBox(kIdcPopupList);
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
            offered.push_back(list->GetLBText(i));
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcPopupList), 0);
        // Rows count from 0 and systems from 1, so row 2 is system 3 and the byte becomes 0xE3
        // with its type kept.
        request.controls->SetDlgItemCurSel(kIdcPopupList, 2);
        return kIdOk;
    });
    Go(2, kLtrColSignalingNo);
    Key(Qt::Key_Return);
    EXPECT_EQ(offered, (std::vector<std::string>{"1:GE-Star", "2:MDC1200", "3:DTMF"}));
    EXPECT_EQ(At(2, 5), 7 << 5 | 3);
    EXPECT_EQ(Cell(2, kLtrColSignalingNo), "3");

    // Without a signalling type the cell opens nothing (an unanswered popup would fail the test).
    Go(4, kLtrColSignalingNo);
    Key(Qt::Key_Return);
}

// The ANI popup works on a copy: Cancel keeps nothing, OK keeps its choice, and "ANI Setting" keeps the
// choice and opens the MDC1200 ANI settings of the call the record names, whose Cancel keeps nothing more.
TEST_F(LtrGroupGridTest, AniPopupAndItsMdc1200FollowUp)
{
    Go(7, kLtrColAni);
    const RadioImage before = *image;
    {
        ScopedModalResponder cancel(ModalKind::Dialog, CCHSetupANI_LTR::kDialogId, [](const ModalRequest& r) {
            page_test::Choose(*r.controls, kIdcAniType, "MDC1200");
            return kIdCancel;
        });
        Key(Qt::Key_Return);
    }
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_EQ(Grid().CellRangeProperty(kGridCellPicture, 7 + kLtrGroupFixedRows, kLtrColAni, 7 + kLtrGroupFixedRows, kLtrColAni), 1);

    // Two responders are set before the key is pressed, because the second dialog opens from the
    // first within the same call. Returning the button's id ends the popup as that button would.
    ScopedModalResponder ani(ModalKind::Dialog, CCHSetupANI_LTR::kDialogId, [](const ModalRequest& r) {
        page_test::Choose(*r.controls, kIdcAniType, "MDC1200");
        page_test::Choose(*r.controls, kIdcAniCall, "Call 6");
        return kIdcAniSetting;
    });
    std::string shownCall;
    // Reads the call the settings form starts with, which proves that the popup's choice was
    // stored before the form opened.
    ScopedModalResponder settings(ModalKind::Dialog, kMdc1200AniFormId, [&](const ModalRequest& r) {
        shownCall = r.controls->GetDlgItemText(kIdcMdc1200AniCall);
        return kIdCancel;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(shownCall, "Call 6");
    // The ANI type is in the top two bits of byte 2, where MDC1200 is 0x80. The call in byte 3
    // counts from 0, so "Call 6" is stored as 5.
    EXPECT_EQ(At(7, 2) & 0xC0, 0x80);
    EXPECT_EQ(At(7, 3), 5);
    EXPECT_EQ(Cell(7, kLtrColAni), "");
}

TEST_F(LtrGroupGridTest, EncryptionPopupUnlessTheOptionUnitSignals)
{
    ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& r) {
        r.controls->SetDlgItemCurSel(kIdcPopupList, 2);
        return kIdOk;
    });
    Go(8, kLtrColEncryption);
    Key(Qt::Key_Return);
    // Row 2 is stored two bits up in byte 1: 2 << 2 = 0x08.
    EXPECT_EQ(At(8, 1), 0x08);
    EXPECT_EQ(Cell(8, kLtrColEncryption), "2");

    // The responder above is still in place: had a popup opened, it would have chosen row 2 and
    // byte 1 would read 0x08 instead of 0.
    At(9, 5) = 7 << 5; // the option unit's record: no popup
    Go(9, kLtrColEncryption);
    Key(Qt::Key_Return);
    EXPECT_EQ(At(9, 1), 0x00);
}

TEST_F(LtrGroupGridTest, PowerColumnsStayWithoutTheSecondLevel)
{
    // Power bits are set while the second level is off. The cells must show "-" and Space must
    // leave these bits as they are.
    At(1, 1) = 0x20;
    pane->RefreshFromImage();
    const std::vector<Byte> before = Record(1);
    for (int column : {kLtrColPowerHigh, kLtrColPowerLow}) {
        EXPECT_EQ(Cell(1, column), "-");
        Go(1, column);
        Key(Qt::Key_Space);
        EXPECT_EQ(Cell(1, column), "-");
    }
    EXPECT_EQ(Record(1), before);

    // Space on the second-level column sets bit 0x02 of byte 0. From then on the high power cell
    // shows its level, and Space there steps it from "H" to "L3".
    Go(1, kLtrColPower2nd);
    Key(Qt::Key_Space);
    EXPECT_EQ(At(1, 0), 0x02);
    EXPECT_EQ(Cell(1, kLtrColPowerHigh), "H");
    Go(1, kLtrColPowerHigh);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(1, kLtrColPowerHigh), "L3");
}

TEST_F(LtrGroupGridTest, SignalingTypeDropDownRows)
{
    // MSK can be stored and shown but is not among the rows offered, so opening the list must cope
    // with a value it does not hold.
    At(6, 5) = 6 << 5; // MSK
    pane->RefreshFromImage();
    EXPECT_EQ(Cell(6, kLtrColSignalingType), "MSK");
    // The unit code is read when the list opens: changing it between passes adds the OP row
    // without a refresh.
    for (auto [unit, rows] : {std::pair<int, const char*>{0, "-|2T|5T|MDC"}, {135, "-|2T|5T|MDC|OP"}}) {
        image->at(kOptionUnitCode) = static_cast<Byte>(unit);
        Go(6, kLtrColSignalingType);
        Grid().EditCell();
        ASSERT_NE(Grid().EditWindow(), 0);
        EXPECT_EQ(Grid().ComboList(), rows) << unit;
        Grid().FinishEditing(true);
    }
    Go(6, kLtrColSignalingType);
    Grid().EditCell();
    ASSERT_NE(Grid().EditWindow(), 0);
    Grid().SetEditText("2T");
    Grid().FinishEditing();
    // "2T" is type 1, so the byte becomes 0x20 and nothing is left of the former 6 << 5.
    EXPECT_EQ(At(6, 5), 1 << 5);
}

// Tab in the shown, active pane ends the edit and stores the ID; the current cell stays.
TEST_F(LtrGroupGridTest, TabEndsTheEditAndStoresTheId)
{
    // Tab travels by focus, so the window has to be active here; the other tests send their keys
    // straight to the grid.
    ASSERT_TRUE(ShowActive(*pane));
    Grid().setFocus();
    Go(3, kLtrColRxId);
    PressKeyOnFocus(Qt::Key_Space);
    ASSERT_NE(Grid().EditWindow(), 0);
    // Goes to whatever has the focus, which must be the cell's editor by now.
    TypeOnFocus("42");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(Grid().EditWindow(), 0);
    EXPECT_EQ(At(3, 14), 42);
    EXPECT_EQ(Grid().Row(), kLtrGroupFixedRows + 3);
    EXPECT_EQ(Grid().Col(), kLtrColRxId);
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
}

TEST_F(LtrGroupGridTest, CellPasteChecksAndTicks)
{
    Go(8, kLtrColSaveRx);
    // "v" is the clipboard's text for a tick; pasting it into this column sets bit 0x20 of byte 0.
    ASSERT_TRUE(CopyTextToClipboard("v"));
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(At(8, 0), 0x20);
    // Empties the clipboard first, so the "v" read back can come from the copy command and not
    // from the paste above.
    ASSERT_TRUE(CopyTextToClipboard(""));
    pane->RunPaneCommand(kCmdEditCopy);
    EXPECT_EQ(GetClipboardText(), "v");
    // Any text that is no tick mark is ignored: the bit stays set and is not cleared.
    ASSERT_TRUE(CopyTextToClipboard("x"));
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(At(8, 0), 0x20);

    // "-" cannot be typed into an ID, but pasting it disables the ID.
    At(8, 15) = 9;
    pane->RefreshFromImage();
    Go(8, kLtrColTxId);
    ASSERT_TRUE(CopyTextToClipboard("-"));
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(At(8, 15), 0);
    // Out of range, so the paste is refused and the ID stays at 0; it is not clamped to 250.
    ASSERT_TRUE(CopyTextToClipboard("300"));
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(At(8, 15), 0);
}

TEST_F(LtrGroupGridTest, RowCommandsOnTheRecords)
{
    // Byte 16 is given a different letter in each record, so that the copies can be told apart.
    At(10, 16) = 'A';
    At(11, 16) = 'B';
    At(12, 16) = 'C';
    const std::vector<Byte> ten = Record(10), eleven = Record(11);
    Select({10});
    ASSERT_TRUE(pane->IsRowHeaderSelected());
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditCopy));
    // One copied record fills all the selected rows.
    Select({20, 21, 22, 23, 24});
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
    for (int record = 20; record < 25; ++record)
        EXPECT_EQ(Record(record), ten) << record;

    Select({10, 11, 12});
    pane->RunPaneCommand(kCmdEditCopy);
    // Three records go onto two selected rows: the selection sets how many are written, and record
    // 32, just below it, must not receive the third.
    Select({30, 31});
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(Record(30), ten);
    EXPECT_EQ(Record(31), eleven);
    EXPECT_NE(Record(32), Record(12));

    const std::vector<Byte> forty = Record(40);
    Select({40});
    // New puts a copy of the selected record below it, so 41 now equals the old 40.
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelNew));
    EXPECT_EQ(Record(41), forty);
    // The two records are equal, so record 40 reads the same after the cut. The list number
    // belongs to the row and not to the record: row 40 still shows "41".
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelCut));
    EXPECT_EQ(Record(40), forty);
    EXPECT_EQ(Cell(40, kLtrColListNo), "41");

    Go(40, kLtrColSaveRx); // not on the row header
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdChannelCut));
}

TEST_F(LtrGroupGridTest, Pri1MarkSetAndCleared)
{
    PutMember(2, 0, 4);
    pane->RefreshFromImage();
    // The colour of an unmarked row, taken before the mark is set, so the test need not name it.
    const int normal = ListNoColour(4);
    Go(4, kLtrColSaveTx); // any column
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdCancelPri1));
    // Stores the record together with the group it is a member of, 2 here, and colours its list
    // number red.
    EXPECT_TRUE(pane->RunPaneCommand(kCmdSetPri1));
    EXPECT_EQ(image->at(kLtrPri1Record), 4);
    EXPECT_EQ(image->at(kLtrPri1Group), 2);
    EXPECT_EQ(ListNoColour(4), 0x0000FF);

    // The record leaves its group: the mark goes with the next zone refresh.
    image->at(kLtrMembers + 2 * 32) = 0xFF;
    // Finds that record 4 is no longer in group 2 and sets the group byte to 0xFF.
    pane->RefreshZoneMarks();
    EXPECT_EQ(ListNoColour(4), normal);
    EXPECT_EQ(image->at(kLtrPri1Group), 0xFF);

    // The record byte was kept, so putting the record back into a group brings the mark back
    // without another command.
    PutMember(2, 0, 4);
    pane->RefreshZoneMarks();
    EXPECT_EQ(ListNoColour(4), 0x0000FF);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdCancelPri1));
    EXPECT_EQ(image->at(kLtrPri1Record), 0xFF);
    EXPECT_EQ(ListNoColour(4), normal);

    // A record in no group is stored with group 0xFF and gets no mark.
    Go(9, kLtrColListNo);
    pane->RunPaneCommand(kCmdSetPri1);
    EXPECT_EQ(image->at(kLtrPri1Record), 9);
    EXPECT_EQ(image->at(kLtrPri1Group), 0xFF);
    EXPECT_EQ(ListNoColour(9), normal);
}

TEST_F(LtrGroupGridTest, ColumnsHiddenByRadioTypeDisplayAndMainItems)
{
    // A mobile without a display: no TAG; DSUB AFout and Horn Alert shown.
    EXPECT_TRUE(Grid().ColHidden(kLtrColTag));
    EXPECT_FALSE(Grid().ColHidden(kLtrColDsubAfOut));
    EXPECT_FALSE(Grid().ColHidden(kLtrColHornAlert));

    // Turns the image into a portable with a display, which reverses all three columns checked
    // above; the refresh below applies it.
    WriteModelIdentity(image->data(), {kProductPortable, 0, 4, 3, 0, 2});
    // Finds the main item of the Save columns by its command id. The loop has no other end, so the
    // id must be in the table.
    MainItemEntry* save = LtrGroupMainItems;
    while (save->commandId != 32788)
        ++save;
    save->visible = 0;
    // The current cell is put in a column that is about to be hidden; it must end up on the list
    // number and not in a column that cannot be seen.
    Go(0, kLtrColSaveTx);
    pane->RefreshFromImage();
    // The table is shared by the whole program, so the item is made visible again as soon as the
    // refresh has used it.
    save->visible = 1;
    EXPECT_FALSE(Grid().ColHidden(kLtrColTag));
    EXPECT_TRUE(Grid().ColHidden(kLtrColDsubAfOut));
    EXPECT_TRUE(Grid().ColHidden(kLtrColHornAlert));
    EXPECT_TRUE(Grid().ColHidden(kLtrColSaveRx));
    EXPECT_TRUE(Grid().ColHidden(kLtrColSaveTx));
    EXPECT_EQ(Grid().Col(), kLtrColListNo);
}

// A second pane of the kind (as the print list builds) leaves the first one painting its own grid.
TEST_F(LtrGroupGridTest, APrintPaneLeavesTheScreenPaneItsGrid)
{
    {
        // Both panes exist on the same image while a key goes to the first one. The second grid
        // still shows "-", so the change was painted in the grid that was used.
        CChannelSetting_LTRGrp printed(image->data());
        printed.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
        Go(2, kLtrColSaveRx);
        Key(Qt::Key_Space);
        EXPECT_EQ(printed.Grid().TextMatrix(2 + kLtrGroupFixedRows, kLtrColSaveRx), "-");
    }
    EXPECT_EQ(Cell(2, kLtrColSaveRx), " ");
    // Tried again after the second pane is gone: Space has to clear the tick in the first grid,
    // which takes byte 0 back to 0.
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, kLtrColSaveRx), "-");
    EXPECT_EQ(At(2, 0), 0x00);
}

TEST_F(LtrGroupGridTest, FullRefreshChangesNoByte)
{
    // Gives all 250 records different bytes, so that a value normalised or written back on refresh
    // would show. The product wraps at 256: record 249 gets 1743 % 256 = 207.
    for (int record = 0; record < 250; ++record) {
        At(record, 7) = static_cast<Byte>(record * 7);
        At(record, 14) = static_cast<Byte>(record);
        At(record, 16) = static_cast<Byte>('A' + record % 26);
    }
    image->at(kPage0 + 0x1F) = 2; // a display: the TAG shows
    // A group member and a priority channel are set too, so the refresh goes through its PRI1
    // check as well. The copy is taken after all of this, and what differs later was written by
    // the refresh.
    PutMember(0, 0, 1);
    SetPriorityChannel(false, 1, image->data());
    const RadioImage before = *image;
    pane->RefreshFromImage();
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
}

} // namespace

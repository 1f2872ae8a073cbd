// The expert scan dialog on default files and crafted images, edited cell by cell as a person would (the
// drop-down lists, ticks, copy and paste), closed with OK or Cancel and checked by image bytes; its print.
#include "zone/ui/ScanSettingDlg.h"

#include "core/ProgramGlobals.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"
#include "support/TestHooks.h"
#include "zone/ScanGridText.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ZoneSelection.h"

#include "shareui/FakeProfileStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace zone_test;

// Group g's record starts at 0x9000 + 16 * g, so group 3's is at 0x9030. These are plain numbers,
// not taken from the program's layout constants, so a shift in that layout makes the tests fail.
constexpr int kExpertScanRecords = 0x9000;
constexpr int kExpertGroupScanRecord = 0x9400;

// A person at the grid of an open dialog.
struct ScanPerson {
    // Only a reference, so a ScanPerson must not outlive the dialog it acts on.
    CScanSettingDlg& dialog;
    CVSFlexGrid& grid() { return dialog.Grid(); }
    // A click on the cell: it becomes current, its row the one selected row.
    void Go(int row, int column)
    {
        // Rows selected earlier are dropped first, because paste acts on all selected rows. A test
        // that wants several rows calls Go first and then adds the others.
        grid().clearSelection();
        grid().SetRow(row);
        grid().SetCol(column);
        grid().SetIsSelected(row, true);
    }
    // Picks the text in the cell's drop-down list; false when no editor opened or it does not list it.
    bool Choose(int rowIndex, int column, const std::string& text)
    {
        // Choose, Tick and Text take a record index, from 0 for the first group, or
        // kScanGroupScanIndex. Go takes a grid row, hence the conversion by ScanGridRow.
        Go(ScanGridRow(rowIndex), column);
        grid().EditCell();
        if (grid().EditWindow() == 0)
            return false;
        // Bars at both ends make the search match whole entries only: "2.0 sec" is not found
        // within an entry "12.0 sec".
        const std::string list = "|" + grid().ComboList() + "|";
        if (list.find("|" + text + "|") == std::string::npos) {
            // Closes the editor without taking a text, so a failed choice leaves the cell as it
            // was and no editor open for the next step.
            grid().FinishEditing(true);
            return false;
        }
        grid().SetEditText(text);
        grid().FinishEditing();
        return true;
    }
    // Sends a Space key to the grid, so the cell goes through the same key handling and locking as
    // for a person. On a locked cell the key changes nothing. The key toggles, so the result
    // depends on the state before.
    void Tick(int rowIndex, int column)
    {
        Go(ScanGridRow(rowIndex), column);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&grid(), &space);
    }
    std::string Text(int rowIndex, int column) { return grid().TextMatrix(ScanGridRow(rowIndex), column); }
};

int RunScanSetting(RadioImage& image, const std::function<void(ScanPerson&)>& edit, int answer = kIdOk)
{
    CScanSettingDlg dialog(image.data());
    // The edits run inside the responder, while DoModal is under way, and the returned answer then
    // ends the dialog. The responder has to be set up before DoModal is called.
    ScopedModalResponder responder(ModalKind::Dialog, CScanSettingDlg::kDialogId, [&](const ModalRequest&) {
        ScanPerson person{dialog};
        edit(person);
        return answer;
    });
    return dialog.DoModal();
}

// Eight conventional groups of one channel each, scan records as a default file would hold them.
std::unique_ptr<RadioImage> MakeExpertScanImage(int groups = 8)
{
    auto image = MakeZoneImage(groups, 80, 2);
    for (int group = 0; group < groups; ++group) {
        UseGroup(*image, group);
        UseChannel(*image, group);
        // Group g holds channel g in slot 0 and nothing else, so a test can tell from a stored
        // number which group it came from.
        SetMember(*image, group, 0, group);
        SetGroupTag(image->data(), group, "ZONE" + std::to_string(group + 1));
        SetChannelTag(image->data(), group, "CH" + std::to_string(group + 1));
        Byte* record = image->data() + kExpertScanRecords + 16 * group;
        // The low three bits are the revert choice, here 3, shown as "Last Busy". Byte 1 is the
        // check time in tenths of a second, so 10 reads "1.0 sec".
        record[0] = 0x43;
        record[1] = 10;
        // 0xFF in the group and slot bytes means that no Select CH is set.
        record[2] = record[3] = 0xFF;
        record[4] = 0x80;
        record[5] = record[6] = 4;
        // A cleared bit means that the group takes part in group scan.
        SetEepromBit820(image->data(), group, 0);
    }
    Byte* groupScan = image->data() + kExpertGroupScanRecord;
    groupScan[0] = 0x03;
    groupScan[1] = 5;
    groupScan[2] = groupScan[3] = 0xFF;
    groupScan[4] = 0x80;
    groupScan[5] = groupScan[6] = 4;
    return image;
}

// GoogleTest builds a new fixture for each test, so recorded messages and stored settings do not
// pass from one test to the next.
class ScanSettingDlgTest : public ::testing::Test {
protected:
    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

TEST_F(ScanSettingDlgTest, CancelAndAnUntouchedOkChangeNothingOnTheDefaultFiles)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        SCOPED_TRACE(row.fileName);
        auto image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, image->data()), 1);
        const RadioImage before = *image;
        RunScanSetting(
            *image, [](ScanPerson& p) { p.Tick(kScanGroupScanIndex, kScanColBeep); }, kIdCancel);
        EXPECT_EQ(*image, before);
        // The same image can be used again, since the check above has shown it to be unchanged.
        // This time OK is given with no edit.
        RunScanSetting(*image, [](ScanPerson&) {});
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    }
}

// Makes several edits, some of them on cells that must refuse, then compares with a copy patched
// by hand. An empty difference shows both that the accepted edits landed in the right bytes and
// that the refused ones left no trace.
TEST_F(ScanSettingDlgTest, ChoicesAndTicksReachTheirRecordsOnly)
{
    auto image = MakeExpertScanImage();
    RadioImage expected = *image;
    RunScanSetting(*image, [](ScanPerson& p) {
        EXPECT_TRUE(p.Choose(0, kScanColPriCheck, "2.0 sec"));
        EXPECT_TRUE(p.Choose(1, kScanColResume2, "63.75 sec"));
        EXPECT_FALSE(p.Choose(1, kScanColType, "Vote")); // only in the service modes
        EXPECT_TRUE(p.Choose(kScanGroupScanIndex, kScanColDisplay, "Revert CH"));
        EXPECT_FALSE(p.Choose(kScanGroupScanIndex, kScanColType, "Scan"));
        EXPECT_FALSE(p.Choose(9, kScanColBeep, "Scan")); // beyond the group count
        p.Tick(2, kScanColEdit);
        p.Tick(kScanGroupScanIndex, kScanColPri2); // grey: no PRI-2 in group scan
        // Space on a tick cell toggles it; Enter too, and never closes the dialog.
        for (const auto& [rowIndex, key] : {std::pair{3, Qt::Key_Space}, std::pair{4, Qt::Key_Return}}) {
            p.Go(ScanGridRow(rowIndex), kScanColBeep);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&p.grid(), &press);
        }
        // Enter would normally press a dialog's default button, so this checks that the grid kept
        // the key for itself.
        EXPECT_FALSE(p.dialog.HasEnded());
    });
    // "2.0 sec" is 20 tenths. In the next line, "63.75 sec" is 63.75 * 4 = 255 quarter seconds, in
    // byte 6 of the second record.
    expected.data()[kExpertScanRecords + 1] = 20;
    expected.data()[kExpertScanRecords + 16 + 6] = 255;
    expected.data()[kExpertGroupScanRecord + 4] = 0x82;
    // The switches start at 0x80. The Edit tick turns on 0x04, giving 0x84, and taking the Beep
    // tick away turns on 0x08, giving 0x88: a set Beep bit means off.
    expected.data()[kExpertScanRecords + 32 + 4] = 0x84;
    expected.data()[kExpertScanRecords + 48 + 4] = 0x88;
    expected.data()[kExpertScanRecords + 64 + 4] = 0x88;
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

TEST_F(ScanSettingDlgTest, VoteLocksItsCellsAndLeavingItUnlocksThem)
{
    // Has to be set before the dialog is used: at this level the type list offers "Vote", which
    // the test above finds missing.
    g_accessLevel = 1;
    auto image = MakeExpertScanImage();
    RunScanSetting(*image, [](ScanPerson& p) {
        ASSERT_TRUE(p.Choose(3, kScanColType, "Vote"));
        EXPECT_EQ(p.Text(3, kScanColRevert), "Vote");
        EXPECT_EQ(p.Text(3, kScanColPriCheck), "Disable");
        for (int column : {2, 3, 4, 5, 6, 7, 8, 9, 12})
            EXPECT_FALSE(p.dialog.Model().IsEditableCell(3, column)) << column;
        EXPECT_FALSE(p.Choose(3, kScanColRevert, "PRI-1"));
        // Row 4 goes into Vote and out again, while row 3 stays in it. The bytes of both are
        // compared at the end.
        ASSERT_TRUE(p.Choose(4, kScanColType, "Vote"));
        ASSERT_TRUE(p.Choose(4, kScanColType, "Scan"));
        EXPECT_EQ(p.Text(4, kScanColPriCheck), "0.5 sec");
        EXPECT_EQ(p.Text(4, kScanColRevert), "Last Busy");
        EXPECT_TRUE(p.dialog.Model().IsEditableCell(4, kScanColPri1));
    });
    const Byte* vote = image->data() + kExpertScanRecords + 16 * 3;
    EXPECT_EQ(vote[0], 0x83);
    EXPECT_EQ(vote[1], 0);
    EXPECT_EQ(vote[4], 0xE1); // PRI-1 and PRI-2 off, display Vote
    // The bit started at 0, so Vote has also taken the group out of group scan.
    EXPECT_EQ(GetEepromBit820(image->data(), 3), 1);
    const Byte* left = image->data() + kExpertScanRecords + 16 * 4;
    EXPECT_EQ(left[0], 0x43);
    // Leaving Vote does not bring back the earlier check time: the row started with 10 (1.0 sec)
    // and ends with 5 (0.5 sec).
    EXPECT_EQ(left[1], 5);
    // Compared with Vote's 0xE1, only the display part has gone back. The two bits of 0x60 stay
    // set, so PRI-1 and PRI-2 remain off until they are ticked again, although their cells can be
    // edited.
    EXPECT_EQ(left[4], 0xE0);
}

TEST_F(ScanSettingDlgTest, ARefusedRevertChoiceWarnsAndFallsBack)
{
    auto image = MakeExpertScanImage(); // no Pri-1 channel
    RunScanSetting(*image, [](ScanPerson& p) {
        // Choose succeeds because "PRI-1" is in the list. The refusal comes after the edit, with
        // the message counted below, so the cell's text has to be read again.
        ASSERT_TRUE(p.Choose(0, kScanColRevert, "PRI-1"));
        EXPECT_NE(p.Text(0, kScanColRevert), "PRI-1");
        ASSERT_TRUE(p.Choose(1, kScanColRevert, "Select"));
        EXPECT_TRUE(p.dialog.Model().IsEditableCell(1, kScanColSelectGroup));
        // The third entry of the list is the group with index 2, the number expected in byte 2 of
        // the record.
        EXPECT_TRUE(p.Choose(1, kScanColSelectGroup, p.dialog.Model().PrepareChoices(1, 5).at(2).text));
    });
    ASSERT_EQ(hooks.messages.size(), 1U);
    EXPECT_EQ(hooks.messages[0].stringId, kNoPriorityChStringId);
    EXPECT_NE(image->data()[kExpertScanRecords] & 7, 0);
    EXPECT_EQ(image->data()[kExpertScanRecords + 16] & 7, 4);
    EXPECT_EQ(image->data()[kExpertScanRecords + 16 + 2], 2);
}

// A refused revert returns to the row's own previous choice with its group and slot, not to the choice of
// the row the grid looked at last; whether the slot was loaded or picked.
TEST_F(ScanSettingDlgTest, ARefusedRevertReturnsToTheRowsOwnChoiceWithItsSlot)
{
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a picked slot" : "a loaded slot");
        // The hooks live for the whole test, so without this the second pass would count the first
        // pass's message too.
        hooks.messages.clear();
        auto image = MakeExpertScanImage(); // no Pri-1 channel; every row reverts to "Last Busy"
        // Group index 2 now has channels in slots 0 and 3 only. The second entry of its list is
        // therefore slot 3, so a list position stored in place of the slot would be seen.
        UseChannel(*image, 9);
        SetMember(*image, 2, 3, 9); // group 3: slots 0 and 3
        Byte* record = image->data() + kExpertScanRecords + 16;
        // Only this row reverts to "Select"; the rest have "Last Busy". A fallback taken from
        // another row would thus show the wrong text.
        record[0] = 0x40 | kScanRevertSelect;
        record[2] = 2;
        record[3] = picked ? 0 : 3;
        RunScanSetting(*image, [&](ScanPerson& p) {
            if (picked) {
                ASSERT_TRUE(p.Choose(1, kScanColSelectChannel,
                                     p.dialog.Model().PrepareChoices(1, kScanColSelectChannel).at(1).text));
            }
            // Read after any pick and before the refusal, so these are the texts the row must
            // return to.
            const std::string group = p.Text(1, kScanColSelectGroup);
            const std::string slot = p.Text(1, kScanColSelectChannel);
            ASSERT_TRUE(p.Choose(1, kScanColRevert, "PRI-1"));
            EXPECT_EQ(p.Text(1, kScanColRevert), "Select");
            EXPECT_EQ(p.Text(1, kScanColSelectGroup), group);
            EXPECT_EQ(p.Text(1, kScanColSelectChannel), slot);
        });
        ASSERT_EQ(hooks.messages.size(), 1U);
        EXPECT_EQ(record[0] & 7, kScanRevertSelect);
        EXPECT_EQ(record[2], 2);
        EXPECT_EQ(record[3], 3);
    }
}

TEST_F(ScanSettingDlgTest, RowsCopiedToTheClipboardPasteIntoOtherRows)
{
    auto image = MakeExpertScanImage();
    RunScanSetting(*image, [](ScanPerson& p) {
        ASSERT_TRUE(p.Choose(0, kScanColPriCheck, "3.0 sec"));
        p.Tick(0, kScanColBeep);
        // On the label column a copy takes the whole row; on another column, as further down with
        // Beep, it takes that one cell.
        p.Go(ScanGridRow(0), kScanColLabel);
        p.dialog.OnEditCopy();
        // The compared 19 characters are the first four columns with the tabs between them. A
        // ticked cell is copied as "v", an unticked one as "-".
        EXPECT_EQ(GetClipboardText().substr(0, 19), "No.1\tScan\t3.0 sec\tv");
        // Go comes first because it clears the selection; rows 2 and 3 are then added, so the one
        // copied row is pasted into three.
        p.Go(ScanGridRow(1), kScanColLabel);
        for (int rowIndex : {2, 3})
            p.grid().SetIsSelected(ScanGridRow(rowIndex), true);
        p.dialog.OnEditPaste();
        p.Go(ScanGridRow(0), kScanColBeep);
        p.dialog.OnEditCopy();
        EXPECT_EQ(GetClipboardText(), "-");
    });
    for (int group : {0, 1, 2, 3}) {
        EXPECT_EQ(image->data()[kExpertScanRecords + 16 * group + 1], 30) << group;
        EXPECT_EQ(image->data()[kExpertScanRecords + 16 * group + 4], 0x88) << group;
    }
    // Row 4 was not selected and keeps its 10, which shows that the paste stopped at the
    // selection.
    EXPECT_EQ(image->data()[kExpertScanRecords + 16 * 4 + 1], 10);
}

TEST_F(ScanSettingDlgTest, PrintsOnePageOfMergedHeadersAndTickWords)
{
    auto image = MakeExpertScanImage();
    // A stored 1 is Beep off, so the Beep column of the first row prints "-".
    SetScanBeep(image->data(), 0, 1);
    CScanSettingDlg dialog(image->data());
    PrintableScreen& screen = dialog;
    // Starts as true, so the false expected below must have been set by GetHtml.
    bool more = true;
    std::string html = screen.GetHtml(image->data(), &more, true);
    // Without line breaks the searches below can span neighbouring cells whatever way the rows are
    // broken into lines.
    std::erase(html, '\n');
    EXPECT_FALSE(more);
    EXPECT_NE(html.find("[Scan Setting (Expert)]"), std::string::npos);
    EXPECT_NE(html.find("colspan=\"2\" class=\"borderless\">Select CH"), std::string::npos);
    EXPECT_NE(html.find("<td>No.1</td><td>Scan</td><td>1.0 sec</td><td>v</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>-</td><td>v</td><td>-SCAN-</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Grp SC</td>"), std::string::npos);
    // Groups beyond the count (8) hold no ticks.
    EXPECT_NE(html.find("<td>No.9</td><td>-</td><td>-</td><td>-</td>"), std::string::npos);
}

// With groups the page opens on No.1, scrolled to the top; only one-group mode opens on the Grp SC row.
TEST_F(ScanSettingDlgTest, GroupModeOpensOnTheFirstGroupAtTheTop)
{
    auto image = MakeExpertScanImage();
    SetOneGroupMode(image->data(), 0);
    RunScanSetting(*image, [](ScanPerson& p) {
        EXPECT_EQ(p.grid().Row(), ScanGridRow(0));
        EXPECT_EQ(p.grid().TopRow(), ScanGridRow(0));
    });
}

TEST_F(ScanSettingDlgTest, OneGroupModeLeavesOnlyTheGroupScanRowCurrentAndEditable)
{
    auto image = MakeExpertScanImage();
    SetOneGroupMode(image->data(), 1);
    RunScanSetting(*image, [](ScanPerson& p) {
        // The first group's row is locked in this mode, so the page opens on the Grp SC row, where
        // Beep can still be edited.
        EXPECT_EQ(p.grid().Row(), kScanGridGroupScanRow);
        EXPECT_FALSE(p.dialog.Model().IsEditableCell(0, kScanColBeep));
        EXPECT_TRUE(p.dialog.Model().IsEditableCell(kScanGroupScanIndex, kScanColBeep));
    });
}

} // namespace

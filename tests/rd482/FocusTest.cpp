// Where the main window's focus goes: into the channel list at start-up and after the commands that load or
// save the document; back to where it was after a command that was cancelled or only showed a window.

#include "ShellFixture.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelRowSet.h"
#include "channel/ChannelTones.h"
#include "channel/PllFrequency.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "frame/CommandIds.h"
#include "frame/ui/HexViewDlg.h"
#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "support/GridDrag.h"
#include "support/GridSweep.h"
#include "zone/ZoneSlots.h"
#include "zone/ui/ZoneListBase.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kMsgCannotStartBrelm = 33058;

// Takes the activation from the main window as a message box or a dialog of a command does while it is
// open, and hides again.
void TakeTheActivationAWhile()
{
    QWidget standIn;
    standIn.resize(200, 100);
    EXPECT_TRUE(ShowActive(standIn));
    standIn.hide();
}

TEST_F(ShellTest, StartUpPutsTheFocusInTheChannelList)
{
    const std::string project = hooks.PathOf("project.R482");
    std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), project);
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {project}}) {
        SCOPED_TRACE(arguments.empty() ? "no file" : "a file on the command line");
        ASSERT_TRUE(Start(arguments));
        ASSERT_TRUE(ShowActive(Frame()));
        ExpectDownMovesTheListFromItsFirstRow();
        Stop();
    }
}

// Start-up puts both lists on their first cells as Open does: the first row is the only one selected in the
// channel list and in the zone list, so the first Space takes channel 1 into use.
TEST_F(ShellTest, StartUpSelectsTheFirstRowsSoTheFirstSpaceActs)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ShowActive(Frame()));
    QApplication::processEvents();
    CVSFlexGrid* channels = ChannelListGrid();
    ASSERT_NE(channels, nullptr);
    ASSERT_NE(ZoneList(), nullptr);
    CVSFlexGrid& zones = ZoneList()->Grid();
    EXPECT_EQ(grid_sweep::SelectedRowsOf(*channels), std::vector<int>{channels->FixedRows()});
    EXPECT_EQ(grid_sweep::SelectedRowsOf(zones), std::vector<int>{zones.FixedRows()});
    ASSERT_EQ(QApplication::focusWidget(), channels);
    ASSERT_EQ(IsChannelEmpty(0, Document().Image()), 1) << "the default file leaves channel 1 out of use";
    PressKeyOnFocus(Qt::Key_Space);
    EXPECT_EQ(IsChannelEmpty(0, Document().Image()), 0);
}

// In the zone-list layout the channel detail shows the channel of the zone list's current row: after Save and
// after Open, which put the list back on its first slot, the detail shows that slot's channel, not the one
// clicked before.
TEST_F(ShellTest, TheChannelDetailFollowsTheZoneListToItsFirstSlotAfterSaveAndOpen)
{
    const std::string path = hooks.PathOf("zone.R482");
    {
        auto image = std::make_unique<RadioImage>();
        ASSERT_EQ(ReadProjectFile(hooks.PathOf(kStartupDefaultFile), image->data()), 1);
        for (int channel = 0; channel < 5; ++channel)
            ChannelDATA(image->data(), channel).SetPresent(true);
        WriteZoneMember(image->data(), 0, 0, 1); // List No. 2
        WriteZoneMember(image->data(), 0, 2, 4); // List No. 5
        UpdateGroupEmptyFlags(image->data());
        ASSERT_EQ(SaveProjectFile(path, image->data()), 1);
    }
    ASSERT_TRUE(Start({path}));
    ASSERT_TRUE(ShowActive(Frame()));
    QApplication::processEvents();
    Frame().OnCommand(kCmdChangeDisplayMode);
    auto* detail = dynamic_cast<CCHInfoSub*>(Frame().MainView()->m_pChannelDetail.data());
    ASSERT_NE(detail, nullptr);
    const auto shownListNo = [detail] { return detail->Controls().GetDlgItemText(kIdcChListNo); };
    const auto clickThirdSlot = [this, &shownListNo] {
        CVSFlexGrid& zones = ZoneList()->Grid();
        QTest::mouseClick(zones.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(zones, zones.FixedRows() + 2, zones.FixedCols()));
        ASSERT_EQ(shownListNo(), "5");
    };
    ASSERT_NO_FATAL_FAILURE(clickThirdSlot());
    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Document().IsModified());
    EXPECT_EQ(ZoneList()->Grid().Row(), ZoneList()->Grid().FixedRows());
    EXPECT_EQ(shownListNo(), "2") << "after Save";

    ASSERT_NO_FATAL_FAILURE(clickThirdSlot());
    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(kCmdFileOpen);
    ASSERT_EQ(shown[kFileOpenDialogId], 1);
    EXPECT_EQ(shownListNo(), "2") << "after Open";
}

// Open, from the dialog or the recent list, puts the list on its first cell with the focus in it, wherever
// the focus was; a cancelled Open gives the focus back.
TEST_F(ShellTest, OpenMovesTheFocusToTheListsFirstCellAndACancelledOneGivesItBack)
{
    ASSERT_TRUE(Start());
    const std::string path = OpenProjectCopy();

    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(kCmdFileOpen);
    ASSERT_EQ(shown[kFileOpenDialogId], 1);
    ExpectDownMovesTheListFromItsFirstRow();

    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    Frame().OnCommand(kCmdRecentFileFirst);
    ExpectDownMovesTheListFromItsFirstRow();

    ExpectACancelledFileDialogGivesTheFocusBack(kCmdFileOpen, kFileOpenDialogId);
}

// Save and Save As that end with OK put the list on its first cell with the focus in it too; a cancelled
// Save As gives the focus back.
TEST_F(ShellTest, SaveMovesTheFocusToTheListsFirstCellAndACancelledSaveAsGivesItBack)
{
    ASSERT_TRUE(Start());
    OpenProjectCopy();

    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    Frame().OnCommand(kCmdFileSave);
    ExpectDownMovesTheListFromItsFirstRow();

    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    AnswerFileDialog(kFileSaveAsDialogId, hooks.PathOf("saved as.R482"));
    Frame().OnCommand(kCmdFileSaveAs);
    ASSERT_EQ(shown[kFileSaveAsDialogId], 1);
    ASSERT_TRUE(std::filesystem::exists(hooks.PathOf("saved as.R482")));
    ExpectDownMovesTheListFromItsFirstRow();

    ExpectACancelledFileDialogGivesTheFocusBack(kCmdFileSaveAs, kFileSaveAsDialogId);
}

using grid_sweep::SelectedRowsOf;

// A project open, the person clicks a zone slot and then a channel's List No. (each the only row selected in
// its list, the channel list keeping the focus), and saves.
class SaveAfterClicksTest : public ShellTest {
protected:
    void ClickThenSave(int zoneSlot, int channel)
    {
        ASSERT_TRUE(Start());
        OpenProjectCopy();
        ASSERT_NE(FocusTheList(), nullptr);
        zoneList = ZoneList();
        ASSERT_NE(zoneList, nullptr);
        CVSFlexGrid& zones = zoneList->Grid();
        CVSFlexGrid& channels = *ChannelListGrid();
        QTest::mouseClick(zones.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(zones, zones.FixedRows() + zoneSlot, zones.FixedCols()));
        ASSERT_EQ(SelectedRowsOf(zones), std::vector<int>{zones.FixedRows() + zoneSlot});
        QTest::mouseClick(channels.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(channels, channels.FixedRows() + channel, 0));
        ASSERT_EQ(SelectedRowsOf(channels), std::vector<int>{channels.FixedRows() + channel});

        PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(Document().IsModified());
    }

    ZoneListBase* zoneList = nullptr;
};

// After Save the first cell is the only selected one in the channel list and the zone list: Space on the
// channel list's List No. leaves the channel selected before alone, and "Assign to Current Group" puts the
// first channel into the zone list's first slot, not into the slot selected before.
TEST_F(SaveAfterClicksTest, SaveLeavesTheFirstCellTheOnlySelectedOneInBothLists)
{
    constexpr int kChannel = 5; // channel 6, the channel list's sixth row
    ASSERT_NO_FATAL_FAILURE(ClickThenSave(2, kChannel));
    const Byte* image = Document().Image();
    const int channelEmpty = IsChannelEmpty(kChannel, image);
    const bool channelGrouped = IsChannelInAnyGroup(image, kChannel);

    PressKeyOnFocus(Qt::Key_Space);
    EXPECT_EQ(IsChannelEmpty(kChannel, image), channelEmpty);
    EXPECT_EQ(IsChannelInAnyGroup(image, kChannel), channelGrouped);

    const int group = zoneList->CurrentGroup();
    const int first = ReadZoneMember(image, group, 0);
    const int second = ReadZoneMember(image, group, 1);
    Frame().OnCommand(kCmdAssignToCurrentGroup);
    EXPECT_EQ(ReadZoneMember(image, group, 0), 0);
    EXPECT_EQ(ReadZoneMember(image, group, 1), first);
    EXPECT_EQ(ReadZoneMember(image, group, 2), second);
}

// Save stores what is being typed, a cell of the channel list as Return stores it and a field of the channel
// detail as leaving it does, and the file holds it: the document is not modified afterwards.
TEST_F(ShellTest, SaveStoresTheCellBeingTyped)
{
    ASSERT_TRUE(Start());
    const std::string path = OpenProjectCopy();
    ASSERT_NE(FocusTheList(), nullptr);
    CVSFlexGrid& channels = *ChannelListGrid();
    const int row = channels.FixedRows();
    if (IsChannelEmpty(0, Document().Image())) { // Space on List No. takes it into use
        QTest::mouseClick(channels.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(channels, row, 0));
        PressKeyOnFocus(Qt::Key_Space);
        ASSERT_FALSE(IsChannelEmpty(0, Document().Image()));
    }
    QTest::mouseClick(channels.viewport(), Qt::LeftButton, Qt::NoModifier,
                      CellCentreInView(channels, row, kColRxFrequency));
    const std::string before = channels.TextMatrix(row, kColRxFrequency);
    const std::string typed = before.starts_with("15") ? "160" : "150";
    TypeOnFocus(typed);
    ASSERT_EQ(channels.EditWindow(), 1);

    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(channels.EditWindow(), 0);
    EXPECT_EQ(channels.TextMatrix(row, kColRxFrequency), typed + ".00000");
    EXPECT_FALSE(Document().IsModified());
    const std::string shown = hooks.PathOf("as shown.R482");
    ASSERT_EQ(SaveProjectFile(shown, Document().Image()), 1);
    const auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(path), bytes(shown));

    // The channel detail's field being typed in, in the zone-list layout.
    Frame().OnCommand(kCmdChangeDisplayMode);
    Frame().MainView()->ShowChannelDetail(0);
    auto* detail = dynamic_cast<CCHInfoSub*>(Frame().MainView()->m_pChannelDetail.data());
    ASSERT_NE(detail, nullptr);
    auto* rx = qobject_cast<QLineEdit*>(detail->Controls().GetWidget(kIdcChRxFrequency));
    ASSERT_NE(rx, nullptr);
    QTest::mouseClick(rx, Qt::LeftButton);
    ASSERT_TRUE(rx->hasFocus());
    rx->selectAll();
    TypeOnFocus("155");
    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rx->text().toStdString(), "155.00000");
    EXPECT_FALSE(Document().IsModified());
    ASSERT_EQ(SaveProjectFile(shown, Document().Image()), 1);
    EXPECT_EQ(bytes(path), bytes(shown));
}

// Closing the window while a cell is being typed stores the cell as Return would, and so asks to save the
// change; Yes saves the file with it.
TEST_F(ShellTest, ClosingWhileACellIsTypedStoresItAndAsksToSave)
{
    ASSERT_TRUE(Start());
    const std::string path = OpenProjectCopy();
    ASSERT_NE(FocusTheList(), nullptr);
    CVSFlexGrid& channels = *ChannelListGrid();
    const int row = channels.FixedRows();
    QTest::mouseClick(channels.viewport(), Qt::LeftButton, Qt::NoModifier,
                      CellCentreInView(channels, row, 0));
    PressKeyOnFocus(Qt::Key_Space); // channel 1 into use, saved before typing
    ASSERT_EQ(IsChannelEmpty(0, Document().Image()), 0);
    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Document().IsModified());
    QTest::mouseClick(channels.viewport(), Qt::LeftButton, Qt::NoModifier,
                      CellCentreInView(channels, row, kColRxFrequency));
    const std::string typed = channels.TextMatrix(row, kColRxFrequency).starts_with("15") ? "160" : "150";
    TypeOnFocus(typed);
    ASSERT_EQ(channels.EditWindow(), 1);

    Answer(kMsgSaveChangesTo, kIdYes);
    ASSERT_TRUE(Close());
    EXPECT_EQ(shown[kMsgSaveChangesTo], 1);
    auto saved = std::make_unique<RadioImage>();
    ASSERT_EQ(ReadProjectFile(path, saved->data()), 1);
    EXPECT_EQ(FormatMhz(GetChannelFrequencyMHz(saved->data(), 0, kRx)), typed + ".00000");
}

// A cell that refuses its text (an LTR ID out of range) keeps Ctrl+S from saving: the refusal is shown, the
// editor stays open, the document stays modified and the file as it was.
TEST_F(ShellTest, ACellThatRefusesItsTextKeepsCtrlSFromSaving)
{
    ASSERT_TRUE(Start());
    const std::string path = OpenProjectCopy();
    const auto fileBytes = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = fileBytes();
    ASSERT_TRUE(ShowActive(Frame()));
    QApplication::processEvents(); // the middle row's panes follow the selector
    Frame().ShowPaneSet(PaneSet::LtrGroup);
    auto* ltr = dynamic_cast<CChannelSetting_LTRGrp*>(Frame().MainView()->m_pListPane.data());
    ASSERT_NE(ltr, nullptr);
    CVSFlexGrid& grid = ltr->Grid();
    const auto typeRxId = [&grid](int record, const std::string& id) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(grid, grid.FixedRows() + record, kLtrColRxId));
        PressKeyOnFocus(Qt::Key_Space); // edits the ID in place
        ASSERT_EQ(grid.EditWindow(), 1) << "no editor opened on the RX ID";
        TypeOnFocus(id);
    };
    ASSERT_NO_FATAL_FAILURE(typeRxId(1, "5"));
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(Document().IsModified());
    ASSERT_NO_FATAL_FAILURE(typeRxId(0, "0"));

    Answer(CChannelSetting_LTRGrp::kIdRangeMessage, kIdOk);
    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown[CChannelSetting_LTRGrp::kIdRangeMessage], 1);
    EXPECT_EQ(grid.EditWindow(), 1);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(fileBytes(), before);
}

// Scrolls to the bar's end with clicks on its trough, as a person pages through a list with the mouse.
void ScrollToTheEnd(QScrollBar& bar)
{
    for (int click = 0; click < 100 && bar.value() < bar.maximum(); ++click) {
        const QPoint nearTheEnd = bar.orientation() == Qt::Vertical
                                      ? QPoint(bar.width() / 2, bar.height() - bar.width() - 2)
                                      : QPoint(bar.width() - bar.height() - 2, bar.height() / 2);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, nearTheEnd);
    }
}

// Save brings a list scrolled away from its first cell back to its top left: the first cell is current and
// in view, also when it stayed current while the scroll bars moved.
TEST_F(ShellTest, SaveScrollsTheListBackToItsFirstCell)
{
    ASSERT_TRUE(Start());
    OpenProjectCopy();
    Frame().resize(700, 450); // too small for the whole list
    ASSERT_NE(FocusTheList(), nullptr);
    CVSFlexGrid& channels = *ChannelListGrid();
    const auto firstCellInView = [&channels] {
        const QRect first = channels.visualRect(channels.model()->index(0, 0)); // the body's first cell
        return channels.viewport()->rect().contains(first);
    };
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Ctrl+End" : "scroll bars");
        ASSERT_EQ(channels.Row(), channels.FixedRows());
        if (byKeys) {
            PressKeyOnFocus(Qt::Key_End, Qt::ControlModifier);
        } else {
            ScrollToTheEnd(*channels.verticalScrollBar());
            ScrollToTheEnd(*channels.horizontalScrollBar());
        }
        ASSERT_FALSE(firstCellInView()) << "the list did not scroll";

        PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(Document().IsModified());
        EXPECT_EQ(channels.Row(), channels.FixedRows());
        EXPECT_EQ(channels.Col(), channels.FixedCols());
        EXPECT_EQ(channels.TopRow(), channels.FixedRows());
        EXPECT_EQ(channels.LeftCol(), channels.FixedCols());
        EXPECT_TRUE(firstCellInView());
    }
}

// After Save, Shift+Down and Shift+click extend the selection from the first cell, where Save put the current
// cell, never from a row clicked before: in the channel list and in the zone list.
TEST_F(SaveAfterClicksTest, ShiftExtendsTheSelectionFromTheFirstCellAfterSave)
{
    ASSERT_NO_FATAL_FAILURE(ClickThenSave(4, 5));
    CVSFlexGrid& zones = zoneList->Grid();
    CVSFlexGrid& channels = *ChannelListGrid();
    const int firstZoneRow = zones.FixedRows();
    const int firstChannelRow = channels.FixedRows();
    PressKeyOnFocus(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRowsOf(channels), (std::vector<int>{firstChannelRow, firstChannelRow + 1}));
    QTest::mouseClick(zones.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      CellCentreInView(zones, firstZoneRow + 2, zones.FixedCols()));
    EXPECT_EQ(SelectedRowsOf(zones), (std::vector<int>{firstZoneRow, firstZoneRow + 1, firstZoneRow + 2}));
}

// The window comes back with the focus where it was left; when that control went meanwhile (its pane was
// replaced), the list grid takes the focus, here the zone list's.
TEST_F(ShellTest, ComingBackWithoutTheFocusedControlFocusesTheListGrid)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(FocusTheList(), nullptr);
    QWidget standIn;
    standIn.resize(200, 100);
    ASSERT_TRUE(ShowActive(standIn));
    Frame().ShowPaneSet(PaneSet::ZoneList);
    auto* zones = dynamic_cast<ListPane*>(Frame().MainView()->m_pSecondListPane.data());
    ASSERT_NE(zones, nullptr);
    CVSFlexGrid* grid = zones->ListGrid();
    standIn.hide();

    ASSERT_TRUE(ShowActive(Frame()));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    const int row = grid->Row();
    PressKeyOnFocus(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), row + 1) << "Down reaches the zone list";
}

// A command that only shows a message (Firmware Update without Brelm) and the hex view give the window and
// the focus back.
TEST_F(ShellTest, MessagesAndTheHexViewGiveTheWindowAndTheFocusBack)
{
    ASSERT_TRUE(Start());
    QWidget* list = FocusTheList();
    ASSERT_NE(list, nullptr);
    ScopedModalResponder cannotExecute(ModalKind::Message, kMsgCannotStartBrelm, [](const ModalRequest&) {
        TakeTheActivationAWhile();
        return static_cast<int>(kIdOk);
    });
    Frame().OnCommand(kCmdFirmwareUpdate);
    ExpectWindowAndFocusBack(list);

    g_startMode = 1;
    g_accessLevel = kAccessEngineer;
    int views = 0;
    ScopedModalResponder hexView(ModalKind::Dialog, CFileDataDlg::kDialogId, [&views](const ModalRequest& r) {
        ++views;
        EXPECT_TRUE(ShowActive(*r.controls->window()));
        return static_cast<int>(kIdCancel);
    });
    PressKeyOnFocus(Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(views, 1);
    ExpectWindowAndFocusBack(list);
}

} // namespace

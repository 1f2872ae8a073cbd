// The Group Allocation dialog on a default file and on a crafted full image, edited by cell as a person
// would (typing, keys, copy and paste), closed with OK or Cancel and checked by image bytes; its print.
#include "zone/ui/ZoneAllocationDlg.h"

#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/TagTextCases.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "support/ActiveWindow.h"
#include "support/TestHooks.h"
#include "support/TypingKeys.h"
#include "zone/ZoneGridDriver.h"
#include "zone/ZoneImageFixture.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace zone_test;

int Col(int group, AllocationPart part)
{
    return AllocationColumn(group, part);
}

int Row(int slot)
{
    return kAllocationFirstSlotRow + slot;
}

// A person at the grid of an open dialog.
struct AllocationPerson {
    CZoneAllocationDlg& dialog;
    CVSFlexGrid& grid() { return dialog.Grid(); }
    void Go(int row, int col) { MoveCursorTo(grid(), row, col); }
    // True when an editor opened and took the text.
    bool Type(int row, int col, const std::string& text) { return TypeInCell(grid(), row, col, text); }
    // Space on the cell.
    void Action(int row, int col)
    {
        Go(row, col);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(&grid(), &press);
    }
    void Paste(int row, int col, const std::string& text)
    {
        CopyTextToClipboard(text);
        Go(row, col);
        dialog.OnEditPaste();
    }
    std::string Copy(int row, int col)
    {
        Go(row, col);
        dialog.OnEditCopy();
        return GetClipboardText();
    }
};

// Runs the dialog modally on the image; `edit` acts as the person, then the dialog ends with `answer`.
int RunAllocation(RadioImage& image, const std::function<void(AllocationPerson&)>& edit, int answer = kIdOk)
{
    CZoneAllocationDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, CZoneAllocationDlg::kDialogId,
                                   [&](const ModalRequest&) {
                                       AllocationPerson person{dialog};
                                       edit(person);
                                       return answer;
                                   });
    return dialog.DoModal();
}

class ZoneAllocationDlgTest : public ::testing::Test {
protected:
    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

// The two TAG cells of group 1: the TAG of the channel in its second slot and the group's own TAG, each
// with the image offset of the tag it edits.
struct TagCell {
    const char* name;
    int row;
    int col;
    int fieldAt;
};

std::vector<TagCell> TagCells(const RadioImage& image)
{
    constexpr int kGroup = 1;
    constexpr int kSlot = 2;
    const int channel = Member(image, kGroup, kSlot);
    return {{"channel TAG", Row(kSlot), Col(kGroup, AllocationPart::Tag),
             TagFieldOffset(kChannelTagField, channel, kChannelRecordSize)},
            {"group TAG", kAllocationGroupTagRow, Col(kGroup, AllocationPart::List),
             TagFieldOffset(kGroupTag, kGroup, kGroupTagRecordSize)}};
}

TEST_F(ZoneAllocationDlgTest, EditsOnAFullImageReachEveryGroupsBytes)
{
    auto image = MakeFullImage();
    SetMember(*image, 3, 9, 0x1234); // beyond the channels: shown empty, kept unless edited
    SetFlashBitMsb(600, kChannelAllocationBits, image->data(), 1); // channel 601 not in use
    RadioImage expected = *image;

    ASSERT_EQ(
        RunAllocation(*image,
                      [](AllocationPerson& p) {
                          EXPECT_TRUE(p.Type(Row(0), Col(0, AllocationPart::List), "700"));
                          EXPECT_TRUE(p.Type(Row(1), Col(0, AllocationPart::List), "0"));
                          EXPECT_TRUE(p.Type(Row(2), Col(0, AllocationPart::List), ""));
                          EXPECT_TRUE(p.Type(Row(3), Col(0, AllocationPart::List), "601")); // not in use
                          // Channel 5 in two slots of group 1 and in group 8; one TAG edit shows in all.
                          p.Type(Row(4), Col(1, AllocationPart::List), "5");
                          p.Type(Row(5), Col(1, AllocationPart::List), "5");
                          p.Type(Row(0), Col(8, AllocationPart::List), "5");
                          // With group 0's own slot 4 and group 20's slot 4 (channel 644 - 640).
                          EXPECT_EQ(p.dialog.Allocation().model.Places(4).size(), 5U);
                          p.Type(Row(5), Col(1, AllocationPart::Tag), "pump");
                          EXPECT_EQ(p.grid().TextMatrix(Row(0), Col(8, AllocationPart::Tag)), "PUMP    ");
                          p.Type(kAllocationGroupTagRow, Col(2, AllocationPart::List), "east");
                          // Pri-2: slot 3 then 7 leaves 7 in group 4; group 5 ends with none.
                          p.Action(Row(3), Col(4, AllocationPart::Pri2));
                          p.Action(Row(7), Col(4, AllocationPart::Pri2));
                          p.Action(Row(7), Col(5, AllocationPart::Pri2));
                          p.Action(Row(7), Col(5, AllocationPart::Pri2));
                          p.Action(Row(2), Col(10, AllocationPart::Scan));
                          // Grey cells take nothing: LTR, Passport and KR-Trunk beyond slot 16.
                          EXPECT_FALSE(p.Type(Row(0), Col(6, AllocationPart::List), "1"));
                          EXPECT_FALSE(p.Type(Row(0), Col(9, AllocationPart::List), "1"));
                          EXPECT_FALSE(p.Type(Row(16), Col(7, AllocationPart::List), "1"));
                          EXPECT_TRUE(p.Type(Row(15), Col(7, AllocationPart::List), "2"));
                      }),
        kIdOk);

    SetGroupMember(0, 639, expected.data(), 0);
    SetGroupMember(0, 0, expected.data(), 1);
    SetGroupMember(0, kEmptyGroupSlot, expected.data(), 2);
    SetGroupMember(1, 4, expected.data(), 4);
    SetGroupMember(1, 4, expected.data(), 5);
    SetUpperGroupMember(8, 4, expected.data(), 0);
    SetChannelTag(expected.data(), 4, "PUMP");
    SetGroupTag(expected.data(), 2, "EAST");
    SetPri2Slot(expected, 4, 7);
    SetEepromBit720(10 * 32 + 2, expected.data(), 1);
    SetGroupMember(7, 1, expected.data(), 15);
    UpdateGroupEmptyFlags(expected.data());
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
    EXPECT_EQ(Member(*image, 3, 9), 0x1234);
}

TEST_F(ZoneAllocationDlgTest, TypedListTextsAreDigitsOnlyAndTagsAreNormalised)
{
    auto image = MakeFullImage();
    CZoneAllocationDlg dialog(image->data());
    int letter = 'a';
    dialog.Grid().events.keyPressEdit(Row(0), Col(0, AllocationPart::List), letter);
    EXPECT_EQ(letter, 0);
    int digit = '7';
    dialog.Grid().events.keyPressEdit(Row(0), Col(0, AllocationPart::List), digit);
    EXPECT_EQ(digit, '7');
    int lower = 'q';
    dialog.Grid().events.keyPressEdit(Row(0), Col(0, AllocationPart::Tag), lower);
    EXPECT_EQ(lower, 'Q');
    int tab = kGridKeyTab;
    dialog.Grid().events.keyPressEdit(Row(0), Col(0, AllocationPart::Tag), tab);
    EXPECT_EQ(tab, 0);
}

// The channel and group TAG cells show the radio's letters under the active rule; typed and pasted letters
// reach the image at OK as the rule's radio codes.
TEST_F(ZoneAllocationDlgTest, TagCellsShowAndStoreTheRadioLettersOfTheActiveRule)
{
    auto image = MakeFullImage();
    for (const TagCell& cell : TagCells(*image)) {
        tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters(
            {cell.name, [&] { return image->data() + cell.fieldAt; },
             [&] {
                 std::string shown;
                 RunAllocation(
                     *image, [&](AllocationPerson& p) { shown = p.grid().TextMatrix(cell.row, cell.col); },
                     kIdCancel);
                 return shown;
             },
             [&](const std::string& text) {
                 RunAllocation(*image, [&](AllocationPerson& p) {
                     p.Go(cell.row, cell.col);
                     TypeIntoCurrentCell(p.grid(), text);
                 });
             },
             [&](const std::string& text) {
                 RunAllocation(*image, [&](AllocationPerson& p) { p.Paste(cell.row, cell.col, text); });
             }});
    }
}

TEST_F(ZoneAllocationDlgTest, AStoredPri2BeyondTheShownSlotsStaysAndSmallModelsKeepTheirHiddenRows)
{
    // Capacity 1: 8 channels, so 8 slots; slot 20 of group 0 is its Pri-2 and slots 8-31 hold old values.
    auto image = MakeZoneImage(2, 1);
    for (int channel = 0; channel < 8; ++channel)
        UseChannel(*image, channel);
    UseGroup(*image, 0);
    SetPri2Slot(*image, 0, 20);
    SetMember(*image, 0, 12, 0x0155);
    RadioImage expected = *image;
    ASSERT_EQ(RunAllocation(*image,
                            [](AllocationPerson& p) {
                                EXPECT_FALSE(p.Type(Row(8), Col(0, AllocationPart::List), "1"));
                                EXPECT_EQ(p.grid().TextMatrix(Row(12), Col(0, AllocationPart::List)), "");
                                EXPECT_TRUE(p.Type(Row(0), Col(0, AllocationPart::List), "3"));
                                p.Action(Row(0), Col(0, AllocationPart::Pri2)); // on, then off again
                                p.Action(Row(0), Col(0, AllocationPart::Pri2));
                            }),
              kIdOk);
    SetGroupMember(0, 2, expected.data(), 0);
    UpdateGroupEmptyFlags(expected.data());
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
    EXPECT_EQ(GetEepromItem(kEepromGroupPriority2Slot, 0, image->data(), 1), 20);
}

// Each cell is a setting of its own: Space and a double click act on the current cell whatever rows are
// selected, and on a cell that takes nothing they change nothing, not even the selection.
TEST_F(ZoneAllocationDlgTest, CellActionsTakeOnlyTheCurrentCell)
{
    auto image = MakeFullImage();
    RadioImage expected = *image;
    RunAllocation(*image, [](AllocationPerson& p) {
        for (int slot : {3, 4, 5})
            p.grid().SetIsSelected(Row(slot), true);
        p.Action(Row(3), Col(1, AllocationPart::Scan));
        p.Go(Row(5), Col(1, AllocationPart::Pri2));
        DoubleClickCurrentCell(p.grid());
        p.Action(Row(4), Col(1, AllocationPart::Pri2) + 1); // the separator
        p.Action(kAllocationTitleRow, Col(1, AllocationPart::List));
        for (int slot : {3, 4, 5})
            EXPECT_TRUE(p.grid().IsSelected(Row(slot))) << slot;
        EXPECT_EQ(p.grid().EditWindow(), 0);
    });
    SetEepromBit720(32 + 3, expected.data(), 1); // scan off
    SetPri2Slot(expected, 1, 5);
    UpdateGroupEmptyFlags(expected.data());
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

TEST_F(ZoneAllocationDlgTest, OneGroupModeLocksEveryPri2)
{
    auto image = MakeFullImage();
    SetOneGroupMode(image->data(), 1);
    RadioImage expected = *image;
    UpdateGroupEmptyFlags(expected.data());
    RunAllocation(*image, [](AllocationPerson& p) { p.Action(Row(3), Col(0, AllocationPart::Pri2)); });
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

TEST_F(ZoneAllocationDlgTest, CancelAndAnUntouchedOkChangeNothingOnTheDefaultFiles)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        SCOPED_TRACE(row.fileName);
        auto image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, image->data()), 1);
        const RadioImage before = *image;
        EXPECT_EQ(RunAllocation(
                      *image, [](AllocationPerson& p) { p.Type(Row(0), Col(0, AllocationPart::List), "2"); },
                      kIdCancel),
                  kIdCancel);
        EXPECT_EQ(*image, before);
        RunAllocation(*image, [](AllocationPerson&) {});
        RadioImage expected = before;
        UpdateGroupEmptyFlags(expected.data());
        EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
    }
}

TEST_F(ZoneAllocationDlgTest, ClipboardTextsRoundTrip)
{
    auto image = MakeFullImage();
    RadioImage expected = *image;
    RunAllocation(*image, [](AllocationPerson& p) {
        EXPECT_EQ(p.Copy(Row(3), Col(0, AllocationPart::List)), "4");
        p.Paste(Row(0), Col(1, AllocationPart::List), "4");
        EXPECT_EQ(p.Copy(Row(0), Col(1, AllocationPart::Scan)), "v");
        p.Paste(Row(1), Col(1, AllocationPart::Scan), "-");
        EXPECT_EQ(p.Copy(Row(1), Col(1, AllocationPart::Scan)), "-");
        p.Paste(Row(2), Col(1, AllocationPart::Scan), "x");     // ignored
        p.Paste(Row(3), Col(1, AllocationPart::List), "seven"); // ignored
        p.Paste(Row(4), Col(1, AllocationPart::Pri2), "v");
        p.Paste(Row(4), Col(1, AllocationPart::Pri2), "v"); // already on: stays on
        EXPECT_EQ(p.Copy(Row(4), Col(1, AllocationPart::Pri2)), "v");
        p.Paste(Row(5), Col(1, AllocationPart::List), "9999"); // clamped to the last channel
    });
    SetGroupMember(1, 3, expected.data(), 0);
    SetEepromBit720(32 + 1, expected.data(), 1);
    SetPri2Slot(expected, 1, 4);
    SetGroupMember(1, 639, expected.data(), 5);
    UpdateGroupEmptyFlags(expected.data());
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

TEST_F(ZoneAllocationDlgTest, PrintsTablesOfUpToFourGroupsInUse)
{
    auto image = MakeZoneImage(16, 80, 1);
    for (int group : {0, 1, 4, 8, 11})
        UseGroup(*image, group);
    UseChannel(*image, 0);
    SetMember(*image, 0, 0, 0);
    SetEepromBit720(0, image->data(), 0); // scan on
    CZoneAllocationDlg dialog(image->data());
    PrintableScreen& screen = dialog;
    bool more = false;
    std::string first = screen.GetHtml(image->data(), &more, true);
    std::erase(first, '\n');
    EXPECT_TRUE(more);
    more = false;
    const std::string second = screen.GetHtml(image->data(), &more, false);
    EXPECT_FALSE(more);

    EXPECT_NE(first.find("[Group Allocation]"), std::string::npos);
    EXPECT_NE(first.find("width=\"100%\""), std::string::npos);
    for (const char* group : {"Group-1<", "Group-2<", "Group-5<", "Group-9<"})
        EXPECT_NE(first.find(group), std::string::npos) << group;
    EXPECT_EQ(first.find("Group-12<"), std::string::npos);
    EXPECT_NE(second.find("width=\"25%\""), std::string::npos);
    EXPECT_NE(second.find("Group-12<"), std::string::npos);
    // No TAG columns on this display type: three printed columns per group.
    EXPECT_NE(first.find("colspan=\"3\""), std::string::npos);
    EXPECT_EQ(first.find("Group TAG"), std::string::npos);
    EXPECT_NE(first.find("<tr><td>No.1</td><td>1</td><td>v</td><td>-</td>"), std::string::npos);
}

// Keys typed into a TAG cell's editor of the shown dialog: a character a tag cannot hold shows, and is
// stored, as a blank, letters as capitals.
TEST_F(ZoneAllocationDlgTest, TypedTagCharactersATagCannotHoldBecomeBlanks)
{
    auto image = MakeFullImage();
    for (const TagCell& cell : TagCells(*image)) {
        SCOPED_TRACE(cell.name);
        RunAllocation(*image, [&](AllocationPerson& p) {
            ASSERT_TRUE(ShowActive(p.dialog));
            p.grid().setFocus();
            p.Go(cell.row, cell.col);
            PressKeyOnFocus(Qt::Key_Return);
            ASSERT_NE(p.grid().EditWindow(), 0);
            TypeOnFocus("a#b~c");
            EXPECT_EQ(p.grid().EditText(), "A B C");
            PressKeyOnFocus(Qt::Key_Return);
            EXPECT_EQ(p.grid().TextMatrix(cell.row, cell.col), "A B C   ");
        });
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data() + cell.fieldAt), 8), "A B C   ");
    }
}

// Group 1's TAG row: its List, TAG, SC and P2 cells show the group TAG once, as one cell across the group;
// a click on any of them and Enter, or a double click on any of them, opens the group TAG's editor over the
// whole group on the TAG's name, and what is typed there shows across the group and is stored as the group's
// TAG.
TEST_F(ZoneAllocationDlgTest, TheGroupTagSpansItsGroupAndEachOfItsCellsEditsIt)
{
    constexpr int kGroup = 1;
    const int row = kAllocationGroupTagRow;
    const std::vector<int> cells = {Col(kGroup, AllocationPart::List), Col(kGroup, AllocationPart::Tag),
                                    Col(kGroup, AllocationPart::Scan), Col(kGroup, AllocationPart::Pri2)};
    auto image = MakeFullImage();
    RunAllocation(*image, [&](AllocationPerson& p) {
        ASSERT_TRUE(ShowActive(p.dialog));
        CVSFlexGrid& grid = p.grid();
        grid.setFocus();
        grid.ShowCell(row, cells.back());
        const int bodyRow = row - grid.FixedRows();
        const auto left = [&](int col) { return grid.columnViewportPosition(col - grid.FixedCols()); };
        const auto centre = [&](int col) {
            return QPoint(left(col) + grid.columnWidth(col - grid.FixedCols()) / 2,
                          grid.rowViewportPosition(bodyRow) + grid.rowHeight(bodyRow) / 2);
        };
        // Over the group's four cells and none of its neighbours'.
        const auto coversGroup = [&](const QRect& rect) {
            const int end = left(cells.back()) + grid.columnWidth(cells.back() - grid.FixedCols());
            return rect.left() >= left(cells.front()) && rect.right() < end &&
                   std::all_of(cells.begin(), cells.end(),
                               [&](int col) { return rect.contains(centre(col)); });
        };
        for (int col : cells) {
            SCOPED_TRACE(col);
            EXPECT_EQ(grid.TextMatrix(row, col), "ZONE2   ");
            EXPECT_TRUE(coversGroup(grid.visualRect(grid.model()->index(bodyRow, col - grid.FixedCols()))))
                << "the group TAG shows as one cell across the group";
            for (const bool doubleClick : {false, true}) {
                if (doubleClick) {
                    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(col));
                } else {
                    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(col));
                    PressKeyOnFocus(Qt::Key_Return);
                }
                ASSERT_NE(grid.EditWindow(), 0) << (doubleClick ? "double click" : "click and Enter");
                EXPECT_EQ(grid.EditText(), "ZONE2") << "the editor opens on the group TAG's name";
                EXPECT_TRUE(coversGroup(QApplication::focusWidget()->geometry()))
                    << "the editor covers the group";
                PressKeyOnFocus(Qt::Key_Escape);
            }
        }
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(cells[2]));
        PressKeyOnFocus(Qt::Key_Return);
        TypeOnFocus("north");
        PressKeyOnFocus(Qt::Key_Return);
        for (int col : cells)
            EXPECT_EQ(grid.TextMatrix(row, col), "NORTH   ");
    });
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data()) +
                              TagFieldOffset(kGroupTag, kGroup, kGroupTagRecordSize),
                          8),
              "NORTH   ");
}

TEST_F(ZoneAllocationDlgTest, F1OnTheGridOpensTheTopicOfTheCellsKind)
{
    std::vector<int> shown;
    SetHelpHooks({[](int topic) { return topic == MakeTextId(4, CZoneAllocationDlg::kDialogId, 1013); },
                  [&](QWidget*, int topic) { shown.push_back(topic); }});
    auto image = MakeFullImage();
    CZoneAllocationDlg dialog(image->data());
    dialog.show();
    dialog.Grid().setFocus();
    QApplication::setActiveWindow(&dialog);
    for (int col : {Col(2, AllocationPart::Scan), Col(2, AllocationPart::Pri2) + 1}) { // then a separator
        dialog.Grid().SetRow(Row(5));
        dialog.Grid().SetCol(col);
        dialog.OnHelpInfo();
    }
    SetHelpHooks({});
    dialog.hide();
    EXPECT_EQ(shown, (std::vector<int>{MakeTextId(4, CZoneAllocationDlg::kDialogId, 1013),
                                       MakeTextId(0, CZoneAllocationDlg::kDialogId, 0)}));
}

} // namespace

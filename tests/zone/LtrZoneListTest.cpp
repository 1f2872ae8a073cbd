// The two LTR zone lists in their panes, edited by cell, key, command and drop as a person would, checked by
// the LTR slot bytes, the member slots, the revert byte and the Home of the system record; and their grabs.
#include "zone/ui/ZoneList_LTRGrp.h"
#include "zone/ui/ZoneList_LTRRF.h"

#include "channel/ClockShift.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "image/LtrItems.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/TagTextCases.h"
#include "share/ui/PageSupport.h"
#include "support/ActiveWindow.h"
#include "support/GridDrag.h"
#include "support/TestHooks.h"
#include "zone/ChannelDragState.h"
#include "zone/LtrGroupZoneSlots.h"
#include "zone/LtrRfZoneSlots.h"
#include "zone/ZoneGridDriver.h"
#include "zone/ZoneImageFixture.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zone_test;

constexpr int kFixed = ZoneListBase::kFixedRows;
constexpr int kList = ZoneListBase::kListColumn;
constexpr int kSystem = 3;
constexpr int kListLtrSlotBase = 0x16800 + kSystem * 32;
constexpr int kListHomeByte = 0x16000 + kSystem * 32 + 9;
constexpr int kNone = -1;

// 640 channels, 1 to 40 in use; system 3 is LTR. Its group view holds records 11-14 in slots 0-3 with slot
// 1 the revert; its RF view channels 21-24 in slots 0-3 with slot 2 the Home.
std::unique_ptr<RadioImage> MakeLtrImage()
{
    auto image = MakeZoneImage(8, 80, 2);
    for (int channel = 0; channel < 40; ++channel)
        UseChannel(*image, channel);
    UseGroup(*image, kSystem, kLtr);
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        SetMember(*image, kSystem, slot, slot < 4 ? 20 + slot : kEmptyGroupSlot);
        SetLtrSlot(*image, kSystem, slot, slot < 4 ? 10 + slot : 0xFF);
        SetEepromBit720(kSystem * 32 + slot, image->data(), 1);
    }
    SetPri2Slot(*image, kSystem, 1);
    image->data()[kListHomeByte] = 0x80 | 2;
    for (int record = 10; record < 14; ++record)
        SetLtrGroupTag(image->data(), record, "TEAM " + std::to_string(record + 1));
    return image;
}

template <class List> class LtrZoneListTest : public ::testing::Test {
protected:
    void SetUp() override { image = MakeLtrImage(); }
    void TearDown() override
    {
        list.reset();
        TheChannelDragState().Clear();
    }

    List& Show()
    {
        g_displayMode = 0;
        list = ShowZoneList<List>(image->data(), nullptr, kSystem);
        return *list;
    }
    CVSFlexGrid& grid() { return list->Grid(); }

    bool Type(int slot, int column, const std::string& text)
    {
        return TypeInCell(grid(), kFixed + slot, column, text);
    }
    void Select(std::initializer_list<int> chosen) { SelectSlots(grid(), chosen); }
    void Space(int slot, int column)
    {
        Select({slot});
        grid().SetCol(column);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(&grid(), &press);
    }
    void Key(int key, int slot)
    {
        Select({slot});
        grid().SetCol(kList);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid(), &press);
    }
    void Run(int command, std::initializer_list<int> rows)
    {
        Select(rows);
        ASSERT_TRUE(list->RunPaneCommand(command));
    }
    void Paste(const std::string& text, int column, std::initializer_list<int> rows)
    {
        Select(rows);
        CopyTextToClipboard(text);
        grid().setFocus();
        grid().SetCol(column);
        ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    }
    void DropOn(int slot) { DropOnSlot(grid(), slot); }
    // Drags the selected rows (slots 0 and 1) by a List cell onto slot 4, as a person does. A click on that
    // List cell before opens its editor and moves nothing.
    void DragSlotsZeroAndOneOntoFour()
    {
        Show();
        ASSERT_TRUE(ShowActive(*list));
        grid().setFocus();
        Select({0, 1});
        const RadioImage before = *image;
        ScopedGridDrop drop;
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(grid(), kFixed + 1, kList));
        ASSERT_NE(grid().EditWindow(), 0);
        PressKeyOnFocus(Qt::Key_Escape);
        EXPECT_EQ(*image, before);
        Select({0, 1});
        drop.DropOnCell(grid(), kFixed + 4, kList);
        DragFromCell(grid(), kFixed + 1, kList);
        EXPECT_EQ(drop.drags, 1);
        EXPECT_EQ(grid().EditWindow(), 0);
        EXPECT_TRUE(grid().IsSelected(kFixed + 4));
        EXPECT_TRUE(grid().IsSelected(kFixed + 5));
    }
    // Drags the given rows of a channel grid by their List No. cells onto slot 4, as a person does.
    template <class Pane> void DragChannelRowsOntoFour(std::initializer_list<int> rows)
    {
        Show();
        Pane channels(image->data(), nullptr);
        channels.Create(Pane::kTemplateId, nullptr);
        ASSERT_TRUE(ShowActive(channels));
        CVSFlexGrid& source = channels.Grid();
        source.setFocus();
        for (int row : rows)
            source.SetIsSelected(source.FixedRows() + row, true);
        ScopedGridDrop drop;
        drop.DropOnCell(grid(), kFixed + 4, kList);
        DragFromCell(source, source.FixedRows() + *rows.begin(), 0);
        EXPECT_EQ(drop.drags, 1);
        EXPECT_EQ(TheChannelDragState().kind, kDragNone);
    }
    ScopedTestHooks hooks;
    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image;
    std::unique_ptr<List> list;
};

// ---- LTR group view ----

using LtrGroupZoneListTest = LtrZoneListTest<CZoneList_LTRGrp>;

// The records of the system's first slots, kNone for an empty slot.
std::vector<int> Records(const RadioImage& image, int count)
{
    std::vector<int> records;
    for (int slot = 0; slot < count; ++slot) {
        const int value = image.data()[kListLtrSlotBase + slot];
        records.push_back(value < 250 ? value : kNone);
    }
    return records;
}

TEST_F(LtrGroupZoneListTest, ShowsRecordsTagsRevertAndScanOnThirtyTwoRows)
{
    Show();
    EXPECT_EQ(grid().Rows(), kFixed + 32);
    const std::vector<std::string> row1 = {"2", "12", "TEAM 12 ", " ", "-"};
    for (int column = 0; column < kLtrGrpZoneColumnCount; ++column)
        EXPECT_EQ(grid().TextMatrix(kFixed + 1, column), row1[static_cast<std::size_t>(column)]) << column;
    EXPECT_EQ(grid().TextMatrix(kFixed + 4, kList), "");
    EXPECT_FALSE(grid().ColHidden(kLtrGrpZoneTag));

    SetDisplayType(image->data(), 1); // no display: no TAG column
    Show();
    EXPECT_TRUE(grid().ColHidden(kLtrGrpZoneTag));
    EXPECT_FALSE(grid().ColHidden(kLtrGrpZoneScan));
}

// The TAG cells show the radio's letters under the active rule, and erased bytes as blanks.
TEST_F(LtrGroupZoneListTest, TagCellsShowTheRadioLettersOfTheActiveRule)
{
    Byte* field = image->data() + TagFieldOffset(kLtrGroupTagField, 11, kLtrGroupRecordSize); // slot 1
    for (const tag_text_cases::StoredTagCase& c : tag_text_cases::kStoredTagCases) {
        SCOPED_TRACE(c.name);
        ActiveTagCharRuleGuard rule(c.rule);
        std::copy(c.stored.begin(), c.stored.end(), field);
        Show();
        EXPECT_EQ(grid().TextMatrix(kFixed + 1, kLtrGrpZoneTag), c.shown);
    }
}

// A TAG typed or pasted in the LTR group grid beside the list shows in the list's TAG column at once.
TEST_F(LtrGroupZoneListTest, TagsTypedOrPastedInTheGroupGridShowAtOnce)
{
    Show();
    CChannelSetting_LTRGrp records(image->data(), nullptr);
    records.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
    records.SetZoneListSource([this]() -> HPainBaseDlg* { return list.get(); });
    TypeAndPasteTags(records, 10, kLtrColTag, "NEW ONE", "pasted");
    EXPECT_EQ(grid().TextMatrix(kFixed, kLtrGrpZoneTag).substr(0, 7), "NEW ONE");
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, kLtrGrpZoneTag).substr(0, 6), "PASTED");
    for (int slot : {0, 1})
        EXPECT_EQ(grid().TextMatrix(kFixed + slot, kLtrGrpZoneTag),
                  records.Grid().TextMatrix(records.Grid().FixedRows() + 10 + slot, kLtrColTag));
}

TEST_F(LtrGroupZoneListTest, TypingStoresRecordsWithinTheTwoHundredFifty)
{
    Show();
    ASSERT_TRUE(Type(5, kList, "250"));
    EXPECT_EQ(image->data()[kListLtrSlotBase + 5], 249);
    ASSERT_TRUE(Type(5, kList, "251"));
    EXPECT_EQ(image->data()[kListLtrSlotBase + 5], 249);
    EXPECT_EQ(grid().TextMatrix(kFixed + 5, kList), "250");
    ASSERT_TRUE(Type(0, kList, "0"));
    EXPECT_EQ(image->data()[kListLtrSlotBase + 0], 10);
    EXPECT_FALSE(Type(0, kLtrGrpZoneTag, "X")); // the TAG belongs to the group grid
    EXPECT_FALSE(Type(0, kLtrGrpZoneRevert, " "));
}

TEST_F(LtrGroupZoneListTest, SpaceMovesTheRevertAndFlipsTheScanMark)
{
    Show();
    Space(3, kLtrGrpZoneRevert);
    EXPECT_EQ(image->data()[0x830 + kSystem], 3);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, kLtrGrpZoneRevert), "-");
    EXPECT_EQ(grid().TextMatrix(kFixed + 3, kLtrGrpZoneRevert), " ");
    Space(3, kLtrGrpZoneRevert);
    EXPECT_EQ(image->data()[0x830 + kSystem], 0xFF);

    Space(2, kLtrGrpZoneScan);
    EXPECT_EQ(GetEepromBit720(kSystem * 32 + 2, image->data()), 0);
    Space(8, kLtrGrpZoneScan); // an empty slot
    EXPECT_EQ(GetEepromBit720(kSystem * 32 + 8, image->data()), 1);
}

// Slots 1 and 3 selected (as Ctrl+click leaves them), the current cell on slot 2: Space flips the selected
// slots' scan marks, never the current slot's outside them.
TEST_F(LtrGroupZoneListTest, SpaceReachesTheSelectedSlotsWhereverTheCurrentSlotIs)
{
    Show();
    const auto scanned = [this] {
        std::vector<int> marked;
        for (int slot = 0; slot < 4; ++slot)
            if (GetEepromBit720(kSystem * 32 + slot, image->data()) == 0)
                marked.push_back(slot);
        return marked;
    };
    Select({1, 3});
    MoveCursorTo(grid(), kFixed + 2, kLtrGrpZoneScan);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&grid(), &press);
    EXPECT_EQ(scanned(), std::vector<int>({1, 3}));
}

TEST_F(LtrGroupZoneListTest, InsertDeleteAndPasteMoveRecordsOnly)
{
    image->data()[kListLtrSlotBase + 31] = 40;
    Show();
    Run(kCmdZoneInsert, {1, 3});
    EXPECT_EQ(Records(*image, 7), std::vector<int>({10, kNone, 11, kNone, 12, 13, kNone}));
    EXPECT_EQ(image->data()[kListLtrSlotBase + 31], 0xFF); // record 41 of the last slot is gone
    EXPECT_EQ(image->data()[0x830 + kSystem], 1);          // the revert keeps its slot

    Run(kCmdZoneDelete, {1, 3});
    EXPECT_EQ(Records(*image, 5), std::vector<int>({10, 11, 12, 13, kNone}));

    Paste("201", kList, {4, 5});
    EXPECT_EQ(Records(*image, 7), std::vector<int>({10, 11, 12, 13, 200, 200, kNone}));
    Paste("1x", kList, {0}); // not a number: the cell keeps showing its record
    EXPECT_EQ(grid().TextMatrix(kFixed, kList), "11");
    Paste(" ", kLtrGrpZoneRevert, {5});
    Paste("-", kLtrGrpZoneRevert, {2}); // off on a slot that is not the revert changes nothing
    EXPECT_EQ(Records(*image, 1), std::vector<int>({10}));
    EXPECT_EQ(image->data()[0x830 + kSystem], 5);
}

// Dragging rows 1 and 2 onto row 5 empties rows 1 and 2 and writes their records into rows 5 and 6; records
// dragged from the group grid fill from the row the mouse comes up on.
TEST_F(LtrGroupZoneListTest, RowsAndRecordsDraggedWithTheMouseFillFromTheDropRow)
{
    DragSlotsZeroAndOneOntoFour();
    EXPECT_EQ(Records(*image, 8), std::vector<int>({kNone, kNone, 12, 13, 10, 11, kNone, kNone}));

    list.reset();
    image = MakeLtrImage();
    DragChannelRowsOntoFour<CChannelSetting_LTRGrp>({30, 33});
    EXPECT_EQ(Records(*image, 8), std::vector<int>({10, 11, 12, 13, 30, 33, kNone, kNone}));
}

TEST_F(LtrGroupZoneListTest, RecordsDraggedFromTheGroupGridFillFromTheDropRow)
{
    Show();
    CChannelSetting_LTRGrp records(image->data(), nullptr);
    records.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
    for (int record : {30, 31, 33})
        records.Grid().SetIsSelected(records.Grid().FixedRows() + record, true);
    int allowed = 3;
    records.Grid().events.startDrag(allowed);
    DropOn(30);
    EXPECT_EQ(Records(*image, 32).back(), 31); // what does not fit below the drop row is left out
    EXPECT_EQ(image->data()[kListLtrSlotBase + 30], 30);

    // Rows dragged within the list move to the drop row.
    Select({0, 1});
    grid().events.startDrag(allowed);
    DropOn(6);
    EXPECT_EQ(Records(*image, 8), std::vector<int>({kNone, kNone, 12, 13, kNone, kNone, 10, 11}));
}

// ---- LTR RF view ----

using LtrRfZoneListTest = LtrZoneListTest<CZoneList_LTRRF>;

std::vector<int> Channels(const RadioImage& image, int count)
{
    std::vector<int> channels;
    for (int slot = 0; slot < count; ++slot) {
        const int member = Member(image, kSystem, slot);
        channels.push_back(member == kEmptyGroupSlot ? kNone : member);
    }
    return channels;
}

int Home(const RadioImage& image)
{
    return image.data()[kListHomeByte] & 0x7F;
}

TEST_F(LtrRfZoneListTest, ShowsTwentyRfChannelsWithTheHomeTicked)
{
    for (int channel = 20; channel < 24; ++channel) {
        ASSERT_NE(SetChannelRxFrequency(851.0125 + 0.025 * channel, image->data(), channel), 0);
        ASSERT_NE(SetChannelTxFrequency(806.0125 + 0.025 * channel, image->data(), channel), 0);
    }
    SetChannelItem(21, kChannelTxEnable, image->data(), 0);
    Show();
    // The PLL words of this bare image hold the frequencies to within a few hertz.
    EXPECT_EQ(grid().TextMatrix(kFixed + 0, kLtrRfZoneRxFrequency).substr(0, 7), "851.512");
    EXPECT_EQ(grid().TextMatrix(kFixed + 0, kLtrRfZoneTxFrequency).substr(0, 7), "806.512");
    EXPECT_EQ(grid().Rows(), kFixed + 20);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, kList), "22");
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, kLtrRfZoneTxFrequency), "---.-----");
    EXPECT_EQ(grid().TextMatrix(kFixed + 2, kLtrRfZoneHome), " ");
    EXPECT_EQ(grid().TextMatrix(kFixed + 0, kLtrRfZoneHome), "-");
    EXPECT_FALSE(Type(0, kLtrRfZoneRxFrequency, "155.0"));
}

// The Home goes to the selected slot, not to the current slot outside the selection.
TEST_F(LtrRfZoneListTest, SpaceReachesTheSelectedSlotWhereverTheCurrentSlotIs)
{
    Show();
    Select({3});
    MoveCursorTo(grid(), kFixed + 1, kLtrRfZoneHome);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&grid(), &press);
    EXPECT_EQ(Home(*image), 3);
}

TEST_F(LtrRfZoneListTest, TypingKeepsOutChannelsOutOfUseAndTheHomeOnAMember)
{
    Show();
    ASSERT_TRUE(Type(6, kList, "41")); // channel 41 is not in use
    EXPECT_EQ(Channels(*image, 7).back(), kNone);
    ASSERT_TRUE(Type(6, kList, "40"));
    EXPECT_EQ(Channels(*image, 7).back(), 39);

    Key(Qt::Key_Delete, 2); // the Home's member goes: the Home moves to the first member first
    EXPECT_EQ(Channels(*image, 6), std::vector<int>({20, 21, 23, kNone, kNone, 39}));
    EXPECT_EQ(Home(*image), 0);
    EXPECT_EQ(image->data()[kListHomeByte] & 0x80, 0x80);
    EXPECT_EQ(grid().TextMatrix(kFixed + 0, kLtrRfZoneHome), " ");

    Space(5, kLtrRfZoneHome);
    EXPECT_EQ(Home(*image), 5);
    Space(5, kLtrRfZoneHome); // the Home cannot be turned off
    EXPECT_EQ(Home(*image), 5);
    Space(9, kLtrRfZoneHome); // nor moved to an empty slot
    EXPECT_EQ(Home(*image), 5);
}

TEST_F(LtrRfZoneListTest, DeleteInsertAndInsertedChannelsKeepOneHome)
{
    Show();
    Run(kCmdZoneDelete, {0}); // above the Home: it follows its member up
    EXPECT_EQ(Channels(*image, 4), std::vector<int>({21, 22, 23, kNone}));
    EXPECT_EQ(Home(*image), 1);

    Run(kCmdZoneInsert, {0}); // the Home keeps its slot number
    EXPECT_EQ(Channels(*image, 4), std::vector<int>({kNone, 21, 22, 23}));
    EXPECT_EQ(Home(*image), 1);

    // Five channels at slot 17: three fit, and the Home, still on slot 1, keeps it.
    Select({17});
    list->InsertChannels(std::vector<int>{30, 31, 32, 33, 34});
    EXPECT_EQ(Channels(*image, 20).back(), 32);
    EXPECT_EQ(Home(*image), 1);

    Paste("-", kLtrRfZoneHome, {3}); // either tick text acts as a click
    EXPECT_EQ(Home(*image), 3);
    for (int row = kFixed; row < grid().Rows(); ++row)
        EXPECT_EQ(grid().TextMatrix(row, kLtrRfZoneHome) == " ", row == kFixed + 3) << row;
}

// Dragging rows 1 and 2 onto row 5 empties rows 1 and 2 and writes their channels into rows 5 and 6;
// channels dragged from the RF grid fill from the row the mouse comes up on.
TEST_F(LtrRfZoneListTest, RowsAndChannelsDraggedWithTheMouseFillFromTheDropRow)
{
    DragSlotsZeroAndOneOntoFour();
    EXPECT_EQ(Channels(*image, 8), std::vector<int>({kNone, kNone, 22, 23, 20, 21, kNone, kNone}));
    EXPECT_EQ(Home(*image), 2);

    list.reset();
    image = MakeLtrImage();
    DragChannelRowsOntoFour<CChannelSetting_LTRRF>({5, 7});
    EXPECT_EQ(Channels(*image, 8), std::vector<int>({20, 21, 22, 23, 5, 7, kNone, kNone}));
}

TEST_F(LtrRfZoneListTest, ChannelsDroppedFromTheRfGridAndRowsMovedKeepTheHomeOnAMember)
{
    Show();
    CChannelSetting_LTRRF channels(image->data(), nullptr);
    channels.Create(CChannelSetting_LTRRF::kTemplateId, nullptr);
    for (int channel : {5, 7})
        channels.Grid().SetIsSelected(channels.Grid().FixedRows() + channel, true);
    int allowed = 3;
    channels.Grid().events.startDrag(allowed);
    DropOn(4);
    EXPECT_EQ(Channels(*image, 7), std::vector<int>({20, 21, 22, 23, 5, 7, kNone}));

    // Moving the Home's row away leaves its slot empty; the Home goes to the first member.
    Select({2});
    grid().events.startDrag(allowed);
    DropOn(10);
    EXPECT_EQ(Channels(*image, 11).at(10), 22);
    EXPECT_EQ(Channels(*image, 3).at(2), kNone);
    EXPECT_EQ(Home(*image), 0);
}

} // namespace

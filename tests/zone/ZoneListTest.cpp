// The conventional zone list on small crafted images, edited by cell, key, command and drop as a person
// would, and checked by the member, scan and Pri-2 bytes of the image.
#include "zone/ui/ZoneList.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelTones.h"
#include "channel/ClockShift.h"
#include "channel/ui/CHInformation.h"
#include "channel/ui/ChannelList.h"
#include "core/ProgramGlobals.h"
#include "core/TagCharRule.h"
#include "frame/CommandIds.h"
#include "frame/ui/GridDialogMenus.h"
#include "image/LtrItems.h"
#include "image/ProjectFile.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/ProfileStore.h"
#include "share/TagTextCases.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "support/ActiveWindow.h"
#include "support/GridDrag.h"
#include "support/TestHooks.h"
#include "zone/ChannelDragState.h"
#include "zone/ZoneGridDriver.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ZoneSlots.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zone_test;

constexpr int kFixed = ZoneListBase::kFixedRows;
constexpr int kList = CZoneList::kColList;
constexpr int kEmpty = kEmptyGroupSlot;

// 512 channels (capacity 64), 1 to 20 in use; group 0 conventional holding channels 1-6 in slots 0-5, group
// 7 KR-Trunk, group 9 conventional.
std::unique_ptr<RadioImage> MakeListImage()
{
    auto image = MakeZoneImage(12, 64, 2);
    for (int channel = 0; channel < 20; ++channel)
        UseChannel(*image, channel);
    for (int group = 0; group < 12; ++group) {
        UseGroup(*image, group, group == 7 ? kKrTrunk : kConventional);
        SetPri2Slot(*image, group, 0xFF);
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            SetMember(*image, group, slot, kEmpty);
            SetEepromBit720(group * kGroupSlotCount + slot, image->data(), 1);
        }
    }
    for (int slot = 0; slot < 6; ++slot)
        SetMember(*image, 0, slot, slot);
    return image;
}

// A VHF default file whose group 0 holds channels 1-6 with tags, frequencies and bandwidths; channel 3 does
// not transmit.
std::unique_ptr<RadioImage> MakeVhfImage()
{
    auto image = std::make_unique<RadioImage>();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6100vc.R482", image->data()), 1);
    SetDisplayType(image->data(), 2);
    UseGroup(*image, 0);
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        SetMember(*image, 0, slot, slot < 6 ? slot : kEmptyGroupSlot);
    for (int channel = 0; channel < 6; ++channel) {
        UseChannel(*image, channel);
        SetChannelTag(image->data(), channel, "CH" + std::to_string(channel + 1));
        EXPECT_EQ(SetChannelRxFrequency(150.0 + channel * 0.0125, image->data(), channel), 1);
        EXPECT_EQ(SetChannelTxFrequency(150.5 + channel * 0.0125, image->data(), channel), 1);
        SetChannelItem(channel, kChannelTxEnable, image->data(), channel == 2 ? 0 : 1);
        SetChannelWideNarrow(channel % 3, image->data(), channel);
    }
    return image;
}

std::vector<int> Members(const RadioImage& image, int group, int count = kGroupSlotCount)
{
    std::vector<int> members;
    for (int slot = 0; slot < count; ++slot)
        members.push_back(Member(image, group, slot));
    return members;
}

// The slots' members, the unused rest empty.
std::vector<int> Expect(std::vector<int> members)
{
    members.resize(kGroupSlotCount, kEmpty);
    return members;
}

// The main window as the list sees it: records what the list asks of it.
struct ZoneListRecordingHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override { asked.push_back("next"); }
    void SelectPreviousZone() override { asked.push_back("previous"); }
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override { asked.push_back("refresh"); }
    void OnPaneLayoutReady() override {}
    void ShowHelpTopic(int topicId, int formId) override { helpTopics.emplace_back(topicId, formId); }
    std::vector<std::string> asked;
    std::vector<std::pair<int, int>> helpTopics;
};

class ZoneListTest : public ::testing::Test {
protected:
    void SetUp() override { image = MakeListImage(); }
    void TearDown() override
    {
        list.reset();
        TheChannelDragState().Clear();
    }

    CZoneList& Show(int group, int displayMode = 0)
    {
        g_displayMode = displayMode;
        list = ShowZoneList<CZoneList>(image->data(), &host, group);
        return *list;
    }
    CVSFlexGrid& grid() { return list->Grid(); }

    void Go(int slot, int column) { GoToCell(grid(), kFixed + slot, column); }
    void Cursor(int slot, int column) { MoveCursorTo(grid(), kFixed + slot, column); }
    // Types into the cell's editor; false when no editor opened.
    bool Type(int slot, int column, const std::string& text)
    {
        return TypeInCell(grid(), kFixed + slot, column, text);
    }
    void Select(std::initializer_list<int> chosen) { SelectSlots(grid(), chosen); }
    void Key(int key, QWidget* target = nullptr, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target != nullptr ? target : &grid(), &press);
    }
    // The items of the context menu opened from the keyboard.
    std::string ContextMenuItems()
    {
        std::string items;
        ScopedModalResponder menu(ModalKind::Menu, kGridEditMenuId, [&](const ModalRequest& request) {
            items = request.text;
            return 0;
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), grid().mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(&grid(), &event);
        return items;
    }
    void DropOn(CVSFlexGrid& target, int slot) { DropOnSlot(target, slot); }
    std::vector<int> SelectedSlots()
    {
        std::vector<int> selected;
        for (int n = 0; n < grid().SelectedRows(); ++n)
            selected.push_back(grid().SelectedRow(n) - kFixed);
        return selected;
    }

    ScopedTestHooks hooks;
    FakeProfileStore settings;
    ZoneListRecordingHost host;
    std::unique_ptr<RadioImage> image;
    std::unique_ptr<CZoneList> list;
};

TEST_F(ZoneListTest, TypedListNumbersStoreOnlyChannelsTheRadioHas)
{
    Show(0);
    SetFlashBitMsb(8, kChannelAllocationBits, image->data(), 1); // channel 9 does not exist
    struct Case {
        int slot;
        std::string text;
        int member; // expected afterwards
    };
    const Case cases[] = {
        {6, "12", 11},   // a channel in use
        {0, "0", 0},     // names no channel: kept
        {1, "513", 1},   // beyond the 512 channels: kept
        {2, "9", 2},     // a channel that does not exist: kept
        {3, "", 3},      // emptied text in the editor: kept
        {4, "512", 511}, // the last channel (in use or not, the radio has it)
    };
    UseChannel(*image, 511);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Type(c.slot, kList, c.text));
        EXPECT_EQ(Member(*image, 0, c.slot), c.member);
        const std::string shown = c.member == kEmpty ? "" : std::to_string(c.member + 1);
        EXPECT_EQ(grid().TextMatrix(kFixed + c.slot, kList), shown);
    }
}

TEST_F(ZoneListTest, UpperGroupsLiveOnTheirFlashPage)
{
    Show(9);
    ASSERT_TRUE(Type(3, kList, "3"));
    EXPECT_EQ(image->data()[0x8246], 2);
    EXPECT_EQ(image->data()[0x8247], 0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(image->data()[0x8246], 0xFF);
    EXPECT_EQ(image->data()[0x8247], 0xFF);
}

TEST_F(ZoneListTest, InsertAndDeleteMoveMembersButNotScanOrPri2)
{
    SetEepromBit720(2, image->data(), 0); // slot 2 scanned
    SetPri2Slot(*image, 0, 4);
    SetMember(*image, 0, 31, 19);
    Show(0);
    Select({1});
    ASSERT_TRUE(list->RunPaneCommand(kCmdZoneInsert));
    EXPECT_EQ(Members(*image, 0), Expect({0, kEmpty, 1, 2, 3, 4, 5})); // channel 20 of slot 31 drops out
    EXPECT_EQ(GetEepromBit720(2, image->data()), 0);
    EXPECT_EQ(GetZonePri2Slot(image->data(), 0), 4);

    Select({3, 5});
    ASSERT_TRUE(list->RunPaneCommand(kCmdZoneDelete));
    EXPECT_EQ(Members(*image, 0), Expect({0, kEmpty, 1, 3, 5}));
    Select({31});
    ASSERT_TRUE(list->RunPaneCommand(kCmdZoneInsert));
    EXPECT_EQ(Members(*image, 0), Expect({0, kEmpty, 1, 3, 5}));
}

TEST_F(ZoneListTest, PasteFillsTheSelectedRowsUpToTheSixteenSlotLimit)
{
    Show(7); // KR-Trunk: 16 slots
    Select({14, 15, 16});
    CopyTextToClipboard("7");
    grid().setFocus();
    Cursor(14, kList);
    ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Members(*image, 7, 17),
              std::vector<int>({kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                                kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, 6, 6, kEmpty}));
    EXPECT_FALSE(Type(16, kList, "3"));
    EXPECT_FALSE(list->IsPaneCommandEnabled(kCmdZoneInsert));
}

TEST_F(ZoneListTest, PastedChecksAndRefusedTextsFollowTheCellRules)
{
    Show(0, 1);
    Select({0, 1, 6}); // slot 6 holds no channel
    CopyTextToClipboard(" ");
    grid().setFocus();
    Cursor(0, CZoneList::kColScan);
    ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(GetEepromBit720(0, image->data()), 0);
    EXPECT_EQ(GetEepromBit720(1, image->data()), 0);
    EXPECT_EQ(GetEepromBit720(6, image->data()), 1);

    CopyTextToClipboard("4x");
    Cursor(0, kList);
    ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Members(*image, 0, 2), std::vector<int>({0, 1}));
}

// A slot without a channel has no frequency, tag or bandwidth to take a paste: the cell keeps showing what
// the image holds.
TEST_F(ZoneListTest, PasteIntoASlotWithoutAChannelShowsNothingNew)
{
    image = MakeVhfImage();
    Show(0, 1);
    const RadioImage before = *image;
    for (const auto& [column, text] :
         {std::pair{int(CZoneList::kColRx), "150.0000"}, std::pair{int(CZoneList::kColTx), "150.0000"},
          std::pair{int(CZoneList::kColBandwidth), "W5"}}) {
        const std::string shown = grid().TextMatrix(kFixed + 6, column);
        CopyTextToClipboard(text);
        grid().setFocus();
        Go(6, column);
        ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
        EXPECT_EQ(grid().TextMatrix(kFixed + 6, column), shown) << column;
    }
    EXPECT_TRUE(*image == before);
}

TEST_F(ZoneListTest, ScanAndPri2TogglesWriteTheirBytes)
{
    for (int slot = 0; slot < 8; ++slot)
        SetMember(*image, 2, slot, slot);
    SetPri2Slot(*image, 2, 1);
    Show(2);
    Go(5, CZoneList::kColPri2);
    Key(Qt::Key_Space);
    EXPECT_EQ(image->data()[0x832], 5);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColPri2), "-");
    EXPECT_EQ(grid().TextMatrix(kFixed + 5, CZoneList::kColPri2), " ");
    Key(Qt::Key_Space);
    EXPECT_EQ(image->data()[0x832], 0xFF);

    Go(3, CZoneList::kColScan);
    Key(Qt::Key_Space);
    EXPECT_EQ(GetEepromBit720(2 * 32 + 3, image->data()), 0);
    Go(9, CZoneList::kColScan); // no channel: nothing
    Key(Qt::Key_Space);
    EXPECT_EQ(GetEepromBit720(2 * 32 + 9, image->data()), 1);
}

TEST_F(ZoneListTest, InsertChannelsStopsAtTheLastRowAndSelectsTheFirst)
{
    Show(0);
    Select({29});
    const std::vector<int> channels{10, 11, 12, 13, 14};
    list->InsertChannels(channels);
    const std::vector<int> members = Members(*image, 0);
    EXPECT_EQ(std::vector<int>(members.begin() + 29, members.end()), std::vector<int>({10, 11, 12}));
    EXPECT_EQ(grid().Row(), kFixed);
    EXPECT_TRUE(grid().IsSelected(kFixed));

    Select({1});
    list->InsertChannels(std::vector<int>{15});
    EXPECT_EQ(Members(*image, 0, 4), std::vector<int>({0, 15, 1, 2}));
    EXPECT_EQ(grid().Row(), kFixed + 2);
}

// Channels dragged by their List No. cells from the channel grid fill the slots from the row the mouse comes
// up on, which end the only selected rows.
TEST_F(ZoneListTest, ChannelsDraggedFromTheChannelGridFillSlotsFromTheDropRow)
{
    Show(9);
    ChannelList channels(image->data(), nullptr);
    channels.Create(ChannelList::kTemplateId, nullptr);
    ASSERT_TRUE(ShowActive(channels));
    CVSFlexGrid& source = channels.Grid();
    source.setFocus();
    for (int channel : {2, 4, 600 % 20, 9}) // channel 10 is dropped but does not exist
        source.SetIsSelected(kFixed + channel, true);
    SetFlashBitMsb(9, kChannelAllocationBits, image->data(), 1);
    Select({0}); // selected before: the dropped rows take its place
    ScopedGridDrop drop;
    drop.DropOnCell(grid(), kFixed + 4, kList);
    DragFromCell(source, kFixed + 2, 0);
    EXPECT_EQ(drop.drags, 1);
    EXPECT_EQ(Members(*image, 9, 9),
              std::vector<int>({kEmpty, kEmpty, kEmpty, kEmpty, 0, 2, 4, kEmpty, kEmpty}));
    EXPECT_EQ(SelectedSlots(), (std::vector<int>{4, 5, 6, 7})); // a row for each channel dragged
    EXPECT_EQ(TheChannelDragState().kind, kDragNone);

    // Without a drag in progress a drop does nothing.
    const RadioImage before = *image;
    DropOn(grid(), 0);
    EXPECT_EQ(*image, before);
}

TEST_F(ZoneListTest, RowsDraggedWithinTheListMoveToTheDropRow)
{
    Show(0);
    Select({1, 2});
    int allowed = 3;
    grid().events.startDrag(allowed);
    DropOn(grid(), 5);
    EXPECT_EQ(Members(*image, 0, 8), std::vector<int>({0, kEmpty, kEmpty, 3, 4, 1, 2, kEmpty}));
    EXPECT_TRUE(grid().IsSelected(kFixed + 5));
    EXPECT_TRUE(grid().IsSelected(kFixed + 6));
}

TEST_F(ZoneListTest, DisplayModesShowTheirColumnSets)
{
    struct Case {
        int mode;
        std::vector<int> hidden;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, {2, 5, 6}, {0, 1, 3, 4, 7, 8}},
        {1, {4}, {0, 1, 2, 3, 5, 6, 7, 8}},
    };
    image = MakeVhfImage();
    SetChannelTag(image->data(), 0, "PUMP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Show(0, c.mode);
        for (int column : c.hidden)
            EXPECT_TRUE(grid().ColHidden(column)) << column;
        for (int column : c.shown)
            EXPECT_FALSE(grid().ColHidden(column)) << column;
        EXPECT_EQ(grid().RowHidden(0), c.mode == 0);
        EXPECT_EQ(grid().TextMatrix(kFixed, CZoneList::kColTag), "PUMP    ");
        // TAG is edited in the zone-list layout only.
        EXPECT_EQ(Type(0, CZoneList::kColTag, "gate"), c.mode == 1);
    }
    EXPECT_EQ(GetChannelTag(image->data(), 0), "GATE    ");
}

// The TAG cells show the radio's letters under the active rule and erased bytes as blanks; typed and pasted
// letters are stored as the rule's radio codes.
TEST_F(ZoneListTest, TagCellsShowAndStoreTheRadioLettersOfTheActiveRule)
{
    image = MakeVhfImage();
    const int tagAt = TagFieldOffset(kChannelTagField, 0, kChannelRecordSize);
    for (const tag_text_cases::StoredTagCase& c : tag_text_cases::kStoredTagCases) {
        SCOPED_TRACE(c.name);
        ActiveTagCharRuleGuard rule(c.rule);
        std::copy(c.stored.begin(), c.stored.end(), image->data() + tagAt);
        Show(0, 1);
        EXPECT_EQ(grid().TextMatrix(kFixed, CZoneList::kColTag), c.shown);
    }
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    ASSERT_TRUE(Type(0, CZoneList::kColTag, tag_text_cases::kTypedCyrillicTag));
    tag_text_cases::ExpectTypedCyrillicTagStored(image->data() + tagAt);
    EXPECT_EQ(grid().TextMatrix(kFixed, CZoneList::kColTag).substr(0, 4), "\u042F\u0411");

    CopyTextToClipboard("\u0416");
    grid().setFocus();
    Go(1, CZoneList::kColTag);
    ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTag).substr(0, 2), "\u0416");
    EXPECT_EQ(GetChannelTag(image->data(), 1), "\xC6       "); // ZHE in Windows-1251
}

// A TAG typed or pasted in the channel grid beside the list shows in the list's TAG column at once.
TEST_F(ZoneListTest, TagsTypedOrPastedInTheChannelGridShowAtOnce)
{
    image = MakeVhfImage();
    Show(0);
    ChannelList channels(image->data(), nullptr);
    channels.Create(ChannelList::kTemplateId, nullptr);
    channels.SetZoneListSource([this]() -> HPainBaseDlg* { return list.get(); });
    TypeAndPasteTags(channels, 2, kColTag, "NEW ONE", "pasted");
    EXPECT_EQ(grid().TextMatrix(kFixed + 2, CZoneList::kColTag).substr(0, 7), "NEW ONE");
    EXPECT_EQ(grid().TextMatrix(kFixed + 3, CZoneList::kColTag).substr(0, 6), "PASTED");
    for (int slot : {2, 3})
        EXPECT_EQ(grid().TextMatrix(kFixed + slot, CZoneList::kColTag),
                  channels.Grid().TextMatrix(channels.Grid().FixedRows() + slot, kColTag));
}

TEST_F(ZoneListTest, FrequencyEditsAndStepsWriteTheChannel)
{
    image = MakeVhfImage();
    Show(0, 1);
    EXPECT_EQ(grid().TextMatrix(kFixed + 2, CZoneList::kColTx), "---.-----");
    ASSERT_TRUE(Type(1, CZoneList::kColRx, "155.0125"));
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColRx), "155.01250");
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "155.01250");
    EXPECT_DOUBLE_EQ(GetChannelFrequencyMHz(image->data(), 1, kTx), 155.0125);

    Go(1, CZoneList::kColTx);
    Key(Qt::Key_Space);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "---.-----");
    EXPECT_EQ(GetChannelItem(1, kChannelTxEnable, image->data()), 0);
    Key(Qt::Key_Space);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "155.01250");

    Go(2, CZoneList::kColBandwidth); // "N" steps round to "W5"
    Key(Qt::Key_Space);
    EXPECT_EQ(GetChannelItem(2, kChannelWideNarrow, image->data()), 0);
    EXPECT_FALSE(Type(6, CZoneList::kColRx, "150")); // no channel in the slot
}

// A frequency typed into the list keeps to the radio's band as one typed into the channel grid does: beyond
// a band edge it is stored as that edge with "Out of Frequency Range!"; TX takes the RX frequency itself,
// whatever the default split; a TX frequency typed for a channel that does not transmit switches transmit
// on.
TEST_F(ZoneListTest, TypedFrequenciesKeepToTheBandAsInTheChannelGrid)
{
    image = MakeVhfImage();             // 136-174 MHz
    SetDefaultSplit(image->data(), 50); // 5 MHz, which the channel grid would add
    Show(0, 1);
    const auto rangeMessages = [this] {
        return std::count_if(hooks.messages.begin(), hooks.messages.end(), [](const RecordedMessage& m) {
            return m.stringId == kOutOfFrequencyRangeMessage;
        });
    };
    const struct {
        int slot;
        int column;
        const char* typed;
        const char* rx;
        const char* tx;
        long messages; // shown so far
    } cases[] = {
        {1, CZoneList::kColRx, "999", "174.00000", "174.00000", 1},
        {1, CZoneList::kColTx, "100", "174.00000", "136.00000", 2},
        {1, CZoneList::kColRx, "150.0125", "150.01250", "150.01250", 2},
        {2, CZoneList::kColTx, "151", "150.02500", "151.00000", 2}, // channel 3 did not transmit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Type(c.slot, c.column, c.typed));
        EXPECT_EQ(grid().TextMatrix(kFixed + c.slot, CZoneList::kColRx), c.rx);
        EXPECT_EQ(grid().TextMatrix(kFixed + c.slot, CZoneList::kColTx), c.tx);
        EXPECT_EQ(FormatMhz(GetChannelFrequencyMHz(image->data(), c.slot, kTx)), c.tx);
        EXPECT_EQ(rangeMessages(), c.messages);
    }
    EXPECT_EQ(GetChannelItem(2, kChannelTxEnable, image->data()), 1);
}

// Keys typed into a frequency cell's editor of the shown list: a letter is refused, digits and the point go
// in, in the TX cell as in the RX cell.
TEST_F(ZoneListTest, AFrequencyCellRefusesALetterTypedIntoIt)
{
    image = MakeVhfImage();
    Show(0, 1);
    ASSERT_TRUE(ShowActive(*list));
    const struct {
        int column;
        const char* typed;
        const char* shown;
    } cases[] = {{CZoneList::kColRx, "15a2.5", "152.5"}, {CZoneList::kColTx, "15x3.5", "153.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        grid().setFocus();
        Go(1, c.column);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(grid().EditWindow(), 0) << "Enter opened no editor";
        TypeOnFocus(c.typed);
        EXPECT_EQ(grid().EditText(), c.shown);
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(kFixed + 1, c.column), std::string(c.shown) + "0000");
    }
    EXPECT_EQ(FormatMhz(GetChannelFrequencyMHz(image->data(), 1, kRx)), "152.50000");
    EXPECT_EQ(FormatMhz(GetChannelFrequencyMHz(image->data(), 1, kTx)), "153.50000");
}

// A TX frequency stepped by Space in the channel grid beside the list (transmit off, then on again) shows
// in the list at once.
TEST_F(ZoneListTest, AFrequencySteppedInTheChannelGridShowsAtOnce)
{
    image = MakeVhfImage();
    Show(0, 1);
    ChannelList channels(image->data(), nullptr);
    channels.Create(ChannelList::kTemplateId, nullptr);
    channels.SetZoneListSource([this]() -> HPainBaseDlg* { return list.get(); });
    channels.resize(1200, 600);
    ASSERT_TRUE(ShowActive(channels));
    channels.Grid().setFocus();
    GoToCell(channels.Grid(), channels.Grid().FixedRows() + 1, kColTxFrequency);
    ASSERT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "150.51250");
    PressKeyOnFocus(Qt::Key_Space);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "---.-----");
    PressKeyOnFocus(Qt::Key_Space);
    EXPECT_EQ(grid().TextMatrix(kFixed + 1, CZoneList::kColTx), "150.51250");
    EXPECT_EQ(GetChannelItem(1, kChannelTxEnable, image->data()), 1);
}

// A list closed while a cell editor is open drops the unconfirmed text (it crashed storing it).
TEST_F(ZoneListTest, ClosingTheListWhileEditingDropsTheEdit)
{
    image = MakeVhfImage();
    Show(0, 1);
    const RadioImage before = *image;
    Go(1, CZoneList::kColRx);
    grid().EditCell();
    ASSERT_NE(grid().EditWindow(), 0);
    grid().SetEditText("155.0125");
    list.reset();
    EXPECT_TRUE(*image == before);
}

TEST_F(ZoneListTest, RowCountFollowsSelectorAndCapacity)
{
    SetMaxChannel(image->data(), 2); // 16 channels
    SetMember(*image, 0, 0, 0x10);   // channel 17: beyond the 16 channels, shown empty
    Show(0);
    EXPECT_EQ(grid().Rows(), kFixed + 16);
    EXPECT_EQ(grid().TextMatrix(kFixed, kList), "");
}

TEST_F(ZoneListTest, StoredWidthsComeFirstThenTheTableWidths)
{
    WriteProfileString("ZoneList", "Grid_Width", "600,,300,");
    Show(0, 1);
    EXPECT_EQ(grid().ColWidth(0), 600);
    EXPECT_EQ(grid().ColWidth(1), 0);
    EXPECT_EQ(grid().ColWidth(2), 300);
    EXPECT_EQ(grid().ColWidth(3), 1500);
    grid().SetColWidth(3, 1000);
    list.reset();
    EXPECT_EQ(ReadProfileString("ZoneList", "Grid_Width", "").substr(0, 15), "600,0,300,1000,");
}

} // namespace

namespace {

TEST_F(ZoneListTest, KeysStepZonesAndEnterAdvancesButNotPastTheLastRow)
{
    Show(0);
    Key(Qt::Key_F2);
    Key(Qt::Key_F4);
    EXPECT_EQ(host.asked, std::vector<std::string>({"next", "previous"}));
    for (int slot : {6, 31}) {
        SCOPED_TRACE(slot);
        Go(slot, kList);
        Key(Qt::Key_7, nullptr, "7");
        ASSERT_NE(grid().EditWindow(), 0);
        Key(Qt::Key_Tab, QApplication::focusWidget(), "\t"); // swallowed
        Key(Qt::Key_Return, QApplication::focusWidget(), "\r");
        EXPECT_EQ(Member(*image, 0, slot), 6);
        EXPECT_EQ(grid().Row(), kFixed + std::min(slot + 1, 31));
    }
}

// Typed as a person does in the shown, active list: Enter in the List editor goes on to the next row's List
// cell, so List numbers are typed one after another; Escape and Tab leave the current cell where it is.
TEST_F(ZoneListTest, EnterInTheListEditorGoesToTheNextRowsListCell)
{
    Show(0);
    ASSERT_TRUE(ShowActive(*list));
    Go(6, kList);
    for (const char* number : {"7", "8", "9"}) {
        TypeOnFocus(number);
        ASSERT_NE(grid().EditWindow(), 0);
        PressKeyOnFocus(Qt::Key_Return);
    }
    EXPECT_EQ(Members(*image, 0, 9), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(grid().Row(), kFixed + 9);
    EXPECT_EQ(grid().Col(), kList);

    TypeOnFocus("4");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_NE(grid().EditWindow(), 0) << "Tab is swallowed";
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(grid().EditWindow(), 0);
    EXPECT_EQ(Member(*image, 0, 9), kEmpty);
    EXPECT_EQ(grid().Row(), kFixed + 9);
    EXPECT_EQ(grid().Col(), kList);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

// Up and Down in the List editor store the typed number as Return does and move one row; no editor is left
// open on the row typed into. Only an Enter typed into the editor goes on to the next row: an editor opened
// right after one did moves one row with Down, not two.
TEST_F(ZoneListTest, UpAndDownInTheListEditorStoreTheNumberAndMoveOneRow)
{
    Show(0);
    ASSERT_TRUE(ShowActive(*list));
    Go(6, kList);
    TypeOnFocus("9");
    PressKeyOnFocus(Qt::Key_Down);
    EXPECT_EQ(grid().EditWindow(), 0) << "the editor stayed open";
    EXPECT_EQ(Member(*image, 0, 6), 8);
    EXPECT_EQ(grid().Row(), kFixed + 7);
    TypeOnFocus("8");
    PressKeyOnFocus(Qt::Key_Up);
    EXPECT_EQ(Member(*image, 0, 7), 7);
    EXPECT_EQ(grid().Row(), kFixed + 6);

    Go(1, kList);
    TypeOnFocus("2");
    PressKeyOnFocus(Qt::Key_Return); // stored, and on to slot 2
    ASSERT_EQ(grid().Row(), kFixed + 2);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_NE(grid().EditWindow(), 0);
    PressKeyOnFocus(Qt::Key_Down);
    EXPECT_EQ(grid().EditWindow(), 0);
    EXPECT_EQ(grid().Row(), kFixed + 3);
    EXPECT_EQ(Members(*image, 0, 9), std::vector<int>({0, 1, 2, 3, 4, 5, 8, 7, kEmpty}));
}

// Rows 3 and 5 selected (as Ctrl+click leaves them), the current cell on row 4: Space, a double click and a
// paste reach the selected rows, never the current row outside them; with none selected, nothing.
TEST_F(ZoneListTest, CellActionsTakeTheSelectedRowsWhereverTheCurrentRowIs)
{
    Show(0);
    const auto scanned = [this] {
        std::vector<int> marked;
        for (int slot = 0; slot < 6; ++slot)
            if (GetEepromBit720(slot, image->data()) == 0)
                marked.push_back(slot);
        return marked;
    };
    grid().clearSelection();
    Cursor(4, CZoneList::kColScan);
    Key(Qt::Key_Space);
    EXPECT_EQ(scanned(), std::vector<int>());

    grid().SetIsSelected(kFixed + 3, true);
    grid().SetIsSelected(kFixed + 5, true);
    Key(Qt::Key_Space);
    EXPECT_EQ(scanned(), std::vector<int>({3, 5}));
    DoubleClickCurrentCell(grid());
    EXPECT_EQ(scanned(), std::vector<int>());
    EXPECT_TRUE(grid().IsSelected(kFixed + 3));
    EXPECT_FALSE(grid().IsSelected(kFixed + 4));

    CopyTextToClipboard("9");
    Cursor(4, kList);
    ASSERT_TRUE(list->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Members(*image, 0, 6), std::vector<int>({0, 1, 2, 8, 4, 8}));
}

// Space, Enter and a double click end at the list: on a cell that takes none of them they open no editor and
// leave the selection as it was.
TEST_F(ZoneListTest, ActionKeysOnACellThatTakesNoneChangeNothing)
{
    Show(7); // KR-Trunk: slots from 17 on take nothing
    Select({2});
    Cursor(20, kList);
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        Key(key);
        EXPECT_EQ(grid().EditWindow(), 0);
        EXPECT_TRUE(grid().IsSelected(kFixed + 2));
        EXPECT_FALSE(grid().IsSelected(kFixed + 20));
    }
    DoubleClickCurrentCell(grid());
    EXPECT_EQ(grid().EditWindow(), 0);
    Go(3, kList);
    DoubleClickCurrentCell(grid());
    EXPECT_NE(grid().EditWindow(), 0);
    grid().FinishEditing(true);
}

TEST_F(ZoneListTest, TheCurrentColumnsTopicGoesToTheHostsHelpPane)
{
    Show(0);
    for (int column : {kList, kList + 1}) {
        Go(2, column);
        ASSERT_FALSE(host.helpTopics.empty());
        EXPECT_EQ(host.helpTopics.back(),
                  std::make_pair(MakeTextId(column, CZoneList::kTemplateId, 1013), CZoneList::kTemplateId));
    }
}

TEST_F(ZoneListTest, ContextMenuOffersInsertExceptInAKrTrunkGroup)
{
    Show(0);
    EXPECT_EQ(ContextMenuItems(), "&Insert\n&Delete\n");
    Show(7);
    EXPECT_EQ(ContextMenuItems(), "&Delete\n");
}

TEST_F(ZoneListTest, InfoOpensTheChannelOnACopyThatCancelDrops)
{
    Show(0);
    const RadioImage before = *image;
    for (int answer : {kIdCancel, kIdOk}) {
        int shown = -1;
        ScopedModalResponder dialog(ModalKind::Dialog, CCHInformation::kDialogId, [&](const ModalRequest&) {
            shown = list->GetCurrentChannel();
            return answer;
        });
        Go(2, CZoneList::kColInfo);
        Key(Qt::Key_Return);
        EXPECT_EQ(shown, 2);
        if (answer == kIdCancel) {
            EXPECT_EQ(*image, before);
        }
    }
    EXPECT_EQ(host.asked, std::vector<std::string>({"refresh"}));
}

TEST_F(ZoneListTest, AssignToCurrentGroupInsertsTheSelectedChannels)
{
    Show(9);
    Select({0});
    ChannelList channels(image->data(), nullptr);
    channels.Create(ChannelList::kTemplateId, nullptr);
    channels.SetZoneListSource([this]() -> HPainBaseDlg* { return list.get(); });
    channels.show();
    QApplication::setActiveWindow(&channels);
    CVSFlexGrid& source = channels.Grid();
    source.setFocus();
    source.SetRow(kFixed + 3);
    source.SetCol(0);
    source.SetIsSelected(kFixed + 3, true);
    source.SetIsSelected(kFixed + 7, true);
    ASSERT_TRUE(channels.IsPaneCommandEnabled(kCmdAssignToCurrentGroup));
    ASSERT_TRUE(channels.RunPaneCommand(kCmdAssignToCurrentGroup));
    EXPECT_EQ(Members(*image, 9, 3), std::vector<int>({3, 7, kEmpty}));
}

// A press on the List cell of a selected row is a click unless the mouse moves on with the button down: the
// cell's editor opens (none in a group limited to 16 slots) and no member moves, whichever of the selected
// rows is pressed. A drag that ran would drop the rows where the mouse came up.
TEST_F(ZoneListTest, AClickOnASelectedRowsListCellEditsItAndMovesNoMember)
{
    struct Case {
        const char* name;
        int group;
        std::vector<int> selected;
        int clicked;
        bool edits = true;
    };
    SetMember(*image, 9, 29, 0);
    SetMember(*image, 9, 30, 1);
    SetMember(*image, 9, 31, 2);
    for (int slot = 0; slot < 3; ++slot)
        SetMember(*image, 7, slot, slot);
    const Case cases[] = {
        {"the last of three rows after a drop", 9, {29, 30, 31}, 31},
        {"the second of seven rows", 0, {0, 1, 2, 3, 4, 5, 6}, 1},
        {"a KR-Trunk group", 7, {0, 1, 2}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.group);
        ASSERT_TRUE(ShowActive(*list));
        grid().setFocus();
        for (int n = 0; n < grid().Rows(); ++n)
            grid().SetIsSelected(n, false);
        for (int slot : c.selected)
            grid().SetIsSelected(kFixed + slot, true);
        grid().SetRow(kFixed + c.selected.front());
        const std::vector<int> before = Members(*image, c.group);
        ScopedGridDrop drop;
        const QPoint at = CellCentreInView(grid(), kFixed + c.clicked, kList);
        drop.DropOn(grid().viewport(), at);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(drop.drags, 0);
        EXPECT_EQ(Members(*image, c.group), before);
        EXPECT_EQ(grid().Row(), kFixed + c.clicked);
        EXPECT_EQ(grid().Col(), kList);
        ASSERT_EQ(grid().EditWindow() != 0, c.edits);
        if (c.edits) {
            EXPECT_EQ(grid().EditText(), std::to_string(before[static_cast<std::size_t>(c.clicked)] + 1));
            PressKeyOnFocus(Qt::Key_Escape);
        }
        EXPECT_EQ(Members(*image, c.group), before);
    }
}

// Rows dragged by their List cells move to the row the mouse comes up on, in a group of 32 slots and in one
// limited to 16: dragging rows 1 and 2 onto row 5 empties rows 1 and 2 and writes their members into rows 5
// and 6, which end the only selected rows.
TEST_F(ZoneListTest, RowsDraggedByTheirListCellsMoveToTheDropRow)
{
    struct Case {
        const char* name;
        int group;
        int rotarySwAction;
    };
    const Case cases[] = {
        {"32 slots", 0, 0},
        {"KR-Trunk, 16 slots", 7, 0},
        {"the rotary switch selects groups, 16 slots", 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 0; slot < 6; ++slot)
            SetMember(*image, c.group, slot, 10 + slot);
        SetRotarySwAction(image->data(), c.rotarySwAction);
        Show(c.group);
        ASSERT_TRUE(ShowActive(*list));
        grid().setFocus();
        Select({0, 1});
        ScopedGridDrop drop;
        drop.DropOnCell(grid(), kFixed + 4, kList);
        DragFromCell(grid(), kFixed + 1, kList);
        EXPECT_EQ(drop.drags, 1);
        EXPECT_EQ(Members(*image, c.group, 8),
                  std::vector<int>({kEmpty, kEmpty, 12, 13, 10, 11, kEmpty, kEmpty}));
        EXPECT_EQ(grid().EditWindow(), 0);
        EXPECT_EQ(SelectedSlots(), (std::vector<int>{4, 5}))
            << "the rows the members came from stay selected";
        // Delete then takes the moved members alone.
        PressKeyOnFocus(Qt::Key_Delete);
        EXPECT_EQ(Members(*image, c.group, 8),
                  std::vector<int>({kEmpty, kEmpty, 12, 13, kEmpty, kEmpty, kEmpty, kEmpty}));
    }
}

// A move of rows whose members do not all fit between the drop row and the group's last usable row (its
// last row, or slot 16 in a group limited to 16) changes nothing; one that just fits moves.
TEST_F(ZoneListTest, RowsMovedPastTheLastUsableRowStayWhereTheyWere)
{
    // The group's slots: these members, the others empty.
    const auto holding = [](std::initializer_list<std::pair<int, int>> members) {
        std::vector<int> all(kGroupSlotCount, kEmpty);
        for (const auto& [slot, channel] : members)
            all[static_cast<std::size_t>(slot)] = channel;
        return all;
    };
    struct Case {
        const char* name;
        int rotarySwAction; // 1: the group is limited to 16 slots
        std::vector<int> members;
        std::initializer_list<int> dragged;
        int dropSlot;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"rows 31 and 32 of 32 onto row 32",
         0,
         holding({{0, 0}, {30, 16}, {31, 17}}),
         {30, 31},
         31,
         holding({{0, 0}, {30, 16}, {31, 17}})},
        {"rows 15 and 16 of 16 onto row 16",
         1,
         holding({{13, 13}, {14, 14}, {15, 15}}),
         {14, 15},
         15,
         holding({{13, 13}, {14, 14}, {15, 15}})},
        {"rows 1 and 2 of 16 onto row 15",
         1,
         holding({{0, 0}, {1, 1}}),
         {0, 1},
         14,
         holding({{14, 0}, {15, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            SetMember(*image, 9, slot, c.members[static_cast<std::size_t>(slot)]);
        SetRotarySwAction(image->data(), c.rotarySwAction);
        Show(9);
        ASSERT_TRUE(ShowActive(*list));
        grid().setFocus();
        Select(c.dragged);
        ScopedGridDrop drop;
        drop.DropOnCell(grid(), kFixed + c.dropSlot, kList);
        DragFromCell(grid(), kFixed + *c.dragged.begin(), kList);
        ASSERT_EQ(drop.drags, 1);
        EXPECT_EQ(Members(*image, 9), c.after);
    }
}

// The commands act on the selected rows wherever the current row is (Ctrl with an arrow key moves it alone);
// with no row selected Insert and Delete do nothing and the channels go in at the first row.
TEST_F(ZoneListTest, CommandsActOnTheSelectedRowsNotTheCurrentRow)
{
    enum class Command { DeleteKey, DeleteMenu, InsertMenu, Append, InsertChannels };
    struct Case {
        const char* name;
        Command command;
        bool rowsSelected; // rows 3 and 5, else none
        std::vector<int> members;
    };
    const Case cases[] = {
        {"Delete key", Command::DeleteKey, true, {0, 1, 2, 4}},
        {"Delete key, none selected", Command::DeleteKey, false, {0, 1, 2, 3, 4, 5}},
        {"Delete", Command::DeleteMenu, true, {0, 1, 2, 4}},
        {"Delete, none selected", Command::DeleteMenu, false, {0, 1, 2, 3, 4, 5}},
        {"Insert", Command::InsertMenu, true, {0, 1, 2, kEmpty, 3, kEmpty, 4, 5}},
        {"Insert, none selected", Command::InsertMenu, false, {0, 1, 2, 3, 4, 5}},
        {"appended channel", Command::Append, true, {0, 1, 2, 9, 4, 5}},
        {"appended channel, none selected", Command::Append, false, {9, 1, 2, 3, 4, 5}},
        {"assigned channels", Command::InsertChannels, true, {0, 1, 2, 9, 3, 4, 5}},
        {"assigned channels, none selected", Command::InsertChannels, false, {9, 0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image = MakeListImage();
        Show(0);
        ASSERT_TRUE(ShowActive(*list));
        grid().setFocus();
        Select({3, 5});
        if (!c.rowsSelected)
            grid().clearSelection();
        PressKeyOnFocus(Qt::Key_Down, Qt::ControlModifier);
        ASSERT_EQ(grid().Row(), kFixed + 4);
        ASSERT_EQ(grid().IsSelected(kFixed + 3), c.rowsSelected);
        switch (c.command) {
        case Command::DeleteKey:
            PressKeyOnFocus(Qt::Key_Delete);
            break;
        case Command::DeleteMenu:
            list->RunPaneCommand(kCmdZoneDelete);
            break;
        case Command::InsertMenu:
            list->RunPaneCommand(kCmdZoneInsert);
            break;
        case Command::Append:
            list->AppendChannel(9);
            break;
        case Command::InsertChannels:
            list->InsertChannels(std::vector<int>{9});
            break;
        }
        EXPECT_EQ(Members(*image, 0), Expect(c.members));
    }
}

TEST_F(ZoneListTest, ShiftF10OpensTheContextMenuAtTheCurrentCell)
{
    Show(0);
    ASSERT_TRUE(ShowActive(*list));
    grid().setFocus();
    Go(2, kList);
    std::string items;
    ScopedModalResponder menu(ModalKind::Menu, kGridEditMenuId, [&](const ModalRequest& request) {
        items = request.text;
        return 0;
    });
    PressKeyOnFocus(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(items, "&Insert\n&Delete\n");
}

} // namespace

namespace {

// Group and slot numbers come from the image and the grid; none outside the 32 x 32 slots is ever touched.
TEST(ZoneSlotsTest, SlotsOutsideTheGroupsReadEmptyAndAreNeverWritten)
{
    auto image = MakeListImage();
    const RadioImage before = *image;
    for (auto [group, slot] : {std::pair{32, 0}, std::pair{-1, 0}, std::pair{0, 32}, std::pair{0, -1}}) {
        EXPECT_EQ(ReadZoneMember(image->data(), group, slot), kEmpty);
        WriteZoneMember(image->data(), group, slot, 3);
        EXPECT_EQ(AssignZoneListText(image->data(), group, slot, "3", false), ZoneAssignResult::Refused);
        SetZoneSlotScanned(image->data(), group, slot, true);
        SetZonePri2Slot(image->data(), group, slot);
    }
    SetZonePri2Slot(image->data(), 0, 40); // a slot past the group: no Pri-2
    EXPECT_EQ(GetZonePri2Slot(image->data(), 0), kNoPri2Slot);
    SetZonePri2Slot(image->data(), 0, 0xFF);
    EXPECT_EQ(*image, before);
}

} // namespace

// The channel detail beside the zone list (View > Change Display Mode): choosing another group, opening a
// file and clicking a zone-list row write nothing into any group; a channel the person picks in the detail
// (List No., F2, F5), takes into use or edits there fills the zone list's selected empty slot.

#include "ShellFixture.h"

#include "app/ui/ViewSetup.h"
#include "channel/ChannelDATA.h"
#include "channel/ui/CHInfoSub.h"
#include "frame/CommandIds.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "support/ComboChoice.h"
#include "support/GridDrag.h"
#include "zone/ZoneSlots.h"

#include <QComboBox>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

constexpr int kGroup01 = 0;
constexpr int kGroup02 = 1;
constexpr int kGroup03 = 2;
constexpr int kEmptySlot = kEmptyGroupSlot;
constexpr int kChannelNotInUse = 3; // channel 4: the file has channels 1-3 in use
constexpr int kAllGroups = 32;
constexpr int kAllSlots = 32;
constexpr std::size_t kGroup02FirstSlotInFile = 0x520;
constexpr int kCmdViewSetupType = 32925; // View > Setup Type

std::string FileBytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GroupChangeTest : public ShellTest {
protected:
    // A copy of the 6200 default file with channels 1-3 in use, in slots 1-3 of group 01 and in no other
    // group, opened in the zone-list layout with the main window shown and active.
    void StartInTheZoneListLayout()
    {
        path = hooks.PathOf("groups.R482");
        auto image = std::make_unique<RadioImage>();
        ASSERT_EQ(ReadProjectFile(hooks.PathOf("default6200vc.R482"), image->data()), 1);
        for (int group = 0; group < kAllGroups; ++group)
            for (int slot = 0; slot < kAllSlots; ++slot)
                WriteZoneMember(image->data(), group, slot, kEmptySlot);
        for (int channel = 0; channel < 3; ++channel) {
            ChannelDATA(image->data(), channel).SetPresent(true);
            WriteZoneMember(image->data(), kGroup01, channel, channel);
        }
        UpdateGroupEmptyFlags(image->data());
        ASSERT_EQ(SaveProjectFile(path, image->data()), 1);
        ASSERT_TRUE(Start({path}));
        ASSERT_TRUE(ShowActive(Frame()));
        QApplication::processEvents();
        Frame().OnCommand(kCmdChangeDisplayMode);
        QApplication::processEvents();
        ASSERT_NE(Detail(), nullptr) << "the zone-list layout shows the channel detail";
    }

    QComboBox& DetailCombo(int controlId)
    {
        return *qobject_cast<QComboBox*>(Detail()->Controls().GetWidget(controlId));
    }

    CCHInfoSub* Detail() { return dynamic_cast<CCHInfoSub*>(Frame().MainView()->m_pChannelDetail.data()); }

    QComboBox& GroupCombo()
    {
        auto* zones = dynamic_cast<CZoneInfoDlg*>(Frame().MainView()->m_pZoneInfo.data());
        return *qobject_cast<QComboBox*>(zones->Controls().GetWidget(kIdcZoneGroup));
    }

    // The group picked with the mouse in the zone pane's Conv Grp/Sys list.
    void PickGroup(int group)
    {
        combo_choice::ChooseWithMouse(GroupCombo(), group);
        QApplication::processEvents();
        ASSERT_EQ(GroupCombo().currentIndex(), group);
    }

    // What the zone list shows in the slot's List cell.
    std::string SlotText(int slot)
    {
        CVSFlexGrid& zones = ZoneList()->Grid();
        return zones.TextMatrix(zones.FixedRows() + slot, ZoneListBase::kListColumn);
    }

    void ClickZoneListSlot(int slot)
    {
        CVSFlexGrid& zones = ZoneList()->Grid();
        QTest::mouseClick(zones.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(zones, zones.FixedRows() + slot, ZoneListBase::kListColumn));
        QApplication::processEvents();
    }

    // Every group holds what the file put there: channels 1-3 in group 01, nothing anywhere else.
    void ExpectTheGroupsAsStored(const char* after)
    {
        SCOPED_TRACE(after);
        const Byte* image = Document().Image();
        for (int group = 0; group < kAllGroups; ++group)
            for (int slot = 0; slot < kAllSlots; ++slot)
                ASSERT_EQ(ReadZoneMember(image, group, slot),
                          group == kGroup01 && slot < 3 ? slot : kEmptySlot)
                    << "group " << group + 1 << " slot " << slot + 1;
        EXPECT_FALSE(Document().IsModified());
    }

    std::string path;
};

// Save leaves the detail on row 1's channel, and a click on a row shows that row's channel: neither makes a
// later group change, or an Open with another group selected, write that channel into the group shown.
TEST_F(GroupChangeTest, ChoosingAGroupOrOpeningAFileWritesNoMember)
{
    ASSERT_NO_FATAL_FAILURE(StartInTheZoneListLayout());
    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Detail()->GetCurrentChannel(), 0) << "Save shows row 1's channel";
    const std::string saved = FileBytesOf(path);
    ASSERT_EQ(saved.substr(kGroup02FirstSlotInFile, 2), "\xFF\xFF");

    ASSERT_NO_FATAL_FAILURE(PickGroup(kGroup02));
    ExpectTheGroupsAsStored("picking group 02");
    EXPECT_EQ(ZoneList()->Grid().TextMatrix(ZoneList()->Grid().FixedRows(), ZoneListBase::kListColumn), "");
    EXPECT_EQ(Detail()->GetCurrentChannel(), -1) << "a group change shows no channel in the detail";

    ASSERT_NO_FATAL_FAILURE(PickGroup(kGroup01));
    ClickZoneListSlot(1);
    ASSERT_EQ(Detail()->GetCurrentChannel(), 1) << "the click shows the row's channel";
    ASSERT_NO_FATAL_FAILURE(PickGroup(kGroup03));
    ExpectTheGroupsAsStored("a click on a row, then picking group 03");
    ClickZoneListSlot(0);
    ASSERT_NO_FATAL_FAILURE(PickGroup(kGroup02));
    ExpectTheGroupsAsStored("a click on an empty row, then picking group 02");

    PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileBytesOf(path), saved) << "Save writes the file as it was";

    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(kCmdFileOpen);
    ASSERT_EQ(shown[kFileOpenDialogId], 1);
    QApplication::processEvents();
    ASSERT_EQ(GroupCombo().currentIndex(), kGroup02) << "Open keeps the group selected";
    ExpectTheGroupsAsStored("Open with group 02 selected");
}

// Picking a channel in the detail's List No. is how a channel joins the group beside it: it fills the zone
// list's selected slot when that slot is empty.
TEST_F(GroupChangeTest, AChannelPickedInTheDetailFillsTheSelectedEmptySlot)
{
    ASSERT_NO_FATAL_FAILURE(StartInTheZoneListLayout());
    ASSERT_NO_FATAL_FAILURE(PickGroup(kGroup02));
    ClickZoneListSlot(0);
    auto* listNo = qobject_cast<QComboBox*>(Detail()->Controls().GetWidget(kIdcChListNo));
    ASSERT_NE(listNo, nullptr);
    combo_choice::ChooseWithMouse(*listNo, 2);
    EXPECT_EQ(ReadZoneMember(Document().Image(), kGroup02, 0), 2);
    EXPECT_EQ(ZoneList()->Grid().TextMatrix(ZoneList()->Grid().FixedRows(), ZoneListBase::kListColumn), "3");
    EXPECT_TRUE(Document().IsModified());
}

// F2 and F5 in the detail pick the next and the previous channel as List No. does, taking the channel into
// use picks it too, and so does an edit the detail stores: each fills the zone list's selected empty slot,
// where a channel not in use fills nothing.
TEST_F(GroupChangeTest, AChannelSteppedToTakenIntoUseOrEditedInTheDetailFillsTheSelectedEmptySlot)
{
    struct Case {
        const char* what;
        int group;
        int slot;
        std::function<void()> act;
        int channel; // what the slot holds after it
    };
    // Picks channel 4, which is not in use: the slot stays empty.
    const auto pickChannelNotInUse = [this] {
        combo_choice::ChooseWithMouse(DetailCombo(kIdcChListNo), kChannelNotInUse);
        ASSERT_EQ(Detail()->GetCurrentChannel(), kChannelNotInUse);
        ASSERT_EQ(SlotText(0), "") << "a channel not in use fills no slot";
    };
    // Delete on the zone list's slot 3, which the click showed in the detail: the slot empties, the detail
    // keeps channel 3.
    const auto emptyTheShownSlot = [this] {
        PressKeyOnFocus(Qt::Key_Delete);
        ASSERT_EQ(SlotText(2), "");
        ASSERT_EQ(Detail()->GetCurrentChannel(), 2);
    };
    const Case cases[] = {
        {"F2 from no channel: channel 1", kGroup02, 0,
         [this] {
             combo_choice::FocusBox(DetailCombo(kIdcChListNo));
             PressKeyOnFocus(Qt::Key_F2);
         },
         0},
        {"F5 from channel 4: channel 3", kGroup02, 0,
         [&] {
             pickChannelNotInUse();
             combo_choice::FocusBox(DetailCombo(kIdcChListNo));
             PressKeyOnFocus(Qt::Key_F5);
         },
         2},
        {"CH Status Used on channel 4", kGroup02, 0,
         [&] {
             pickChannelNotInUse();
             combo_choice::ChooseWithMouse(DetailCombo(kIdcChStatus), 1); // "Used"
         },
         kChannelNotInUse},
        {"a tag typed for channel 3 after its slot was emptied", kGroup01, 2,
         [&] {
             emptyTheShownSlot();
             Detail()->Controls().GetWidget(kIdcChTag)->setFocus(Qt::TabFocusReason);
             TypeOnFocus("NEW");
             PressKeyOnFocus(Qt::Key_Return);
         },
         2},
        {"W/N chosen for channel 3 after its slot was emptied", kGroup01, 2,
         [&] {
             emptyTheShownSlot();
             QComboBox& wideNarrow = DetailCombo(kIdcChWideNarrow);
             combo_choice::ChooseWithMouse(wideNarrow, (wideNarrow.currentIndex() + 1) % wideNarrow.count());
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartInTheZoneListLayout());
        if (c.group != kGroup01) {
            ASSERT_NO_FATAL_FAILURE(PickGroup(c.group));
        }
        ClickZoneListSlot(c.slot);
        ASSERT_NO_FATAL_FAILURE(c.act());
        EXPECT_EQ(Detail()->GetCurrentChannel(), c.channel);
        EXPECT_EQ(ReadZoneMember(Document().Image(), c.group, c.slot), c.channel);
        EXPECT_EQ(SlotText(c.slot), std::to_string(c.channel + 1));
        EXPECT_TRUE(Document().IsModified());
        Stop();
    }
}

// A settings page's OK refreshes every pane, which rebuilds the zone list and detail pair of the group shown:
// the detail shows again the channel it showed, and nothing is written.
TEST_F(GroupChangeTest, ASettingsPagesOkKeepsTheChannelTheDetailShows)
{
    ASSERT_NO_FATAL_FAILURE(StartInTheZoneListLayout());
    ClickZoneListSlot(1);
    ASSERT_EQ(Detail()->GetCurrentChannel(), 1) << "the click shows the row's channel";
    int setupTypeShown = 0;
    ScopedModalResponder pressOk(ModalKind::Dialog, CViewSetup::kDialogId, [&](const ModalRequest&) {
        ++setupTypeShown;
        return static_cast<int>(kIdOk);
    });
    Frame().OnCommand(kCmdViewSetupType);
    QApplication::processEvents();
    ASSERT_EQ(setupTypeShown, 1);
    auto* listNo = qobject_cast<QComboBox*>(Detail()->Controls().GetWidget(kIdcChListNo));
    ASSERT_NE(listNo, nullptr);
    EXPECT_EQ(listNo->currentIndex(), 1) << "List No. shows the channel";
    EXPECT_TRUE(Detail()->Controls().GetWidget(kIdcChStatus)->isEnabled()) << "its fields take entries";
    ExpectTheGroupsAsStored("Setup Type's OK");
}

} // namespace

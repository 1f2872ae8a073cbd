// The group switch in the running program: the zone information pane in the main window, and the middle
// row following the selected group's status, with the LTR system pane on the selected group's system.
#include "rd482/ShellFixture.h"

#include "app/ui/PaneSelector.h"
#include "app/ui/RD482View.h"
#include "channel/ui/LTRSystemInfo.h"
#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "share/ui/GroupStatusCombo.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ui/ZoneInfoDlg.h"
#include "zone/ui/ZoneListBase.h"

namespace {

using namespace zone_test;

class ZoneFrameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        g_lastSelectorTab = 0;
        ASSERT_TRUE(Start());
        // Eight groups on firmware 1.10, groups 2 and 3 LTR, the others conventional.
        g_accessLevel = kAccessManufacture;
        Byte* image = Document().Image();
        SetMaxGroup(image, 8);
        SetEepromItem(kEepromFirmwareMajor, image, 0, 0, 0x01);
        SetEepromItem(kEepromFirmwareSecond, image, 0, 0, 0x10);
        for (int group = 0; group < 8; ++group)
            SetEepromItem(kEepromGroupTypeNew, image, 1, group,
                          group == 2 || group == 3 ? kLtr : kConventional);
        Frame().OnDocumentImageReplaced();
        Settle();
    }
    void TearDown() override
    {
        g_lastSelectorTab = 0;
        ShellTest::TearDown();
    }

    // Lets the queued requests (zone steps, then the pane set the selector asks for) run.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
    CRD482View& View() { return *Frame().MainView(); }
    CZoneInfoDlg& Zones() { return *dynamic_cast<CZoneInfoDlg*>(View().m_pZoneInfo.data()); }
    int LtrSystemShown()
    {
        auto* pane = dynamic_cast<CLTRSystemInfo*>(View().m_pListPane.data());
        return pane != nullptr ? pane->System() : -2;
    }
};

TEST_F(ZoneFrameTest, TheMainWindowShowsThePaneOnTheDocumentsImage)
{
    ASSERT_NE(dynamic_cast<CZoneInfoDlg*>(View().m_pZoneInfo.data()), nullptr);
    EXPECT_EQ(Frame().PaneView(kViewTopRight)->GetPaneDialog(), View().m_pZoneInfo.data());
    EXPECT_EQ(Zones().GetCurrentGroupNumber(), 0);
    EXPECT_EQ(Zones().Controls().GetComboBox(kIdcZoneGroup)->GetCount(), 8);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
}

// F2 and F4 from the panes step through the frame; each step rebuilds the middle row for the new group.
TEST_F(ZoneFrameTest, AGroupSwitchReachesThePaneSetAndTheLtrSystemPane)
{
    g_lastSelectorTab = 3; // "LTR System"
    Zones().SelectGroup(2);
    Settle();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrSystem);
    EXPECT_EQ(LtrSystemShown(), 2);

    Frame().SelectNextZone();
    Settle();
    EXPECT_EQ(Zones().GetCurrentGroupNumber(), 3);
    EXPECT_EQ(LtrSystemShown(), 3);

    Frame().SelectNextZone();
    Settle();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    ASSERT_NE(View().m_pListPane, nullptr);
    EXPECT_EQ(View().m_pListPane->GetPaneKind(), 1);

    Frame().SelectPreviousZone();
    Frame().SelectPreviousZone();
    Settle();
    EXPECT_EQ(Zones().GetCurrentGroupNumber(), 2);
    EXPECT_EQ(LtrSystemShown(), 2);
}

TEST_F(ZoneFrameTest, AStatusChangeSwitchesThePaneSet)
{
    g_lastSelectorTab = 3;
    Zones().SelectGroup(5);
    Settle();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    GroupStatusCombo& status = Zones().StatusCombo();
    const int ltr = status.findText("LTR");
    ASSERT_GE(ltr, 0);
    status.setCurrentIndex(ltr);
    emit status.activated(ltr);
    Settle();
    EXPECT_EQ(GetGroupType(5, Document().Image()), kLtr);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::LtrSystem);
    EXPECT_EQ(LtrSystemShown(), 5);
}

// Between groups of one kind the panes stay and the zone list shows the new group's members.
TEST_F(ZoneFrameTest, AGroupOfTheSameKindKeepsThePanesAndRefreshesTheZoneList)
{
    Byte* image = Document().Image();
    for (const auto& [group, channel] : {std::pair{0, 7}, std::pair{1, 5}}) {
        SetFlashBitMsb(channel, kChannelAllocationBits, image, 0);
        SetGroupMember(group, channel, image, 0);
    }
    Frame().RefreshAllPanes();
    const HPainBaseDlg* channels = View().m_pListPane.data();
    auto* zoneList = PaneAs<ZoneListPane>(View().m_pSecondListPane.data());
    ASSERT_NE(zoneList, nullptr);
    EXPECT_EQ(zoneList->GetRowChannel(ZoneListBase::kFixedRows), 7);

    Zones().SelectGroup(1);
    Settle();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    EXPECT_EQ(View().m_pListPane.data(), channels);
    EXPECT_EQ(PaneAs<ZoneListPane>(View().m_pSecondListPane.data()), zoneList);
    EXPECT_EQ(zoneList->GetRowChannel(ZoneListBase::kFixedRows), 5);
}

// In the zone-list layout a group switch replaces the middle row at once; refreshing every pane after it
// reaches only the panes that now stand.
TEST_F(ZoneFrameTest, TheZoneListLayoutFollowsTheGroupAndSurvivesARefresh)
{
    Frame().OnChangeDisplayMode();
    Settle();
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    ASSERT_NE(View().m_pChannelDetail, nullptr);
    Frame().RefreshAllPanes();
    ASSERT_NE(View().m_pChannelDetail, nullptr);
    Zones().SelectGroup(4);
    EXPECT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    EXPECT_EQ(Zones().GetCurrentGroupNumber(), 4);
}

} // namespace

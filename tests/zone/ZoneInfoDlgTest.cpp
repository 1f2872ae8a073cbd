// The zone information pane over small images: the groups it lists, the settings of the selected group it
// shows and writes (checked as image bytes), the status switch with its firmware forms, the restrictions,
// and the group switch reaching the main window's panes.
#include "zone/ui/ZoneInfoDlg.h"

#include "core/ProgramGlobals.h"
#include "core/TagCharRule.h"
#include "frame/ui/HexViewDlg.h"
#include "image/GroupRules.h"
#include "image/TagFields.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/TagTextCases.h"
#include "share/ui/GroupStatusCombo.h"
#include "share/ui/PaneHost.h"
#include "support/ActiveWindow.h"
#include "support/TagTyping.h"
#include "zone/ZoneImageFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zone_test;

constexpr int kAnnounceByte = 0x880;
constexpr int kGroupScanBits = 0x820;
constexpr int kOldGroupTypeBits = 0x870;

// Firmware 1.minor.0.0.
void SetFirmware(RadioImage& image, int minor)
{
    SetEepromItem(kEepromFirmwareMajor, image.data(), 0, 0, 0x01);
    SetEepromItem(kEepromFirmwareSecond, image.data(), 0, 0, (minor / 10) * 16 + minor % 10);
    SetEepromItem(kEepromFirmwareThird, image.data(), 0, 0, 0);
    SetEepromItem(kEepromFirmwareFourth, image.data(), 0, 0, 0);
}

// Records the panes the pane asks the main window for.
struct RecordingHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int group, int type) override { shown.emplace_back(group, type); }
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}
    std::vector<std::pair<int, int>> shown;
};

std::vector<std::string> Items(const QComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(combo.itemText(i).toStdString());
    return items;
}

class ZoneInfoTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_paneLayoutReady = true; // the pane loads its group only inside a laid-out window
        image = MakeZoneImage(8, 80, 2);
        SetFirmware(*image, 10);
        SetFlashItem(kFlashChannelAnnouncement, image->data(), 0, 0, 0);
        SetEeprom207(image->data(), 0x83); // KR-Trunk offered
    }

    // The pane built and loaded as the main window does.
    CZoneInfoDlg& Pane()
    {
        pane = std::make_unique<CZoneInfoDlg>(image->data(), &host);
        pane->Create(CZoneInfoDlg::kTemplateId, nullptr);
        pane->RefreshFromImage();
        return *pane;
    }
    ControlPane& Controls() { return pane->Controls(); }
    QComboBox& GroupCombo() { return *static_cast<QComboBox*>(Controls().GetWidget(kIdcZoneGroup)); }
    // Picks the status as a person would.
    void PickStatus(const std::string& text)
    {
        GroupStatusCombo& combo = pane->StatusCombo();
        const int index = combo.findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }

    std::unique_ptr<RadioImage> image;
    RecordingHost host;
    std::unique_ptr<CZoneInfoDlg> pane;
};

TEST_F(ZoneInfoTest, ListsTheModelsGroupsUpToThirtyTwo)
{
    const struct {
        int count;
        const char* last;
    } cases[] = {{40, "32"}, {5, "05"}, {1, "01"}};
    for (const auto& c : cases) {
        SetMaxGroup(image->data(), c.count);
        Pane();
        const std::vector<std::string> items = Items(GroupCombo());
        ASSERT_FALSE(items.empty()) << c.count;
        EXPECT_EQ(items.size(), static_cast<std::size_t>(std::min(c.count, kGroupCount)));
        EXPECT_EQ(items.front(), "01");
        EXPECT_EQ(items.back(), c.last);
        EXPECT_EQ(pane->GetCurrentGroupNumber(), 0);
    }
}

// With no group to select, nothing is shown, written or switched.
TEST_F(ZoneInfoTest, AModelWithoutGroupsSelectsNothingAndWritesNothing)
{
    SetMaxGroup(image->data(), 0);
    const RadioImage before = *image;
    Pane();
    EXPECT_EQ(GroupCombo().count(), 0);
    EXPECT_EQ(pane->GetCurrentGroupNumber(), -1);
    Controls().ClickDlgButton(kIdcZoneAnnounce);
    Controls().SetDlgItemText(kIdcZoneTag, "NEW");
    pane->OnTagKillFocus();
    EXPECT_EQ(*image, before);
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(ZoneInfoTest, ShowsTheSelectedGroupAndAsksForItsPanes)
{
    g_accessLevel = kAccessManufacture; // LTR offered
    SetGroupTag(image->data(), 3, "PATROL");
    image->data()[kAnnounceByte + 3] = 0x18;          // LTR, Announce on
    image->data()[kGroupScanBits] = 0xFF & ~(1 << 3); // only group 3 takes part in group scan
    image->data()[kAnnounceByte + 4] = 0xF8;          // erased status reads Conventional; Announce on
    Pane();
    EXPECT_EQ(host.shown.back(), std::make_pair(0, 0));

    pane->SelectGroup(3);
    EXPECT_EQ(pane->GetCurrentGroupNumber(), 3);
    EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneGroup), "04");
    EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneTag).substr(0, 6), "PATROL");
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcZoneAnnounce), kBstChecked);
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcZoneGroupScan), kBstChecked);
    EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneStatus), "LTR");
    EXPECT_EQ(host.shown.back(), std::make_pair(3, 1));

    pane->SelectGroup(4);
    EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneStatus), "Conventional");
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcZoneAnnounce), kBstChecked);
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcZoneGroupScan), kBstUnchecked);
    EXPECT_EQ(host.shown.back(), std::make_pair(4, 0));

    // Without LTR on offer the combo shows its first row, yet the stored LTR status still picks the panes.
    g_accessLevel = kAccessNormal;
    pane->SelectGroup(3);
    EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneStatus), "Conventional");
    EXPECT_EQ(host.shown.back(), std::make_pair(3, 1));
}

// The group TAG shows the radio's letters under the active rule and erased bytes as blanks, and stores the
// letters typed back as the rule's radio codes.
TEST_F(ZoneInfoTest, TagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    const int tagAt = TagFieldOffset(kGroupTag, 2, 16);
    for (const tag_text_cases::StoredTagCase& c : tag_text_cases::kStoredTagCases) {
        SCOPED_TRACE(c.name);
        ActiveTagCharRuleGuard rule(c.rule);
        std::copy(c.stored.begin(), c.stored.end(), image->data() + tagAt);
        Pane();
        pane->SelectGroup(2);
        EXPECT_EQ(Controls().GetDlgItemText(kIdcZoneTag), c.shown);
    }
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    Controls().SetDlgItemText(kIdcZoneTag, tag_text_cases::kTypedCyrillicTag);
    pane->OnTagKillFocus();
    tag_text_cases::ExpectTypedCyrillicTagStored(image->data() + tagAt);
}

// The group TAG typed as a person does in the shown pane: a short name left with Tab shows its padding
// blanks, and a character typed right after the name goes in, in place of the padding.
TEST_F(ZoneInfoTest, TypingAfterAShortGroupTagTypes)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    SetDisplayType(image->data(), 2);
    Pane();
    pane->SelectGroup(2);
    ASSERT_TRUE(ShowActive(*pane));
    auto* tag = qobject_cast<QLineEdit*>(Controls().GetWidget(kIdcZoneTag));
    ASSERT_TRUE(tag != nullptr && tag->isEnabled());
    ASSERT_NO_FATAL_FAILURE(tag_typing::TypeAndTabAway(*tag, "ab"));
    ASSERT_EQ(GetGroupTag(image->data(), 2), "AB      ");
    ASSERT_NO_FATAL_FAILURE(tag_typing::ClickAtCaretPosition(*tag, 2));
    TypeOnFocus("c");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(GetGroupTag(image->data(), 2), "ABC     ");
}

TEST_F(ZoneInfoTest, TagAnnounceAndGroupScanEditsGoStraightIntoTheImage)
{
    Pane();
    pane->SelectGroup(2);
    RadioImage before = *image;

    Controls().SetDlgItemText(kIdcZoneTag, Controls().GetDlgItemText(kIdcZoneTag));
    pane->OnTagKillFocus(); // left as shown: nothing stored
    EXPECT_EQ(*image, before);

    Controls().SetDlgItemText(kIdcZoneTag, "NIGHT");
    pane->OnTagKillFocus();
    EXPECT_EQ(GetGroupTag(image->data(), 2).substr(0, 5), "NIGHT");

    before = *image;
    Controls().ClickDlgButton(kIdcZoneAnnounce);
    Controls().ClickDlgButton(kIdcZoneGroupScan);
    EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{kGroupScanBits, kAnnounceByte + 2}));
    EXPECT_EQ(image->data()[kAnnounceByte + 2] & 0x08,
              Controls().IsDlgButtonChecked(kIdcZoneAnnounce) ? 8 : 0);
    // Group scan bit 2, least significant bit first: 0 takes part.
    EXPECT_EQ((image->data()[kGroupScanBits] >> 2) & 1,
              Controls().IsDlgButtonChecked(kIdcZoneGroupScan) == kBstChecked ? 0 : 1);
    Controls().ClickDlgButton(kIdcZoneAnnounce);
    Controls().ClickDlgButton(kIdcZoneGroupScan);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

// The group TAG in the shown pane: a text typed key by key and the same text pasted store the same bytes
// and show the same text once the field is left; the characters a tag cannot hold are refused either way.
TEST_F(ZoneInfoTest, APastedTagStoresWhatTypingItStores)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    Pane();
    ASSERT_TRUE(ShowActive(*pane));
    auto* tag = Controls().GetWidget(kIdcZoneTag);
    struct Entered {
        std::string shown;
        std::string stored;
    };
    const auto enter = [&](int group, bool pasted) {
        pane->SelectGroup(group);
        tag->setFocus();
        PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        PressKeyOnFocus(Qt::Key_Delete);
        if (pasted) {
            QApplication::clipboard()->setText(QStringLiteral("x!y?z.w"));
            PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeOnFocus("x!y?z.w");
        }
        GroupCombo().setFocus(); // leaves the field
        QApplication::processEvents();
        return Entered{Controls().GetDlgItemText(kIdcZoneTag), GetGroupTag(image->data(), group)};
    };
    const Entered typed = enter(1, false);
    const Entered pasted = enter(2, true);
    EXPECT_EQ(typed.stored, "XYZW    ");
    EXPECT_EQ(pasted.stored, typed.stored);
    EXPECT_EQ(pasted.shown, typed.shown);
}

// A click into the TAG box of a group without a tag, then typing, types the tag: the blanks it shows are no
// characters to make room for.
TEST_F(ZoneInfoTest, AClickIntoABlankTagAndTypingStoresTheTag)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    SetGroupTag(image->data(), 1, "");
    Pane();
    ASSERT_TRUE(ShowActive(*pane));
    pane->SelectGroup(1);
    auto* tag = Controls().GetWidget(kIdcZoneTag);
    ASSERT_EQ(Controls().GetDlgItemText(kIdcZoneTag), "        ");
    QTest::mouseClick(tag, Qt::LeftButton, Qt::NoModifier, tag->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), tag);
    TypeOnFocus("acme");
    GroupCombo().setFocus(); // leaves the field
    QApplication::processEvents();
    EXPECT_EQ(GetGroupTag(image->data(), 1), "ACME    ");
}

// The status goes into the high nibble from firmware 1.09 on, and into the old bit array before it, where
// only KR-Trunk is told apart.
TEST_F(ZoneInfoTest, AStatusPickIsStoredInTheFirmwaresFormAndSwitchesThePanes)
{
    g_accessLevel = kAccessManufacture;
    const struct {
        int minor;
        const char* status;
        int storedType;
        std::vector<int> changed;
    } cases[] = {
        {9, "LTR", 1, {kAnnounceByte + 5}},
        {9, "KR-Trunk", 4, {kAnnounceByte + 5}},
        {8, "LTR", 0, {}}, // the old bit of every status but KR-Trunk is 1 already
        {8, "KR-Trunk", 4, {kOldGroupTypeBits}},
    };
    for (const auto& c : cases) {
        SetFirmware(*image, c.minor);
        image->data()[kAnnounceByte + 5] = 0x08;
        image->data()[kOldGroupTypeBits] = 0xFF;
        Pane();
        pane->SelectGroup(5);
        host.shown.clear();
        const RadioImage before = *image;
        PickStatus(c.status);
        EXPECT_EQ(GetGroupType(5, image->data()), c.storedType) << c.minor << c.status;
        EXPECT_EQ(ChangedOffsets(before, *image), c.changed) << c.minor << c.status;
        EXPECT_EQ(host.shown, (std::vector<std::pair<int, int>>{{5, c.storedType}})) << c.minor << c.status;
        // The status it has already: nothing written, no second switch.
        const RadioImage after = *image;
        PickStatus(c.status);
        EXPECT_EQ(*image, after);
        EXPECT_EQ(host.shown.size(), 1u);
    }
    g_accessLevel = kAccessNormal;
}

TEST_F(ZoneInfoTest, KrTrunkKeepsTheFirstSixteenMembersInOrder)
{
    SetMaxChannel(image->data(), 80);
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        SetMember(*image, 1, slot, kEmptyGroupSlot);
    for (int member = 0; member < 20; ++member)
        SetMember(*image, 1, member + member / 4, member + 100); // gaps every fourth slot
    Pane();
    pane->SelectGroup(1);
    PickStatus("KR-Trunk");
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        EXPECT_EQ(Member(*image, 1, slot), slot < 16 ? slot + 100 : kEmptyGroupSlot) << slot;
}

TEST_F(ZoneInfoTest, NextAndPreviousWrapAroundTheListedGroups)
{
    SetMaxGroup(image->data(), 5);
    Pane();
    pane->SelectGroup(4);
    pane->SelectNextZone();
    EXPECT_EQ(pane->GetCurrentGroupNumber(), 0);
    pane->SelectPreviousZone();
    EXPECT_EQ(pane->GetCurrentGroupNumber(), 4);
    pane->SelectPreviousZone();
    EXPECT_EQ(pane->GetCurrentGroupNumber(), 3);
    EXPECT_EQ(host.shown.back(), std::make_pair(3, 0));
}

// Which controls show and take input, by model, firmware, group and 1 Group Mode.
TEST_F(ZoneInfoTest, RestrictionsFollowTheModelAndTheGroup)
{
    struct State {
        bool tagShown, announceShown, announceEnabled, scanShown, scanEnabled, statusEnabled;
    };
    const struct {
        const char* name;
        void (*prepare)(RadioImage&);
        State expected;
    } cases[] = {
        {"default", [](RadioImage&) {}, {true, true, true, true, true, true}},
        {"display type 3",
         [](RadioImage& i) { SetDisplayType(i.data(), 3); },
         {false, true, true, true, true, true}},
        {"one group",
         [](RadioImage& i) { SetMaxGroup(i.data(), 1); },
         {true, true, true, false, false, true}},
        {"firmware 1.09", [](RadioImage& i) { SetFirmware(i, 9); }, {true, false, false, true, true, true}},
        {"announcement disabled",
         [](RadioImage& i) { SetFlashItem(kFlashChannelAnnouncement, i.data(), 0, 0, 1); },
         {true, true, false, true, true, true}},
        {"KR-Trunk group",
         [](RadioImage& i) { SetEepromItem(kEepromGroupTypeNew, i.data(), 1, 0, kKrTrunk); },
         {true, true, true, true, false, true}},
        {"1 Group Mode",
         [](RadioImage& i) { SetOneGroupMode(i.data(), 1); },
         {true, true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SetUp();
        c.prepare(*image);
        const std::string before = GetGroupTag(image->data(), 0);
        Pane();
        const State& e = c.expected;
        EXPECT_EQ(Controls().IsDlgItemVisible(kIdcZoneTag), e.tagShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemVisible(kIdcZoneTagLabel), e.tagShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemEnabled(kIdcZoneTag), e.tagShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemVisible(kIdcZoneAnnounce), e.announceShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemEnabled(kIdcZoneAnnounce), e.announceEnabled) << c.name;
        EXPECT_EQ(Controls().IsDlgItemVisible(kIdcZoneGroupScan), e.scanShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemVisible(kIdcZoneGroupScanLabel), e.scanShown) << c.name;
        EXPECT_EQ(Controls().IsDlgItemEnabled(kIdcZoneGroupScan), e.scanEnabled) << c.name;
        EXPECT_EQ(Controls().IsDlgItemEnabled(kIdcZoneStatus), e.statusEnabled) << c.name;
        // A hidden TAG keeps what is stored.
        Controls().SetDlgItemText(kIdcZoneTag, "CHANGED");
        pane->OnTagKillFocus();
        if (!e.tagShown) {
            EXPECT_EQ(GetGroupTag(image->data(), 0), before) << c.name;
        }
    }
}

// The hex view opens from any of the pane's fields, in a service start mode only.
TEST_F(ZoneInfoTest, ShiftF9OpensTheHexViewInAServiceMode)
{
    Pane();
    int runs = 0;
    ScopedModalResponder responder(ModalKind::Dialog, CFileDataDlg::kDialogId, [&](const ModalRequest&) {
        ++runs;
        return kIdCancel;
    });
    for (int startMode : {0, 1}) {
        g_startMode = startMode;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F9, Qt::ShiftModifier);
        QApplication::sendEvent(Controls().GetWidget(kIdcZoneTag), &key);
    }
    g_startMode = 0;
    EXPECT_EQ(runs, 1);
}

} // namespace

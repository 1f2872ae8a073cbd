// The basic scan dialog on default files and small images: what each page shows, what OK writes into the
// 32 scan records and the group-scan record, the Vote rules, and what it prints.
#include "zone/ui/ScanSettingBasicDlg.h"

#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "platform/ui/ControlPane.h"
#include "settings/PageTestSupport.h"
#include "share/ui/SettingsDialogKeys.h"
#include "support/ActiveWindow.h"
#include "support/TestHooks.h"
#include "zone/ZoneImageFixture.h"
#include "zone/ZoneSelection.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace page_test;

// Group g's scan record starts kScanSetupRecordSize * g bytes after kScanRecords. The single
// group-scan record lies on the same flash page, at kGroupScanOffset. The tests use both as plain
// offsets into the image.
constexpr int kScanRecords = FlashOffset(kScanSetupPage, 0);
constexpr int kGroupScanRecord = FlashOffset(kScanSetupPage, kGroupScanOffset);

const char* const kMobileFile = "default6200ua.R482";
const char* const kPortableFile = "default614ua.R482";

// A default file with one-group mode off, so the radio gets both pages.
std::unique_ptr<RadioImage> ReadBothPagesDefault(const char* file)
{
    auto image = ReadDefaultFile(file);
    SetOneGroupMode(image->data(), 0);
    return image;
}

// Reads the rows in list order, so a test can compare the whole offer and not just the chosen row.
std::vector<std::string> Items(ControlPane& controls, int controlId)
{
    std::vector<std::string> texts;
    ComboControl* combo = controls.GetComboBox(controlId);
    for (int i = 0; i < combo->GetCount(); ++i)
        texts.push_back(combo->GetLBText(i));
    return texts;
}

// For a drop-down this is the text of the chosen row, and it is empty when the stored value
// matches no row.
std::string Shown(ControlPane& controls, int controlId)
{
    return controls.GetDlgItem(controlId)->GetWindowText();
}

// Sets the box as the person sees it, which is not the stored bit. Several items are stored
// inverted: a ticked Beep or Talk Back ends up as 0 in the record, an unticked one as 1.
void Tick(ControlPane& controls, int controlId, bool on)
{
    controls.GetDlgItem(controlId)->SetCheck(on ? kBstChecked : kBstUnchecked);
}

bool Ticked(ControlPane& controls, int controlId)
{
    return controls.GetDlgItem(controlId)->GetCheck() == kBstChecked;
}

// Runs the dialog; `act` gets its pages (null where the radio has none) and the dialog answers `answer`.
int RunDialog(RadioImage& image, int answer,
              const std::function<void(CScanSettingBasicDlg&, ControlPane*, ControlPane*)>& act)
{
    // The dialog works on the image's own bytes, so after DoModal the caller's image holds
    // whatever OK wrote.
    CScanSettingBasicDlg dialog(image.data());
    // The responder has to exist before DoModal, which calls it in place of a waiting person. It
    // captures the dialog by reference, so the panes handed to `act` are good only during that
    // call.
    ScopedModalResponder responder(ModalKind::Dialog, kScanSettingBasicFormId, [&](const ModalRequest&) {
        ControlPane* common = dialog.Page(0) != nullptr ? &dialog.Page(0)->Controls() : nullptr;
        ControlPane* groupScan = dialog.Page(1) != nullptr ? &dialog.Page(1)->Controls() : nullptr;
        act(dialog, common, groupScan);
        // OK is pressed on the dialog itself before the answer goes back. For kIdCancel nothing is
        // pressed and the edits made by `act` are simply left behind.
        if (answer == kIdOk)
            dialog.PressButton(kIdOk);
        return answer;
    });
    return dialog.DoModal();
}

// A scan record with every field the pages touch set apart from the defaults, and other bytes marked.
void MarkGroupRecord(RadioImage& image, int group)
{
    // Bytes 7 and up get a mark that differs by group: 0xA5 for group 5, 0xBF for group 31. A
    // write that copied one whole record over the others would therefore show, even though all the
    // groups receive the same settings.
    Byte* record = image.data() + kScanRecords + kScanSetupRecordSize * group;
    for (int offset = 7; offset < kScanSetupRecordSize; ++offset)
        record[offset] = static_cast<Byte>(0xA0 + group);
    // Setting these bits, rather than clearing them, exposes a write that rebuilds the byte from
    // the page's own items, because such a write would drop them.
    record[0] = static_cast<Byte>(record[0] | 0x30); // bits 5-4: not the page's
    record[4] = static_cast<Byte>(record[4] | 0x10); // bit 4: not the page's
}

// The 32 records start out different, one page is edited, and each record is then checked for two
// things: the items of the page are the same everywhere, and the bits and bytes outside the page
// are still the group's own.
TEST(ScanSettingBasicDlg, CommonIsWrittenIntoAllGroupsAndLeavesOtherBitsAlone)
{
    for (const char* file : {kMobileFile, kPortableFile}) {
        SCOPED_TRACE(file);
        auto image = ReadBothPagesDefault(file);
        for (int group = 0; group < kGroupCount; ++group)
            MarkGroupRecord(*image, group);
        SetScanBeep(image->data(), 5, 1);        // another group's value: Common overwrites it
        SetScanResumeTime1(image->data(), 0, 0); // no row: blank, stored as 0xFF
        SetScanSelectChGroup(image->data(), 5, 1); // "Last Busy CH" leaves Select CH blank: 0xFF
        SetScanSelectChChannel(image->data(), 5, 0);
        // Taken after the marks and the special values are in place, so the later comparisons are
        // against what the dialog really loaded.
        const RadioImage before = *image;
        // A radio without a display gets no choice in the Display item, and the value expected in
        // its records is then 3.
        const bool hasDisplay = !HasNoLcd(image->data());
        ASSERT_EQ(RunDialog(*image, kIdOk,
                            [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane*) {
                                // A failing ASSERT in this lambda leaves only the lambda.
                                // RunDialog still presses OK and the test goes on to its checks.
                                ASSERT_NE(common, nullptr);
                                EXPECT_EQ(Shown(*common, kIdcScanResumeTime1), "");
                                // The check time is stored in tenths of a second, so "2.5 sec"
                                // becomes 25.
                                Choose(*common, kIdcScanPriCheckTime, "2.5 sec");
                                Choose(*common, kIdcScanRevertCh, "Last Busy CH");
                                // Beep and Edit are set to opposite states to cover both
                                // directions of the inverted storage: ticked Beep is expected as
                                // 0, unticked Edit as 1.
                                Tick(*common, kIdcScanBeep, true);
                                Tick(*common, kIdcScanEdit, false);
                                // Resume times are stored in quarter seconds: 63.75 * 4 = 255, the
                                // largest value the byte can hold.
                                Choose(*common, kIdcScanResumeTime2, "63.75 sec");
                                if (hasDisplay)
                                    Choose(*common, kIdcScanDisplay, "Revert CH");
                            }),
                  kIdOk);
        for (int group = 0; group < kGroupCount; ++group) {
            SCOPED_TRACE(group);
            EXPECT_EQ(GetScanPriCheckTime(image->data(), group), 25);
            EXPECT_EQ(GetScanRevertCh(image->data(), group), kScanRevertLastBusy);
            EXPECT_EQ(GetScanBeep(image->data(), group), 0);
            EXPECT_EQ(GetScanEdit(image->data(), group), 1);
            EXPECT_EQ(GetScanResumeTime1(image->data(), group), 0xFF);
            EXPECT_EQ(GetScanResumeTime2(image->data(), group), 255);
            EXPECT_EQ(GetScanSelectChGroup(image->data(), group), 0xFF);
            EXPECT_EQ(GetScanSelectChChannel(image->data(), group), 0xFF);
            EXPECT_EQ(GetScanDisplay(image->data(), group), hasDisplay ? kScanDisplayRevertCh : 3);
            // Nobody touched the scan type, so each group must end with the type group 0 had
            // before: the page shows group 0's record and OK spreads it over the rest.
            EXPECT_EQ(GetScanType(image->data(), group), GetScanType(before.data(), 0));
            const Byte* record = image->data() + kScanRecords + kScanSetupRecordSize * group;
            // The comparison is with the same group's old record, not group 0's, since the marks
            // differ from group to group.
            const Byte* old = before.data() + kScanRecords + kScanSetupRecordSize * group;
            EXPECT_EQ(record[0] & 0x30, old[0] & 0x30);
            EXPECT_EQ(record[4] & 0x10, old[4] & 0x10);
            EXPECT_EQ(std::vector<Byte>(record + 7, record + 16), std::vector<Byte>(old + 7, old + 16));
        }
    }
}

// Edits the second page alone and then looks at which image bytes moved. OK is given with the
// Common page present too, so this also shows that an unedited Common page leaves the scan records
// of these files as they were.
TEST(ScanSettingBasicDlg, GroupScanPageWritesTheGroupScanRecordOnly)
{
    for (const char* file : {kMobileFile, kPortableFile}) {
        SCOPED_TRACE(file);
        auto image = ReadBothPagesDefault(file);
        // The Group Scan page is there only when the radio has more than one group. With a count
        // of 1 the pane would be null and the edits below could not run.
        ASSERT_GT(GetMaxGroup(image->data()), 1);
        SetGroupScanSelectChGroup(image->data(), 1); // "Last Busy CH" leaves Select CH blank: 0xFF
        SetGroupScanSelectChChannel(image->data(), 0);
        const RadioImage before = *image;
        ASSERT_EQ(
            RunDialog(
                *image, kIdOk,
                [&](CScanSettingBasicDlg& dialog, ControlPane*, ControlPane* groupScan) {
                    ASSERT_NE(groupScan, nullptr);
                    // A Qt widget reports itself visible only when its window is shown too, so the
                    // dialog must be shown before isVisible is asked about the page.
                    dialog.show();
                    static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl))->setCurrentIndex(1);
                    EXPECT_TRUE(dialog.Page(1)->isVisible());
                    // The units are those of the Common page: "7.5 sec" is stored as 75 tenths,
                    // and the "0.25 sec" below as 1 quarter second.
                    Choose(*groupScan, kIdcGroupScanPriCheckTime, "7.5 sec");
                    Tick(*groupScan, kIdcGroupScanTalkBack, true);
                    Choose(*groupScan, kIdcGroupScanResumeTime1, "0.25 sec");
                    Choose(*groupScan, kIdcGroupScanRevertCh, "Last Busy CH");
                }),
            kIdOk);
        EXPECT_EQ(GetGroupScanSelectChGroup(image->data()), 0xFF);
        EXPECT_EQ(GetGroupScanSelectChChannel(image->data()), 0xFF);
        EXPECT_EQ(GetGroupScanPriCheckTime(image->data()), 75);
        EXPECT_EQ(GetGroupScanTalkBack(image->data()), 0);
        EXPECT_EQ(GetGroupScanResumeTime1(image->data()), 1);
        // Each changed offset has to fall within the first eight bytes of the group-scan record.
        // The offset is printed on failure, which tells at once which other record was hit.
        for (int offset : ChangedOffsets(before, *image))
            EXPECT_TRUE(offset >= kGroupScanRecord && offset < kGroupScanRecord + 8) << offset;
    }
}

// The person goes back and forth between the tabs: the dialog keeps the size it opened with.
TEST(ScanSettingBasicDlg, SwitchingTabsKeepsTheDialogsSize)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    RunDialog(*image, kIdCancel, [](CScanSettingBasicDlg& dialog, ControlPane*, ControlPane*) {
        // The dialog is shown and made active first, because the size to compare with is that of
        // the laid-out window and the mouse clicks need real tab positions.
        ASSERT_TRUE(ShowActive(dialog));
        auto* tabs = static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl));
        const QSize opened = dialog.size();
        for (int round = 1; round <= 5; ++round) {
            // Going to tab 1 and then back to tab 0 makes every click after the first a change of
            // page. Five rounds give ten clicks, so a size that creeps by a little on each switch
            // would show as well.
            for (int tab : {1, 0}) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
                // Lets the layout and resize events caused by the switch run before the size is
                // read; a late resize would otherwise go unnoticed.
                QApplication::processEvents();
                // If the click missed its tab, the page would not have changed and the size check
                // would prove nothing.
                ASSERT_EQ(tabs->currentIndex(), tab);
                EXPECT_EQ(dialog.size(), opened) << "round " << round << ", tab " << tab;
            }
        }
    });
}

// Changes one drop-down and one check box, so that both kinds of control have something to lose,
// then expects no changed offset.
TEST(ScanSettingBasicDlg, CancelChangesNothing)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    const RadioImage before = *image;
    EXPECT_EQ(RunDialog(*image, kIdCancel,
                        [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane*) {
                            Choose(*common, kIdcScanPriCheckTime, "2.5 sec");
                            Tick(*common, kIdcScanBeep, false);
                        }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// With a single group there is nothing to scan between groups. The second page and its tab are
// absent, the Group Scan box on Common is unticked and disabled, and OK stores that state for all
// groups.
TEST(ScanSettingBasicDlg, OneGroupShowsCommonAloneAndLeavesEveryGroupOutOfGroupScan)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    SetMaxGroup(image->data(), 1);
    // The bit starts at 0, which means the group takes part in group scan. The 1 expected after OK
    // can then only have come from the dialog.
    for (int group = 0; group < kGroupCount; ++group)
        SetEepromBit820(image->data(), group, 0);
    ASSERT_EQ(RunDialog(*image, kIdOk,
                        [&](CScanSettingBasicDlg& dialog, ControlPane* common, ControlPane* groupScan) {
                            EXPECT_EQ(groupScan, nullptr);
                            EXPECT_EQ(
                                static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl))->count(),
                                1);
                            EXPECT_FALSE(common->IsDlgItemEnabled(kIdcScanGroupScan));
                            EXPECT_FALSE(Ticked(*common, kIdcScanGroupScan));
                        }),
              kIdOk);
    for (int group = 0; group < kGroupCount; ++group)
        EXPECT_EQ(GetEepromBit820(image->data(), group), 1) << group;
}

// The opposite case to the one before: one-group mode removes Common and leaves Group Scan. A
// stored PRI-2 revert, which this page does not offer, has to be replaced.
TEST(ScanSettingBasicDlg, OneGroupModeShowsGroupScanAloneWithoutPri2)
{
    // Read directly and not through ReadBothPagesDefault, as that helper switches off the mode
    // this test needs.
    auto image = ReadDefaultFile(kPortableFile);
    SetEepromItem(kEepromFirmwareMajor, image->data(), 0, 0, 0x01);
    SetEepromItem(kEepromFirmwareSecond, image->data(), 0, 0, 0x10);
    SetOneGroupMode(image->data(), 1);
    // The list will have no row for this stored value, so the page must fall back to another
    // choice, and OK must store the fallback.
    SetGroupScanRevertCh(image->data(), kScanRevertPri2);
    const RadioImage before = *image;
    ASSERT_EQ(RunDialog(*image, kIdOk,
                        [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane* groupScan) {
                            EXPECT_EQ(common, nullptr);
                            ASSERT_NE(groupScan, nullptr);
                            const std::vector<std::string> reverts = Items(*groupScan, kIdcGroupScanRevertCh);
                            EXPECT_EQ(std::count(reverts.begin(), reverts.end(), "PRI-2"), 0);
                            const std::string revert = Shown(*groupScan, kIdcGroupScanRevertCh);
                            // Either text is accepted for the fallback row, but the value stored
                            // below must be kScanRevertChPosition.
                            EXPECT_TRUE(revert == "CH Position" || revert == "Start CH") << revert;
                        }),
              kIdOk);
    EXPECT_EQ(GetGroupScanRevertCh(image->data()), kScanRevertChPosition);
    EXPECT_EQ(GetScanRevertCh(image->data(), 0), GetScanRevertCh(before.data(), 0)); // no Common page
}

// Walks the scan type from Scan to Vote, back to Scan and to Vote again, then checks what OK
// stores. Vote dictates the values of the other items and disables them, so what is saved must be
// the forced values and not what was picked before.
TEST(ScanSettingBasicDlg, VoteForcesTheOtherItemsAndLeavingItGivesThemBack)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    // This pair of firmware values makes the dialog offer "Vote". With 0x09 as the second value
    // the list holds "Scan" alone, as a later test shows.
    SetEepromItem(kEepromFirmwareMajor, image->data(), 0, 0, 0x01);
    SetEepromItem(kEepromFirmwareSecond, image->data(), 0, 0, 0x10);
    ASSERT_EQ(RunDialog(*image, kIdOk,
                        [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane*) {
                            // Ticked beforehand, so that finding the box unticked after the choice
                            // of Vote shows that Vote cleared it.
                            Tick(*common, kIdcScanPri1Scan, true);
                            Choose(*common, kIdcScanType, "Vote");
                            EXPECT_EQ(Items(*common, kIdcScanRevertCh), std::vector<std::string>{"Vote"});
                            EXPECT_EQ(Shown(*common, kIdcScanPriCheckTime), "Disable");
                            EXPECT_TRUE(Ticked(*common, kIdcScanTalkBack));
                            EXPECT_FALSE(Ticked(*common, kIdcScanPri1Scan));
                            for (int id : {kIdcScanRevertCh, kIdcScanPriCheckTime, kIdcScanTalkBack,
                                           kIdcScanPri1Scan, kIdcScanPri2Scan, kIdcScanGroupScan})
                                EXPECT_FALSE(common->IsDlgItemEnabled(id)) << id;
                            // Back on Scan the items open up again. The check time cannot stay at
                            // "Disable", which Vote forced, and goes to "0.5 sec", while Talk Back
                            // keeps its tick.
                            Choose(*common, kIdcScanType, "Scan");
                            EXPECT_EQ(Shown(*common, kIdcScanPriCheckTime), "0.5 sec");
                            EXPECT_EQ(Shown(*common, kIdcScanRevertCh), "Start CH");
                            EXPECT_TRUE(Ticked(*common, kIdcScanTalkBack));
                            EXPECT_TRUE(common->IsDlgItemEnabled(kIdcScanPri1Scan));
                            // Ends on Vote, so OK stores the forced state and not the one just
                            // restored.
                            Choose(*common, kIdcScanType, "Vote");
                        }),
              kIdOk);
    // Group 31 has the last record, so these values also show that the Common page was written
    // through to the end. Talk Back is ticked and stored as 0; PRI-1 is unticked and stored as 1.
    EXPECT_EQ(GetScanType(image->data(), 31), kScanTypeVote);
    EXPECT_EQ(GetScanRevertCh(image->data(), 31), kScanRevertVote);
    EXPECT_EQ(GetScanPriCheckTime(image->data(), 31), kPriCheckTimeDisable);
    EXPECT_EQ(GetScanTalkBack(image->data(), 31), 0);
    EXPECT_EQ(GetScanPri1Scan(image->data(), 31), 1);
}

// Differs from the Vote test in the second firmware value only, 0x09 in place of 0x10, and that is
// enough to take "Vote" off the list.
TEST(ScanSettingBasicDlg, OlderFirmwareOffersNoVote)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    SetEepromItem(kEepromFirmwareMajor, image->data(), 0, 0, 0x01);
    SetEepromItem(kEepromFirmwareSecond, image->data(), 0, 0, 0x09);
    RunDialog(*image, kIdCancel, [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane*) {
        EXPECT_EQ(Items(*common, kIdcScanType), std::vector<std::string>{"Scan"});
    });
}

// Groups 0 and 1 in use, group 1 holding channels 1 and 2 in its slots 0 and 2; no Pri-1 channel. Every
// scan record and the group-scan record revert to "Select CH", group 1, the slot given.
std::unique_ptr<RadioImage> MakeSelectChImage(int slot)
{
    auto image = zone_test::MakeZoneImage(4, 2);
    zone_test::UseGroup(*image, 0);
    zone_test::UseGroup(*image, 1);
    for (int channel : {0, 1, 2})
        zone_test::UseChannel(*image, channel);
    // Group 1 has a gap at slot 1, so its second channel is the second row of the list but slot 2
    // of the group. Code that mixed up row and slot would store 1.
    zone_test::SetMember(*image, 0, 0, 0);
    zone_test::SetMember(*image, 1, 0, 1);
    zone_test::SetMember(*image, 1, 2, 2);
    // Byte 0 holds the revert choice in its low bits, byte 1 is the check time (10 is 1.0 sec),
    // bytes 2 and 3 are the Select CH group and slot, and the last two are in quarter seconds (4
    // is 1 sec).
    const Byte record[] = {0x40 | kScanRevertSelect, 10, 1, static_cast<Byte>(slot), 0x80, 4, 4};
    // Runs one step past the groups on purpose: the extra pass, with group equal to kGroupCount,
    // fills the group-scan record.
    for (int group = 0; group <= kGroupCount; ++group) {
        const int at = group < kGroupCount ? kScanRecords + kScanSetupRecordSize * group : kGroupScanRecord;
        std::copy(std::begin(record), std::end(record), image->data() + at);
    }
    return image;
}

// A revert the radio cannot satisfy returns to "Select CH" with its group and slot, whether the slot was
// loaded or picked, and also when it is not the group's first; on both pages.
TEST(ScanSettingBasicDlg, ARefusedRevertReturnsWithItsGroupAndSlot)
{
    // Both pages go through the same steps. A row holds the control ids of one page and the image
    // offset where its slot is saved.
    struct Page {
        int tab;
        int revert, group, channel;
        int savedAt; // the slot byte of group 0's record, or of the group-scan record
    };
    const Page pages[] = {
        {0, kIdcScanRevertCh, kIdcScanSelectGroup, kIdcScanSelectChannel, kScanRecords + 3},
        {1, kIdcGroupScanRevertCh, kIdcGroupScanSelectGroup, kIdcGroupScanSelectChannel, kGroupScanRecord + 3},
    };
    struct Case {
        const char* name;
        int storedSlot;
        const char* picked; // the slot the person picks first; null for none
    };
    // Both cases end at slot 2. The first loads it from the image; the second loads slot 0 and
    // picks "CNV-L03", the channel with index 2. A fallback that went back to the loaded value
    // would pass the first case and fail the second.
    const Case cases[] = {{"a loaded later slot", 2, nullptr}, {"a picked later slot", 0, "CNV-L03"}};
    for (const Page& page : pages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (page.tab == 0 ? " on Common" : " on Group Scan"));
            // New for each case, so the message count checked below starts from zero.
            ScopedTestHooks hooks;
            auto image = MakeSelectChImage(c.storedSlot);
            RunDialog(*image, kIdOk, [&](CScanSettingBasicDlg&, ControlPane* common, ControlPane* groupScan) {
                ControlPane& controls = page.tab == 0 ? *common : *groupScan;
                if (c.picked != nullptr)
                    Choose(controls, page.channel, c.picked);
                // No channel is set as Pri-1, so this choice is refused with a message and the
                // page has to restore all three controls.
                Choose(controls, page.revert, "PRI-1");
                EXPECT_EQ(Shown(controls, page.revert), "Select CH");
                EXPECT_EQ(Shown(controls, page.group), "Group02");
                EXPECT_EQ(Shown(controls, page.channel), "CNV-L03");
            });
            // Exactly one message: putting the old choice back must not be treated as another
            // choice and warn again.
            ASSERT_EQ(hooks.messages.size(), 1U);
            EXPECT_EQ(hooks.messages[0].stringId, kNoPriorityChStringId);
            // The run ends with OK, so the restored slot must also reach the image, as slot number
            // 2 and not as its row in the list.
            EXPECT_EQ(image->data()[page.savedAt], 2);
        }
    }
}

TEST(ScanSettingBasicDlg, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateScanSettingBasicDlg);
}

TEST(ScanSettingBasicDlg, PrintsBothPagesUnderTheirTabs)
{
    auto image = ReadBothPagesDefault(kMobileFile);
    // Printing needs no open dialog: the pages are made from the image passed to GetHtml.
    CScanSettingBasicDlg dialog(image->data());
    bool more = false;
    // The dialog remembers which page comes next, so the order of calls matters. True starts the
    // print with the first page and false asks for the following one.
    const std::string common = dialog.GetHtml(image->data(), &more, true);
    const std::string groupScan = dialog.GetHtml(image->data(), &more, false);
    EXPECT_NE(common.find("[Scan Setting (Basic) - 1(Common)]"), std::string::npos) << common;
    EXPECT_NE(common.find("Scan Resume Time 1"), std::string::npos);
    // A check box prints its caption, then its state.
    EXPECT_NE(common.find("<tr><td>Talk Back:</td>\n<td>Disable</td>\n</tr>\n"), std::string::npos) << common;
    EXPECT_NE(groupScan.find("<tr><td>Scan Edit:</td>\n<td>Disable</td>\n</tr>\n"), std::string::npos)
        << groupScan;
    EXPECT_NE(groupScan.find("[Scan Setting (Basic) - 2(Group Scan)]"), std::string::npos) << groupScan;
    // A third call goes past the last page and gets an error text in place of a page.
    EXPECT_EQ(dialog.GetHtml(image->data(), &more, false), "!!! ERROR[invalid page] !!!");
}

} // namespace

// The Miscellaneous dialog: the power-on condition and its pair as the download preparation derives them,
// the PRI-1 pick, the clone and hook rules, the clock shift widths, and what an untouched OK leaves alone.
#include "settings/operation/ui/MiscDlg.h"

#include "download/CraftedImage.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "image/LtrItems.h"
#include "serial/DownloadPreparation.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/MiscPowerOnRules.h"
#include "settings/operation/MiscSettings.h"
#include "share/ui/PopupDlg.h"
#include "support/TestHooks.h"
#include "zone/ZoneSelection.h"
#include "zone/ui/ZoneListCombo.h"

#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

constexpr int kPasswordEnableAt = kPage1 + 0x1E0;
// Bit 0x08 of this byte is inverted: set means the clone is disabled, clear means it is enabled.
constexpr int kCloneAt = kPage1 + 0x114;

// Groups 0-3 in use with 16 channels: group 0 holds channel 1, group 1 channels 2 and 3 (slots 0 and 3),
// group 2 the Pri-1 channel 5 in slot 5.
CraftedImage PairImage()
{
    CraftedImage image;
    // The arguments are group, slot and channel, all counted from zero, while the page's texts
    // count from one: channel 5 shows as "CNV-006".
    image.AddMember(0, 0, 1);
    image.AddMember(1, 0, 2);
    image.AddMember(1, 3, 3);
    image.AddMember(2, 5, 5);
    image.SetPri1(5);
    return image;
}

// Runs the dialog; `act` gets both pages and the dialog answers `answer`.
int RunMisc(RadioImage& image, int answer, const std::function<void(CMiscPage1Dlg&, CMiscPage2Dlg&)>& act)
{
    CMiscDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, kMiscFormId, [&](const ModalRequest&) {
        // The casts rely on the page order, with the first settings page at index 0 and the second
        // at 1.
        act(*static_cast<CMiscPage1Dlg*>(dialog.Page(0)), *static_cast<CMiscPage2Dlg*>(dialog.Page(1)));
        // OK is pressed on the dialog itself before it is returned, whereas any other answer is
        // only returned.
        if (answer == kIdOk)
            dialog.PressButton(kIdOk);
        return answer;
    });
    return dialog.DoModal();
}

// Collects the three combos' stored values, not their texts, in the form ResolvePowerOnSelection
// returns, so the page and the rules can be compared directly.
PowerOnSelection Shown(const CMiscPage1Dlg& page)
{
    return {page.ConditionCombo()->GetSelectedValue(), page.GroupCombo()->GetSelectedValue(),
            page.ChannelCombo()->GetSelectedValue()};
}

// The test framework builds a new fixture for each test, so the recorded messages start empty. The
// access level is a global and has to be reset by hand.
class MiscDlgTest : public ::testing::Test {
protected:
    void TearDown() override { g_accessLevel = kAccessNormal; }
    ScopedTestHooks hooks;
};

TEST_F(MiscDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateMiscDlg, PageNormalisation(kMiscFormId));
}

TEST_F(MiscDlgTest, CancelAfterChangesLeavesTheImageAsItWas)
{
    CraftedImage image = PairImage();
    image.SetPowerOn(kPowerOnPowerOnCh, 1, 3);
    // Taken after the power-on setup, so the comparison covers only what the dialog does.
    const RadioImage before = image.image();
    EXPECT_EQ(RunMisc(image.image(), kIdCancel,
                      [](CMiscPage1Dlg& page1, CMiscPage2Dlg& page2) {
                          // Changes are made on both pages, since Cancel has to drop the edits of
                          // the hidden page as well.
                          Choose(page1.Controls(), kIdcKeyBeep, "Enable");
                          Choose(page1.Controls(), kIdcPowerOnCondition, "Backup");
                          Choose(page2.Controls(), kIdcTraxMode, "TX");
                      }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

// The dialog shows what the download preparation derives, and the preparation takes only the four
// power-on bytes of the page's save.
TEST_F(MiscDlgTest, TheDialogShowsAndSavesWhatTheDownloadPreparationDerives)
{
    struct Case {
        const char* what;
        int condition, group, slot;
        int pri1;
    };
    // The rows cover a stored pair that fits its condition, one that points elsewhere or to an
    // unused slot, and conditions that cannot apply. Channel 9 is in no group, so it stands for a
    // Pri-1 without a pair.
    const Case cases[] = {
        {"PRI-1 CH on the Pri-1's group and slot", kPowerOnPri1Ch, 2, 5, 5},
        {"PRI-1 CH with another group stored", kPowerOnPri1Ch, 3, 5, 5},
        {"PRI-1 CH while no group holds the Pri-1", kPowerOnPri1Ch, 2, 5, 9},
        {"Power ON CH", kPowerOnPowerOnCh, 1, 3, 5},
        {"Power ON CH on an unused slot", kPowerOnPowerOnCh, 1, 2, 5},
        {"PRI-2 CH without a Pri-2", kPowerOnPri2Ch, 1, 3, 5},
        {"Group01", kPowerOnGroup01, 0, 0, 5},
        {"a condition without a row", 6, 1, 3, 5},
        {"CH Position off a plain radio", kPowerOnChPosition, 1, 3, 5},
    };
    for (const Case& c : cases) {
        CraftedImage image = PairImage();
        image.SetPri1(c.pri1);
        image.SetPowerOn(c.condition, c.group, c.slot);
        // Two different marker values in the second pair of power-on bytes, so a byte that was
        // written can be told from one left alone.
        image.At(0x20E) = 0xFF;
        image.At(0x20F) = 0x44;
        const RadioImage before = image.image();

        RadioImage saved = before;
        EXPECT_EQ(RunMisc(saved, kIdOk,
                          [&](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
                              // The expected selection is worked out from the bytes as stored,
                              // before the dialog could change them.
                              EXPECT_EQ(Shown(page), ResolvePowerOnSelection(before.data())) << c.what;
                          }),
                  kIdOk);
        EXPECT_TRUE(hooks.messages.empty()) << c.what << ": loading never warns";

        // The same starting image goes through the preparation with no dialog, so the two results
        // can be compared byte by byte.
        RadioImage headless = before;
        NormalizeMiscSettings(headless.data());
        for (int offset : {kPage1 + 0x101, kPage1 + 0x102})
            EXPECT_EQ(headless[offset], saved[offset]) << c.what << " at " << offset;
        // The one permitted difference: where the page leaves an erased 0xFF, the preparation
        // writes 0.
        for (int offset : {0x20E, 0x20F})
            EXPECT_EQ(headless[offset], saved[offset] == 0xFF ? 0 : saved[offset])
                << c.what << " at " << offset;
        // The condition byte at 0x100 is not on this list, so the preparation may not rewrite it,
        // even in the cases where the page shows a different condition.
        for (int offset : ChangedOffsets(before, headless))
            EXPECT_TRUE(offset == kPage1 + 0x101 || offset == kPage1 + 0x102 || offset == 0x20E ||
                        offset == 0x20F)
                << c.what << ": the preparation changed " << offset;
    }
}

TEST_F(MiscDlgTest, PriOneConditionMirrorsGroupAndSlotAndFallsBackSilently)
{
    CraftedImage image = PairImage();
    image.SetPowerOn(kPowerOnPri1Ch, 2, 5);
    RunMisc(image.image(), kIdOk, [](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
        // Under this condition the pair follows from the Pri-1 channel, so both combos are locked
        // and the group list holds just the one group.
        EXPECT_FALSE(page.GroupCombo()->isEnabled());
        EXPECT_FALSE(page.ChannelCombo()->isEnabled());
        EXPECT_EQ(page.GroupCombo()->count(), 1);
    });
    // OK also copies the pair to these two bytes: group 2 and slot 5.
    EXPECT_EQ(image.At(0x20E), 2);
    EXPECT_EQ(image.At(0x20F), 5);

    CraftedImage noPri1 = PairImage();
    // Channel 9 is in no group, so there is no pair to mirror. The condition shows and saves as
    // "Backup" with an empty group list.
    noPri1.SetPri1(9);
    noPri1.SetPowerOn(kPowerOnPri1Ch, 2, 5);
    RunMisc(noPri1.image(), kIdOk, [](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
        EXPECT_EQ(page.ConditionCombo()->currentText().toStdString(), "Backup");
        EXPECT_EQ(page.GroupCombo()->count(), 0);
    });
    EXPECT_EQ(noPri1.At(kPage1 + 0x100), kPowerOnBackup);
    // A fallback while loading stays silent; the message belongs to a choice made by hand, as the
    // next test shows.
    EXPECT_TRUE(hooks.messages.empty());
}

// "PRI-1 CH" without a Pri-1 channel is refused and the condition returns with its group and slot, whether
// the slot was loaded or picked, and also when it is not the group's first.
TEST_F(MiscDlgTest, ARefusedConditionReturnsWithItsGroupAndSlot)
{
    struct Case {
        const char* name;
        int storedSlot;
        const char* picked; // the slot the person picks first; null for none
        int savedSlot;
    };
    const Case cases[] = {
        {"a loaded later slot", 3, nullptr, 3},
        {"a picked later slot", 0, "CNV-L04", 3},
    };
    for (const Case& c : cases) {
        // Both cases share the fixture's record, so it is emptied for the count below to hold.
        hooks.messages.clear();
        CraftedImage image = PairImage();
        image.SetPri1(9); // in no group
        image.SetPowerOn(kPowerOnPowerOnCh, 1, c.storedSlot);
        const RadioImage before = image.image();
        RunMisc(image.image(), kIdOk, [&](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
            if (c.picked != nullptr)
                Choose(page.Controls(), kIdcPowerOnChannel, c.picked);
            // The refusal happens during this choice, so the combos are already back when the next
            // line reads them.
            Choose(page.Controls(), kIdcPowerOnCondition, "PRI-1 CH");
            // Slot 3 is expected in both cases. A return to the group's first used slot would show
            // 0 instead.
            EXPECT_EQ(Shown(page), (PowerOnSelection{kPowerOnPowerOnCh, 1, 3})) << c.name;
            EXPECT_TRUE(page.GroupCombo()->isEnabled()) << c.name;
        });
        ASSERT_EQ(hooks.messages.size(), 1U) << c.name;
        EXPECT_EQ(hooks.messages[0].stringId, kNoPriorityChStringId);
        EXPECT_EQ(image.At(kPage1 + 0x102), c.savedSlot) << c.name;
        const std::vector<int> slotByte = {kPage1 + 0x102};
        // The loaded slot saves as it was, so nothing differs; the picked one changes the slot
        // byte alone, from 0 to 3.
        EXPECT_EQ(ChangedOffsets(before, image.image()),
                  c.savedSlot == c.storedSlot ? std::vector<int>() : slotByte)
            << c.name;
    }
}

TEST_F(MiscDlgTest, PriOneListOffersConventionalChannelsAndLtrRecordsWhereAllowed)
{
    CraftedImage image = PairImage();
    // The page is used without its dialog; building the list needs only the image.
    CMiscPage1Dlg page(image.data());
    page.BuildPri1List();
    std::vector<std::string> texts;
    // The row list ends with a marker row, which is not a choice.
    for (const ST_DISPDATA& row : page.Pri1Rows())
        if (row.value != kOptionTableEnd)
            texts.push_back(row.text);
    // The image's channels 1, 2, 3 and 5 as numbered on screen, after the "Disable" row.
    EXPECT_EQ(texts, (std::vector<std::string>{"Disable", "CNV-002", "CNV-003", "CNV-004", "CNV-006"}));

    image.At(3) = 1; // LTR firmware
    // Marks group 3 as an LTR group, so that its members are read as LTR records.
    SetEepromItem(kEepromGroupTypeNew, image.data(), 1, 3, 1);
    // Members are indexed flat, as group times slots per group plus slot: this is group 3, slot 4,
    // holding record 10.
    SetFlashItem(kLtrGroupMemberSlot, image.data(), 1, 3 * kGroupSlotCount + 4, 10);
    page.BuildPri1List();
    // The last real row, just before the end marker; the LTR rows follow the conventional ones.
    EXPECT_EQ(page.Pri1Rows()[page.Pri1Rows().size() - 2].text, "LTR-011");
    // The value carries a kind mark added to the record number, which keeps LTR record 10 apart
    // from conventional channel 10. On screen it counts from one, as "011".
    EXPECT_EQ(page.Pri1Rows()[page.Pri1Rows().size() - 2].value, kPri1LtrKind + 10);
}

// Picking a new PRI-1 under "PRI-1 CH" moves the pair to the new channel's group and slot; a channel that no
// listed group holds is refused with "No Priority CH!" and the condition falls back.
TEST_F(MiscDlgTest, PickingAPriOneRebuildsThePair)
{
    CraftedImage image = PairImage();
    image.AddMember(3, 7, 6);                 // group 3, slot 7: channel 6
    image.AddMember(1, 9, 8);                 // listed group 1, slot 9: channel 8
    image.At(kAllocationPage + 0x80) |= 0x10; // ... and group 3 is not listed
    image.SetPowerOn(kPowerOnPri1Ch, 2, 5);
    const auto pick = [](CMiscPage1Dlg& page, const std::string& text) {
        // The popup is modal, so its responder must be in place before PickListValue opens it. It
        // finds the row by text in the same rows the page offers.
        ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kIdcPopupList,
                                               FindOptionIndexByText(page.Pri1Rows().data(), text));
            return kIdOk;
        });
        page.PickListValue(kIdcPri1Field);
    };
    RunMisc(image.image(), kIdOk, [&](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
        pick(page, "CNV-009");
        // "CNV-009" is channel 8, which group 1 holds in slot 9, so the pair moves there from
        // group 2, slot 5.
        EXPECT_EQ(Shown(page), (PowerOnSelection{kPowerOnPri1Ch, 1, 9}));
        EXPECT_TRUE(hooks.messages.empty());
        // Channel 6 sits only in the unlisted group 3, so it counts as having no group.
        pick(page, "CNV-007");
        // A failed ASSERT leaves just this lambda; the dialog run and the checks after it still go
        // on.
        ASSERT_EQ(hooks.messages.size(), 1U);
        EXPECT_EQ(hooks.messages[0].stringId, kNoPriorityChStringId);
        EXPECT_EQ(page.ConditionCombo()->GetSelectedValue(), kPowerOnBackup);
    });
    // The refusal concerns the condition only: the picked channel 6 is still saved as the Pri-1.
    EXPECT_EQ(image.Word(kPage1 + 0x103), 6);
    EXPECT_EQ(image.At(kPage1 + 0x100), kPowerOnBackup);
}

TEST_F(MiscDlgTest, CloneIsForcedOffWithoutAPassword)
{
    for (const bool password : {false, true}) {
        CraftedImage image = PairImage();
        // Zero means no password and 0xFF means one is enabled.
        image.At(kPasswordEnableAt) = password ? 0xFF : 0x00;
        image.At(kCloneAt) &= static_cast<Byte>(~0x08); // Enable
        RunMisc(image.image(), kIdOk, [&](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
            // The stored choice is "Enable" in both runs, yet without a password the page shows
            // "Disable" and locks the combo.
            EXPECT_EQ(page.Controls().GetDlgItemText(kIdcRadioToRadioClone), password ? "Enable" : "Disable");
            EXPECT_EQ(page.Controls().IsDlgItemEnabled(kIdcRadioToRadioClone), password);
        });
        // OK saves what is shown. Without a password the inverted bit becomes set, although nobody
        // touched the field.
        EXPECT_EQ(image.At(kCloneAt) & 0x08, password ? 0 : 0x08) << password;
    }
}

// Busy Alert below its firmware is blank and disabled, and OK keeps the stored bit; from it on the stored
// choice shows.
TEST_F(MiscDlgTest, BusyAlertBelowItsFirmwareIsBlankAndKeepsItsBit)
{
    struct Case {
        int product;
        int a, b, c; // firmware 1.a.b.c
        bool supported;
    };
    const Case cases[] = {
        {2, 13, 3, 9, false}, {2, 13, 4, 0, true}, {0, 14, 3, 9, false}, {0, 14, 4, 0, true},
    };
    // One byte per version part, valid up to 99: 13 gives 1 << 4 | 3, which is 0x13.
    const auto bcd = [](int n) { return static_cast<Byte>((n / 10) << 4 | n % 10); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << ", 1." << c.a << "." << c.b << "." << c.c);
        CraftedImage image = PairImage();
        // The product number takes bits 4 and 5 of this byte; the rest is kept.
        image.At(kPage0 + 0x18) = static_cast<Byte>((image.At(kPage0 + 0x18) & ~0x30) | c.product << 4);
        // The version is spread over bytes 0, 1, 4 and 5. Byte 3 is the one that marks LTR
        // firmware in the PRI-1 list test.
        image.At(0) = 0x01;
        image.At(1) = bcd(c.a);
        image.At(4) = bcd(c.b);
        image.At(5) = bcd(c.c);
        // The bit is set beforehand, so a blank combo saved as zero would be noticed.
        image.At(kPage1 + 0x10C) |= 0x80; // "Continuous"
        const RadioImage before = image.image();
        RunMisc(image.image(), kIdOk, [&](CMiscPage1Dlg& page, CMiscPage2Dlg&) {
            EXPECT_EQ(page.Controls().GetDlgItemText(kIdcBusyAlert), c.supported ? "Continuous" : "");
            EXPECT_EQ(page.Controls().IsDlgItemEnabled(kIdcBusyAlert), c.supported);
        });
        EXPECT_EQ(image.At(kPage1 + 0x10C) & 0x80, 0x80);
        // With the firmware too old or new enough, an untouched OK must leave the whole image
        // alone.
        EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
    }
}

TEST_F(MiscDlgTest, ClockShiftWidthsShowTenPpmStepsAndStoreMagnitudes)
{
    auto image = ReadDefaultFile("default6100ua.R482");
    // The four widths start equal, so any difference after OK comes from the texts typed below.
    for (int offset : {0xA5, 0xA6, 0xA7, 0xA8})
        (*image)[kPage1 + offset] = 12;
    RunMisc(*image, kIdOk, [](CMiscPage1Dlg&, CMiscPage2Dlg& page) {
        ControlPane& controls = page.Controls();
        EXPECT_EQ(controls.GetDlgItemText(kIdcClockShiftRxPositive), "120");
        // The same stored 12 shows as 120 or -120: the sign belongs to the field, and the byte
        // holds only the magnitude in steps of 10 ppm.
        EXPECT_EQ(controls.GetDlgItemText(kIdcClockShiftRxNegative), "-120");
        // The typed texts cover rounding, a large value and a wrong sign: 125 is cut to 12 steps,
        // -1275 to 127, and the positive 40 in a negative field is stored as 0.
        controls.SetDlgItemText(kIdcClockShiftTxPositive, "125");
        controls.SetDlgItemText(kIdcClockShiftTxNegative, "-1275");
        controls.SetDlgItemText(kIdcClockShiftRxNegative, "40");
    });
    // The positive receive width was not edited and keeps its 12 steps.
    EXPECT_EQ((*image)[kPage1 + 0xA5], 12);
    EXPECT_EQ((*image)[kPage1 + 0xA6], 0);
    EXPECT_EQ((*image)[kPage1 + 0xA7], 12);
    EXPECT_EQ((*image)[kPage1 + 0xA8], 127);
}

TEST_F(MiscDlgTest, HookFunctionSwitchesItsFollowersOnMobiles)
{
    auto image = ReadDefaultFile("default6100ua.R482");
    (*image)[kPage1 + 0x10A] |= 0x10; // Disable
    RunMisc(*image, kIdCancel, [](CMiscPage1Dlg&, CMiscPage2Dlg& page) {
        ControlPane& controls = page.Controls();
        // On loading, the followers are already locked because the stored hook function is
        // disabled.
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcOffHookScan));
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcOnHookCall5));
        // The change takes effect at once on the page, before anything is saved; the run itself
        // ends in Cancel.
        Choose(controls, kIdcHookFunction, "Enable");
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcOffHookScan));
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcOnHookCall5));
    });
}

// Printed, each page is its lines under its tab caption; the PRI-1 field prints its text.
TEST_F(MiscDlgTest, PrintsBothPagesUnderTheirTabCaptions)
{
    // Stands in for the saved user settings during the print; the last check of the test shows
    // that printing wrote nothing to it.
    FakeProfileStore settings;
    CraftedImage image = PairImage();
    image.SetPowerOn(kPowerOnPowerOnCh, 1, 3);
    CMiscDlg dialog(image.data());
    bool more = false;
    // The pages come one per call: true asks for the first, and the later call with false moves on
    // to the second, so the order of the calls matters.
    const std::string page1 = dialog.GetHtml(image.data(), &more, true);
    EXPECT_NE(page1.find("[Miscellaneous - 1(Misc 1)]"), std::string::npos) << page1;
    // The field holds channel 5, which prints as its text and not as the stored number.
    EXPECT_NE(page1.find("<td>PRI-1 CH/Grp:</td>\n<td>CNV-006</td>"), std::string::npos) << page1;
    EXPECT_NE(page1.find("Power ON CH"), std::string::npos) << page1;
    const std::string page2 = dialog.GetHtml(image.data(), &more, false);
    EXPECT_NE(page2.find("[Miscellaneous - 2(Misc 2)]"), std::string::npos) << page2;
    EXPECT_NE(page2.find("<td>TRAX Mode:</td>"), std::string::npos) << page2;
    EXPECT_TRUE(settings.values.empty());
}

// The grouped settings print as sections under their group boxes' titles, in the order shown on screen.
TEST_F(MiscDlgTest, PrintsGroupedSettingsUnderTheirHeadings)
{
    CraftedImage image = PairImage();
    CMiscDlg dialog(image.data());
    bool more = false;
    const auto heading = [](const std::string& text) { return "<th colspan=\"2\">" + text + "</th>"; };
    // Searches for each part from where the previous one was found, so a part that appears only
    // earlier fails. A missing part leaves the position unchanged, and the remaining parts are
    // still checked.
    const auto expectInOrder = [](const std::string& html, const std::vector<std::string>& parts) {
        std::size_t at = 0;
        for (const std::string& part : parts) {
            const std::size_t found = html.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << " after " << at << " in " << html;
            at = found == std::string::npos ? at : found;
        }
    };
    const std::string page1 = dialog.GetHtml(image.data(), &more, true);
    // "Busy Alert:" belongs to no group here and must come before the first heading, not inside
    // its section.
    expectInOrder(page1, {"Busy Alert:", heading("Dual Watch"), "PRI-1 DW:", "Dual Watch Beep"});
    const std::string page2 = dialog.GetHtml(image.data(), &more, false);
    expectInOrder(page2, {heading("Sub Audio/Signaling"), "TRAX Mode:", heading("Clock Shift Width"), "ppm",
                          heading("Mobile"), "Horn Alert"});
}

} // namespace

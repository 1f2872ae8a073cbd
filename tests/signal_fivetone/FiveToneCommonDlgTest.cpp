// The 5-Tone Common dialog: its three pages by control id on default-file images, the Setup mode's enable
// states and per-system copies, the dependent time combos as loading shows them, and the printout.
#include "signal/fivetone/ui/FiveToneCommonDlg.h"

#include "image/FiveToneItems.h"
#include "settings/PageTestSupport.h"
#include "share/PrintableScreen.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"
#include "signal/fivetone/ui/FiveToneTimeCombos.h"
#include "support/TestHooks.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

// Opens the dialog on a default image, changes controls by page and id while it is up, ends it
// with OK or Cancel and then checks the image. RunCommon carries that path: a responder hands the
// open dialog to the test's function and then gives the answer. Settings live in a common block
// and again in one block per system, and several tests compare the two to see when OK copies from
// one to the other. The access level is a global shared by the tests, so the fixture puts it back
// after each one.
constexpr const char* kMobileFile = "default6200ua.R482";
constexpr int kCommonFirmwareVariantAt = 3;

// The offset counts from the start of the 5-Tone common page; FlashOffset turns it into an index
// into the image.
int CommonByte(const RadioImage& image, int offset)
{
    return image[FlashOffset(kFiveToneCommonPage, offset)];
}
int CommonSystemByte(const RadioImage& image, int system, int offset)
{
    // The system blocks start at 0x200, one stride apart, and the tests find the lead-in delay at
    // 0x0A and the monitor mode at 0x02 both there and in the common block.
    return CommonByte(image, 0x200 + kFiveToneSystemStride * system + offset);
}

// Runs the dialog; `act` gets it open, then it ends with `answer` (OK pressed as the person would).
int RunCommon(RadioImage& image, int answer, const std::function<void(C5ToneCommonDlg&)>& act)
{
    C5ToneCommonDlg dialog(image.data());
    // The responder has to exist before DoModal and outlive it, since the run gets its answer from
    // here. It refers to dialog and act, so both must stay alive as long.
    ScopedModalResponder responder(ModalKind::Dialog, kFiveToneCommonFormId, [&](const ModalRequest&) {
        act(dialog);
        // OK goes through the dialog's own button, so its handling runs; for Cancel the returned
        // id is enough.
        if (answer == kIdOk)
            dialog.PressButton(kIdOk);
        return answer;
    });
    return dialog.DoModal();
}

ControlPane& PageControls(C5ToneCommonDlg& dialog, int page)
{
    return dialog.Page(page)->Controls();
}

class FiveToneCommonDlgTest : public ::testing::Test {
protected:
    // One test raises the level to engineer, which would otherwise still show the TP40 group in
    // the test that expects it hidden at the normal level.
    void TearDown() override { g_accessLevel = kAccessNormal; }
    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

TEST_F(FiveToneCommonDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateFiveToneCommonDlg, PageNormalisation(kFiveToneCommonFormId));
}

TEST_F(FiveToneCommonDlgTest, CancelAfterEditsLeavesTheImageAsItWas)
{
    auto image = ReadDefaultFile(kMobileFile);
    // A full copy, not a reference, because the run works on the image itself.
    const RadioImage before = *image;
    EXPECT_EQ(RunCommon(*image, kIdCancel,
                        [](C5ToneCommonDlg& dialog) {
                            Choose(PageControls(dialog, 1), kIdcLeadInDelay, "50 msec");
                            Choose(PageControls(dialog, 2), kIdcRepeatTone, "C");
                        }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(FiveToneCommonDlgTest, SimpleSetupCopiesTheTimingAndBehaviourIntoEverySystem)
{
    auto image = ReadDefaultFile(kMobileFile);
    Set5ToneSetupMode(image->data(), 0);
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        Choose(PageControls(dialog, 1), kIdcLeadInDelay, "50 msec");
        Choose(PageControls(dialog, 2), kIdcMonitorMode, "5Tone+Sub-Audio");
    });
    // The delay is kept in steps of 10 msec, so "50 msec" is 5.
    EXPECT_EQ(CommonByte(*image, 0x0A), 5);
    EXPECT_EQ(Get5ToneSignalingMonitorMode(image->data()), 3);
    for (int system = 0; system < kFiveToneSystemCount; ++system) {
        EXPECT_EQ(CommonSystemByte(*image, system, 0x0A), 5) << system;
        // The monitor mode takes bits 2 and 3 of this byte: mode 3 shifted left by two is 0x0C.
        // The next check masks those bits out and compares the rest, so the other settings in the
        // byte must agree with the common block as well.
        EXPECT_EQ(CommonSystemByte(*image, system, 0x02) & 0x0C, 0x0C) << system;
        EXPECT_EQ(CommonSystemByte(*image, system, 0x02) & ~0x0C & 0xFF,
                  CommonByte(*image, 0x02) & ~0x0C & 0xFF);
    }
}

TEST_F(FiveToneCommonDlgTest, AdvancedSetupDisablesPerSystemSettingsAndKeepsTheSystems)
{
    auto image = ReadDefaultFile(kMobileFile);
    // Mode 2 is Advanced. The common delay is 5 and the systems hold 7, so a copy in either
    // direction would show up after OK.
    Set5ToneSetupMode(image->data(), 2);
    Set5ToneLeadInDelay(image->data(), 5);
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        Set5ToneSystemLeadInDelay(image->data(), system, 7);
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        // The loop relies on the control ids in this range being consecutive.
        for (int id = kIdcAutoTxTime; id <= kIdcTranspondAckRetry; ++id)
            EXPECT_FALSE(PageControls(dialog, 1).IsDlgItemEnabled(id)) << id;
        EXPECT_TRUE(PageControls(dialog, 1).IsDlgItemEnabled(kIdcPttCall));
        for (int id : {kIdcTagDisplay, kIdcAniSideTone, kIdcAniLockoutPeriod, kIdcClearToTranspondTime})
            EXPECT_FALSE(PageControls(dialog, 2).IsDlgItemEnabled(id)) << id;
        EXPECT_TRUE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcCallBeepLevel));
        for (int page = 0; page < 3; ++page)
            EXPECT_FALSE(PageControls(dialog, page).IsDlgItemVisible(kIdcSetupMode));
    });
    EXPECT_EQ(Get5ToneLeadInDelay(image->data()), 5);
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        EXPECT_EQ(CommonSystemByte(*image, system, 0x0A), 7) << system;
}

TEST_F(FiveToneCommonDlgTest, ASetupModeChangeReachesThePeerPages)
{
    auto image = ReadDefaultFile(kMobileFile);
    Set5ToneSetupMode(image->data(), 0);
    RunCommon(*image, kIdCancel, [](C5ToneCommonDlg& dialog) {
        EXPECT_TRUE(PageControls(dialog, 1).IsDlgItemEnabled(kIdcLeadInDelay));
        Choose(PageControls(dialog, 0), kIdcSetupMode, "Advanced");
        // No reload happens between the choice and these checks: the choice on the first page
        // alone must disable the controls on the other two and show the new mode in their combos.
        EXPECT_FALSE(PageControls(dialog, 1).IsDlgItemEnabled(kIdcLeadInDelay));
        EXPECT_FALSE(PageControls(dialog, 2).IsDlgItemEnabled(kIdcRepeatTone));
        EXPECT_EQ(PageControls(dialog, 2).GetDlgItemText(kIdcSetupMode), "Advanced");
        EXPECT_TRUE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcCallBeepLevel));
    });
}

TEST_F(FiveToneCommonDlgTest, LeadInGapShowsItsStoredValueAmongTheRowsUpToTheLastGap)
{
    g_accessLevel = kAccessEngineer; // the TP40 group is shown
    auto image = ReadDefaultFile(kMobileFile);
    Set5ToneLastGapTime(image->data(), 10);
    Set5ToneLeadInToneGapTime(image->data(), 20); // longer than the gap: listed nowhere, kept
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        // The list runs from 0 up to the last gap in steps of 10 msec, so a gap of 10 gives 11
        // rows. The stored 20 has no row, nothing is selected, and OK must leave the 20 alone.
        EXPECT_EQ(PageControls(dialog, 0).GetComboBox(kIdcLeadInToneGapTime)->GetCount(), 11);
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemCurSel(kIdcLeadInToneGapTime), -1);
    });
    EXPECT_EQ(Get5ToneLeadInToneGapTime(image->data()), 20);

    Set5ToneLeadInToneGapTime(image->data(), 5);
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemText(kIdcLeadInToneGapTime), "50 msec");
        // Shortening the last gap on the second page also shortens the list on the first. The 50
        // msec chosen before no longer fits and drops to the new end, 30 msec, which is stored as
        // 3.
        Choose(PageControls(dialog, 1), kIdcLastGap, "30 msec");
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemText(kIdcLeadInToneGapTime), "30 msec");
    });
    EXPECT_EQ(Get5ToneLeadInToneGapTime(image->data()), 3);
    EXPECT_EQ(Get5ToneLastGapTime(image->data()), 3);
}

TEST_F(FiveToneCommonDlgTest, PeriodicAniShowsAndStoresTheTimeBeyondTheLockout)
{
    auto image = ReadDefaultFile(kMobileFile);
    Set5ToneSetupMode(image->data(), 2);
    Set5ToneAniLockoutPeriod(image->data(), 20);
    Set5TonePeriodicAniTime(image->data(), 10);
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        // The image holds the time beyond the lockout, while the combo shows the sum: 20 + 10
        // reads "30 sec". Choosing "40 sec" therefore stores 40 - 20 = 20.
        EXPECT_EQ(PageControls(dialog, 2).GetDlgItemText(kIdcPeriodicAniTime), "30 sec");
        Choose(PageControls(dialog, 2), kIdcPeriodicAniTime, "40 sec");
    });
    EXPECT_EQ(Get5TonePeriodicAniTime(image->data()), 20);

    Set5TonePeriodicAniTime(image->data(), 80); // beyond every row: blank, kept
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 2).GetDlgItemCurSel(kIdcPeriodicAniTime), -1);
    });
    EXPECT_EQ(Get5TonePeriodicAniTime(image->data()), 80);
}

TEST_F(FiveToneCommonDlgTest, PageOneStoresDigitsKeepsUnlistedValuesAndSetsStatusGapFlags)
{
    auto image = ReadDefaultFile(kMobileFile);
    Set5ToneBeepRepeatInterval(image->data(), 5); // no row
    Set5ToneStatusGapTime(image->data(), 1);
    // This setter takes the flag first and the system last, unlike the system delay setter used
    // above. The flags start at 0 so that setting them later is visible.
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        Set5ToneSystemStatusGapFlag(0, image->data(), system);
    RunCommon(*image, kIdOk, [](C5ToneCommonDlg& dialog) {
        ControlPane& page = PageControls(dialog, 0);
        EXPECT_EQ(page.GetDlgItemCurSel(kIdcBeepRepeatInterval), -1);
        // The eight boxes of each row have consecutive ids. A ticked box is stored as a 0 bit, so
        // all ticked gives 0x00 at 0x18 and all unticked gives 0xFF at 0x19.
        for (int box = 0; box < 8; ++box) {
            page.CheckDlgButton(kIdcDisplayDigit1 + box, 1);
            page.CheckDlgButton(kIdcCompareDigit1 + box, 0);
        }
    });
    EXPECT_EQ(Get5ToneBeepRepeatInterval(image->data()), 5);
    EXPECT_EQ(CommonByte(*image, 0x18), 0x00);
    EXPECT_EQ(CommonByte(*image, 0x19), 0xFF);
    EXPECT_EQ(CommonSystemByte(*image, 0, 0x13) & 0x08, 0) << "10 msec leaves the flags";

    // "Disable" sets bit 3 of byte 0x13 in every system block, while the 10 msec of the run before
    // left it at 0.
    RunCommon(*image, kIdOk,
              [](C5ToneCommonDlg& dialog) { Choose(PageControls(dialog, 0), kIdcStatusGapTime, "Disable"); });
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        EXPECT_EQ(CommonSystemByte(*image, system, 0x13) & 0x08, 0x08) << system;
}

TEST_F(FiveToneCommonDlgTest, TheLeadInToneGroupNeedsTheAusFirmwareAtTheNormalLevel)
{
    auto image = ReadDefaultFile(kMobileFile);
    // The access level is normal here, so the variant byte alone decides: 2 shows the group and 0
    // hides it. The engineer level, used in the lead-in gap test, is another way to see it.
    for (int variant : {0, 2}) {
        (*image)[kCommonFirmwareVariantAt] = static_cast<Byte>(variant);
        RunCommon(*image, kIdCancel, [variant](C5ToneCommonDlg& dialog) {
            EXPECT_EQ(PageControls(dialog, 0).IsDlgItemVisible(kIdcLeadInToneGapTime), variant == 2);
            EXPECT_EQ(PageControls(dialog, 0).IsDlgItemVisible(kIdcTp40Box), variant == 2);
        });
    }
}

TEST_F(FiveToneCommonDlgTest, PrintsThreePagesUnderTheirTabCaptions)
{
    auto image = ReadDefaultFile(kMobileFile);
    (*image)[kCommonFirmwareVariantAt] = 2;
    // The variant byte is written before the dialog is built, because the printout leaves out
    // controls that are not shown and the TP40 group is expected on it.
    auto dialog = CreateFiveToneCommonDlg(image->data(), nullptr);
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    bool more = false;
    // True starts at the first page and false goes on to the next, so the screen keeps its place
    // between calls and these three must run in this order.
    const std::string first = screen->GetHtml(image->data(), &more, true);
    const std::string second = screen->GetHtml(image->data(), &more, false);
    const std::string third = screen->GetHtml(image->data(), &more, false);
    EXPECT_NE(first.find("[5-Tone Common - 1(Common 1)]"), std::string::npos) << first;
    EXPECT_NE(first.find("<td>Port 1:</td>\n<td>"), std::string::npos) << "ACC Default prints when shown\n"
                                                                       << first;
    EXPECT_NE(first.find("<td>8:</td>"), std::string::npos) << "each digit box on a line of its own";
    EXPECT_NE(first.find("Lead In Tone Gap Time"), std::string::npos) << "TP40 prints when shown";
    EXPECT_NE(second.find("[5-Tone Common - 2(Common 2)]"), std::string::npos) << second;
    EXPECT_NE(third.find("[5-Tone Common - 3(Common 3)]"), std::string::npos) << third;
    EXPECT_NE(third.find("<td>TAG Display:</td>\n<td>"), std::string::npos) << third;
    EXPECT_EQ(third.find("Signal Mute"), std::string::npos) << "never shown, never printed";
    // A fourth call runs past the last page and returns an error text, not an empty string.
    EXPECT_EQ(screen->GetHtml(image->data(), &more, false), "!!! ERROR[invalid page] !!!");
}

} // namespace

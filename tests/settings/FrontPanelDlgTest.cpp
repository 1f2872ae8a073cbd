// The Front Panel dialog: gain codes, the 1 Group Mode coupling, confirmation and group rebuild, the
// Rotary SW Action default, the LED colours, restrictions by radio type, Cancel and the printout.
#include "settings/hardware/ui/FrontPanelDlg.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "settings/PageTestSupport.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"
#include "support/FirmwareVersion.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// Each test prepares an image, mostly from a default file, and RunFrontPanel opens the two-page
// dialog on it: page 0 holds the panel settings and page 1 the LED colours. The checks then read
// the settings back or compare the whole image with an earlier copy. Where an untouched OK is
// tested, the copy first goes through NormaliseFrontPanel, so the bytes it rewrites do not count
// as changes. The 1 Group Mode tests go furthest, as switching the mode on asks for confirmation
// and then rebuilds the groups.
constexpr int kMicReferenceAt = FlashOffset(0x4F, 0x14); // the aligned internal mic level

class FrontPanelDlgTest : public ::testing::Test {
protected:
    // The access level is a global, so it is put back after each test and cannot leak into the
    // next one.
    void TearDown() override { g_accessLevel = kAccessNormal; }
};

ControlPane& PageControls(CFrontPanelDlg& dialog, int page)
{
    // The controls live on the pages and not on the dialog, so a control id has to be looked up on
    // the right page.
    return dialog.Page(page)->Controls();
}

int RunFrontPanel(RadioImage& image, const std::function<int(CFrontPanelDlg&)>& act)
{
    auto dialog = CreateFrontPanelDlg(image.data(), nullptr);
    // A second view of the same object: dialog keeps the ownership, and the reference is valid
    // only until this function returns.
    auto& panel = static_cast<CFrontPanelDlg&>(*dialog);
    // Declared after the dialog and therefore destroyed before it, so its lambda never holds a
    // dead panel.
    ScopedModalResponder responder(ModalKind::Dialog, kFrontPanelFormId,
                                   [&](const ModalRequest&) { return act(panel); });
    return dialog->DoModal();
}

TEST(MicGainCode, BothWaysAroundTheReference)
{
    // A level gets a code only when it lies at one of the fixed distances from the reference. With
    // reference 10, level 17 is 7 above and gives code 3, and 3 is 7 below and gives code 6, while
    // 13 is 3 above and has none. Values beyond 31 have no code either, even when level and
    // reference are equal.
    const struct {
        int reference, level, code;
    } shown[] = {{10, 17, 3},
                 {10, 10, 0},
                 {10, 3, 6},
                 {10, 8, 4},
                 {10, 13, kMicGainNoCode},
                 {31, 24, 6},
                 {0, 2, 1},
                 {32, 32, kMicGainNoCode},
                 {10, 40, kMicGainNoCode}};
    for (const auto& test : shown)
        EXPECT_EQ(MicGainCodeFromLevels(test.reference, test.level), test.code)
            << test.reference << "/" << test.level;
    // The way back keeps the level within 0 to 31: reference 30 with code 3 would be 37 and stops
    // at 31, and reference 3 with code 6 would be -4 and stops at 0. Code -1, a blank combo, gives
    // the reference itself, just as code 0 does.
    const struct {
        int reference, code, level;
    } stored[] = {{10, 3, 17}, {30, 3, 31}, {3, 6, 0}, {10, 5, 6}, {10, -1, 10}, {10, 0, 10}};
    for (const auto& test : stored)
        EXPECT_EQ(MicGainLevelFromCode(test.reference, test.code), test.level)
            << test.reference << "/" << test.code;
}

TEST_F(FrontPanelDlgTest, GainComboShowsTheCodeAndABlankStoresTheReference)
{
    auto image = ReadDefaultFile("default614ua.R482");
    (*image)[kMicReferenceAt] = 10;
    (*image)[kMicReferenceAt + 1] = 20;
    // 3 above the reference of 10, a distance without a code, so the combo opens blank.
    SetInternalMicGain(image->data(), 13);
    // 7 above its own reference of 20, which is the "+10 dB" row.
    SetExtMicGain1(image->data(), 27);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcFpInternalMicGain), -1);
        EXPECT_EQ(controls.GetDlgItemText(kIdcFpExtMicGain1), "+10 dB");
        return kIdOk;
    });
    // An untouched OK does change this byte: the blank is stored as the reference, and the 13 is
    // gone.
    EXPECT_EQ(GetInternalMicGain(image->data()), 10);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        Choose(PageControls(dialog, 0), kIdcFpInternalMicGain, "-6 dB");
        return kIdOk;
    });
    // "-6 dB" is 4 steps under the reference, so 10 becomes 6.
    EXPECT_EQ(GetInternalMicGain(image->data()), 6);
}

TEST_F(FrontPanelDlgTest, OneGroupModePinsTheChSelectorMode)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // The mode can be changed from firmware 1.10 on; with an older one the switch to "Disable"
    // below would be locked.
    SetFirmware(*image, 10, 0, 0);
    SetChannelSelectorType(image->data(), 3);
    SetOneGroupMode(image->data(), 1);
    // "Group" is stored while the mode allows only "All Group", so the two disagree when the
    // dialog opens.
    SetChSelectorChMode(image->data(), 0);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        EXPECT_EQ(controls.GetDlgItemText(kIdcFpOneGroupMode), "Enable");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcFpChSelectorChMode));
        // The one row left is not selected either: the combo lists "All Group" but shows nothing.
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcFpChSelectorChMode), -1);
        EXPECT_EQ(ComboTexts(controls, kIdcFpChSelectorChMode), std::vector<std::string>{"All Group"});
        Choose(controls, kIdcFpOneGroupMode, "Disable");
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcFpChSelectorChMode));
        EXPECT_EQ(ComboTexts(controls, kIdcFpChSelectorChMode),
                  (std::vector<std::string>{"Group", "All Group"}));
        // Once free, the combo takes up the stored 0 again, which the pinning had only hidden.
        EXPECT_EQ(controls.GetDlgItemText(kIdcFpChSelectorChMode), "Group");
        Choose(controls, kIdcFpChSelectorChMode, "All Group");
        return kIdOk;
    });
    EXPECT_EQ(GetOneGroupMode(image->data()), 0);
    EXPECT_EQ(GetChSelectorChMode(image->data()), 1);
}

TEST_F(FrontPanelDlgTest, FreedChSelectorModeStaysLockedWhereTheRadioFixesIt)
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetFirmware(*image, 10, 0, 0);
    SetChannelSelectorType(image->data(), 2); // a position switch has no mode to choose
    SetOneGroupMode(image->data(), 1);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        Choose(PageControls(dialog, 0), kIdcFpOneGroupMode, "Disable");
        // Switching the mode off removes one lock only; the selector type keeps the other.
        EXPECT_FALSE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcFpChSelectorChMode));
        return kIdOk;
    });
}

// Under the option units 131 and 132 the mode reads "Group" whatever is stored, and OK writes it so.
TEST_F(FrontPanelDlgTest, OptionUnitFixesChSelectorModeToGroup)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // With this selector type and 1 Group Mode off, the combo would be open to choice, so the lock
    // seen below comes from the option unit alone.
    SetChannelSelectorType(image->data(), 3);
    SetEeprom207(image->data(), 131);
    SetOneGroupMode(image->data(), 0);
    SetChSelectorChMode(image->data(), 1);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemText(kIdcFpChSelectorChMode), "Group");
        EXPECT_FALSE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcFpChSelectorChMode));
        return kIdOk;
    });
    EXPECT_EQ(GetChSelectorChMode(image->data()), 0);
}

TEST_F(FrontPanelDlgTest, CancelAtTheConfirmationKeepsTheDialogOpenWithNothingStored)
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetFirmware(*image, 10, 0, 0);
    SetOneGroupMode(image->data(), 0);
    const RadioImage before = *image;
    std::string shown;
    ScopedModalResponder confirm(ModalKind::Message, kStringOneGroupModeConfirm,
                                 [&](const ModalRequest& request) {
                                     shown = request.text;
                                     // The question must offer Cancel, since that is the way back
                                     // to the open dialog.
                                     EXPECT_EQ(request.flags, kMbOkCancel | kMbIconWarning);
                                     return kIdCancel;
                                 });
    const int result = RunFrontPanel(*image, [](CFrontPanelDlg& dialog) -> int {
        Choose(PageControls(dialog, 0), kIdcFpOneGroupMode, "Enable");
        // A change on the other page as well, so that the final comparison also covers settings
        // the question has nothing to do with.
        Choose(PageControls(dialog, 1), kIdcFpTxLed, "Green");
        // Pressed from inside the callback and not returned as its answer, so the test goes on
        // after the refused OK and can see that the dialog is still open.
        dialog.PressButton(kIdOk);
        EXPECT_FALSE(dialog.HasEnded());
        return kIdcCancelButton;
    });
    // The Cancel button has an id of its own, yet the dialog reports the common cancel result.
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(shown,
              "If \"1 Goup Mode\" is changed to Enable\" ,\nit will be changed the Group Status of all "
              "groups to \"Conventional\".");
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

int MemberOf(const RadioImage& image, int group, int slot)
{
    // The groups are kept in two areas with an accessor each; both take the full group number, so
    // nothing is subtracted for the upper ones.
    return group < kLowerGroupCount ? GetGroupMember(group, image.data(), slot)
                                    : GetUpperGroupMember(group, image.data(), slot);
}

// 16 groups and 256 channels dealt out: 32 slots a group with a rotary encoder, 16 with a position switch.
TEST_F(FrontPanelDlgTest, ConfirmedOneGroupModeDealsTheChannelsOverTheGroups)
{
    for (const int selector : {3, 2}) {
        auto image = ReadDefaultFile("default614ua.R482");
        SetFirmware(*image, 10, 0, 0);
        SetOneGroupMode(image->data(), 0);
        SetMaxGroup(image->data(), 16);
        // Far fewer than the 256 channels dealt out below, so the rebuild cannot be relying on
        // this count.
        SetMaxChannel(image->data(), 32);
        SetChannelSelectorType(image->data(), selector);
        // Every group starts as type 1, so a 0 afterwards shows that the rebuild reached it and a
        // 1 that it did not.
        for (int group = 0; group < kGroupCount; ++group)
            SetEepromItem(kEepromGroupTypeNew, image->data(), 1, group, 1);
        // Read before the dialog runs: with a position switch slot 31 lies beyond the 16 usable
        // ones and must keep this value.
        const int slotUnused = MemberOf(*image, 0, 31);
        int asked = 0;
        ScopedModalResponder confirm(ModalKind::Message, kStringOneGroupModeConfirm,
                                     [&](const ModalRequest&) {
                                         ++asked;
                                         return kIdOk;
                                     });
        EXPECT_EQ(RunFrontPanel(*image,
                                [](CFrontPanelDlg& dialog) {
                                    Choose(PageControls(dialog, 0), kIdcFpOneGroupMode, "Enable");
                                    return kIdOk;
                                }),
                  kIdOk);
        EXPECT_EQ(asked, 1);
        const int perGroup = selector == 2 ? 16 : 32;
        for (int group = 0; group < 16; ++group) {
            EXPECT_EQ(GetGroupType(group, image->data()), 0) << group;
            EXPECT_EQ(GetEepromItem(kEepromGroupPriority2Slot, group, image->data(), 1), 0xFF) << group;
            EXPECT_EQ(GetEepromBit820(image->data(), group), 0) << group << " is in the group scan";
            for (int slot = 0; slot < perGroup; ++slot) {
                const int channel = group * perGroup + slot;
                // With 32 slots a group, channel 255 lands in group 7 slot 31, and groups 8 to 15
                // stay empty, as group 8 slot 0 would be channel 256. With 16 slots the channels
                // fill group 15 exactly to its last usable slot.
                EXPECT_EQ(MemberOf(*image, group, slot), channel < 256 ? channel : kEmptyGroupSlot)
                    << "group " << group << " slot " << slot;
            }
        }
        EXPECT_EQ(GetGroupType(16, image->data()), 1) << "groups beyond the count are left alone";
        // Only here: with the rotary encoder slot 31 is in use and receives channel 31.
        if (selector == 2) {
            EXPECT_EQ(MemberOf(*image, 0, 31), slotUnused) << "slots beyond the usable ones are left alone";
        }
        // Each channel now sits in a group, so none of them may be left as an empty record.
        for (int channel = 0; channel < 256; ++channel)
            EXPECT_EQ(IsChannelEmpty(channel, image->data()), 0) << channel;
    }
}

// A mode already on asks nothing and rebuilds nothing; before firmware 1.10 it cannot be changed at all.
TEST_F(FrontPanelDlgTest, OneGroupModeKeptOnOrLockedAsksNothing)
{
    for (const int firmware : {10, 9}) {
        auto image = ReadDefaultFile("default614ua.R482");
        SetFirmware(*image, firmware, 0, 0);
        SetOneGroupMode(image->data(), 1);
        // The reference is a normalised copy and not the raw image, so the test is about the
        // groups and the mode, not about bytes that any OK rewrites.
        RadioImage expected = *image;
        NormaliseFrontPanel(expected);
        RunFrontPanel(*image, [&](CFrontPanelDlg& dialog) {
            EXPECT_EQ(PageControls(dialog, 0).IsDlgItemEnabled(kIdcFpOneGroupMode), firmware >= 10);
            EXPECT_EQ(PageControls(dialog, 0).GetDlgItemText(kIdcFpOneGroupMode), "Enable");
            return kIdOk;
        });
        EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>()) << "firmware 1." << firmware;
    }
}

TEST_F(FrontPanelDlgTest, RotarySwActionOffersTheRadiosDefaultUntilTheFirstChoice)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // The setting exists on 1.13.2 and not yet on 1.13.1, which the end of the test uses.
    SetFirmware(*image, 13, 2, 0);
    SetRotarySwAction(image->data(), 0);
    RadioImage expected = *image;
    NormaliseFrontPanel(expected);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        EXPECT_EQ(ComboTexts(controls, kIdcFpRotarySwAction),
                  (std::vector<std::string>{"Default", "SW", "Encoder"}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcFpRotarySwAction), "Default");
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        Choose(controls, kIdcFpRotarySwAction, "Encoder");
        // The "Default" row goes away with the first real choice, which moves "Encoder" from row 2
        // to row 1. The stored value must still be 2, so it cannot be taken from the row number
        // alone.
        EXPECT_EQ(ComboTexts(controls, kIdcFpRotarySwAction), (std::vector<std::string>{"SW", "Encoder"}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcFpRotarySwAction), "Encoder");
        return kIdOk;
    });
    EXPECT_EQ(GetRotarySwAction(image->data()), 2);

    // Older firmware: nothing to show and nothing to choose.
    SetFirmware(*image, 13, 1, 0);
    // The image still holds the 2 from the run before, so the blank combo comes from the firmware
    // and not from an unset value.
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemCurSel(kIdcFpRotarySwAction), -1);
        EXPECT_FALSE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcFpRotarySwAction));
        return kIdOk;
    });
}

TEST_F(FrontPanelDlgTest, TimesAreClampedAndKeptIn10Msec)
{
    auto image = ReadDefaultFile("default614ua.R482");
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        // One case for each rule: 1234 is cut to the upper limit, 55 is rounded down to a full
        // step of 10, and 5 is raised to the lower limit.
        const struct {
            int controlId;
            const char* typed;
            const char* shown;
        } cases[] = {{kIdcFpVoxAttackTime, "1234", "800"},
                     {kIdcFpUserLedOnTime, "55", "50"},
                     {kIdcFpUserLedOffTime, "5", "10"}};
        for (const auto& test : cases) {
            controls.SetDlgItemText(test.controlId, test.typed);
            // The text is corrected on leaving the field, not while typing, so the focus has to go
            // before the check.
            LeaveField(controls.GetWidget(test.controlId));
            EXPECT_EQ(controls.GetDlgItemText(test.controlId), test.shown) << test.typed;
        }
        controls.SetDlgItemText(kIdcFpVoxReleaseTime, "2000"); // never left: OK stores what leaving gives
        return kIdOk;
    });
    EXPECT_EQ(GetVoxAttackTime(image->data()), 80);
    EXPECT_EQ(GetUserLedOnTime(image->data()), 5);
    EXPECT_EQ(GetUserLedOffTime(image->data()), 1);
    // The release time has a higher limit than the attack time: 2000 is cut to 1600 msec, which is
    // 160 units, where the attack time stopped at 800.
    EXPECT_EQ(GetVoxReleaseTime(image->data()), 160);
}

TEST_F(FrontPanelDlgTest, LedColoursByteByByte)
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetDisplayType(image->data(), 0);
    constexpr int ledAt = FlashOffset(kFlashPage1, 0x170);
    const Byte colours[] = {0, 1, 2, 3, 0, 1, 2, 3, 0};
    std::copy(std::begin(colours), std::end(colours), image->begin() + ledAt);
    (*image)[ledAt + 1] = 7; // TX: no such colour
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 1);
        // The codes are 0 for off, then red, green and yellow. The controls at 6 and 7 are crossed
        // with their bytes: control 6 shows the 3 of byte 7 and control 7 the 2 of byte 6, so
        // "Yellow" comes before "Green".
        const char* const expected[] = {"OFF", "", "Green", "Yellow", "OFF", "Red", "Yellow", "Green", "OFF"};
        for (int n = 0; n < kFpLedColorCount; ++n)
            EXPECT_EQ(controls.GetDlgItemText(kIdcFpFirstLedColor + n), expected[n]) << n;
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcFpGroup2Led)) << "no display: Group-2 has a colour";
        Choose(controls, kIdcFpEncryptionLed, "Yellow");
        Choose(controls, kIdcFpLowPowerLed, "OFF");
        return kIdOk;
    });
    // The encryption colour is the byte at 7 and the low power colour the one at 6, the crossed
    // pair.
    EXPECT_EQ((*image)[ledAt + 7], 3);
    EXPECT_EQ((*image)[ledAt + 6], 0);
    // A colour without a row shows blank and is kept, unlike the blank mic gain, which OK
    // replaces.
    EXPECT_EQ((*image)[ledAt + 1], 7);

    SetDisplayType(image->data(), 3);
    RunFrontPanel(*image, [](CFrontPanelDlg& dialog) {
        EXPECT_FALSE(PageControls(dialog, 1).IsDlgItemEnabled(kIdcFpGroup2Led));
        // With a display the colour is locked but still shown, and OK leaves it stored.
        EXPECT_EQ(PageControls(dialog, 1).GetDlgItemText(kIdcFpGroup2Led), "Red");
        return kIdOk;
    });
    EXPECT_EQ((*image)[ledAt + 5], 1);
}

TEST_F(FrontPanelDlgTest, ControlsFollowTheRadioType)
{
    const struct {
        const char* file;
        bool dialLock, rotarySelector, panelLeds, lcdContrast, lowBatteryLed;
    } cases[] = {
        {"default614ua.R482", true, false, false, false, true},
        {"default6100ua.R482", false, false, true, false, false},
        {"default6200ua.R482", false, false, false, true, false},
    };
    for (const auto& test : cases) {
        auto image = ReadDefaultFile(test.file);
        // The same selector type for all three radios, so the differences in the table come from
        // the radio and not from the selector.
        SetChannelSelectorType(image->data(), 2);
        RunFrontPanel(*image, [&](CFrontPanelDlg& dialog) {
            ControlPane& panel = PageControls(dialog, 0);
            EXPECT_EQ(panel.IsDlgItemEnabled(kIdcFpDialLock), test.dialLock) << test.file;
            EXPECT_EQ(panel.IsDlgItemEnabled(kIdcFpRotarySelectorMode), test.rotarySelector) << test.file;
            EXPECT_EQ(panel.IsDlgItemEnabled(kIdcFpPanelLedA), test.panelLeds) << test.file;
            EXPECT_EQ(panel.IsDlgItemEnabled(kIdcFpPanelLedB), test.panelLeds) << test.file;
            EXPECT_EQ(panel.IsDlgItemEnabled(kIdcFpLcdContrast), test.lcdContrast) << test.file;
            EXPECT_EQ(PageControls(dialog, 1).IsDlgItemEnabled(kIdcFpLowBatteryLed), test.lowBatteryLed)
                << test.file;
            return kIdcCancelButton;
        });
    }
}

TEST_F(FrontPanelDlgTest, EscapeInAPageLeavesTheImageAsItWas)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    const RadioImage before = *image;
    const int result = RunFrontPanel(*image, [](CFrontPanelDlg& dialog) -> int {
        Choose(PageControls(dialog, 0), kIdcFpKeyLock, "Disable");
        Choose(PageControls(dialog, 1), kIdcFpSqlOpenBusyLed, "Yellow");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to a combo inside the second page and not to the dialog, as it would when a
        // person presses it there.
        QApplication::sendEvent(PageControls(dialog, 1).GetWidget(kIdcFpSqlOpenBusyLed), &esc);
        // Lets anything the key press has queued run before the dialog is answered.
        QApplication::processEvents();
        return kIdCancel;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(FrontPanelDlgTest, PrintsBothPagesUnderTheirTabCaptions)
{
    // Stands in for the stored profile settings; the last check shows that printing wrote nothing
    // there.
    FakeProfileStore settings;
    auto image = ReadDefaultFile("default6200ua.R482");
    // Both times are stored in units of 10 msec, so 20 prints as 200 and the 50 below as 500.
    SetVoxAttackTime(image->data(), 20);
    SetUserLedOnTime(image->data(), 50);
    auto dialog = CreateFrontPanelDlg(image->data(), nullptr);
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    bool more = false;
    // The flag true starts at the first page and each further call moves on by one, so the order
    // of the calls decides which page comes back.
    const std::string panel = screen->GetHtml(image->data(), &more, true);
    const std::string colours = screen->GetHtml(image->data(), &more, false);
    EXPECT_NE(panel.find("[Front Panel - 1(Front Panel)]"), std::string::npos) << panel;
    EXPECT_NE(panel.find("<td>VOX Attack Time:</td>\n<td>200 msec</td>"), std::string::npos) << panel;
    EXPECT_NE(panel.find("<td>User LED ON Time:</td>\n<td>500</td>"), std::string::npos) << panel;
    EXPECT_NE(colours.find("[Front Panel - 2(LED Color)]"), std::string::npos) << colours;
    EXPECT_NE(colours.find("<td>SQL Open / Busy:</td>"), std::string::npos) << colours;
    // A third call runs past the two pages and returns an error text in place of HTML.
    EXPECT_EQ(screen->GetHtml(image->data(), &more, false), "!!! ERROR[invalid page] !!!");
    EXPECT_TRUE(settings.values.empty());
}

} // namespace

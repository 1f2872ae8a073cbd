// The Emergency dialog: the channel pair and revert channel, the alert by firmware, surveillance, the LED
// encoding, display-only controls, and what OK leaves alone.
#include "settings/operation/ui/EmergencyDlg.h"

#include "download/CraftedImage.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "image/ScanGroupItems.h"
#include "image/TagFields.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/EmergencySettings.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "zone/ZoneSelection.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

// Each test crafts an image with known emergency settings, lets RunEmergency open the dialog and
// work its controls, and then compares texts, enabled states and bytes. The first byte at
// kEmergencyAt holds the revert channel in its high nibble and the channel mode in its low bits;
// the group and slot follow it. Most tests change one byte of the shared image and leave the rest
// valid, so that a changed offset points at the setting under test. MessageCounter answers the
// warnings that a refused priority channel or a missing channel raises.
constexpr int kEmergencyAt = kPage1 + 0x1C0;
constexpr int kTagAt = kPage1 + 0x1D0;
// Bit 1 is the off flag and the tone sits from bit 2 up, so 0x0A is tone 2 switched off.
constexpr int kAlertAt = kEmergencyAt + 0x0A;
// Bit 7 is surveillance, the LED mode sits from bit 4 up and the colour in the lowest bits: 0xA1
// is surveillance on, mode 2, colour 1.
constexpr int kLedAt = kEmergencyAt + 0x07;

// Firmware 1.a.b.c, two BCD digits a byte.
void SetCraftedFirmware(CraftedImage& image, int a, int b, int c)
{
    // Good for 0 to 99: 17 becomes 0x17, the tens in the high nibble and the units in the low one.
    const auto bcd = [](int n) { return static_cast<Byte>((n / 10) << 4 | n % 10); };
    image.At(0) = 0x01;
    image.At(1) = bcd(a);
    image.At(4) = bcd(b);
    image.At(5) = bcd(c);
}

// A display model on firmware 1.17.2.0 with groups 0 and 1 in use (channel 1 in group 0 slot 0, channel 3
// in group 1 slot 4); the emergency channel is "Select CH" group 1 slot 4, revert "Start CH", and every
// other setting a listed value.
CraftedImage EmergencyImage()
{
    CraftedImage image;
    SetCraftedFirmware(image, 17, 2, 0);
    SetDisplayType(image.data(), 2);
    image.AddMember(0, 0, 1);
    image.AddMember(1, 4, 3);
    // A display model lists the TAGs beside the groups and channels.
    SetGroupTag(image.data(), 0, "BASE");
    SetGroupTag(image.data(), 1, "FIELD");
    SetChannelTag(image.data(), 1, "CH1");
    SetChannelTag(image.data(), 3, "CH3");
    // 0x33 is revert 3 over channel mode 3, and the 1 and 4 after it are the group and slot. The
    // entry at index 7 leaves the LED byte at 0 and the last one leaves the alert on tone 0, not
    // off.
    const Byte settings[] = {0x33, 1, 4, 5, 0, 0, 10, 0x00, 0x00, 10, 0x00};
    for (std::size_t i = 0; i < std::size(settings); ++i)
        image.At(kEmergencyAt + static_cast<int>(i)) = settings[i];
    return image;
}

int RunEmergency(RadioImage& image, int answer, const std::function<void(ControlPane&)>& act)
{
    // act runs while the dialog is open and answer closes it, so checks on stored bytes belong
    // after this call and checks on controls inside act.
    return RunPage(&CreateEmergencyDlg, image, [&](const ModalRequest& request) {
        act(*request.controls);
        return answer;
    });
}

std::vector<std::string> Items(ControlPane& controls, int controlId)
{
    std::vector<std::string> texts;
    ComboControl* combo = controls.GetComboBox(controlId);
    for (int i = 0; i < combo->GetCount(); ++i)
        texts.push_back(combo->GetLBText(i));
    return texts;
}

// Counts the messages of one string id and answers them.
struct MessageCounter {
    // The responder's lambda keeps this, so a counter must stay where it was built: a copy would
    // go on counting in the first one.
    explicit MessageCounter(int stringId)
        : responder(ModalKind::Message, stringId, [this](const ModalRequest&) {
              ++count;
              return kIdOk;
          })
    {
    }
    // Declared before the responder, so the count is already zero when the lambda that raises it
    // is set up.
    int count = 0;
    ScopedModalResponder responder;
};

TEST(EmergencyDlg, CancelLeavesTheImageAsItWas)
{
    CraftedImage image = EmergencyImage();
    const RadioImage before = image.image();
    // The three edits cover a time, the LED and a typed text, so a control that wrote to the image
    // before OK would show up as a changed offset.
    RunEmergency(image.image(), kIdcCancelButton, [](ControlPane& controls) {
        Choose(controls, kIdcEmergencyKeyHoldTime, "3 sec");
        Choose(controls, kIdcEmergencyLed, "Lighting");
        controls.SetDlgItemText(kIdcEmergencyTag, "HELP");
    });
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

TEST(EmergencyDlg, ShowsStoredTimesThroughTheirTables)
{
    CraftedImage image = EmergencyImage();
    RunEmergency(image.image(), kIdcCancelButton, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyKeyHoldTime), "0.5 sec");
        EXPECT_EQ(controls.GetDlgItemText(kIdcLoneWorkerTimer), "5 min");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyRxTime), "10 sec");
        const auto tx = Items(controls, kIdcEmergencyTxTime);
        // The assertion leaves the lambda when the size is wrong, so front and back are not called
        // on an empty list.
        ASSERT_EQ(tx.size(), 256u);
        EXPECT_EQ(tx.front(), "ENI Only");
        EXPECT_EQ(tx.back(), "255 sec");
        const auto rx = Items(controls, kIdcEmergencyRxTime);
        // One row fewer than the transmit list: that one spends its first row on "ENI Only", while
        // this one starts straight at 1 sec.
        ASSERT_EQ(rx.size(), 255u);
        EXPECT_EQ(rx.front(), "1 sec");
    });
}

TEST(EmergencyDlg, RevertToAPriorityChannelTheImageLacksOpensAsStartCh)
{
    struct Case {
        const char* name;
        int stored;
        bool oneGroupMode;
        int pri1;
        const char* shown;
    };
    // In the first three cases the stored priority cannot be used, each for a different reason;
    // the last one shows that a usable PRI-1 is left alone.
    const Case cases[] = {
        {"PRI-2 in 1 Group Mode", kRevertPri2, true, 1, "Start CH"},
        {"PRI-1 never set", kRevertPri1, false, 0xFFFF, "Start CH"},
        {"PRI-2 in no group", kRevertPri2, false, 1, "Start CH"},
        {"PRI-1 set", kRevertPri1, false, 1, "PRI-1"},
    };
    for (const Case& c : cases) {
        CraftedImage image = EmergencyImage();
        // Only the revert nibble varies between the cases; the low nibble keeps "Select CH", so
        // the emergency channel itself stays valid.
        image.At(kEmergencyAt) = static_cast<Byte>(c.stored << 4 | kEmergencySelectCh);
        if (c.oneGroupMode) {
            image.At(kPage1 + 0x10C) |= 0x02;
            image.At(0x830 + 1) = 4; // group 1 has a PRI-2, yet 1 Group Mode offers none
        }
        image.SetPri1(c.pri1);
        RunEmergency(image.image(), kIdOk, [&](ControlPane& controls) {
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyRevertCh), c.shown) << c.name;
            if (c.oneGroupMode) {
                // -1 means that no row carries the text: PRI-2 is missing from the list, not
                // merely unselected.
                EXPECT_EQ(controls.SelectDlgItemString(kIdcEmergencyRevertCh, "PRI-2"), -1) << c.name;
            }
        });
        // OK writes what the dialog shows, so an unusable priority is replaced by "Start CH" in
        // the image even though nobody touched the combo.
        const int expected = std::string(c.shown) == "Start CH" ? kRevertStartCh : c.stored;
        EXPECT_EQ(image.At(kEmergencyAt) >> 4, expected) << c.name;
    }
}

TEST(EmergencyDlg, PickingAMissingPriorityRevertWarnsAndTakesStartCh)
{
    CraftedImage image = EmergencyImage();
    // Has to exist before the dialog opens, because the warning comes up while the combo is being
    // changed.
    MessageCounter warning(kNoPriorityChStringId);
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        Choose(controls, kIdcEmergencyRevertCh, "PRI-1");
        // The combo has already fallen back when Choose returns, so OK has nothing left to
        // correct.
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyRevertCh), "Start CH");
    });
    EXPECT_EQ(warning.count, 1);
    EXPECT_EQ(image.At(kEmergencyAt) >> 4, kRevertStartCh);
}

// The previous choice comes back with its group and slot, whether the slot was loaded or picked, and also
// when it is not the group's first.
TEST(EmergencyDlg, ARefusedChannelModeReturnsToThePreviousChoiceWithItsSlot)
{
    struct Case {
        const char* name;
        int storedSlot;
        const char* picked; // the slot the person picks first; null for none
        int savedSlot;
    };
    // Slots are labelled from one, so "CNV-L07" is slot 6, and the TAG is padded to eight
    // characters as in the list row.
    const Case cases[] = {
        {"the loaded first slot", 4, nullptr, 4},
        {"a loaded later slot", 6, nullptr, 6},
        {"a picked later slot", 4, "CNV-L07 :CH5     ", 6},
    };
    for (const Case& c : cases) {
        CraftedImage image = EmergencyImage(); // no PRI-1 channel
        // A second member in group 1. With slot 4 alone, a return to the group's first slot would
        // look the same as a return to the previous choice.
        image.AddMember(1, 6, 5);
        SetChannelTag(image.data(), 5, "CH5");
        image.At(kEmergencyAt + 2) = static_cast<Byte>(c.storedSlot);
        // Taken after the case's slot is written, so the comparison at the end shows only what the
        // dialog changed.
        const RadioImage before = image.image();
        MessageCounter warning(kNoPriorityChStringId);
        RunEmergency(image.image(), kIdOk, [&](ControlPane& controls) {
            if (c.picked != nullptr)
                Choose(controls, kIdcEmergencySlot, c.picked);
            // Read after the pick and before the refused mode, this is the text that has to come
            // back.
            const std::string slot = controls.GetDlgItemText(kIdcEmergencySlot);
            // Without this check an empty slot combo would match itself below and the case would
            // pass for nothing.
            EXPECT_NE(slot, "") << c.name;
            Choose(controls, kIdcEmergencyChannel, "PRI-1");
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyChannel), "Select CH") << c.name;
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyGroup), "Group02 :FIELD   ") << c.name;
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencySlot), slot) << c.name;
        });
        EXPECT_EQ(warning.count, 1) << c.name;
        EXPECT_EQ(image.At(kEmergencyAt + 2), c.savedSlot) << c.name;
        const std::vector<int> slotByte = {kEmergencyAt + 2};
        // Only the case that picked another slot may change a byte, from 4 to 6; the refused PRI-1
        // leaves no trace in the mode byte.
        EXPECT_EQ(ChangedOffsets(before, image.image()),
                  c.savedSlot == c.storedSlot ? std::vector<int>() : slotByte)
            << c.name;
    }
}

TEST(EmergencyDlg, StoredPri1WithoutAPri1ChannelOpensAsCurrentChSilently)
{
    CraftedImage image = EmergencyImage();
    // The shift binds before the or, so the revert stays "Start CH" in the high nibble and only
    // the channel mode becomes PRI-1.
    image.At(kEmergencyAt) = kRevertStartCh << 4 | kEmergencyPri1;
    MessageCounter warning(kNoPriorityChStringId);
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyChannel), "Current CH");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcEmergencyGroup));
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyGroup), "");
    });
    // The warning belongs to a choice made by hand; a stored value is replaced on opening without
    // one.
    EXPECT_EQ(warning.count, 0);
    // The mask drops the revert nibble that shares this byte.
    EXPECT_EQ(image.At(kEmergencyAt) & 0x07, kEmergencyCurrentCh);
    EXPECT_EQ(image.At(kEmergencyAt + 1), 1); // the pair's bytes stay
    EXPECT_EQ(image.At(kEmergencyAt + 2), 4);
}

TEST(EmergencyDlg, AlertFollowsTheFirmware)
{
    struct Case {
        int second, third;
        bool shown;
        std::vector<std::string> items;
    };
    // The first two cases differ only in visibility, as the hidden combo is filled with the same
    // rows. The step from 1.16.0 to 1.16.1 shows it, and by 1.17.2 the list has turned into tones.
    const Case cases[] = {
        {16, 0, false, {"Enable", "Disable"}},
        {16, 1, true, {"Enable", "Disable"}},
        {17, 2, true, {"Disable", "Tone1", "Tone2", "Tone3", "Tone4"}},
    };
    for (const Case& c : cases) {
        CraftedImage image = EmergencyImage();
        // The case's numbers are the second and third parts of the version, so {16, 1} becomes
        // 1.16.1.0.
        SetCraftedFirmware(image, c.second, c.third, 0);
        RunEmergency(image.image(), kIdcCancelButton, [&](ControlPane& controls) {
            EXPECT_EQ(controls.IsDlgItemVisible(kIdcEmergencyAlert), c.shown) << c.second << "." << c.third;
            EXPECT_EQ(controls.IsDlgItemVisible(kIdcEmergencyAlertLabel), c.shown);
            EXPECT_EQ(Items(controls, kIdcEmergencyAlert), c.items);
        });
    }
}

TEST(EmergencyDlg, AlertToneAndOffFlagShareTheirByte)
{
    CraftedImage image = EmergencyImage();
    image.At(kAlertAt) = 2 << 2; // tone 2, on
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        // Tones are stored from zero and labelled from one, so the stored 2 reads "Tone3".
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyAlert), "Tone3");
        Choose(controls, kIdcEmergencyAlert, "Disable");
    });
    EXPECT_EQ(image.At(kAlertAt), 2 << 2 | 0x02); // off, tone kept

    SetCraftedFirmware(image, 16, 1, 0); // no tones: only the off flag is written
    // 0x0E is tone 3 in the upper two bits, 0x0C, plus the off flag 0x02. The firmware now lists
    // no tones, so the tone bits have no row to come from.
    image.At(kAlertAt) = 0x0E;
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyAlert), "Disable");
        Choose(controls, kIdcEmergencyAlert, "Enable");
    });
    // Only bit 1 was cleared; the tone bits the dialog could not show are still there.
    EXPECT_EQ(image.At(kAlertAt), 0x0C);
}

TEST(EmergencyDlg, SurveillanceTakesItsSettingsOutOfUseAndBringsBackTheStoredOnes)
{
    CraftedImage image = EmergencyImage();
    image.At(kLedAt) = 2 << 4 | 1; // Flash(Slow), Red
    const RadioImage before = image.image();
    constexpr int kOverridden[] = {kIdcEmergencyAf, kIdcEmergencyKeyInhibit, kIdcEmergencyDisplay,
                                   kIdcEmergencyLed, kIdcEmergencyLedColor};
    RunEmergency(image.image(), kIdOk, [&](ControlPane& controls) {
        // Two choices made before surveillance is switched on, both different from the stored
        // values, so that the later checks can tell the stored settings from the picked ones.
        Choose(controls, kIdcEmergencyAf, "All Mute");
        Choose(controls, kIdcEmergencyLed, "User");
        Choose(controls, kIdcEmergencySurveillance, "Enable");
        for (int id : kOverridden) {
            EXPECT_EQ(controls.GetDlgItemText(id), "") << id;
            EXPECT_FALSE(controls.IsDlgItemEnabled(id)) << id;
        }
        // The controls are filled again from the image, not from what was picked: "All Mute" is
        // gone and "Normal" is back, and "User" gives way to "Flash(Slow)".
        Choose(controls, kIdcEmergencySurveillance, "Disable");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyAf), "Normal");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLed), "Flash(Slow)");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLedColor), "Red");
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcEmergencyLedColor));
        // Switched on again so that OK runs while the five controls are blank; stored blanks would
        // overwrite their bytes.
        Choose(controls, kIdcEmergencySurveillance, "Enable");
    });
    // Only the surveillance bit changed; the settings it overrides keep their bytes.
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>{kLedAt});
    EXPECT_EQ(image.At(kLedAt), 0x80 | 2 << 4 | 1);
}

TEST(EmergencyDlg, LedOffOffersNoColourAndLightingOffersThree)
{
    CraftedImage image = EmergencyImage();
    image.At(kLedAt) = 3 << 4 | 2; // Flash(Mid), Green
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        Choose(controls, kIdcEmergencyLed, "OFF");
        // The list shrinks to a single placeholder row, which stands for colour 0.
        EXPECT_EQ(Items(controls, kIdcEmergencyLedColor), std::vector<std::string>{"-----"});
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcEmergencyLedColor));
    });
    // Green was colour 2 in the old byte 0x32; switching the LED off clears it as well as changing
    // the mode, which leaves 0x10.
    EXPECT_EQ(image.At(kLedAt), 1 << 4); // mode 1, no colour

    // Runs on the byte the first pass stored, which checks that 0x10 is read back as "OFF".
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLed), "OFF");
        Choose(controls, kIdcEmergencyLed, "Lighting");
        EXPECT_EQ(Items(controls, kIdcEmergencyLedColor),
                  (std::vector<std::string>{"Red", "Green", "Yellow"}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLedColor), "Red");
    });
    // "OFF" and "Lighting" share mode 1 and differ only in the colour: 0x10 is dark and 0x11 is
    // lit red. This is why "Lighting" has no row without a colour.
    EXPECT_EQ(image.At(kLedAt), 1 << 4 | 1);
}

TEST(EmergencyDlg, AnUntouchedLedOrColourWithoutARowKeepsItsBits)
{
    // The three bytes are 0x30, 0x02 and 0x61. Writing the shown rows back would change them, the
    // first one from 0x30 to 0x10 for example, so OK may store only what was touched.
    const struct {
        Byte led;
        const char* shownLed;
        const char* shownColour;
    } cases[] = {
        {3 << 4, "OFF", "-----"},   // "OFF" stands for mode 3 without a colour
        {0 << 4 | 2, "------", ""}, // no LED, yet a colour: no row offers it
        {6 << 4 | 1, "", ""},       // a mode no row offers
    };
    for (const auto& c : cases) {
        CraftedImage image = EmergencyImage();
        image.At(kLedAt) = c.led;
        const RadioImage before = image.image();
        RunEmergency(image.image(), kIdOk, [&](ControlPane& controls) {
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLed), c.shownLed);
            EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyLedColor), c.shownColour);
        });
        // The cast prints the byte as a number; as a character it would be unreadable in a
        // failure.
        EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>()) << int(c.led);
    }
}

TEST(EmergencyDlg, DisplayOnlySettingsAreBlankAndKeptOnOtherModels)
{
    CraftedImage image = EmergencyImage();
    // The TAG is put in first, so that the blank edit below hides a real text and OK has something
    // to lose.
    SetEmergencyTag(image.data(), "SOS");
    // The display type alone turns the crafted display model into one without these settings.
    SetDisplayType(image.data(), 1);
    const RadioImage before = image.image();
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        for (int id :
             {kIdcEmergencyLcdBacklight, kIdcEmergencyDisplay, kIdcEmergencyReceiveFlash, kIdcEmergencyTag}) {
            EXPECT_EQ(controls.GetDlgItemText(id), "") << id;
            EXPECT_FALSE(controls.IsDlgItemEnabled(id)) << id;
        }
        // Surveillance never brings the display back.
        Choose(controls, kIdcEmergencySurveillance, "Enable");
        Choose(controls, kIdcEmergencySurveillance, "Disable");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcEmergencyDisplay));
    });
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

TEST(EmergencyDlg, TypedCodeAndTagAreStored)
{
    CraftedImage image = EmergencyImage();
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        controls.SetDlgItemText(kIdcDtmfEmergencyCode, "12#");
        controls.SetDlgItemText(kIdcEmergencyTag, "SOS");
    });
    // The TAG comes back at its full width of eight characters, so three letters are followed by
    // five blanks.
    EXPECT_EQ(GetEmergencyTag(image.data()), "SOS     ");
    // The code is checked by opening the dialog a second time, which takes it through both storing
    // and loading.
    RunEmergency(image.image(), kIdcCancelButton, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcDtmfEmergencyCode), "12#");
    });
}

// Erased TAGs (0xFF bytes) on a display model read as blanks: the stored group and channel stay selected
// without a warning, and an untouched OK keeps every byte.
TEST(EmergencyDlg, ErasedTagsShowAsBlanksAndKeepTheStoredChannel)
{
    CraftedImage image = EmergencyImage();
    // The emergency TAG and the TAGs of group 1 and channel 3, the very pair that is stored as the
    // emergency channel.
    for (int offset : {kTagAt, TagFieldOffset(kGroupTag, 1, 16), TagFieldOffset(kChannelTagField, 3, 64)})
        std::fill_n(image.data() + offset, kTagFieldWidth, Byte{0xFF});
    const RadioImage before = image.image();
    // Would count a warning that the stored channel is not active; erased TAGs must not make it
    // look missing.
    MessageCounter warning(kNoActiveChStringId);
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyTag), "        ");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyGroup), "Group02 :        ");
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencySlot), "CNV-L05 :        ");
    });
    EXPECT_EQ(warning.count, 0);
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

// Under the Cyrillic rule the TAG edit shows and takes the letters, not their code page bytes.
TEST(EmergencyDlg, CyrillicTagReadsAndStoresTheRadioLetters)
{
    // Set before the dialog opens, so that both loading and storing the TAG go through this rule.
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    CraftedImage image = EmergencyImage();
    const Byte stored[kTagFieldWidth] = {0x80, 0x81, ' ', ' ', ' ', ' ', ' ', ' '}; // A, BE
    std::copy_n(stored, kTagFieldWidth, image.data() + kTagAt);
    RunEmergency(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcEmergencyTag), "\u0410\u0411      ");
        controls.SetDlgItemText(kIdcEmergencyTag, "\u042F\u0411"); // YA, BE
    });
    // The typed letter lies 31 places after the first one in Unicode, yet its byte lies 32 after
    // 0x80, so the bytes come from the rule and not from a fixed distance.
    EXPECT_EQ(image.At(kTagAt), 0xA0);
    EXPECT_EQ(image.At(kTagAt + 1), 0x81);
    // Only two letters were typed; the rest of the field is filled with blanks.
    EXPECT_EQ(image.At(kTagAt + 2), ' ');
}

TEST(EmergencyDlg, PrintsShownSettingsOnly)
{
    CraftedImage image = EmergencyImage();
    // On 1.16.0 the alert is hidden, which makes it the setting that must be missing from the
    // printout.
    SetCraftedFirmware(image, 16, 0, 0);
    CEmergencyDlg dialog(image.data());
    bool more = false;
    const std::string html = dialog.GetHtml(image.data(), &more, true);
    EXPECT_NE(html.find("Emergency Key Hold Time"), std::string::npos) << html;
    EXPECT_NE(html.find("0.5 sec"), std::string::npos) << html;
    EXPECT_EQ(html.find("Emergency Alert"), std::string::npos) << html;
}

} // namespace

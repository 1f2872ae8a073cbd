// The Power Saving page on real default files: what it shows, what OK stores and what it leaves alone.
#include "settings/operation/ui/PowerSavingDlg.h"
#include "core/TagCharRule.h"
#include "image/AlignmentItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "image/TagFields.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/PowerSavingSettings.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/ui/PageSupport.h"
#include "support/ActiveWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace page_test;

// The backlight mode and time share these two bytes, so the tests set and read them raw. Bit 0x40
// of the switch byte carries the mode, and its other bits must survive a save.
constexpr int kBacklightTimeAt = FlashOffset(kFlashPage1, 0x10B);
constexpr int kBacklightSwitchAt = FlashOffset(kFlashPage1, 0x10C);
// The dimmer level sits in bits 4 and 5 of this byte, which the tests also read through
// GetEeprom225Bits4To5.
constexpr int kDimmerAt = 0x225;

// One default file per radio type: KR-611, KR-614, KR-619, KR-6100, KR-6200.
const char* const kModelFiles[] = {"default611ua.R482", "default614ua.R482", "default619ua.R482",
                                   "default6100ua.R482", "default6200ua.R482"};

class PowerSavingDlgTest : public ::testing::Test {
protected:
    // The restriction test raises this global level, and without the reset the following tests
    // would open their pages with it.
    void TearDown() override { g_accessLevel = kAccessNormal; }
};

TEST_F(PowerSavingDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreatePowerSavingDlg);
}

TEST_F(PowerSavingDlgTest, CancelAfterChangesLeavesTheImageAsItWas)
{
    auto image = ReadDefaultFile("default614ua.R482");
    const RadioImage before = *image;
    // Two combos and an edit are changed, so both kinds of control are shown to hold their changes
    // back until OK.
    const int result = RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcLighting, "Enable");
        Choose(*request.controls, kIdcBacklightMode, "Lamp Key ON");
        request.controls->SetDlgItemText(kIdcPowerOnTag, "CHANGED");
        return kIdcCancelButton;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// The Help button works only once a help system is installed; before that it is visibly unavailable.
TEST_F(PowerSavingDlgTest, HelpButtonFollowsTheHelpSystem)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // Opens the page afresh for each question, so the answer reflects the hooks installed at that
    // moment. Cancel leaves the image untouched between the runs.
    const auto helpEnabled = [&] {
        bool enabled = false;
        RunPage(&CreatePowerSavingDlg, *image, [&](const ModalRequest& request) {
            enabled = request.controls->IsDlgItemEnabled(kHelpButtonId);
            return kIdcCancelButton;
        });
        return enabled;
    };
    EXPECT_FALSE(helpEnabled());
    int shownTopic = 0;
    SetHelpHooks({[](int) { return true; }, [&](QWidget*, int topic) { shownTopic = topic; }});
    EXPECT_TRUE(helpEnabled());
    // The second hook refers to the local shownTopic, so the hooks must be taken out before this
    // test returns. It also gives later tests a page without a help system again.
    SetHelpHooks({});
}

TEST_F(PowerSavingDlgTest, DimmerRowsFollowTheDisplayType)
{
    auto image = ReadDefaultFile("default6100ua.R482");
    for (int displayType : {2, 3}) {
        // The whole dimmer byte is cleared in each pass, so a level stored by the pass before
        // cannot satisfy the check.
        SetDisplayType(image->data(), displayType);
        (*image)[kDimmerAt] = 0x00;
        RunPage(&CreatePowerSavingDlg, *image, [&](const ModalRequest& request) {
            const std::vector<std::string> expected = displayType == 2
                                                          ? std::vector<std::string>{"OFF", "1", "2", "3"}
                                                          : std::vector<std::string>{"OFF", "ON"};
            EXPECT_EQ(ComboTexts(*request.controls, kIdcDimmerLevel), expected);
            Choose(*request.controls, kIdcDimmerLevel, displayType == 2 ? "3" : "ON");
            return kIdOk;
        });
        // With levels, row "3" stores 3. With only OFF and ON, ON stores 2 and not 1, which is why
        // a stored 1 has no row in the case below.
        EXPECT_EQ(GetEeprom225Bits4To5(image->data()), displayType == 2 ? 3 : 2);
    }
    // Without levels a stored level 1 has no row: blank, and kept by OK.
    SetEeprom225Bits4To5(image->data(), 1);
    // The display type is still 3 from the last pass, so the list holds only OFF and ON.
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcDimmerLevel), -1);
        return kIdOk;
    });
    EXPECT_EQ(GetEeprom225Bits4To5(image->data()), 1);
}

TEST_F(PowerSavingDlgTest, BacklightPairRules)
{
    auto image = ReadDefaultFile("default614ua.R482"); // the page offers the backlight on KR-614
    // Time byte 127 with the all-keys bit: both combos blank, the time combo disabled, OK keeps both bytes.
    (*image)[kBacklightTimeAt] = 127;
    (*image)[kBacklightSwitchAt] |= 0x40;
    // Taken after the raw writes, so the comparison covers only what the page does.
    RadioImage before = *image;
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcBacklightMode), -1);
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcBacklightTime), -1);
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcBacklightTime));
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    // Choosing a mode while the time is blank stores the mode's bit and a time of 1; other bits stay.
    (*image)[kBacklightSwitchAt] = 0x8F;
    // The time byte is still 127, so the mode is blank again although bit 0x40 is now clear.
    // Choosing All Key ON sets that bit: 0x8F with 0x40 added is 0xCF.
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcBacklightMode, "All Key ON");
        return kIdOk;
    });
    EXPECT_EQ((*image)[kBacklightTimeAt], 1);
    EXPECT_EQ((*image)[kBacklightSwitchAt], 0xCF);

    // A time of 1-15 shows both; Lamp Key ON clears the bit and keeps the chosen time.
    (*image)[kBacklightTimeAt] = 9;
    // The switch byte is still 0xCF from the run before, so with a time in range the mode reads
    // All Key ON.
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcBacklightMode), "All Key ON");
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcBacklightTime), "9 sec");
        Choose(*request.controls, kIdcBacklightMode, "Lamp Key ON");
        Choose(*request.controls, kIdcBacklightTime, "12 sec");
        return kIdOk;
    });
    EXPECT_EQ((*image)[kBacklightTimeAt], 12);
    // Only bit 0x40 went away: 0xCF without it is 0x8F, the value the byte had before the mode was
    // chosen.
    EXPECT_EQ((*image)[kBacklightSwitchAt], 0x8F);
}

TEST_F(PowerSavingDlgTest, LowBatteryAlertDisablesItsFollowers)
{
    auto image = ReadDefaultFile("default611ua.R482");
    // Here 1 stands for Disable. The restriction test stores 0 to keep the followers usable.
    SetLowBatteryAlert(image->data(), 1);
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcTxLowBatteryAlert)); // the handler ran once on open
        // The combo is switched both ways within one run, so the followers are seen to react to
        // each choice and not only to the value found on opening.
        Choose(c, kIdcLowBatteryAlert, "Enable");
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcTxLowBatteryAlert));
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcLowBatteryAlertInterval));
        Choose(c, kIdcLowBatteryAlert, "Disable");
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcTxLowBatteryAlert));
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcLowBatteryAlertInterval));
        return kIdcCancelButton;
    });
}

TEST_F(PowerSavingDlgTest, RestrictionsByModelAndAccessLevel)
{
    // One expectation: whether a control is enabled for a radio type at an access level.
    struct Case {
        int radioType;
        int level;
        int controlId;
        bool enabled;
    };
    // Many rows form contrasts. System Save on KR-619 is closed at the normal level and open at
    // the manufacture level, while the LCD mobile keeps it closed even there. So both the model
    // and the level are seen to decide.
    const Case cases[] = {
        {kRadioTypeKr611, kAccessNormal, kIdcBacklightMode, false},
        {kRadioTypeKr614, kAccessNormal, kIdcBacklightMode, true},
        {kRadioTypeKr614, kAccessNormal, kIdcDimmerLevel, false},
        {kRadioTypeLedMobile, kAccessNormal, kIdcDimmerLevel, true},
        {kRadioTypeLedMobile, kAccessManufacture, kIdcAutoPowerOff, false},
        {kRadioTypeLcdMobile, kAccessNormal, kIdcLowBatteryAlert, false},
        {kRadioTypeLcdMobile, kAccessNormal, kIdcTxLowBatteryAlert, false},
        {kRadioTypeKr619, kAccessNormal, kIdcSystemSave, false},
        {kRadioTypeKr619, kAccessEngineer, kIdcRxSaveOnTime, false},
        {kRadioTypeKr619, kAccessManufacture, kIdcSystemSave, true},
        {kRadioTypeKr619, kAccessManufacture, kIdcRxSaveOnTime, true},
        {kRadioTypeLcdMobile, kAccessManufacture, kIdcSystemSave, false},
    };
    for (const Case& c : cases) {
        // Set before the page is created, so the page opens under this level.
        g_accessLevel = c.level;
        // The radio type doubles as the index into kModelFiles. The assertion after it stops the
        // test if the order of the files no longer matches the type numbers.
        auto image = ReadDefaultFile(kModelFiles[c.radioType]);
        ASSERT_EQ(GetRadioType(image->data()), c.radioType);
        SetLowBatteryAlert(image->data(), 0); // the handler leaves the followers enabled
        RunPage(&CreatePowerSavingDlg, *image, [&](const ModalRequest& request) {
            EXPECT_EQ(request.controls->IsDlgItemEnabled(c.controlId), c.enabled)
                << "radio type " << c.radioType << " level " << c.level << " control " << c.controlId;
            // A label's id is its field's id less 100. A restriction greys the field and must
            // leave its label readable.
            EXPECT_TRUE(request.controls->IsDlgItemEnabled(c.controlId - 100)) << "labels stay enabled";
            return kIdcCancelButton;
        });
    }
}

TEST_F(PowerSavingDlgTest, TagEditFollowsTheDisplayTypeAndAChangedTagIsStored)
{
    auto image = ReadDefaultFile("default6100ua.R482");
    // The expectation comes from IsTagDisplayType, so the page and that function are held to the
    // same answer for each of these types.
    for (int displayType : {0, 2, 3, 5, 6}) {
        SetDisplayType(image->data(), displayType);
        RunPage(&CreatePowerSavingDlg, *image, [&](const ModalRequest& request) {
            EXPECT_EQ(request.controls->IsDlgItemEnabled(kIdcPowerOnTag), IsTagDisplayType(displayType))
                << displayType;
            return kIdcCancelButton;
        });
    }
    // The edit must be open for this part, and type 2 is a display type with a tag.
    SetDisplayType(image->data(), 2);
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        request.controls->SetDlgItemText(kIdcPowerOnTag, "HELLO");
        return kIdOk;
    });
    // Only the typed letters are compared, because the stored tag is wider than the word.
    EXPECT_EQ(GetPowerOnTag(image->data()).substr(0, 5), "HELLO");
}

// The power-on TAG shows the radio's letters under the active rule and erased bytes as blanks, and stores
// the letters typed back as the rule's radio codes.
TEST_F(PowerSavingDlgTest, TagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    constexpr int kTagAt = FlashOffset(kPowerOnTextPage, 0);
    struct PowerOnTagCase {
        const char* name;
        const MultiLangTagCharRule& rule;
        Byte first, second;
        const char* shown;
    };
    // Under the Cyrillic rule bytes 0x80 and 0x81 show as the letters U+0410 and U+0411, followed
    // by six blanks to fill the eight places. The byte 0xFF shows as a blank under either rule.
    const PowerOnTagCase cases[] = {
        {"cyrillic", GetCyrillicTagCharRule(), 0x80, 0x81, "\u0410\u0411      "},
        {"erased", GetDefaultTagCharRule(), 0xFF, 0xFF, "        "},
        {"erased cyrillic", GetCyrillicTagCharRule(), 0xFF, 0xFF, "        "},
    };
    auto image = ReadDefaultFile("default6100ua.R482");
    SetDisplayType(image->data(), 2);
    for (const PowerOnTagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard lives for one pass, so each case opens the page under its own rule.
        ActiveTagCharRuleGuard rule(c.rule);
        // The whole tag is filled first, with 0xFF for an erased tag and blanks otherwise, so no
        // letters of the default file remain behind the two bytes set next.
        std::fill_n(image->data() + kTagAt, kPowerOnTagWidth, c.first == 0xFF ? 0xFF : ' ');
        image->at(kTagAt) = c.first;
        image->at(kTagAt + 1) = c.second;
        RunPage(&CreatePowerSavingDlg, *image, [&](const ModalRequest& request) {
            EXPECT_EQ(request.controls->GetDlgItemText(kIdcPowerOnTag), c.shown);
            return kIdcCancelButton;
        });
    }
    // The rule must be in force for the whole run, since the typed letters become radio codes when
    // OK stores them.
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        request.controls->SetDlgItemText(kIdcPowerOnTag, "\u042F\u0411"); // YA, BE
        return kIdOk;
    });
    // The codes do not simply run parallel to Unicode. U+042F lies 0x1F after U+0410, which would
    // give 0x9F, but the rule's code is 0xA0, so the conversion has to go through the rule's
    // table.
    EXPECT_EQ(image->at(kTagAt), 0xA0);
    EXPECT_EQ(image->at(kTagAt + 1), 0x81);
    // The places after the two letters are filled with blanks.
    EXPECT_EQ(image->at(kTagAt + 2), ' ');
}

// The radio shows 8 characters of its 16-byte power-on text: the window opens with the focus in a blank tag,
// where typing types the tag, stored padded to 16 bytes; a longer text from a radio shows its first 8
// characters and keeps its 16 bytes until the tag is edited, and then takes 8.
TEST_F(PowerSavingDlgTest, PowerOnTagTakesEightCharactersAndStoresSixteenBytes)
{
    constexpr int kTagAt = FlashOffset(kPowerOnTextPage, 0);
    // Reads all 16 bytes raw, so the padding and the part the page does not show are compared too.
    const auto tagBytes = [](const RadioImage& image) {
        return std::string(reinterpret_cast<const char*>(image.data()) + kTagAt, kPowerOnTagWidth);
    };
    auto image = ReadDefaultFile("default6100ua.R482");
    SetDisplayType(image->data(), 2);
    std::fill_n(image->data() + kTagAt, kPowerOnTagWidth, ' ');
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_TRUE(ShowActive(*request.controls->window()));
        // Checked before typing, because TypeOnFocus sends its keys to whichever widget has the
        // focus.
        EXPECT_EQ(QApplication::focusWidget(), request.controls->GetWidget(kIdcPowerOnTag));
        TypeOnFocus("acme");
        return kIdOk;
    });
    // The letters are stored as capitals, and four letters plus twelve blanks make the 16 bytes.
    EXPECT_EQ(tagBytes(*image), "ACME            ");

    const std::string fromRadio = "0123456789ABCDEF";
    std::copy(fromRadio.begin(), fromRadio.end(), image->data() + kTagAt);
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcPowerOnTag), "01234567");
        // OK without an edit. Writing back the eight characters shown would lose 89ABCDEF, so the
        // untouched tag must not be stored.
        return kIdOk;
    });
    EXPECT_EQ(tagBytes(*image), fromRadio);
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_TRUE(ShowActive(*request.controls->window()));
        QWidget* tag = request.controls->GetWidget(kIdcPowerOnTag);
        tag->setFocus(Qt::TabFocusReason);
        // Selecting the old text lets the typing replace it; the field is already full with eight
        // characters.
        static_cast<QLineEdit*>(tag)->selectAll();
        TypeOnFocus("abcdefghij");
        // The ninth and tenth letters are not taken. The edit keeps the small letters as typed,
        // and the capitals appear only in the stored bytes.
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcPowerOnTag), "abcdefgh");
        return kIdOk;
    });
    // Once edited, the tag is written at its full width, so blanks replace the hidden 89ABCDEF as
    // well.
    EXPECT_EQ(tagBytes(*image), "ABCDEFGH        ");
}

// The page opens with the focus in the tag and its text selected, so a tag that holds a name is typed over
// as after Tab.
TEST_F(PowerSavingDlgTest, TypingAsThePageOpensReplacesTheTag)
{
    constexpr int kTagAt = FlashOffset(kPowerOnTextPage, 0);
    auto image = ReadDefaultFile("default6100ua.R482");
    SetDisplayType(image->data(), 2);
    // Eight letters and eight blanks: the name fills every place the edit shows, so typing can
    // succeed only if the opening selection replaces it.
    const std::string named = "TABROUTE        ";
    std::copy(named.begin(), named.end(), image->data() + kTagAt);
    RunPage(&CreatePowerSavingDlg, *image, [](const ModalRequest& request) {
        EXPECT_TRUE(ShowActive(*request.controls->window()));
        EXPECT_EQ(QApplication::focusWidget(), request.controls->GetWidget(kIdcPowerOnTag));
        // Typed at once, with no setFocus or selectAll before it, because the state in which the
        // page opens is what is tested.
        TypeOnFocus("acme");
        return kIdOk;
    });
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data()) + kTagAt, kPowerOnTagWidth),
              "ACME            ");
}

// Delivers the key press straight to the widget and returns once it is handled, so the result can
// be checked on the next line. A press the widget does not accept goes on to its parents, which is
// how the page gets to see Enter and Esc.
void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST_F(PowerSavingDlgTest, EnterNeverClosesAndOpensAFocusedCombosListEscCancels)
{
    auto image = ReadDefaultFile("default611ua.R482");
    // Built here instead of through RunPage, because the callback needs the page itself to show it
    // and to ask HasEnded.
    CPowerSavingDlg page(image->data());
    ScopedModalResponder responder(ModalKind::Dialog, kPowerSavingFormId, [&](const ModalRequest& request) {
        // The page has to be visible and active before a control can take the focus and a combo
        // can open its list.
        page.show();
        QApplication::setActiveWindow(&page);
        auto* combo = static_cast<QComboBox*>(request.controls->GetWidget(kIdcRxSaveMode));
        combo->setFocus();
        PressKey(combo, Qt::Key_Return);
        EXPECT_TRUE(combo->view()->isVisible());
        // The open list would keep the keyboard to itself, so it is closed before the focus moves
        // to the tag.
        combo->hidePopup();
        QWidget* tag = request.controls->GetWidget(kIdcPowerOnTag);
        tag->setFocus();
        PressKey(tag, Qt::Key_Return);
        // Enter in an edit must not act as OK. The Esc sent next to the same edit does end the
        // page, which shows that keys pressed there reach it.
        EXPECT_FALSE(page.HasEnded());
        PressKey(tag, Qt::Key_Escape);
        EXPECT_TRUE(page.HasEnded());
        return kIdCancel;
    });
    // DoModal starts the callback above, so the key checks run inside this call.
    EXPECT_EQ(page.DoModal(), kIdCancel);
}

} // namespace

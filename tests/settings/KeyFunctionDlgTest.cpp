// The Key Function dialogs on real default files: what each key combo offers by model, firmware, option
// unit and 1 Group Mode, what opening and OK do to the key bytes, the keys of one group sharing functions,
// the hold-blocking functions, restrictions, help topics and the printout.
#include "settings/hardware/ui/KeyFunctionDlg.h"

#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "share/PrintableScreen.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "support/ComboChoice.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace page_test;

constexpr int kKeysAt = FlashOffset(kFlashPage1, 0x120);

// Portable controls.
constexpr int kTopSelPress = 2101;
constexpr int kSide1Press = 2102;
constexpr int kExtMicPress = 2104;
constexpr int kKeyAPress = 2108;
constexpr int kTopSelHold = 2117;
constexpr int kExtMicHold = 2120;
// Mobile controls.
constexpr int kUpPress = 2101;
constexpr int kDownPress = 2102;
constexpr int kP1Press = 2103;
constexpr int kMicAPress = 2107;
constexpr int kUpHold = 2117;

bool Offers(ControlPane& controls, int controlId, const std::string& text)
{
    const std::vector<std::string> texts = ComboTexts(controls, controlId);
    return std::ranges::find(texts, text) != texts.end();
}

// The combo gets the focus as when the person enters it.
void Enter(ControlPane& controls, int controlId)
{
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(controls.GetWidget(controlId), &focus);
}

void SetFirmwareItems(RadioImage& image, int second, int third, int fourth)
{
    SetEepromItem(kEepromFirmwareSecond, image.data(), 0, 0, second);
    SetEepromItem(kEepromFirmwareThird, image.data(), 0, 0, third);
    SetEepromItem(kEepromFirmwareFourth, image.data(), 0, 0, fourth);
}

void ClearKeys(RadioImage& image)
{
    std::fill_n(image.data() + kKeysAt, 64, Byte{0});
}

class KeyFunctionDlgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_accessLevel = kAccessNormal;
        SetHelpHooks({});
    }
};

TEST_F(KeyFunctionDlgTest, ChoiceListsFollowListKindFirmwareUnitAndOneGroupMode)
{
    struct Case {
        const char* name;
        const char* file;
        PageFactory factory;
        std::function<void(RadioImage&)> setup;
        int controlId;
        std::vector<std::string> offered;
        std::vector<std::string> absent;
    };
    const auto display = [](int type) { return [type](RadioImage& i) { SetDisplayType(i.data(), type); }; };
    const auto portable = [](int displayType, int keypadType) {
        return [=](RadioImage& i) {
            SetDisplayType(i.data(), displayType);
            SetKeypadType(i.data(), keypadType);
        };
    };
    const Case cases[] = {
        {"LED mobile: kind 0",
         "default6100ua.R482",
         &CreateKeyFunctionDlgM,
         display(3),
         kUpPress,
         {"Monitor"},
         {"Group Up", "Speed CH Up", "SQL Set", "Speed Dial", "TRAX Login"}},
        {"LCD mobile press",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         display(2),
         kUpPress,
         {"TRAX Login", "Group Up"},
         {"Speed CH Up", "Direct CH Entry", "CH Edit", "DTMF Code Set"}},
        {"LCD mobile press and hold",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         display(2),
         kUpHold,
         {"Speed CH Up", "Speed CH Down"},
         {"Monitor(Moment)", "SQL OFF(Moment)", "Ext ACC 1", "Emergency"}},
        {"display 5: no TRAX, microphone keys enter channels",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         display(5),
         kMicAPress,
         {"Direct CH Entry"},
         {"TRAX Login", "CH Edit"}},
        {"firmware 1.8.0.0 announces nothing",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         [](RadioImage& i) { SetFirmwareItems(i, 0x08, 0, 0); },
         kUpPress,
         {"Monitor"},
         {"CH Announce", "VOX Anti Trip"}},
        {"option unit 138",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         [](RadioImage& i) { SetEeprom207(i.data(), 138); },
         kUpPress,
         {"Low Power"},
         {"Encryption"}},
        {"1 Group Mode from firmware 1.10",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         [](RadioImage& i) { SetOneGroupMode(i.data(), 1); },
         kUpPress,
         {"Group Scan"},
         {"Scan", "Follow Me Scan"}},
        {"1 Group Mode before firmware 1.10",
         "default6200ua.R482",
         &CreateKeyFunctionDlgM,
         [](RadioImage& i) {
             SetOneGroupMode(i.data(), 1);
             SetFirmwareItems(i, 0x09, 0x99, 0);
         },
         kUpPress,
         {"Scan", "Follow Me Scan", "CH Announce"},
         {}},
        {"portable without display: kind 0",
         "default614ua.R482",
         &CreateKeyFunctionDlg,
         portable(3, 2),
         kTopSelPress,
         {"Monitor", "Whisper", "Group Up"},
         {"SQL Set", "Speed Dial", "TRAX Login"}},
        {"portable kind 1",
         "default614ua.R482",
         &CreateKeyFunctionDlg,
         portable(2, 1),
         kTopSelPress,
         {"TRAX Login", "Speed Dial"},
         {"Direct CH Entry", "DTMF Code Set"}},
        {"portable kind 2 on display 5",
         "default614ua.R482",
         &CreateKeyFunctionDlg,
         portable(5, 2),
         kTopSelPress,
         {"Direct CH Entry", "DTMF Code Set"},
         {"TRAX Login", "Dimmer/Lamp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = ReadDefaultFile(c.file);
        c.setup(*image);
        RunPage(c.factory, *image, [&](const ModalRequest& request) {
            EXPECT_EQ(ComboTexts(*request.controls, c.controlId).front(), "None");
            for (const std::string& text : c.offered)
                EXPECT_TRUE(Offers(*request.controls, c.controlId, text)) << text;
            for (const std::string& text : c.absent)
                EXPECT_FALSE(Offers(*request.controls, c.controlId, text)) << text;
            return kIdcCancelButton;
        });
    }
}

TEST_F(KeyFunctionDlgTest, FunctionsOfNewerFirmwareTakeTheirPlaceInValueOrder)
{
    const auto neighbours = [](const std::vector<std::string>& texts, const std::string& text) {
        const auto at = std::ranges::find(texts, text);
        return at == texts.end() ? std::vector<std::string>{} : std::vector<std::string>(at - 1, at + 3);
    };
    auto mobile = ReadDefaultFile("default6200ua.R482");
    RunPage(&CreateKeyFunctionDlgM, *mobile, [&](const ModalRequest& request) {
        EXPECT_EQ(neighbours(ComboTexts(*request.controls, kUpPress), "CH Announce"),
                  (std::vector<std::string>{"Ext ACC 2", "CH Announce", "VOX Anti Trip", "Emergency"}));
        return kIdcCancelButton;
    });
    auto portable = ReadDefaultFile("default614ua.R482");
    RunPage(&CreateKeyFunctionDlg, *portable, [&](const ModalRequest& request) {
        EXPECT_EQ(neighbours(ComboTexts(*request.controls, kTopSelPress), "CH Announce"),
                  (std::vector<std::string>{"AF Min Volume", "CH Announce", "VOX Anti Trip", "Emergency"}));
        return kIdcCancelButton;
    });
}

// What opening and OK do to the key bytes: keys the keypad lacks, functions a key does not offer, and a
// hold slot behind a hold-blocking press are written as "None"; everything else goes back as it was.
TEST_F(KeyFunctionDlgTest, OkWritesNoneWhereAKeyCannotCarryItsFunction)
{
    auto image = ReadDefaultFile("default611ua.R482");
    ClearKeys(*image);
    ASSERT_EQ(GetKeypadType(image->data()), 0);
    Byte* keys = image->data() + kKeysAt;
    for (int key : {10, 11, 12, 13, 14, 15, 26, 27, 28, 29, 30, 31})
        keys[key] = 1;
    keys[0] = 24;  // Top SEL press: Emergency (blocks its hold slot) ...
    keys[16] = 48; // ... whose hold slot holds Scan
    keys[2] = 46;  // Side1 press: Direct CH Entry, which kind 0 does not offer
    keys[18] = 99; // Side1 press and hold: REC, kept
    keys[3] = 36;  // Side2 press: Speed CH Up, offered to press-and-hold slots only
    keys[1] = 7;   // no key of the dialog: never touched
    RunPage(&CreateKeyFunctionDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(kKeyAPress), "None");
        EXPECT_FALSE(c.IsDlgItemEnabled(kKeyAPress));
        EXPECT_EQ(c.GetDlgItemText(kTopSelPress), "Emergency");
        EXPECT_EQ(c.GetDlgItemText(kTopSelHold), "None");
        EXPECT_FALSE(c.IsDlgItemEnabled(kTopSelHold));
        EXPECT_EQ(c.GetDlgItemCurSel(kSide1Press), -1);
        EXPECT_EQ(c.GetDlgItemText(2118), "REC");
        EXPECT_EQ(c.GetDlgItemCurSel(2103), -1);
        return kIdOk;
    });
    for (int key : {10, 11, 12, 13, 14, 15, 26, 27, 28, 29, 30, 31, 16, 2, 3})
        EXPECT_EQ(keys[key], 0) << "key " << key;
    EXPECT_EQ(keys[0], 24);
    EXPECT_EQ(keys[18], 99);
    EXPECT_EQ(keys[1], 7);
}

TEST_F(KeyFunctionDlgTest, OneGroupModeDropsGroupScansAndTheUnitDropsEncryption)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    ClearKeys(*image);
    Byte* keys = image->data() + kKeysAt;
    keys[32] = 48; // Up press: Scan
    keys[33] = 5;  // Down press: Encryption
    SetOneGroupMode(image->data(), 1);
    SetEeprom207(image->data(), 138);
    EXPECT_EQ(RunPage(&CreateKeyFunctionDlgM, *image, [](const ModalRequest&) { return kIdOk; }), kIdOk);
    EXPECT_EQ(keys[32], 0);
    EXPECT_EQ(keys[33], 0);
}

// Within a key group a function sits on one key: a combo entered lists what the other keys of its group
// left free; keys of the other group are not affected.
TEST_F(KeyFunctionDlgTest, KeysOfAGroupShareTheirFunctionsFromTheFirstEntry)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    ClearKeys(*image);
    Byte* keys = image->data() + kKeysAt;
    keys[32] = 1; // Up press: Monitor
    keys[33] = 1; // Down press: Monitor as well
    RunPage(&CreateKeyFunctionDlgM, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(kUpPress), "Monitor");
        EXPECT_EQ(c.GetDlgItemText(kDownPress), "Monitor");
        Enter(c, kUpPress); // Down holds Monitor: Up loses it
        EXPECT_FALSE(Offers(c, kUpPress, "Monitor"));
        EXPECT_EQ(c.GetDlgItemText(kUpPress), "None");
        Enter(c, kDownPress); // Up gave it up: Down keeps it
        EXPECT_EQ(c.GetDlgItemText(kDownPress), "Monitor");
        Enter(c, kUpHold);
        EXPECT_FALSE(Offers(c, kUpHold, "Monitor"));
        Enter(c, kMicAPress); // the microphone keys are a group of their own
        EXPECT_TRUE(Offers(c, kMicAPress, "Monitor"));
        EXPECT_FALSE(Offers(c, kP1Press, "Direct CH Entry"));
        EXPECT_TRUE(Offers(c, kMicAPress, "Direct CH Entry"));
        return kIdOk;
    });
    EXPECT_EQ(keys[32], 0);
    EXPECT_EQ(keys[33], 1);
}

// The list closing gives the focus back to the key's combo; that lists nothing again, so the function picked
// there is the key's, shown and stored.
TEST_F(KeyFunctionDlgTest, AFunctionPickedFromTheOpenListIsStored)
{
    auto image = ReadDefaultFile("default6100vc.R482");
    Byte& upPress = (*image)[kKeysAt + 32];
    ASSERT_NE(upPress, 48);
    RunPage(&CreateKeyFunctionDlgM, *image, [](const ModalRequest& request) {
        EXPECT_TRUE(ShowActive(*request.controls->window()));
        auto& combo = *static_cast<QComboBox*>(request.controls->GetWidget(kUpPress));
        combo_choice::ChooseWithMouse(combo, combo.findText("Scan"));
        EXPECT_EQ(combo.currentText().toStdString(), "Scan");
        return kIdOk;
    });
    EXPECT_EQ(upPress, 48);
}

TEST_F(KeyFunctionDlgTest, HoldBlockingPressSwitchesItsHoldComboOffAndBack)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    ClearKeys(*image);
    Byte* keys = image->data() + kKeysAt;
    keys[48] = 3; // Up press and hold: Dimmer/Lamp
    RunPage(&CreateKeyFunctionDlgM, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(kUpHold), "Dimmer/Lamp");
        Enter(c, kUpPress);
        EXPECT_FALSE(Offers(c, kUpPress, "Dimmer/Lamp")); // its own hold slot holds it
        Choose(c, kUpPress, "Monitor(Moment)");
        EXPECT_EQ(c.GetDlgItemText(kUpHold), "None");
        EXPECT_FALSE(c.IsDlgItemEnabled(kUpHold));
        Choose(c, kUpPress, "Low Power");
        EXPECT_TRUE(c.IsDlgItemEnabled(kUpHold));
        EXPECT_EQ(c.GetDlgItemText(kUpHold), "None");
        EXPECT_FALSE(
            Offers(c, kUpPress, "Dimmer/Lamp")); // offered again only once the press combo is entered
        Enter(c, kUpPress);
        EXPECT_TRUE(Offers(c, kUpPress, "Dimmer/Lamp"));
        return kIdOk;
    });
    EXPECT_EQ(keys[32], 4);
    EXPECT_EQ(keys[48], 0);
}

TEST_F(KeyFunctionDlgTest, RestrictionsByModelAndTheExternalMicSetting)
{
    auto image = ReadDefaultFile("default614ua.R482");
    ClearKeys(*image);
    for (int speakerMic : {0, 1}) {
        SetExternalMic(image->data(), speakerMic);
        RunPage(&CreateKeyFunctionDlg, *image, [&](const ModalRequest& request) {
            ControlPane& c = *request.controls;
            EXPECT_EQ(c.IsDlgItemEnabled(kExtMicPress), speakerMic == 1);
            EXPECT_EQ(c.IsDlgItemEnabled(kExtMicHold), speakerMic == 1);
            EXPECT_FALSE(c.IsDlgItemEnabled(2105)); // EXT MIC 2: never on the portables
            EXPECT_TRUE(c.IsDlgItemEnabled(kKeyAPress));
            EXPECT_FALSE(c.IsDlgItemEnabled(2112)); // * on the KR-614
            EXPECT_TRUE(c.IsDlgItemEnabled(2004));  // labels stay enabled
            return kIdcCancelButton;
        });
    }
    // The mobile dialog on an image of a portable product: its code-6 keys count as "None" and are blank.
    image->data()[kKeysAt + 33] = 1;
    image->data()[kKeysAt + 32] = 4;
    RunPage(&CreateKeyFunctionDlgM, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_FALSE(c.IsDlgItemEnabled(kDownPress));
        EXPECT_EQ(c.GetDlgItemCurSel(kDownPress), -1);
        EXPECT_TRUE(c.IsDlgItemEnabled(kP1Press)); // code 2 without a rule
        EXPECT_EQ(c.GetDlgItemText(kUpPress), "Low Power");
        return kIdOk;
    });
    EXPECT_EQ(image->data()[kKeysAt + 33], 0);
    EXPECT_EQ(image->data()[kKeysAt + 32], 4);
}

TEST_F(KeyFunctionDlgTest, HelpTopicsTakeTheGroupOfTheListKind)
{
    std::vector<int> shown;
    SetHelpHooks({[](int topic) { return topic % 10000 == kTopSelPress; },
                  [&](QWidget*, int topic) { shown.push_back(topic); }});
    for (int displayType : {3, 2}) {
        auto image = ReadDefaultFile("default614ua.R482");
        SetDisplayType(image->data(), displayType);
        SetKeypadType(image->data(), 1);
        RunPage(&CreateKeyFunctionDlg, *image, [](const ModalRequest& request) {
            QWidget* combo = request.controls->GetWidget(kTopSelPress);
            combo->window()->show();
            combo->setFocus();
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(combo, &f1);
            return kIdcCancelButton;
        });
    }
    EXPECT_EQ(shown, (std::vector<int>{MakeTextId(0, 358, kTopSelPress), MakeTextId(1, 358, kTopSelPress)}));
}

TEST_F(KeyFunctionDlgTest, PrintsOneLinePerShownKeyUnderThreeHeadings)
{
    auto image = ReadDefaultFile("default614ua.R482");
    ClearKeys(*image);
    image->data()[kKeysAt + 0] = 1;
    image->data()[kKeysAt + 16] = 4;
    const auto print = [&](PageFactory factory) {
        std::unique_ptr<TableDialog> dialog = factory(image->data(), nullptr);
        bool more = false;
        return dynamic_cast<PrintableScreen&>(*dialog).GetHtml(image->data(), &more, true);
    };
    const std::string portable = print(&CreateKeyFunctionDlg);
    EXPECT_TRUE(
        portable.starts_with("<table width=\"100%\"><colgroup span=\"3\"></colgroup>\n"
                             "<tr><th colspan=\"3\">[Key Function]</th>\n</tr>\n"
                             "<tr><th>Key Name</th>\n<th>Press</th>\n<th>Press &amp; Hold</th>\n</tr>\n"
                             "<tr><td>Top SEL:</td>\n<td>Monitor</td>\n<td>Low Power</td>\n</tr>\n"))
        << portable;
    int keyLines = 0;
    for (std::size_t at = portable.find("<tr><td>"); at != std::string::npos;
         at = portable.find("<tr><td>", at + 1))
        ++keyLines;
    EXPECT_EQ(keyLines, 11);
    // Printed for a product of another kind, the mobile dialog leaves out the keys that type lacks.
    SetProductType(image->data(), 1);
    const std::string mobile = print(&CreateKeyFunctionDlgM);
    EXPECT_NE(mobile.find("<td>Up:</td>"), std::string::npos) << mobile;
    EXPECT_NE(mobile.find("<td>P1:</td>"), std::string::npos);
    EXPECT_NE(mobile.find("<td>MIC A:</td>"), std::string::npos);
    EXPECT_EQ(mobile.find("<td>Down:</td>"), std::string::npos);
    EXPECT_EQ(mobile.find("<td>MIC *:</td>"), std::string::npos);
}

} // namespace

// The channel detail pane on a portable and a mobile image, driven by control id and key, checked by image
// bytes and the texts its controls show.
#include "channel/ui/CHInfoSub.h"

#include "channel/ChannelDATA.h"
#include "channel/PllFrequency.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "core/TagCharRule.h"
#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/TagTextCases.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "support/AccessLevelGuard.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"

#include "channel/ChannelRuleImage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;

enum class Radio { Portable, Mobile };

// A portable (radio type 2) or an LCD mobile (radio type 4) on the rule image, with firmware 1.14.4.
std::unique_ptr<RadioImage> MakeDetailImage(Radio radio, int capacity = 80)
{
    auto image = MakeRuleImage(4, capacity);
    Byte* bytes = image->data();
    WriteModelIdentity(bytes, radio == Radio::Portable ? ModelIdentity{2, 0, 4, 0, 2, 2}
                                                       : ModelIdentity{0, 0, 4, 0, 3, 2});
    bytes[0x000] = 0x01; // EEPROM firmware version 1.14.4.0, BCD
    bytes[0x001] = 0x14;
    bytes[0x004] = 0x04;
    return image;
}

// A zone list beside the pane that records what the pane tells it.
struct FakeZoneList : HPainBaseDlg, ZoneListPane {
    bool IsLastRowEmpty() override { return lastRowEmpty; }
    void AppendChannel(int channel) override { appended.push_back(channel); }
    void OnChannelChanged(int channel) override { changed.push_back(channel); }
    void UpdateCellStates() override { ++cellStateUpdates; }
    void InsertChannels(std::span<const int>) override {}
    int GetRowChannel(int) const override { return -1; }
    int GetCurrentChannel() const override { return -1; }
    bool lastRowEmpty = false;
    std::vector<int> appended;
    std::vector<int> changed;
    int cellStateUpdates = 0;
};

class CHInfoSubTest : public ::testing::Test {
protected:
    void SetUp() override { MakePane(Radio::Portable, 2); }
    void TearDown() override
    {
        pane.reset();
        SetLocalTimeHook(nullptr);
    }
    void SetClock(std::optional<LocalTime> clock)
    {
        SetLocalTimeHook([clock] { return clock; });
    }

    void MakePane(Radio radio, int channel, int capacity = 80)
    {
        image = MakeDetailImage(radio, capacity);
        ShowPane(channel);
    }
    void ShowPane(int channel)
    {
        pane.reset();
        pane = std::make_unique<CCHInfoSub>(image->data(), channel, 1);
        pane->Create(CCHInfoSub::kTemplateId, nullptr);
        pane->show();
        QApplication::setActiveWindow(pane.get());
        QApplication::processEvents();
    }

    ControlPane& C() { return pane->Controls(); }
    QWidget* W(int id) { return C().GetWidget(id); }
    // Picks the combo row with the text as a person would.
    void Choose(int id, const std::string& text)
    {
        const int position = C().SelectDlgItemString(id, text);
        ASSERT_GE(position, 0) << id << " offers no \"" << text << "\"";
        emit static_cast<QComboBox*>(W(id))->activated(position);
    }
    // Types the text and leaves the edit.
    void Type(int id, const std::string& text)
    {
        C().SetDlgItemText(id, text);
        pane->OnEditKillFocus(id);
    }
    void Key(int id, int key)
    {
        W(id)->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(W(id), &press);
    }
    std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        auto* combo = static_cast<QComboBox*>(W(id));
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).toStdString());
        return items;
    }
    std::string Text(int id) { return C().GetDlgItemText(id); }
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
    int Field(int channel, int byte, int mask)
    {
        int value = At(channel, byte) & mask;
        for (int m = mask; (m & 1) == 0; m >>= 1)
            value >>= 1;
        return value;
    }

    // Message 109 ("Out of Frequency Range!") as it is shown.
    int rangeMessages = 0;
    ScopedModalResponder rangeMessage{ModalKind::Message, 109, [this](const ModalRequest&) {
                                          ++rangeMessages;
                                          return kIdOk;
                                      }};
    std::unique_ptr<RadioImage> image;
    std::unique_ptr<CCHInfoSub> pane;
};

TEST_F(CHInfoSubTest, WithoutAChannelEveryFieldIsEmptyAndDisabled)
{
    ShowPane(-1);
    EXPECT_EQ(pane->GetCurrentChannel(), -1);
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChListNo));
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChStatus));
    for (const ControlRow& row : CCHInfoSub::ControlTable()) {
        if (row.id == kIdcChListNo ||
            !(IsComboKind(row.kind) || IsEditKind(row.kind) || row.kind == ControlKind::CheckBox))
            continue;
        EXPECT_FALSE(C().IsDlgItemEnabled(row.id)) << row.id;
        if (row.kind == ControlKind::CheckBox) {
            EXPECT_EQ(C().IsDlgButtonChecked(row.id), kBstUnchecked) << row.id;
        } else {
            EXPECT_EQ(Text(row.id), "") << row.id;
        }
    }
}

TEST_F(CHInfoSubTest, ShowsTheChannelsFields)
{
    At(2, 0x0E) = 0x0D | 0x80; // decode DCS inverted, both polarities; encode DCS normal
    At(2, 0x11) = 19;
    At(2, 0x0F) = 0x23;
    At(2, 0x0C) = 0x83; // announce phrase 3
    At(2, 0x07) = 255;  // the current group
    ShowPane(2);
    EXPECT_EQ(Text(kIdcChListNo), "3");
    EXPECT_EQ(Text(kIdcChStatus), "Used");
    EXPECT_EQ(Text(kIdcChDecodeTone), "D-023B");
    EXPECT_EQ(Text(kIdcChEncodeTone), "D-043N");
    EXPECT_EQ(Text(kIdcChTxFrequency), "---.-----");
    EXPECT_EQ(Text(kIdcChAnnounce), "No.3");
    EXPECT_EQ(Text(kIdcChScanGroup), "CurrentGrp");
    // A value the combo does not hold shows blank.
    At(2, 0x01) = 30; // no such time-out timer row
    ShowPane(2);
    EXPECT_EQ(Text(kIdcChTimeOutTimer), "");
}

struct RestrictionCase {
    Radio radio;
    int level;
    int id;
    bool visible;
    bool enabled;
};

TEST_F(CHInfoSubTest, RestrictionsFollowRadioTypeAndAccessLevel)
{
    const RestrictionCase cases[] = {
        {Radio::Portable, 0, kIdcChPortableMic, true, true},
        {Radio::Portable, 0, kIdcChMobileMic, false, false},
        {Radio::Portable, 0, kIdcChDsubAfInputLevel, false, false},
        {Radio::Portable, 0, kIdcChDsubAfInputLevelLabel, false, false},
        {Radio::Portable, 0, kIdcChDsubAfOutput, false, false},
        {Radio::Portable, 0, kIdcChLight, true, true},
        {Radio::Portable, 0, kIdcChRxPllRef, false, false},
        {Radio::Portable, 0, kIdcChTxPllRefLabel, false, false},
        {Radio::Portable, 1, kIdcChRxPllRef, true, true},
        {Radio::Portable, 2, kIdcChSelectableTone, false, false},
        {Radio::Mobile, 0, kIdcChPortableMic, false, false},
        {Radio::Mobile, 0, kIdcChMobileMic, true, true},
        {Radio::Mobile, 0, kIdcChLight, true, false},
        {Radio::Mobile, 0, kIdcChBeepAnnounce, true, false},
        {Radio::Mobile, 0, kIdcChPowerSaveRx, true, false},
        {Radio::Mobile, 0, kIdcChDsubAfOutput, true, true},
        {Radio::Mobile, 0, kIdcChDsubAfInputLevel, true, true},
        {Radio::Mobile, 2, kIdcChTxPllRef, true, true},
        {Radio::Mobile, 1, kIdcChSelectableToneLabel, false, false},
        // The form carries these hidden at every level.
        {Radio::Mobile, 2, kIdcChStandardTxPower, false, false},
        {Radio::Portable, 2, kIdcChSpareNumber, false, false},
        {Radio::Mobile, 2, kIdcChSurveilAudio, false, false},
        {Radio::Portable, 2, kIdcChUnusedCheck, false, false},
    };
    for (const RestrictionCase& test : cases) {
        g_accessLevel = test.level;
        MakePane(test.radio, 2);
        const std::string what = std::string(test.radio == Radio::Portable ? "portable" : "mobile") +
                                 " level " + std::to_string(test.level) + " control " +
                                 std::to_string(test.id);
        EXPECT_EQ(C().IsDlgItemVisible(test.id), test.visible) << what;
        EXPECT_EQ(C().IsDlgItemEnabled(test.id), test.enabled) << what;
    }
    MakePane(Radio::Portable, 2);
    EXPECT_EQ(Items(kIdcChPortableMic), (std::vector<std::string>{"Internal", "External"}));
    MakePane(Radio::Mobile, 2);
    EXPECT_EQ(Items(kIdcChMobileMic), (std::vector<std::string>{"Front Mic", "D-Sub Mic"}));
}

TEST_F(CHInfoSubTest, FieldRulesOfTheChannelAndTheRadio)
{
    // No LCD: the tag is disabled and blank.
    WriteModelIdentity(image->data(), {2, 0, 4, 0, 2, 0});
    ShowPane(2);
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChTag));
    EXPECT_EQ(Text(kIdcChTag), " ");
    // Announce needs firmware 1.10 and the channel announcement switched on.
    MakePane(Radio::Portable, 2);
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChAnnounce));
    image->at(kPage1 + 0x114) |= 0x20;
    ShowPane(2);
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChAnnounce));
    // MDC1200 ANI only for that ANI type.
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChMdc1200Ani));
    Choose(kIdcChAniType, "MDC1200");
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChMdc1200Ani));
    // "Option" only with an option unit that signals; "MSK" never.
    EXPECT_EQ(Items(kIdcChSignalingType),
              (std::vector<std::string>{"-------", "2-Tone", "5-Tone", "DTMF Page", "MDC1200"}));
    image->at(0x207) = 133;
    ShowPane(2);
    EXPECT_EQ(Items(kIdcChSignalingType).back(), "Option");
}

TEST_F(CHInfoSubTest, ChannelStatus)
{
    // The first channel stays in use.
    ShowPane(0);
    Choose(kIdcChStatus, "Not Used");
    EXPECT_EQ(Text(kIdcChStatus), "Used");
    EXPECT_TRUE(IsPresent(*image, 0));

    // A channel taken out of use leaves every group and its fields are disabled.
    SetGroupMember(1, 2, image->data(), 5);
    ShowPane(2);
    Choose(kIdcChStatus, "Not Used");
    EXPECT_FALSE(IsPresent(*image, 2));
    EXPECT_EQ(GetGroupMember(1, image->data(), 5), kNoListChannel);
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChRxFrequency));
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChVox));
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChStatus));
    Choose(kIdcChStatus, "Used");
    EXPECT_TRUE(IsPresent(*image, 2));
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChVox));

    // Showing a channel that is out of use writes nothing.
    PutPresent(image->data(), 0, false);
    const RadioImage before = *image;
    ShowPane(0);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(CHInfoSubTest, F2AndF5WrapUnderTheCapacity)
{
    for (auto [capacity, last] : {std::pair{80, 639}, {20, 159}, {100, 639}}) {
        MakePane(Radio::Portable, 0, capacity);
        Key(kIdcChListNo, Qt::Key_F5);
        EXPECT_EQ(pane->GetCurrentChannel(), last) << capacity;
        EXPECT_EQ(Text(kIdcChListNo), std::to_string(last + 1));
        Key(kIdcChVox, Qt::Key_F2);
        EXPECT_EQ(pane->GetCurrentChannel(), 0) << capacity;
        Key(kIdcChListNo, Qt::Key_F2);
        EXPECT_EQ(pane->GetCurrentChannel(), 1) << capacity;
    }
}

TEST_F(CHInfoSubTest, F2StoresTheEditBeingTypedBeforeItSteps)
{
    W(kIdcChTag)->setFocus();
    C().SetDlgItemText(kIdcChTag, "ALPHA");
    Key(kIdcChTag, Qt::Key_F2);
    EXPECT_EQ(GetChannelTag(image->data(), 2), "ALPHA   "); // as the radio holds it
    EXPECT_EQ(pane->GetCurrentChannel(), 3);
}

// An edit the focus arrives at, by Tab or by a mouse click, has its whole text selected: what the person
// types replaces it.
TEST_F(CHInfoSubTest, AnEditTheFocusArrivesAtHasItsWholeTextSelected)
{
    At(2, 0x0E) = 0x44;                  // CTCSS on both sides: the tone edits hold text
    for (const int low : {0x0F, 0x11}) { // 88.5 Hz
        At(2, low) = 885 & 0xFF;
        At(2, low + 1) = 885 >> 8;
    }
    SetChannelTag(image->data(), 2, "ALPHA");
    ShowPane(2);
    pane->resize(900, 700);
    ASSERT_TRUE(ShowActive(*pane));
    for (const int id :
         {kIdcChTag, kIdcChRxFrequency, kIdcChTxFrequency, kIdcChDecodeTone, kIdcChEncodeTone}) {
        SCOPED_TRACE(id);
        auto* edit = static_cast<QLineEdit*>(W(id));
        ASSERT_TRUE(edit->isEnabled());
        ASSERT_FALSE(edit->text().isEmpty());

        // Tab from the control before it in the focus chain.
        QWidget* before = edit->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled() || !before->isVisible())
            before = before->previousInFocusChain();
        before->setFocus();
        PressKeyOnFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), edit) << "Tab went elsewhere";
        EXPECT_EQ(edit->selectedText(), edit->text()) << "after Tab";

        W(kIdcChListNo)->setFocus();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit) << "the click gave it no focus";
        EXPECT_EQ(edit->selectedText(), edit->text()) << "after a click";
    }
}

// A field a click gives the focus to shows its topic in the main window's Help Topic pane.
TEST_F(CHInfoSubTest, AFieldTakingTheFocusShowsItsTopic)
{
    struct TopicHost : QuietPaneHost {
        int topic = 0;
        int form = 0;
        void ShowHelpTopic(int topicId, int formId) override
        {
            topic = topicId;
            form = formId;
        }
    } host;
    pane->SetHelpTopicHost(&host);
    pane->resize(900, 700);
    ASSERT_TRUE(ShowActive(*pane));
    for (const int id : {kIdcChStatus, kIdcChTag, kIdcChTimeOutTimer}) {
        SCOPED_TRACE(id);
        QWidget* field = W(id);
        ASSERT_TRUE(field->isEnabled());
        ASSERT_TRUE(ClickIntoField(*field)) << "the click gave it no focus";
        EXPECT_EQ(host.topic, MakeTextId(0, CCHInfoSub::kTemplateId, id));
        EXPECT_EQ(host.form, CCHInfoSub::kTemplateId);
    }
}

// The TAG edit shows the radio's letters under the active rule, erased bytes as blanks, and stores the
// letters typed back as the rule's radio codes.
TEST_F(CHInfoSubTest, TagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    for (const tag_text_cases::StoredTagCase& c : tag_text_cases::kStoredTagCases) {
        SCOPED_TRACE(c.name);
        ActiveTagCharRuleGuard rule(c.rule);
        std::copy(c.stored.begin(), c.stored.end(), &At(3, 0x30));
        ShowPane(3);
        EXPECT_EQ(Text(kIdcChTag), c.shown);
    }
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    Type(kIdcChTag, tag_text_cases::kTypedCyrillicTag);
    tag_text_cases::ExpectTypedCyrillicTagStored(&At(3, 0x30));
    EXPECT_EQ(Text(kIdcChTag), "\u042F\u0411      ");
}

struct ComboCase {
    int id;
    const char* text;
    int byte;
    int mask;
    int value;
};

TEST_F(CHInfoSubTest, EachComboStoresItsField)
{
    g_accessLevel = kAccessEngineer;
    MakePane(Radio::Mobile, 4);
    At(4, 0x01) = 2; // a time-out timer, so the penalty and release timers may be set
    ShowPane(4);
    const ComboCase cases[] = {
        {kIdcChTimeOutTimer, "10.0 min", 0x01, 0xFF, 20},
        {kIdcChPenaltyTimer, "60 sec", 0x02, 0xC0, 3},
        {kIdcChReleaseTimer, "3 sec", 0x02, 0x30, 2},
        {kIdcChVox, "2:Power ON", 0x08, 0x18, 2},
        {kIdcChLockOut, "BTLO", 0x03, 0x03, 2},
        {kIdcChLockOut, "Invert BCLO", 0x03, 0x03, 3},
        {kIdcChSqlLevel, "7", 0x0D, 0xFF, 7},
        {kIdcChScanGroup, "Group-3", 0x07, 0xFF, 2},
        {kIdcChAutoScan, "Group Scan", 0x06, 0x03, 3},
        {kIdcChAniMonitor, "Enable", 0x04, 0x20, 1},
        {kIdcChDeEmphasis, "Enable", 0x08, 0x01, 1},
        {kIdcChFlatAfRx, "Flat", 0x09, 0x20, 1},
        {kIdcChTxHpf, "Upper", 0x09, 0x02, 1},
        {kIdcChRxHpf, "Upper", 0x09, 0x08, 1},
        {kIdcChRxSpl, "Upper", 0x09, 0x04, 1},
        {kIdcChMobileMic, "D-Sub Mic", 0x08, 0x04, 1},
        {kIdcChDsubAfOutput, "Enable", 0x0A, 0x08, 1},
        {kIdcChDsubAfInputLevel, "MIC", 0x0A, 0x80, 1},
        {kIdcChAnnounce, "No.16", 0x0C, 0x9F, 0x90},
        {kIdcChAnnounce, "CH No.", 0x0C, 0x9F, 0},
        {kIdcChEncryption, "3:ON", 0x03, 0x0C, 3},
        {kIdcChTrax, "DCS", 0x04, 0x03, 1},
    };
    for (const ComboCase& test : cases) {
        Choose(test.id, test.text);
        EXPECT_EQ(Field(4, test.byte, test.mask), test.value) << test.id << " " << test.text;
        EXPECT_EQ(Text(test.id), test.text) << test.id;
    }
    // A check box stores its bit.
    C().ClickDlgButton(kIdcChPowerSaveTx);
    EXPECT_EQ(Field(4, 0x00, 0x04), 1);
    C().ClickDlgButton(kIdcChCompander);
    EXPECT_EQ(Field(4, 0x09, 0xC0), 3);
}

TEST_F(CHInfoSubTest, WideNarrowMovesTxSpl)
{
    At(2, 0x00) = 0x00; // W5
    At(2, 0x09) = 0x01; // TX SPL upper
    ShowPane(2);
    Choose(kIdcChWideNarrow, "N");
    EXPECT_EQ(Field(2, 0x00, 0x60), 2);
    EXPECT_EQ(Field(2, 0x09, 0x01), 0);
    EXPECT_EQ(Text(kIdcChTxSpl), "Lower");
    Choose(kIdcChWideNarrow, "W5");
    EXPECT_EQ(Field(2, 0x09, 0x01), 1);
    EXPECT_EQ(Text(kIdcChTxSpl), "Upper");
}

TEST_F(CHInfoSubTest, PowerHighLimitsPowerLow)
{
    Choose(kIdcChPowerLow, "L3");
    Choose(kIdcChPowerHigh, "L2");
    EXPECT_EQ(Items(kIdcChPowerLow), std::vector<std::string>{"L1"});
    EXPECT_EQ(Field(2, 0x03, 0x30), 3);
    Choose(kIdcChPowerHigh, "-");
    EXPECT_EQ(Field(2, 0x00, 0x01), 1);
    EXPECT_EQ(Field(2, 0x03, 0xC0), 3); // the level follows Power(L)
    EXPECT_EQ(Items(kIdcChPowerLow), (std::vector<std::string>{"L3", "L2", "L1"}));
    Choose(kIdcChPowerLow, "L2");
    EXPECT_EQ(Field(2, 0x03, 0xC0), 2);

    // A radio without L3: "H" is level 1, and the stored levels 0 and 1 both show "H".
    MakeAusUdMobileKind5(image->data());
    At(2, 0x00) = 0;
    At(2, 0x03) = 0x00;
    ShowPane(2);
    EXPECT_EQ(Items(kIdcChPowerHigh), (std::vector<std::string>{"H", "L2", "L1", "-"}));
    EXPECT_EQ(Text(kIdcChPowerHigh), "H");
    Choose(kIdcChPowerHigh, "H");
    EXPECT_EQ(Field(2, 0x03, 0xC0), 1);
    EXPECT_EQ(Items(kIdcChPowerLow), (std::vector<std::string>{"L2", "L1"}));
}

TEST_F(CHInfoSubTest, AniAndSignalingExcludeEachOther)
{
    image->at(0x207) = 133; // an option unit with signalling
    ShowPane(2);
    Choose(kIdcChSignalingType, "MDC1200");
    Choose(kIdcChAniType, "MDC1200");
    EXPECT_EQ(Field(2, 0x04, 0xC0), 2);
    EXPECT_EQ(Field(2, 0x0B, 0xFF), 0);
    EXPECT_EQ(Text(kIdcChSignalingType), "-------");
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChSystemNo));
    Choose(kIdcChSignalingType, "MDC1200");
    EXPECT_EQ(Field(2, 0x04, 0xC0), 0);
    EXPECT_EQ(Text(kIdcChAniType), "Disable");
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChSystemNo));

    Choose(kIdcChEncryption, "2:Power ON");
    Choose(kIdcChSignalingType, "Option");
    EXPECT_EQ(Field(2, 0x03, 0x0C), 0);
    EXPECT_EQ(Text(kIdcChEncryption), "-:OFF");
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChEncryption));
    // The detail lists every option unit system, whatever the unit offers in the grids.
    EXPECT_EQ(Items(kIdcChSystemNo), (std::vector<std::string>{"0:OFF", "1:GE-Star", "2:MDC1200", "3:DTMF"}));
}

TEST_F(CHInfoSubTest, TimeOutTimerEnablesItsTimers)
{
    Choose(kIdcChTimeOutTimer, "Disable");
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChPenaltyTimer));
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChReleaseTimer));
    Choose(kIdcChTimeOutTimer, "3.0 min");
    EXPECT_EQ(At(2, 0x01), 6);
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChPenaltyTimer));
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChReleaseTimer));
}

TEST_F(CHInfoSubTest, FlatAfTxByModelAndFirmware)
{
    // A portable has only the flat bit.
    EXPECT_EQ(Items(kIdcChFlatAfTx), (std::vector<std::string>{"Normal", "Flat"}));
    MakePane(Radio::Mobile, 2);
    EXPECT_EQ(Items(kIdcChFlatAfTx).size(), 5u);
    Choose(kIdcChFlatAfTx, "Int + Flat");
    EXPECT_EQ(Field(2, 0x09, 0x10), 1);
    EXPECT_EQ(Field(2, 0x0A, 0x06), 2);
    // With the flat bit set, the input level is not the person's to choose.
    EXPECT_FALSE(C().IsDlgItemEnabled(kIdcChDsubAfInputLevel));
    EXPECT_EQ(Text(kIdcChDsubAfInputLevel), "");
    Choose(kIdcChFlatAfTx, "Normal");
    EXPECT_EQ(Field(2, 0x0A, 0x06), 0);
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChDsubAfInputLevel));
    // Older mobile firmware has no sources.
    image->at(0x001) = 0x13;
    image->at(0x004) = 0x02;
    ShowPane(2);
    EXPECT_EQ(Items(kIdcChFlatAfTx).size(), 2u);
}

struct ToneCase {
    int id;
    const char* typed;
    int decodeKindCode[2]; // decode kind, decode code
    int encodeKindCode[2];
    int bothFlag;
    const char* decodeShown;
};

TEST_F(CHInfoSubTest, TypedSubAudioIsStoredOnBothSides)
{
    const ToneCase cases[] = {
        {kIdcChDecodeTone, "C-88.5", {1, 885}, {1, 885}, 0, "C-88.5"},
        {kIdcChDecodeTone, "D-023I", {3, 19}, {3, 19}, 0, "D-023I"},
        {kIdcChDecodeTone, "D-023B", {2, 19}, {2, 19}, 1, "D-023B"},
        {kIdcChDecodeTone, "C-300", {1, 2541}, {1, 2541}, 0, "C-254.1"},
        // The encode edit leaves the decode side alone.
        {kIdcChEncodeTone, "D-754N", {1, 2541}, {2, 492}, 0, "C-254.1"},
    };
    for (const ToneCase& test : cases) {
        Type(test.id, test.typed);
        const int decodeKind = Field(2, 0x0E, 0x0C), encodeKind = Field(2, 0x0E, 0xC0);
        EXPECT_EQ(decodeKind, test.decodeKindCode[0]) << test.typed;
        EXPECT_EQ(At(2, 0x11) | At(2, 0x12) << 8, test.decodeKindCode[1]) << test.typed;
        EXPECT_EQ(encodeKind, test.encodeKindCode[0]) << test.typed;
        EXPECT_EQ(At(2, 0x0F) | At(2, 0x10) << 8, test.encodeKindCode[1]) << test.typed;
        EXPECT_EQ(Field(2, 0x0E, 0x01), test.bothFlag) << test.typed;
        EXPECT_EQ(Text(kIdcChDecodeTone), test.decodeShown) << test.typed;
    }
}

TEST_F(CHInfoSubTest, SubAudioKeys)
{
    // Space steps the kind: none, CTCSS 67.0, DCS 023, none, on both sides.
    const char* steps[] = {"C-67.0", "D-023N", "------"};
    for (const char* shown : steps) {
        Key(kIdcChDecodeTone, Qt::Key_Space);
        EXPECT_EQ(Text(kIdcChDecodeTone), shown);
        EXPECT_EQ(Text(kIdcChEncodeTone), shown);
    }
    // F3: decode N, I, B, N; encode N and I alternate.
    Key(kIdcChDecodeTone, Qt::Key_Space);
    Key(kIdcChDecodeTone, Qt::Key_Space);
    for (const char* shown : {"D-023I", "D-023B", "D-023N"}) {
        Key(kIdcChDecodeTone, Qt::Key_F3);
        EXPECT_EQ(Text(kIdcChDecodeTone), shown);
    }
    for (const char* shown : {"D-023I", "D-023N"}) {
        Key(kIdcChEncodeTone, Qt::Key_F3);
        EXPECT_EQ(Text(kIdcChEncodeTone), shown);
    }
    // Enter on a side without a tone opens nothing (an unanswered modal run would fail the test).
    Key(kIdcChDecodeTone, Qt::Key_Space); // back to none
    const RadioImage before = *image;
    Key(kIdcChDecodeTone, Qt::Key_Return);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// The picker's list item with the text, selected.
void PickInList(ControlPane& list, const std::string& text)
{
    ComboControl* items = list.GetComboBox(kIdcPopupList);
    for (int position = 0; position < items->GetCount(); ++position)
        if (items->GetLBText(position) == text)
            list.SetDlgItemCurSel(kIdcPopupList, position);
}

TEST_F(CHInfoSubTest, EnterOpensTheTonePicker)
{
    Type(kIdcChDecodeTone, "C-88.5");
    for (int answer : {kIdCancel, kIdOk}) {
        int runs = 0;
        ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
            ++runs;
            // The picker took the focus: the edit's old text must not be stored over its choice.
            pane->OnEditKillFocus(kIdcChDecodeTone);
            PickInList(*request.controls, "100.0");
            return answer;
        });
        C().SetDlgItemText(kIdcChDecodeTone, "C-9"); // typed, not yet stored
        Key(kIdcChDecodeTone, Qt::Key_Return);
        EXPECT_EQ(runs, 1);
        const int code = answer == kIdOk ? 1000 : 885;
        EXPECT_EQ(At(2, 0x11) | At(2, 0x12) << 8, code);
        EXPECT_EQ(At(2, 0x0F) | At(2, 0x10) << 8, code); // the decode tone reaches the encode side
    }
    EXPECT_EQ(Text(kIdcChDecodeTone), "C-100.0");
}

TEST_F(CHInfoSubTest, TypedFrequencies)
{
    PutDefaultSplit(image->data(), 50); // +5 MHz
    Type(kIdcChRxFrequency, "450,125");
    EXPECT_EQ(Text(kIdcChRxFrequency), "450.12500");
    // The receive edit derives the transmit side and switches it on.
    EXPECT_EQ(Text(kIdcChTxFrequency), "455.12500");
    EXPECT_EQ(Field(2, 0x00, 0x02), 1);
    Type(kIdcChTxFrequency, "440");
    EXPECT_EQ(Text(kIdcChRxFrequency), "450.12500");
    EXPECT_EQ(Text(kIdcChTxFrequency), "440.00000");
    EXPECT_EQ(rangeMessages, 0);

    // Outside the band: the nearer edge, after message 109.
    Type(kIdcChRxFrequency, "150");
    EXPECT_EQ(rangeMessages, 1);
    EXPECT_EQ(Text(kIdcChRxFrequency), "400.00000");

    // An edit left as shown stores nothing.
    const RadioImage before = *image;
    pane->OnEditKillFocus(kIdcChRxFrequency);
    pane->OnEditKillFocus(kIdcChTxFrequency);
    pane->OnEditKillFocus(kIdcChTag);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(CHInfoSubTest, NarrowbandRuleFollowsTheClock)
{
    image->at(kPage1 + 0x05) = 0; // the rule switch on
    const std::optional<LocalTime> clocks[] = {LocalTime{2014, 1, 1, 0, 0, 0, 0}, std::nullopt,
                                               LocalTime{2012, 6, 1, 0, 0, 0, 0}};
    for (const std::optional<LocalTime>& clock : clocks) {
        SetClock(clock);
        At(2, 0x00) = 0x00; // wide
        At(2, 0x09) = 0x01; // TX SPL upper
        ShowPane(2);
        Type(kIdcChTxFrequency, "450");
        const bool ruled = !clock || clock->year >= 2013; // an unreadable clock keeps the rule
        EXPECT_EQ(Field(2, 0x00, 0x60), ruled ? 2 : 0);
        EXPECT_EQ(Field(2, 0x09, 0x01), ruled ? 0 : 1);
        EXPECT_EQ(Text(kIdcChWideNarrow), ruled ? "N" : "W5");
        // A channel the rule keeps N takes no other choice; a wide one stays open to be narrowed.
        EXPECT_EQ(C().IsDlgItemEnabled(kIdcChWideNarrow), !ruled);
        At(2, 0x00) = 0x00;
        ShowPane(2);
        EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChWideNarrow));
    }
    // In Engineer Mode the rule does not hold: N stays open.
    SetClock(LocalTime{2014, 1, 1, 0, 0, 0, 0});
    AccessLevelGuard engineer(kAccessEngineer);
    At(2, 0x00) = 0x40; // N
    ShowPane(2);
    EXPECT_TRUE(C().IsDlgItemEnabled(kIdcChWideNarrow));
}

TEST_F(CHInfoSubTest, PllReferenceChangeKeepsTheFrequency)
{
    g_accessLevel = kAccessEngineer;
    ShowPane(2);
    Type(kIdcChRxFrequency, "450.125");
    Choose(kIdcChRxPllRef, "REF 3");
    EXPECT_EQ(Field(2, 0x13, 0xF0), 2);
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kRx), 450.125, 1e-4);
    EXPECT_EQ(Text(kIdcChRxFrequency), "450.12500");
    // The transmit side keeps its stored frequency even while it is off.
    At(2, 0x00) &= ~0x02;
    ShowPane(2);
    const double tx = GetChannelFrequencyMHz(image->data(), 2, kTx);
    Choose(kIdcChTxPllRef, "REF 4");
    EXPECT_EQ(Field(2, 0x13, 0x0F), 3);
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 2, kTx), tx, 1e-4);
    EXPECT_EQ(Field(2, 0x00, 0x02), 0);
    // A reference that cannot encode it (divider 0) is refused with message 109.
    const RadioImage before = *image;
    Choose(kIdcChRxPllRef, "REF 2");
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    EXPECT_EQ(rangeMessages, 1);
    EXPECT_EQ(Text(kIdcChRxPllRef), "REF 3");
}

TEST_F(CHInfoSubTest, KeepsTheZoneListInStep)
{
    const int savedMode = g_displayMode;
    g_displayMode = 1;
    FakeZoneList zoneList;
    pane->SetZoneListSource([&zoneList]() -> HPainBaseDlg* { return &zoneList; });
    pane->ShowChannel(2);
    EXPECT_EQ(zoneList.changed, std::vector<int>{2});
    zoneList.lastRowEmpty = true;
    Choose(kIdcChVox, "3:ON");
    EXPECT_EQ(zoneList.appended.front(), 2);
    Choose(kIdcChStatus, "Not Used");
    EXPECT_GE(zoneList.cellStateUpdates, 1);
    g_displayMode = savedMode;
}

} // namespace

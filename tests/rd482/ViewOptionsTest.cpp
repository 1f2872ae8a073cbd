// The View menu's option dialogs: which Main Items the channel grid offers (labels by list kind, hidden and
// disabled boxes, only real changes toggled) and the setup types (where each choice is stored, and the
// MDC1200 system numbers reset only when the MDC1200 setup type really changes).

#include "ShellFixture.h"

#include "app/ui/ItemVisible.h"
#include "app/ui/PageTable.h"
#include "app/ui/RD482View.h"
#include "app/ui/ViewSetup.h"
#include "channel/MainItems.h"
#include "channel/SetupType.h"
#include "frame/CommandIds.h"
#include "image/ChannelRecordItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "settings/PageTestSupport.h"
#include "share/LanguageText.h"
#include "shareui/FakeProfileStore.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

constexpr int kMsgMdc1200SystemsReset = 34001;

// --- Visible ---------------------------------------------------------------------------------------------

class ItemVisibleTest : public testing::Test {
protected:
    void TearDown() override
    {
        RestoreLocalizedTables();
        // A dialog or message that ran with no responder waiting for it fails the test here and
        // does not pass unnoticed.
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Runs the dialog; the step sees the controls before OK.
    int Run(std::vector<ItemVisibleEntry>& entries, int kind, const std::function<void(ControlPane&)>& step,
            int button = kIdOk)
    {
        // The responder has to exist before DoModal, which would otherwise find nobody to answer.
        // It runs the step on the live controls and then returns the button that ends the dialog.
        // The choices come back through `entries`, which the tests look at after the run.
        ScopedModalResponder responder(ModalKind::Dialog, CItemVisible::kDialogId,
                                       [&](const ModalRequest& request) {
                                           step(*request.controls);
                                           return button;
                                       });
        CItemVisible dialog(entries, kind);
        return dialog.DoModal();
    }
};

// All entries start visible and enabled, with command ids counting up from 32785. Entry i belongs
// to box 2201 + i in the dialog, so entry 2 is box 2203.
std::vector<ItemVisibleEntry> Entries(int count)
{
    std::vector<ItemVisibleEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"Item " + std::to_string(i), true, true, 32785 + i});
    return entries;
}

TEST_F(ItemVisibleTest, OffersOneBoxPerEntryLabelledByTheListKind)
{
    std::vector<ItemVisibleEntry> entries = Entries(25);
    entries[2] = {"&Info", true, true, 32787};
    Run(entries, 1, [](ControlPane& controls) {
        // The dialog has 30 boxes. With 25 entries, 2201 to 2225 are used and 2226 to 2230 must be
        // hidden.
        for (int box = 2201; box <= 2230; ++box)
            EXPECT_EQ(controls.IsDlgItemVisible(box), box <= 2225) << box;
        // For list kind 1 the dialog replaces the menu text of this item with a label of its own,
        // while an item it has no label for, like "Item 0", keeps its text.
        EXPECT_EQ(controls.GetDlgItemText(2203), "CH Information");
        EXPECT_EQ(controls.GetDlgItemText(2201), "Item 0");
    });
    // An LTR list names every item by its menu text.
    Run(entries, 3, [](ControlPane& controls) { EXPECT_EQ(controls.GetDlgItemText(2203), "&Info"); });
}

TEST_F(ItemVisibleTest, OkWritesTheChoicesBackAndADisabledItemStaysAsItWas)
{
    std::vector<ItemVisibleEntry> entries = Entries(3);
    entries[1].enabled = false;
    entries[2].visible = false;
    Run(entries, 1, [](ControlPane& controls) {
        EXPECT_FALSE(controls.IsDlgItemEnabled(2202));
        controls.ClickDlgButton(2201); // hides item 0
        controls.ClickDlgButton(2202); // disabled: no effect
        controls.ClickDlgButton(2203); // shows item 2
    });
    EXPECT_FALSE(entries[0].visible);
    // The click on the disabled box changed nothing, so the item is still visible although its box
    // was clicked like the others.
    EXPECT_TRUE(entries[1].visible);
    EXPECT_TRUE(entries[2].visible);

    std::vector<ItemVisibleEntry> cancelled = Entries(2);
    Run(
        cancelled, 1, [](ControlPane& controls) { controls.ClickDlgButton(2201); }, kIdCancel);
    // The box was cleared before Cancel, so an entry that is still visible shows that choices are
    // written back on OK only.
    EXPECT_TRUE(cancelled[0].visible);
}

// The command's path: the items come from the Main Items menu (visibility from the table, as the check
// marks show it), and only the items whose choice changed are toggled.
TEST_F(ItemVisibleTest, TogglesOnlyTheItemsWhoseChoiceChanged)
{
    // The second column is the visibility, which is 0 for 32786 alone, and the row with -1 ends
    // the table. 32784 has no action in the menu below, so no entry may come of it.
    MainItemEntry table[] = {{32784, 1, {0, 0, 0}},
                             {32785, 1, {1, 0, 0}},
                             {32786, 0, {2, 0, 0}},
                             {32787, 1, {3, 0, 0}},
                             {-1, 0, {0, 0, 0}}};
    QMenu menu;
    menu.addAction(QStringLiteral("&Visible"))->setData(kCmdMainItemsVisible);
    menu.addSeparator();
    for (const char* text : {"&W/N", "&TAG", "&Info"}) {
        QAction* action = menu.addAction(QString::fromUtf8(text));
        // The new action is already counted here. The first text makes the menu three actions
        // long, which gives 32785 + 3 - 3 = 32785, and the last one gives 32787.
        action->setData(32785 + static_cast<int>(menu.actions().size()) - 3);
    }
    // Index 4 is "&Info": the Visible command and the separator take up 0 and 1, then come "&W/N"
    // and "&TAG".
    menu.actions()[4]->setEnabled(false);

    const std::vector<ItemVisibleEntry> entries = MainItemEntriesOfMenu(menu, table);
    // Five actions give three entries, since the Visible command itself and the separator are not
    // items to choose.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].commandId, 32785);
    EXPECT_EQ(entries[1].text, "&TAG");
    EXPECT_FALSE(entries[1].visible);
    EXPECT_FALSE(entries[2].enabled);

    ScopedModalResponder responder(ModalKind::Dialog, CItemVisible::kDialogId,
                                   [](const ModalRequest& request) {
                                       request.controls->ClickDlgButton(2201); // W/N off
                                       request.controls->ClickDlgButton(2202); // TAG on
                                       request.controls->ClickDlgButton(2202); // ... and off again: no change
                                       return static_cast<int>(kIdOk);
                                   });
    std::vector<int> toggled;
    EXPECT_EQ(RunItemVisibleDialog(entries, 1, [&](int command) { toggled.push_back(command); }), kIdOk);
    // Only W/N ended up different from how it began. TAG was clicked twice and is back at its old
    // state, so its command must not be called.
    EXPECT_EQ(toggled, std::vector<int>{32785});
}

// --- Setup Type ------------------------------------------------------------------------------------------

constexpr int kChannelsOfCapacity = 16;

// Two MDC1200 channels (one beyond the capacity), a 5-Tone channel, all on system 5.
std::unique_ptr<RadioImage> SetupTypeImage()
{
    auto image = MakeBlankImage(0x00);
    // The capacity is passed in blocks of eight channels, 16 / 8 = 2. Channels 0 to 15 exist then,
    // and index 16 is the first one beyond.
    SetMaxChannel(image->data(), kChannelsOfCapacity / 8);
    for (int channel : {0, kChannelsOfCapacity}) {
        SetChannelSignalingType(4, image->data(), channel);
        SetChannelSignalingSystem(5, image->data(), channel);
    }
    SetChannelSignalingType(2, image->data(), 1);
    SetChannelSignalingSystem(5, image->data(), 1);
    return image;
}

class ViewSetupTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }

    int Shown(int stringId) const
    {
        // Counts how often this message was recorded since the list was last cleared, so a message
        // shown twice does not pass for one.
        return static_cast<int>(
            std::count_if(hooks.messages.begin(), hooks.messages.end(),
                          [stringId](const RecordedMessage& m) { return m.stringId == stringId; }));
    }

    ScopedTestHooks hooks;
    FakeProfileStore store;
};

int SystemOf(const RadioImage& image, int channel)
{
    // Reads through the general item access, not through a counterpart of the setter used to build
    // the image.
    return GetChannelItem(channel, kChannelSignalingSystem, image.data());
}

struct SetupTypeCase {
    const char* name;
    const char* storedMdc1200; // the setting before; "" for none
    // 1072 is the button for Basic and 1073 the one for Expert.
    int clickedMdc1200Button;  // 0: untouched
    int expectedSetting;
    bool expectReset;
};

TEST_F(ViewSetupTest, ResetsTheMdc1200SystemNumbersOnlyWhenTheMdc1200SetupTypeChanges)
{
    // What counts is whether the type in force differs after OK, not whether a button was clicked:
    // Basic clicked while Basic is set resets nothing. A stored value that is neither 0 nor 1 is
    // taken as Basic, so the last case starts and ends with 0.
    const SetupTypeCase cases[] = {
        {"basic to expert", "0", 1073, 1, true},         {"expert to basic", "1", 1072, 0, true},
        {"expert untouched", "1", 0, 1, false},          {"basic clicked again", "0", 1072, 0, false},
        {"a stored 5 reads as basic", "5", 0, 0, false},
    };
    for (const SetupTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so messages and stored values left by the case before would
        // distort the counts and the starting type.
        hooks.messages.clear();
        store.values.clear();
        if (*c.storedMdc1200 != '\0')
            store.values[{"SetupType", "MDC1200"}] = c.storedMdc1200;
        auto image = SetupTypeImage();
        // A full copy, so that the cases without a reset can prove that not a single byte of the
        // image changed.
        const RadioImage before = *image;
        const int result = page_test::RunPage(&CreateViewSetupDlg, *image, [&](const ModalRequest& request) {
            const bool storedExpert = std::string(c.storedMdc1200) == "1";
            EXPECT_EQ(request.controls->IsDlgButtonChecked(storedExpert ? 1073 : 1072), kBstChecked);
            EXPECT_EQ(request.controls->IsDlgButtonChecked(storedExpert ? 1072 : 1073), kBstUnchecked);
            if (c.clickedMdc1200Button != 0)
                request.controls->ClickDlgButton(c.clickedMdc1200Button);
            return static_cast<int>(kIdOk);
        });
        EXPECT_EQ(result, kIdOk);
        EXPECT_EQ(GetMdc1200SetupType(), c.expectedSetting);
        // Channel 0 is the only MDC1200 channel within the capacity, so its system alone goes from
        // 5 to 0.
        EXPECT_EQ(SystemOf(*image, 0), c.expectReset ? 0 : 5);
        EXPECT_EQ(SystemOf(*image, 1), 5);                   // a 5-Tone channel keeps its system
        EXPECT_EQ(SystemOf(*image, kChannelsOfCapacity), 5); // beyond the capacity: not a channel
        EXPECT_EQ(Shown(kMsgMdc1200SystemsReset), c.expectReset ? 1 : 0);
        if (!c.expectReset) {
            EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
        }
    }
}

TEST_F(ViewSetupTest, FiveToneGoesIntoTheImageAndScanIntoTheSettings)
{
    auto image = SetupTypeImage();
    // Mode 2 is what the dialog shows as 5-Tone Expert. Choosing Basic, button 1070, must bring
    // the mode in the image to 0.
    Set5ToneSetupMode(image->data(), 2);
    page_test::RunPage(&CreateViewSetupDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->IsDlgButtonChecked(1071), kBstChecked); // 5-Tone Expert
        EXPECT_EQ(request.controls->IsDlgButtonChecked(1074), kBstChecked); // Scan Basic (nothing stored)
        request.controls->ClickDlgButton(1070);
        request.controls->ClickDlgButton(1075);
        return static_cast<int>(kIdOk);
    });
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 0);
    EXPECT_EQ(GetScanSetupType(), kSetupTypeExpert);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // If nothing was stored, the lookup inserts an empty string and the comparison fails.
    EXPECT_EQ((store.values[{"SetupType", "Scan"}]), "1");

    // Cancel stores nothing.
    page_test::RunPage(&CreateViewSetupDlg, *image, [](const ModalRequest& request) {
        // These are the opposites of what was just stored, so a Cancel that stored anything would
        // show in both checks below.
        request.controls->ClickDlgButton(1071);
        request.controls->ClickDlgButton(1074);
        return static_cast<int>(kIdCancel);
    });
    EXPECT_EQ(Get5ToneSetupMode(image->data()), 0);
    EXPECT_EQ(GetScanSetupType(), kSetupTypeExpert);
}

// --- The commands in the running program -----------------------------------------------------------------

class ViewOptionCommandsTest : public ShellTest {};

TEST_F(ViewOptionCommandsTest, SetupTypeRunsOnACopyAndKeepsTheDocumentsFile)
{
    ASSERT_TRUE(Start());
    // The pointer is kept across both runs of the dialog, so the checks rely on OK putting its
    // result into this same image and not replacing the image object.
    Byte* image = Document().m_pImage->data();
    SetMaxChannel(image, 1);
    SetChannelSignalingType(4, image, 0);
    SetChannelSignalingSystem(3, image, 0);
    const std::string title = Document().GetTitle();
    {
        // The block ends this responder before the next one for the same dialog is made, so the
        // two answers cannot get mixed up.
        ScopedModalResponder responder(ModalKind::Dialog, CViewSetup::kDialogId,
                                       [](const ModalRequest& request) {
                                           request.controls->ClickDlgButton(1073);
                                           return static_cast<int>(kIdCancel);
                                       });
        Frame().OnCommand(PageCommandOf(&ViewSetupTables));
    }
    // Expert was chosen but cancelled, so the system number is still the 3 set above.
    EXPECT_EQ(GetChannelItem(0, kChannelSignalingSystem, image), 3);
    // Set only after the cancelled run, so a notice shown during that run would have found no
    // answer.
    Answer(kMsgMdc1200SystemsReset, kIdOk);
    {
        ScopedModalResponder responder(ModalKind::Dialog, CViewSetup::kDialogId,
                                       [](const ModalRequest& request) {
                                           request.controls->ClickDlgButton(1073);
                                           return static_cast<int>(kIdOk);
                                       });
        Frame().OnCommand(PageCommandOf(&ViewSetupTables));
    }
    EXPECT_EQ(GetChannelItem(0, kChannelSignalingSystem, image), 0);
    EXPECT_EQ(shown[kMsgMdc1200SystemsReset], 1);
    QApplication::processEvents(); // the settings reach the disk
    EXPECT_EQ(Setting("SetupType", "MDC1200"), "1");
    // The reset changes channel data, but the document must keep the title it had before.
    EXPECT_EQ(Document().GetTitle(), title);
}

TEST_F(ViewOptionCommandsTest, VisibleIsOfferedWhileAChannelListIsShown)
{
    ASSERT_TRUE(Start());
    // The zone list has no channel grid whose items could be chosen, so the command is disabled.
    // The same frame must enable it again once the conventional list is back.
    Frame().ShowPaneSet(PaneSet::ZoneList);
    EXPECT_FALSE(Frame().IsCommandEnabled(kCmdMainItemsVisible));
    Frame().ShowPaneSet(PaneSet::Conventional);
    ASSERT_NE(Frame().MainView()->GetMainItemTable(), nullptr);
    EXPECT_TRUE(Frame().IsCommandEnabled(kCmdMainItemsVisible));
    int opened = 0;
    ScopedModalResponder responder(ModalKind::Dialog, CItemVisible::kDialogId, [&](const ModalRequest&) {
        // Counting shows that the command really opened the dialog, and once only. Cancel leaves
        // the items as they are.
        ++opened;
        return static_cast<int>(kIdCancel);
    });
    Frame().OnCommand(kCmdMainItemsVisible);
    EXPECT_EQ(opened, 1);
}

} // namespace

// The Mobile D-SUB15 dialog: port functions exclusive within a direction and between a port's two
// directions, out-of-range values, the AF output level against the aligned level, the channel switch rows
// sharing their channels, the portables' hidden page, and the printout.
#include "settings/hardware/ui/MobileDSubDlg.h"

#include "image/AlignmentItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "settings/PageTestSupport.h"
#include "share/PrintableScreen.h"
#include "support/ComboChoice.h"
#include "zone/ZoneImageFixture.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace page_test;

// Raw image position of the stored AF output level; the AF level test writes and reads this byte
// directly, so it checks the bytes and not only the accessors.
constexpr int kAfLevelAt = FlashOffset(kFlashPage1, 0x113);
// Position of the aligned level that the stored level is measured against. Only the low four bits
// count, so the level lies in 0 to 15.
constexpr int kAlignedAt = FlashOffset(0x4F, 0x1C);

// Matches the whole text of an entry, so a blank selection or a partly equal text does not count.
// It sees the list as it is now; a test that expects other ports' choices to show in it calls
// Enter first.
bool Offers(ControlPane& controls, int controlId, const std::string& text)
{
    const std::vector<std::string> texts = ComboTexts(controls, controlId);
    return std::ranges::find(texts, text) != texts.end();
}

// Stands in for the user moving to the combo, since the dialog brings a combo's list up to date
// when it gets the focus. sendEvent delivers before it returns and does not take ownership, so the
// event can live on the stack and the list can be checked on the next line.
void Enter(QWidget* combo)
{
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(combo, &focus);
}

// Runs the dialog; the responder gets both pages.
int RunDSub(RadioImage& image, const std::function<int(CMobileDSubDlg&)>& respond)
{
    // The dialog must exist before the responder, whose callback refers to it, and the responder
    // must be in place before DoModal, which would otherwise have nobody to answer it. The
    // callback's return value is the button that closes the dialog.
    CMobileDSubDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, kMobileDSubFormId,
                                   [&](const ModalRequest&) { return respond(dialog); });
    return dialog.DoModal();
}

// A KR-6100 with conventional groups 1 and 2 (numbers 0 and 1), each holding channels in slots 0, 3 and 5.
std::unique_ptr<RadioImage> MakeSwitchImage()
{
    using namespace zone_test;
    auto image = MakeZoneImage(2, 2, 3);
    WriteModelIdentity(image->data(), {0, 0, 4, 0, 3, 3});
    // Channel numbers run eight to a group: group 0 gets channels 0, 3 and 5, group 1 gets 8, 11
    // and 13. Both groups fill the same slots with different channels, so a test can tell a slot
    // kept across a group change from a channel kept.
    for (int group = 0; group < 2; ++group) {
        UseGroup(*image, group);
        for (int slot : {0, 3, 5}) {
            const int channel = group * 8 + slot;
            UseChannel(*image, channel);
            SetMember(*image, group, slot, channel);
        }
    }
    // Every row starts unused, so a test sees only the assignments it makes itself and no row
    // holds a channel by chance.
    for (const AccSwitchEntryAccessors& entry : kAccSwitchEntries) {
        entry.setGroup(image->data(), kAccSwitchNotUsed);
        entry.setChannel(image->data(), kAccSwitchNotUsed);
    }
    return image;
}

TEST(MobileDSubRules, AfLevelIsAStepFromTheAlignedLevel)
{
    // The step is stored - aligned + 8, so 8 means equal: 12 against 5 gives 15, and 0 against 5
    // gives 3. Steps outside 0 to 15 become 255, as 13 against 5 would be 16 and 5 against 16
    // would be -3.
    const struct {
        int aligned;
        int stored;
        int step;
    } toStep[] = {{5, 5, 8}, {5, 12, 15}, {5, 0, 3}, {5, 13, 255}, {5, 20, 255}, {16, 5, 255}, {0, 0, 8}};
    for (const auto& c : toStep)
        EXPECT_EQ(AfLevelToIndex(c.aligned, c.stored), c.step) << c.aligned << " " << c.stored;
    // The way back is aligned + step - 8, clamped to 0 to 15: 3 with step 0 gives -5, stored as 0,
    // and 12 with step 15 gives 19, stored as 15. Step -1, a blank combo, gives the aligned level
    // itself, clamped too, so 20 becomes 15.
    const struct {
        int aligned;
        int step;
        int stored;
    } toLevel[] = {{3, 0, 0}, {12, 15, 15}, {5, 8, 5}, {5, -1, 5}, {5, 3, 0}, {20, -1, 15}};
    for (const auto& c : toLevel)
        EXPECT_EQ(AfIndexToLevel(c.aligned, c.step), c.stored) << c.aligned << " " << c.step;
}

TEST(MobileDSubDlg, PortsOfADirectionExcludeEachOtherAndAPortIsInputOrOutput)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // Port 1 is given both directions through the setters. Loading shows both as stored; the rule
    // that a port is input or output acts only when a choice is made.
    SetAccPort1Input(image->data(), 3);  // Hook
    SetAccPort1Output(image->data(), 1); // Busy
    // Clears functions the default file may hold on these ports, which would otherwise be missing
    // from the lists checked below.
    SetAccPort2Input(image->data(), 0);
    SetAccPort3Input(image->data(), 0);
    SetAccPort6Input(image->data(), 0);
    SetAccPort5Output(image->data(), 0);
    RunDSub(*image, [](CMobileDSubDlg& dialog) {
        ControlPane& c = dialog.PortPage()->Controls();
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort1Input), "Hook");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort1Output), "Busy");
        Choose(c, kIdcAccPort3Input, "Scan");
        // The lists are checked only after Enter, because a choice on one port reaches another
        // port's list when that combo gets the focus.
        for (int other : {kIdcAccPort1Input, kIdcAccPort2Input, kIdcAccPort6Input}) {
            Enter(c.GetWidget(other));
            EXPECT_FALSE(Offers(c, other, "Scan")) << other;
        }
        Enter(c.GetWidget(kIdcAccPort1Output));
        EXPECT_TRUE(Offers(c, kIdcAccPort1Output, "Busy")); // inputs never exclude outputs
        // Going back to None releases Scan, so port 2 can offer it again.
        Choose(c, kIdcAccPort3Input, "None");
        Enter(c.GetWidget(kIdcAccPort2Input));
        EXPECT_TRUE(Offers(c, kIdcAccPort2Input, "Scan"));
        // An output other than None clears the port's input; None leaves the other side alone.
        Choose(c, kIdcAccPort1Output, "None");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort1Input), "Hook");
        Choose(c, kIdcAccPort1Output, "PA");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort1Input), "None");
        // Ports 5 and 6 have one direction only.
        Choose(c, kIdcAccPort5Output, "PTT");
        Choose(c, kIdcAccPort6Input, "Monitor");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort4Input), "None");
        EXPECT_FALSE(c.IsDlgItemVisible(kIdcAccPort5Input));
        EXPECT_FALSE(c.IsDlgItemVisible(kIdcAccPort6Output));
        return kIdOk;
    });
    // Port 1's input is 0 although Hook was loaded, because choosing PA as its output cleared it.
    // The stored outputs 6 and 7 are PA and PTT, and input 1 is Monitor.
    EXPECT_EQ(GetAccPort1Input(image->data()), 0);
    EXPECT_EQ(GetAccPort1Output(image->data()), 6);
    EXPECT_EQ(GetAccPort3Input(image->data()), 0);
    EXPECT_EQ(GetAccPort5Output(image->data()), 7);
    EXPECT_EQ(GetAccPort6Input(image->data()), 1);
}

TEST(MobileDSubDlg, StoredPortValuesOutsideTheTablesAndSharedFunctions)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // The setters bypass the dialog's exclusion, which is how two ports come to share a function.
    // Loading shows both and does not clear either.
    SetAccPort1Input(image->data(), 1); // Monitor on ports 1 and 2
    SetAccPort2Input(image->data(), 1);
    SetAccPort3Input(image->data(), 30); // out of range: None, written 0
    SetAccPort4Input(image->data(), 20); // in range, no row: blank, kept
    SetAccPort6Input(image->data(), 25);
    // Outputs have their own limit: 18 is already out of range here and opens as None, while input
    // 25 is still in range.
    SetAccPort2Output(image->data(), 18);
    RunDSub(*image, [](CMobileDSubDlg& dialog) {
        ControlPane& c = dialog.PortPage()->Controls();
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort1Input), "Monitor");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort2Input), "Monitor");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort3Input), "None");
        // A selection of -1 is a blank combo. It differs from None: blank leaves the stored value
        // alone on OK, while None writes 0.
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcAccPort4Input), -1);
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcAccPort6Input), -1);
        EXPECT_EQ(c.GetDlgItemText(kIdcAccPort2Output), "None");
        // Port 2 holds Monitor: port 1's list lacks it and shows blank, and port 1 keeps it until changed.
        Enter(c.GetWidget(kIdcAccPort1Input));
        EXPECT_FALSE(Offers(c, kIdcAccPort1Input, "Monitor"));
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcAccPort1Input), -1);
        return kIdOk;
    });
    // Port 1's combo was blank when OK was pressed, yet its 1 survives, because a blank combo
    // writes nothing. The same holds for 20 and 25, whereas 30 and 18 were shown as None and come
    // back as 0.
    EXPECT_EQ(GetAccPort1Input(image->data()), 1);
    EXPECT_EQ(GetAccPort2Input(image->data()), 1);
    EXPECT_EQ(GetAccPort3Input(image->data()), 0);
    EXPECT_EQ(GetAccPort4Input(image->data()), 20);
    EXPECT_EQ(GetAccPort6Input(image->data()), 25);
    EXPECT_EQ(GetAccPort2Output(image->data()), 0);
}

// The list closing gives the focus back to the port's combo; that lists nothing again, so the function
// picked there is the port's, shown and stored.
TEST(MobileDSubDlg, AFunctionPickedFromTheOpenListIsStored)
{
    auto image = ReadDefaultFile("default6100vc.R482");
    // If the file already held Hook, the check at the end would pass without the pick having
    // stored anything.
    ASSERT_NE(GetAccPort1Input(image->data()), 3);
    RunDSub(*image, [](CMobileDSubDlg& dialog) {
        // The window has to be shown and active for real focus changes to happen when the list
        // opens and closes; Enter alone would send only a FocusIn.
        EXPECT_TRUE(ShowActive(dialog));
        auto& combo = *static_cast<QComboBox*>(dialog.PortPage()->Controls().GetWidget(kIdcAccPort1Input));
        combo_choice::ChooseWithMouse(combo, combo.findText("Hook"));
        // Checked while the dialog is still open, so a pick lost when the focus returns is told
        // apart from one lost while storing on OK.
        EXPECT_EQ(combo.currentText().toStdString(), "Hook");
        return kIdOk;
    });
    EXPECT_EQ(GetAccPort1Input(image->data()), 3);
}

TEST(MobileDSubDlg, AfLevelShowsTheStepAndABlankLevelStoresTheAlignedOne)
{
    // One step is 0.5 dB around the aligned level: 12 against 5 is seven steps, "+3.5 dB", and 0
    // against 5 is "-2.5 dB". 13 against 5 is one step too far, so it opens blank and OK writes 5.
    // The last two rows choose the end steps, where the result is clamped to 0 and 15.
    const struct {
        int aligned;
        int stored;
        const char* shown; // "" for blank
        const char* chosen;
        int written;
    } cases[] = {
        {5, 5, " 0.0 dB", nullptr, 5},
        {5, 12, "+3.5 dB", nullptr, 12},
        {5, 0, "-2.5 dB", nullptr, 0},
        {5, 13, "", nullptr, 5},
        {5, 20, "", nullptr, 5},
        {3, 3, " 0.0 dB", "-4.0 dB", 0},
        {12, 12, " 0.0 dB", "+3.5 dB", 15},
    };
    // Each case gets a freshly read image, so a level written by one OK cannot reach the next.
    for (const auto& c : cases) {
        auto image = ReadDefaultFile("default6100ua.R482");
        (*image)[kAlignedAt] = static_cast<Byte>(0xA0 | c.aligned); // the high bits are not the level's
        (*image)[kAfLevelAt] = static_cast<Byte>(c.stored);
        RunDSub(*image, [&](CMobileDSubDlg& dialog) {
            ControlPane& p = dialog.PortPage()->Controls();
            EXPECT_EQ(p.GetDlgItemText(kIdcAfOutputLevel), c.shown) << c.stored;
            if (c.chosen != nullptr)
                Choose(p, kIdcAfOutputLevel, c.chosen);
            return kIdOk;
        });
        EXPECT_EQ((*image)[kAfLevelAt], c.written) << c.aligned << " " << c.stored;
    }
}

TEST(MobileDSubDlg, SwitchRowsShareTheirChannels)
{
    auto image = MakeSwitchImage();
    // Stored groups and slots count from 0 and the texts from 1, so group 1 with channel 3 reads
    // "Group02" and "CNV-L04". The setters let two rows hold the same slot, which the combos would
    // not allow.
    kAccSwitchEntries[1].setGroup(image->data(), 1); // rows 1 and 2 loaded with group 2, slot 4
    kAccSwitchEntries[1].setChannel(image->data(), 3);
    kAccSwitchEntries[2].setGroup(image->data(), 1);
    kAccSwitchEntries[2].setChannel(image->data(), 3);
    kAccSwitchEntries[3].setGroup(image->data(), 7); // no such group: both combos blank, kept
    kAccSwitchEntries[3].setChannel(image->data(), 5);
    RunDSub(*image, [](CMobileDSubDlg& dialog) {
        CMobileDSubPage2Dlg& page = *dialog.SwitchPage();
        ControlPane& c = page.Controls();
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchGroup0), "Not Used");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchChannel0), "Not Used");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchGroup0 + 1), "Group02");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchChannel0 + 1), "CNV-L04");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchChannel0 + 2), "CNV-L04");
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcAccSwitchGroup0 + 3), -1);
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcAccSwitchChannel0 + 3), -1);

        // Row 2 is entered first and keeps the slot; row 1 finds it taken.
        Enter(c.GetWidget(kIdcAccSwitchChannel0 + 2));
        // The order of the two Enter calls decides who loses the shared slot. Row 1 keeps its
        // group and only its channel falls to "Not Used", which is why it ends as group 1, channel
        // 255.
        Enter(c.GetWidget(kIdcAccSwitchChannel0 + 1));
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchChannel0 + 1), "Not Used");

        // Row 0 takes slot 1 of group 1; row 5 does not offer it until row 0 lets it go.
        Choose(c, kIdcAccSwitchGroup0, "Group01");
        Choose(c, kIdcAccSwitchChannel0, "CNV-L01");
        Choose(c, kIdcAccSwitchGroup0 + 5, "Group01");
        Enter(c.GetWidget(kIdcAccSwitchChannel0 + 5));
        // Group 1 has slots 1, 4 and 6. Row 0 holds slot 1, so the other two remain beside "Not
        // Used".
        EXPECT_EQ(ComboTexts(c, kIdcAccSwitchChannel0 + 5),
                  (std::vector<std::string>{"Not Used", "CNV-L04", "CNV-L06"}));
        Choose(c, kIdcAccSwitchChannel0, "Not Used");
        Enter(c.GetWidget(kIdcAccSwitchChannel0 + 5));
        EXPECT_TRUE(Offers(c, kIdcAccSwitchChannel0 + 5, "CNV-L01"));
        // Another conventional group keeps the slot of the same text.
        Choose(c, kIdcAccSwitchChannel0 + 5, "CNV-L06");
        // The slot survives because group 2 also fills slot 6 and no other row holds it there; row
        // 2 holds only that group's slot 4.
        Choose(c, kIdcAccSwitchGroup0 + 5, "Group02");
        EXPECT_EQ(c.GetDlgItemText(kIdcAccSwitchChannel0 + 5), "CNV-L06");
        // "Not Used" as the group offers only "Not Used".
        Choose(c, kIdcAccSwitchGroup0 + 6, "Not Used");
        EXPECT_EQ(ComboTexts(c, kIdcAccSwitchChannel0 + 6), std::vector<std::string>{"Not Used"});
        return kIdOk;
    });
    // Reads a row's group and channel from the image once the dialog has closed, so these checks
    // cover what OK stored; 255 stands for "Not Used".
    const auto entry = [&](int n) {
        const AccSwitchEntryAccessors& e = kAccSwitchEntries[static_cast<std::size_t>(n)];
        return std::pair{e.getGroup(image->data()), e.getChannel(image->data())};
    };
    EXPECT_EQ(entry(0), std::pair(0, 255));
    EXPECT_EQ(entry(1), std::pair(1, 255));
    EXPECT_EQ(entry(2), std::pair(1, 3));
    // Row 3 was blank throughout, and a blank row is written back unchanged, even with a group
    // that does not exist.
    EXPECT_EQ(entry(3), std::pair(7, 5));
    EXPECT_EQ(entry(5), std::pair(1, 5));
    EXPECT_EQ(entry(6), std::pair(255, 255));
}

TEST(MobileDSubDlg, PortablesSeeNothingAndOkKeepsWhatWasLoaded)
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetAccPort1Input(image->data(), 4);
    // 40 is outside the output table, so this port shows whether values are still checked when
    // nothing is visible.
    SetAccPort2Output(image->data(), 40);
    RunDSub(*image, [](CMobileDSubDlg& dialog) {
        // The casts give both pages their common base type, which the braced list needs to deduce
        // a single element type.
        for (SettingsPageDlg* page : {static_cast<SettingsPageDlg*>(dialog.PortPage()),
                                      static_cast<SettingsPageDlg*>(dialog.SwitchPage())})
            for (int id : {2001, 2101, 2107, 2116})
                EXPECT_FALSE(page->Controls().IsDlgItemVisible(id)) << id;
        return kIdOk;
    });
    // OK still goes through the hidden ports: the valid input 4 stays, but the output 40 is
    // replaced by 0, just as an out-of-range value is on a visible page.
    EXPECT_EQ(GetAccPort1Input(image->data()), 4);
    EXPECT_EQ(GetAccPort2Output(image->data()), 0);
}

TEST(MobileDSubDlg, PrintsEachPageUnderItsTabCaptionAndHeadings)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    SetAccPort1Input(image->data(), 3);
    SetAccPort1Output(image->data(), 0);
    // The dialog is printed without DoModal, so printing must not depend on it having been opened.
    CMobileDSubDlg dialog(image->data());
    PrintableScreen& screen = dialog;
    bool more = false;
    // Each call returns the next page: true starts with the port page, and the calls with false go
    // on from there. The order of the calls therefore matters, and the dialog keeps its place
    // between them.
    const std::string port = screen.GetHtml(image->data(), &more, true);
    const std::string table = screen.GetHtml(image->data(), &more, false); // the window exists by now
    EXPECT_TRUE(
        port.starts_with("<table width=\"100%\"><colgroup span=\"3\"></colgroup>\n"
                         "<tr><th colspan=\"3\">[Mobile D-SUB15 - 1(Port)]</th>\n</tr>\n"
                         "<tr><th class = \"borderless\">&nbsp;</th>\n<th>Input</th>\n<th>Output</th>\n"
                         "</tr>\n<tr><td>ACC I/O Port 1:</td>\n<td>Hook</td>\n<td>None</td>\n</tr>\n"))
        << port;
    // Port 5 has no input, so its input cell is filled with a non-breaking space and the row keeps
    // its three columns.
    EXPECT_NE(port.find("<tr><td>ACC Output Port 5:</td>\n<td>&nbsp;</td>"), std::string::npos) << port;
    EXPECT_NE(port.find("<tr><td>AF Output Level:</td>"), std::string::npos);
    EXPECT_EQ(port.find("Data Conv"), std::string::npos);
    EXPECT_TRUE(
        table.starts_with("<table width=\"100%\"><colgroup span=\"3\"></colgroup>\n"
                          "<tr><th colspan=\"3\">[Mobile D-SUB15 - 2(CH Switch Table)]</th>\n</tr>\n"
                          "<tr><th>ACC CH</th>\n<th>Group No. :(TAG)</th>\n<th>CH No. :(TAG)</th>\n</tr>\n"
                          "<tr><td>0:</td>\n<td>Not Used</td>\n<td>Not Used</td>\n</tr>\n"))
        << table;
    // There are two pages, so a third call gets this error text and not an empty string or a
    // repeated page.
    EXPECT_EQ(screen.GetHtml(image->data(), &more, false), "!!! ERROR[invalid page] !!!");
}

} // namespace

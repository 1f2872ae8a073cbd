// The Password dialog: power-on keys per model, the programming password's digits, its refusal, its
// messages and its masked print.
#include "settings/operation/ui/PasswordDlg.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/PasswordSettings.h"
#include "share/ui/SettingsDialogKeys.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// These are page numbers, not tab positions. The mouse tests turn them into a tab index with
// TabOfPage before they click.
constexpr int kPowerOnPage = 0;
constexpr int kProgrammingPage = 1;

// Runs the dialog on the image with act in the person's place: DoModal hands control to the
// responder, and the id that act returns counts as the button pressed. A refused OK asks act
// again, so a test that expects a refusal must count its calls and cancel on a later one. The
// responder refers to the dialog and is declared after it, so it goes first.
int RunPassword(RadioImage& image, const std::function<int(CPasswordDlg&)>& act)
{
    CPasswordDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, kPasswordFormId,
                                   [&](const ModalRequest&) { return act(dialog); });
    return dialog.DoModal();
}

// Each tab page has its own control pane, and kIdcPasswordEnable is used on both pages, so the
// page number decides which combo is meant. The OK button is reached through the dialog's own
// Controls() instead.
ControlPane& PageControls(CPasswordDlg& dialog, int page)
{
    return dialog.Page(page)->Controls();
}

// Counts the messages of one string id and remembers the text shown last.
struct MessageWatch {
    // Answers each watched message with OK, so the dialog under test can go on. The callback holds
    // this, so a watch must stay where it was built and not be copied or moved.
    explicit MessageWatch(int stringId)
        : responder(ModalKind::Message, stringId, [this](const ModalRequest& request) {
              ++count;
              text = request.text;
              return kIdOk;
          })
    {
    }
    // count and text stand before the responder because members are built in this order and
    // destroyed in reverse: the callback that writes them never outlives them.
    int count = 0;
    std::string text;
    ScopedModalResponder responder;
};

class PasswordDlgTest : public ::testing::Test {
protected:
    // Every test starts with the programming password off but with known digits stored. The
    // leading zeros of 00AB12 show whether the padding to six digits survives.
    void SetUp() override
    {
        image = ReadDefaultFile("default614ua.R482");
        SetProgrammingPasswordEnable(image->data(), kPasswordDisabled);
        StoreProgrammingPassword(image->data(), 0x00AB12);
    }
    // The access level is a global, so a level left behind would reach the next test.
    void TearDown() override { g_accessLevel = kAccessNormal; }

    std::unique_ptr<RadioImage> image;
};

TEST_F(PasswordDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreatePasswordDlg);
}

TEST_F(PasswordDlgTest, DigitsShowWithLeadingZerosAndOkStoresThemAgainWithTheInformation)
{
    // Enabled in the image before the dialog opens, so no choice is made in the combo and the
    // warning has no cause to appear.
    SetProgrammingPasswordEnable(image->data(), kPasswordEnabled);
    const RadioImage before = *image;
    MessageWatch warning(kStringProgrammingPasswordWarning);
    MessageWatch set(kStringProgrammingPasswordSet);
    RunPassword(*image, [](CPasswordDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, kProgrammingPage).GetDlgItemText(kIdcProgrammingPassword), "00AB12");
        return kIdOk;
    });
    EXPECT_EQ(warning.count, 0); // opening never warns
    // The confirmation belongs to OK, not to a change: the digits stored are the ones already
    // there, so the image stays equal byte for byte.
    EXPECT_EQ(set.count, 1);
    EXPECT_EQ(set.text, "Programming password have been set to 00AB12");
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// Enable with digits that cannot be stored is refused, naming the field, and nothing is written.
TEST_F(PasswordDlgTest, EnableWithoutSixHexDigitsIsRefused)
{
    const RadioImage before = *image;
    MessageWatch warning(kStringProgrammingPasswordWarning);
    MessageWatch refusal(kStringProgrammingPasswordInvalid);
    int tries = 0;
    // The callback runs twice: the first OK is refused and the second call cancels. Had the first
    // OK been taken, the result below could not be kIdCancel.
    const int result = RunPassword(*image, [&](CPasswordDlg& dialog) -> int {
        ControlPane& page = PageControls(dialog, kProgrammingPage);
        if (tries++ == 0) {
            EXPECT_FALSE(page.IsDlgItemEnabled(kIdcProgrammingPassword));
            Choose(page, kIdcPasswordEnable, "Enable");
            page.SetDlgItemText(kIdcProgrammingPassword, "12AB");
            return kIdOk; // refused: the dialog stays open
        }
        return kIdcCancelButton;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(warning.count, 1);
    EXPECT_EQ(refusal.count, 1);
    EXPECT_NE(refusal.text.find("\"Programming Password\""), std::string::npos);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// The refusal leaves the person in the field to mend, even when OK was pressed on the other tab.
TEST_F(PasswordDlgTest, RefusedDigitsTakeTheFocusBack)
{
    SetProgrammingPasswordEnable(image->data(), kPasswordEnabled);
    MessageWatch refusal(kStringProgrammingPasswordInvalid);
    int tries = 0;
    RunPassword(*image, [&](CPasswordDlg& dialog) -> int {
        // Any further round ends with Cancel instead of repeating the clicks.
        if (tries++ > 0)
            return kIdcCancelButton;
        // Qt reports a focus widget only in an active window, so the focus check below needs this.
        EXPECT_TRUE(ShowActive(dialog));
        auto* edit = qobject_cast<QLineEdit*>(
            PageControls(dialog, kProgrammingPage).GetWidget(kIdcProgrammingPassword));
        // One digit short of six, so OK has something to refuse.
        edit->setText("12AB9");
        auto* tabs = dialog.findChild<QTabBar*>();
        // Leaving the Programming tab hides the edit. The focus can return to it only if the
        // refusal also brings its page back to the front.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                          tabs->tabRect(dialog.TabOfPage(kPowerOnPage)).center());
        QWidget* ok = dialog.Controls().GetWidget(kIdOk);
        // A real click inside the callback, rather than a returned kIdOk, so the focus can be
        // examined while the dialog is still open.
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        EXPECT_EQ(refusal.count, 1);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // The whole text is selected, so the next typing replaces the refused digits.
        EXPECT_EQ(edit->selectedText(), "12AB9");
        return kIdcCancelButton;
    });
}

// Typed on the shown Programming tab: only hexadecimal digits, six at most, shown as capitals.
TEST_F(PasswordDlgTest, TypedDigitsShowAsCapitalsAndOkStoresThem)
{
    SetProgrammingPasswordEnable(image->data(), kPasswordEnabled);
    MessageWatch warning(kStringProgrammingPasswordWarning);
    MessageWatch set(kStringProgrammingPasswordSet);
    std::string shown;
    RunPassword(*image, [&shown](CPasswordDlg& dialog) {
        EXPECT_TRUE(ShowActive(dialog));
        auto* tabs = dialog.findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                          tabs->tabRect(dialog.TabOfPage(kProgrammingPage)).center());
        auto* edit = qobject_cast<QLineEdit*>(
            PageControls(dialog, kProgrammingPage).GetWidget(kIdcProgrammingPassword));
        edit->setFocus();
        // The field already holds six digits, so without the selection the typed ones would find
        // no room.
        edit->selectAll();
        // The two z are dropped, 12ab9f fills the six places and the last e no longer fits, which
        // leaves 12AB9F.
        TypeOnFocus("zz12ab9fe");
        shown = edit->text().toStdString();
        return kIdOk;
    });
    EXPECT_EQ(shown, "12AB9F");
    EXPECT_EQ(set.count, 1);
    EXPECT_EQ(ProgrammingPasswordText(image->data()), "12AB9F");
}

TEST_F(PasswordDlgTest, SwitchingOnStoresDigitsAndTurnsCloneOff)
{
    // Starts from 0 so that the 1 expected after OK is a visible change; 1 is the value that turns
    // the clone off.
    SetRadioToRadioClone(image->data(), 0);
    MessageWatch warning(kStringProgrammingPasswordWarning);
    MessageWatch set(kStringProgrammingPasswordSet);
    RunPassword(*image, [](CPasswordDlg& dialog) {
        ControlPane& page = PageControls(dialog, kProgrammingPage);
        Choose(page, kIdcPasswordEnable, "Enable");
        // Mixed case on purpose: the digits read back from the image are all capitals.
        page.SetDlgItemText(kIdcProgrammingPassword, "0f9c3E");
        return kIdOk;
    });
    EXPECT_EQ(warning.count, 1);
    EXPECT_EQ(ProgrammingPasswordText(image->data()), "0F9C3E");
    EXPECT_EQ(GetProgrammingPasswordEnable(image->data()), kPasswordEnabled);
    EXPECT_EQ(GetRadioToRadioClone(image->data()), 1);

    // Switching off leaves the clone setting alone and needs no digits.
    SetRadioToRadioClone(image->data(), 0);
    RunPassword(*image, [](CPasswordDlg& dialog) {
        ControlPane& page = PageControls(dialog, kProgrammingPage);
        Choose(page, kIdcPasswordEnable, "Disable");
        // An empty text is refused under Enable. Under Disable it passes, and the digits stored
        // earlier, 0F9C3E, stay in the image.
        page.SetDlgItemText(kIdcProgrammingPassword, "");
        return kIdOk;
    });
    EXPECT_EQ(GetProgrammingPasswordEnable(image->data()), kPasswordDisabled);
    EXPECT_EQ(GetRadioToRadioClone(image->data()), 0);
    EXPECT_EQ(ProgrammingPasswordText(image->data()), "0F9C3E");
}

TEST_F(PasswordDlgTest, ParseAcceptsExactlySixHexDigits)
{
    // Small letters are taken too, and the leading zeros count towards the six places though they
    // add nothing to the value.
    EXPECT_EQ(ParseProgrammingPassword("00ab12"), 0x00AB12);
    // The last two have the right length, so only the check of each character can reject them.
    for (const char* bad : {"", "12345", "1234567", "12G456", "12 456"})
        EXPECT_FALSE(ParseProgrammingPassword(bad).has_value()) << bad;
}

TEST_F(PasswordDlgTest, KeyListFollowsTheModelAndDisabledKeysAreKept)
{
    SetPowerOnPasswordEnable(image->data(), kPasswordDisabled);
    SetPowerOnPasswordDigit1(image->data(), 16);
    SetKeypadType(image->data(), 1);
    const RadioImage before = *image;
    RunPassword(*image, [](CPasswordDlg& dialog) {
        ControlPane& page = PageControls(dialog, kPowerOnPage);
        EXPECT_EQ(ComboTexts(page, kIdcPasswordKey1),
                  (std::vector<std::string>{"A", "B", "C", "D", "Top", "Side1", "Side2", "PTT"}));
        EXPECT_FALSE(page.IsDlgItemEnabled(kIdcPasswordKey1));
        Choose(page, kIdcPasswordEnable, "Enable");
        EXPECT_TRUE(page.IsDlgItemEnabled(kIdcPasswordKey6));
        // Switched on and back off, so the key combos were enabled for a while, yet OK must leave
        // the stored keys alone.
        Choose(page, kIdcPasswordEnable, "Disable");
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    // A mobile offers its panel keys; a digit key it lacks opens blank and is kept.
    auto mobile = ReadDefaultFile("default6200ua.R482");
    SetPowerOnPasswordEnable(mobile->data(), kPasswordEnabled);
    SetPowerOnPasswordDigit2(mobile->data(), 5);
    SetPowerOnPasswordDigit3(mobile->data(), 129);
    RunPassword(*mobile, [](CPasswordDlg& dialog) {
        ControlPane& page = PageControls(dialog, kPowerOnPage);
        EXPECT_EQ(ComboTexts(page, kIdcPasswordKey1).front(), "P1");
        // The key combos have consecutive ids, so the first id plus 1 is the second key, whose
        // stored 5 has no row here.
        EXPECT_EQ(page.GetDlgItemCurSel(kIdcPasswordKey1 + 1), -1);
        Choose(page, kIdcPasswordKey1 + 2, "DOWN");
        return kIdOk;
    });
    EXPECT_EQ(GetPowerOnPasswordDigit2(mobile->data()), 5);
    // The stored number is the row's value, not its position: DOWN replaces 129 with 134.
    EXPECT_EQ(GetPowerOnPasswordDigit3(mobile->data()), 134);
}

TEST_F(PasswordDlgTest, PrintMasksTheDigits)
{
    SetProgrammingPasswordEnable(image->data(), kPasswordEnabled);
    // Printing needs no DoModal: the dialog is only built, asked for its HTML and then released by
    // DestroyWindowForPrint.
    CPasswordDlg dialog(image->data());
    bool more = false;
    const std::string powerOn = dialog.GetHtml(image->data(), &more, true);
    // The last argument picks the section: true gave the Power ON page above, false gives the
    // Programming page.
    const std::string programming = dialog.GetHtml(image->data(), &more, false);
    EXPECT_NE(powerOn.find("[Password - 1(Power ON)]"), std::string::npos);
    EXPECT_NE(programming.find("[Password - 2(Programming)]"), std::string::npos);
    EXPECT_NE(programming.find("******"), std::string::npos);
    // Searching without the leading zeros catches the digits whether they were printed padded or
    // not.
    EXPECT_EQ(programming.find("AB12"), std::string::npos);
    dialog.DestroyWindowForPrint();
}

} // namespace

// The 5-Tone Status dialog: the labels of each page, OK storing only changed texts, and the printout's two
// sections of fifty texts.
#include "signal/fivetone/FiveToneStatus.h"
#include "signal/fivetone/ui/FiveToneStatusDlg.h"

#include "image/FiveToneItems.h"
#include "settings/PageTestSupport.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"
#include "support/TestHooks.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

// Start of text 0 in the image. Records are 16 bytes apart and a shown text fills the first 8 of
// them, so text n occupies kStatusTextsAt + 16 * n up to + 7.
constexpr int kStatusTextsAt = FlashOffset(0x11, 0);

// Runs the dialog without a person: DoModal reaches the responder, which calls act on the open
// dialog and then ends the run with answer. For OK the button is pressed first, so the dialog's
// own OK handling runs before the run ends; for Cancel the answer is just returned.
int RunStatus(RadioImage& image, int answer, const std::function<void(C5ToneStatusDlg&)>& act)
{
    // Declared before the responder, whose callback holds it by reference, so it also outlives the
    // responder.
    C5ToneStatusDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, kFiveToneStatusFormId, [&](const ModalRequest&) {
        act(dialog);
        if (answer == kIdOk)
            dialog.PressButton(kIdOk);
        return answer;
    });
    return dialog.DoModal();
}

class FiveToneStatusTest : public ::testing::Test {
protected:
    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

TEST(FiveToneStatusLabels, LastDigitOrLetterIsTheAccessKey)
{
    // number counts through all texts, row within one page of twenty. Rows 0 to 9 mark the last
    // digit; from row 10 on a letter counts from A, so row 19 gives J. Without the letters, 20 and
    // 30 would share the key 0 on one page.
    struct Case {
        int number;
        int row;
        const char* label;
    };
    for (const Case& c : {Case{0, 0, "&0"}, Case{9, 9, "&9"}, Case{20, 0, "2&0"}, Case{29, 9, "2&9"},
                          Case{10, 10, "10(&A)"}, Case{39, 19, "39(&J)"}, Case{99, 19, "99(&J)"}})
        EXPECT_EQ(Tone5StatusLabel(c.number, c.row), c.label);
}

TEST_F(FiveToneStatusTest, PagesShowTheirTextsUnderTheirLabels)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // Text 20 is row 0 of page index 1, and 99 = 4 * 20 + 19 is the last row of page index 4. Both
    // come back padded with spaces to eight characters.
    Set5ToneStatusText(image->data(), 20, "FIRE");
    Set5ToneStatusText(image->data(), 99, "LAST");
    RunStatus(*image, kIdCancel, [](C5ToneStatusDlg& dialog) {
        ControlPane& second = dialog.Page(1)->Controls();
        EXPECT_EQ(second.GetDlgItemText(kIdcStatusLabel0), "2&0");
        EXPECT_EQ(second.GetDlgItemText(kIdcStatusLabel0 + 19), "39(&J)");
        EXPECT_EQ(second.GetDlgItemText(kIdcStatusText0), "FIRE    ");
        ControlPane& last = dialog.Page(4)->Controls();
        EXPECT_EQ(last.GetDlgItemText(kIdcStatusLabel0 + 19), "99(&J)");
        EXPECT_EQ(last.GetDlgItemText(kIdcStatusText0 + 19), "LAST    ");
    });
}

TEST_F(FiveToneStatusTest, OkStoresOnlyTheChangedTexts)
{
    auto image = MakeBlankImage(0xFF); // erased records: their display form would not store back the same
    const RadioImage before = *image;
    RunStatus(*image, kIdOk, [](C5ToneStatusDlg& dialog) {
        // Page index 2 starts at text 40, so row 5 is text 45.
        dialog.Page(2)->Controls().SetDlgItemText(kIdcStatusText0 + 5, "CALL");
    });
    EXPECT_EQ(Get5ToneStatusText(image->data(), 45), "CALL    ");
    // Text 45 starts 16 * 45 = 720 bytes into the table, so changes may fall only on bytes 720 to
    // 727. The loop would also pass with no change at all; the text check above proves the write.
    for (int offset : ChangedOffsets(before, *image)) {
        EXPECT_GE(offset, kStatusTextsAt + 16 * 45);
        EXPECT_LT(offset, kStatusTextsAt + 16 * 45 + 8);
    }
}

TEST_F(FiveToneStatusTest, UntouchedOkAndCancelKeepEveryByte)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateFiveToneStatusDlg);
    auto image = ReadDefaultFile("default6200ua.R482");
    const RadioImage before = *image;
    // The edit makes this more than an untouched Cancel: a typed text must stay in the control and
    // not reach the image.
    RunStatus(*image, kIdCancel, [](C5ToneStatusDlg& dialog) {
        dialog.Page(0)->Controls().SetDlgItemText(kIdcStatusText0, "X");
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// A dialog that could create only four of its pages.
class FourPageStatusDlg : public C5ToneStatusDlg {
public:
    using C5ToneStatusDlg::C5ToneStatusDlg;

protected:
    std::vector<std::unique_ptr<SettingsPageDlg>> CreatePageList() override
    {
        auto pages = C5ToneStatusDlg::CreatePageList();
        // The slot stays in the list as a null pointer, so the page count is unchanged.
        pages[3].reset();
        return pages;
    }
};

TEST_F(FiveToneStatusTest, APageThatCannotBeCreatedEndsTheDialogAsCancel)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    const RadioImage before = *image;
    FourPageStatusDlg dialog(image->data());
    // The responder would answer OK, so a Cancel result can come only from the dialog itself.
    ScopedModalResponder responder(ModalKind::Dialog, kFiveToneStatusFormId,
                                   [](const ModalRequest&) { return kIdOk; });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgPagesNotCreated);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(FiveToneStatusTest, PrintsTwoSectionsOfFifty)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // The first and last text of each section. The split at 50 falls inside page index 2, which
    // holds 40 to 59.
    for (int n : {0, 49, 50, 99})
        Set5ToneStatusText(image->data(), n, "T" + std::to_string(n));
    auto dialog = CreateFiveToneStatusDlg(image->data(), nullptr);
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    bool more = false;
    // True starts the printout and false continues it, so the screen keeps its position between
    // calls and their order matters.
    const std::string first = screen->GetHtml(image->data(), &more, true);
    const std::string second = screen->GetHtml(image->data(), &more, false);
    EXPECT_NE(first.find("[5-Tone Status (#0-49)]"), std::string::npos) << first;
    EXPECT_NE(first.find("T0"), std::string::npos);
    EXPECT_NE(first.find("T49"), std::string::npos);
    EXPECT_EQ(first.find("T50"), std::string::npos) << "page 3 lends only its first ten to the first section";
    EXPECT_NE(second.find("[5-Tone Status (#50-99)]"), std::string::npos) << second;
    EXPECT_NE(second.find("T50"), std::string::npos);
    EXPECT_NE(second.find("T99"), std::string::npos);
    EXPECT_EQ(second.find("T49"), std::string::npos);
    // Both sections are used up, so a further call returns the error text.
    EXPECT_EQ(screen->GetHtml(image->data(), &more, false), "!!! ERROR[invalid page] !!!");
}

} // namespace

// The Vote Menu page: its built tables, the LET edit's steps, the option bits and the three-section print.
#include "settings/operation/ui/VoteMenuDlg.h"
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/VoteMenuSettings.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// The byte with the page's three options. As the tests below show, 0x80 is set when re-voting
// after TX is disabled, 0x40 is clear when voting without CTCSS is enabled, and 0x30 holds the
// vote display.
constexpr int kOptionBitsAt = FlashOffset(kFlashPage1, 0xC8);

class VoteMenuDlgTest : public ::testing::Test {
protected:
    // A fresh image for each test, so edits made in one can't reach another.
    void SetUp() override { image = ReadDefaultFile("default614ua.R482"); }
    std::unique_ptr<RadioImage> image;
};

TEST_F(VoteMenuDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateVoteMenuDlg);
}

TEST_F(VoteMenuDlgTest, TablesShowTheStoredBytes)
{
    // The option tables are filled at run time and have to be built before they are read directly.
    BuildVoteMenuTables();
    struct Case {
        const ST_DISPDATA* table;
        int value;
        const char* text;
    };
    // The RSSI rows are offset by 120, so 20 reads -100 dBm and 70 reads -50 dBm. The
    // quarter-second rows are the value times 0.25, so 255 reads 63.75 sec, with 0 written without
    // decimals. In the last table the value is the number of seconds.
    const Case cases[] = {
        {VoteFastRssiOptions, 20, "-100 dBm"},        {VoteFastRssiOptions, 70, "-50 dBm"},
        {VoteQuarterSecondOptions, 0, "0 sec"},       {VoteQuarterSecondOptions, 1, "0.25 sec"},
        {VoteQuarterSecondOptions, 4, "1.00 sec"},    {VoteQuarterSecondOptions, 40, "10.00 sec"},
        {VoteQuarterSecondOptions, 255, "63.75 sec"}, {VoteSecondOptions, 255, "255 sec"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOptionTextOrEmpty(c.table, c.value), c.text) << c.value;
    // The RSSI table ends at 70, so 71 has no row.
    EXPECT_EQ(FindOptionIndex(VoteFastRssiOptions, 71), -1);
}

TEST_F(VoteMenuDlgTest, ChoicesEditsAndBlankValues)
{
    SetFastVoteRssiLevel(image->data(), 71); // no row: blank and kept
    // The edit shows ten times the stored byte, so 25 appears as "250".
    SetVoteLetTime(image->data(), 25);
    (*image)[kOptionBitsAt] = 0x90;
    RunPage(&CreateVoteMenuDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcFastVoteRssi), -1);
        EXPECT_EQ(c.GetDlgItemText(kIdcVoteLet), "250");
        EXPECT_EQ(c.GetDlgItemText(kIdcReVoteAfterTx), "Disable");
        EXPECT_EQ(c.GetDlgItemText(kIdcVotingWithoutCtcss), "Enable");
        EXPECT_EQ(c.GetDlgItemText(kIdcVoteDisplay), "CH TAG");
        Choose(c, kIdcVoteScanStartRssi, "-50 dBm");
        c.SetDlgItemText(kIdcVoteLet, "2555");
        return kIdOk;
    });
    // A list left blank is not written on OK, so the value without a row survives.
    EXPECT_EQ(GetFastVoteRssiLevel(image->data()), 71);
    EXPECT_EQ(GetVoteScanStartRssiLevel(image->data()), 70);
    EXPECT_EQ(GetVoteLetTime(image->data()), 255); // clamped to 2550

    RunPage(&CreateVoteMenuDlg, *image, [](const ModalRequest& request) {
        request.controls->SetDlgItemText(kIdcVoteLet, "37");
        return kIdOk;
    });
    // The entry is divided by ten and the rest dropped: 37 becomes 3, which is 30 on the page.
    EXPECT_EQ(GetVoteLetTime(image->data()), 3);
}

// KR-611 has no vote display: blank, disabled, and its bits kept while the other two are rewritten.
TEST_F(VoteMenuDlgTest, Kr611LeavesVoteDisplayAlone)
{
    // Uses its own image, because the model decides whether the vote display can be set.
    auto kr611 = ReadDefaultFile("default611ua.R482");
    (*kr611)[kOptionBitsAt] = 0x30;
    RunPage(&CreateVoteMenuDlg, *kr611, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcVoteDisplay), -1);
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcVoteDisplay));
        Choose(*request.controls, kIdcReVoteAfterTx, "Disable");
        return kIdOk;
    });
    // Choosing "Disable" adds 0x80 to the 0x30 already there, giving 0xB0. The display bits come
    // through although their list was blank.
    EXPECT_EQ((*kr611)[kOptionBitsAt] & 0xF0, 0xB0);
}

TEST_F(VoteMenuDlgTest, PrintsThreeSectionsUnderTheirGroupCaptions)
{
    CVoteMenuDlg dialog(image->data());
    bool more = false;
    const std::string html = dialog.GetHtml(image->data(), &more, true);
    std::size_t at = html.find("[Vote Menu]");
    // Each search starts at the previous hit, so the test checks the order as well as the
    // presence. "msec" has to come after the Re-Vote Time caption and before Options.
    for (const char* caption : {">RSSI Level<", ">Re-Vote Time<", "msec", ">Options<"}) {
        const std::size_t next = html.find(caption, at);
        EXPECT_NE(next, std::string::npos) << caption;
        // After a missing caption the search goes on from the last one found, so one gap is
        // reported once and doesn't fail the rest.
        at = next == std::string::npos ? at : next;
    }
    EXPECT_EQ(html.find("[RSSI Level]"), std::string::npos);
    // The print was asked to create the window, so it is taken down again by hand once the text
    // has been checked.
    dialog.DestroyWindowForPrint();
}

} // namespace

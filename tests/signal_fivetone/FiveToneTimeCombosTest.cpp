// The dependent time combos of the 5-Tone Common dialog: the rows each follower lists and the value each row
// stores, for the driver values a person can pick.
#include "signal/fivetone/FiveToneTimeCombos.h"
#include "signal/fivetone/ui/FiveToneTimeCombos.h"

#include "signal/fivetone/FiveToneCommonSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Listed(const DynamicItemChangeComboBox& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i)
        texts.push_back(combo.GetLBText(i));
    return texts;
}

TEST(FiveToneTimeCombos, LeadInGapListsOnlyTimesUpToTheLastGap)
{
    BuildFiveToneCommonPage1Tables();
    LeadInToneGapTimeCombo leadIn;
    LastGapTimeCombo lastGap(&leadIn);
    leadIn.SetItemTable(LeadInToneGapTimeTable());
    ASSERT_TRUE(leadIn.SelectValue(20)); // 200 msec

    leadIn.LimitToLastGap(10); // 100 msec
    EXPECT_EQ(leadIn.GetSelectedValue(), 10);
    EXPECT_EQ(leadIn.GetCount(), 11);
    EXPECT_EQ(Listed(leadIn).back(), "100 msec");

    leadIn.LimitToLastGap(30); // raising the gap again brings the rows back and keeps the choice
    EXPECT_EQ(leadIn.GetCount(), 31);
    EXPECT_EQ(leadIn.GetSelectedValue(), 10);

    leadIn.LimitToLastGap(0);
    EXPECT_EQ(Listed(leadIn), std::vector<std::string>{"Disable"});
    EXPECT_EQ(leadIn.GetSelectedValue(), 0);

    leadIn.LimitToLastGap(-1); // a Last Gap with no selection
    EXPECT_EQ(leadIn.GetCount(), 0);
}

TEST(FiveToneTimeCombos, PeriodicRowsStandForTheTimeBeyondTheLockout)
{
    struct Case {
        int lockout;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{0, "5 sec", "75 sec"}, Case{-1, "5 sec", "75 sec"},
                          Case{75, "80 sec", "150 sec"}, Case{20, "25 sec", "95 sec"}}) {
        BuildFiveToneCommonPage3Tables();
        PeriodicANITimeCombo periodic;
        periodic.SetPeriodicTable(PeriodicAniTimeTable());
        periodic.FollowLockoutPeriod(c.lockout);
        const std::vector<std::string> texts = Listed(periodic);
        ASSERT_EQ(texts.size(), 16u) << c.lockout;
        EXPECT_EQ(texts[0], "Disable");
        EXPECT_EQ(texts[1], c.first) << c.lockout;
        EXPECT_EQ(texts[15], c.last) << c.lockout;
        for (int row = 1; row <= 15; ++row)
            EXPECT_EQ(periodic.WorkingRows()[row].value, 5 * row) << c.lockout;
        EXPECT_EQ(periodic.WorkingRows()[0].value, 0);
    }
}

TEST(FiveToneTimeCombos, LockoutPickRetargetsThePeriodicCombo)
{
    BuildFiveToneCommonPage3Tables();
    PeriodicANITimeCombo periodic;
    ANILockoutPeriodTimeCombo lockout(&periodic);
    periodic.SetPeriodicTable(PeriodicAniTimeTable());
    lockout.SetItemTable(AniLockoutPeriodTable());
    ASSERT_TRUE(lockout.SelectValue(75));
    emit lockout.activated(lockout.currentIndex());
    periodic.setCurrentIndex(periodic.findText("80 sec"));
    EXPECT_EQ(periodic.GetSelectedValue(), 5);
}

TEST(FiveToneTimeCombos, RowRulesWithoutWindows)
{
    BuildFiveToneCommonPage2Tables();
    std::vector<bool> visible;
    LimitRowsToLastGap(LastGapTimeTable(), 256, 5, visible);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), true), 6);
    EXPECT_TRUE(visible[0]);
    EXPECT_FALSE(visible[6]);
}

} // namespace

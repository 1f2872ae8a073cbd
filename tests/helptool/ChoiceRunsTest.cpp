// The run finder on small readings: choices that follow a setting's number are stated as one run with
// the ends they follow; readings that are no such run give none, so each choice keeps its own line.

#include "tools/mkhelp/ChoiceRuns.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Choices = std::vector<std::string>;
using Reading = std::map<std::string, Choices>;

// Both ends count when the step lands on them: Times(10, 20, 10, " msec") gives "10 msec" and "20
// msec". A `from` above `to` gives an empty list.
Choices Times(int from, int to, int step, const char* unit)
{
    Choices texts;
    for (int value = from; value <= to; value += step)
        texts.push_back(std::to_string(value) + unit);
    return texts;
}

// Takes its list by value, so the caller's stays as it was.
Choices With(Choices texts, const std::string& first)
{
    texts.insert(texts.begin(), first);
    return texts;
}

// What a lockout period of `lockout` seconds offers: the fifteen times after it.
Choices AfterLockout(int lockout)
{
    // A lockout of 5 gives Disable, then 10 sec to 80 sec.
    return With(Times(lockout + 5, lockout + 75, 5, " sec"), "Disable");
}

// Disable is the base list and has no number, so it is neither a position of the run nor one of
// its choices: 10 to 2550 in tens makes the 255.
TEST(ChoiceRuns, ChoicesUpToTheSettingAreOneRunFromAFixedEnd)
{
    const Reading read{{"Disable", {"Disable"}},
                       {"10 msec", With(Times(10, 10, 10, " msec"), "Disable")},
                       {"20 msec", With(Times(10, 20, 10, " msec"), "Disable")},
                       {"2550 msec", With(Times(10, 2550, 10, " msec"), "Disable")}};
    const std::vector<ChoiceRun> runs = ChoiceRunsOf(read, {"Disable"}, "Last Gap");
    // Stops the test here on another count, before runs[0] is indexed.
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_TRUE(runs[0].added);
    EXPECT_EQ(runs[0].words, "every 10 msec from 10 msec to Last Gap");
    EXPECT_EQ(runs[0].positions, (Choices{"10 msec", "20 msec", "2550 msec"}));
    EXPECT_EQ(runs[0].choices.size(), 255U);
}

TEST(ChoiceRuns, ChoicesCountedFromTheSettingAreARunAddedAndOneWithheld)
{
    // The base is lockout 0's list, 5 to 75 sec. At lockout 10 the list is 15 to 85 sec, which
    // adds 80 and 85 and withholds 5 and 10; hence one run starting at 80 and one ending at the
    // lockout itself.
    Reading read{{"Disable", AfterLockout(0)}};
    for (int lockout = 5; lockout <= 75; lockout += 5)
        read[std::to_string(lockout) + " sec"] = AfterLockout(lockout);
    const std::vector<ChoiceRun> runs = ChoiceRunsOf(read, AfterLockout(0), "ANI Lockout");
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].words, "every 5 sec from 80 sec to ANI Lockout + 75 sec");
    EXPECT_FALSE(runs[1].added);
    EXPECT_EQ(runs[1].words, "every 5 sec from 5 sec to ANI Lockout");
}

// Each reading breaks one condition of a run, and `what` names it in the failure message.
TEST(ChoiceRuns, ReadingsThatAreNoRunGiveNone)
{
    const Choices upTo10{"10 msec"};
    const Choices upTo20{"10 msec", "20 msec"};
    const struct {
        const char* what;
        Reading read;
    } cases[] = {
        {"both ends fixed: a plain condition",
         {{"10 msec", upTo20}, {"20 msec", upTo20}, {"30 msec", upTo20}}},
        {"fewer than three numbered positions", {{"10 msec", upTo10}, {"20 msec", upTo20}}},
        {"a gap in a run",
         {{"10 msec", upTo10}, {"20 msec", {"10 msec", "30 msec"}}, {"30 msec", Times(10, 30, 10, " msec")}}},
        {"a position without a number adds a numbered choice",
         {{"Off", upTo10},
          {"10 msec", upTo10},
          {"20 msec", upTo20},
          {"30 msec", Times(10, 30, 10, " msec")}}},
        {"uneven steps",
         {{"10 msec", upTo10}, {"20 msec", upTo20}, {"50 msec", {"10 msec", "20 msec", "50 msec"}}}},
    };
    // Empty means no withheld run either, though the base's Disable is in none of these readings.
    for (const auto& [what, read] : cases)
        EXPECT_TRUE(ChoiceRunsOf(read, {"Disable"}, "Last Gap").empty()) << what;
}

} // namespace

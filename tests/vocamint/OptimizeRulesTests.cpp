#include "shareui/FakeProfileStore.h"
#include "vocamint/OptimizeRules.h"
#include "vocamint/Phrase.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace optimize_rules_tests {

std::vector<std::uint8_t> RecordsOf(COptimizer& chain)
{
    std::array<std::uint8_t, CPhrase::kRecordBufferSize> buffer{};
    return {buffer.begin(), buffer.begin() + chain.WriteRecord(buffer)};
}

std::vector<std::uint8_t> CutRecord(std::uint8_t kind, std::uint8_t enable, std::uint8_t threshold,
                                    std::uint8_t percent)
{
    return {'O', 'P', 'T', ' ', 4, 0, 0, 0, kind, enable, threshold, percent};
}

const std::vector<std::uint8_t> kSoundLevelRecord = {'O', 'P', 'T', ' ', 1, 0, 0, 0, kSoundLevelKind};

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(OptimizeRules, ThresholdTextsAreUtf8AndLookUpBothWays)
{
    const std::vector<std::pair<int, std::string>> rows = {{5, "±5"},   {10, "±10"}, {15, "Standard"},
                                                           {20, "±20"}, {25, "±25"}, {30, "±30"}};
    ASSERT_EQ(CountOptionRows(kSilenceThresholdOptions), int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kSilenceThresholdOptions[i].text, rows[i].second);
        EXPECT_EQ(FindOptionValue(kSilenceThresholdOptions, rows[i].second), rows[i].first);
    }
    EXPECT_EQ(std::string("±").size(), 2u); // the UTF-8 sign, not a code-page byte pair
    EXPECT_EQ(FindOptionValue(kSilenceThresholdOptions, "\x81\x7D"
                                                        "20"),
              -1);
}

struct SavedCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> saved;
    OptimizeRules expected;
};

TEST(OptimizeRules, SavedSettingsAreReadWithFallbacksAndNeverWritten)
{
    const std::vector<SavedCase> cases = {
        {"nothing saved", {}, {false, {false, 15, 80}, {false, 15, 40}}},
        {"all saved",
         {{"SoundLevel", "1"},
          {"TopCut", "1"},
          {"EndCut", "1"},
          {"TopLevel", "5"},
          {"EndLevel", "30"},
          {"TopRec", "10"},
          {"EndRec", "90"}},
         {true, {true, 5, 10}, {true, 30, 90}}},
        {"a threshold not listed is Standard",
         {{"TopLevel", "17"}, {"EndLevel", "-1"}},
         {false, {false, 15, 80}, {false, 15, 40}}},
        {"levels outside 10-90 take the defaults",
         {{"TopRec", "9"}, {"EndRec", "91"}},
         {false, {false, 15, 80}, {false, 15, 40}}},
        {"any non-zero check state is on", {{"SoundLevel", "2"}}, {true, {false, 15, 80}, {false, 15, 40}}},
    };
    for (const SavedCase& c : cases) {
        FakeProfileStore store;
        for (const auto& [entry, value] : c.saved)
            store.values[{"Vomak", entry}] = value;
        const auto before = store.values;
        const OptimizeRules rules = ReadSavedOptimizeRules();
        EXPECT_EQ(rules.soundLevel, c.expected.soundLevel) << c.what;
        for (const auto& [got, want] :
             {std::pair{rules.topCut, c.expected.topCut}, std::pair{rules.endCut, c.expected.endCut}}) {
            EXPECT_EQ(got.on, want.on) << c.what;
            EXPECT_EQ(got.threshold, want.threshold) << c.what;
            EXPECT_EQ(got.reductionPercent, want.reductionPercent) << c.what;
        }
        EXPECT_EQ(store.values, before) << c.what;
    }
}

TEST(OptimizeRules, ChainHoldsBothCutsAlwaysAndTheSoundLevelWhenOn)
{
    auto plain = BuildOptimizerChain({false, {false, 20, 35}, {true, 5, 90}});
    EXPECT_EQ(RecordsOf(*plain),
              Joined({CutRecord(kTopCutKind, 0, 20, 35), CutRecord(kEndCutKind, 1, 5, 90)}));

    auto full = BuildOptimizerChain({true, {true, 30, 10}, {false, 15, 40}});
    EXPECT_EQ(RecordsOf(*full), Joined({kSoundLevelRecord, CutRecord(kTopCutKind, 1, 30, 10),
                                        CutRecord(kEndCutKind, 0, 15, 40)}));
    // The innermost link is an empty decorator.
    COptimizer* innermost = full.get();
    while (innermost->GetInner() != nullptr)
        innermost = innermost->GetInner();
    EXPECT_EQ(innermost->GetKind(), kNoOptimizer);

    // No list selection gives no threshold: the cut's default.
    auto unselected = BuildOptimizerChain({false, {true, -1, 50}, {true, -1, 50}});
    EXPECT_EQ(RecordsOf(*unselected),
              Joined({CutRecord(kTopCutKind, 1, 15, 50), CutRecord(kEndCutKind, 1, 15, 50)}));
}

TEST(OptimizeRules, ChainReadsBackAsTheRulesItWasBuiltFrom)
{
    const OptimizeRules built{true, {true, 25, 65}, {false, 10, 15}};
    const OptimizeRules shown = RulesOfChain(BuildOptimizerChain(built).get(), OptimizeRules{});
    EXPECT_TRUE(shown.soundLevel);
    EXPECT_TRUE(shown.topCut.on);
    EXPECT_EQ(shown.topCut.threshold, 25);
    EXPECT_EQ(shown.topCut.reductionPercent, 65);
    EXPECT_FALSE(shown.endCut.on);
    EXPECT_EQ(shown.endCut.threshold, 10);
    EXPECT_EQ(shown.endCut.reductionPercent, 15);
}

TEST(OptimizeRules, StoredChainsShowOverTheShownRules)
{
    const OptimizeRules shownBefore{true, {true, 30, 70}, {true, 30, 20}};

    // A stored phrase's chain, rebuilt from its records: a top cut with a threshold the lists lack.
    CPhrase stored;
    const auto records = CutRecord(kTopCutKind, 1, 7, 35);
    ReadOptimizerChunks(stored, records);
    const OptimizeRules shown = RulesOfChain(stored.GetChain(), shownBefore);
    EXPECT_FALSE(shown.soundLevel);
    EXPECT_TRUE(shown.topCut.on);
    EXPECT_EQ(shown.topCut.threshold, 30) << "a threshold not listed leaves the list alone";
    EXPECT_EQ(shown.topCut.reductionPercent, 35);
    EXPECT_FALSE(shown.endCut.on) << "a cut the chain lacks is cleared";
    EXPECT_EQ(shown.endCut.reductionPercent, 20);

    // A level that is no whole percent in binary (0.29 is 28.99... percent) shows as typed, as its record
    // keeps it.
    for (const int percent : {29, 57, 58})
        EXPECT_EQ(RulesOfChain(BuildOptimizerChain({false, {true, 15, percent}, {}}).get(), {})
                      .topCut.reductionPercent,
                  percent);

    const OptimizeRules none = RulesOfChain(nullptr, shownBefore);
    EXPECT_FALSE(none.soundLevel || none.topCut.on || none.endCut.on);
    EXPECT_EQ(none.topCut.reductionPercent, 70);
}

} // namespace optimize_rules_tests

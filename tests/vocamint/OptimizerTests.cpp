#include "TestSound.h"
#include "vocamint/Optimizer.h"
#include "vocamint/Phrase.h"

#include <gtest/gtest.h>

#include <vector>

namespace optimizer_tests {

using namespace test_sound;

struct LevelCase {
    const char* what;
    Samples in;
    Samples expected;
};

TEST(SoundLevelOptimizer, RaisesTheLargerSwingAndClampsToEightBits)
{
    const std::vector<LevelCase> cases = {
        {"lower swing larger", {40, 127, 180}, {1, 127, 203}},
        {"quiet phrase clamps below 0", {100, 127, 150}, {0, 123, 231}},
        {"upper swing larger", {120, 127, 160}, {97, 124, 250}},
        {"upper swing larger, wider", {110, 127, 200}, {97, 126, 252}},
        {"min 2 on the larger side", {2, 127, 130}, {2, 127, 130}},
        {"min 0 on the larger side", {0, 127, 130}, {0, 127, 130}},
        {"min 3 on the larger side is raised", {3, 127, 130}, {1, 127, 130}},
        {"max 253 on the larger side", {125, 127, 253}, {125, 127, 253}},
        {"max 255 on the larger side", {125, 127, 255}, {125, 127, 255}},
        {"every sample 127: no divisor, no change", {127, 127, 127}, {127, 127, 127}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        Samples samples = c.in;
        CSoundLevelOptimizer(nullptr).Optimize(samples);
        EXPECT_EQ(samples, c.expected) << c.what;
    }
}

// Sound starting at sample s is found at s - 3, where the 16-sample window first holds 13 loud samples.
struct TopCutCase {
    const char* what;
    std::size_t leadingSilence;
    bool noise;
    std::size_t expectedRemoved;
};

TEST(TopCutOptimizer, KeepsFourHundredSamplesBeforeTheSound)
{
    const std::vector<TopCutCase> cases = {
        {"sound found at 300", 303, false, 0},
        {"sound found at 400", 403, false, 0},
        {"sound found at 401", 404, false, 1},
        {"sound found at 1000", 1003, false, 600},
        {"quiet noise before the sound", 1003, true, 600},
        {"sound from the start", 0, false, 0},
    };
    for (const auto& c : cases) {
        Samples samples;
        c.noise ? AppendQuietNoise(samples, c.leadingSilence) : AppendSilence(samples, c.leadingSilence);
        AppendTone(samples, 4000, 60);
        const Samples before = samples;
        CTopCutOptimizer(nullptr, 1, 15, 0.8).Optimize(samples);
        ASSERT_EQ(samples.size(), before.size() - c.expectedRemoved) << c.what;
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), before.begin() + c.expectedRemoved)) << c.what;
    }
}

// Sound ending at sample e is found to end at e + 10, where the 16-sample window holds 6 loud samples.
TEST(EndCutOptimizer, EndsWithSixteenSamplesOfTheAverage)
{
    struct Case {
        std::size_t trailingSilence;
        bool changed;
    };
    for (const Case c : {Case{0, false}, Case{26, false}, Case{27, true}, Case{2000, true}}) {
        Samples samples;
        AppendTone(samples, 4000, 60);
        AppendSilence(samples, c.trailingSilence);
        const Samples before = samples;
        CEndCutOptimizer(nullptr, 1, 15, 0.4).Optimize(samples);
        if (!c.changed) {
            EXPECT_EQ(samples, before) << c.trailingSilence;
            continue;
        }
        ASSERT_EQ(samples.size(), 4000u + 10 + 16) << c.trailingSilence;
        EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 4010, before.begin()));
        EXPECT_TRUE(std::all_of(samples.end() - 16, samples.end(), [](auto s) { return s == kSilence; }));
    }
}

TEST(CutOptimizers, EmptyPhrasesWithoutSoundAndKeepDisabledOnes)
{
    struct Case {
        const char* what;
        Samples samples;
    };
    Samples silence, noise, clicks, shortTone;
    AppendSilence(silence, 8000);
    AppendQuietNoise(noise, 8000);
    AppendClicks(clicks, 8000, 40);
    AppendTone(shortTone, 79, 100);
    for (const auto& c : {Case{"silence", silence}, Case{"quiet noise", noise}, Case{"clicks", clicks},
                          Case{"79 loud samples", shortTone}}) {
        Samples top = c.samples;
        CTopCutOptimizer(nullptr, 1, 15, 0.8).Optimize(top);
        EXPECT_TRUE(top.empty()) << c.what;
        Samples end = c.samples;
        CEndCutOptimizer(nullptr, 1, 15, 0.4).Optimize(end);
        EXPECT_TRUE(end.empty()) << c.what;
        Samples disabled = c.samples;
        CTopCutOptimizer(nullptr, 0, 15, 0.8).Optimize(disabled);
        CEndCutOptimizer(nullptr, 0, 15, 0.4).Optimize(disabled);
        EXPECT_EQ(disabled, c.samples) << c.what;
    }
    Samples empty;
    CTopCutOptimizer(nullptr, 1, 15, 0.8).Optimize(empty);
    CEndCutOptimizer(nullptr, 1, 15, 0.4).Optimize(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(CutOptimizers, OutOfRangeSettingsTakeTheDefaults)
{
    struct Case {
        int threshold;
        double ratio;
        int expectedThreshold;
        double expectedTopRatio;
        double expectedEndRatio;
    };
    for (const Case c : {Case{4, 0.09, 15, 0.8, 0.4}, Case{5, 0.1, 5, 0.1, 0.1}, Case{30, 0.9, 30, 0.9, 0.9},
                         Case{31, 0.91, 15, 0.8, 0.4}}) {
        const CTopCutOptimizer top(nullptr, 1, c.threshold, c.ratio);
        const CEndCutOptimizer end(nullptr, 1, c.threshold, c.ratio);
        EXPECT_EQ(top.GetThreshold(), c.expectedThreshold);
        EXPECT_EQ(end.GetThreshold(), c.expectedThreshold);
        EXPECT_DOUBLE_EQ(top.GetRatio(), c.expectedTopRatio);
        EXPECT_DOUBLE_EQ(end.GetRatio(), c.expectedEndRatio);
    }
}

TEST(OptimizerChain, RunsInnermostFirstAndWritesItsRecordsInThatOrder)
{
    auto chain = std::make_unique<CEndCutOptimizer>(
        std::make_unique<CTopCutOptimizer>(std::make_unique<CSoundLevelOptimizer>(nullptr), 1, 20, 0.29), 0,
        10, 0.5);
    std::array<std::uint8_t, 256> buffer{};
    ASSERT_EQ(chain->WriteRecord(buffer), 33);
    const std::vector<std::uint8_t> expected = {
        'O', 'P', 'T', ' ', 1, 0, 0, 0, 1,            // sound level
        'O', 'P', 'T', ' ', 4, 0, 0, 0, 2, 1, 20, 29, // top cut: 0.29 (28.99... percent) kept as 29
        'O', 'P', 'T', ' ', 4, 0, 0, 0, 3, 0, 10, 50, // end cut
    };
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));

    // The sound level runs before the top cut: a quiet tone is raised first and then found as sound.
    Samples samples;
    AppendSilence(samples, 1003);
    AppendTone(samples, 4000, 12);
    CTopCutOptimizer top(std::make_unique<CSoundLevelOptimizer>(nullptr), 1, 15, 0.8);
    top.Optimize(samples);
    EXPECT_EQ(samples.size(), 5003u - 600);
}

TEST(OptimizerRecords, ReadBackIntoTheChainTheyDescribe)
{
    CPhrase phrase;
    const std::vector<std::uint8_t> records = {
        'O', 'P', 'T', ' ', 1,   0, 0, 0, 1,  'O', 'P',
        'T', ' ', 4,   0,   0,   0, 2, 1, 40, 95, // out of range: threshold 15, ratio 0.8
        'O', 'P', 'T', ' ', 2,   0, 0, 0, 3,  1,  // too short for a cut: adds nothing
        'O', 'P', 'T', ' ', 1,   0, 0, 0, 9,      // unknown kind: adds nothing
        'O', 'P', 'T', ' ', 4,   0, 0, 0, 3,  1,   20,
        28,  'X', 'P', 'T', ' ', 1, 0, 0, 0,  1, // not a record: reading stops
    };
    EXPECT_EQ(ReadOptimizerChunks(phrase, records), records.size() - 9);
    auto* end = dynamic_cast<CEndCutOptimizer*>(phrase.GetChain());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetThreshold(), 20);
    EXPECT_DOUBLE_EQ(end->GetRatio(), 0.28);
    auto* top = dynamic_cast<CTopCutOptimizer*>(end->GetInner());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetThreshold(), 15);
    EXPECT_DOUBLE_EQ(top->GetRatio(), 0.8);
    ASSERT_NE(top->GetInner(), nullptr);
    EXPECT_EQ(top->GetInner()->GetKind(), kSoundLevelKind);
    EXPECT_EQ(top->GetInner()->GetInner(), nullptr);
    EXPECT_EQ(phrase.GetRecords().size(), 33u);

    // A payload length running past the bytes stops the reading and leaves no chain.
    const std::vector<std::uint8_t> overlong = {'O', 'P', 'T', ' ', 0xFF, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_EQ(ReadOptimizerChunks(phrase, overlong), 0u);
    EXPECT_EQ(phrase.GetChain(), nullptr);
    EXPECT_TRUE(phrase.GetRecords().empty());
}

// A record read and written again gives back its own bytes: every percent a cut takes comes back as it
// was (58 used to become 57), and a percent the cuts refuse comes back as the cut's default.
TEST(OptimizerRecords, EveryPercentSurvivesAReadAndAWrite)
{
    for (int percent = 0; percent <= 100; ++percent) {
        const std::vector<std::uint8_t> records = {
            'O', 'P', 'T', ' ', 4, 0, 0, 0, kTopCutKind, 1, 20, static_cast<std::uint8_t>(percent),
            'O', 'P', 'T', ' ', 4, 0, 0, 0, kEndCutKind, 0, 25, static_cast<std::uint8_t>(percent),
        };
        CPhrase phrase;
        ASSERT_EQ(ReadOptimizerChunks(phrase, records), records.size());
        const auto written = phrase.GetRecords();
        ASSERT_EQ(written.size(), records.size()) << percent;
        const bool taken = percent >= 10 && percent <= 90;
        EXPECT_EQ(written[11], taken ? percent : 80) << percent;
        EXPECT_EQ(written[23], taken ? percent : 40) << percent;
        const auto* end = dynamic_cast<const CCutOptimizer*>(phrase.GetChain());
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->GetReductionPercent(), taken ? percent : 40) << "the pane shows what is stored";
    }
}

TEST(OptimizerRecords, RecordsBeyondTheBufferAreDropped)
{
    std::vector<std::uint8_t> records;
    for (int i = 0; i < 30; ++i)
        records.insert(records.end(), {'O', 'P', 'T', ' ', 1, 0, 0, 0, 1});
    CPhrase phrase;
    EXPECT_EQ(ReadOptimizerChunks(phrase, records), records.size());
    EXPECT_EQ(phrase.GetRecords().size(), 28u * 9);
    int depth = 0;
    for (COptimizer* o = phrase.GetChain(); o; o = o->GetInner())
        ++depth;
    EXPECT_EQ(depth, 28);
}

TEST(Phrase, ApplyOptimizersKeepsTheRawSamplesAndMarksAnEmptiedPhrase)
{
    CPhrase phrase;
    Samples silence;
    AppendSilence(silence, 4000);
    phrase.SetRawSamples(silence);
    phrase.SetChain(std::make_unique<CTopCutOptimizer>(nullptr, 1, 15, 0.8));
    phrase.ApplyOptimizers();
    EXPECT_TRUE(phrase.GetFinalSamples().empty());
    EXPECT_TRUE(phrase.IsPresentButEmpty());
    EXPECT_EQ(phrase.GetWaveSize(), 44u);
    EXPECT_EQ(phrase.GetRawSamples(), silence);
    EXPECT_EQ(phrase.GetRecords().size(), kCutRecordSize);
}

} // namespace optimizer_tests

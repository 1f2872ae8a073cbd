/*
 * Checks how MakeRecordingDisplay turns a phrase, a mode and a busy flag into the texts, trackbar
 * range and button states of the recording dialog, without opening that dialog. One table drives
 * the test: each row fills a fresh phrase through the helper, sets its play position, and is
 * compared field by field with the expected display.
 */
#include "vocamint/Phrase.h"
#include "vocamint/RecordingDisplay.h"

#include <gtest/gtest.h>

namespace recording_display_tests {

// A phrase as the recording dialog holds it: present but empty, then with `samples` samples.
void GiveRecordingDisplaySamples(CPhrase& phrase, std::size_t samples)
{
    // With zero samples the phrase stays as Clear(true) leaves it, so the "fresh" row covers a
    // phrase that was never given sound.
    phrase.Clear(true);
    if (samples != 0) {
        phrase.SetRawSamples(Samples(samples, 128));
        phrase.ApplyOptimizers();
    }
}

TEST(RecordingDisplay, IdleAndPlayingShowThePhraseAndWhichButtonsWork)
{
    // Sizes are 44 header bytes plus one byte per sample, so 12000 samples give 12044 bytes. Times
    // divide by 8000 samples a second: position 4000 is 0.50 sec. and length 12000 is 1.50 sec. A
    // single sample still shows 0.00 sec., yet is enough to enable Play.
    const struct {
        const char* name;
        std::size_t samples;
        int playPosition;
        RecordingMode mode;
        bool busy;
        RecordingDisplay expected;
    } cases[] = {
        {"fresh",
         0,
         0,
         RecordingMode::Idle,
         false,
         {0, "  0.00 sec.", "  0.00 sec.", "    44 bytes", 0, true, false, true, false, true}},
        {"recorded",
         12000,
         4000,
         RecordingMode::Idle,
         false,
         {4000, "  0.50 sec.", "  1.50 sec.", " 12044 bytes", 12000, true, true, true, false, true}},
        {"one sample",
         1,
         0,
         RecordingMode::Idle,
         false,
         {0, "  0.00 sec.", "  0.00 sec.", "    45 bytes", 1, true, true, true, false, true}},
        {"full",
         80000,
         80000,
         RecordingMode::Idle,
         false,
         {80000, " 10.00 sec.", " 10.00 sec.", " 80044 bytes", 80000, true, true, true, false, true}},
        {"playing",
         12000,
         2000,
         RecordingMode::Playing,
         true,
         {2000, "  0.25 sec.", "  1.50 sec.", " 12044 bytes", 12000, true, false, false, true, false}},
    };
    for (const auto& c : cases) {
        CPhrase phrase;
        GiveRecordingDisplaySamples(phrase, c.samples);
        phrase.SetPlayPosition(c.playPosition);
        const RecordingDisplay shown = MakeRecordingDisplay(phrase, c.mode, c.busy);
        const RecordingDisplay& want = c.expected;
        // The row's name goes with each mismatch, and EXPECT lets the remaining fields and rows be
        // checked after a failure.
        EXPECT_EQ(shown.position, want.position) << c.name;
        EXPECT_EQ(shown.positionText, want.positionText) << c.name;
        EXPECT_EQ(shown.lengthText, want.lengthText) << c.name;
        EXPECT_EQ(shown.sizeText, want.sizeText) << c.name;
        EXPECT_EQ(shown.trackbarMaximum, want.trackbarMaximum) << c.name;
        EXPECT_EQ(shown.trackbarEnabled, want.trackbarEnabled) << c.name;
        EXPECT_EQ(shown.playEnabled, want.playEnabled) << c.name;
        EXPECT_EQ(shown.recordEnabled, want.recordEnabled) << c.name;
        EXPECT_EQ(shown.stopEnabled, want.stopEnabled) << c.name;
        EXPECT_EQ(shown.okEnabled, want.okEnabled) << c.name;
    }
    DrainPostedCalls();
}

} // namespace recording_display_tests

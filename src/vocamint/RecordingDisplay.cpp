/*
 * Derives the texts, trackbar range and button states from the phrase, the mode and the busy flag,
 * without changing the phrase. One sample is one byte, so byte counts serve as sample counts too.
 */
#include "vocamint/RecordingDisplay.h"

#include "vocamint/Phrase.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kSamplesPerSecond = 8000.0;
// The trackbar counts in whole blocks of 8 samples while recording.
constexpr int kRecordingTrackbarMaximum = CPhrase::kRecordingLimit / 8 * 8;

std::string SecondsText(int samples)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f sec.", samples / kSamplesPerSecond);
    return text;
}

std::string BytesText(int bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6d bytes", bytes);
    return text;
}

} // namespace

RecordingDisplay MakeRecordingDisplay(const CPhrase& phrase, RecordingMode mode, bool busy)
{
    RecordingDisplay display;
    int size = 0;
    if (mode == RecordingMode::Recording) {
        display.position = phrase.GetRecordedBytes();
        display.lengthText = " --.-- sec.";
        // The final samples are not what is being recorded, so the size is worked out as the bytes
        // so far plus a wave header.
        size = phrase.GetRecordedBytes() + int(CPhrase::kWaveHeaderSize);
        display.trackbarMaximum = kRecordingTrackbarMaximum;
        display.trackbarEnabled = false;
    } else {
        display.position = phrase.GetPlayPosition();
        size = int(phrase.GetWaveSize());
        // An empty phrase has size 0, which would give -44 without the lower bound; 8044 bytes
        // give 8000 samples, shown as 1.00 sec.
        const int length = std::max(size - int(CPhrase::kWaveHeaderSize), 0);
        display.lengthText = SecondsText(length);
        display.trackbarMaximum = length;
    }
    display.positionText = SecondsText(display.position);
    display.sizeText = BytesText(size);
    // A size of exactly 44 is a header without samples, so there is nothing to play.
    display.playEnabled = !busy && size > int(CPhrase::kWaveHeaderSize);
    display.recordEnabled = !busy;
    display.stopEnabled = busy;
    display.okEnabled = !busy;
    return display;
}

#pragma once
// What the recording dialog shows for its phrase: the position, length and size texts, the trackbar and
// which buttons work. Window-free, so the rules are checked without a window.

#include <string>

class CPhrase;

enum class RecordingMode { Idle, Recording, Playing };

struct RecordingDisplay {
    int position = 0; // samples; also the trackbar's position
    std::string positionText;
    std::string lengthText;
    std::string sizeText;
    int trackbarMaximum = 0;
    bool trackbarEnabled = true;
    bool playEnabled = false;
    bool recordEnabled = true;
    bool stopEnabled = false;
    bool okEnabled = true;
};

// `busy` is set from a successful start until the phrase reports the device stopped or closed.
RecordingDisplay MakeRecordingDisplay(const CPhrase& phrase, RecordingMode mode, bool busy);

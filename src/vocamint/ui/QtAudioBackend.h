#pragma once
// The phrases' sound devices over Qt Multimedia: the default output and input device at 8-bit unsigned mono
// 8000 samples per second. Reports reach the listener from the event loop, never from inside a call.
#include "vocamint/AudioDevice.h"

class QtAudioBackend : public AudioBackend {
public:
    std::unique_ptr<AudioOutput> OpenOutput(const WaveFormat& format, AudioListener& listener,
                                            std::string& errorText) override;
    std::unique_ptr<AudioInput> OpenInput(const WaveFormat& format, AudioListener& listener,
                                          std::string& errorText) override;
};

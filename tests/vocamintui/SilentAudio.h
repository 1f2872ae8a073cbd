#pragma once
// Sound devices for window tests: the output takes every buffer and reports nothing, no input opens; or
// no device at all.

#include "vocamint/AudioDevice.h"

#include <memory>
#include <string>

namespace silent_audio {

// A sound device that takes every buffer and reports nothing.
class SilentOutput : public AudioOutput {
public:
    void Pause() override {}
    void Restart() override {}
    bool Write(std::span<const std::uint8_t>) override { return true; }
    void Reset() override {}
    std::uint64_t ProcessedBytes() const override { return 0; }
};

class SilentBackend : public AudioBackend {
public:
    std::unique_ptr<AudioOutput> OpenOutput(const WaveFormat&, AudioListener&, std::string&) override
    {
        return std::make_unique<SilentOutput>();
    }
    std::unique_ptr<AudioInput> OpenInput(const WaveFormat&, AudioListener&, std::string& errorText) override
    {
        errorText = "no input";
        return nullptr;
    }
};

// A machine without sound devices, as the window library's backend reports it.
class NoSoundDevice : public AudioBackend {
public:
    std::unique_ptr<AudioOutput> OpenOutput(const WaveFormat&, AudioListener&,
                                            std::string& errorText) override
    {
        errorText = "No sound device is available.";
        return nullptr;
    }
    std::unique_ptr<AudioInput> OpenInput(const WaveFormat&, AudioListener&, std::string& errorText) override
    {
        errorText = "No sound device is available.";
        return nullptr;
    }
};

} // namespace silent_audio

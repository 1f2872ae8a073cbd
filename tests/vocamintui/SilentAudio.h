#pragma once
// A sound device that takes every buffer and reports nothing, so playback starts and stays running until
// it is stopped; recording is refused.

#include "vocamint/AudioDevice.h"

#include <memory>
#include <string>

namespace vocamint_test {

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

} // namespace vocamint_test

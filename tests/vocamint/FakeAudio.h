#pragma once
// A sound backend for tests: its devices keep what they are given and report to the phrase only when the test
// lets them (PlayOneBuffer, Record, DeliverReturned), as a real device reports later through the event loop.

#include "TestSound.h"
#include "vocamint/AudioDevice.h"
#include "vocamint/PostedMessages.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace test_audio {

class FakeAudio : public AudioBackend {
public:
    struct Output : AudioOutput {
        FakeAudio& audio;
        AudioListener& listener;
        explicit Output(FakeAudio& a, AudioListener& l) : audio(a), listener(l) {}
        ~Output() override { audio.output = nullptr; }
        void Pause() override {}
        void Restart() override {}
        bool Write(std::span<const std::uint8_t> samples) override
        {
            queued.emplace_back(samples.begin(), samples.end());
            audio.written.push_back(samples.size());
            return true;
        }
        void Reset() override { queued.clear(); }
        std::uint64_t ProcessedBytes() const override { return played; }
        std::deque<std::vector<std::uint8_t>> queued;
        std::uint64_t played = 0;
    };
    struct Input : AudioInput {
        FakeAudio& audio;
        AudioListener& listener;
        explicit Input(FakeAudio& a, AudioListener& l) : audio(a), listener(l) {}
        ~Input() override { audio.input = nullptr; }
        bool AddBuffer(std::size_t size) override
        {
            buffers.push_back(size);
            return true;
        }
        bool Start() override { return true; }
        void Reset() override
        {
            // The buffer being filled comes back with what it holds, the others empty.
            for (std::size_t i = 0; i < buffers.size(); ++i)
                returned.push_back(i == 0 ? partial : std::vector<std::uint8_t>());
            buffers.clear();
            partial.clear();
        }
        std::uint64_t ProcessedBytes() const override { return recorded; }
        std::deque<std::size_t> buffers;
        std::vector<std::uint8_t> partial;
        std::deque<std::vector<std::uint8_t>> returned;
        std::uint64_t recorded = 0;
    };

    std::unique_ptr<AudioOutput> OpenOutput(const WaveFormat&, AudioListener& listener,
                                            std::string& errorText) override
    {
        if (!refusal.empty()) {
            errorText = refusal;
            return nullptr;
        }
        auto device = std::make_unique<Output>(*this, listener);
        output = device.get();
        return device;
    }
    std::unique_ptr<AudioInput> OpenInput(const WaveFormat&, AudioListener& listener,
                                          std::string& errorText) override
    {
        if (!refusal.empty()) {
            errorText = refusal;
            return nullptr;
        }
        auto device = std::make_unique<Input>(*this, listener);
        input = device.get();
        return device;
    }

    // The output plays its oldest buffer.
    void PlayOneBuffer()
    {
        ASSERT_TRUE(output && !output->queued.empty());
        output->played += output->queued.front().size();
        output->queued.pop_front();
        output->listener.OnOutputBufferDone();
        DrainPostedCalls();
    }
    // The input fills its oldest buffer with `count` tone samples, returning it when full.
    void Record(std::size_t count)
    {
        ASSERT_TRUE(input && !input->buffers.empty());
        test_sound::AppendTone(input->partial, count, 50);
        input->recorded += count;
        if (input->partial.size() >= input->buffers.front()) {
            input->buffers.pop_front();
            input->returned.push_back(std::move(input->partial));
            input->partial.clear();
        }
        DeliverReturned();
    }
    void DeliverReturned()
    {
        while (input && !input->returned.empty()) {
            auto buffer = std::move(input->returned.front());
            input->returned.pop_front();
            input->listener.OnInputBufferDone(std::move(buffer));
            DrainPostedCalls();
        }
    }

    Output* output = nullptr;
    Input* input = nullptr;
    std::vector<std::size_t> written;
    std::string refusal;
};

} // namespace test_audio

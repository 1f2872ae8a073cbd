#pragma once
// The sound devices a phrase plays and records on: 8-bit unsigned mono at 8000 samples per second. The
// window library builds them over the platform's audio; tests use a fake. A device reports through its
// listener on the UI thread, never from inside a call the phrase makes to it, and nothing once destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct WaveFormat;

// What a device reports to the phrase that opened it.
class AudioListener {
public:
    virtual ~AudioListener() = default;
    // A buffer given to Write has been played.
    virtual void OnOutputBufferDone() = 0;
    // A buffer given by AddBuffer came back, holding what was recorded into it (possibly nothing).
    virtual void OnInputBufferDone(std::vector<std::uint8_t> recorded) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    // Queues a copy of the samples behind those queued before; false when the device refuses them.
    virtual bool Write(std::span<const std::uint8_t> samples) = 0;
    // Drops what is queued; no further buffer is reported done.
    virtual void Reset() = 0;
    // Bytes played since the device opened.
    virtual std::uint64_t ProcessedBytes() const = 0;
};

class AudioInput {
public:
    virtual ~AudioInput() = default;
    // Hands the device an empty buffer of `size` bytes to record into.
    virtual bool AddBuffer(std::size_t size) = 0;
    virtual bool Start() = 0;
    // Stops recording and returns every buffer it holds, the partly filled one first.
    virtual void Reset() = 0;
    // Bytes recorded since the device opened.
    virtual std::uint64_t ProcessedBytes() const = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Opens the default device in the given format; null with `errorText` set when it cannot.
    virtual std::unique_ptr<AudioOutput> OpenOutput(const WaveFormat& format, AudioListener& listener,
                                                    std::string& errorText) = 0;
    virtual std::unique_ptr<AudioInput> OpenInput(const WaveFormat& format, AudioListener& listener,
                                                  std::string& errorText) = 0;
};

// The backend every phrase opens its devices on; none installed means no device opens.
void SetAudioBackend(AudioBackend* backend);
AudioBackend* GetAudioBackend();

class MessageTarget;
// Shows a device's error text, over the owner's window when there is one. Without a hook the text goes to
// standard error.
using WaveErrorHook = std::function<void(MessageTarget* owner, const std::string& text)>;
void SetWaveErrorHook(WaveErrorHook hook);
void ShowWaveError(MessageTarget* owner, const std::string& text);

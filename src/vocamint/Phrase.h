#pragma once
// One announcement phrase: 8-bit mono PCM at 8000 samples per second, held as taken from its source (raw)
// and as optimised for the radio (final), with its name, its optimiser chain and the records of the chain
// that produced the final samples. A phrase plays its final samples and records its raw samples on the
// installed audio backend, two buffers at a time, and tells its owner by posted messages (kPhraseChanged,
// kPlaybackStopped, kRecordingClosed). Device reports are re-posted to the phrase itself, so the samples
// are only touched from the UI thread's message handling.

#include "vocamint/AudioDevice.h"
#include "vocamint/Optimizer.h"
#include "vocamint/PostedMessages.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct WaveFormat {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSecond = 8000;
    std::uint32_t averageBytesPerSecond = 8000;
    std::uint16_t blockAlign = 1;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t extraSize = 18;
};

class CPhrase : public MessageTarget, private AudioListener {
public:
    static constexpr std::size_t kWaveHeaderSize = 44;
    static constexpr std::size_t kRecordBufferSize = 256;
    static constexpr int kBufferSize = 2000;
    static constexpr int kRecordingLimit = 80000;
    static constexpr const char* kSoundOnlyName = "<Sound Only>";
    // A .wav file is read whole; far more than any phrase the radio's memory can hold.
    static constexpr std::size_t kMaxWaveFileSize = 64u << 20;

    enum class WaveSaveResult { Saved, ReadOnly, Empty, WriteFailed };

    explicit CPhrase(MessageTarget* owner = nullptr) : m_owner(owner) {}
    ~CPhrase() override;

    void SetOwner(MessageTarget* owner) { m_owner = owner; }
    MessageTarget* GetOwner() const { return m_owner; }

    // Leaves the devices alone.
    void Clear(bool presentButEmpty);
    // Takes the source's samples, flags, records and name; the chain is rebuilt from the records, so the
    // copy carries the chain that produced its final samples. Devices and owner stay this phrase's own.
    void CopyFrom(const CPhrase& source);
    // Stops playback and takes the raw samples of a .wav file; the name becomes the path on success.
    bool LoadWaveFile(const std::string& path, bool notify);
    // Writes the wave image of the final samples, replacing the file only once all of it is written; the
    // name becomes the path on success.
    WaveSaveResult SaveWaveFile(const std::string& path);
    // True when the raw samples are the source's; otherwise reloads them from the file the name gives.
    bool ReloadSource();
    void CommitRawSamples();
    // Final samples + 44 when there are final samples, 44 for a present-but-empty phrase, else 0.
    std::size_t GetWaveSize() const;
    bool IsEmpty() const { return GetWaveSize() == 0; }
    // Runs the chain over a copy of the raw samples and keeps its records; a phrase without raw samples
    // keeps its final samples.
    void ApplyOptimizers();

    // Takes the raw samples from a wave image of exactly `bytes.size()` bytes; false when the image is not
    // 8-bit mono PCM at 8000 samples per second or a size in it does not fit.
    bool ParseWave(std::span<const std::uint8_t> bytes);
    // Writes the wave image of the final samples; 0 (nothing written) when it does not fit the room.
    std::size_t BuildWave(std::span<std::uint8_t> out) const;

    void SetChain(std::unique_ptr<COptimizer> chain) { m_chain = std::move(chain); }
    COptimizer* GetChain() const { return m_chain.get(); }
    std::span<const std::uint8_t> GetRecords() const
    {
        return {m_records.data(), std::size_t(m_recordCount)};
    }
    // Replaces the chain and rewrites the record buffer from it.
    void SetChainAndRecords(std::unique_ptr<COptimizer> chain);
    // Replaces the chain and renews the final samples and records from the source at once, so that what
    // is saved is what the chain makes; optimising needs no sound device. A playing phrase stops first. A
    // phrase whose source cannot be read keeps its samples and records. True when the records changed.
    bool Reoptimize(std::unique_ptr<COptimizer> chain);

    // Playback of the final samples from the play position; a present-but-empty phrase reports
    // kPlaybackStopped at once and opens no device.
    bool StartPlayback();
    void StopPlayback();
    void SetPlayPosition(int samples);
    // Records into the raw samples until StopRecording, an empty buffer, or kRecordingLimit bytes.
    bool StartRecording();
    void StopRecording();
    bool IsPlaying() const { return m_output != nullptr; }
    bool IsRecording() const { return m_input != nullptr; }
    int GetPlayPosition() const { return m_playPosition; }
    int GetStartPosition() const { return m_startPosition; }
    int GetRecordedBytes() const { return m_recordedBytes; }

    void OnUserMessage(unsigned message, std::intptr_t wParam) override;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const Samples& GetFinalSamples() const { return m_final; }
    const Samples& GetRawSamples() const { return m_raw; }
    void SetRawSamples(Samples raw) { m_raw = std::move(raw); }
    bool IsPresentButEmpty() const { return m_presentButEmpty; }
    bool IsLoaded() const { return m_loaded; }

private:
    void OnOutputBufferDone() override;
    void OnInputBufferDone(std::vector<std::uint8_t> recorded) override;
    bool OpenWaveOut();
    void CloseWaveOut();
    bool QueueNextBuffer();
    void OnPlayNext();
    bool OpenWaveIn();
    void CloseWaveIn();
    std::size_t TakeRecordedBuffer();
    void OnRecordData();
    void ReportWaveError(const std::string& text);
    void Notify(unsigned message) { PostUserMessage(m_owner, message); }

    MessageTarget* m_owner = nullptr;
    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<AudioInput> m_input;
    std::deque<std::vector<std::uint8_t>> m_returnedBuffers;
    bool m_recording = false;
    std::unique_ptr<COptimizer> m_chain;
    bool m_loaded = false;
    std::array<std::uint8_t, kRecordBufferSize> m_records{};
    int m_recordCount = 0;
    WaveFormat m_format;
    int m_startPosition = 0;
    int m_playPosition = 0;
    int m_recordedBytes = 0;
    Samples m_final;
    Samples m_raw;
    bool m_presentButEmpty = false;
    std::string m_name;
};

// Rebuilds the phrase's chain and record buffer from the optimiser records at the start of `bytes`; a
// record that would overflow the record buffer is dropped. Returns the bytes moved over.
std::size_t ReadOptimizerChunks(CPhrase& phrase, std::span<const std::uint8_t> bytes);

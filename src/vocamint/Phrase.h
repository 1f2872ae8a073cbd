#pragma once
// One announcement phrase: 8-bit mono PCM at 8000 samples per second, held as taken from its source (raw)
// and as optimised for the radio (final), with its name, its optimiser chain and the records of the chain
// that produced the final samples. Playback and recording live with the windows.

#include "vocamint/Optimizer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct WaveFormat {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSecond = 8000;
    std::uint32_t averageBytesPerSecond = 8000;
    std::uint16_t blockAlign = 1;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t extraSize = 18;
};

class CPhrase {
public:
    static constexpr std::size_t kWaveHeaderSize = 44;
    static constexpr std::size_t kRecordBufferSize = 256;
    static constexpr int kBufferSize = 2000;
    static constexpr int kRecordingLimit = 80000;
    static constexpr const char* kSoundOnlyName = "<Sound Only>";

    void Clear(bool presentButEmpty);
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

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const Samples& GetFinalSamples() const { return m_final; }
    const Samples& GetRawSamples() const { return m_raw; }
    void SetRawSamples(Samples raw) { m_raw = std::move(raw); }
    bool IsPresentButEmpty() const { return m_presentButEmpty; }
    bool IsLoaded() const { return m_loaded; }
    const WaveFormat& GetFormat() const { return m_format; }

private:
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

#pragma once
// The sound treatments a phrase passes through before it goes into the radio's small announcement memory:
// full level, and trimming the silence at its start and end. The treatments of one phrase form a chain of
// decorators run innermost first; the chain writes itself as optimiser records so that a stored phrase
// remembers how it was produced.
//
// Record layout: "OPT ", 32-bit little-endian payload length, payload. The payload is the kind byte (1 sound
// level, 2 top cut, 3 end cut); the cuts add enable, silence threshold and reduction percent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

using Samples = std::vector<std::uint8_t>;

enum OptimizerKind : std::uint8_t {
    kNoOptimizer = 0,
    kSoundLevelKind = 1,
    kTopCutKind = 2,
    kEndCutKind = 3,
};

constexpr std::size_t kRecordHeaderSize = 8;
constexpr std::size_t kSoundLevelRecordSize = kRecordHeaderSize + 1;
constexpr std::size_t kCutRecordSize = kRecordHeaderSize + 4;

class COptimizer {
public:
    virtual ~COptimizer() = default;
    // Treats the samples in place.
    virtual void Optimize(Samples& samples);
    // Appends the chain's records to the buffer, innermost first; a record that does not fit the room left
    // is dropped. Returns the bytes written.
    virtual int WriteRecord(std::span<std::uint8_t> buffer);
    virtual COptimizer* GetInner() { return nullptr; }
    virtual int GetKind() const { return kNoOptimizer; }
};

class COptimizeDecorator : public COptimizer {
public:
    explicit COptimizeDecorator(std::unique_ptr<COptimizer> inner) : m_inner(std::move(inner)) {}
    void Optimize(Samples& samples) override;
    int WriteRecord(std::span<std::uint8_t> buffer) override;
    COptimizer* GetInner() override { return m_inner.get(); }

protected:
    // Writes this optimiser's own record after the inner ones when it fits; returns the total.
    int AppendRecord(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> payload);

private:
    std::unique_ptr<COptimizer> m_inner;
};

// Raises the phrase to full swing around 127, scaled by the larger of its two swings.
class CSoundLevelOptimizer : public COptimizeDecorator {
public:
    using COptimizeDecorator::COptimizeDecorator;
    void Optimize(Samples& samples) override;
    int WriteRecord(std::span<std::uint8_t> buffer) override;
    int GetKind() const override { return kSoundLevelKind; }
};

// Settings and working band shared by the two cuts.
class CCutOptimizer : public COptimizeDecorator {
public:
    static constexpr std::uint8_t kDefaultThreshold = 15;

    int WriteRecord(std::span<std::uint8_t> buffer) override;
    int GetEnable() const { return m_enable; }
    std::uint8_t GetThreshold() const { return m_threshold; }
    double GetRatio() const { return m_ratio; }
    // The ratio as records and the pane hold it: whole percent, rounded to the nearest, so a ratio read
    // from a record gives back the same percent.
    int GetReductionPercent() const;

protected:
    CCutOptimizer(std::unique_ptr<COptimizer> inner, int enable, int threshold, double ratio,
                  double defaultRatio);
    // Sets the quiet band around the average sample; returns the average.
    std::uint8_t SetBand(const Samples& samples);
    bool IsLoud(std::uint8_t sample) const { return sample < m_bandLow || sample > m_bandHigh; }
    // The loud samples a window of `count` needs to count as sound.
    int LoudNeeded(int count) const;

private:
    int m_enable;
    std::uint8_t m_threshold;
    double m_ratio;
    std::uint8_t m_bandLow = 0;
    std::uint8_t m_bandHigh = 0;
};

// Removes the silence before the sound, keeping 400 samples (50 ms) ahead of it.
class CTopCutOptimizer : public CCutOptimizer {
public:
    static constexpr double kDefaultRatio = 0.8;
    static constexpr int kLeadKept = 400;

    CTopCutOptimizer(std::unique_ptr<COptimizer> inner, int enable, int threshold, double ratio)
        : CCutOptimizer(std::move(inner), enable, threshold, ratio, kDefaultRatio)
    {
    }
    // The optimiser a record's payload (kind first) describes; none for a payload under 4 bytes.
    static std::unique_ptr<COptimizer> FromRecord(std::unique_ptr<COptimizer> inner,
                                                  std::span<const std::uint8_t> payload);
    void Optimize(Samples& samples) override;
    int GetKind() const override { return kTopCutKind; }

    // Window test over samples n .. n + count - 1 scanned from the last: -1 when the window does not fit
    // or allows no quiet sample, 0 when it holds sound, else how far to step past its quiet part.
    int FindSilentRunReverse(const Samples& samples, std::int64_t n, int count) const;
};

// Cuts the silence after the sound down to 16 samples of the average level.
class CEndCutOptimizer : public CCutOptimizer {
public:
    static constexpr double kDefaultRatio = 0.4;
    static constexpr int kTailKept = 16;

    CEndCutOptimizer(std::unique_ptr<COptimizer> inner, int enable, int threshold, double ratio)
        : CCutOptimizer(std::move(inner), enable, threshold, ratio, kDefaultRatio)
    {
    }
    static std::unique_ptr<COptimizer> FromRecord(std::unique_ptr<COptimizer> inner,
                                                  std::span<const std::uint8_t> payload);
    void Optimize(Samples& samples) override;
    int GetKind() const override { return kEndCutKind; }

    // Window test over samples n - count .. n - 1 scanned from the first: -1 when the window does not fit
    // or allows no quiet sample, 0 when it holds sound, else how far to step back past its quiet part.
    int FindSilentRun(const Samples& samples, std::int64_t n, int count) const;
};

#include "vocamint/Optimizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kFullSwing = 127 * 127;

void PutRecordHeader(std::uint8_t* at, std::uint32_t payloadLength)
{
    std::memcpy(at, "OPT ", 4);
    for (int i = 0; i < 4; ++i)
        at[4 + i] = static_cast<std::uint8_t>(payloadLength >> (8 * i));
}

// The gain that brings the larger swing from 127 to full level; 0 when nothing is to change (a swing
// already at full level, or no swing at all).
double SoundLevelGain(const Samples& samples)
{
    const auto [minIt, maxIt] = std::minmax_element(samples.begin(), samples.end());
    const int low = *minIt;
    const int high = *maxIt;
    if (low < 255 - high)
        return (low > 2 && low != 127) ? double(kFullSwing) / (127 - low) : 0.0;
    return (high < 253 && high != 127) ? double(kFullSwing) / (high - 127) : 0.0;
}

std::uint8_t AverageSample(const Samples& samples)
{
    if (samples.empty())
        return 0;
    std::uint64_t sum = 0;
    for (std::uint8_t s : samples)
        sum += s;
    return static_cast<std::uint8_t>(sum / samples.size());
}

} // namespace

void COptimizer::Optimize(Samples&) {}

int COptimizer::WriteRecord(std::span<std::uint8_t>)
{
    return 0;
}

void COptimizeDecorator::Optimize(Samples& samples)
{
    if (m_inner)
        m_inner->Optimize(samples);
}

int COptimizeDecorator::WriteRecord(std::span<std::uint8_t> buffer)
{
    return m_inner ? m_inner->WriteRecord(buffer) : 0;
}

int COptimizeDecorator::AppendRecord(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> payload)
{
    const int written = COptimizeDecorator::WriteRecord(buffer);
    const std::size_t recordSize = kRecordHeaderSize + payload.size();
    if (buffer.size() - written < recordSize)
        return written;
    std::uint8_t* at = buffer.data() + written;
    PutRecordHeader(at, static_cast<std::uint32_t>(payload.size()));
    std::memcpy(at + kRecordHeaderSize, payload.data(), payload.size());
    return written + static_cast<int>(recordSize);
}

void CSoundLevelOptimizer::Optimize(Samples& samples)
{
    COptimizeDecorator::Optimize(samples);
    if (samples.empty())
        return;
    const double gain = SoundLevelGain(samples);
    if (gain == 0.0)
        return;
    for (std::uint8_t& s : samples) {
        if (s == 0)
            continue;
        const double level = std::floor(gain * s / 128 + 128 - gain + 0.5);
        s = static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0));
    }
}

int CSoundLevelOptimizer::WriteRecord(std::span<std::uint8_t> buffer)
{
    const std::uint8_t payload[] = {kSoundLevelKind};
    return AppendRecord(buffer, payload);
}

CCutOptimizer::CCutOptimizer(std::unique_ptr<COptimizer> inner, int enable, int threshold, double ratio,
                             double defaultRatio)
    : COptimizeDecorator(std::move(inner)), m_enable(enable),
      m_threshold(threshold >= 5 && threshold <= 30 ? static_cast<std::uint8_t>(threshold)
                                                    : kDefaultThreshold),
      m_ratio(ratio >= 0.1 && ratio <= 0.9 ? ratio : defaultRatio)
{
}

int CCutOptimizer::WriteRecord(std::span<std::uint8_t> buffer)
{
    const std::uint8_t payload[] = {static_cast<std::uint8_t>(GetKind()), static_cast<std::uint8_t>(m_enable),
                                    m_threshold, static_cast<std::uint8_t>(GetReductionPercent())};
    return AppendRecord(buffer, payload);
}

int CCutOptimizer::GetReductionPercent() const
{
    // Cutting instead would turn 0.58 (57.99... percent) into 57.
    return static_cast<int>(std::lround(m_ratio * 100));
}

std::uint8_t CCutOptimizer::SetBand(const Samples& samples)
{
    // The band wraps in 8 bits as the stored files were produced that way.
    const std::uint8_t average = AverageSample(samples);
    m_bandLow = static_cast<std::uint8_t>(average - m_threshold);
    m_bandHigh = static_cast<std::uint8_t>(average + m_threshold);
    return average;
}

int CCutOptimizer::LoudNeeded(int count) const
{
    return static_cast<int>(std::floor(count * m_ratio + 0.5));
}

namespace {

template <class Optimizer>
std::unique_ptr<COptimizer> CutFromRecord(std::unique_ptr<COptimizer> inner,
                                          std::span<const std::uint8_t> payload)
{
    if (payload.size() < 4)
        return nullptr;
    return std::make_unique<Optimizer>(std::move(inner), payload[1], payload[2], payload[3] / 100.0);
}

} // namespace

std::unique_ptr<COptimizer> CTopCutOptimizer::FromRecord(std::unique_ptr<COptimizer> inner,
                                                         std::span<const std::uint8_t> payload)
{
    return CutFromRecord<CTopCutOptimizer>(std::move(inner), payload);
}

std::unique_ptr<COptimizer> CEndCutOptimizer::FromRecord(std::unique_ptr<COptimizer> inner,
                                                         std::span<const std::uint8_t> payload)
{
    return CutFromRecord<CEndCutOptimizer>(std::move(inner), payload);
}

int CTopCutOptimizer::FindSilentRunReverse(const Samples& samples, std::int64_t n, int count) const
{
    if (n + count > static_cast<std::int64_t>(samples.size()))
        return -1;
    int loudLeft = LoudNeeded(count);
    int quietLeft = count - loudLeft;
    if (quietLeft == 0)
        return -1;
    for (std::int64_t i = n + count - 1; i >= n; --i) {
        if (IsLoud(samples[i])) {
            if (--loudLeft == 0)
                return 0;
        } else if (quietLeft == 0) {
            return static_cast<int>(i - n + 1);
        } else {
            --quietLeft;
        }
    }
    return 0; // not reached: the window holds loudLeft + quietLeft samples
}

void CTopCutOptimizer::Optimize(Samples& samples)
{
    COptimizeDecorator::Optimize(samples);
    if (GetEnable() == 0 || samples.empty())
        return;
    SetBand(samples);
    const auto size = static_cast<std::int64_t>(samples.size());
    std::int64_t n = 0;
    for (;;) {
        const int run16 = FindSilentRunReverse(samples, n, 16);
        const int run80 = FindSilentRunReverse(samples, n, 80);
        if (run16 == -1 || run80 == -1) {
            samples.clear();
            return;
        } else if (run16 > 0) {
            n += run16;
        } else if (run80 == 0) {
            break;
        } else {
            n += 1;
        }
        if (n >= size) {
            samples.clear();
            return;
        }
    }
    if (n >= kLeadKept)
        samples.erase(samples.begin(), samples.begin() + (n - kLeadKept));
}

int CEndCutOptimizer::FindSilentRun(const Samples& samples, std::int64_t n, int count) const
{
    if (n < count || n > static_cast<std::int64_t>(samples.size()))
        return -1;
    int loudLeft = LoudNeeded(count);
    int quietLeft = count - loudLeft;
    if (quietLeft == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (IsLoud(samples[n - count + i])) {
            if (--loudLeft == 0)
                return 0;
        } else if (quietLeft == 0) {
            return count - i;
        } else {
            --quietLeft;
        }
    }
    return 0; // not reached: the window holds loudLeft + quietLeft samples
}

void CEndCutOptimizer::Optimize(Samples& samples)
{
    COptimizeDecorator::Optimize(samples);
    if (GetEnable() == 0)
        return;
    const std::uint8_t average = SetBand(samples);
    auto n = static_cast<std::int64_t>(samples.size());
    for (;;) {
        const int run16 = FindSilentRun(samples, n, 16);
        const int run80 = FindSilentRun(samples, n, 80);
        if (run16 == -1 || run80 == -1) {
            samples.clear();
            return;
        } else if (run16 > 0) {
            n -= run16;
        } else if (run80 == 0) {
            break;
        } else {
            n -= 1;
        }
    }
    if (n + kTailKept >= static_cast<std::int64_t>(samples.size()))
        return;
    samples.resize(n);
    samples.insert(samples.end(), kTailKept, average);
}

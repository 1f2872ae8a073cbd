#include "vocamint/Phrase.h"

#include <cstring>

namespace {

std::uint32_t GetLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t GetLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutLe16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

bool HasTag(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kFormatMinimum = 16;
constexpr std::size_t kFormatRead = 18;

bool IsPhraseFormat(const WaveFormat& format)
{
    return format.formatTag == 1 && format.bitsPerSample == 8 && format.channels == 1 &&
           format.samplesPerSecond == 8000;
}

WaveFormat ReadFormat(const std::uint8_t* p, std::size_t size)
{
    std::uint8_t block[kFormatRead] = {};
    std::memcpy(block, p, std::min(size, kFormatRead));
    WaveFormat format;
    format.formatTag = GetLe16(block);
    format.channels = GetLe16(block + 2);
    format.samplesPerSecond = GetLe32(block + 4);
    format.averageBytesPerSecond = GetLe32(block + 8);
    format.blockAlign = GetLe16(block + 12);
    format.bitsPerSample = GetLe16(block + 14);
    format.extraSize = GetLe16(block + 16);
    return format;
}

// The optimiser a record wraps around the chain so far; the chain unchanged for a kind it does not know
// or a payload too short for its kind.
std::unique_ptr<COptimizer> WrapInRecord(std::unique_ptr<COptimizer> chain,
                                         std::span<const std::uint8_t> payload)
{
    if (payload.empty())
        return chain;
    switch (payload[0]) {
    case kSoundLevelKind:
        return std::make_unique<CSoundLevelOptimizer>(std::move(chain));
    case kTopCutKind:
    case kEndCutKind: {
        if (payload.size() < 4)
            return chain;
        return payload[0] == kTopCutKind ? CTopCutOptimizer::FromRecord(std::move(chain), payload)
                                         : CEndCutOptimizer::FromRecord(std::move(chain), payload);
    }
    default:
        return chain;
    }
}

std::size_t RecordSizeOf(int kind)
{
    return kind == kSoundLevelKind ? kSoundLevelRecordSize : kCutRecordSize;
}

} // namespace

void CPhrase::Clear(bool presentButEmpty)
{
    m_final.clear();
    m_raw.clear();
    m_loaded = false;
    m_presentButEmpty = presentButEmpty;
    m_records.fill(0);
    m_recordCount = 0;
    m_chain.reset();
    m_name.clear();
    m_startPosition = 0;
    m_playPosition = 0;
    m_recordedBytes = 0;
}

void CPhrase::CommitRawSamples()
{
    m_final = std::move(m_raw);
    m_raw.clear();
}

std::size_t CPhrase::GetWaveSize() const
{
    if (!m_final.empty())
        return m_final.size() + kWaveHeaderSize;
    return m_presentButEmpty ? kWaveHeaderSize : 0;
}

void CPhrase::SetChainAndRecords(std::unique_ptr<COptimizer> chain)
{
    m_chain = std::move(chain);
    m_records.fill(0);
    m_recordCount = m_chain ? m_chain->WriteRecord(m_records) : 0;
}

void CPhrase::ApplyOptimizers()
{
    if (m_presentButEmpty)
        m_final.clear();
    if (!m_raw.empty()) {
        m_final = m_raw;
        m_records.fill(0);
        m_recordCount = 0;
        if (m_chain) {
            m_chain->Optimize(m_final);
            m_recordCount = m_chain->WriteRecord(m_records);
        }
        if (m_final.empty())
            m_presentButEmpty = true;
    }
    if (!m_final.empty())
        m_playPosition = 0;
    m_startPosition = 0;
}

bool CPhrase::ParseWave(std::span<const std::uint8_t> bytes)
{
    m_loaded = false;
    m_presentButEmpty = false;
    const std::uint64_t length = bytes.size();
    if (length < 12 || !HasTag(bytes.data(), "RIFF") ||
        std::uint64_t(GetLe32(bytes.data() + 4)) + 8 != length || !HasTag(bytes.data() + 8, "WAVE"))
        return false;
    bool formatSeen = false;
    WaveFormat format;
    std::uint64_t at = 12;
    while (at < length) {
        if (length - at < kChunkHeaderSize)
            return false;
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint64_t size = GetLe32(chunk + 4);
        const std::uint64_t left = length - at - kChunkHeaderSize;
        if (size > left)
            return false;
        const std::uint8_t* content = chunk + kChunkHeaderSize;
        if (HasTag(chunk, "fmt ")) {
            if (size < kFormatMinimum)
                return false;
            format = ReadFormat(content, size);
            if (!IsPhraseFormat(format))
                return false;
            formatSeen = true;
        } else if (HasTag(chunk, "data")) {
            if (!formatSeen)
                return false;
            m_format = format;
            m_raw.assign(content, content + size);
            m_presentButEmpty = m_raw.empty();
            m_playPosition = 0;
            m_startPosition = 0;
            return true;
        }
        at += kChunkHeaderSize + size;
    }
    return false;
}

std::size_t CPhrase::BuildWave(std::span<std::uint8_t> out) const
{
    const std::size_t total = kWaveHeaderSize + m_final.size();
    if (out.size() < total)
        return 0;
    std::uint8_t* p = out.data();
    const auto samples = static_cast<std::uint32_t>(m_final.size());
    std::memcpy(p, "RIFF", 4);
    PutLe32(p + 4, samples + 36);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    PutLe32(p + 16, 16);
    PutLe16(p + 20, m_format.formatTag);
    PutLe16(p + 22, m_format.channels);
    PutLe32(p + 24, m_format.samplesPerSecond);
    PutLe32(p + 28, m_format.averageBytesPerSecond);
    PutLe16(p + 32, m_format.blockAlign);
    PutLe16(p + 34, m_format.bitsPerSample);
    std::memcpy(p + 36, "data", 4);
    PutLe32(p + 40, samples);
    std::copy(m_final.begin(), m_final.end(), p + kWaveHeaderSize);
    return total;
}

std::size_t ReadOptimizerChunks(CPhrase& phrase, std::span<const std::uint8_t> bytes)
{
    std::unique_ptr<COptimizer> chain;
    std::size_t recordBytes = 0;
    std::uint64_t at = 0;
    while (bytes.size() - at > kRecordHeaderSize) {
        const std::uint8_t* record = bytes.data() + at;
        const std::uint64_t payloadLength = GetLe32(record + 4);
        if (!HasTag(record, "OPT ") || payloadLength + kRecordHeaderSize > bytes.size() - at)
            break;
        const std::span<const std::uint8_t> payload(record + kRecordHeaderSize, payloadLength);
        // Records beyond the phrase's record buffer are dropped, so the chain matches the records it keeps.
        if (!payload.empty() && recordBytes + RecordSizeOf(payload[0]) <= CPhrase::kRecordBufferSize) {
            const COptimizer* before = chain.get();
            chain = WrapInRecord(std::move(chain), payload);
            if (chain.get() != before)
                recordBytes += RecordSizeOf(payload[0]);
        }
        at += kRecordHeaderSize + payloadLength;
    }
    phrase.SetChainAndRecords(std::move(chain));
    return at;
}

#include "vocamint/Phrase.h"

#include "core/FileSafety.h"
#include "vocamint/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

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

CPhrase::~CPhrase()
{
    m_output.reset();
    m_input.reset();
}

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

void CPhrase::CopyFrom(const CPhrase& source)
{
    Clear(false);
    m_format = source.m_format;
    m_loaded = source.m_loaded;
    m_presentButEmpty = source.m_presentButEmpty;
    m_final = source.m_final;
    m_raw = source.m_raw;
    m_name = source.m_name;
    ReadOptimizerChunks(*this, source.GetRecords());
}

bool CPhrase::LoadWaveFile(const std::string& path, bool notify)
{
    const auto bytes = ReadRegularFile(path, kMaxWaveFileSize);
    if (!bytes)
        return false;
    m_loaded = ParseWave(*bytes);
    if (m_loaded) {
        m_name = path;
        if (notify)
            Notify(kPhraseChanged);
    }
    return m_loaded;
}

CPhrase::WaveSaveResult CPhrase::SaveWaveFile(const std::string& path)
{
    if (IsEmpty())
        return WaveSaveResult::Empty;
    std::vector<std::uint8_t> image(GetWaveSize());
    BuildWave(image);
    const ByteRun run{image.data(), image.size()};
    switch (WriteFileAtomically(path, std::span(&run, 1)).status) {
    case FileWriteStatus::Written:
        m_name = path;
        return WaveSaveResult::Saved;
    case FileWriteStatus::ReadOnly:
        return WaveSaveResult::ReadOnly;
    case FileWriteStatus::Failed:
        break;
    }
    return WaveSaveResult::WriteFailed;
}

bool CPhrase::ReloadSource()
{
    if (m_loaded)
        return true;
    std::error_code error;
    if (m_name.empty() || m_name == kSoundOnlyName || !std::filesystem::is_regular_file(m_name, error))
        return false;
    return LoadWaveFile(m_name, false);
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

bool CPhrase::Reoptimize(std::unique_ptr<COptimizer> chain)
{
    if (IsPlaying())
        StopPlayback(); // what plays on would no longer be the phrase
    const std::vector<std::uint8_t> before(GetRecords().begin(), GetRecords().end());
    m_chain = std::move(chain);
    ReloadSource();
    ApplyOptimizers();
    return !std::ranges::equal(GetRecords(), before);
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
    Notify(kPhraseChanged);
}

bool CPhrase::ParseWave(std::span<const std::uint8_t> bytes)
{
    if (m_output)
        StopPlayback();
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

void CPhrase::OnUserMessage(unsigned message, std::intptr_t)
{
    if (message == kPlayNext)
        OnPlayNext();
    else if (message == kRecordedData)
        OnRecordData();
}

void CPhrase::ReportWaveError(const std::string& text)
{
    ShowWaveError(m_owner, text);
}

// ---- playback ----

bool CPhrase::StartPlayback()
{
    if (m_final.empty()) {
        if (!m_presentButEmpty)
            return false;
        Notify(kPlaybackStopped);
        return true;
    }
    if (m_output || !OpenWaveOut())
        return false;
    m_startPosition = m_playPosition;
    m_output->Pause();
    const bool queued = QueueNextBuffer();
    QueueNextBuffer();
    if (!queued) {
        CloseWaveOut();
        return false;
    }
    m_output->Restart();
    Notify(kPhraseChanged);
    return true;
}

bool CPhrase::OpenWaveOut()
{
    if (m_output)
        return true;
    AudioBackend* backend = GetAudioBackend();
    std::string errorText = "No sound output is available.";
    if (backend)
        m_output = backend->OpenOutput(m_format, *this, errorText);
    if (!m_output)
        ReportWaveError(errorText);
    return m_output != nullptr;
}

// Hands the device the next buffer's worth of samples from the play position; false when the device
// refuses them. Nothing to queue at the end counts as done.
bool CPhrase::QueueNextBuffer()
{
    if (!m_output)
        return false;
    const auto left = m_final.size() - std::min<std::size_t>(m_playPosition, m_final.size());
    const auto count = std::min<std::size_t>(kBufferSize, left);
    if (count == 0)
        return true;
    if (!m_output->Write(std::span(m_final).subspan(m_playPosition, count)))
        return false;
    m_playPosition += static_cast<int>(count);
    return true;
}

void CPhrase::OnOutputBufferDone()
{
    PostUserMessage(this, kPlayNext);
}

void CPhrase::OnPlayNext()
{
    const auto size = static_cast<std::uint64_t>(m_final.size());
    if (m_output && std::uint64_t(m_playPosition) < size) {
        if (QueueNextBuffer()) {
            Notify(kPhraseChanged);
            return;
        }
    } else if (!m_output || m_startPosition + m_output->ProcessedBytes() < size) {
        return;
    }
    CloseWaveOut();
    m_startPosition = 0;
    m_playPosition = 0;
    Notify(kPlaybackStopped);
}

void CPhrase::StopPlayback()
{
    CloseWaveOut();
    m_startPosition = 0;
    m_playPosition = 0;
    Notify(kPlaybackStopped);
}

void CPhrase::CloseWaveOut()
{
    if (!m_output)
        return;
    m_output->Reset();
    m_output.reset();
    if (std::size_t(m_playPosition) >= m_final.size()) {
        m_startPosition = 0;
        m_playPosition = 0;
    }
}

void CPhrase::SetPlayPosition(int samples)
{
    if (m_final.empty())
        return;
    m_playPosition = std::clamp(samples, 0, static_cast<int>(m_final.size()));
    if (!m_output)
        m_startPosition = m_playPosition;
}

// ---- recording ----

bool CPhrase::StartRecording()
{
    if (m_input || !OpenWaveIn())
        return false;
    m_raw.clear();
    if (!m_input->Start()) {
        ReportWaveError("The sound input could not start.");
        m_input.reset();
        return false;
    }
    m_recording = true;
    Notify(kPhraseChanged);
    return true;
}

bool CPhrase::OpenWaveIn()
{
    m_format = WaveFormat{};
    m_returnedBuffers.clear();
    AudioBackend* backend = GetAudioBackend();
    std::string errorText = "No sound input is available.";
    if (backend)
        m_input = backend->OpenInput(m_format, *this, errorText);
    if (m_input && !(m_input->AddBuffer(kBufferSize) && m_input->AddBuffer(kBufferSize))) {
        errorText = "The sound input refused its buffers.";
        m_input.reset();
    }
    if (!m_input)
        ReportWaveError(errorText);
    return m_input != nullptr;
}

void CPhrase::OnInputBufferDone(std::vector<std::uint8_t> recorded)
{
    m_returnedBuffers.push_back(std::move(recorded));
    PostUserMessage(this, kRecordedData);
}

// Appends the oldest returned buffer to the raw samples and, while recording, hands the device a fresh
// one. The bytes taken; 0 once the device is closed.
std::size_t CPhrase::TakeRecordedBuffer()
{
    if (!m_input || m_returnedBuffers.empty())
        return 0;
    const std::vector<std::uint8_t> recorded = std::move(m_returnedBuffers.front());
    m_returnedBuffers.pop_front();
    m_raw.insert(m_raw.end(), recorded.begin(), recorded.end());
    m_recordedBytes += static_cast<int>(recorded.size());
    if (m_recording)
        m_input->AddBuffer(kBufferSize);
    return recorded.size();
}

void CPhrase::OnRecordData()
{
    const std::size_t taken = TakeRecordedBuffer();
    Notify(kPhraseChanged);
    if (m_input && m_input->ProcessedBytes() >= std::uint64_t(kRecordingLimit))
        m_recording = false;
    if (taken != 0 && m_recording)
        return;
    if (!m_raw.empty()) {
        SetPlayPosition(0);
        m_recordedBytes = 0;
        m_loaded = true;
    }
    CloseWaveIn();
}

void CPhrase::StopRecording()
{
    m_recording = false;
    if (m_input)
        m_input->Reset();
    if (!m_raw.empty())
        m_recordedBytes = 0;
}

void CPhrase::CloseWaveIn()
{
    if (!m_input)
        return;
    m_input->Reset();
    m_input.reset();
    m_returnedBuffers.clear();
    m_recording = false;
    Notify(kRecordingClosed);
}

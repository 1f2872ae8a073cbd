/*
 * Opens the default Qt sound devices for a phrase and moves bytes between its buffers and the
 * device. Output collects bytes in Write, and a timer's Pump feeds them to the sink and reports
 * buffers that have been played. Input sorts arriving bytes into buffers in Take, and a second
 * timer hands the full ones out in ReportOne. A listener may destroy the device during a report,
 * so the report has to stay the last statement of its handler.
 */
#include "vocamint/ui/QtAudioBackend.h"

#include "vocamint/Phrase.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>

#include <deque>

namespace {

// How often playback progress is checked: a 2000-byte buffer lasts 250 ms.
constexpr int kProgressPollMs = 20;

std::optional<QAudioFormat> SupportedFormat(const WaveFormat& wave, const QAudioDevice& device,
                                            std::string& errorText)
{
    if (device.isNull()) {
        errorText = "No sound device is available.";
        return std::nullopt;
    }
    // Format tag 1 is plain PCM. The sample rate is not compared here; it goes into the Qt format,
    // and the device decides on it below.
    if (wave.formatTag != 1 || wave.bitsPerSample != 8 || wave.channels != 1) {
        errorText = "The sound format is not supported.";
        return std::nullopt;
    }
    QAudioFormat format;
    format.setSampleRate(int(wave.samplesPerSecond));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    if (!device.isFormatSupported(format)) {
        errorText = "The sound device does not take 8-bit mono sound at 8000 samples per second.";
        return std::nullopt;
    }
    return format;
}

// Plays queued buffers back to back; a buffer is reported done once the device has played past its end.
class QtAudioOutput final : public AudioOutput {
public:
    // One second is 1000000 microseconds, so at 8000 one-byte samples per second m_bytesPerSecond
    // becomes 8000.
    QtAudioOutput(const QAudioDevice& device, const QAudioFormat& format, AudioListener& listener)
        : m_sink(device, format), m_listener(listener), m_bytesPerSecond(format.bytesForDuration(1000000))
    {
        m_pump.setInterval(kProgressPollMs);
        QObject::connect(&m_pump, &QTimer::timeout, [this] { Pump(); });
        m_pump.start();
    }

    void Pause() override { m_sink.suspend(); }
    void Restart() override { m_sink.resume(); }

    bool Write(std::span<const std::uint8_t> samples) override
    {
        // The samples are copied, so the caller's memory need not outlive the call. They reach the
        // device at a later Pump, not here.
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
        m_queuedEnd += samples.size();
        // Ends count from the first byte ever queued, not per buffer: two buffers of 2000 bytes
        // give 2000 and 4000, which Pump compares with the total played.
        m_bufferEnds.push_back(m_queuedEnd);
        if (m_device == nullptr)
            m_device = m_sink.start();
        return m_device != nullptr;
    }

    // Buffers still queued are dropped without a report. With m_device null again, the next Write
    // starts the sink anew.
    void Reset() override
    {
        m_bufferEnds.clear();
        m_pending.clear();
        m_sink.reset();
        m_device = nullptr;
    }

    std::uint64_t ProcessedBytes() const override
    {
        // The multiplication comes first and in 64 bits, so fractions of a second are kept: 250000
        // microseconds at 8000 bytes per second give 2000 bytes.
        return std::uint64_t(m_sink.processedUSecs()) * m_bytesPerSecond / 1000000;
    }

private:
    void Pump()
    {
        if (m_device != nullptr && !m_pending.empty()) {
            // The sink may take fewer bytes than offered. Only what it took is erased; the rest is
            // offered again at the next tick.
            const qint64 written =
                m_device->write(reinterpret_cast<const char*>(m_pending.data()), qint64(m_pending.size()));
            if (written > 0)
                m_pending.erase(m_pending.begin(), m_pending.begin() + written);
        }
        const std::uint64_t played = ProcessedBytes();
        // Reporting may lead the phrase to reset or destroy this device: report one buffer per tick.
        if (!m_bufferEnds.empty() && played >= m_bufferEnds.front()) {
            m_bufferEnds.pop_front();
            m_listener.OnOutputBufferDone();
        }
    }

    QAudioSink m_sink;
    AudioListener& m_listener;
    std::uint64_t m_bytesPerSecond;
    QIODevice* m_device = nullptr;
    QTimer m_pump;
    std::vector<std::uint8_t> m_pending;
    std::uint64_t m_queuedEnd = 0;
    std::deque<std::uint64_t> m_bufferEnds;
};

// Records into the buffers handed over, in order; a full buffer is reported back from the event loop.
class QtAudioInput final : public AudioInput {
public:
    QtAudioInput(const QAudioDevice& device, const QAudioFormat& format, AudioListener& listener)
        : m_source(device, format), m_listener(listener)
    {
        m_report.setInterval(0);
        QObject::connect(&m_report, &QTimer::timeout, [this] { ReportOne(); });
    }

    bool AddBuffer(std::size_t size) override
    {
        m_buffers.push_back({{}, size});
        return size > 0;
    }

    bool Start() override
    {
        m_device = m_source.start();
        if (m_device == nullptr)
            return false;
        QObject::connect(m_device, &QIODevice::readyRead, [this] { Take(); });
        return true;
    }

    // Every buffer handed over comes back, full or not. With three buffers of 2000 bytes and 2500
    // bytes recorded, the listener gets 2000, then 500, then an empty one. Bytes still waiting in
    // the device are taken first, because the source's reset would discard them. The reports
    // themselves come later from the timer.
    void Reset() override
    {
        if (m_device != nullptr)
            Take();
        m_source.reset();
        m_device = nullptr;
        for (Buffer& buffer : m_buffers)
            m_done.push_back(std::move(buffer.samples));
        m_buffers.clear();
        m_report.start();
    }

    std::uint64_t ProcessedBytes() const override { return m_recorded; }

private:
    struct Buffer {
        std::vector<std::uint8_t> samples;
        std::size_t size;
    };

    void Take()
    {
        const QByteArray bytes = m_device->readAll();
        // Bytes that arrive when no buffer is left are lost and not counted in m_recorded.
        for (qsizetype i = 0; i < bytes.size() && !m_buffers.empty(); ++i) {
            Buffer& buffer = m_buffers.front();
            buffer.samples.push_back(std::uint8_t(bytes[i]));
            ++m_recorded;
            if (buffer.samples.size() >= buffer.size) {
                m_done.push_back(std::move(buffer.samples));
                m_buffers.pop_front();
            }
        }
        if (!m_done.empty())
            m_report.start();
    }

    // One buffer per turn of the event loop: the phrase may reset or destroy this device on each report.
    void ReportOne()
    {
        // The timer has no interval and would fire on every turn of the event loop, so it is
        // stopped once nothing is left to report.
        if (m_done.empty()) {
            m_report.stop();
            return;
        }
        // The buffer is moved out and removed from the queue before the call, as no member may be
        // touched after it.
        std::vector<std::uint8_t> samples = std::move(m_done.front());
        m_done.pop_front();
        m_listener.OnInputBufferDone(std::move(samples));
    }

    QAudioSource m_source;
    AudioListener& m_listener;
    QIODevice* m_device = nullptr;
    QTimer m_report;
    std::deque<Buffer> m_buffers;
    std::deque<std::vector<std::uint8_t>> m_done;
    std::uint64_t m_recorded = 0;
};

} // namespace

// Returns null with errorText set when the device or format is refused. The device keeps only a
// reference to the listener, which must therefore outlive it.
std::unique_ptr<AudioOutput> QtAudioBackend::OpenOutput(const WaveFormat& format, AudioListener& listener,
                                                        std::string& errorText)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const std::optional<QAudioFormat> audioFormat = SupportedFormat(format, device, errorText);
    if (!audioFormat)
        return nullptr;
    return std::make_unique<QtAudioOutput>(device, *audioFormat, listener);
}

std::unique_ptr<AudioInput> QtAudioBackend::OpenInput(const WaveFormat& format, AudioListener& listener,
                                                      std::string& errorText)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const std::optional<QAudioFormat> audioFormat = SupportedFormat(format, device, errorText);
    if (!audioFormat)
        return nullptr;
    return std::make_unique<QtAudioInput>(device, *audioFormat, listener);
}

/*
 * Plays a radio and its echoing cable byte by byte on a worker thread. Run wakes for input, for a
 * queued byte or prompt that falls due, or for a half frame gone stale. Bytes read pass through
 * HandleByte, which echoes them and gathers a frame; FinishFrame then finds the answer, applies a
 * waiting fault and queues the result with Send, and FlushDueOutput puts each byte on the line at
 * its due time. One mutex guards the memory, the faults and the records that other threads set or
 * read, and a condition variable wakes those who wait for frames or connect answers.
 */
#include "RadioSimulator.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <unistd.h>

namespace radiosim {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kPrompt = 'P';
constexpr std::uint8_t kAnswerProgram = 0x40;
constexpr std::uint8_t kAnswerReturn = 0x30;
constexpr std::uint8_t kEndCommand = 0x38;
constexpr std::uint8_t kMeterCommand = '1';
// What the radio keeps of its own, and where the recovery looks for damage.
constexpr int kPasswordErrorCount = 0x205; // bits 0-2
constexpr int kDownloadMarker = 0xFFE;     // 5A A5 once a download has finished
constexpr int kSubAudioFilterPage = 0x38;
constexpr int kPowerOnTextPage = 0x51;
constexpr int kPowerOnTextEnd = 0x10; // the byte after the 16 characters

// The factory's sub-audio filter page (both of its words 0) and power-on text (sixteen blanks, ended).
Bytes FactoryFilterPage()
{
    Bytes page(kPageSize, 0xFF);
    // These are byte offsets: 0-1 and 0x100-0x101 become zero and the rest stays 0xFF. Byte 0 is
    // the one MakeFactoryFresh probes, so a page filled once is not filled again.
    for (int word : {0x000, 0x100})
        page[word] = page[word + 1] = 0x00;
    return page;
}

Bytes FactoryPowerOnTextPage()
{
    Bytes page(kPageSize, 0xFF);
    std::fill_n(page.begin(), kPowerOnTextEnd, ' ');
    page[kPowerOnTextEnd] = 0x00;
    return page;
}

constexpr int kFrameIdleMs = 200; // a frame left half-sent this long is forgotten, as the radio does
constexpr int kIdleWaitMs = 100;

// Commands the radio only acknowledges, with the payload bytes each must carry.
struct AcknowledgedCommand {
    std::uint8_t command;
    std::size_t payloadLength;
};
constexpr AcknowledgedCommand kAcknowledgedCommands[] = {
    {'0', 2}, {'2', 2}, {'4', 0}, {'5', 0}, {'6', 3}, {'7', 1},
    {'9', 1}, {':', 2}, {'<', 1}, {'=', 0}, {'>', 1}, {'?', 4},
};

// The sum is kept modulo 256, and the range must leave out the frame's own sum byte. F4 00 05 00
// 00 00 10 adds up to 0x109, so its sum byte is 0x09.
std::uint8_t SumOf(Bytes::const_iterator first, Bytes::const_iterator last)
{
    unsigned sum = 0;
    for (; first != last; ++first)
        sum += *first;
    return static_cast<std::uint8_t>(sum);
}

// The radio's reply: the command again, the length (data + 1), the data and the sum of all of it.
Bytes Reply(std::uint8_t command, Bytes::const_iterator first, Bytes::const_iterator last)
{
    // The sum byte counts towards the length: 16 data bytes give a length of 17, sent as 00 11,
    // and a reply of 20 bytes in all.
    const auto length = static_cast<unsigned>(std::distance(first, last)) + 1;
    Bytes reply;
    reply.reserve(length + 3);
    reply.push_back(command);
    reply.push_back(static_cast<std::uint8_t>(length >> 8));
    reply.push_back(static_cast<std::uint8_t>(length));
    reply.insert(reply.end(), first, last);
    reply.push_back(SumOf(reply.begin(), reply.end()));
    return reply;
}

// High byte first: 0F FE gives 0xFFE.
int Word(const Bytes& bytes, std::size_t at)
{
    return bytes[at] << 8 | bytes[at + 1];
}

// Ten bits times a billion nanoseconds, divided by the rate: 9600 baud gives 1,041,666 ns a byte.
// A rate of zero gives no wire time instead of a division by zero.
std::chrono::nanoseconds ByteTime(int baudRate)
{
    // One start bit, eight data bits, one stop bit.
    return baudRate > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baudRate) : std::chrono::nanoseconds(0);
}

} // namespace

RadioSimulator::RadioSimulator(SimulatorOptions options)
    : options_(options), eeprom_(kEepromSize, 0xFF),
      flash_(static_cast<std::size_t>(kPageCount) * kPageSize, 0xFF), eepromWritten_(kEepromSize, 0)
{
}

RadioSimulator::~RadioSimulator()
{
    Stop();
}

bool RadioSimulator::Start()
{
    // A running radio is left as it is, so a second Start keeps the same terminal and device path.
    if (thread_.joinable())
        return true;
    if (!terminal_.Open() || ::pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        terminal_.Close();
        return false;
    }
    {
        std::lock_guard guard(lock_);
        // Comes before the thread starts, so that its first pass finds the connect mode and the
        // first prompt time set.
        ResetConnection();
    }
    thread_ = std::thread(&RadioSimulator::Run, this);
    return true;
}

void RadioSimulator::Stop()
{
    if (thread_.joinable()) {
        const char stop = 's';
        // Run has no stop flag; this byte makes its ppoll return and ends its loop. Without it the
        // join would not come back.
        [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    // The descriptors are closed only after the join, because Run polls them. Setting them to -1
    // lets Stop run again, as it does when the destructor follows an explicit Stop.
    for (int& fd : stopPipe_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    terminal_.Close();
}

// A short image leaves the rest of the memory as it was, and bytes beyond the flash are ignored.
// An image of 0x1200 bytes fills the EEPROM with the first 0x1000 and flash page 0 with the other
// 0x200. The write records are not touched, since they note only what arrives over the line.
void RadioSimulator::LoadImage(const std::uint8_t* image, std::size_t size)
{
    std::lock_guard guard(lock_);
    const std::size_t eepromBytes = std::min<std::size_t>(size, kEepromSize);
    std::copy(image, image + eepromBytes, eeprom_.begin());
    if (size > kEepromSize) {
        const std::size_t flashBytes = std::min(size - kEepromSize, flash_.size());
        std::copy(image + kEepromSize, image + kEepromSize + flashBytes, flash_.begin());
    }
}

Bytes RadioSimulator::Eeprom() const
{
    std::lock_guard guard(lock_);
    return eeprom_;
}

Bytes RadioSimulator::FlashPage(int page) const
{
    std::lock_guard guard(lock_);
    if (page < 0 || page >= kPageCount)
        return {};
    const auto first = flash_.begin() + static_cast<std::ptrdiff_t>(page) * kPageSize;
    return Bytes(first, first + kPageSize);
}

void RadioSimulator::SetEeprom(int address, const Bytes& bytes)
{
    std::lock_guard guard(lock_);
    // A block that would run past the end is dropped whole, not cut short.
    if (address >= 0 && address + bytes.size() <= eeprom_.size())
        std::copy(bytes.begin(), bytes.end(), eeprom_.begin() + address);
}

void RadioSimulator::SetFlashPage(int page, const Bytes& bytes)
{
    std::lock_guard guard(lock_);
    // A block shorter than a page replaces only the page's first bytes; a longer one is ignored.
    if (page >= 0 && page < kPageCount && bytes.size() <= static_cast<std::size_t>(kPageSize))
        std::copy(bytes.begin(), bytes.end(), flash_.begin() + static_cast<std::ptrdiff_t>(page) * kPageSize);
}

void RadioSimulator::MakeFactoryFresh()
{
    std::lock_guard guard(lock_);
    eeprom_[kDownloadMarker] = 0x5A;
    eeprom_[kDownloadMarker + 1] = 0xA5;
    // Clears bits 0-2 and keeps the others: 0xAF becomes 0xA8.
    eeprom_[kPasswordErrorCount] &= 0xF8;
    const struct {
        int page;
        int probe;
        Bytes contents;
    } pages[] = {{kSubAudioFilterPage, 0, FactoryFilterPage()},
                 {kPowerOnTextPage, kPowerOnTextEnd, FactoryPowerOnTextPage()}};
    for (const auto& factory : pages) {
        const auto first = flash_.begin() + static_cast<std::ptrdiff_t>(factory.page) * kPageSize;
        // The probe byte alone decides whether a page counts as erased. For the text page it is
        // the end byte at 0x10, so a text that is properly ended survives; otherwise all 512 bytes
        // are replaced.
        if (first[factory.probe] == 0xFF)
            std::copy(factory.contents.begin(), factory.contents.end(), first);
    }
}

void RadioSimulator::ApplyCondition(RadioCondition condition)
{
    std::lock_guard guard(lock_);
    switch (condition) {
    case RadioCondition::PasswordLockout:
        eeprom_[kPasswordErrorCount] |= 0x07;
        break;
    case RadioCondition::KillStun:
        eeprom_[0x208] = 0x00;
        eeprom_[0x209] = 0x00;
        break;
    case RadioCondition::BadAlignChecksum:
        // Changes one of the two checksum bytes and leaves the data alone. The flip undoes itself,
        // so applying the condition twice brings the old byte back.
        flash_[static_cast<std::size_t>(0x4F) * kPageSize] ^= 0xFF;
        break;
    case RadioCondition::InterruptedDownload:
        eeprom_[kDownloadMarker] = 0xFF;
        eeprom_[kDownloadMarker + 1] = 0xFF;
        break;
    case RadioCondition::ErasedPages:
        for (int page : {kSubAudioFilterPage, kPowerOnTextPage})
            std::fill_n(flash_.begin() + static_cast<std::ptrdiff_t>(page) * kPageSize, kPageSize, 0xFF);
        break;
    }
}

void RadioSimulator::FailWritesToPage(int page)
{
    std::lock_guard guard(lock_);
    // Only writes that come over the line consult this list; SetFlashPage can still change the
    // page.
    failingPages_.push_back(page);
}

Bytes RadioSimulator::EepromWriteMask() const
{
    std::lock_guard guard(lock_);
    return eepromWritten_;
}

std::vector<int> RadioSimulator::WrittenPages() const
{
    std::lock_guard guard(lock_);
    return pagesWritten_;
}

void RadioSimulator::ClearWriteRecord()
{
    std::lock_guard guard(lock_);
    std::fill(eepromWritten_.begin(), eepromWritten_.end(), 0);
    pagesWritten_.clear();
}

void RadioSimulator::InjectFault(std::uint8_t command, Fault fault, int times)
{
    std::lock_guard guard(lock_);
    // The faults go behind whatever already waits for this command, including the empty slots
    // InjectFaultOnFrame leaves.
    for (int i = 0; i < times; ++i)
        faults_[command].push_back(fault);
}

void RadioSimulator::InjectFaultOnFrame(std::uint8_t command, Fault fault, int n)
{
    if (n < 1)
        return;
    std::lock_guard guard(lock_);
    auto& coming = faults_[command];
    // The resize fills the gap with empty slots, which TakeFault uses up as frames without a
    // fault. With n = 3 and an empty queue, two frames pass and the third meets the fault. A fault
    // already in the n-th slot is replaced.
    if (coming.size() < static_cast<std::size_t>(n))
        coming.resize(static_cast<std::size_t>(n));
    coming[static_cast<std::size_t>(n) - 1] = fault;
}

void RadioSimulator::CutLineAfter(int frames)
{
    std::lock_guard guard(lock_);
    // Zero cuts the line at once. A negative count is never counted down, so it means no cut, and
    // any count other than zero also revives a line that was cut.
    framesUntilCut_ = frames;
    cut_ = frames == 0;
}

void RadioSimulator::SetAnswerDelay(std::uint8_t command, int milliseconds)
{
    std::lock_guard guard(lock_);
    answerDelays_[command] = milliseconds;
}

void RadioSimulator::SetMeterReading(const MeterBytes& reading)
{
    std::lock_guard guard(lock_);
    tuned_.SetFixedReading(reading);
}

void RadioSimulator::ClearMeterReading()
{
    std::lock_guard guard(lock_);
    tuned_.ClearFixedReading();
}

LiveState RadioSimulator::Live() const
{
    std::lock_guard guard(lock_);
    return tuned_.State();
}

std::vector<TxSwitch> RadioSimulator::TxSwitches() const
{
    std::lock_guard guard(lock_);
    return tuned_.TxSwitches();
}

void RadioSimulator::SetBatteryReading(std::uint8_t value)
{
    std::lock_guard guard(lock_);
    tuned_.SetBattery(value);
}

void RadioSimulator::SetNoiseReading(std::uint8_t value)
{
    std::lock_guard guard(lock_);
    tuned_.SetNoise(value);
}

void RadioSimulator::SetRxTunePeak(int channel, int tune)
{
    std::lock_guard guard(lock_);
    tuned_.SetRxTunePeak(channel, tune);
}

int RadioSimulator::RxTunePeak(int channel) const
{
    std::lock_guard guard(lock_);
    return tuned_.RxTunePeak(channel);
}

void RadioSimulator::SetVcoLockWindow(int low, int high)
{
    std::lock_guard guard(lock_);
    tuned_.SetVcoLockWindow(low, high);
}

void RadioSimulator::ScriptMeterReadings(const std::vector<MeterBytes>& readings)
{
    std::lock_guard guard(lock_);
    tuned_.ScriptReadings(readings);
}

std::size_t RadioSimulator::ScriptedReadingsLeft() const
{
    std::lock_guard guard(lock_);
    return tuned_.ScriptedReadingsLeft();
}

void RadioSimulator::SetCommand3BValue(std::uint8_t value)
{
    std::lock_guard guard(lock_);
    value3B_ = value;
}

void RadioSimulator::PowerCycle()
{
    std::lock_guard guard(lock_);
    // EEPROM, flash, waiting faults and the records of frames and writes all outlive the power
    // cycle.
    tuned_.PowerOff();
    ResetConnection();
}

std::vector<Bytes> RadioSimulator::ReceivedFrames() const
{
    std::lock_guard guard(lock_);
    return frames_;
}

void RadioSimulator::ClearReceivedFrames()
{
    std::lock_guard guard(lock_);
    frames_.clear();
}

bool RadioSimulator::WaitForFrames(std::size_t count, int timeoutMs) const
{
    std::unique_lock guard(lock_);
    // The count is the total held in frames_, not the number of new frames: with five recorded,
    // waiting for two more means asking for seven. The wait releases the lock, so the simulator's
    // thread can add them.
    return received_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return frames_.size() >= count; });
}

bool RadioSimulator::WaitForConnectAnswers(std::size_t count, int timeoutMs) const
{
    std::unique_lock guard(lock_);
    // Connect answers are never cleared, so after a PowerCycle the count goes on from the earlier
    // ones.
    return received_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return connectAnswers_.size() >= count; });
}

Bytes RadioSimulator::ConnectAnswers() const
{
    std::lock_guard guard(lock_);
    return connectAnswers_;
}

int RadioSimulator::PromptsSent() const
{
    std::lock_guard guard(lock_);
    return promptsSent_;
}

bool RadioSimulator::InProgrammingMode() const
{
    std::lock_guard guard(lock_);
    return programming_;
}

void RadioSimulator::SetFrameObserver(std::function<void(const Bytes&)> observer)
{
    std::lock_guard guard(lock_);
    observer_ = std::move(observer);
}

void RadioSimulator::ResetConnection()
{
    // One kind comes up in programming mode; the other goes back to prompting, with its first 'P'
    // due at once. The caller holds lock_.
    programming_ = options_.kind == RadioKind::InProgrammingMode;
    nextPrompt_ = Clock::now();
}

void RadioSimulator::Run()
{
    for (;;) {
        std::chrono::nanoseconds wait{0};
        {
            std::lock_guard guard(lock_);
            const auto now = Clock::now();
            if (!partial_.empty() && now - lastByteTime_ > std::chrono::milliseconds(kFrameIdleMs))
                partial_.clear();
            SendPromptIfDue(now);
            FlushDueOutput(now);
            // Worked out last, so that it takes in a prompt queued just above and leaves out the
            // bytes already flushed.
            wait = TimeToNextEvent(now);
        }
        // Waits to the microsecond: bytes leave the line at their own byte time, as a UART sends them, not
        // in bursts rounded up to the next millisecond.
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        pollfd requests[] = {{terminal_.MasterFd(), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // A signal that interrupts the wait is no failure; the loop simply goes round and works
        // out a new timeout.
        if (::ppoll(requests, 2, &timeout, nullptr) < 0 && errno != EINTR)
            break;
        if (requests[1].revents != 0)
            break;
        if ((requests[0].revents & POLLIN) != 0)
            ReadIncoming();
    }
}

std::chrono::nanoseconds RadioSimulator::TimeToNextEvent(Clock::time_point now) const
{
    // This caps the sleep. Calls from other threads do not wake ppoll, so a change such as a
    // PowerCycle that starts the prompts again is noticed within 100 ms.
    auto next = now + std::chrono::milliseconds(kIdleWaitMs);
    if (!output_.empty())
        next = std::min(next, output_.front().due);
    // Has to match the conditions in SendPromptIfDue. If a prompt that is never sent counted here,
    // its past due time would give a wait of zero on every pass and Run would spin.
    if (!programming_ && !cut_ && options_.kind == RadioKind::PromptsUntilAnswered)
        next = std::min(next, nextPrompt_);
    // One millisecond over the limit, because Run forgets a half frame only when more than 200 ms
    // have passed.
    if (!partial_.empty())
        next = std::min(next, lastByteTime_ + std::chrono::milliseconds(kFrameIdleMs + 1));
    // A due time already past becomes a wait of zero; ppoll rejects a negative timeout.
    return std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(next - now),
                    std::chrono::nanoseconds(0));
}

void RadioSimulator::ReadIncoming()
{
    std::vector<Bytes> completed;
    std::function<void(const Bytes&)> observer;
    bool answered = false;
    {
        std::lock_guard guard(lock_);
        const std::size_t answersBefore = connectAnswers_.size();
        std::uint8_t buffer[4096];
        const ssize_t got = ::read(terminal_.MasterFd(), buffer, sizeof buffer);
        for (ssize_t i = 0; i < got; ++i)
            HandleByte(buffer[i], completed);
        // Without wire time, the echoes and undelayed answers are due by now and leave here, with
        // no further pass of Run.
        FlushDueOutput(Clock::now());
        // The copy is made under the lock, so SetFrameObserver can replace the observer while this
        // one still runs.
        observer = observer_;
        answered = connectAnswers_.size() != answersBefore;
    }
    // A connect answer completes no frame, so it has to be noticed separately for
    // WaitForConnectAnswers to wake.
    if (answered || !completed.empty())
        received_.notify_all();
    if (completed.empty())
        return;
    // The lock is released by now, so an observer may call members that take it; the mutex is not
    // recursive, and under the lock such a call would hang.
    if (observer)
        for (const Bytes& frame : completed)
            observer(frame);
}

void RadioSimulator::HandleByte(std::uint8_t byte, std::vector<Bytes>& completed)
{
    if (cut_)
        return;
    lastByteTime_ = Clock::now();
    if (!programming_) {
        // Until it is answered the radio listens for the answer byte only; the cable echoes everything.
        if (options_.kind == RadioKind::PromptsUntilAnswered &&
            (byte == kAnswerProgram || byte == kAnswerReturn)) {
            // The answer byte itself is still echoed below; only the bytes after it are gathered
            // into frames.
            programming_ = true;
            connectAnswers_.push_back(byte);
        }
        Send({byte}, 0);
        return;
    }
    partial_.push_back(byte);
    // The length field counts all that follows it, the sum included: F4 00 05 and five more bytes
    // make a complete frame of 8. A length of 0 is taken as 1, so each complete frame has at least
    // four bytes and a sum byte to check. The size test comes first because Word reads bytes 1 and
    // 2.
    const bool complete = partial_.size() >= 3 && partial_.size() >= 3u + std::max(Word(partial_, 1), 1);
    if (!complete) {
        // Each byte but the last is echoed as it comes in; FinishFrame echoes the last, since a
        // fault may alter it.
        Send({byte}, 0);
        return;
    }
    FinishFrame(completed);
}

void RadioSimulator::FinishFrame(std::vector<Bytes>& completed)
{
    const Bytes frame = std::move(partial_);
    partial_.clear();
    const std::optional<Fault> fault = TakeFault(frame[0]);
    // Queued before the answer, because Send keeps the order of its calls and the cable returns
    // the whole frame before the radio speaks.
    Send({fault == Fault::WrongEcho ? static_cast<std::uint8_t>(frame.back() ^ 0x01) : frame.back()}, 0);
    frames_.push_back(frame);
    completed.push_back(frame);
    // Runs even when a fault is waiting, so a write changes the memory although its answer is then
    // spoiled or lost. ActOn is skipped in that case.
    Bytes answer = Answer(frame);
    if (fault)
        answer = ApplyFault(*fault, std::move(answer));
    else
        ActOn(frame, answer);
    const auto delay = answerDelays_.find(frame[0]);
    Send(answer, delay == answerDelays_.end() ? 0 : delay->second);
    // The end frame lets the radio restart; it then connects as it did at power-on.
    if (frame[0] == kEndCommand && SumOf(frame.begin(), frame.end() - 1) == frame.back())
        ResetConnection();
    // Counted after the answer is queued: the last frame allowed still gets its echo and answer,
    // as FlushDueOutput does not look at cut_.
    if (framesUntilCut_ > 0 && --framesUntilCut_ == 0)
        cut_ = true;
}

std::optional<Fault> RadioSimulator::TakeFault(std::uint8_t command)
{
    const auto pending = faults_.find(command);
    // An absent queue, a used-up queue and an empty slot all come back as no value, and the frame
    // is then handled normally.
    if (pending == faults_.end() || pending->second.empty())
        return std::nullopt;
    const std::optional<Fault> fault = pending->second.front();
    pending->second.pop_front();
    return fault;
}

// A test command the radio accepted changes its live state; a meter reading that went out moves the
// script on.
void RadioSimulator::ActOn(const Bytes& frame, const Bytes& answer)
{
    if (answer.empty())
        return;
    // Frames answered with a reply are longer than one byte, so this picks out the acknowledged
    // ones. Flash writes are among them and reach Apply too.
    if (answer.size() == 1 && answer[0] == kAck)
        tuned_.Apply(frame[0], Bytes(frame.begin() + 3, frame.end() - 1));
    else if (frame[0] == kMeterCommand && answer[0] == kMeterCommand)
        tuned_.ConsumeReading();
}

Bytes RadioSimulator::Answer(const Bytes& frame)
{
    // Checked before the payload is looked at, so a damaged frame cannot change the memory.
    if (SumOf(frame.begin(), frame.end() - 1) != frame.back())
        return {kNak};
    // Leaves out the command and two length bytes in front and the sum at the end.
    const Bytes payload(frame.begin() + 3, frame.end() - 1);
    switch (frame[0]) {
    case 0xF4:
        return AnswerEepromRead(payload);
    case 0xF5:
        return AnswerEepromWrite(payload);
    case 0xF6:
        return AnswerFlashRead(payload);
    case 0xF7:
        return AnswerFlashWrite(payload);
    case kEndCommand:
        // A valid end frame gets its echo but no answer; FinishFrame then restarts the connection.
        return {};
    case kMeterCommand: {
        const MeterBytes meter = tuned_.Reading();
        const Bytes reading(meter.begin(), meter.end());
        return payload.empty() ? Reply(kMeterCommand, reading.begin(), reading.end()) : Bytes{kNak};
    }
    case ';': {
        const Bytes value{value3B_};
        return payload.size() == 1 ? Reply(';', value.begin(), value.end()) : Bytes{kNak};
    }
    default:
        break;
    }
    // Only the payload length is checked here, not its values: '6' with three bytes is
    // acknowledged, with two it is refused.
    for (const AcknowledgedCommand& row : kAcknowledgedCommands)
        if (row.command == frame[0])
            return {payload.size() == row.payloadLength ? kAck : kNak};
    return {kNak};
}

Bytes RadioSimulator::AnswerEepromRead(const Bytes& payload)
{
    if (payload.size() != 4)
        return {kNak};
    const int address = Word(payload, 0);
    const int length = Word(payload, 2);
    // The last byte may be the end of the memory: address 0xFF0 with length 0x10 gives 0x1000 and
    // passes, while length 0x11 is refused.
    if (length == 0 || address + length > kEepromSize)
        return {kNak};
    return Reply(0xF4, eeprom_.begin() + address, eeprom_.begin() + address + length);
}

Bytes RadioSimulator::AnswerEepromWrite(const Bytes& payload)
{
    if (payload.size() < 3)
        return {kNak};
    const int address = Word(payload, 0);
    // The payload is two address bytes and then the data, so the smallest one accepted, three
    // bytes, writes a single byte.
    const int length = static_cast<int>(payload.size()) - 2;
    if (address + length > kEepromSize)
        return {kNak};
    std::copy(payload.begin() + 2, payload.end(), eeprom_.begin() + address);
    std::fill_n(eepromWritten_.begin() + address, length, 1);
    // The radio reads back what it stored.
    return Reply(0xF5, eeprom_.begin() + address, eeprom_.begin() + address + length);
}

Bytes RadioSimulator::AnswerFlashRead(const Bytes& payload)
{
    if (payload.size() != 2 || Word(payload, 0) >= kPageCount)
        return {kNak};
    const auto first = flash_.begin() + static_cast<std::ptrdiff_t>(Word(payload, 0)) * kPageSize;
    return Reply(0xF6, first, first + kPageSize);
}

Bytes RadioSimulator::AnswerFlashWrite(const Bytes& payload)
{
    const int page = Word(payload, 0);
    // Flash is written in whole pages: two bytes of page number and 512 of data. A refusal comes
    // before the copy and the record, so a failing page keeps its contents and stays out of
    // WrittenPages.
    if (payload.size() != 2 + kPageSize || page >= kPageCount ||
        std::find(failingPages_.begin(), failingPages_.end(), page) != failingPages_.end())
        return {kNak};
    std::copy(payload.begin() + 2, payload.end(),
              flash_.begin() + static_cast<std::ptrdiff_t>(page) * kPageSize);
    // A page written twice is listed twice.
    pagesWritten_.push_back(page);
    return {kAck};
}

Bytes RadioSimulator::ApplyFault(Fault fault, Bytes answer) const
{
    switch (fault) {
    case Fault::NoAnswer:
        return {};
    case Fault::Nak:
        return {kNak};
    case Fault::WrongSum:
        // Adding one always alters the sum, even at 0xFF, where it wraps to 0x00. A single byte
        // has no sum to spoil, so it becomes a refusal.
        if (answer.size() > 1)
            ++answer.back();
        else if (!answer.empty())
            answer = {kNak};
        return answer;
    // The middle byte is lost: index 10 of a 20-byte reply. A one-byte answer disappears
    // completely and then looks like NoAnswer.
    case Fault::DroppedByte:
        if (!answer.empty())
            answer.erase(answer.begin() + static_cast<std::ptrdiff_t>(answer.size() / 2));
        return answer;
    case Fault::WrongData:
        // More than four bytes means there is data between the three leading bytes and the sum.
        // The first data byte is inverted and the sum made to fit, so only comparing the data can
        // reveal the change.
        if (answer.size() > 4) {
            answer[3] ^= 0xFF;
            answer.back() = SumOf(answer.begin(), answer.end() - 1);
        }
        return answer;
    // FinishFrame has already altered the echo; the answer itself goes out unchanged.
    case Fault::WrongEcho:
        break;
    }
    return answer;
}

// Queues bytes on the line: each leaves one byte time after the one before, the first no sooner than
// delayMs from now.
void RadioSimulator::Send(const Bytes& bytes, int delayMs)
{
    const auto byteTime = ByteTime(options_.baudRate);
    // The later of the two times wins; they are not added. If the line is busy for another 5 ms, a
    // delay of 3 ms changes nothing and one of 8 ms starts the bytes after 8.
    auto due = std::max(Clock::now() + std::chrono::milliseconds(delayMs), lineFree_);
    for (std::uint8_t byte : bytes) {
        due += byteTime;
        output_.push_back({due, byte});
    }
    // Whatever is sent next queues behind this, so a delayed answer also holds back later echoes.
    lineFree_ = due;
}

void RadioSimulator::SendPromptIfDue(Clock::time_point now)
{
    if (programming_ || cut_ || options_.kind != RadioKind::PromptsUntilAnswered || now < nextPrompt_)
        return;
    Send({kPrompt}, 0);
    ++promptsSent_;
    // Counted from now and not from the missed due time, so a late pass sends one prompt instead
    // of a burst.
    nextPrompt_ = now + std::chrono::milliseconds(options_.promptIntervalMs);
}

void RadioSimulator::FlushDueOutput(Clock::time_point now)
{
    Bytes due;
    // Send never queues a byte earlier than the one before it, so the queue is in order of time
    // and the loop can stop at the first byte not yet due.
    while (!output_.empty() && output_.front().due <= now) {
        due.push_back(output_.front().byte);
        output_.pop_front();
    }
    // A port that does not read overruns: what the line cannot take is lost, as on a real UART.
    if (!due.empty()) {
        [[maybe_unused]] const ssize_t written = ::write(terminal_.MasterFd(), due.data(), due.size());
    }
}

} // namespace radiosim

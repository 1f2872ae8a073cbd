/*
 * Plays the loader end of a serial line on a pseudo-terminal, so that a host program can write
 * flash blocks to it and have chosen faults thrown at it. One thread runs Serve from Start to
 * Stop: the bytes it reads pass through the optional cable layer, are gathered into messages by
 * their first byte, and are answered through Send. The two places, option board and microphone
 * jack, differ in framing, sums and replies. The results that the accessors copy out are shared
 * under lock_; the parsing state belongs to the serving thread alone, so PowerOn only leaves it a
 * count to notice.
 */
#include "LoaderSimulator.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace loadersim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kModeSwitch[] = {0x51, 0xAE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::uint8_t kFrameMark[] = {0x50, 0xAF};
constexpr std::size_t kFrameHeader = 8;
constexpr std::size_t kBlockData = 512;
// Blocks on the jack are numbered from 0 on the wire but stored 64 higher, so wire block 0 lands
// at byte offset 64 * 512 = 32768 of the flash image.
constexpr int kJackFirstBlock = 64;
constexpr std::uint8_t kAck = 0x05;
constexpr std::uint8_t kJackAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kStartByte = 0x5A;
constexpr std::uint8_t kStartAck = 0xA0;
constexpr auto kStartByteRepeat = std::chrono::milliseconds(300);

struct RateRow {
    int rate;
    speed_t code;
};
// A configured rate that has no row here never matches the host's, so the loader then treats all
// input as noise.
constexpr RateRow kRates[] = {{9600, B9600},   {19200, B19200},   {38400, B38400},
                              {57600, B57600}, {115200, B115200}, {230400, B230400}};

unsigned Sum(const std::uint8_t* bytes, std::size_t count)
{
    return std::accumulate(bytes, bytes + count, 0u);
}

void PushBigEndian16(std::vector<std::uint8_t>& bytes, unsigned value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

} // namespace

// Nothing is opened here; the line exists only once Start has succeeded.
LoaderSimulator::LoaderSimulator(LoaderConfig config, LoaderFaults faults) : config_(config), faults_(faults)
{
}

// A std::thread destroyed while still joinable ends the program, so the thread must be joined
// first.
LoaderSimulator::~LoaderSimulator()
{
    Stop();
}

bool LoaderSimulator::Start()
{
    if (!terminal_.Open() || ::pipe(wakePipe_) != 0)
        return false;
    // Set before the thread exists, because Serve leaves its loop as soon as it sees false.
    running_ = true;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void LoaderSimulator::Stop()
{
    // The exchange lets only one call join, so Stop can be repeated, as the destructor does. The
    // byte in the pipe ends a poll at once, but a wire-time sleep still runs to its end before the
    // join returns.
    if (running_.exchange(false)) {
        const char wake = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(wakePipe_[1], &wake, 1);
        thread_.join();
    }
    // Closed only after the join, since the thread polls these descriptors; -1 keeps a second Stop
    // from closing a number that has since been reused.
    for (int& fd : wakePipe_)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    terminal_.Close();
}

// Callable from another thread: the serving thread compares this count with the one it last
// served. Several calls between two passes of its loop give one restart.
void LoaderSimulator::PowerOn()
{
    ++powerOns_;
}

std::vector<std::uint8_t> LoaderSimulator::LineBytes() const
{
    std::lock_guard guard(lock_);
    return lineBytes_;
}

std::vector<Exchange> LoaderSimulator::Transcript() const
{
    std::lock_guard guard(lock_);
    return transcript_;
}

std::vector<std::uint8_t> LoaderSimulator::Flash() const
{
    std::lock_guard guard(lock_);
    // Blocks never written read as 0xFF, and a block that would not fit wholly inside flashSize is
    // left out of the image, though FlashBlock still returns it.
    std::vector<std::uint8_t> image(config_.flashSize, 0xFF);
    for (const auto& [number, data] : flash_) {
        const std::size_t offset = static_cast<std::size_t>(number) * kBlockData;
        if (offset + kBlockData <= image.size())
            std::copy(data.begin(), data.end(), image.begin() + static_cast<long>(offset));
    }
    return image;
}

std::optional<std::vector<std::uint8_t>> LoaderSimulator::FlashBlock(int number) const
{
    std::lock_guard guard(lock_);
    const auto found = flash_.find(number);
    return found != flash_.end() ? std::optional(found->second) : std::nullopt;
}

std::vector<int> LoaderSimulator::BlocksWritten() const
{
    std::lock_guard guard(lock_);
    return blocksWritten_;
}

bool LoaderSimulator::EndCommandReceived() const
{
    std::lock_guard guard(lock_);
    return endCommand_;
}

int LoaderSimulator::ModeSwitches() const
{
    std::lock_guard guard(lock_);
    return modeSwitches_;
}

// The line's settings are the port's: the master side of a pseudo-terminal reads the far end's.
bool LoaderSimulator::HostRateMatches(double& byteSeconds) const
{
    termios line{};
    if (::tcgetattr(terminal_.MasterFd(), &line) != 0)
        return false;
    const auto row = std::find_if(std::begin(kRates), std::end(kRates),
                                  [this](const RateRow& r) { return r.rate == config_.baudRate; });
    // The port holds a speed code, not a number, so the configured rate is translated through the
    // table before comparing.
    if (row == std::end(kRates) || ::cfgetospeed(&line) != row->code)
        return false;
    const int stopBits = (line.c_cflag & CSTOPB) != 0 ? 2 : 1;
    // One start bit, eight data bits and the stop bits: at 9600 with one stop bit, 10 / 9600 is
    // about 1.04 ms a byte.
    byteSeconds = (1 + 8 + stopBits) / static_cast<double>(config_.baudRate);
    return true;
}

void LoaderSimulator::Serve()
{
    std::uint8_t buffer[4096];
    while (running_) {
        if (powerOns_.load() != powerOnsServed_)
            RestartLoader();
        // On the jack the loader speaks first, repeating its start byte until the host
        // acknowledges it. At a wrong host rate nothing is sent, but the next try is still put off
        // by the full interval.
        if (config_.place == Place::MicSpJack && inLoader_ && !started_ && !faults_.noStartByte && !cut_ &&
            Clock::now() >= nextStartByte_) {
            double byteSeconds = 0;
            if (HostRateMatches(byteSeconds)) {
                byteSeconds_ = byteSeconds;
                Send({kStartByte});
            }
            nextStartByte_ = Clock::now() + kStartByteRepeat;
        }
        pollfd requests[2] = {{terminal_.MasterFd(), POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // The 10 ms limit keeps the loop turning on a quiet line, so start bytes and power-ons are
        // noticed without input.
        if (::poll(requests, 2, 10) <= 0 || (requests[0].revents & POLLIN) == 0)
            continue;
        const ssize_t got = ::read(terminal_.MasterFd(), buffer, sizeof buffer);
        if (got <= 0)
            continue;
        const auto readAt = Clock::now();
        {
            // Recorded before the rate check, so LineBytes also holds what the loader itself
            // ignores.
            std::lock_guard guard(lock_);
            lineBytes_.insert(lineBytes_.end(), buffer, buffer + got);
        }
        double byteSeconds = 0;
        if (!HostRateMatches(byteSeconds) || cut_)
            continue; // noise at a wrong rate; nothing at all on a cut line
        byteSeconds_ = byteSeconds;
        // A pause longer than messageGap abandons a half-received message, so the next byte starts
        // a new one. The pause is counted from when the previous bytes finished arriving on the
        // simulated wire.
        if (readAt - inboundClock_ > config_.messageGap)
            message_.clear();
        inboundClock_ = std::max(inboundClock_, readAt);
        WaitWireTime(static_cast<std::size_t>(got), true);
        TakeLineBytes(buffer, static_cast<std::size_t>(got));
    }
}

// Switching the radio off drops whatever the loader was in the middle of; on again, it starts from its
// first announcement.
void LoaderSimulator::RestartLoader()
{
    powerOnsServed_ = powerOns_.load();
    inLoader_ = true;
    started_ = false;
    message_.clear();
    pendingBlock_.reset();
    // The clock's epoch is already past, so the first start byte is due on the next pass of Serve.
    nextStartByte_ = {};
}

// Bytes reach the pseudo-terminal in bursts, so the real line's pace is made by sleeping. Inbound
// time adds up on inboundClock_, which keeps oversleeping from accumulating within a burst; a
// reply simply sleeps for its own length.
void LoaderSimulator::WaitWireTime(std::size_t bytes, bool inbound)
{
    if (!config_.wireTime)
        return;
    const auto span = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) * byteSeconds_));
    if (inbound) {
        inboundClock_ += span;
        std::this_thread::sleep_until(inboundClock_);
    } else {
        std::this_thread::sleep_for(span);
    }
}

void LoaderSimulator::TakeLineBytes(const std::uint8_t* bytes, std::size_t count)
{
    if (config_.qic20Cable)
        TakeCableBytes(bytes, count);
    else
        for (std::size_t i = 0; i < count; ++i)
            TakeLoaderByte(bytes[i]);
    // Sends back the echo of bytes that led to no reply; Send has already flushed the rest.
    FlushEcho();
}

// The QIC-20 cable: after its mode switch it passes on the data of each 8-byte-headed frame and drops
// whatever is not a frame.
void LoaderSimulator::TakeCableBytes(const std::uint8_t* bytes, std::size_t count)
{
    cableBuffer_.insert(cableBuffer_.end(), bytes, bytes + count);
    for (;;) {
        // Fewer than eight bytes can be neither a mode switch nor a frame header, so they stay
        // buffered for the next read.
        if (cableBuffer_.size() >= sizeof kModeSwitch &&
            std::equal(std::begin(kModeSwitch), std::end(kModeSwitch), cableBuffer_.begin())) {
            cableInMode_ = true;
            cableBuffer_.erase(cableBuffer_.begin(), cableBuffer_.begin() + sizeof kModeSwitch);
            std::lock_guard guard(lock_);
            ++modeSwitches_;
            continue;
        }
        if (cableBuffer_.size() < kFrameHeader)
            return;
        const bool frame =
            cableInMode_ && cableBuffer_[0] == kFrameMark[0] && cableBuffer_[1] == kFrameMark[1];
        if (!frame) {
            // Dropping a single byte and looking again finds a frame mark at whatever offset it
            // starts.
            cableBuffer_.erase(cableBuffer_.begin());
            continue;
        }
        // One length byte allows at most 255 data bytes, so a 517-byte block message spans at
        // least three frames. Only the data goes on, and TakeLoaderByte joins it up again.
        const std::size_t length = cableBuffer_[6];
        if (cableBuffer_.size() < kFrameHeader + length)
            return;
        for (std::size_t i = 0; i < length; ++i)
            TakeLoaderByte(cableBuffer_[kFrameHeader + i]);
        cableBuffer_.erase(cableBuffer_.begin(),
                           cableBuffer_.begin() + static_cast<long>(kFrameHeader + length));
    }
}

// Gives the whole message length, first byte and sum included, or 0 for a byte that starts no
// message. The flash command counts only while an acknowledged block is waiting.
std::size_t LoaderSimulator::ExpectedLength(std::uint8_t first) const
{
    if (config_.place == Place::OptionBoard) {
        switch (first) {
        case 0x5C:
            return 6;
        case 0x57:
            return 3 + kBlockData + 2;
        default:
            return first == config_.flashCommand[0] && pendingBlock_ ? 3 : 0;
        }
    }
    switch (first) {
    case 0x5C:
        return 5;
    case 0xE0:
        return 5 + kBlockData + 1;
    case 0x38:
        return 4;
    default:
        return 0;
    }
}

void LoaderSimulator::TakeLoaderByte(std::uint8_t byte)
{
    // Fault positions count from 0 over the bytes that reach the loader, cable framing excluded.
    // With cutAfterInboundBytes at 10, bytes 0 to 9 pass and the eleventh cuts the line; a
    // negative value never cuts.
    const long long index = inboundCount_++;
    if (index == faults_.dropInboundByte)
        return;
    if (faults_.cutAfterInboundBytes >= 0 && index >= faults_.cutAfterInboundBytes) {
        cut_ = true;
        echoPending_.clear();
        return;
    }
    // The jack line returns every byte as it passes.
    if (config_.place == Place::MicSpJack)
        echoPending_.push_back(byte);
    if (message_.empty()) {
        // Tested only between messages, so the same values inside block data are gathered as data.
        if (config_.place == Place::OptionBoard && (byte == 0x00 || byte == 0x5A)) {
            // Synchronisation: each probe is echoed at the right rate.
            {
                std::lock_guard guard(lock_);
                transcript_.push_back({true, {byte}});
            }
            if (!faults_.noSyncEcho)
                Send({byte});
            return;
        }
        if (config_.place == Place::MicSpJack && !started_) {
            if (byte == kStartAck && inLoader_)
                started_ = true;
            return;
        }
        messageLength_ = ExpectedLength(byte);
        if (messageLength_ == 0)
            return; // flush zeros, repeated acknowledges and noise between messages
    }
    message_.push_back(byte);
    if (message_.size() == messageLength_)
        HandleMessage();
}

void LoaderSimulator::HandleMessage()
{
    std::vector<std::uint8_t> message;
    // The swap empties message_ before the handlers run, so the next byte starts a new message
    // whatever they return.
    message.swap(message_);
    {
        std::lock_guard guard(lock_);
        transcript_.push_back({true, message});
    }
    if (config_.place == Place::OptionBoard)
        HandleOptionBoardMessage(message);
    else
        HandleMicSpMessage(message);
}

// Counts a hit each time it returns true, so call it only where the fault is then carried out.
// With faultTimes at 2, the block fails twice and then succeeds; 0 or less makes it fail each
// time.
bool LoaderSimulator::FaultHits(BlockFault fault, int block)
{
    if (faults_.blockFault != fault || faults_.faultBlock != block)
        return false;
    if (faults_.faultTimes > 0 && faultHits_ >= faults_.faultTimes)
        return false;
    ++faultHits_;
    return true;
}

void LoaderSimulator::HandleOptionBoardMessage(const std::vector<std::uint8_t>& m)
{
    if (m[0] == 0x5C) {
        if (Sum(&m[1], 3) != static_cast<unsigned>(m[4] << 8 | m[5]))
            return;
        std::vector<std::uint8_t> reply(config_.productCode.begin(), config_.productCode.end());
        PushBigEndian16(reply, Sum(reply.data(), 16) + (faults_.wrongProductSum ? 1 : 0));
        Send(reply);
        return;
    }
    if (m[0] == 0x57) {
        // Dropped before the sum is checked, so a damaged frame cannot leave an earlier block
        // ready to be flashed.
        pendingBlock_.reset();
        // The sum covers the two number bytes and 512 data bytes. It can reach 514 * 255 = 131070,
        // hence the cut to the 16 bits sent.
        const unsigned frameSum = Sum(&m[1], 514) & 0xFFFF;
        const int number = m[1] << 8 | m[2];
        if (frameSum != static_cast<unsigned>(m[515] << 8 | m[516])) {
            Send({kNak});
            return;
        }
        if (FaultHits(BlockFault::AckSilent, number))
            return;
        if (FaultHits(BlockFault::AckByte, number)) {
            Send({faults_.faultByte});
            return;
        }
        pendingBlock_.emplace(m.begin() + 3, m.begin() + 3 + kBlockData);
        pendingBlockNumber_ = number;
        pendingFrameSum_ = static_cast<std::uint16_t>(frameSum);
        Send({kAck});
        return;
    }
    // The flash command for the block just acknowledged.
    const bool isFlashCommand = std::equal(m.begin(), m.end(), config_.flashCommand.begin());
    if (!isFlashCommand || !pendingBlock_) {
        pendingBlock_.reset();
        Send({kNak});
        return;
    }
    const int number = pendingBlockNumber_;
    // Both flash faults return with the block still pending, so the host may repeat the flash
    // command without sending the data again.
    if (FaultHits(BlockFault::FlashSilent, number))
        return;
    if (FaultHits(BlockFault::FlashReplyByte, number)) {
        Send({faults_.faultByte, 0, 0});
        return;
    }
    StoreBlock(number, pendingBlock_->data());
    pendingBlock_.reset();
    std::vector<std::uint8_t> reply = {kAck};
    // The block is already stored when this fault spoils the sum, so Flash shows it although the
    // host sees a bad reply.
    PushBigEndian16(reply, pendingFrameSum_ + (FaultHits(BlockFault::FlashSum, number) ? 1 : 0));
    Send(reply);
}

void LoaderSimulator::HandleMicSpMessage(const std::vector<std::uint8_t>& m)
{
    if (m[0] == 0x5C) {
        if ((Sum(m.data(), 4) & 0xFF) != m[4])
            return;
        std::vector<std::uint8_t> reply(config_.productCode.begin(), config_.productCode.end());
        reply.push_back(static_cast<std::uint8_t>(Sum(reply.data(), 16) + (faults_.wrongProductSum ? 1 : 0)));
        Send(reply);
        return;
    }
    if (m[0] == 0x38) {
        if (m == std::vector<std::uint8_t>{0x38, 0x00, 0x01, 0x39}) {
            // The radio leaves its loader for the firmware just written.
            inLoader_ = false;
            started_ = false;
            std::lock_guard guard(lock_);
            endCommand_ = true;
        }
        return;
    }
    // A block: E0 02 03, number, 512 bytes, 8-bit sum.
    const int wireNumber = m[3] << 8 | m[4];
    // The sum takes in the header too: wire block 0 filled with 0xFF has data adding up to
    // 0x1FE00, so only E0 + 02 + 03 remain in the low byte, 0xE5.
    if (m[1] != 0x02 || m[2] != 0x03 || (Sum(m.data(), 517) & 0xFF) != m[517]) {
        Send({kNak, 0});
        return;
    }
    if (FaultHits(BlockFault::JackSilent, wireNumber))
        return;
    const auto dataSum = static_cast<std::uint8_t>(Sum(&m[5], kBlockData));
    if (FaultHits(BlockFault::JackReplyByte, wireNumber)) {
        Send({faults_.faultByte, dataSum});
        return;
    }
    // Unlike the option board's FlashSum fault, this one answers without storing the block.
    if (FaultHits(BlockFault::JackSum, wireNumber)) {
        Send({kJackAck, static_cast<std::uint8_t>(dataSum + 1)});
        return;
    }
    StoreBlock(wireNumber + kJackFirstBlock, &m[5]);
    Send({kJackAck, dataSum});
}

void LoaderSimulator::StoreBlock(int number, const std::uint8_t* data)
{
    std::lock_guard guard(lock_);
    // A block sent again replaces its data, while blocksWritten_ keeps each write in order,
    // repeats included.
    flash_[number].assign(data, data + kBlockData);
    blocksWritten_.push_back(number);
}

void LoaderSimulator::FlushEcho()
{
    if (echoPending_.empty())
        return;
    std::vector<std::uint8_t> echo;
    echo.swap(echoPending_);
    // The echo travels while the bytes arrive; it costs no extra wire time.
    terminal_.WriteToPort(echo);
}

// Takes lock_ itself, so callers must have released it. The sleep comes before the write, so the
// host sees the whole reply when its last byte would have arrived.
void LoaderSimulator::Send(std::vector<std::uint8_t> bytes)
{
    // Whatever the line returned so far leaves before the loader's answer.
    FlushEcho();
    {
        std::lock_guard guard(lock_);
        transcript_.push_back({false, bytes});
    }
    WaitWireTime(bytes.size(), false);
    terminal_.WriteToPort(bytes);
}

} // namespace loadersim

// The port layer of FirmwareComCommand: open, line settings, reads, writes and the closing sequence.

#include "brelm/FirmwareComCommand.h"

#include "share/DelayMilliseconds.h"
#include "share/TerminalDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using FirmwareComCommandClock = std::chrono::steady_clock;

constexpr int kConfigurePassGapMs = 140;
constexpr int kQic22SettleMs = 200;
constexpr int kCloseReopenPauseMs = 100;
constexpr int kWriteSettleMs = 10;
constexpr int kEcho16Chunk = 16;
constexpr int kFirmwareComCommandStepTries = 3;

// How each cable wants the modem lines while the port is open, and how many close passes it needs.
struct CableLineRow {
    int cableType;
    bool dtr;
    bool rts;
    int closePasses;
};
constexpr CableLineRow kCableLines[] = {
    {kCablePlainSerial, true, true, 1},       {kCableQic20, false, false, 2},
    {kCableQic20Special, false, false, 2},    {kCableQic2xMicSpJack, true, true, 2},
    {kCableQic22OptionBoard, true, false, 1},
};

const CableLineRow& CableLines(int cableType)
{
    for (const CableLineRow& row : kCableLines)
        if (row.cableType == cableType)
            return row;
    return kCableLines[0];
}

template <typename Step> bool TryThrice(Step step)
{
    for (int i = 0; i < kFirmwareComCommandStepTries; ++i)
        if (step())
            return true;
    return false;
}

std::string Format(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

void WaitMilliseconds(int milliseconds)
{
    DelayMilliseconds(milliseconds);
}

FirmwareComCommand::FirmwareComCommand(const WriteThreadParam& param, FirmwareWriteObserver* observer,
                                       const FirmwareTiming& timing)
    : timing_(timing), timeouts_(timing.open), devicePath_(param.devicePath), baudRate_(param.baudRate),
      cableType_(param.cableType), applicationMode_(param.applicationMode), connectPlace_(param.connectPlace),
      stopBits_(param.stopBits), observer_(observer)
{
}

FirmwareComCommand::~FirmwareComCommand()
{
    Close();
}

void FirmwareComCommand::Log(const std::string& line)
{
    if (observer_ != nullptr)
        observer_->WriteLog(line);
}

bool FirmwareComCommand::OpenPortHandle()
{
    if (IsOpen())
        Close();
    // "Not Found" carries no device: nothing is opened, not even a guessed first port.
    if (devicePath_.empty())
        return false;
    std::string failure;
    fd_ = OpenExclusiveTerminal(devicePath_, failure);
    if (!IsOpen())
        Log("SRLCOM:Open NG " + failure);
    return IsOpen();
}

bool FirmwareComCommand::SetModemLines(bool dtr, bool rts)
{
    const auto request = [this](int line, bool raise) {
        int bits = line;
        return ::ioctl(fd_, raise ? TIOCMBIS : TIOCMBIC, &bits) == 0 || IsRefusedByDevice(errno);
    };
    const bool dtrDone = request(TIOCM_DTR, dtr);
    const bool rtsDone = request(TIOCM_RTS, rts);
    return dtrDone && rtsDone;
}

bool FirmwareComCommand::ApplyLineSettings()
{
    const speed_t speed = TerminalSpeedCode(baudRate_);
    termios line{};
    if (speed == 0 || ::tcgetattr(fd_, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    // 8 data bits, no parity, the stop bits of the place; no flow control of either kind. HUPCL off: the
    // modem lines stay as the close leaves them.
    line.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    line.c_cflag |= CS8 | CREAD | CLOCAL | (stopBits_ == 2 ? CSTOPB : 0);
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads never block in the driver: poll() carries every deadline.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::cfsetispeed(&line, speed) != 0 || ::cfsetospeed(&line, speed) != 0 ||
        ::tcsetattr(fd_, TCSANOW, &line) != 0)
        return false;
    const CableLineRow& cable = CableLines(cableType_);
    SetModemLines(cable.dtr, cable.rts);
    return ::tcgetattr(fd_, &line) == 0;
}

bool FirmwareComCommand::ConfigurePort()
{
    if (!IsOpen())
        return false;
    // Two passes: some adapters take the settings only on the second request.
    if (!ApplyLineSettings())
        return false;
    WaitMilliseconds(kConfigurePassGapMs);
    if (!ApplyLineSettings())
        return false;
    termios line{};
    const speed_t wanted = TerminalSpeedCode(baudRate_);
    if (::tcgetattr(fd_, &line) != 0 || ::cfgetospeed(&line) != wanted || ::cfgetispeed(&line) != wanted)
        return false;
    if (cableType_ == kCableQic22OptionBoard)
        WaitMilliseconds(kQic22SettleMs);
    return true;
}

bool FirmwareComCommand::Open()
{
    if (!OpenPortHandle() || !ConfigurePort())
        return false;
    timeouts_ = timing_.open;
    return true;
}

bool FirmwareComCommand::ClosePass()
{
    TryThrice([this] { return SetModemLines(false, false); });
    TryThrice([this] { return ::tcflush(fd_, TCIOFLUSH) == 0 || IsRefusedByDevice(errno); });
    TryThrice([this] { return SetModemLines(true, true); });
    const bool closed = CloseExclusiveTerminal(fd_);
    fd_ = -1;
    return closed;
}

bool FirmwareComCommand::Close()
{
    if (!IsOpen())
        return true;
    const int passes = CableLines(cableType_).closePasses;
    lastClosePasses_ = 1;
    bool closed = ClosePass();
    if (passes == 2) {
        // The QIC-20 family takes its lines back only after a second open and close.
        Log("port close retry.");
        WaitMilliseconds(kCloseReopenPauseMs);
        const bool reopened = OpenPortHandle();
        WaitMilliseconds(kCloseReopenPauseMs);
        if (!reopened)
            return false;
        lastClosePasses_ = 2;
        closed = ClosePass();
    }
    return closed;
}

void FirmwareComCommand::Purge()
{
    if (IsOpen())
        ::tcflush(fd_, TCIOFLUSH);
}

// One byte within timeoutMs; false when the line stays quiet or fails.
bool FirmwareComCommand::ReadByte(std::uint8_t& byte, int timeoutMs)
{
    if (!IsOpen())
        return false;
    const auto deadline = FirmwareComCommandClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1)
            return true;
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - FirmwareComCommandClock::now()).count();
        if (left <= 0)
            return false;
        pollfd request{fd_, POLLIN, 0};
        const int ready = ::poll(&request, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0 && (request.revents & POLLIN) == 0)
            return false; // hang-up or error with nothing to read
    }
}

// A one-byte read under the current profile: the deadline of a single-byte request.
bool FirmwareComCommand::WaitForByte(std::uint8_t& byte)
{
    return ReadByte(byte, timeouts_.readTotalMultiplierMs + timeouts_.readTotalConstantMs);
}

int FirmwareComCommand::ReadData(std::uint8_t* buffer, int count)
{
    Log("SRLCOM:ReadData IN");
    for (int i = 0; i < count; ++i) {
        if (!WaitForByte(buffer[i]))
            return 0;
        Log(Format("SRLCOM:Read:%d Size:%d / Data:%02X", i, 1, buffer[i]));
    }
    return count;
}

int FirmwareComCommand::WriteRaw(const std::uint8_t* bytes, int count)
{
    if (!IsOpen() || count <= 0)
        return 0;
    const auto start = FirmwareComCommandClock::now();
    const auto deadline = start + std::chrono::milliseconds(timeouts_.writeTotalMultiplierMs * count +
                                                            timeouts_.writeTotalConstantMs);
    int written = 0;
    while (written < count) {
        const ssize_t done = ::write(fd_, bytes + written, static_cast<size_t>(count - written));
        if (done > 0) {
            written += static_cast<int>(done);
            continue;
        }
        if (done < 0 && errno != EAGAIN && errno != EINTR)
            return 0;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - FirmwareComCommandClock::now()).count();
        pollfd request{fd_, POLLOUT, 0};
        if (left <= 0 || (::poll(&request, 1, static_cast<int>(left)) < 0 && errno != EINTR))
            return 0;
    }
    AwaitTransmission(start, count, deadline);
    return written;
}

// A write is complete once its bytes have left the port, as the protocol's pauses and reply deadlines
// assume: at least their time on the wire, and until the driver's output queue is empty (within the
// write's deadline; a device that cannot tell is taken at the wire time).
void FirmwareComCommand::AwaitTransmission(FirmwareComCommandClock::time_point start, int count,
                                           FirmwareComCommandClock::time_point deadline)
{
    const double bitsPerByte = 1 + 8 + stopBits_;
    const auto wireTime = std::chrono::duration_cast<FirmwareComCommandClock::duration>(
        std::chrono::duration<double>(count * bitsPerByte / std::max(baudRate_, 1)));
    std::this_thread::sleep_until(std::min(start + wireTime, deadline));
    int queued = 0;
    while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && FirmwareComCommandClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int FirmwareComCommand::WriteFramed(const std::uint8_t* bytes, int count)
{
    if (count < 1 || count > kQic20MaxFrameData)
        return 0;
    std::uint8_t frame[kQic20FrameHeaderSize + kQic20MaxFrameData] = {0x50, 0xAF, 0, 0, 0, 0, 0, 0};
    frame[6] = static_cast<std::uint8_t>(count);
    std::memcpy(frame + kQic20FrameHeaderSize, bytes, static_cast<size_t>(count));
    const int written = WriteRaw(frame, static_cast<int>(kQic20FrameHeaderSize) + count);
    return written > static_cast<int>(kQic20FrameHeaderSize)
               ? written - static_cast<int>(kQic20FrameHeaderSize)
               : 0;
}

int FirmwareComCommand::WriteData(const std::uint8_t* bytes, int count)
{
    if (!IsOpen() || bytes == nullptr || count <= 0)
        return 0;
    int result = 0;
    if (cableType_ == kCableQic20 || cableType_ == kCableQic20Special) {
        for (int offset = 0; offset < count; offset += kQic20MaxFrameData)
            result += WriteFramed(bytes + offset, std::min(kQic20MaxFrameData, count - offset));
    } else {
        result = WriteRaw(bytes, count);
    }
    // The jack line returns every byte sent; single bytes are read back by their callers.
    if (UsesMicSpJack() && count != 1) {
        std::vector<std::uint8_t> echo(static_cast<size_t>(count));
        if (ReadData(echo.data(), count) != count || !std::equal(echo.begin(), echo.end(), bytes))
            result = 0;
    }
    WaitMilliseconds(kWriteSettleMs);
    return result;
}

int FirmwareComCommand::WriteEcho16(std::span<const std::uint8_t, kMicSpBlockFrameSize> frame)
{
    std::uint8_t echo[kEcho16Chunk];
    for (std::size_t offset = 0; offset < frame.size(); offset += kEcho16Chunk) {
        const int chunk = static_cast<int>(std::min<std::size_t>(kEcho16Chunk, frame.size() - offset));
        if (WriteRaw(frame.data() + offset, chunk) != chunk || ReadData(echo, chunk) != chunk ||
            !std::equal(echo, echo + chunk, frame.data() + offset))
            return 0;
    }
    return kMicSpBlockFrameSize;
}

// The deadline is looked at only after a read came back empty, so bytes that keep arriving are all taken.
bool FirmwareComCommand::GetRecvData(int timeoutMs, int count, std::uint8_t* buffer)
{
    const auto start = FirmwareComCommandClock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    int received = 0;
    for (;;) {
        if (WaitForByte(buffer[received])) {
            if (++received == count) {
                Log("RDComCommand::GetRecvData-EV_IND_READCOMPLETE");
                return true;
            }
            continue;
        }
        if (FirmwareComCommandClock::now() >= deadline) {
            Log(Format("RDComCommand::GetRecvData-TimeOut getsize=%d", received));
            return false;
        }
        WaitMilliseconds(1);
    }
}

bool FirmwareComCommand::EchoTest(std::uint8_t byte, int tries)
{
    for (int i = 0; i < tries; ++i) {
        std::uint8_t echo = 0;
        if (WriteData(&byte, 1) == 1 && ReadData(&echo, 1) == 1 && echo == byte)
            return true;
    }
    return false;
}

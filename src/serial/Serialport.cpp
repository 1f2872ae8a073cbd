#include "serial/Serialport.h"

#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"
#include "share/TerminalDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kSerialportSourceUnit = ".\\serial\\Serialport";
#define PORT_LOG(function, ...) HLOG_PRINT(0, kLogDebug1, kSerialportSourceUnit, function, __VA_ARGS__)

constexpr int kMaxWriteRequest = 1024;
constexpr int kCallbackPeriodMs = 200;
constexpr int kSerialportStepTries = 3;
// Below the per-byte deadline, so a line that falls silent is still noticed on time.
constexpr long long kMaxGatherPauseUs = 8000;

using SerialportClock = std::chrono::steady_clock;

long long MillisecondsSince(SerialportClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SerialportClock::now() - start).count();
}

int RemainingMs(SerialportClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SerialportClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

template <typename Step> bool TryThrice(Step step)
{
    for (int i = 0; i < kSerialportStepTries; ++i)
        if (step())
            return true;
    return false;
}

} // namespace

CSerialport::CSerialport(std::string portPath, int baudRate)
    : portName_(std::move(portPath)), baudRate_(baudRate)
{
}

CSerialport::~CSerialport()
{
    PortClose();
}

unsigned CSerialport::SpeedCode(int baudRate)
{
    return TerminalSpeedCode(baudRate);
}

bool CSerialport::PortOpen()
{
    if (IsOpen())
        return true;
    PORT_LOG("CSerialport::PortOpen", "[IN]");
    openFailure_.clear();
    fd_ = OpenExclusiveTerminal(portName_, openFailure_);
    PORT_LOG("CSerialport::PortOpen", "[OUT]");
    return IsOpen();
}

void CSerialport::SetTimeouts(const SerialTimeouts& timeouts)
{
    if (!IsOpen()) {
        PORT_LOG("CSerialport::SetTimeouts", "SetCommTimeouts() err=%d", EBADF);
        return;
    }
    timeouts_ = timeouts;
}

bool CSerialport::ConfigureLine()
{
    const speed_t speed = SpeedCode(baudRate_);
    termios line{};
    if (speed == 0 || ::tcgetattr(fd_, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    // 8 data bits, no parity, one stop bit, no flow control of either kind. HUPCL off: the modem lines
    // stay raised when the port closes.
    line.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads never block in the driver: poll() carries every deadline.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::cfsetispeed(&line, speed) != 0 || ::cfsetospeed(&line, speed) != 0)
        return false;
    if (::tcsetattr(fd_, TCSANOW, &line) != 0)
        return false;
    SetModemLines(true);
    return true;
}

bool CSerialport::InitializePort()
{
    if (!IsOpen())
        return false;
    PORT_LOG("CSerialport::InitializePort", "[IN]");
    const auto start = SerialportClock::now();
    // Two passes: some adapters take the settings only on the second request.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            DelayMilliseconds(280);
        if (!ConfigureLine()) {
            PORT_LOG("CSerialport::InitializePort", "[OUT]");
            return false;
        }
    }
    termios line{};
    const bool readBack = ::tcgetattr(fd_, &line) == 0;
    PORT_LOG("CSerialport::InitializePort", "InitializePort timeGetTime()=[%lld ms]",
             MillisecondsSince(start));
    const bool ok = readBack && ::cfgetospeed(&line) == SpeedCode(baudRate_) &&
                    ::cfgetispeed(&line) == SpeedCode(baudRate_);
    PORT_LOG("CSerialport::InitializePort", "[OUT]");
    return ok;
}

// Waits until the line has a byte or the deadline passes, to the microsecond: a millisecond-rounded wait
// would add most of a millisecond to every quiet read of the protocol.
CSerialport::LineWait CSerialport::WaitForInput(SerialportClock::time_point deadline) const
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - SerialportClock::now());
        if (left.count() <= 0)
            return LineWait::Quiet;
        const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                               static_cast<long>(left.count() % 1'000'000'000)};
        pollfd request{fd_, POLLIN, 0};
        const int ready = ::ppoll(&request, 1, &timeout, nullptr);
        if (ready == 0)
            return LineWait::Quiet;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return LineWait::Failed;
        }
        if ((request.revents & POLLIN) != 0)
            return LineWait::Ready;
        if ((request.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return LineWait::Failed;
    }
}

// Lets the rest of an answer arrive before the next read: a read for every byte as it comes would wake this
// thread thousands of times a second at the high rates. The pause never exceeds the missing bytes' own wire
// time less one byte: the last byte itself is waited for on the line, so the answer is read as it ends.
void CSerialport::AwaitMoreBytes(int missingBytes) const
{
    if (baudRate_ <= 0 || missingBytes < 2)
        return;
    constexpr long long kBitsPerByte = 10; // start, 8 data, stop
    const long long wireUs = (missingBytes - 1) * kBitsPerByte * 1'000'000 / baudRate_;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(wireUs, kMaxGatherPauseUs)));
}

// Reads what the line holds, up to count bytes, taking whatever arrived in one request. Each byte has its own
// deadline counted from the one before, so a slow but steady answer is read whole: the result is the same as
// reading the bytes one by one, without a system call for every byte.
int CSerialport::ReadBuffer(std::uint8_t* buffer, int count)
{
    if (!IsOpen() || buffer == nullptr || count <= 0)
        return 0;
    PORT_LOG("CSerialport::ReadBuffer", "[IN]");
    const auto perByte =
        std::chrono::milliseconds(timeouts_.readTotalMultiplierMs + timeouts_.readTotalConstantMs);
    auto deadline = SerialportClock::now() + perByte;
    int stored = 0;
    while (stored < count) {
        const ssize_t got = ::read(fd_, buffer + stored, static_cast<size_t>(count - stored));
        if (got > 0) {
            stored += static_cast<int>(got);
            deadline = SerialportClock::now() + perByte;
            if (stored < count)
                AwaitMoreBytes(count - stored);
            continue;
        }
        // With no byte waiting the raw line returns 0 or EAGAIN: wait for one until the deadline.
        const LineWait wait =
            got < 0 && errno != EAGAIN && errno != EINTR ? LineWait::Failed : WaitForInput(deadline);
        if (wait != LineWait::Ready) {
            PORT_LOG("CSerialport::ReadBuffer", wait == LineWait::Failed ? "[OUT] error " : "[OUT] timeout ");
            return stored;
        }
    }
    PORT_LOG("CSerialport::ReadBuffer", "[OUT]");
    return count;
}

int CSerialport::ReadBufferTimeout(std::uint8_t* buffer, int count, int timeoutMs, bool stopOnNak,
                                   const SerialProgressCallback& callback)
{
    using std::chrono::microseconds;
    auto budget = std::chrono::duration_cast<microseconds>(
        std::chrono::milliseconds(timeoutMs + timeouts_.readReserveMs));
    if (!IsOpen() || buffer == nullptr || count <= 0 || budget.count() < 0)
        return 0;
    PORT_LOG("CSerialport::ReadBufferTimeout", "[IN]");
    const auto start = SerialportClock::now();
    auto countdown = std::chrono::duration_cast<microseconds>(std::chrono::milliseconds(kCallbackPeriodMs));
    int stored = 0;
    for (;;) {
        const auto stamp = SerialportClock::now();
        stored += ReadBuffer(buffer + stored, count - stored);
        // Only a byte that really arrived can be a refusal, never what the buffer held before.
        if (stored == count || (stopOnNak && stored > 0 && buffer[0] == kSerialNak))
            break;
        DelayMilliseconds(1);
        if (callback && countdown.count() < 0) {
            callback();
            countdown = std::chrono::milliseconds(kCallbackPeriodMs);
        }
        const auto elapsed = std::chrono::duration_cast<microseconds>(SerialportClock::now() - stamp);
        budget -= elapsed;
        countdown -= elapsed;
        if (budget.count() < 0) {
            PORT_LOG("CSerialport::ReadBufferTimeout", "Timeout timeGetTime()=[%lld ms]",
                     MillisecondsSince(start));
            break;
        }
    }
    PORT_LOG("CSerialport::ReadBufferTimeout", "[OUT]");
    return stored;
}

bool CSerialport::WriteChunk(const std::uint8_t* buffer, int count)
{
    const auto deadline =
        SerialportClock::now() +
        std::chrono::milliseconds(timeouts_.writeTotalMultiplierMs * count + timeouts_.writeTotalConstantMs);
    int written = 0;
    while (written < count) {
        const ssize_t done = ::write(fd_, buffer + written, static_cast<size_t>(count - written));
        if (done > 0) {
            written += static_cast<int>(done);
            continue;
        }
        if (done < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd request{fd_, POLLOUT, 0};
        const int left = RemainingMs(deadline);
        if (left == 0 || (::poll(&request, 1, left) < 0 && errno != EINTR))
            return false;
    }
    return true;
}

int CSerialport::WriteBuffer(const std::uint8_t* buffer, int count)
{
    if (!IsOpen() || buffer == nullptr || count <= 0)
        return 0;
    PORT_LOG("CSerialport::WriteBuffer", "[IN]");
    int total = 0;
    while (total < count) {
        const int chunk = std::min(kMaxWriteRequest, count - total);
        if (!WriteChunk(buffer + total, chunk)) {
            PORT_LOG("CSerialport::WriteBuffer", "[OUT]");
            return 0;
        }
        total += chunk;
    }
    PORT_LOG("CSerialport::WriteBuffer", "[OUT]");
    return total;
}

void CSerialport::PurgeTransmit()
{
    if (IsOpen())
        ::tcflush(fd_, TCOFLUSH);
}

void CSerialport::PurgeReceive()
{
    if (IsOpen())
        ::tcflush(fd_, TCIFLUSH);
}

void CSerialport::DrainInput()
{
    std::uint8_t byte = 0;
    do {
        PurgeReceive();
        DelayMilliseconds(5);
    } while (ReadBuffer(&byte, 1) == 1);
}

bool CSerialport::SetModemLines(bool raise)
{
    int lines = TIOCM_DTR | TIOCM_RTS;
    return ::ioctl(fd_, raise ? TIOCMBIS : TIOCMBIC, &lines) == 0 || IsRefusedByDevice(errno);
}

bool CSerialport::PurgeAll()
{
    return ::tcflush(fd_, TCIOFLUSH) == 0 || IsRefusedByDevice(errno);
}

bool CSerialport::CloseHandle()
{
    const bool closed = CloseExclusiveTerminal(fd_);
    fd_ = -1;
    return closed;
}

bool CSerialport::ClosePass()
{
    TryThrice([this] { return SetModemLines(false); });
    TryThrice([this] { return PurgeAll(); });
    // No event mask to clear here: poll() asks for events per request.
    TryThrice([this] { return SetModemLines(true); });
    return TryThrice([this] { return CloseHandle(); });
}

bool CSerialport::PortClose()
{
    if (!IsOpen())
        return true;
    PORT_LOG("CSerialport::PortClose", "[IN]");
    bool result = ClosePass();
    if (!IsOpen()) {
        PORT_LOG("CSerialport::PortClose", "port close retry.");
        DelayMilliseconds(100);
        const bool reopened = PortOpen();
        DelayMilliseconds(100);
        if (reopened)
            result = ClosePass();
    } else {
        result = ClosePass();
    }
    PORT_LOG("CSerialport::PortClose", "[OUT] Ret = %d", result ? 1 : 0);
    return !IsOpen();
}

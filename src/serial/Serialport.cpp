#include "serial/Serialport.h"

#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kSourceUnit = ".\\serial\\Serialport";
#define PORT_LOG(function, ...) HLOG_PRINT(0, kLogDebug1, kSourceUnit, function, __VA_ARGS__)

constexpr int kMaxWriteRequest = 1024;
constexpr int kReadReserveMs = 1000;
constexpr int kCallbackPeriodMs = 200;
constexpr int kStepTries = 3;
// Below the per-byte deadline, so a line that falls silent is still noticed on time.
constexpr long long kMaxGatherPauseUs = 8000;

using Clock = std::chrono::steady_clock;

struct SpeedRow {
    int baudRate;
    speed_t code;
};
// The rates the radio link offers (9600 to 230400) and the usual ones around them.
constexpr SpeedRow kSpeedTable[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A pseudo-terminal or an adapter without modem lines refuses these requests; the link works without them.
bool IsRefusedByDevice(int error)
{
    return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// True when the kernel's list of terminal drivers ("name /dev/path major minors type" a line, minors as
// "n" or "n-m") has a serial line or a pseudo-terminal's far end at the device number. Consoles, the
// controlling terminal and pseudo-terminal masters are no ports.
bool IsSerialTerminalDevice(dev_t device)
{
    std::ifstream drivers("/proc/tty/drivers");
    for (std::string line; std::getline(drivers, line);) {
        std::istringstream fields(line);
        std::string name, path, minors, type;
        unsigned driverMajor = 0;
        if (!(fields >> name >> path >> driverMajor >> minors >> type) || driverMajor != major(device))
            continue;
        if (type != "serial" && type != "pty:slave")
            continue;
        unsigned first = 0, last = 0;
        const int parsed = std::sscanf(minors.c_str(), "%u-%u", &first, &last);
        if (parsed == 1)
            last = first;
        if (parsed >= 1 && minor(device) >= first && minor(device) <= last)
            return true;
    }
    return false;
}

// Opens the device for reading and writing only when it is a serial line and nobody else holds it; -1
// otherwise, with `failure` saying why in a person's words. Opening a device that way may already act on
// it, so the path is first looked at through a descriptor that cannot read or write, and the device
// checked there is the one reopened.
int OpenExclusiveTerminal(const std::string& path, std::string& failure)
{
    const int pathFd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (pathFd < 0) {
        const int error = errno;
        failure = path + (error == ENOENT ? ": the device does not exist"
                                          : ": " + std::string(std::strerror(error)));
        return -1;
    }
    struct stat checked {};
    int fd = -1;
    if (::fstat(pathFd, &checked) == 0 && S_ISCHR(checked.st_mode) &&
        IsSerialTerminalDevice(checked.st_rdev)) {
        const std::string samePath = "/proc/self/fd/" + std::to_string(pathFd);
        fd = ::open(samePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        const int error = errno;
        if (fd < 0)
            failure = path + ": " + std::strerror(error);
    } else {
        failure = path + ": not a serial port";
    }
    ::close(pathFd);
    if (fd < 0)
        return -1;
    // One holder at a time. TIOCEXCL keeps other users out but lets root in, so a mark another program set
    // is refused here as well; flock binds root too.
    struct stat opened {};
    int othersExclusive = 1;
    const bool usable = ::fstat(fd, &opened) == 0 && opened.st_rdev == checked.st_rdev && ::isatty(fd) &&
                        ::ioctl(fd, TIOCGEXCL, &othersExclusive) == 0 && othersExclusive == 0 &&
                        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::ioctl(fd, TIOCEXCL) == 0;
    if (!usable) {
        failure = path + ": in use by another program";
        ::close(fd);
        return -1;
    }
    return fd;
}

template <typename Step> bool TryThrice(Step step)
{
    for (int i = 0; i < kStepTries; ++i)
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
    for (const SpeedRow& row : kSpeedTable)
        if (row.baudRate == baudRate)
            return row.code;
    return 0;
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

void CSerialport::SetTimeouts()
{
    if (!IsOpen()) {
        PORT_LOG("CSerialport::SetTimeouts", "SetCommTimeouts() err=%d", EBADF);
        return;
    }
    timeouts_ = {10, 1, 10, 1, 100};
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
    const auto start = Clock::now();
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
CSerialport::LineWait CSerialport::WaitForInput(Clock::time_point deadline) const
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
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
    auto deadline = Clock::now() + perByte;
    int stored = 0;
    while (stored < count) {
        const ssize_t got = ::read(fd_, buffer + stored, static_cast<size_t>(count - stored));
        if (got > 0) {
            stored += static_cast<int>(got);
            deadline = Clock::now() + perByte;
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
    auto budget =
        std::chrono::duration_cast<microseconds>(std::chrono::milliseconds(timeoutMs + kReadReserveMs));
    if (!IsOpen() || buffer == nullptr || count <= 0 || budget.count() < 0)
        return 0;
    PORT_LOG("CSerialport::ReadBufferTimeout", "[IN]");
    const auto start = Clock::now();
    auto countdown = std::chrono::duration_cast<microseconds>(std::chrono::milliseconds(kCallbackPeriodMs));
    int stored = 0;
    for (;;) {
        const auto stamp = Clock::now();
        stored += ReadBuffer(buffer + stored, count - stored);
        // Only a byte that really arrived can be a refusal, never what the buffer held before.
        if (stored == count || (stopOnNak && stored > 0 && buffer[0] == kSerialNak))
            break;
        DelayMilliseconds(1);
        if (callback && countdown.count() < 0) {
            callback();
            countdown = std::chrono::milliseconds(kCallbackPeriodMs);
        }
        const auto elapsed = std::chrono::duration_cast<microseconds>(Clock::now() - stamp);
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
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.writeTotalMultiplierMs * count +
                                                                   timeouts_.writeTotalConstantMs);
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
    // The exclusive mark outlives the descriptor while anyone else holds the device; lift it first so the
    // next open (ours included) is not refused.
    ::ioctl(fd_, TIOCNXCL);
    // Linux releases the descriptor even when close reports an error, so it is closed either way.
    const bool closed = ::close(fd_) == 0 || errno == EINTR;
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

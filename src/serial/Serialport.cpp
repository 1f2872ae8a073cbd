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
#include <unistd.h>

namespace {

constexpr const char* kSourceUnit = ".\\serial\\Serialport";
#define PORT_LOG(function, ...) HLOG_PRINT(0, kLogDebug1, kSourceUnit, function, __VA_ARGS__)

constexpr int kMaxWriteRequest = 1024;
constexpr int kReadReserveMs = 1000;
constexpr int kCallbackPeriodMs = 200;
constexpr int kStepTries = 3;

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

// One read request of one byte: false with *failed clear when its deadline passed, with *failed set when
// the device reported an error (a line that hung up).
bool CSerialport::ReadOneByte(std::uint8_t* byte, bool* failed)
{
    *failed = false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.readTotalMultiplierMs +
                                                                   timeouts_.readTotalConstantMs);
    for (;;) {
        const ssize_t got = ::read(fd_, byte, 1);
        if (got == 1)
            return true;
        // With no byte waiting the raw line returns 0 or EAGAIN: wait for one until the deadline.
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            *failed = true;
            return false;
        }
        pollfd request{fd_, POLLIN, 0};
        const int ready = ::poll(&request, 1, RemainingMs(deadline));
        if (ready == 0)
            return false;
        const bool lineGone = ready > 0 && (request.revents & POLLIN) == 0 &&
                              (request.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (lineGone || (ready < 0 && errno != EINTR)) {
            *failed = true;
            return false;
        }
    }
}

int CSerialport::ReadBuffer(std::uint8_t* buffer, int count)
{
    if (!IsOpen() || buffer == nullptr || count <= 0)
        return 0;
    PORT_LOG("CSerialport::ReadBuffer", "[IN]");
    for (int stored = 0; stored < count; ++stored) {
        bool failed = false;
        if (!ReadOneByte(buffer + stored, &failed)) {
            PORT_LOG("CSerialport::ReadBuffer", failed ? "[OUT] error " : "[OUT] timeout ");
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

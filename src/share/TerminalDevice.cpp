#include "share/TerminalDevice.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct SpeedRow {
    int baudRate;
    speed_t code;
};
// The rates the radio links offer (9600 to 230400) and the usual ones around them.
constexpr SpeedRow kSpeedTable[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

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

// A descriptor of the path that can neither read nor write, when it names a serial terminal; -1 with the
// reason otherwise. `checked` receives the device looked at.
int OpenTerminalPath(const std::string& path, struct stat& checked, std::string& failure)
{
    const int pathFd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (pathFd < 0) {
        const int error = errno;
        failure = path + (error == ENOENT ? ": the device does not exist"
                                          : ": " + std::string(std::strerror(error)));
        return -1;
    }
    if (::fstat(pathFd, &checked) == 0 && S_ISCHR(checked.st_mode) && IsSerialTerminalDevice(checked.st_rdev))
        return pathFd;
    failure = path + ": not a serial port";
    ::close(pathFd);
    return -1;
}

} // namespace

bool IsSerialTerminalPath(const std::string& path, std::string& failure)
{
    struct stat checked {};
    const int pathFd = OpenTerminalPath(path, checked, failure);
    if (pathFd < 0)
        return false;
    ::close(pathFd);
    return true;
}

// Opening a device for reading and writing may already act on it, so the path is first looked at through a
// descriptor that cannot read or write, and the device checked there is the one reopened.
int OpenExclusiveTerminal(const std::string& path, std::string& failure)
{
    struct stat checked {};
    const int pathFd = OpenTerminalPath(path, checked, failure);
    if (pathFd < 0)
        return -1;
    const std::string samePath = "/proc/self/fd/" + std::to_string(pathFd);
    const int fd = ::open(samePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int error = errno;
    ::close(pathFd);
    if (fd < 0) {
        failure = path + ": " + std::strerror(error);
        return -1;
    }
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

bool CloseExclusiveTerminal(int fd)
{
    // The exclusive mark outlives the descriptor while anyone else holds the device; lift it first so the
    // next open (ours included) is not refused.
    ::ioctl(fd, TIOCNXCL);
    // Linux releases the descriptor even when close reports an error, so it is closed either way.
    return ::close(fd) == 0 || errno == EINTR;
}

unsigned TerminalSpeedCode(int baudRate)
{
    for (const SpeedRow& row : kSpeedTable)
        if (row.baudRate == baudRate)
            return row.code;
    return 0;
}

bool IsRefusedByDevice(int error)
{
    return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

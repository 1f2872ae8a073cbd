/*
 * Opens a pseudo-terminal pair, sets up both ends and moves bytes through the master end. Open has
 * to succeed before bytes can be moved; writes and reads then use the non-blocking master and turn
 * to poll when the line is full or empty. Close returns the object to its unopened state, so it
 * can be opened again.
 */
#include "PseudoTerminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

PseudoTerminal::~PseudoTerminal()
{
    Close();
}

bool PseudoTerminal::Open()
{
    // A second Open drops the earlier pair first, so its descriptors do not leak.
    Close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return false;
    char name[128] = {};
    bool ok =
        ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 && ::ptsname_r(master_, name, sizeof name) == 0;
    // A full or empty line then gives EAGAIN, and the wait can be bounded with poll.
    ok = ok && ::fcntl(master_, F_SETFL, O_NONBLOCK) == 0 && ::fcntl(master_, F_SETFD, FD_CLOEXEC) == 0;
    if (ok) {
        slavePath_ = name;
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios line{};
        ok = slave_ >= 0 && ::tcgetattr(slave_, &line) == 0;
        if (ok) {
            ::cfmakeraw(&line);
            ok = ::tcsetattr(slave_, TCSANOW, &line) == 0;
        }
    }
    if (!ok)
        Close();
    return ok;
}

void PseudoTerminal::Close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
    slavePath_.clear();
}

bool PseudoTerminal::WriteToPort(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd request{master_, POLLOUT, 0};
        // The 100 ms start afresh after each partial write; on false, part of the bytes may
        // already have gone out.
        if (::poll(&request, 1, 100) <= 0)
            return false;
    }
    return true;
}

std::vector<std::uint8_t> PseudoTerminal::ReadFromPort(int count, int timeoutMs)
{
    std::vector<std::uint8_t> bytes;
    while (static_cast<int>(bytes.size()) < count) {
        std::uint8_t buffer[4096];
        const std::size_t wanted = std::min(sizeof buffer, static_cast<std::size_t>(count) - bytes.size());
        const ssize_t got = ::read(master_, buffer, wanted);
        if (got > 0) {
            bytes.insert(bytes.end(), buffer, buffer + got);
            continue;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            break;
        pollfd request{master_, POLLIN, 0};
        // A timeout returns what has arrived, which may be fewer than count bytes or none.
        if (::poll(&request, 1, timeoutMs) <= 0)
            break;
    }
    return bytes;
}

} // namespace radiosim

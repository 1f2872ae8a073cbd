#include "common/ui/SingleInstance.h"

#include "share/HLogPrint.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kActivateRequest[] = "activate\n";
constexpr std::size_t kRequestLength = sizeof kActivateRequest - 1;
constexpr int kListenBacklog = 4;
constexpr timeval kSendTimeout{1, 0};

// The address of a socket file; nothing when the path does not fit (the kernel would cut it short).
std::optional<sockaddr_un> SocketAddress(const std::string& path)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsSocketFile(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Only the user who runs this instance may ask it to come forward.
bool IsSameUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

int NewSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

} // namespace

struct SingleInstance::Connection {
    int fd;
    QSocketNotifier* notifier;
    std::string received;
};

SingleInstance::SingleInstance(const std::string& folder, const std::string& name)
    : folder_(folder), name_(name)
{
}

SingleInstance::~SingleInstance()
{
    while (!connections_.empty())
        Drop(*connections_.back());
    if (listenNotifier_ != nullptr)
        listenNotifier_->setEnabled(false);
    if (listenFd_ >= 0)
        ::close(listenFd_);
    if (!socketPath_.empty())
        ::unlink(socketPath_.c_str());
}

std::string SingleInstance::ServerName(const std::string& folder, const std::string& name)
{
    // A socket path has a small length limit, so the folder enters the name as a digest. The user enters it
    // too: in a shared temporary folder another user's socket could not be replaced.
    const QByteArray key =
        QDir::cleanPath(QString::fromStdString(folder)).toUtf8() + '\0' + QByteArray::number(::geteuid());
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return name + "-" + digest.toStdString();
}

std::string SingleInstance::SocketPath(const std::string& folder, const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string candidates[] = {runtime != nullptr ? runtime : "", QDir::tempPath().toStdString(),
                                      "/tmp"};
    const std::string file = ServerName(folder, name) + ".socket";
    for (const std::string& candidate : candidates) {
        const std::string path = candidate + "/" + file;
        if (IsFolder(candidate) && SocketAddress(path))
            return path;
    }
    return {};
}

bool SingleInstance::IsRunning(const std::string& folder, const std::string& name)
{
    const std::optional<sockaddr_un> address = SocketAddress(SocketPath(folder, name));
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A connection that carries no request is dropped by the first instance without a word.
    const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::close(fd);
    return listening;
}

bool SingleInstance::Acquire()
{
    const QString lockPath =
        QDir(QString::fromStdString(folder_)).filePath(QString::fromStdString(name_ + ".lock"));
    lock_ = std::make_unique<QLockFile>(lockPath);
    lock_->setStaleLockTime(0); // only a lock whose process is gone counts as stale
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            AskFirstInstanceForward();
            return false;
        }
        // A folder that takes no lock file cannot tell instances apart; run rather than refuse to start.
        return true;
    }
    Listen();
    return true;
}

// Without a socket the program still runs; a later start then only ends without bringing this one forward.
void SingleInstance::Listen()
{
    const std::string path = SocketPath(folder_, name_);
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address)
        return;
    // We hold the lock, so a socket file of our name is one a crashed instance left. Anything else at that
    // path is not ours to remove.
    if (IsSocketFile(path))
        ::unlink(path.c_str());
    listenFd_ = NewSocket();
    if (listenFd_ < 0 ||
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listenFd_, kListenBacklog) != 0) {
        HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "cannot listen on %s: %s",
                         path.c_str(), std::strerror(errno));
        if (listenFd_ >= 0)
            ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    socketPath_ = path;
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    listenNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, [this] { OnNewConnection(); });
}

void SingleInstance::AskFirstInstanceForward() const
{
    const std::optional<sockaddr_un> address = SocketAddress(SocketPath(folder_, name_));
    if (!address)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof kSendTimeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0)
        ::send(fd, kActivateRequest, kRequestLength, MSG_NOSIGNAL);
    ::close(fd);
}

void SingleInstance::OnNewConnection()
{
    for (int fd; (fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        if (!IsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>(
            Connection{fd, new QSocketNotifier(fd, QSocketNotifier::Read, this), {}});
        Connection* raw = connection.get();
        connect(raw->notifier, &QSocketNotifier::activated, this, [this, raw] { OnReadable(*raw); });
        connections_.push_back(std::move(connection));
    }
}

// A connection carries one request; it ends once that has come, or at its end, an error or too many bytes.
void SingleInstance::OnReadable(Connection& connection)
{
    char buffer[64];
    const ssize_t length = ::read(connection.fd, buffer, sizeof buffer);
    if (length < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (length > 0)
        connection.received.append(buffer, static_cast<std::size_t>(length));
    const bool requested = connection.received.find(kActivateRequest) != std::string::npos;
    if (!requested && length > 0 && connection.received.size() < kRequestLength)
        return;
    Drop(connection);
    if (!requested)
        return;
    ++activationRequests_;
    if (handler_)
        handler_();
}

void SingleInstance::Drop(Connection& connection)
{
    connection.notifier->setEnabled(false);
    connection.notifier->deleteLater(); // it may be the one whose signal is running
    ::close(connection.fd);
    std::erase_if(connections_, [&connection](const auto& held) { return held.get() == &connection; });
}

#include "core/FileSafety.h"

#include "core/CoreHooks.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDataFolderName = "RD482";
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
// More links in a row than this is a loop (the kernel's own limit).
constexpr int kMaxSymbolicLinks = 40;

// Closes the descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadAll(int fd, std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The file a save of `path` must replace: `path` itself, or the final target of the symbolic links it
// names (which need not exist yet). Empty when the links loop or cannot be read.
std::string SaveTarget(const std::string& path)
{
    std::filesystem::path target = path;
    for (int hop = 0; hop <= kMaxSymbolicLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error))
            return error && error != std::errc::no_such_file_or_directory ? std::string() : target.string();
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            return {};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return {};
}

// A save may replace a regular file or create a new one; anything else (a device, a FIFO, a folder) is
// not ours to replace.
bool IsReplaceable(const std::string& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// Mode for the new file: the old file's when there is one, else what a plain create would give.
mode_t ModeForSave(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const ByteRun& run)
{
    const auto* data = static_cast<const char*>(run.data);
    std::size_t size = run.size;
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool IsWritableFolder(const std::string& folder)
{
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           (status.st_mode & kAnyWriteBit) != 0 && ::access(folder.c_str(), W_OK) == 0;
}

std::string PerUserDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (dataHome != nullptr && dataHome[0] == '/')
        base = dataHome; // a relative value is invalid and ignored
    else if (home != nullptr && home[0] != '\0')
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    const std::filesystem::path folder = base / kDataFolderName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::string() : folder.string() + '/';
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes)
{
    // Non-blocking, so opening a FIFO with no writer returns at once; it is then refused as not regular.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> content(static_cast<std::size_t>(status.st_size));
    if (!ReadAll(fd.get(), content.data(), content.size()))
        return std::nullopt;
    return content;
}

bool HasNoWriteBit(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & kAnyWriteBit) == 0;
}

FileWriteResult WriteFileAtomically(const std::string& path, std::span<const ByteRun> runs)
{
    if (HasNoWriteBit(path))
        return {FileWriteStatus::ReadOnly};
    const std::string target = SaveTarget(path);
    if (target.empty() || !IsReplaceable(target))
        return {FileWriteStatus::Failed, 0}; // refused by our own rule, not by the system
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return {FileWriteStatus::Failed, errno};
    bool ok = ::fchmod(fd, ModeForSave(target)) == 0;
    for (const ByteRun& run : runs)
        ok = ok && WriteAll(fd, run);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (ok)
        return {FileWriteStatus::Written};
    const int reason = errno; // the first failure, not the clean-up's
    ::unlink(temporary.c_str());
    return {FileWriteStatus::Failed, reason};
}

void ReportFileWriteFailure(const FileWriteResult& result, const std::string& path)
{
    if (result.status == FileWriteStatus::ReadOnly)
        ShowMessage(kMsgFileReadOnly, path, kMbOk | kMbIconError);
    else if (result.status == FileWriteStatus::Failed)
        ShowMessage(kMsgFileWriteError, path + SystemReasonLine(result.error), kMbOk | kMbIconError);
}

void IgnoreFileSizeSignal()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

std::string WritableDataFolder(const std::string& programFolder)
{
    if (!programFolder.empty() && IsWritableFolder(programFolder))
        return programFolder.back() == '/' ? programFolder : programFolder + '/';
    return PerUserDataFolder();
}

std::string SystemReasonLine(int error)
{
    return error != 0 ? "\n" + std::string(std::strerror(error)) : std::string();
}

#include "share/FileSafety.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDataFolderName = "RD482";
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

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

bool HasNoWriteBit(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & kAnyWriteBit) == 0;
}

bool WriteFileAtomically(const std::string& path, std::span<const ByteRun> runs)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, ModeForSave(path)) == 0;
    for (const ByteRun& run : runs)
        ok = ok && WriteAll(fd, run);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

std::string WritableDataFolder(const std::string& programFolder)
{
    if (!programFolder.empty() && IsWritableFolder(programFolder))
        return programFolder.back() == '/' ? programFolder : programFolder + '/';
    return PerUserDataFolder();
}

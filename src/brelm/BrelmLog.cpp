#include "brelm/BrelmLog.h"

#include "core/CoreHooks.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::unique_ptr<Logging> g_logging;

// The text brings its own line break when its first one is among its last two characters ("...\n",
// "...\n\r"); a short text gets one too, so no line runs into the next.
bool EndsWithLineBreak(const std::string& text)
{
    const std::size_t first = text.find('\n');
    return first != std::string::npos && first + 2 >= text.size();
}

} // namespace

Logging::Logging(int level, std::string folder, std::string fileName)
    : level_(level), folder_(std::move(folder)), fileName_(std::move(fileName))
{
}

std::string Logging::Path() const
{
    return (std::filesystem::path(folder_) / fileName_).string();
}

void Logging::Write(const std::string& text) const
{
    if (level_ == 0)
        return;
    const std::string line = FormatLogLine(text);
    const int fd = ::open(Path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return;
    // One write per line: with O_APPEND the line lands whole at the end of the file, or not at all.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

void SetLogging(std::unique_ptr<Logging> logging)
{
    g_logging = std::move(logging);
}

void WriteLog(const std::string& text)
{
    if (g_logging)
        g_logging->Write(text);
}

std::string FormatLogLine(const std::string& text)
{
    const LocalTime now = ReadLocalTime().value_or(LocalTime{});
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d.%03d :", now.year, now.month, now.day,
                  now.hour, now.minute, now.second, now.millisecond);
    return prefix + text + (EndsWithLineBreak(text) ? "" : "\n");
}

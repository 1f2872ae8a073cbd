#include "share/HLogPrint.h"

#include "core/FileSafety.h"

#include "core/CoreHooks.h"
#include "image/ProjectFile.h"
#include "share/IniFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHLogPrintSettingsFileName = "RD_LOG.ini";
constexpr const char* kSettingsSection = "LOG_INFO";

struct LevelTag {
    int level;
    const char* tag;
};
constexpr LevelTag kLevelTags[] = {
    {kLogError, "[ER]"},  {kLogWarning, "[WR]"}, {kLogDebug1, "[D1]"},
    {kLogDebug2, "[D2]"}, {kLogDebug3, "[D3]"},  {kLogDebug4, "[D4]"},
};

struct LogSettings {
    std::array<int, kLogCategoryCount> logLevels{};
    std::array<std::string, kLogCategoryCount> logFileNames; // full paths; empty: the category has no file
    std::string defaultLogName;
};

std::mutex logLock; // guards g_settings and every log file write
LogSettings g_settings;
// Each category's level when it has a file, else 0: read without the lock before a line is formatted.
std::array<std::atomic<int>, kLogCategoryCount> g_admittedLevels{};

const char* TagOf(int level)
{
    for (const LevelTag& row : kLevelTags) {
        if (row.level == level)
            return row.tag;
    }
    return nullptr;
}

std::string LogFolder(const std::string& programFolder)
{
    return WritableDataFolder(programFolder);
}

// A name from the settings file must not lead out of the log folder.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

LogSettings ReadLogSettings()
{
    LogSettings settings;
    const std::string programFolder = GetProgramFolder();
    if (programFolder.empty())
        return settings;
    const IniFile ini = IniFile::Load(programFolder + kHLogPrintSettingsFileName);
    settings.defaultLogName = ini.GetString(kSettingsSection, "DEF_LOG_NAME", "");
    if (settings.defaultLogName.empty())
        return settings;
    const std::string folder = LogFolder(programFolder);
    for (int n = 0; n < kLogCategoryCount; ++n) {
        const std::string number = std::to_string(n);
        settings.logLevels[n] = ini.GetInt(kSettingsSection, "LOG_LEVEL" + number, 0);
        const std::string name =
            ini.GetString(kSettingsSection, "LOG_NAME" + number, settings.defaultLogName);
        settings.logFileNames[n] = (folder.empty() || !IsPlainFileName(name)) ? std::string() : folder + name;
    }
    return settings;
}

__attribute__((format(printf, 1, 0))) std::string FormatText(const char* format, va_list args)
{
    va_list sizing;
    va_copy(sizing, args);
    const int size = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (size <= 0)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string TimeStamp()
{
    // A clock that cannot be read still lets the line through, with a zero time.
    const LocalTime t = ReadLocalTime().value_or(LocalTime{});
    char text[96];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return text;
}

// The line is put together by concatenation, so nothing in the message is ever read as a format.
std::string BuildLine(const char* tag, const std::string& message, const char* sourceFile, int line,
                      const char* functionName)
{
    const std::string location =
        std::string("(File:[") + (sourceFile ? sourceFile : "") + "] Line:[" + std::to_string(line) + "])";
    return TimeStamp() + ' ' + tag + ' ' + message + ' ' + location + ' ' +
           (functionName ? functionName : "") + '\n';
}

// One open, one appending write and one close per line, so the file is complete whenever the program
// stops. A link in the file's place is refused, and so is anything but a regular file (a FIFO would block).
void AppendLine(const std::string& path, const std::string& line)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // A line that cannot be written is dropped: logging never stops the program.
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    }
    ::close(fd);
}

} // namespace

void HLogPrint::InitLog()
{
    LogSettings settings = ReadLogSettings();
    const bool configured = !settings.defaultLogName.empty();
    {
        std::lock_guard guard(logLock);
        g_settings = std::move(settings);
        for (int n = 0; n < kLogCategoryCount; ++n)
            g_admittedLevels[n].store(g_settings.logFileNames[n].empty() ? 0 : g_settings.logLevels[n]);
    }
    // The start line keeps the fixed location text that readers of old logs search for.
    if (configured)
        Print(0, kLogDebug1, ".\\share\\HLogPrint", 160, "HLogPrint::InitLog",
              "**************The log output begins.[Ver.%s][Inner Ver.%s] *****************", "", "");
}

bool HLogPrint::IsEnabled(int category, int level)
{
    if (TagOf(level) == nullptr || category < 0 || category >= kLogCategoryCount)
        return false;
    return g_admittedLevels[category].load(std::memory_order_relaxed) >= level;
}

void HLogPrint::Print(int category, int level, const char* sourceFile, int line, const char* functionName,
                      const char* format, ...)
{
    if (format == nullptr || !IsEnabled(category, level))
        return;
    va_list args;
    va_start(args, format);
    const std::string message = FormatText(format, args);
    va_end(args);
    WriteLine(category, level, sourceFile, line, functionName, message);
}

void HLogPrint::WriteLine(int category, int level, const char* sourceFile, int line, const char* functionName,
                          const std::string& message)
{
    const char* tag = TagOf(level);
    if (tag == nullptr || category < 0 || category >= kLogCategoryCount)
        return;
    std::lock_guard guard(logLock);
    const int categoryLevel = g_settings.logLevels[category];
    const std::string& path = g_settings.logFileNames[category];
    if (categoryLevel <= 0 || path.empty() || categoryLevel < level)
        return;
    AppendLine(path, BuildLine(tag, message, sourceFile, line, functionName));
}

#include "share/HLogPrint.h"

#include "share/FileSafety.h"

#include "image/ProjectFile.h"
#include "core/CoreHooks.h"
#include "share/IniFile.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kSettingsFileName = "RD_LOG.ini";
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

LogSettings ReadLogSettings()
{
    LogSettings settings;
    const std::string programFolder = GetProgramFolder();
    if (programFolder.empty())
        return settings;
    const IniFile ini = IniFile::Load(programFolder + kSettingsFileName);
    settings.defaultLogName = ini.GetString(kSettingsSection, "DEF_LOG_NAME", "");
    if (settings.defaultLogName.empty())
        return settings;
    const std::string folder = LogFolder(programFolder);
    for (int n = 0; n < kLogCategoryCount; ++n) {
        const std::string number = std::to_string(n);
        settings.logLevels[n] = ini.GetInt(kSettingsSection, "LOG_LEVEL" + number, 0);
        const std::string name =
            ini.GetString(kSettingsSection, "LOG_NAME" + number, settings.defaultLogName);
        settings.logFileNames[n] = (folder.empty() || name.empty()) ? std::string() : folder + name;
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

// One open, write and close per line, so the file is complete whenever the program stops.
void AppendLine(const std::string& path, const std::string& line)
{
    std::FILE* file = std::fopen(path.c_str(), "ae"); // "e": not inherited by launched companion programs
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

} // namespace

void HLogPrint::InitLog()
{
    LogSettings settings = ReadLogSettings();
    const bool configured = !settings.defaultLogName.empty();
    {
        std::lock_guard guard(logLock);
        g_settings = std::move(settings);
    }
    // The start line keeps the fixed location text that readers of old logs search for.
    if (configured)
        Print(0, kLogDebug1, ".\\share\\HLogPrint", 160, "HLogPrint::InitLog",
              "**************The log output begins.[Ver.%s][Inner Ver.%s] *****************", "", "");
}

void HLogPrint::Print(int category, int level, const char* sourceFile, int line, const char* functionName,
                      const char* format, ...)
{
    if (format == nullptr)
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

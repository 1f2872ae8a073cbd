/*
 * Turns the command line into a service mode and carries Brelm's settings between the ini file and
 * BrelmSettings. One table, kBrelmModes, supplies the command line text, the access row and the
 * title suffix of a mode. RequestedBrelmMode yields only a request; CheckModeAccess decides
 * whether it is granted or falls back to the normal mode. The writers pass their result through
 * Told, so a failed save is both reported and returned as false.
 */
#include "brelm/BrelmSettings.h"

#include "core/FileSafety.h"
#include "core/ProgramGlobals.h"
#include "share/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kInitialize = "Initialize";

// The mode stands here and again inside the access row. FindModeRow searches by this outer one, so
// the two must agree in each row.
struct BrelmModeRow {
    int mode;
    const char* commandLine; // the whole command line, upper-cased
    const char* titleSuffix;
    ServiceModeRow access;
};

// The access codes are the settings' to change; these are only the values nobody configured.
constexpr BrelmModeRow kBrelmModes[] = {
    {kFirmwareModeManufacture,
     "-MANU",
     " (M)",
     {kFirmwareModeManufacture, kAccessNormal, "MANU", true, "Manufacture", "Calibrate Mesh", 0, nullptr}},
    {kFirmwareModeDump,
     "-DUMP",
     " (D)",
     {kFirmwareModeDump, kAccessNormal, "DUMP", true, "Dump", "Grid Pane", 0, nullptr}},
    {kFirmwareModeShip,
     "-SHIP",
     " (SHIP)",
     {kFirmwareModeShip, kAccessNormal, "SHIP", true, nullptr, nullptr, 0, nullptr}},
};

const BrelmModeRow* FindModeRow(int mode)
{
    const auto* row = std::ranges::find(kBrelmModes, mode, &BrelmModeRow::mode);
    return row != std::end(kBrelmModes) ? row : nullptr;
}

// A folder as it compares: without a trailing separator, so "/opt/rd482/" and "/opt/rd482" are one.
std::string_view WithoutTrailingSlash(std::string_view folder)
{
    // The size test keeps the root folder "/" from shrinking to nothing; "/opt//" becomes "/opt".
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return folder;
}

// A settings write that failed is told, as for every file the programs write.
bool Told(const FileWriteResult& written, const std::string& path)
{
    ReportFileWriteFailure(written, path);
    return written.Succeeded();
}

std::string UpperCase(std::string text)
{
    // The unsigned char parameter matters: std::toupper is undefined for the negative values a
    // plain char can hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The version this build carries, from the project's version.
struct BuildVersion {
    int major;
    int minor;
    int third;
};
constexpr BuildVersion kBuildVersion = {RD482_VERSION_MAJOR, RD482_VERSION_MINOR, RD482_VERSION_PATCH};

} // namespace

int RequestedBrelmMode(std::span<const std::string> commandLine)
{
    std::string joined;
    // The arguments "-manu" and "x" join to "-MANU X", which equals no row, so an extra argument
    // gives the normal mode. No arguments leave an empty text, with the same result.
    for (std::size_t i = 1; i < commandLine.size(); ++i)
        joined += (i > 1 ? " " : "") + commandLine[i];
    joined = UpperCase(joined);
    for (const BrelmModeRow& row : kBrelmModes)
        if (joined == row.commandLine)
            return row.mode;
    return kFirmwareModeNormal;
}

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ServiceModeRow* FindBrelmServiceMode(int mode)
{
    const BrelmModeRow* row = FindModeRow(mode);
    return row != nullptr ? &row->access : nullptr;
}

int CheckModeAccess(int mode, const IniFile& settings, const AccessCodePrompt& prompt)
{
    const ServiceModeRow* access = FindBrelmServiceMode(mode);
    if (access == nullptr)
        return kFirmwareModeNormal;
    // A row without a code entry has no key to look up, so the settings are not asked and the code
    // stays empty.
    const std::string code =
        access->codeEntry != nullptr
            ? settings.GetString(kAccessCodeSection, access->codeEntry, access->defaultCode)
            : std::string();
    return GrantServiceMode(*access, code, prompt) ? mode : kFirmwareModeNormal;
}

BrelmSettings ReadBrelmSettings(const IniFile& settings, const std::string& programFolder)
{
    BrelmSettings read;
    read.comPort = settings.GetString(kInitialize, "COM_PORT", "");
    read.baudRate = settings.GetInt(kInitialize, "BAUDRATE", kDefaultBaudRate);
    read.firmwareFolder = settings.GetString(kInitialize, "CURRENT_DIR", "");
    // Counterpart of the empty CURRENT_DIR that WriteBrelmSettings stores: a program moved from
    // /opt/a to /opt/b gets /opt/b here.
    if (read.firmwareFolder.empty())
        read.firmwareFolder = programFolder;
    read.logLevel = settings.GetInt(kInitialize, "LOGLEVEL", 0);
    return read;
}

bool WriteBrelmSettings(const std::string& path, const BrelmSettings& settings,
                        const std::string& programFolder)
{
    // The file is loaded first so that its other keys survive the save.
    IniFile file = IniFile::Load(path);
    // Compares text only: a trailing slash is ignored, but another spelling of the same folder,
    // such as one through a link, counts as different.
    const bool isProgramFolder =
        WithoutTrailingSlash(settings.firmwareFolder) == WithoutTrailingSlash(programFolder);
    const std::string folder = isProgramFolder ? "" : settings.firmwareFolder;
    // Stops at the first failure. After a failed read, saving would replace the user's file with
    // little more than these three keys.
    const bool set = !file.ReadFailed() && file.SetString(kInitialize, "COM_PORT", settings.comPort) &&
                     file.SetString(kInitialize, "BAUDRATE", std::to_string(settings.baudRate)) &&
                     file.SetString(kInitialize, "CURRENT_DIR", folder);
    // Without a complete set of values nothing is saved, and a Failed result is built so that this
    // case is reported like a failed save.
    return Told(set ? file.Save(path) : FileWriteResult{FileWriteStatus::Failed, 0}, path);
}

int ReadConnectType(const std::string& path)
{
    return IniFile::Load(path).GetInt(kInitialize, "CONNECTTYPE", 0);
}

bool WriteConnectType(const std::string& path, int place)
{
    return Told(WriteIniString(path, kInitialize, "CONNECTTYPE", std::to_string(place)), path);
}

bool WriteLastResult(const std::string& path, bool lastWriteResult)
{
    return Told(WriteIniString(path, "RETURN_CODE", "LAST_RESULT", lastWriteResult ? "1" : "0"), path);
}

std::string MakeVersionText(const std::string& folder, const std::string& fileName)
{
    // With the error code argument a folder that cannot be examined yields false instead of an
    // exception, and so an empty version text.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / fileName, ignored))
        return {};
    // Large enough for three 32-bit numbers at their longest: 6 fixed characters, 3 times 11 and
    // the closing null make 40.
    char text[40];
    // Version 1.4.0 gives "Ver.1.04" and 1.4.2 gives "Ver.1.04.02"; a minor part of 12 stays "12".
    if (kBuildVersion.third != 0)
        std::snprintf(text, sizeof text, "Ver.%d.%02d.%02d", kBuildVersion.major, kBuildVersion.minor,
                      kBuildVersion.third);
    else
        std::snprintf(text, sizeof text, "Ver.%d.%02d", kBuildVersion.major, kBuildVersion.minor);
    return text;
}

std::string BrelmModeSuffix(int mode)
{
    const BrelmModeRow* row = FindModeRow(mode);
    return row != nullptr ? row->titleSuffix : "";
}

#include "brelm/FirmwareFolder.h"

#include "brelm/BrelmStrings.h"
#include "brelm/FWFileInfo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr std::string_view kFirmwareExtension = ".brm";
constexpr std::size_t kHeaderBoxWidth = 57;

bool IsFirmwareFileName(const std::string& name)
{
    if (name.size() <= kFirmwareExtension.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kFirmwareExtension.size());
    return std::equal(tail.begin(), tail.end(), kFirmwareExtension.begin(), kFirmwareExtension.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string LocalDateText(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%4d/%02d/%02d  %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// -1, 0 or 1: letters compared without regard to case, then case (lower before upper) as the tie-break.
int CompareAsRead(const std::string& a, const std::string& b)
{
    const auto folded = [](unsigned char x, unsigned char y) { return std::tolower(x) <=> std::tolower(y); };
    if (const auto order =
            std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), folded);
        order != 0)
        return order < 0 ? -1 : 1;
    const auto lowerFirst = [](unsigned char c) { return std::islower(c) ? 0 : 1; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (lowerFirst(a[i]) != lowerFirst(b[i]))
            return lowerFirst(a[i]) < lowerFirst(b[i]) ? -1 : 1;
    return 0;
}

std::string BoxLine(std::string line)
{
    if (line.size() < kHeaderBoxWidth - 2)
        line.resize(kHeaderBoxWidth - 2, ' ');
    return line + "**\n";
}

std::string HeaderRow(int labelId, const std::string& value)
{
    return BoxLine("** " + LoadLanguageString(labelId) + " " + value);
}

} // namespace

int ScanFirmwareFolder(const std::string& folder, std::vector<FirmwareFileEntry>& files)
{
    files.clear();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return -1;
    for (const auto& entry : entries) {
        if (static_cast<int>(files.size()) >= kMaxFirmwareFiles)
            break;
        const std::string name = entry.path().filename().string();
        // Only regular files (or links to them) are listed: a FIFO or a device is never a firmware file.
        struct stat status {};
        if (!IsFirmwareFileName(name) || ::stat(entry.path().c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        files.push_back({name, LocalDateText(status.st_mtime)});
    }
    return static_cast<int>(files.size());
}

void SortFileEntries(std::vector<FirmwareFileEntry>& files, int first, int last, int column, int direction)
{
    if (first < 0 || last >= static_cast<int>(files.size()) || first >= last)
        return;
    const auto key = [column](const FirmwareFileEntry& entry) -> const std::string& {
        return column == kSortByDate ? entry.dateText : entry.name;
    };
    std::stable_sort(files.begin() + first, files.begin() + last + 1,
                     [&](const FirmwareFileEntry& a, const FirmwareFileEntry& b) {
                         const int order = CompareAsRead(key(a), key(b));
                         return direction == kSortDescending ? order > 0 : order < 0;
                     });
}

std::string FormatFileHeader(const FWFileInfo& file, bool manufactureMode)
{
    std::string frame(kHeaderBoxWidth, '*');
    frame += '\n';
    std::string box = frame;
    box += HeaderRow(kStrHeaderProductName, file.ProductName());
    box += HeaderRow(kStrHeaderFirmVersion, file.FirmwareVersion());
    box += HeaderRow(kStrHeaderCheckSum, file.ChecksumText());
    if (manufactureMode) {
        box += HeaderRow(kStrHeaderFileName, file.FileName());
        box += HeaderRow(kStrHeaderChipName, file.ChipName());
        box += HeaderRow(kStrHeaderProductCode, file.ProductCodeText());
        box += HeaderRow(kStrHeaderProductAddress, file.ProductAddressText());
    }
    if (!file.Other1().empty())
        box += HeaderRow(kStrHeaderOther1, file.Other1());
    if (!file.Other2().empty())
        box += HeaderRow(kStrHeaderOther2, file.Other2());
    return box + frame;
}

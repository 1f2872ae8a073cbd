/*
 * Holds the help folder's path and turns a relative topic path into a page's bytes in two steps,
 * finding the file and then reading it. The search walks down from the folder its caller passes,
 * picks one directory entry per segment, and compares the result with the folder only after the
 * walk. File system errors arrive through error codes and end as an empty result.
 */
#include "help/HelpPageFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string g_helpPath;

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The entry of directory named segment: the exact name when it exists, else the first entry equal to it
// without regard to case.
std::optional<fs::path> FindEntry(const fs::path& directory, std::string_view segment)
{
    std::error_code error;
    const fs::path exact = directory / std::string(segment);
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as the
    // exact match and no other spelling is tried.
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    // Directory order is unspecified, so of two names that differ only in case either may be
    // returned. A folder that cannot be opened yields no entries and so no match.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (EqualIgnoringCase(it->path().filename().string(), segment))
            return it->path();
    return std::nullopt;
}

bool LiesInside(const fs::path& file, const fs::path& folder)
{
    std::error_code error;
    const fs::path realFile = fs::canonical(file, error);
    if (error)
        return false;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error)
        return false;
    // Whole path components are compared, so /help2/a.htm does not count as inside /help. The file
    // must also have at least one component beyond the folder's.
    const auto [folderEnd, fileAt] = std::ranges::mismatch(realFolder, realFile);
    return folderEnd == realFolder.end() && fileAt != realFile.end();
}

} // namespace

void SetHelpPath(std::string path)
{
    g_helpPath = std::move(path);
}

const std::string& GetHelpPath()
{
    return g_helpPath;
}

std::optional<fs::path> FindHelpPageFile(const fs::path& folder, std::string_view relativePath)
{
    if (relativePath.empty())
        return std::nullopt;
    fs::path current = folder;
    while (!relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view segment = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
        if (segment.empty())
            continue;
        std::optional<fs::path> entry = FindEntry(current, segment);
        if (!entry)
            return std::nullopt;
        current = std::move(*entry);
    }
    std::error_code error;
    // The walk accepts links and folders alike, so both tests wait for the final entry. A path of
    // slashes only leaves current at the folder itself and fails the first test.
    if (!fs::is_regular_file(current, error) || !LiesInside(current, folder))
        return std::nullopt;
    return current;
}

std::optional<std::string> ReadHelpPageFile(const fs::path& file, std::uintmax_t maxBytes)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > maxBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The file may have grown since it was measured.
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

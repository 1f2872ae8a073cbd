#include "help/HelpPathSafety.h"

#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Splits path at either separator into its non-empty segments other than ".".
std::vector<std::string_view> SplitSegments(std::string_view path)
{
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".")
            segments.push_back(segment);
        start = end + 1;
    }
    return segments;
}

std::string JoinSegments(const std::vector<std::string_view>& segments)
{
    std::string joined;
    for (const std::string_view segment : segments) {
        if (!joined.empty())
            joined += '/';
        joined.append(segment);
    }
    return joined;
}

std::string_view WithoutFragmentOrQuery(std::string_view reference)
{
    return reference.substr(0, reference.find_first_of("#?"));
}

// A colon anywhere would name a scheme or a drive; a "%" could spell ".." or a separator once a view decodes
// it; control characters have no place in a file name.
bool HasForbiddenCharacter(std::string_view path)
{
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ':' || c == '%' || byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> SafeHelpRelativePath(std::string_view reference)
{
    const std::string_view path = WithoutFragmentOrQuery(reference);
    if (path.empty() || IsSeparator(path.front()) || HasForbiddenCharacter(path))
        return std::nullopt;
    const std::vector<std::string_view> segments = SplitSegments(path);
    if (segments.empty())
        return std::nullopt;
    for (const std::string_view segment : segments)
        if (segment == "..")
            return std::nullopt;
    return JoinSegments(segments);
}

std::optional<std::string> ResolveHelpReference(std::string_view pagePath, std::string_view reference)
{
    const std::optional<std::string> page = SafeHelpRelativePath(pagePath);
    if (!page)
        return std::nullopt;
    const std::size_t lastSeparator = page->rfind('/');
    const std::string folder =
        lastSeparator == std::string::npos ? std::string() : page->substr(0, lastSeparator + 1);
    // An absolute reference is refused here too, rather than taken from the help root.
    const std::string_view path = WithoutFragmentOrQuery(reference);
    if (path.empty() || IsSeparator(path.front()) || HasForbiddenCharacter(path))
        return std::nullopt;
    return SafeHelpRelativePath(folder + std::string(path));
}

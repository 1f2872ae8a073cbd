#pragma once
// Every page a help view opens, every link it follows and every image it shows must lie inside the help
// folder. A reference is taken relative to that folder: "\" and "/" both separate, "." and empty segments
// drop out, and the result is "/"-separated. Refused (none): an empty reference, an absolute path (leading
// separator or a drive letter), any scheme or other colon ("http:", "file:", "mk:", ...), any ".." segment,
// a "%" (an encoded ".." or separator) and control characters. A "#fragment" or "?query" is cut off first, so
// "page.htm#top" names page.htm.

#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> SafeHelpRelativePath(std::string_view reference);

// A link or image source written in the page at pagePath (itself a safe relative path): relative to that
// page's folder, checked as above. The result never leaves the help folder.
std::optional<std::string> ResolveHelpReference(std::string_view pagePath, std::string_view reference);

#pragma once
// Where the help pages live and how a page file is found and read. The help is a folder of HTML pages in
// the program folder; topic paths name its pages without regard to letter case, so a path is matched one
// segment at a time against the folder's entries. A found file always lies inside the help folder, links
// included, and a page larger than the reader accepts is not read at all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The help folder's path as help URLs name it (no trailing separator); empty until the program sets it,
// and then no help URL can be built.
void SetHelpPath(std::string path);
const std::string& GetHelpPath();

// The contents page at the help folder's root, shown by the Help Topics command and the viewer's Contents.
inline constexpr std::string_view kHelpContentsPage = "index.htm";

// A page larger than this is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxHelpPageBytes = 4u * 1024u * 1024u;

// The regular file that a safe "/"-separated relative path names inside folder, each segment matched
// exactly first and else without regard to ASCII case; none when a segment has no match or the file
// (through any link) leaves the folder.
std::optional<std::filesystem::path> FindHelpPageFile(const std::filesystem::path& folder,
                                                      std::string_view relativePath);

// The bytes of a page file; none when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadHelpPageFile(const std::filesystem::path& file,
                                            std::uintmax_t maxBytes = kMaxHelpPageBytes);

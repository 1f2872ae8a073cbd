#pragma once
// INI profile files ("RD_LOG.ini", "Brelm.ini"): reading a key of a section, and rewriting one key while
// every other line of the file stays byte for byte as it was (comments, blank lines, order, line endings).
// These files are edited by hand, so reading is forgiving: section and key names compare without regard to
// ASCII case, blanks around names and values are ignored, a value in matching quotes loses them, lines
// starting with ';' are comments, and the first of two equal keys wins.

#include "core/FileSafety.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Values are cut to this many characters: the settings code has always read them into 512-character buffers.
constexpr std::size_t kIniValueLimit = 511;
// A profile file larger than this is not read (and so never rewritten).
constexpr std::size_t kIniFileReadLimit = 1024 * 1024;

class IniFile {
public:
    // Reads the file; a missing file reads as an empty one. A file that exists but cannot be read (or is no
    // regular file, or is larger than kIniFileReadLimit) reads as empty too, and ReadFailed() says so, so
    // that nobody rewrites it from nothing.
    static IniFile Load(const std::string& path);
    bool ReadFailed() const { return readFailed_; }

    // The value of the key, or the default when the section or the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // The leading decimal number of the value (0 when it has none); the default when the key is missing or
    // its value is empty.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Replaces the key's line; a missing key is added after the last key of its section, a missing section
    // at the end of the file. False, and nothing changes, when a name or the value would break the file's
    // line structure (line breaks, '=' in a key, ']' in a section name, empty names).
    bool SetString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the lines through WriteFileAtomically: a failed write never loses the old file, and a target
    // without a write bit is refused.
    FileWriteResult Save(const std::string& path) const;

private:
    struct Line {
        std::string text;
        std::string ending; // "\n", "\r\n", or "" for a last line without a line break
    };

    std::size_t FindSection(std::string_view section) const;
    std::size_t FindKey(std::string_view section, std::string_view key) const;
    std::size_t EndOfSectionKeys(std::size_t header) const;
    std::string NewLineEnding() const;
    void InsertLine(std::size_t position, std::string text);

    std::string byteOrderMark_;
    std::vector<Line> lines_;
    bool readFailed_ = false;
};

// Rewrites one key of the file, leaving every other line untouched; creates the file when it is missing.
// A file that could not be read, or a name or value SetString refuses, fails with no system reason.
FileWriteResult WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                               std::string_view value);

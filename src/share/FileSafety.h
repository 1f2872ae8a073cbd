#pragma once
// File writing the programs share: a file is replaced only once its new content is safely on disk, and
// files the programs write go where they may write.

#include <cstddef>
#include <span>
#include <string>

// True when the file exists and its mode grants no write permission to anyone. Root would pass an access
// check, so the mode decides what counts as a read-only file.
bool HasNoWriteBit(const std::string& path);

// A run of bytes to write.
struct ByteRun {
    const void* data;
    std::size_t size;
};

// Writes the runs to a temporary file beside `path`, flushes it and renames it over `path`, keeping the old
// file's permissions. On any failure the temporary file is removed and `path` is left as it was.
bool WriteFileAtomically(const std::string& path, std::span<const ByteRun> runs);

// The folder (ending with '/') for files the programs write: `programFolder` when its mode grants write,
// else the per-user data folder ($XDG_DATA_HOME/RD482/ or ~/.local/share/RD482/, created when missing);
// empty when neither can be had.
std::string WritableDataFolder(const std::string& programFolder);

#pragma once
// File reading and writing the programs share: outside files are read only when they are plain files of a
// sane size, and a file is replaced only once its new content is safely on disk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The whole content of `path` when it is a regular file of at most `maxBytes` bytes; nullopt otherwise or on
// any read failure. A FIFO, a device or a terminal is never opened for reading, so nothing can block here.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// True when the file exists and its mode grants no write permission to anyone. Root would pass an access
// check, so the mode decides what counts as a read-only file.
bool HasNoWriteBit(const std::string& path);

// A run of bytes to write.
struct ByteRun {
    const void* data;
    std::size_t size;
};

// Writes the runs to a temporary file beside the target, flushes it and renames it over the target, keeping
// the old file's permissions. A symbolic link is followed: its final target is replaced and the link stays.
// An existing target that is not a regular file is refused. On any failure the temporary file is removed
// and the target is left as it was. Programs that call this ignore SIGXFSZ (see IgnoreFileSizeSignal), so
// a file size limit makes the write fail instead of ending the program.
// On failure errno holds the system's reason, or 0 when the write was refused by the rule above.
bool WriteFileAtomically(const std::string& path, std::span<const ByteRun> runs);

// The system's reason for a failure as a line to append to a message: empty for 0.
std::string SystemReasonLine(int error);

// Lets a write beyond the process's file size limit fail with EFBIG rather than kill the program.
void IgnoreFileSizeSignal();

// The folder (ending with '/') for files the programs write: `programFolder` when its mode grants write,
// else the per-user data folder ($XDG_DATA_HOME/RD482/ or ~/.local/share/RD482/, created when missing);
// empty when neither can be had.
std::string WritableDataFolder(const std::string& programFolder);

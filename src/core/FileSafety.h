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

// How a write of a whole file ended.
enum class FileWriteStatus {
    Written,
    ReadOnly, // the target exists and its mode has no write bit: nothing was written
    Failed,
};
struct FileWriteResult {
    FileWriteStatus status = FileWriteStatus::Written;
    int error = 0; // when Failed: the system's reason (errno), 0 when refused by our own rule
    bool Succeeded() const { return status == FileWriteStatus::Written; }
};

// The one way the programs write a file (every file but the append-only logs). A read-only target
// (HasNoWriteBit) is refused. Otherwise the runs go to a temporary file beside the target, which is flushed
// and renamed over the target only after every write and the close succeeded, keeping the old file's
// permissions. A symbolic link is followed: its final target is replaced and the link stays. An existing
// target that is not a regular file is refused. On any failure the temporary file is removed and the
// target is left as it was. Programs ignore SIGXFSZ from their start (IgnoreFileSizeSignal), so a file size
// limit makes the write fail instead of ending the program.
FileWriteResult WriteFileAtomically(const std::string& path, std::span<const ByteRun> runs);

// String ids of the messages a failed write shows.
enum FileWriteMessage : int {
    kMsgFileReadOnly = 106,   // "The File's attribute is Read_Only.\nFile Name = "
    kMsgFileWriteError = 110, // "Problem writing to file.\nFile Name = "
};

// Tells the user why the write of `path` failed: message 106 with the path for a read-only target, else
// message 110 with the path and the system's reason. Nothing for a write that succeeded.
void ReportFileWriteFailure(const FileWriteResult& result, const std::string& path);

// The system's reason for a failure as a line to append to a message: empty for 0.
std::string SystemReasonLine(int error);

// Lets a write beyond the process's file size limit fail with EFBIG rather than kill the program. Every
// program calls it first thing at its start, before anything can write a file.
void IgnoreFileSizeSignal();

// The folder (ending with '/') for files the programs write: `programFolder` when its mode grants write,
// else the per-user data folder ($XDG_DATA_HOME/RD482/ or ~/.local/share/RD482/, created when missing);
// empty when neither can be had.
std::string WritableDataFolder(const std::string& programFolder);

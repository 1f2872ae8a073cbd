#pragma once
// The announcement memory image and its files. The radio keeps its voice phrases in a memory of its own
// (224 pages of 512 bytes) that the ordinary download leaves alone. The program sends it from one of two
// files:
// - an announcement data file (".D482", written by the phrase editor): the memory image is its first
//   114,688 bytes; what follows is the editor's own and is ignored;
// - an announcement source file (".S482"): exactly 229,376 bytes, each memory byte as two Hamming(7,4)
//   codewords, high nibble first. A byte that is not exactly a codeword makes the whole file unusable;
//   nothing is corrected.
// Every reader checks the file's size before it reads; the source file is written through a temporary
// file, so a failed write leaves the old file as it was, and a read-only one is never replaced.

#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "image/RadioImage.h"

#include <cstdint>
#include <span>
#include <string>

constexpr std::size_t kAnnouncementMemorySize = 0x1C000; // 114,688 bytes
constexpr std::size_t kAnnouncementSourceSize = 2 * kAnnouncementMemorySize;
// Where the memory image sits in the buffer handed to the announcement download.
constexpr std::size_t kAnnouncementBufferOffset = 0x1000;

// The codeword of a nibble (0-15): the nibble in bits 6-3, its three parity bits in bits 2-0.
std::uint8_t AnnouncementCodeword(int nibble);

// Each memory byte k as file bytes 2k (high nibble) and 2k + 1 (low nibble).
bool EncodeAnnouncementSource(std::span<const std::uint8_t, kAnnouncementMemorySize> memory,
                              std::span<std::uint8_t, kAnnouncementSourceSize> source);
// False at the first byte that is no codeword; the output is then incomplete.
bool DecodeAnnouncementSource(std::span<const std::uint8_t, kAnnouncementSourceSize> source,
                              std::span<std::uint8_t, kAnnouncementMemorySize> memory);

// Why a file could not be used.
enum class AnnouncementFileError {
    None,
    NotAFile,    // missing, or not a plain file
    UnknownKind, // neither ".s482" nor ".d482"
    WrongSize,   // a source file of another size, or a data file too short
    Unreadable,  // the read failed
    BadCodeword, // a source file byte is no codeword
};
// The reason as a line for a message; empty for None.
std::string AnnouncementFileErrorText(AnnouncementFileError error);

// A plain file of exactly kAnnouncementSourceSize bytes, read whole.
AnnouncementFileError ReadAnnouncementSource(const std::string& path,
                                             std::span<std::uint8_t, kAnnouncementSourceSize> buffer);
// A plain file of at least kAnnouncementMemorySize bytes; its first kAnnouncementMemorySize bytes.
AnnouncementFileError ReadAnnouncementData(const std::string& path,
                                           std::span<std::uint8_t, kAnnouncementMemorySize> buffer);
// Replaces the file only once all its bytes are written; a read-only target is refused.
FileWriteResult WriteAnnouncementSource(const std::string& path,
                                        std::span<const std::uint8_t, kAnnouncementSourceSize> buffer);

// The buffer of the announcement download: 0xFF everywhere but the memory image of the file (".s482" or
// ".d482" in any case) at kAnnouncementBufferOffset. On an error the buffer must not be sent.
AnnouncementFileError PrepareAnnouncementDownload(const std::string& path, RadioImage& buffer);

// The name of the encoded file: the DAT file's folder and base name, "_" and the time as YYYYMMDDhhmm,
// then ".s482".
std::string AnnouncementSourceName(const std::string& datPath, const LocalTime& time);

// The message texts of the announcement files.
std::string AnnouncementReadErrorText(const std::string& path);
std::string AnnouncementWriteDoneText(const std::string& path);
std::string AnnouncementWriteErrorText(const std::string& path);

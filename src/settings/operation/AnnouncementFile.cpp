/*
 * Turns announcement files into the memory image that a download sends, and memory images into
 * source files. PrepareAnnouncementDownload picks the reader by the file's extension: a data file
 * is read straight into the download buffer, while a source file goes into a buffer of its own and
 * is then decoded. Both readers go through ReadFileStart, which checks the open file's kind and
 * size before the first read. Encoder and decoder share tables built at compile time, the second
 * derived from the first, so the two directions cannot drift apart.
 */
#include "settings/operation/AnnouncementFile.h"

#include "core/FileSafety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kNibbleCount = 16;

constexpr std::array<std::uint8_t, kNibbleCount> BuildCodewords()
{
    std::array<std::uint8_t, kNibbleCount> words{};
    for (int nibble = 0; nibble < kNibbleCount; ++nibble) {
        const int d0 = nibble & 1;
        const int d1 = (nibble >> 1) & 1;
        const int d2 = (nibble >> 2) & 1;
        const int d3 = (nibble >> 3) & 1;
        // Each parity bit covers three of the four data bits, and d0 is in all three. For nibble
        // 5, d0 and d2 are 1, so the parities are 0, 1 and 0 and the word is 0x28 | 0x02 = 0x2A;
        // nibble 10 gives 0x55.
        words[nibble] = static_cast<std::uint8_t>(nibble << 3 | (d0 ^ d1 ^ d2) << 2 | (d0 ^ d1 ^ d3) << 1 |
                                                  (d0 ^ d2 ^ d3));
    }
    return words;
}
constexpr std::array<std::uint8_t, kNibbleCount> kCodewords = BuildCodewords();

// The nibble of an exact codeword; nothing for any other byte.
constexpr std::array<int, 256> BuildNibbleOf()
{
    std::array<int, 256> nibbleOf{};
    // 0 is a valid nibble, so -1 marks the 240 byte values that are no codeword.
    nibbleOf.fill(-1);
    for (int nibble = 0; nibble < kNibbleCount; ++nibble)
        nibbleOf[kCodewords[nibble]] = nibble;
    return nibbleOf;
}
constexpr std::array<int, 256> kNibbleOf = BuildNibbleOf();

std::string LowerCase(std::string text)
{
    // tolower is defined only for unsigned char values and EOF; a plain char above 0x7F could
    // arrive negative.
    std::ranges::transform(text, text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

// The extension of the file name (from its last '.'), lower case; empty when it has none.
std::string LowerExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/voice" has its dot at 2 and its slash
    // at 4, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return LowerCase(path.substr(dot));
}

// Lets a unique_ptr own a descriptor kept in a heap int, so every return after the open closes it.
// The close reads that int and so must come before the delete.
struct FileCloser {
    void operator()(const int* fd) const
    {
        ::close(*fd);
        delete fd;
    }
};

// Reads `buffer.size()` bytes from the start of a plain file whose size `sizeOk` accepts. Opening does not
// block on a FIFO or device: the descriptor is checked to be a plain file before any read.
template <typename SizeOk>
AnnouncementFileError ReadFileStart(const std::string& path, std::span<std::uint8_t> buffer, SizeOk sizeOk)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return AnnouncementFileError::NotAFile;
    const std::unique_ptr<const int, FileCloser> closer(new int(fd));
    struct stat status {};
    // The check asks the open descriptor, not the path, so the file that is checked is the file
    // that is read, even if the path is replaced in between.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return AnnouncementFileError::NotAFile;
    if (!sizeOk(static_cast<std::uint64_t>(status.st_size)))
        return AnnouncementFileError::WrongSize;
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked, so the loop goes on where the last one stopped.
    // A return of 0 means the file ended early, for instance because it shrank after the size
    // check, and fails like a read error.
    while (done < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (got <= 0)
            return AnnouncementFileError::Unreadable;
        done += static_cast<std::size_t>(got);
    }
    return AnnouncementFileError::None;
}

std::string WithPath(const char* text, const std::string& path)
{
    return text + path + "\n";
}

} // namespace

std::uint8_t AnnouncementCodeword(int nibble)
{
    // The mask keeps the index inside the table: 16 wraps to 0 and -1 to 15.
    return kCodewords[static_cast<std::size_t>(nibble) & 0x0F];
}

bool EncodeAnnouncementSource(std::span<const std::uint8_t, kAnnouncementMemorySize> memory,
                              std::span<std::uint8_t, kAnnouncementSourceSize> source)
{
    for (std::size_t k = 0; k < memory.size(); ++k) {
        // With k = 3, memory byte 0x5A becomes 0x2A at source byte 6 and 0x55 at source byte 7.
        source[2 * k] = kCodewords[memory[k] >> 4];
        source[2 * k + 1] = kCodewords[memory[k] & 0x0F];
    }
    return true;
}

bool DecodeAnnouncementSource(std::span<const std::uint8_t, kAnnouncementSourceSize> source,
                              std::span<std::uint8_t, kAnnouncementMemorySize> memory)
{
    for (std::size_t k = 0; k < memory.size(); ++k) {
        const int high = kNibbleOf[source[2 * k]];
        const int low = kNibbleOf[source[2 * k + 1]];
        // This test must come before the nibbles are joined, since a -1 would merge into the byte
        // as all ones.
        if (high < 0 || low < 0)
            return false;
        memory[k] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

std::string AnnouncementFileErrorText(AnnouncementFileError error)
{
    switch (error) {
    case AnnouncementFileError::None:
        return {};
    case AnnouncementFileError::NotAFile:
        return "The file does not exist or is not a plain file.";
    case AnnouncementFileError::UnknownKind:
        return "The file is neither an announcement source file (.S482) nor an announcement data file "
               "(.D482).";
    case AnnouncementFileError::WrongSize:
        return "The file does not have the size of an announcement file.";
    case AnnouncementFileError::Unreadable:
        return "The file could not be read.";
    case AnnouncementFileError::BadCodeword:
        return "The file holds a byte that is not an announcement code.";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a new error that lacks its text.
    return {};
}

AnnouncementFileError ReadAnnouncementSource(const std::string& path,
                                             std::span<std::uint8_t, kAnnouncementSourceSize> buffer)
{
    return ReadFileStart(path, buffer, [](std::uint64_t size) { return size == kAnnouncementSourceSize; });
}

AnnouncementFileError ReadAnnouncementData(const std::string& path,
                                           std::span<std::uint8_t, kAnnouncementMemorySize> buffer)
{
    return ReadFileStart(path, buffer, [](std::uint64_t size) { return size >= kAnnouncementMemorySize; });
}

FileWriteResult WriteAnnouncementSource(const std::string& path,
                                        std::span<const std::uint8_t, kAnnouncementSourceSize> buffer)
{
    const ByteRun run{buffer.data(), buffer.size()};
    return WriteFileAtomically(path, std::span(&run, 1));
}

AnnouncementFileError PrepareAnnouncementDownload(const std::string& path, RadioImage& buffer)
{
    // The fill has to come first, because the readers below write straight into this buffer. The
    // memory image then takes 0x1000 to 0x1CFFF and the rest stays 0xFF.
    buffer.fill(0xFF);
    const std::span<std::uint8_t, kAnnouncementMemorySize> memory(buffer.data() + kAnnouncementBufferOffset,
                                                                  kAnnouncementMemorySize);
    const std::string extension = LowerExtension(path);
    if (extension == ".d482")
        return ReadAnnouncementData(path, memory);
    if (extension != ".s482")
        return AnnouncementFileError::UnknownKind;
    std::vector<std::uint8_t> source(kAnnouncementSourceSize);
    const std::span<std::uint8_t, kAnnouncementSourceSize> sourceView(source.data(), source.size());
    if (const AnnouncementFileError error = ReadAnnouncementSource(path, sourceView);
        error != AnnouncementFileError::None)
        return error;
    return DecodeAnnouncementSource(sourceView, memory) ? AnnouncementFileError::None
                                                        : AnnouncementFileError::BadCodeword;
}

std::string AnnouncementSourceName(const std::string& datPath, const LocalTime& time)
{
    const std::size_t slash = datPath.find_last_of('/');
    const std::size_t dot = datPath.find_last_of('.');
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? datPath.substr(0, dot)
                                 : datPath;
    char stamp[32];
    // At 07:09 on day 5 of month 3 in 2030, "/a/voice.dat" becomes "/a/voice_203003050709.s482".
    // Two calls within the same minute give the same name.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return base + stamp + ".s482";
}

std::string AnnouncementReadErrorText(const std::string& path)
{
    return WithPath("Read Error.\nFile = ", path);
}

std::string AnnouncementWriteDoneText(const std::string& path)
{
    return WithPath("Write Complate.\nFile = ", path);
}

std::string AnnouncementWriteErrorText(const std::string& path)
{
    return WithPath("Write Error.\nFile = ", path);
}

/*
 * Moves radio images to and from project files, and merges parts of a model's default file into an
 * image. The merges identify the model from an image, build the path of its default file, load
 * that into a scratch image and copy only the wanted bytes, so a failed load leaves the target
 * untouched. Reading and writing both follow kProjectFilePieces, which therefore fixes the file
 * layout. The rest finds the program folder, sets capacity from a default file's name and builds
 * ship-mode names.
 */
#include "image/ProjectFile.h"

#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "image/AlignmentChecksums.h"
#include "image/FlashPage1Items.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Holds one row for each code of the model table. Capacity is in units of 8 channels, so 64 means
// 512 channels and 4 means 32.
constexpr DefaultTemplateRow kDefaultTemplates[] = {
    {0x0000, "default611vc.R482", 4, 2},    {0x0001, "default611ua.R482", 4, 2},
    {0x0002, "default611ud.R482", 4, 2},    {0x0003, "default611ui.R482", 4, 2},
    {0x0004, "default611uk.R482", 4, 2},    {0x0010, "default614vc.R482", 64, 32},
    {0x0011, "default614ua.R482", 64, 32},  {0x0012, "default614ud.R482", 64, 32},
    {0x0013, "default614ui.R482", 64, 32},  {0x0014, "default614uk.R482", 64, 32},
    {0x0020, "default619vc.R482", 64, 32},  {0x0021, "default619ua.R482", 64, 32},
    {0x0022, "default619ud.R482", 64, 32},  {0x0023, "default619ui.R482", 64, 32},
    {0x0024, "default619uk.R482", 64, 32},  {0x1000, "default6100vc.R482", 1, 1},
    {0x1001, "default6100ua.R482", 1, 1},   {0x1002, "default6100ud.R482", 1, 1},
    {0x1004, "default6100uk.R482", 1, 1},   {0x1100, "default6200vc.R482", 64, 32},
    {0x1101, "default6200ua.R482", 64, 32}, {0x1102, "default6200ud.R482", 64, 32},
    {0x1104, "default6200uk.R482", 64, 32},
};

constexpr const char* kFallbackTemplate = "default6100vc.R482";

// What the upload takes from the default file: the LTR pages 0xA8-0xC1 and the first half of 0xC2.
constexpr int kLtrTemplateBegin = 0x16000;
// Exclusive end. Flash starts at 0x1000 with 0x200-byte pages, so page 0xC2 begins at 0x1000 +
// 0xC2 * 0x200 = 0x19400 and its first half ends here.
constexpr int kLtrTemplateEnd = 0x19500;

// Adjustment values the download preparation takes from the default file.
constexpr ProjectFilePiece kTemplateAdjustPieces[] = {{0xAE29, 4}, {0x8074, 1}, {0xAE2D, 2}};

// Ship-mode name prefixes keyed by the hardware code shifted right by 12 bits.
struct ShipPrefixRow {
    unsigned key;
    const char* prefix;
};
constexpr ShipPrefixRow kShipPrefixes[] = {{0x10931, "4G"}, {0x10932, "4H"}, {0x10941, "1Q"},
                                           {0x10942, "1R"}, {0x10951, "1S"}, {0x10952, "1T"}};

// The runs point into the image without copying it. Their sizes add up to 0x1000 + 0x1B000 + 0x100
// = kProjectFileSize.
FileWriteResult WriteProjectFilePieces(const std::string& path, const Byte* image)
{
    std::array<ByteRun, std::size(kProjectFilePieces)> runs{};
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i] = {image + kProjectFilePieces[i].imageOffset,
                   static_cast<std::size_t>(kProjectFilePieces[i].size)};
    return WriteFileAtomically(path, runs);
}

const DefaultTemplateRow* FindTemplate(ModelCode code)
{
    const auto* row = std::find_if(std::begin(kDefaultTemplates), std::end(kDefaultTemplates),
                                   [code](const DefaultTemplateRow& r) { return r.code == code; });
    return row == std::end(kDefaultTemplates) ? nullptr : row;
}

// Loads the image's default file into a scratch image; null when there is none or it cannot be read.
std::unique_ptr<RadioImage> LoadDefaultFileFor(const Byte* image)
{
    const std::string path = DefaultFilePathFor(image);
    if (path.empty())
        return nullptr;
    auto scratch = std::make_unique<RadioImage>();
    // The file does not store pages 0xD8-0xDF or the second half of 0xE0; in the scratch image
    // those bytes stay 0xFF.
    scratch->fill(0xFF);
    return LoadProjectFile(path, scratch->data()) ? std::move(scratch) : nullptr;
}

// A prefix is given for letters from 13 on, and for letter 0 with a nonzero serial byte; other
// serial numbers get none. Hardware code 0x10931000 shifted by 12 is 0x10931 and gives 4G, while a
// code outside the table gives two asterisks.
std::string ShipModePrefix(int letter, int serialByte, unsigned hardwareCode)
{
    if (!(letter >= 13 || (letter == 0 && serialByte != 0)))
        return {};
    for (const ShipPrefixRow& row : kShipPrefixes)
        if (row.key == hardwareCode >> 12)
            return row.prefix;
    return "**";
}

} // namespace

std::span<const DefaultTemplateRow> DefaultTemplateTable()
{
    return kDefaultTemplates;
}

// Returns 1 only when every piece was filled. A file that cannot be read leaves the image as it
// was, but a short one does not: 0x2000 bytes fill the first piece, then 0x1000 bytes of the
// second, and the result is 0.
int ReadProjectFile(const std::string& path, Byte* image)
{
    const auto content = ReadRegularFile(path, kProjectFileReadLimit);
    if (!content)
        return 0;
    // A short file still fills the image as far as it goes; the caller drops the buffer.
    std::size_t filePosition = 0;
    for (const ProjectFilePiece& piece : kProjectFilePieces) {
        // The position never passes the content size, so the subtraction cannot wrap; once the
        // content is used up the count is 0.
        const std::size_t count =
            std::min(static_cast<std::size_t>(piece.size), content->size() - filePosition);
        std::copy_n(content->begin() + static_cast<std::ptrdiff_t>(filePosition), count,
                    image + piece.imageOffset);
        filePosition += count;
    }
    return filePosition == kProjectFileSize ? 1 : 0;
}

int LoadProjectFile(const std::string& path, Byte* image)
{
    const int result = ReadProjectFile(path, image);
    // Only the last part of the path is compared, so a default file sets its capacity from any
    // folder, while a renamed one keeps the capacity stored in it.
    if (result)
        SetCapacityFromFileName(image, std::filesystem::path(path).filename().string());
    return result;
}

int SaveProjectFile(const std::string& path, const Byte* image)
{
    // The new file replaces the old one only once it is complete on disk.
    const FileWriteResult written = WriteProjectFilePieces(path, image);
    ReportFileWriteFailure(written, path);
    return written.Succeeded() ? 1 : 0;
}

int FileExistsWithSize(const std::string& path, std::int32_t sizeLow, std::int32_t sizeHigh)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return 0;
    // Both halves -1 means that any size will do and only existence is asked.
    if (sizeLow == -1 && sizeHigh == -1)
        return 1;
    // Each half goes through a 32-bit unsigned type first; otherwise a low half with its top bit
    // set would be sign-extended over the high half.
    const auto wanted = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sizeHigh)) << 32) |
                        static_cast<std::uint32_t>(sizeLow);
    return static_cast<std::uint64_t>(status.st_size) == wanted ? 1 : 0;
}

// Returns 0 when equal. The comparison also covers the pages a project file leaves out, so two
// images that save to identical files can still differ here.
int CompareImages(const Byte* a, const Byte* b)
{
    return std::memcmp(a, b, kImageSize);
}

// The result ends in a slash, or is empty when the folder is unknown or its path too long.
std::string GetModuleFolder()
{
    std::string folder = ExecutableFolder();
    if (folder.empty() || folder.size() >= PATH_MAX)
        return {};
    return folder.back() == '/' ? folder : folder + '/';
}

std::string GetProgramFolder()
{
    std::string folder = GetModuleFolder();
    // An empty folder must stay empty: adding the slash would turn an unknown folder into the file
    // system root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string GetTemplateFileName(ModelCode code, bool allowFallback)
{
    if (const DefaultTemplateRow* row = FindTemplate(code))
        return row->fileName;
    return allowFallback ? kFallbackTemplate : "";
}

std::string GetFallbackTemplateFileName()
{
    return kFallbackTemplate;
}

// The match is exact, including case. Any other name leaves the capacity already in the image
// alone.
void SetCapacityFromFileName(Byte* image, const std::string& fileName)
{
    for (const DefaultTemplateRow& row : kDefaultTemplates) {
        if (fileName == row.fileName) {
            SetMaxChannel(image, row.channelCapacity);
            SetMaxGroup(image, row.groupCount);
            return;
        }
    }
}

std::string DefaultFilePathFor(const Byte* image)
{
    const std::string folder = GetProgramFolder();
    // The fallback is refused, so an unknown model gets no path instead of another model's data.
    const std::string name = GetTemplateFileName(IdentifyModel(image), false);
    // Never fall back to a path relative to the working folder.
    if (folder.empty() || name.empty())
        return {};
    return folder + name;
}

bool FillFromDefaultTemplate(Byte* image)
{
    const auto defaults = LoadDefaultFileFor(image);
    if (!defaults)
        return false;
    // Source and target use the same offsets; 0x19500 - 0x16000 = 0x3500 bytes are replaced.
    std::copy(defaults->begin() + kLtrTemplateBegin, defaults->begin() + kLtrTemplateEnd,
              image + kLtrTemplateBegin);
    return true;
}

bool CopyTemplateAdjustValues(Byte* image)
{
    const auto defaults = LoadDefaultFileFor(image);
    if (!defaults)
        return false;
    for (const ProjectFilePiece& piece : kTemplateAdjustPieces)
        std::copy_n(defaults->begin() + piece.imageOffset, piece.size, image + piece.imageOffset);
    // Runs last, once the copied values are in place.
    UpdateFlashAlignChecksum(image);
    return true;
}

// The first image only selects the file and is not changed. A page the file does not store, such
// as 0xD8, is still copied and arrives as 0xFF bytes.
bool CopyTemplatePage(const Byte* model, int page, Byte* image)
{
    const auto defaults = LoadDefaultFileFor(model);
    if (!defaults)
        return false;
    std::copy_n(defaults->begin() + FlashOffset(page, 0), kFlashPageSize, image + FlashOffset(page, 0));
    return true;
}

// With head 1, letter 0, serial byte 0x02, serial word 0x0345 and hardware code 0x10931000, the
// name starts with 4G1B020345, followed by date and time. Letter 12 gives N and letter 13 gives Q.
std::string MakeShipModeFileName(const Byte* image)
{
    const int head = GetSerialNumberHead(image);
    const int letter = GetSerialNumberLetter(image);
    const int serialByte = GetSerialNumberByte(image);
    const int serialWord = GetSerialNumberWord(image);
    const auto hardwareCode = static_cast<unsigned>(GetHardwareCode(image));
    // The letters O and P are never used: 13 to 15 stand for Q, R and S.
    const char letterChar = static_cast<char>('B' + letter + (letter >= 13 ? 2 : 0));

    // A clock that cannot be read leaves a zero time stamp rather than no file name.
    const LocalTime now = ReadLocalTime().value_or(LocalTime{});
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%X%c%02X%04X_%04d%02d%02d_%02d%02d.r482", head, letterChar,
                  serialByte, serialWord, now.year, now.month, now.day, now.hour, now.minute);
    return ShipModePrefix(letter, serialByte, hardwareCode) + text.data();
}

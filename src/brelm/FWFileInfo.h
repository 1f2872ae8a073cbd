#pragma once
// Firmware files (".brm"): a text header of up to nine lines, a section marker, then records of hexadecimal
// text. "[FirmData]" records are Intel HEX records laid out in a firmware image by their addresses;
// "[RDData]" records carry 16 data bytes each behind a first record that names their first block. Every
// record but the first RDData one is scrambled (see DecodeRDDataRecord). The reader checks each record and
// cuts the result into the 516-byte blocks the write protocol sends to the radio.
//
// A file is trusted with nothing: every length and address it gives is checked before it is used, and a
// file whose content does not fit (an overlong line or record, a count past a record's bytes, data or a
// segment base outside the image, records too short to lay out) is refused as malformed, never cut.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kFirmwareBlockDataSize = 512;
constexpr std::size_t kFirmwareImageSize = 0x87000;
// A firmware file is a few megabytes of text at most; a file larger than this is not read.
constexpr std::size_t kFirmwareFileReadLimit = 64u << 20;

// Read results.
constexpr int kFirmwareFileOk = 0;
constexpr int kFirmwareFileCannotOpen = -1;
constexpr int kFirmwareFileMalformed = -2;

// One block as sent to the radio: block n carries image bytes n * 512 to n * 512 + 511.
struct FirmwareBlock {
    std::array<std::uint8_t, kFirmwareBlockDataSize> data{};
    std::int32_t number = 0;
};
static_assert(sizeof(FirmwareBlock) == 516);

// What the write run needs from a file; it stays unchanged while a write runs.
struct FWWriteInfo {
    std::array<std::uint8_t, 3> productAddress{};
    std::array<char, 17> productCode{}; // 16 characters and a terminating zero
    std::uint16_t fileChecksum = 0;     // header line 3: the 16-bit sum of the data bytes of all blocks
    std::vector<FirmwareBlock> blocks;
};

// Restores one scrambled record of `bytes.size()` (L) bytes: s[L-3] is the position of a key byte among
// s[0..L-4]; the key (negated when even) is added to every other byte of s[0..L-4], and the 16-bit sum of
// the L-4 restored bytes must equal the big-endian s[L-2], s[L-1]. False, with `output` unspecified, when
// the key position lies outside the payload or the sum does not match.
bool DecodeRDDataRecord(std::vector<std::uint8_t>& output, std::span<const std::uint8_t> bytes);

// Mobile or portable firmware by the product code.
constexpr int kFirmwareFamilyMobile = 0;
constexpr int kFirmwareFamilyPortable = 1;
struct FirmwareFamilyEntry {
    int kind;
    const char* code;
};
// The kind of the family whose 16-character code equals the first 16 characters of `code`, or -1.
int FindFirmwareFamily(std::string_view code);

class FWFileInfo {
public:
    virtual ~FWFileInfo() = default;

    // Forgets the last file read.
    void Reset();
    // Reads lines 1-9 for display: kFirmwareFileOk, kFirmwareFileCannotOpen, or kFirmwareFileMalformed
    // for a header line too long for its field. Only a regular file of at most kFirmwareFileReadLimit
    // bytes opens: a folder, a FIFO or a device gives kFirmwareFileCannotOpen without blocking.
    int ReadHeader(const std::string& path);
    // Reads and checks the whole file: kFirmwareFileOk, kFirmwareFileCannotOpen or kFirmwareFileMalformed.
    int ReadFile(const std::string& path);
    // Restores and checks the records read; run at the end of both reads. kFirmwareFileOk or
    // kFirmwareFileMalformed.
    int CheckRecords();
    // Fills WriteInfo() from the records of a successful ReadFile. Always kFirmwareFileOk.
    int BuildBlocks();

    int FirstRDDataBlock() const { return firstRDDataBlock_; }
    const std::string& ProductName() const { return productName_; }
    const std::string& FirmwareVersion() const { return firmwareVersion_; }
    const std::string& ChecksumText() const { return checksumText_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& ChipName() const { return chipName_; }
    const std::array<char, 17>& ProductCode() const { return productCode_; }
    const std::string& ProductCodeText() const { return productCodeText_; }
    const std::string& ProductAddressText() const { return productAddressText_; }
    const std::string& Other1() const { return other1_; }
    const std::string& Other2() const { return other2_; }
    const std::vector<std::vector<std::uint8_t>>& FirmDataRecords() const { return firmDataRecords_; }
    const std::vector<std::vector<std::uint8_t>>& RDDataRecords() const { return rdDataRecords_; }
    const FWWriteInfo& WriteInfo() const { return writeInfo_; }

private:
    enum class ReadScope { HeaderOnly, WholeFile };
    int Read(const std::string& path, ReadScope scope);
    bool TakeLine(const std::string& line);
    int CheckFirmDataRecords();
    int CheckRDDataRecords();
    void BuildFirmDataBlocks();
    void BuildRDDataBlocks();

    int lineState_ = 1;
    int firstRDDataBlock_ = 0;
    std::string productName_;
    std::string firmwareVersion_;
    std::string checksumText_;
    std::string fileName_;
    std::string chipName_;
    std::array<char, 17> productCode_{};
    std::array<std::uint8_t, 3> productAddress_{};
    std::string productCodeText_;
    std::string productAddressText_;
    std::string other1_;
    std::string other2_;
    std::vector<std::vector<std::uint8_t>> firmDataRecords_;
    std::vector<std::vector<std::uint8_t>> rdDataRecords_;
    std::vector<std::string> firmDataTexts_;
    std::vector<std::string> rdDataTexts_;
    FWWriteInfo writeInfo_;
};

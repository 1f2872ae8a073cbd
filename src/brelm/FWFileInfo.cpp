#include "brelm/FWFileInfo.h"

#include "core/FileSafety.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::string_view kFirmDataMarker = "[FirmData]";
constexpr std::string_view kRDDataMarker = "[RDData]";

// Field sizes: a line longer than its field is refused.
constexpr std::size_t kLineLimit = 511;
constexpr std::size_t kProductCodeTextLimit = 50;
constexpr std::size_t kProductAddressTextLimit = 21;
constexpr std::size_t kRecordTextLimit = 71;
constexpr std::size_t kProductCodeLength = 16;

// Line states: 1-9 are the header lines, then a marker must follow, then the two record sections.
constexpr int kMarkerLine = 10;
constexpr int kFirmDataSection = 11;
constexpr int kRDDataSection = 12;

// Intel HEX record layout: count, address high, address low, type, data, checksum.
constexpr std::size_t kHexHeaderSize = 4;
constexpr std::uint8_t kHexData = 0;
constexpr std::uint8_t kHexEndOfFile = 1;
constexpr std::uint8_t kHexExtendedSegment = 2;

constexpr std::size_t kRDDataBytesPerRecord = 16;

const FirmwareFamilyEntry kFirmwareFamilyTable[] = {
    {kFirmwareFamilyMobile, "HW093MOBILE 2010"},
    {kFirmwareFamilyPortable, "HW094/HW095 2010"},
    {kFirmwareFamilyMobile, "HW093MOBILE 2011"},
    {kFirmwareFamilyPortable, "HW094/HW095 2011"},
    {-1, ""},
};

// The file format's digit rule: no character is refused, wrong digits show up as sum errors later. Lower
// case letters are no digits here ('a' gives 0x2A).
std::uint8_t DigitValue(char c)
{
    const auto value = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 48);
    return static_cast<std::int8_t>(value) <= 9
               ? value
               : static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 55);
}

std::uint8_t DigitPairValue(char high, char low)
{
    return static_cast<std::uint8_t>((DigitValue(high) << 4) | DigitValue(low));
}

// Decodes a record text of digit pairs. A text with an odd number of digits has no whole last byte.
bool DecodeDigitPairs(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(DigitPairValue(text[i], text[i + 1]));
    return true;
}

// Walks the firmware records in file order as the image takes them, up to the end-of-file record, and
// hands every data record's address and bytes to `place`. False at the first record that does not fit:
// a count past the record's data bytes, a segment base or data outside the image. Addresses are worked
// out in 64 bits so that no file can make them wrap.
template <class Place>
bool WalkFirmDataLayout(const std::vector<std::vector<std::uint8_t>>& records, Place place)
{
    std::int64_t base = 0;
    for (const auto& record : records) {
        if (record.size() < kHexHeaderSize)
            continue;
        const std::uint8_t type = record[3];
        if (type == kHexEndOfFile)
            return true;
        if (type != kHexData && type != kHexExtendedSegment)
            continue;
        const std::int64_t count = record[0];
        const std::int64_t dataBytes = static_cast<std::int64_t>(record.size()) - kHexHeaderSize - 1;
        if (count > dataBytes)
            return false;
        const auto data = std::span(record).subspan(kHexHeaderSize, static_cast<std::size_t>(count));
        if (type == kHexExtendedSegment) {
            std::int64_t segment = 0;
            for (const std::uint8_t byte : data) {
                segment = segment * 256 + byte;
                if (segment * 16 >= static_cast<std::int64_t>(kFirmwareImageSize))
                    return false;
            }
            base = segment * 16;
            continue;
        }
        const std::int64_t address = base + record[1] * 256 + record[2];
        if (address + count > static_cast<std::int64_t>(kFirmwareImageSize))
            return false;
        if (count > 0)
            place(static_cast<std::size_t>(address), data);
    }
    return true;
}

// Reads the line at `at` as the file's text mode gives it: CR LF ends a line like LF, and the text ends at
// a zero byte. False at the end of the file. A line longer than kLineLimit is reported by `overlong`.
bool ReadTextLine(std::span<const std::uint8_t> text, std::size_t& at, std::string& line, bool& overlong)
{
    line.clear();
    overlong = false;
    if (at >= text.size())
        return false;
    const auto begin = text.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = std::find(begin, text.end(), static_cast<std::uint8_t>('\n'));
    at = static_cast<std::size_t>(end - text.begin()) + (end != text.end() ? 1 : 0);
    auto length = static_cast<std::size_t>(end - begin);
    if (length > 0 && begin[static_cast<std::ptrdiff_t>(length) - 1] == '\r')
        --length;
    overlong = length > kLineLimit;
    if (!overlong) {
        line.assign(begin, begin + static_cast<std::ptrdiff_t>(length));
        line.resize(std::strlen(line.c_str()));
    }
    return true;
}

} // namespace

bool DecodeRDDataRecord(std::vector<std::uint8_t>& output, std::span<const std::uint8_t> bytes)
{
    const auto length = static_cast<std::int64_t>(bytes.size());
    if (length < 4)
        return false;
    const std::int64_t keyPosition = bytes[length - 3];
    if (keyPosition > length - 4)
        return false;
    std::uint8_t key = bytes[keyPosition];
    if (key % 2 == 0)
        key = static_cast<std::uint8_t>(256 - key);
    output.clear();
    output.reserve(static_cast<std::size_t>(length - 4));
    std::uint16_t sum = 0;
    for (std::int64_t j = 0; j <= length - 4; ++j) {
        if (j == keyPosition)
            continue;
        const auto restored = static_cast<std::uint8_t>(bytes[j] + key);
        output.push_back(restored);
        sum = static_cast<std::uint16_t>(sum + restored);
    }
    return sum == bytes[length - 2] * 256 + bytes[length - 1];
}

int FindFirmwareFamily(std::string_view code)
{
    const std::string_view wanted = code.substr(0, kProductCodeLength);
    for (const FirmwareFamilyEntry* row = kFirmwareFamilyTable; row->kind != -1; ++row)
        if (wanted == row->code)
            return row->kind;
    return -1;
}

void FWFileInfo::Reset()
{
    lineState_ = 1;
    firstRDDataBlock_ = 0;
    productName_.clear();
    firmwareVersion_.clear();
    checksumText_.clear();
    fileName_.clear();
    chipName_.clear();
    productCode_.fill(0);
    productAddress_.fill(0);
    productCodeText_.clear();
    productAddressText_.clear();
    other1_.clear();
    other2_.clear();
    firmDataRecords_.clear();
    rdDataRecords_.clear();
    firmDataTexts_.clear();
    rdDataTexts_.clear();
}

int FWFileInfo::ReadHeader(const std::string& path)
{
    return Read(path, ReadScope::HeaderOnly);
}

int FWFileInfo::ReadFile(const std::string& path)
{
    return Read(path, ReadScope::WholeFile);
}

int FWFileInfo::Read(const std::string& path, ReadScope scope)
{
    // Only a regular file is read, so a FIFO or a device named like a firmware file never blocks.
    const auto content = ReadRegularFile(path, kFirmwareFileReadLimit);
    if (!content)
        return kFirmwareFileCannotOpen;
    Reset();
    std::string line;
    bool overlong = false;
    std::size_t at = 0;
    while (ReadTextLine(*content, at, line, overlong)) {
        if (line.empty() && !overlong)
            continue;
        if (scope == ReadScope::HeaderOnly && lineState_ >= kMarkerLine)
            break;
        if (overlong || !TakeLine(line))
            return kFirmwareFileMalformed;
    }
    return CheckRecords();
}

// Stores one non-empty line by the line state; false when the line makes the file malformed.
bool FWFileInfo::TakeLine(const std::string& line)
{
    const auto takeMarker = [&] {
        if (line == kFirmDataMarker)
            lineState_ = kFirmDataSection;
        else if (line == kRDDataMarker)
            lineState_ = kRDDataSection;
        else
            return false;
        return true;
    };
    switch (lineState_) {
    case 1:
        productName_ = line;
        break;
    case 2:
        firmwareVersion_ = line;
        break;
    case 3:
        checksumText_ = line;
        break;
    case 4:
        fileName_ = line;
        break;
    case 5:
        chipName_ = line;
        break;
    case 6:
        if (line.size() > kProductCodeTextLimit)
            return false;
        productCodeText_ = line;
        break;
    case 7:
        if (line.size() > kProductAddressTextLimit)
            return false;
        productAddressText_ = line;
        break;
    case 8:
    case 9:
        if (takeMarker())
            return true;
        (lineState_ == 8 ? other1_ : other2_) = line;
        break;
    case kMarkerLine:
        return takeMarker();
    case kFirmDataSection:
        if (line == kRDDataMarker) {
            lineState_ = kRDDataSection;
            return true;
        }
        if (line.size() - 1 > kRecordTextLimit)
            return false;
        firmDataTexts_.push_back(line.substr(1));
        return true;
    case kRDDataSection:
        if (line.size() > kRecordTextLimit)
            return false;
        rdDataTexts_.push_back(line);
        return true;
    }
    ++lineState_;
    return true;
}

int FWFileInfo::CheckRecords()
{
    std::copy_n(productCodeText_.begin(), std::min(productCodeText_.size(), kProductCodeLength),
                productCode_.begin());
    std::string addressDigits = productAddressText_.substr(0, 6);
    addressDigits.resize(6, '\0');
    for (std::size_t i = 0; i < productAddress_.size(); ++i)
        productAddress_[i] = DigitPairValue(addressDigits[2 * i], addressDigits[2 * i + 1]);

    if (CheckFirmDataRecords() != kFirmwareFileOk)
        return kFirmwareFileMalformed;
    return CheckRDDataRecords();
}

// Each firmware record is a scrambled Intel HEX record followed by its HEX checksum byte; the records must
// also lay out inside the image.
int FWFileInfo::CheckFirmDataRecords()
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& text : firmDataTexts_) {
        if (!DecodeDigitPairs(text, bytes) || bytes.size() < 4)
            return kFirmwareFileMalformed;
        std::vector<std::uint8_t> record;
        if (!DecodeRDDataRecord(record, std::span(bytes).first(bytes.size() - 1)))
            return kFirmwareFileMalformed;
        record.push_back(bytes.back());
        std::uint8_t hexSum = 0;
        for (const std::uint8_t byte : record)
            hexSum = static_cast<std::uint8_t>(hexSum + byte);
        if (hexSum != 0)
            return kFirmwareFileMalformed;
        firmDataRecords_.push_back(std::move(record));
    }
    if (!WalkFirmDataLayout(firmDataRecords_, [](std::size_t, std::span<const std::uint8_t>) {}))
        return kFirmwareFileMalformed;
    return kFirmwareFileOk;
}

// The first data record names the first block and is not scrambled; every later one restores to at least
// the 16 bytes a block takes from it.
int FWFileInfo::CheckRDDataRecords()
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < rdDataTexts_.size(); ++i) {
        if (!DecodeDigitPairs(rdDataTexts_[i], bytes))
            return kFirmwareFileMalformed;
        if (i == 0) {
            if (bytes.size() < 2)
                return kFirmwareFileMalformed;
            rdDataRecords_.push_back(bytes);
            continue;
        }
        std::vector<std::uint8_t> record;
        if (!DecodeRDDataRecord(record, bytes) || record.size() < kRDDataBytesPerRecord)
            return kFirmwareFileMalformed;
        rdDataRecords_.push_back(std::move(record));
    }
    return kFirmwareFileOk;
}

int FWFileInfo::BuildBlocks()
{
    writeInfo_ = FWWriteInfo{};
    writeInfo_.productAddress = productAddress_;
    writeInfo_.productCode = productCode_;
    writeInfo_.fileChecksum = static_cast<std::uint16_t>(std::strtol(checksumText_.c_str(), nullptr, 16));
    BuildFirmDataBlocks();
    BuildRDDataBlocks();
    return kFirmwareFileOk;
}

// Blocks keep the order in which records first touch them; bytes no record covers stay 0xFF.
void FWFileInfo::BuildFirmDataBlocks()
{
    std::vector<std::uint8_t> image(kFirmwareImageSize, 0xFF);
    std::vector<std::int32_t> order;
    std::vector<bool> listed(kFirmwareImageSize / kFirmwareBlockDataSize, false);
    const auto listBlock = [&](std::size_t address) {
        const std::size_t number = address / kFirmwareBlockDataSize;
        if (!listed[number]) {
            listed[number] = true;
            order.push_back(static_cast<std::int32_t>(number));
        }
    };
    WalkFirmDataLayout(firmDataRecords_, [&](std::size_t address, std::span<const std::uint8_t> data) {
        std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(address));
        listBlock(address);
        listBlock(address + data.size() - 1);
    });
    for (const std::int32_t number : order) {
        FirmwareBlock block;
        block.number = number;
        const auto start = image.begin() + static_cast<std::ptrdiff_t>(number * kFirmwareBlockDataSize);
        std::copy_n(start, kFirmwareBlockDataSize, block.data.begin());
        writeInfo_.blocks.push_back(block);
    }
}

// Every data record after the first adds 16 bytes; a partly filled last block ends with a 0xFF marker.
void FWFileInfo::BuildRDDataBlocks()
{
    if (rdDataRecords_.empty() || rdDataRecords_.front().size() < 2)
        return;
    firstRDDataBlock_ = rdDataRecords_.front()[0] * 256 + rdDataRecords_.front()[1];
    FirmwareBlock block;
    block.number = firstRDDataBlock_;
    std::size_t filled = 0;
    for (std::size_t i = 1; i < rdDataRecords_.size(); ++i) {
        const auto& record = rdDataRecords_[i];
        if (record.size() < kRDDataBytesPerRecord)
            continue;
        std::copy_n(record.begin(), kRDDataBytesPerRecord, block.data.begin() + filled);
        filled += kRDDataBytesPerRecord;
        if (filled == kFirmwareBlockDataSize) {
            writeInfo_.blocks.push_back(block);
            block.data.fill(0);
            ++block.number;
            filled = 0;
        }
    }
    if (filled > 0) {
        block.data[filled] = 0xFF;
        writeInfo_.blocks.push_back(block);
    }
}

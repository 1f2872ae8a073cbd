// Writes firmware files (".brm") of our own from a seed, for the firmware writer's tests: random payloads in
// both record sections, scrambled with odd and even keys, segment and end records, records that cross a
// block boundary, every family code and an unknown one, small and full size. Beside every "<name>.brm" it
// writes "<name>.blocks": the blocks the file must give, each as a 32-bit little-endian block number and
// its 512 data bytes, in the order a reader lists them.
//
// Usage: mkfirmware <output folder> [seed]
//
// This program works from its own model of the format and shares no code with the reader it tests.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlockSize = 512;
constexpr std::size_t kImageSize = 0x87000;
constexpr std::size_t kRDDataBytesPerRecord = 16;

std::string HexText(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

class FirmwareFileWriter {
public:
    explicit FirmwareFileWriter(std::uint32_t seed) : random_(seed) {}

    std::uint8_t RandomByte() { return static_cast<std::uint8_t>(random_() & 0xFF); }

    Bytes RandomBytes(std::size_t count)
    {
        Bytes bytes(count);
        for (auto& byte : bytes)
            byte = RandomByte();
        return bytes;
    }

    // The format's scrambling: a key byte inserted at a random position, every payload byte lowered by the
    // key (negated when even), then the key's position and the payload's 16-bit big-endian sum. The keys
    // alternate between odd and even.
    Bytes Scramble(const Bytes& payload)
    {
        const auto position = static_cast<std::size_t>(random_() % (payload.size() + 1));
        std::uint8_t key = RandomByte();
        key = oddKeyNext_ ? static_cast<std::uint8_t>(key | 1) : static_cast<std::uint8_t>(key & 0xFE);
        oddKeyNext_ = !oddKeyNext_;
        const std::uint8_t added = key % 2 == 1 ? key : static_cast<std::uint8_t>(256 - key);
        Bytes scrambled;
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < payload.size(); ++i) {
            if (i == position)
                scrambled.push_back(key);
            scrambled.push_back(static_cast<std::uint8_t>(payload[i] - added));
            sum = static_cast<std::uint16_t>(sum + payload[i]);
        }
        if (position == payload.size())
            scrambled.push_back(key);
        scrambled.push_back(static_cast<std::uint8_t>(position));
        scrambled.push_back(static_cast<std::uint8_t>(sum >> 8));
        scrambled.push_back(static_cast<std::uint8_t>(sum & 0xFF));
        return scrambled;
    }

    // An Intel HEX record, scrambled, with the HEX checksum byte behind.
    void AddHexRecord(std::uint8_t type, std::uint16_t address, const Bytes& data)
    {
        Bytes record{static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                     static_cast<std::uint8_t>(address & 0xFF), type};
        record.insert(record.end(), data.begin(), data.end());
        std::uint8_t sum = 0;
        for (const std::uint8_t byte : record)
            sum = static_cast<std::uint8_t>(sum + byte);
        Bytes line = Scramble(record);
        line.push_back(static_cast<std::uint8_t>(-sum));
        firmDataLines_.push_back(":" + HexText(line));
    }

    void SetSegment(std::uint32_t base)
    {
        const auto segment = static_cast<std::uint16_t>(base >> 4);
        AddHexRecord(2, 0,
                     {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment & 0xFF)});
        base_ = base;
    }

    // A data record at base + offset; its bytes go into the expected blocks.
    void AddData(std::uint16_t offset, const Bytes& data)
    {
        AddHexRecord(0, offset, data);
        const std::size_t address = base_ + offset;
        for (std::size_t i = 0; i < data.size(); ++i)
            FirmwareBlockAt((address + i) / kBlockSize)[(address + i) % kBlockSize] = data[i];
    }

    // Random data covering [start, end) in records of `recordSize` bytes, with segment records as needed.
    void AddDataRange(std::size_t start, std::size_t end, std::size_t recordSize)
    {
        for (std::size_t address = start; address < end; address += recordSize) {
            const std::size_t segmentBase = address & ~static_cast<std::size_t>(0xFFFF);
            if (segmentBase != base_)
                SetSegment(static_cast<std::uint32_t>(segmentBase));
            const std::size_t count = std::min(recordSize, end - address);
            AddData(static_cast<std::uint16_t>(address - base_), RandomBytes(count));
        }
    }

    // Records after the end record must be well formed but are never placed.
    void AddEndRecord() { AddHexRecord(1, 0, {}); }
    void AddUnplacedRecord() { AddHexRecord(0, 0, RandomBytes(16)); }

    void AddRDData(std::uint16_t firstBlock, std::size_t recordCount)
    {
        rdDataLines_.push_back(HexText(
            {static_cast<std::uint8_t>(firstBlock >> 8), static_cast<std::uint8_t>(firstBlock & 0xFF)}));
        std::array<std::uint8_t, kBlockSize> block{};
        std::size_t filled = 0;
        std::int32_t number = firstBlock;
        for (std::size_t i = 0; i < recordCount; ++i) {
            const Bytes data = RandomBytes(kRDDataBytesPerRecord);
            rdDataLines_.push_back(HexText(Scramble(data)));
            std::copy(data.begin(), data.end(), block.begin() + filled);
            filled += kRDDataBytesPerRecord;
            if (filled == kBlockSize) {
                rdDataBlocks_.emplace_back(number++, block);
                block.fill(0);
                filled = 0;
            }
        }
        if (filled > 0) {
            block[filled] = 0xFF;
            rdDataBlocks_.emplace_back(number, block);
        }
    }

    struct Header {
        std::string productCode;
        std::string productAddress = "0A1B2C";
        std::string other1{};
        std::string other2{};
        bool rdDataMarkerFirst = false; // "[RDData]" in place of line 8
        bool crLfWithBlankLines = false;
    };

    bool Write(const std::string& folder, const std::string& name, const Header& header) const
    {
        const auto blocks = ExpectedBlocks();
        std::uint16_t checksum = 0;
        for (const auto& block : blocks)
            for (const std::uint8_t byte : block.second)
                checksum = static_cast<std::uint16_t>(checksum + byte);

        std::vector<std::string> lines{
            "RD482 test firmware",
            "Ver 1.00",
            HexText({static_cast<std::uint8_t>(checksum >> 8), static_cast<std::uint8_t>(checksum & 0xFF)}),
            name + ".brm",
            "TEST-CHIP",
            header.productCode,
            header.productAddress};
        if (!header.rdDataMarkerFirst) {
            lines.push_back(header.other1);
            lines.push_back(header.other2);
        }
        if (!firmDataLines_.empty()) {
            lines.push_back("[FirmData]");
            lines.insert(lines.end(), firmDataLines_.begin(), firmDataLines_.end());
        }
        if (!rdDataLines_.empty()) {
            lines.push_back("[RDData]");
            lines.insert(lines.end(), rdDataLines_.begin(), rdDataLines_.end());
        }

        std::ofstream brm(folder + "/" + name + ".brm", std::ios::binary);
        const std::string ending = header.crLfWithBlankLines ? "\r\n" : "\n";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (header.crLfWithBlankLines && i % 3 == 0)
                brm << ending;
            brm << lines[i] << ending;
        }
        std::ofstream expected(folder + "/" + name + ".blocks", std::ios::binary);
        for (const auto& [number, data] : blocks) {
            const std::array<char, 4> numberBytes{
                static_cast<char>(number & 0xFF), static_cast<char>(number >> 8 & 0xFF),
                static_cast<char>(number >> 16 & 0xFF), static_cast<char>(number >> 24 & 0xFF)};
            expected.write(numberBytes.data(), numberBytes.size());
            expected.write(reinterpret_cast<const char*>(data.data()),
                           static_cast<std::streamsize>(data.size()));
        }
        return brm.good() && expected.good();
    }

private:
    using Block = std::pair<std::int32_t, std::array<std::uint8_t, kBlockSize>>;

    std::array<std::uint8_t, kBlockSize>& FirmwareBlockAt(std::size_t number)
    {
        auto found = firmwareBlocks_.find(number);
        if (found == firmwareBlocks_.end()) {
            firmwareBlockOrder_.push_back(number);
            std::array<std::uint8_t, kBlockSize> erased;
            erased.fill(0xFF);
            found = firmwareBlocks_.emplace(number, erased).first;
        }
        return found->second;
    }

    std::vector<Block> ExpectedBlocks() const
    {
        std::vector<Block> blocks;
        for (const std::size_t number : firmwareBlockOrder_)
            blocks.emplace_back(static_cast<std::int32_t>(number), firmwareBlocks_.at(number));
        blocks.insert(blocks.end(), rdDataBlocks_.begin(), rdDataBlocks_.end());
        return blocks;
    }

    std::mt19937 random_;
    bool oddKeyNext_ = true;
    std::size_t base_ = 0;
    std::vector<std::string> firmDataLines_;
    std::vector<std::string> rdDataLines_;
    std::map<std::size_t, std::array<std::uint8_t, kBlockSize>> firmwareBlocks_;
    std::vector<std::size_t> firmwareBlockOrder_;
    std::vector<Block> rdDataBlocks_;
};

const char* const kFamilyCodes[] = {"HW093MOBILE 2010", "HW094/HW095 2010", "HW093MOBILE 2011",
                                    "HW094/HW095 2011"};

// A small firmware: records out of block order, one crossing a block boundary, a second segment, the end
// record and a record behind it.
void AddSmallFirmware(FirmwareFileWriter& writer)
{
    writer.AddData(0x0400, writer.RandomBytes(16));
    writer.AddData(0x0010, writer.RandomBytes(16));
    writer.AddData(0x0020, writer.RandomBytes(7));
    writer.AddData(0x05F8, writer.RandomBytes(16)); // crosses from block 2 into block 3
    writer.SetSegment(0x10000);
    writer.AddData(0x1234, writer.RandomBytes(26));
    writer.AddEndRecord();
    writer.AddUnplacedRecord();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkfirmware <output folder> [seed]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 0)) : 482;
    bool written = true;

    for (int family = 0; family < 4; ++family) {
        FirmwareFileWriter writer(seed++);
        AddSmallFirmware(writer);
        written &= writer.Write(folder, "family" + std::to_string(family), {kFamilyCodes[family]});
    }
    {
        FirmwareFileWriter writer(seed++);
        AddSmallFirmware(writer);
        written &= writer.Write(folder, "unknown_family", {"HW999UNKNOWN2012 and more text"});
    }
    {
        FirmwareFileWriter writer(seed++);
        AddSmallFirmware(writer);
        writer.AddRDData(0x0600, 70);
        written &= writer.Write(folder, "both_sections",
                                {.productCode = kFamilyCodes[1],
                                 .other1 = "first other",
                                 .other2 = "second other",
                                 .crLfWithBlankLines = true});
    }
    {
        FirmwareFileWriter writer(seed++);
        writer.AddRDData(0x0480, 64);
        written &=
            writer.Write(folder, "rddata_only", {.productCode = kFamilyCodes[0], .rdDataMarkerFirst = true});
    }
    {
        FirmwareFileWriter writer(seed++);
        writer.AddDataRange(0, kImageSize, 16);
        writer.AddEndRecord();
        written &= writer.Write(folder, "full_size", {kFamilyCodes[2]});
    }
    {
        FirmwareFileWriter writer(seed++);
        written &= writer.Write(folder, "header_only", {kFamilyCodes[3]});
    }
    if (!written) {
        std::fprintf(stderr, "mkfirmware: cannot write the files in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

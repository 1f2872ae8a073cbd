#include "brelm/FWFileInfo.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fwfile_test {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

const std::string kSampleDir = RD482_FIRMWARE_SAMPLE_DIR;

std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += {digits[byte >> 4], digits[byte & 0x0F]};
    return text;
}

// Scrambles with the key 1 at position 0: every payload byte lowered by 1.
Bytes Scramble(const Bytes& payload)
{
    Bytes scrambled{1};
    std::uint16_t sum = 0;
    for (const std::uint8_t byte : payload) {
        scrambled.push_back(static_cast<std::uint8_t>(byte - 1));
        sum = static_cast<std::uint16_t>(sum + byte);
    }
    scrambled.insert(scrambled.end(),
                     {0, static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)});
    return scrambled;
}

// A "[FirmData]" line for the Intel HEX record bytes (without their checksum, which is added).
std::string FirmLine(const Bytes& record)
{
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : record)
        sum = static_cast<std::uint8_t>(sum + byte);
    Bytes line = Scramble(record);
    line.push_back(static_cast<std::uint8_t>(-sum));
    return ":" + Hex(line);
}

// A data record of `count` bytes at address 0.
Bytes HexRecord(std::uint8_t count)
{
    Bytes record{count, 0, 0, 0};
    record.resize(4 + count, 0x42);
    return record;
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string RDLine(const Bytes& data)
{
    return Hex(Scramble(data));
}

const std::string kHeader = "Name\nVer\n1234\nfile.brm\nchip\nHW093MOBILE 2010\n0A1B2C\n";
const std::string kData16 =
    FirmLine({16, 0x00, 0x10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
const std::string kRDFirst = "0480";
const std::string kRD16 = RDLine(Bytes(16, 0x5A));

class FWFileInfoTest : public ::testing::Test {
protected:
    std::string WriteFile(const std::string& text)
    {
        const fs::path path = folder_ / "test.brm";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_ = [] {
        fs::path path = fs::temp_directory_path() /
                        ("fwfile_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
        return path;
    }();
    FWFileInfo info_;
};

std::vector<FirmwareBlock> ReadExpectedBlocks(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<FirmwareBlock> blocks;
    std::array<unsigned char, 4> number{};
    while (file.read(reinterpret_cast<char*>(number.data()), number.size())) {
        FirmwareBlock block;
        block.number =
            static_cast<std::int32_t>(number[0] | number[1] << 8 | number[2] << 16 | number[3] << 24);
        file.read(reinterpret_cast<char*>(block.data.data()), block.data.size());
        blocks.push_back(block);
    }
    return blocks;
}

TEST_F(FWFileInfoTest, GeneratedFilesReadBackToTheirBlocksChecksumAndFamily)
{
    struct Case {
        const char* name;
        int family;
        std::size_t blockCount;
    };
    const Case cases[] = {
        {"family0", kFirmwareFamilyMobile, 4},
        {"family1", kFirmwareFamilyPortable, 4},
        {"family2", kFirmwareFamilyMobile, 4},
        {"family3", kFirmwareFamilyPortable, 4},
        {"unknown_family", -1, 4},
        {"both_sections", kFirmwareFamilyPortable, 4 + 3},
        {"rddata_only", kFirmwareFamilyMobile, 2},
        {"full_size", kFirmwareFamilyMobile, kFirmwareImageSize / 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(info_.ReadFile(kSampleDir + "/" + c.name + ".brm"), kFirmwareFileOk);
        ASSERT_EQ(info_.BuildBlocks(), kFirmwareFileOk);
        const FWWriteInfo& written = info_.WriteInfo();
        const auto expected = ReadExpectedBlocks(kSampleDir + "/" + c.name + ".blocks");
        ASSERT_EQ(expected.size(), c.blockCount);
        ASSERT_EQ(written.blocks.size(), expected.size());
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(written.blocks[i].number, expected[i].number) << "block " << i;
            EXPECT_EQ(written.blocks[i].data, expected[i].data) << "block " << i;
            for (const std::uint8_t byte : written.blocks[i].data)
                sum = static_cast<std::uint16_t>(sum + byte);
        }
        EXPECT_EQ(written.fileChecksum, sum);
        EXPECT_EQ(FindFirmwareFamily(written.productCode.data()), c.family);
        EXPECT_EQ(written.productAddress, (std::array<std::uint8_t, 3>{0x0A, 0x1B, 0x2C}));
    }
}

TEST_F(FWFileInfoTest, HeaderOnlyFileReadsWithoutBlocks)
{
    ASSERT_EQ(info_.ReadFile(kSampleDir + "/header_only.brm"), kFirmwareFileOk);
    info_.BuildBlocks();
    EXPECT_TRUE(info_.WriteInfo().blocks.empty());
    EXPECT_EQ(info_.ReadFile(folder_.string() + "/missing.brm"), kFirmwareFileCannotOpen);
}

// A folder (the path WRITE builds with no file selected), a FIFO with no writer and a device are not
// firmware files: both reads say the file cannot be opened, and neither blocks.
TEST_F(FWFileInfoTest, OnlyRegularFilesAreReadAndNothingBlocks)
{
    const std::string fifo = (folder_ / "pipe.brm").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.brm");
    for (const std::string& path : {folder_.string() + "/", fifo, (folder_ / "zero.brm").string()}) {
        const int exitCode = RunInChild(
            [&] {
                FWFileInfo info;
                return info.ReadHeader(path) == kFirmwareFileCannotOpen &&
                       info.ReadFile(path) == kFirmwareFileCannotOpen;
            },
            {.timeoutSeconds = 5});
        EXPECT_EQ(exitCode, 0) << path;
    }
}

TEST_F(FWFileInfoTest, HeaderReadShowsTheHeaderAndReadsNoRecords)
{
    ASSERT_EQ(info_.ReadHeader(kSampleDir + "/both_sections.brm"), kFirmwareFileOk);
    EXPECT_EQ(info_.ProductName(), "RD482 test firmware");
    EXPECT_EQ(info_.FileName(), "both_sections.brm");
    EXPECT_EQ(info_.Other1(), "first other");
    EXPECT_EQ(info_.Other2(), "second other");
    EXPECT_EQ(std::string(info_.ProductCode().data()), "HW094/HW095 2010");
    EXPECT_TRUE(info_.FirmDataRecords().empty());
    EXPECT_TRUE(info_.RDDataRecords().empty());

    // A header read does not look past the header, so a broken record does not matter to it.
    EXPECT_EQ(info_.ReadHeader(WriteFile(kHeader + "[FirmData]\nnot a record\n")), kFirmwareFileOk);
    EXPECT_EQ(info_.ReadHeader(WriteFile(kHeader + "[FirmData]\n" + std::string(600, 'F') + "\n")),
              kFirmwareFileOk);
    EXPECT_EQ(info_.ReadHeader(WriteFile(std::string(600, 'N') + "\n")), kFirmwareFileMalformed);
}

TEST_F(FWFileInfoTest, MarkersAndBlankLines)
{
    // "[RDData]" as line 8: no other lines, data records only.
    ASSERT_EQ(info_.ReadFile(WriteFile(kHeader + "[RDData]\n" + kRDFirst + "\n" + kRD16 + "\n")),
              kFirmwareFileOk);
    EXPECT_EQ(info_.Other1(), "");
    EXPECT_EQ(info_.Other2(), "");
    EXPECT_EQ(info_.RDDataRecords().size(), 2u);

    // A marker with a trailing blank is an ordinary line 8, and blank lines count for nothing.
    ASSERT_EQ(info_.ReadFile(
                  WriteFile("\n" + kHeader + "\n[FirmData] \n\r\nother 2\n[FirmData]\n\n" + kData16 + "\n")),
              kFirmwareFileOk);
    EXPECT_EQ(info_.Other1(), "[FirmData] ");
    EXPECT_EQ(info_.Other2(), "other 2");
    EXPECT_EQ(info_.FirmDataRecords().size(), 1u);

    // After "[RDData]" a "[FirmData]" line is taken as a record (and is no valid one).
    EXPECT_EQ(info_.ReadFile(WriteFile(kHeader + "[RDData]\n" + kRDFirst + "\n[FirmData]\n")),
              kFirmwareFileMalformed);
}

TEST_F(FWFileInfoTest, RecordLayout)
{
    const std::string records[] = {
        "[FirmData]",
        FirmLine({2, 0, 0, 2, 0x10, 0x00}),                   // segment 0x1000
        FirmLine({4, 0x01, 0xFE, 0, 0xA1, 0xA2, 0xA3, 0xA4}), // crosses 0x10200
        FirmLine({0, 0x04, 0x00, 0}),                         // no bytes: touches no block
        FirmLine({0, 0, 0, 1}),                               // end of file
        FirmLine({1, 0, 0, 0, 0x77}),                         // never placed
    };
    std::string text = kHeader;
    for (const std::string& line : records)
        text += line + "\n";
    ASSERT_EQ(info_.ReadFile(WriteFile(text)), kFirmwareFileOk);
    info_.BuildBlocks();
    const auto& blocks = info_.WriteInfo().blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].number, 0x10000 / 512);
    EXPECT_EQ(blocks[1].number, 0x10000 / 512 + 1);
    EXPECT_EQ(blocks[0].data[0x1FE], 0xA1);
    EXPECT_EQ(blocks[0].data[0x1FF], 0xA2);
    EXPECT_EQ(blocks[1].data[0], 0xA3);
    EXPECT_EQ(blocks[1].data[1], 0xA4);
    EXPECT_EQ(blocks[0].data[0], 0xFF);
    EXPECT_EQ(blocks[1].data[2], 0xFF);
    EXPECT_EQ(info_.WriteInfo().fileChecksum, 0x1234);
}

TEST(DecodeRDDataRecordTest, RestoresOrRefuses)
{
    struct Case {
        const char* what;
        Bytes scrambled;
        bool accepted;
        Bytes restored;
    };
    const Case cases[] = {
        {"odd key added as it is", {0x10, 0x03, 0x20, 1, 0x00, 0x36}, true, {0x13, 0x23}},
        {"even key negated", {0x10, 0x20, 0xFE, 2, 0x00, 0x34}, true, {0x12, 0x22}},
        {"key at the last payload position", {0x01, 0x05, 1, 0x00, 0x06}, true, {0x06}},
        {"key position past the payload", {0x05, 0x01, 2, 0x00, 0x06}, false, {}},
        {"key position 255", {0x05, 0x01, 255, 0x00, 0x06}, false, {}},
        {"sum off by one", {0x10, 0x03, 0x20, 1, 0x00, 0x37}, false, {}},
        {"too short for a key", {0, 0x00, 0x00}, false, {}},
        {"empty", {}, false, {}},
    };
    for (const Case& c : cases) {
        Bytes output;
        EXPECT_EQ(DecodeRDDataRecord(output, c.scrambled), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(output, c.restored) << c.what;
        }
    }
}

TEST(FindFirmwareFamilyTest, ComparesTheFirst16Characters)
{
    EXPECT_EQ(FindFirmwareFamily("HW093MOBILE 2011"), kFirmwareFamilyMobile);
    EXPECT_EQ(FindFirmwareFamily("HW094/HW095 2011 rev B"), kFirmwareFamilyPortable);
    EXPECT_EQ(FindFirmwareFamily("HW093MOBILE 201"), -1);
    EXPECT_EQ(FindFirmwareFamily("hw093mobile 2010"), -1);
    EXPECT_EQ(FindFirmwareFamily(""), -1);
}

TEST_F(FWFileInfoTest, MalformedFilesAreRefusedAndLimitsAccepted)
{
    const std::string firm = "[FirmData]\n";
    const std::string rd = "[RDData]\n" + kRDFirst + "\n";
    const std::string header6 = "Name\nVer\n1234\nfile.brm\nchip\n";
    struct Case {
        const char* what;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {"line of 511 characters", std::string(511, 'N') + "\n" + kHeader.substr(5), kFirmwareFileOk},
        {"line of 512 characters", std::string(512, 'N') + "\n" + kHeader.substr(5), kFirmwareFileMalformed},
        {"line 6 of 50 characters", header6 + std::string(50, 'C') + "\n0A1B2C\n", kFirmwareFileOk},
        {"line 6 of 51 characters", header6 + std::string(51, 'C') + "\n0A1B2C\n", kFirmwareFileMalformed},
        {"line 7 of 21 characters", header6 + "CODE\n" + std::string(21, 'A') + "\n", kFirmwareFileOk},
        {"line 7 of 22 characters", header6 + "CODE\n" + std::string(22, 'A') + "\n", kFirmwareFileMalformed},
        {"line 10 no marker", kHeader + "o1\no2\n[FirmData] \n", kFirmwareFileMalformed},
        {"record text of 71 characters", kHeader + rd + RDLine(Bytes(31, 1)) + "0\n", kFirmwareFileMalformed},
        {"record text of 72 characters", kHeader + rd + RDLine(Bytes(31, 1)) + "00\n",
         kFirmwareFileMalformed},
        {"record text of 70 characters", kHeader + rd + RDLine(Bytes(31, 1)) + "\n", kFirmwareFileOk},
        {"firmware record text of 70 characters", kHeader + firm + FirmLine(HexRecord(26)) + "\n",
         kFirmwareFileOk},
        {"firmware record text of 72 characters", kHeader + firm + FirmLine(HexRecord(27)) + "\n",
         kFirmwareFileMalformed},
        {"odd number of digits", kHeader + firm + kData16 + "0\n", kFirmwareFileMalformed},
        {"lower-case digits", kHeader + firm + LowerCase(kData16) + "\n", kFirmwareFileMalformed},
        {"firmware record too short", kHeader + firm + ":010000\n", kFirmwareFileMalformed},
        {"key position outside the payload",
         kHeader + rd + kRD16.substr(0, 34) + "11" + kRD16.substr(36) + "\n", kFirmwareFileMalformed},
        {"record sum wrong",
         kHeader + rd + kRD16.substr(0, kRD16.size() - 1) + (kRD16.back() == '0' ? "1\n" : "0\n"),
         kFirmwareFileMalformed},
        {"Intel HEX checksum wrong", kHeader + firm + kData16.substr(0, kData16.size() - 2) + "00\n",
         kFirmwareFileMalformed},
        {"count past the record's bytes", kHeader + firm + FirmLine({5, 0, 0, 0, 1, 2, 3, 4}) + "\n",
         kFirmwareFileMalformed},
        {"segment count past the record's bytes", kHeader + firm + FirmLine({3, 0, 0, 2, 0x10, 0}) + "\n",
         kFirmwareFileMalformed},
        {"data ending at the image end",
         kHeader + firm + FirmLine({2, 0, 0, 2, 0x80, 0x00}) + "\n" + FirmLine({2, 0x6F, 0xFE, 0, 1, 2}) +
             "\n",
         kFirmwareFileOk},
        {"data past the image",
         kHeader + firm + FirmLine({2, 0, 0, 2, 0x80, 0x00}) + "\n" + FirmLine({2, 0x6F, 0xFF, 0, 1, 2}) +
             "\n",
         kFirmwareFileMalformed},
        {"segment base outside the image", kHeader + firm + FirmLine({2, 0, 0, 2, 0x87, 0x00}) + "\n",
         kFirmwareFileMalformed},
        {"wide segment base outside the image",
         kHeader + firm + FirmLine({8, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0}) + "\n", kFirmwareFileMalformed},
        {"misfit records after the end record",
         kHeader + firm + FirmLine({0, 0, 0, 1}) + "\n" + FirmLine({5, 0, 0, 0, 1}) + "\n", kFirmwareFileOk},
        {"first data record of 1 byte", kHeader + "[RDData]\n04\n", kFirmwareFileMalformed},
        {"first data record of 2 bytes", kHeader + "[RDData]\n0480\n", kFirmwareFileOk},
        {"later data record of 15 bytes", kHeader + rd + RDLine(Bytes(15, 1)) + "\n", kFirmwareFileMalformed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info_.ReadFile(WriteFile(c.text)), c.result) << c.what;
}

TEST_F(FWFileInfoTest, SixtyFiveDataRecordsGiveAThirdBlockWithAnEndMarker)
{
    std::string text = kHeader + "[RDData]\n0102\n";
    for (int i = 0; i < 65; ++i)
        text += RDLine(Bytes(16, static_cast<std::uint8_t>(i + 1))) + "\n";
    ASSERT_EQ(info_.ReadFile(WriteFile(text)), kFirmwareFileOk);
    info_.BuildBlocks();
    const auto& blocks = info_.WriteInfo().blocks;
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(info_.FirstRDDataBlock(), 0x0102);
    EXPECT_EQ(blocks[0].number, 0x0102);
    EXPECT_EQ(blocks[1].number, 0x0103);
    EXPECT_EQ(blocks[2].number, 0x0104);
    EXPECT_EQ(blocks[1].data[511], 64);
    EXPECT_EQ(blocks[2].data[15], 65);
    EXPECT_EQ(blocks[2].data[16], 0xFF);
    EXPECT_EQ(std::count(blocks[2].data.begin() + 17, blocks[2].data.end(), 0), 495);
}

} // namespace fwfile_test

/*
 * Checks how radio images pass between memory and project files, and what the default files for
 * the models contain. The hooks give the tests a scratch folder, collect the messages shown, and
 * control the clock and program folder, so files and messages can both be counted. Saving and
 * reading are tested first, then the lookup of default file names by model code and the merges
 * that copy parts of such a file into an image. The DefaultFiles tests open files in
 * RD482_BIN_DIR, which must be built before they run, and compare identity, checksums, settings,
 * names and band edges with the model table.
 */
#include "image/ProjectFile.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "core/FileSafety.h"
#include "core/ProgramGlobals.h"
#include "image/AlignmentChecksums.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/FlashTagItems.h"
#include "image/LtrItems.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "image/SelectableToneItems.h"
#include "support/BlankImage.h"
#include "support/ChildProcess.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Reads the raw file without going through the project file code, so saved contents are judged
// independently. A file that cannot be opened gives an empty vector, which then fails the size or
// content check of the test.
std::vector<Byte> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the bytes are flushed before the next call opens the file.
void WriteBytes(const std::string& path, const std::vector<Byte>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fills the image so that misplaced pieces are noticed. With i * 7 alone the pattern would repeat
// every 256 bytes and offsets 0x1C000 and 0x1D000 would both hold 0; the i / 251 term makes them
// 0xC8 and 0xD9.
std::unique_ptr<RadioImage> MakePatternImage()
{
    auto image = MakeBlankImage();
    for (int i = 0; i < kImageSize; ++i)
        (*image)[i] = static_cast<Byte>(i * 7 + i / 251);
    return image;
}

// A KR-614 ud: model code 0x0012.
void MakeKr614Ud(RadioImage& image)
{
    image[FlashOffset(0, 0x18)] = 0x20;
    image[FlashOffset(0, 0x19)] = 0x00;
    // The shift binds before the or, so the byte stored is 0x83.
    image[FlashOffset(0, 0x1A)] = 4 << 5 | 3;
    image[FlashOffset(0, 0x1E)] = 1;
    image[FlashOffset(0, 0x1F)] = 2;
}

// GoogleTest builds a new fixture for each test, so messages recorded by one test are not seen by
// the next. The tests that count folder entries rely on the hooks' folder holding only what they
// put there themselves.
class ProjectFileTest : public testing::Test {
protected:
    ScopedTestHooks hooks;
};

TEST_F(ProjectFileTest, ReadNeedsTheWholeFile)
{
    struct Case {
        int size;
        int result;
    };
    // The size is a lower limit: one byte short is refused, while the exact size and one byte more
    // both load, the extra byte being ignored.
    for (const Case c :
         {Case{kProjectFileSize - 1, 0}, Case{kProjectFileSize, 1}, Case{kProjectFileSize + 1, 1}}) {
        const std::string path = hooks.PathOf("size.R482");
        WriteBytes(path, std::vector<Byte>(static_cast<std::size_t>(c.size), 0x11));
        auto image = MakeBlankImage();
        EXPECT_EQ(ReadProjectFile(path, image->data()), c.result) << c.size;
        // Offset 0x1D0FF is the last image byte that a project file fills. After a refusal it must
        // still hold the blank 0xFF, so a short file may not be copied up to the point where it
        // ends.
        EXPECT_EQ((*image)[0x1D0FF], c.result ? 0x11 : 0xFF) << c.size;
    }
    auto image = MakeBlankImage();
    EXPECT_EQ(ReadProjectFile(hooks.PathOf("absent.R482"), image->data()), 0);
    EXPECT_TRUE(hooks.messages.empty());
}

// Only a regular file of sane size is a project: a FIFO must not hang the reader, an endless device must not
// load, and a huge file is not read at all.
TEST_F(ProjectFileTest, ReadRefusesWhatIsNoProjectFile)
{
    const std::string fifo = hooks.PathOf("fifo.R482");
    // No process opens this FIFO for writing, so an ordinary blocking open for reading would wait
    // without end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = hooks.PathOf("huge.R482");
    // One byte over the limit is the smallest size that must be refused for being too large.
    WriteBytes(huge, std::vector<Byte>(kProjectFileReadLimit + 1, 0x11));
    for (const std::string& path : {fifo, std::string("/dev/zero"), huge}) {
        // Runs in a child so that a hang ends after five seconds as a failed expectation instead
        // of stopping the whole test program. The image lives in the child too, so its untouched
        // first byte has to be checked there; a true result comes back as exit code 0.
        const int exitCode = RunInChild(
            [&] {
                auto image = MakeBlankImage();
                return ReadProjectFile(path, image->data()) == 0 && (*image)[0] == 0xFF;
            },
            {.timeoutSeconds = 5});
        EXPECT_EQ(exitCode, 0) << path;
    }
}

TEST_F(ProjectFileTest, SaveAndReadRoundTripThePieces)
{
    const std::string path = hooks.PathOf("round.R482");
    auto original = MakePatternImage();
    ASSERT_EQ(SaveProjectFile(path, original->data()), 1);

    // The file joins two runs of the image: offsets 0 to 0x1BFFF stay where they are, and the
    // bytes from 0x1D000 follow directly. Image offset 0x1D010 is therefore found at file offset
    // 0x1C010.
    const std::vector<Byte> file = FileBytes(path);
    ASSERT_EQ(file.size(), static_cast<std::size_t>(kProjectFileSize));
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 0x1C000, original->begin()));
    EXPECT_TRUE(std::equal(file.begin() + 0x1C000, file.end(), original->begin() + 0x1D000));

    // Starts from 0x00 so that the gap between the two runs can be recognised after loading: bytes
    // there must stay 0, whereas the saved pattern holds 0xC8 at the start of the gap.
    auto loaded = MakeBlankImage(0x00);
    ASSERT_EQ(ReadProjectFile(path, loaded->data()), 1);
    EXPECT_TRUE(std::equal(loaded->begin(), loaded->begin() + 0x1C000, original->begin()));
    EXPECT_TRUE(
        std::equal(loaded->begin() + 0x1D000, loaded->begin() + 0x1D100, original->begin() + 0x1D000));
    // Flash pages 0xD8-0xDF are never stored: the buffer keeps what it held.
    EXPECT_TRUE(
        std::all_of(loaded->begin() + 0x1C000, loaded->begin() + 0x1D000, [](Byte b) { return b == 0; }));
    EXPECT_TRUE(hooks.messages.empty());
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(hooks.Folder()), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, ReadOnlyFileIsReportedAndUntouched)
{
    // On POSIX systems a rename over a file needs write permission for the folder, not for the
    // file. A save that works through a temporary file therefore has to look at the target's own
    // permission, or it would replace a locked file.
    const std::string path = hooks.PathOf("locked.R482");
    const std::vector<Byte> previous(100, 0x42);
    WriteBytes(path, previous);
    ::chmod(path.c_str(), 0444);

    EXPECT_EQ(SaveProjectFile(path, MakePatternImage()->data()), 0);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgFileReadOnly);
    EXPECT_EQ(hooks.messages[0].appendedText, path);
    // Masked because the flags may carry other message box bits beside the icon.
    EXPECT_EQ(hooks.messages[0].flags & kMbIconError, static_cast<unsigned>(kMbIconError));
    EXPECT_EQ(FileBytes(path), previous);
}

// A write that fails part-way (here the file size limit of a child process) reports message 110 with the
// system's reason on its own line and leaves the previous file as it was.
TEST_F(ProjectFileTest, FailedWriteKeepsThePreviousFile)
{
    const std::string path = hooks.PathOf("full.R482");
    const std::vector<Byte> previous(100, 0x42);
    WriteBytes(path, previous);

    // The size limit applies to a whole process, so the save runs in a child. Messages recorded
    // there never reach the parent's hooks, which is why they are checked inside the lambda, while
    // the file on disk is checked afterwards by the parent.
    const int exitCode = RunInChild(
        [&] {
            // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the
            // signal ignored the write fails with EFBIG instead, and the save can report it.
            IgnoreFileSizeSignal();
            const int result = SaveProjectFile(path, MakePatternImage()->data());
            return result == 0 && hooks.messages.size() == 1 &&
                   hooks.messages[0].stringId == kMsgFileWriteError &&
                   hooks.messages[0].appendedText == path + "\n" + std::strerror(EFBIG);
        },
        {.timeoutSeconds = 10, .fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(hooks.Folder()), fs::directory_iterator()), 1);
}

// Saving through a link keeps the link and replaces what it points to; a device or FIFO is never replaced.
TEST_F(ProjectFileTest, SaveFollowsLinksAndRefusesSpecialFiles)
{
    const std::string target = hooks.PathOf("real.R482");
    WriteBytes(target, std::vector<Byte>(100, 0x42));
    const std::string link = hooks.PathOf("link.R482");
    // The link target is relative, so it has to be resolved against the folder of the link and not
    // against the working folder of the test.
    fs::create_symlink("real.R482", link);
    ASSERT_EQ(SaveProjectFile(link, MakePatternImage()->data()), 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileBytes(target).size(), static_cast<std::size_t>(kProjectFileSize));

    const std::string fifo = hooks.PathOf("fifo.R482");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(SaveProjectFile(fifo, MakePatternImage()->data()), 0);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgFileWriteError);
    // The path stands alone here: the refusal comes with no system error line, unlike the failed
    // write above.
    EXPECT_EQ(hooks.messages[0].appendedText, fifo);
    EXPECT_TRUE(fs::is_fifo(fifo));
    // The three entries are the real file, the link and the FIFO; a fourth would be a leftover
    // temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(hooks.Folder()), fs::directory_iterator()), 3);
}

TEST_F(ProjectFileTest, UnwritableFolderIsReported)
{
    // The parent folder does not exist, so no file can be created. The result is the same message
    // as for a failed write, not the read-only one.
    const std::string path = hooks.PathOf("no-such-folder/file.R482");
    EXPECT_EQ(SaveProjectFile(path, MakePatternImage()->data()), 0);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgFileWriteError);
}

// Passing -1 for both numbers asks only whether the file exists. Otherwise both must match: for
// 300 bytes the pair 300 and 0 is accepted, while 300 and 1 is refused although the first number
// is right.
TEST_F(ProjectFileTest, FileExistsWithSize)
{
    const std::string path = hooks.PathOf("sized.bin");
    WriteBytes(path, std::vector<Byte>(300, 0));
    EXPECT_EQ(FileExistsWithSize(path, -1, -1), 1);
    EXPECT_EQ(FileExistsWithSize(path, 300, 0), 1);
    EXPECT_EQ(FileExistsWithSize(path, 300, 1), 0);
    EXPECT_EQ(FileExistsWithSize(path, 299, 0), 0);
    EXPECT_EQ(FileExistsWithSize(hooks.PathOf("absent"), -1, -1), 0);
}

// The sign comes from the lowest offset that differs, whatever follows it. The first difference is
// put in the last byte to show that the comparison reaches the end of the image, and the second
// one at 0x100 then overrules it.
TEST(ImageComparison, FirstDifferingByteDecides)
{
    auto a = MakeBlankImage(0x10);
    auto b = MakeBlankImage(0x10);
    EXPECT_EQ(CompareImages(a->data(), b->data()), 0);
    (*b)[0x1D0FF] = 0x11;
    EXPECT_LT(CompareImages(a->data(), b->data()), 0);
    (*a)[0x100] = 0x90; // unsigned: 0x90 is above 0x10
    // Read as signed, 0x90 would be -112 and sort below 0x10, turning the result negative.
    EXPECT_GT(CompareImages(a->data(), b->data()), 0);
}

// A code without a default file, such as 0x1003, gives an empty name unless the caller asks for a
// fallback. Callers that pass false must therefore handle the empty string.
TEST(TemplateNames, KnownUnknownAndFallback)
{
    EXPECT_EQ(GetTemplateFileName(0x0012, false), "default614ud.R482");
    EXPECT_EQ(GetTemplateFileName(0x1104, false), "default6200uk.R482");
    EXPECT_EQ(GetTemplateFileName(0x1003, false), "");
    EXPECT_EQ(GetTemplateFileName(0x1003, true), "default6100vc.R482");
    EXPECT_EQ(GetTemplateFileName(kUnknownModel, true), GetFallbackTemplateFileName());
}

TEST(TemplateNames, CapacityFromExactFileName)
{
    struct Case {
        const char* name;
        int capacity;
        int groups;
    };
    // The match is exact, including case in both the stem and the extension. The last three names
    // fail it, and the image keeps the blank 0xFF in both fields.
    const Case cases[] = {{"default614vc.R482", 64, 32},     {"default611uk.R482", 4, 2},
                          {"default6100ud.R482", 1, 1},      {"default6200ua.R482", 64, 32},
                          {"DEFAULT614VC.R482", 0xFF, 0xFF}, {"default614vc.r482", 0xFF, 0xFF},
                          {"mine.R482", 0xFF, 0xFF}};
    for (const Case& c : cases) {
        auto image = MakeBlankImage();
        SetCapacityFromFileName(image->data(), c.name);
        EXPECT_EQ(GetMaxChannel(image->data()), c.capacity) << c.name;
        EXPECT_EQ(GetMaxGroup(image->data()), c.groups) << c.name;
    }
}

// The saved image is blank, so the capacities 4 and 2 can only come from the file name. The folder
// in front of the name must not prevent the match.
TEST_F(ProjectFileTest, LoadAppliesTheCapacityOfADefaultFileName)
{
    auto image = MakeBlankImage();
    const std::string path = hooks.PathOf("default611vc.R482");
    ASSERT_EQ(SaveProjectFile(path, image->data()), 1);
    ASSERT_EQ(LoadProjectFile(path, image->data()), 1);
    EXPECT_EQ(GetMaxChannel(image->data()), 4);
    EXPECT_EQ(GetMaxGroup(image->data()), 2);
}

// Callers append a file name directly, hence the trailing separator. An empty result means that
// the folder is unknown and has to be tested for, since a bare name would be looked up in the
// working folder.
TEST(ProgramFolder, EndsWithSeparatorOrIsEmpty)
{
    ScopedTestHooks hooks;
    EXPECT_EQ(GetProgramFolder(), hooks.Folder() + "/");
    hooks.LoseProgramFolder();
    EXPECT_EQ(GetProgramFolder(), "");
}

class DefaultMergeTest : public ProjectFileTest {
protected:
    // A default file for the KR-614 ud whose bytes all differ from the radio image's.
    void SetUp() override
    {
        // The default file is saved under the name that belongs to model code 0x0012, in the
        // folder that the hooks report as the program folder, so both merges can find it from the
        // identity bytes in the image. The image is otherwise zero, which makes copied bytes stand
        // out.
        defaults = MakePatternImage();
        MakeKr614Ud(*defaults);
        ASSERT_EQ(SaveProjectFile(hooks.PathOf("default614ud.R482"), defaults->data()), 1);
        image = MakeBlankImage(0x00);
        MakeKr614Ud(*image);
    }
    std::unique_ptr<RadioImage> defaults;
    std::unique_ptr<RadioImage> image;
};

TEST_F(DefaultMergeTest, UploadTakesTheLtrPagesFromTheDefaultFile)
{
    ASSERT_TRUE(FillFromDefaultTemplate(image->data()));
    EXPECT_TRUE(std::equal(image->begin() + 0x16000, image->begin() + 0x19500, defaults->begin() + 0x16000));
    // The pattern holds 0x60 at 0x15FFF and 0x9D at 0x19500, so a copy reaching one byte too far
    // at either end would replace these zeros.
    EXPECT_EQ((*image)[0x15FFF], 0x00);
    EXPECT_EQ((*image)[0x19500], 0x00);
}

TEST_F(DefaultMergeTest, DownloadTakesTheAdjustValuesAndFixesTheChecksum)
{
    ASSERT_TRUE(CopyTemplateAdjustValues(image->data()));
    for (int at : {0xAE29, 0xAE2A, 0xAE2B, 0xAE2C, 0xAE2D, 0xAE2E, 0x8074})
        EXPECT_EQ((*image)[at], (*defaults)[at]) << std::hex << at;
    // The bytes right behind the two copied places hold 0xFA and 0xB6 in the default file, so
    // zeros here show that the copy stops in time.
    EXPECT_EQ((*image)[0xAE2F], 0x00);
    EXPECT_EQ((*image)[0x8075], 0x00);
    // The copied values lie in the area that this checksum covers, so it has to be computed after
    // the copy. It is stored low byte first at the start of the page.
    const int sum = AlignChecksumAt(image->data(), FlashOffset(kFlashAlignPage, 0));
    EXPECT_EQ((*image)[0xAE00], sum & 0xFF);
    EXPECT_EQ((*image)[0xAE01], sum >> 8);
}

TEST_F(DefaultMergeTest, MergesFailWithoutTheDefaultFile)
{
    // Serves as the reference for the final comparison. It gets the same model byte as the image,
    // so any difference left would come from a merge that failed half-way.
    auto unchanged = std::make_unique<RadioImage>(*image);
    (*image)[FlashOffset(0, 0x1E)] = 2; // a KR-619 ud: its default file is not in the folder
    (*unchanged)[FlashOffset(0, 0x1E)] = 2;
    EXPECT_FALSE(FillFromDefaultTemplate(image->data()));
    EXPECT_FALSE(CopyTemplateAdjustValues(image->data()));
    EXPECT_EQ(CompareImages(image->data(), unchanged->data()), 0);

    // Restores the model whose default file does exist, so that the missing program folder is the
    // only reason left for the merge to fail.
    MakeKr614Ud(*image);
    hooks.LoseProgramFolder(); // never falls back to the working folder
    EXPECT_FALSE(FillFromDefaultTemplate(image->data()));
}

// Builds the name from an optional prefix, the serial number and the time given by the hooks'
// clock. In the first case these are 1Q, then head 3, letter R for 14, byte 12 and word 0456 in
// hexadecimal, then the time stamp.
TEST(ShipModeFileName, PrefixLetterAndTimeStamp)
{
    ScopedTestHooks hooks;
    struct Case {
        int letter;
        int serialByte;
        unsigned hardware;
        const char* name;
    };
    // The hardware code alone does not decide the prefix: 0x10941234 gives 1Q with letter 14 but
    // nothing with letter 5, and 0x10932000 gives 4H with serial byte 0x12 but nothing with 0x00.
    // Two asterisks mark a code that has no prefix of its own.
    const Case cases[] = {
        {14, 0x12, 0x10941234, "1Q3R120456_20120302_1007.r482"},
        {5, 0x12, 0x10941234, "3G120456_20120302_1007.r482"},
        {13, 0x12, 0x12345678, "**3Q120456_20120302_1007.r482"},
        {0, 0x12, 0x10932000, "4H3B120456_20120302_1007.r482"},
        {0, 0x00, 0x10932000, "3B000456_20120302_1007.r482"},
        {15, 0xAB, 0x10952FFF, "1T3SAB0456_20120302_1007.r482"},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0);
        SetSerialNumberHead(image->data(), 3);
        SetSerialNumberLetter(image->data(), c.letter);
        SetSerialNumberByte(image->data(), c.serialByte);
        SetSerialNumberWord(image->data(), 0x0456);
        SetHardwareCode(image->data(), static_cast<int>(c.hardware));
        EXPECT_EQ(MakeShipModeFileName(image->data()), c.name);
    }
}

TEST(DefaultFiles, BuildWritesOneFilePerModel)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        const std::string path = std::string(RD482_BIN_DIR) + "/" + row.fileName;
        ASSERT_EQ(FileExistsWithSize(path, kProjectFileSize, 0), 1) << row.fileName;
        auto image = MakeBlankImage();
        // Loading also sets the capacity that belongs to the file name, so the channel check below
        // compares that name lookup with the capacity in the model table.
        ASSERT_EQ(LoadProjectFile(path, image->data()), 1);
        EXPECT_EQ(IdentifyModel(image->data()), row.code) << row.fileName;
        EXPECT_EQ(GetMaxChannel(image->data()), row.channelCapacity) << row.fileName;
        EXPECT_EQ(GetMinFrequency(image->data()), GetEepromLowerBandEdge(image->data())) << row.fileName;
        EXPECT_EQ(GetMaxFrequency(image->data()), GetEepromUpperBandEdge(image->data())) << row.fileName;
        // Three areas carry a checksum of their own: one in EEPROM and two in flash. Each is
        // stored low byte first at the start of its area.
        for (int area :
             {kEepromAlignArea, FlashOffset(kFlashAlignPage, 0), FlashOffset(kFlashDefaultAlignPage, 0)})
            EXPECT_EQ((*image)[area] | (*image)[area + 1] << 8, AlignChecksumAt(image->data(), area))
                << row.fileName;
        // The EEPROM identity copy matches flash page 0.
        EXPECT_TRUE(
            std::equal(image->begin() + 0x18, image->begin() + 0x20, image->begin() + FlashOffset(0, 0x18)));
    }
}

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one. After a failed load the test continues with the blank image, so further failures may follow
// the first.
std::unique_ptr<RadioImage> LoadBuiltDefaultFile(const char* name)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(LoadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

// Each file carries the identity a radio of its model reports: the product code the radio link accepts, the
// hardware family the information pane names, firmware 1.10.00.00 of the standard variant, and one serial
// number in page 1 and its EEPROM copy.
TEST(DefaultFiles, CarryTheRadiosOwnIdentity)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        SCOPED_TRACE(row.fileName);
        const auto image = LoadBuiltDefaultFile(row.fileName);
        const Byte* data = image->data();
        const bool portable = IsPortable(data);
        EXPECT_EQ(portable, row.code < 0x1000);
        EXPECT_EQ(GetEepromItem(kEepromProductCode, 0, data, 0), portable ? 26 : 25);
        // The cast comes before the shift so that a code with its top bit set is not extended by
        // its sign.
        EXPECT_EQ(static_cast<unsigned>(GetHardwareCode(data)) >> 16, portable ? 0x1094u : 0x1093u);
        EXPECT_EQ(GetEepromItem(kEepromFirmwareVariant, 0, data, 0), 0);
        EXPECT_EQ(CompareFirmwareVersion(data, 10, 0, 0), 0);
        EXPECT_TRUE(std::equal(data + 0x0C, data + 0x10, data + FlashOffset(1, 0x56)));
        // Head 0, letter B for 0, byte 00 and word 0000 form these eight characters. They begin
        // the name, so no prefix may appear for this serial number.
        EXPECT_EQ(MakeShipModeFileName(data).substr(0, 8), "0B000000");
    }
}

// Values that pages and rules read have chosen factory values, not the erased 0xFF.
TEST(DefaultFiles, FactorySettingsAreDeliberate)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        SCOPED_TRACE(row.fileName);
        const auto image = LoadBuiltDefaultFile(row.fileName);
        const Byte* data = image->data();
        EXPECT_EQ(GetFlashItem(0, kFlashNarrowbandRuleSwitch, data, 0), 0);
        EXPECT_EQ(GetChannelStep(data), 0);
        EXPECT_EQ(GetOptionBoard(data), 0);
        EXPECT_EQ(GetRemoteControlHead(data), 0);
        EXPECT_EQ(GetProgrammingPasswordEnable(data), 1);
        EXPECT_EQ(GetPowerOnPasswordEnable(data), 1);
        EXPECT_EQ(GetFlashItem(0, kFlashProgrammedDate, data, 0), 0);
        // Power saving and LTR common settings open with every combo showing a row.
        EXPECT_EQ(GetFlashItem(0, kFlashLcdKeyBacklightTime, data, 0), 5);
        EXPECT_EQ(GetFlashItem(0, kFlashLcdKeyBacklightSwitch, data, 0), 1);
        EXPECT_EQ(GetEeprom225Bits4To5(data), 0); // Dimmer Level "OFF"
        EXPECT_EQ(GetAutoPowerOff(data), 0);
        EXPECT_EQ(GetRxSaveOnTime(data), 4);
        EXPECT_EQ(GetDataSystem(data), 255);
        EXPECT_EQ(GetRetryCounter(data), 0);
        // Sound hardware data for the radio data recovery, and the groups left to the user.
        EXPECT_EQ(GetRefXtal(data), 16800);
        EXPECT_FALSE(IsOneGroupMode(data));
    }
}

// The names the windows show, each list through its own setter: a blank stored again over a name that
// already holds blanks changes no byte, where an erased name (0xFF) would take sixteen or eight blanks. The
// power-on text's setter also marks its page programmed, so a page nobody wrote changes too.
struct NameList {
    const char* what;
    int count;
    std::function<int(Byte* image, int record)> storeBlank;
};
// The setter is a template argument, so the lambda needs no capture and one template serves every
// setter with this signature.
template <int (*set)(Byte*, int, const std::string&)> auto BlankRecord()
{
    return [](Byte* image, int record) { return set(image, record, ""); };
}
std::vector<NameList> ShownNames()
{
    // Entries hold only a pointer to their label, so the text must outlive the list. Where a
    // setter takes no record number, the count is 1 and the lambda ignores the number it is given.
    std::vector<NameList> lists = {
        {"power-on text", 1, [](Byte* image, int) { return SetPowerOnTag(image, ""); }},
        {"group TAG", kGroupCount, BlankRecord<SetGroupTag>()},
        {"channel TAG", kChannelCount, BlankRecord<SetChannelTag>()},
        {"5-Tone decode TAG", kFiveToneDecodeRecordCount, BlankRecord<Set5ToneDecodeTag>()},
        {"5-Tone encode TAG", kFiveToneEncodeEntryCount, BlankRecord<Set5ToneEncodeTag>()},
        {"5-Tone status text", kFiveToneStatusTextCount, BlankRecord<Set5ToneStatusText>()},
        {"MDC1200 call TAG", kMdc1200CallCount, BlankRecord<SetMdc1200CallTag>()},
        {"selectable tone A TAG", kSelectableToneEntryCount, BlankRecord<SetSelectableToneATag>()},
        {"selectable tone B TAG", kSelectableToneEntryCount, BlankRecord<SetSelectableToneBTag>()},
        {"universal ID 1 TAG", kLtrUniversalIdRecordCount, BlankRecord<SetLtrUniversalIdTag1>()},
        {"universal ID 2 TAG", kLtrUniversalIdRecordCount, BlankRecord<SetLtrUniversalIdTag2>()},
    };
    // The Emergency TAG, the DTMF memories' TAGs and the 2-Tone decode and encode entries' TAGs.
    for (const TagItemAccessorRow& row : FlashTagAccessors())
        lists.push_back({row.name, 1, [set = row.set](Byte* image, int) { return set(image, ""); }});
    return lists;
}

// Settings whose list has a neutral choice that erased bytes would not give, and that choice: each value the
// setting holds (one a record) through its getter.
struct NeutralSetting {
    const char* what;
    std::function<std::vector<int>(const Byte* image)> values;
    int neutral;
};
// The getters are captured by value because the parameter is gone by the time the returned
// function is called.
std::function<std::vector<int>(const Byte*)> Plain(std::vector<ItemGetter> getters)
{
    return [getters](const Byte* image) {
        std::vector<int> values;
        for (ItemGetter get : getters)
            values.push_back(get(image));
        return values;
    };
}
std::function<std::vector<int>(const Byte*)> EachRecord(IndexedItemGetter get, int count)
{
    return [get, count](const Byte* image) {
        std::vector<int> values;
        for (int record = 0; record < count; ++record)
            values.push_back(get(image, record));
        return values;
    };
}
// Every record of every accessor row whose name holds the words.
std::function<std::vector<int>(const Byte*)> EachRowNamed(std::span<const IndexedItemAccessorRow> rows,
                                                          std::string words)
{
    // The span is copied but not the rows it points to, so the table must outlive the returned
    // function. The search is case-sensitive, and words found in no row give an empty list.
    return [rows, words](const Byte* image) {
        std::vector<int> values;
        for (const IndexedItemAccessorRow& row : rows)
            if (std::string(row.name).find(words) != std::string::npos)
                for (int record = 0; record < row.count; ++record)
                    values.push_back(row.get(image, record));
        return values;
    };
}
// The neutral number differs between settings: \"Disable\" is 0 for the surveillance mode but 1
// for the alert, so each row has to state its own.
const NeutralSetting kNeutralSettings[] = {
    {"Emergency AF \"Normal\"", Plain({GetEmergencyAf}), 0},
    {"Emergency Surveillance Mode \"Disable\"", Plain({GetEmergencySurveillanceMode}), 0},
    {"Emergency Alert \"Disable\"", Plain({GetEmergencyAlertP}), 1},
    {"Emergency Receive Flash \"Disable\"", Plain({GetEmergencyReceiveFlash}), 1},
    {"MDC1200 Duty \"OFF Duty\"", EachRecord(GetMdc1200Duty, kMdc1200SystemCount), 0},
    {"RX DCS Data \"Normal\"", Plain({GetRxDcsData}), 0},
    {"TX DCS Data \"Normal\"", Plain({GetTxDcsData}), 0},
    {"5-Tone Encode Input Digit unticked", EachRowNamed(FiveToneCodeAccessors(), "InputDigit"), 0},
    {"5-Tone ACC Default Port 1-4 unticked",
     Plain({GetEeprom2A1Bit0, GetEeprom2A1Bit1, GetEeprom2A1Bit2, GetEeprom2A1Bit3}), 0},
    {"5-Tone ACC Backup \"Disable\"", Plain({GetEeprom2A1Bit4}), 1},
};

TEST(DefaultFiles, EveryShownNameIsBlankAndEveryNeutralChoiceHeld)
{
    const std::vector<NameList> names = ShownNames();
    for (const DefaultTemplateRow& file : DefaultTemplateTable()) {
        SCOPED_TRACE(file.fileName);
        const auto image = LoadBuiltDefaultFile(file.fileName);
        for (const NameList& list : names)
            for (int record = 0; record < list.count; ++record) {
                // Each record starts from a fresh copy, so a changed offset belongs to the record
                // named in the failure text and not to an earlier one.
                RadioImage stored = *image;
                list.storeBlank(stored.data(), record);
                EXPECT_EQ(ChangedOffsets(*image, stored), std::vector<int>{})
                    << list.what << " " << record + 1;
            }
        for (const NeutralSetting& setting : kNeutralSettings)
            for (int value : setting.values(image->data()))
                EXPECT_EQ(value, setting.neutral) << setting.what;
    }
}

// A document made from a default file is under the narrowband rule: from 2013 a wide channel at 160 MHz is
// made narrow when the image is read in, and a new one cannot be set wide.
TEST(DefaultFiles, NewDocumentsFollowTheNarrowbandRule)
{
    ScopedTestHooks hooks;
    hooks.clock = LocalTime{2014, 6, 1, 12, 0, 0, 0};
    // The access level is a global shared by the whole test program, so it is saved here and put
    // back at the end.
    const int savedLevel = g_accessLevel;
    g_accessLevel = kAccessNormal;
    auto image = LoadBuiltDefaultFile("default614vc.R482");
    PllParameters params;
    LoadPllParameters(params, image->data());
    ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, 0, params, 160.0));
    SetChannelWideNarrow(0, image->data(), 0);
    EXPECT_FALSE(IsWideBandAllowed(image->data(), 0));

    const RadioImage previous = *image;
    // The channel was stored as wide, value 0. Finishing the read must turn it into 2, the narrow
    // setting, and tell the user once.
    FinishReadImage(image->data(), previous.data(), kAccessNormal);
    EXPECT_EQ(GetChannelItem(0, kChannelWideNarrow, image->data()), 2);
    EXPECT_EQ(hooks.messages.size(), 1u);
    g_accessLevel = savedLevel;
}

// Compares the stored edges with fixed numbers, whereas the build test only compares them with
// their EEPROM copies and would accept a pair that is wrong in both places.
TEST(DefaultFiles, BandEdgesPerVariant)
{
    struct Case {
        const char* name;
        int lower;
        int upper;
    };
    for (const Case& c : {Case{"default611vc.R482", 1360, 1740}, Case{"default614ua.R482", 4000, 4700},
                          Case{"default6100ud.R482", 4500, 5200}, Case{"default619ui.R482", 4200, 4500},
                          Case{"default6200uk.R482", 4500, 5120}}) {
        auto image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + c.name, image->data()), 1);
        EXPECT_EQ(GetMinFrequency(image->data()), c.lower) << c.name;
        EXPECT_EQ(GetMaxFrequency(image->data()), c.upper) << c.name;
    }
}

} // namespace

// Operation 1 against the simulated radio: what each access level writes and where every written byte
// comes from, the order of the frames around the write, and a failed write that leaves the radio's marker
// unfinished and the caller's image untouched.

#include "SimulatedRadio.h"
#include "WrittenAreas.h"

#include "image/FlashPage0Items.h"
#include "serial/CommResultTable.h"
#include "serial/DownloadOperation.h"
#include "serial/OperationTable.h"
#include "serial/TransferLists.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kGroupCountOffset = 0x1C; // flash page 0

// One row per access level. Ranges include both ends, and how they are split does not matter,
// because the tests expand them to single addresses and pages.
struct WriteCase {
    const char* name;
    int level;
    std::vector<BlockRange> eeprom; // byte ranges written
    std::vector<BlockRange> flash;  // pages written
};

// Radio and file: product 25, standard firmware, three groups, channels 0, 9 and 100 in use.
const WriteCase kWriteCases[] = {
    {"level0",
     0,
     {{0x029, 0x03F},
      {0x200, 0x225},
      {0x230, 0x4DF},
      {0x4E0, 0x59F},
      {0x6E0, 0x6E2},
      {0x720, 0x72B},
      {0x820, 0x82F},
      {0x830, 0x832},
      {0x870, 0x92F}},
     {{0x01, 0x1F},
      {0x40, 0x40},
      {0x42, 0x42},
      {0x4A, 0x4A},
      {0x4E, 0x4E},
      {0x51, 0x52},
      {0x58, 0x59},
      {0x64, 0x64}}},
    {"level1", 1, {{0x018, 0x03F}, {0x200, 0xFFD}}, {{0x00, 0x4F}, {0x51, 0xC2}}},
    {"level2", 2, {{0x00C, 0xFFD}}, {{0x00, 0xC2}}},
};

// Builds the expected write frame: command, two length bytes, address with the high byte first,
// data and sum. The length counts address, data and sum, so two data bytes give 5. The upper
// length byte is fixed at 0, which limits the data to 252 bytes.
Bytes EepromWriteFrame(int address, const Bytes& data)
{
    Bytes frame{0xF5, 0x00, static_cast<std::uint8_t>(data.size() + 3),
                static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
    frame.insert(frame.end(), data.begin(), data.end());
    return WithSum(frame);
}

// The first write of a download puts FF FF at 0xFFE and the last one puts 5A A5 there. A download
// that stops in between therefore leaves FF FF in the radio.
const Bytes kMarkerWriting = EepromWriteFrame(0xFFE, {0xFF, 0xFF});
const Bytes kMarkerFinished = EepromWriteFrame(0xFFE, {0x5A, 0xA5});

class DownloadTest : public SimulatedRadio {
protected:
    // The changes are made on the images after the base set-up. The radio itself is started by
    // each test with StartRadio, so a test can still alter radioMemory before that.
    void SetUp() override
    {
        SimulatedRadio::SetUp();
        // The file is the model's default file with a few channels of its own.
        *caller = *defaultFile;
        (*caller)[kFirmwareVariantOffset] = 0;
        // These channels select pages 0x58, 0x59 and 0x64; for channel 100, 100 / 8 = 12 = 0x0C.
        SetUsedChannels(caller->data(), {0, 9, 100});
        // Level 0 reads page 0 back from the radio instead of writing it. With the same count in
        // both images the group areas are sized for three groups, whichever image supplies it.
        for (RadioImage* image : {caller.get(), radioMemory.get()})
            (*image)[FlashOffset(0, kGroupCountOffset)] = 3;
    }

    std::set<int> ExpectedEepromWrites(const WriteCase& level) const
    {
        // The level's own ranges stop at 0xFFD, so the two marker bytes are added by hand.
        std::set<int> addresses{0xFFE, 0xFFF};
        for (const BlockRange& range : level.eeprom)
            for (int address = range.first; address <= range.last; ++address)
                addresses.insert(address);
        return addresses;
    }
};

// Expands inclusive page ranges in list order, so {0x51,0x52} gives 0x51 and 0x52.
std::vector<int> PagesOf(const std::vector<BlockRange>& ranges)
{
    std::vector<int> pages;
    for (const BlockRange& range : ranges)
        for (int page = range.first; page <= range.last; ++page)
            pages.push_back(page);
    return pages;
}

class DownloadAtLevel : public DownloadTest, public testing::WithParamInterface<WriteCase> {};

// The radio ends up holding the prepared image exactly where the level writes, and its own data elsewhere.
TEST_P(DownloadAtLevel, WritesThePreparedImageOnTheLevelsRanges)
{
    const WriteCase& level = GetParam();
    // The level is a global that has to be set before Run, since the operation gets no level as an
    // argument.
    g_accessLevel = level.level;
    StartRadio();

    ASSERT_TRUE(Run(kOpDownload));

    // The masks show which places were written, even where the new byte equals the old one. The
    // content checks below could not tell those apart.
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), ExpectedEepromWrites(level));
    EXPECT_EQ(radio->WrittenPages(), PagesOf(level.flash));
    const Bytes eeprom = radio->Eeprom();
    const std::set<int> written = ExpectedEepromWrites(level);
    // The loop stops before the marker, whose final bytes come from neither image and are checked
    // on their own below.
    for (int address = 0; address < 0xFFE; ++address) {
        // The comparison uses the caller's image as it stands after the run.
        const Byte expected = written.count(address) ? (*caller)[address] : (*radioMemory)[address];
        // An assert ends the test at the first wrong byte, so one misplaced area does not report
        // every address in it.
        ASSERT_EQ(eeprom[address], expected) << std::hex << address;
    }
    EXPECT_EQ(eeprom[0xFFE], 0x5A);
    EXPECT_EQ(eeprom[0xFFF], 0xA5);
    const std::vector<int> pages = PagesOf(level.flash);
    for (int page = 0; page <= 0xC2; ++page) {
        const bool isWritten = std::find(pages.begin(), pages.end(), page) != pages.end();
        const RadioImage& source = isWritten ? *caller : *radioMemory;
        // A page's bytes run from its own offset up to the offset of the next page, 512 bytes in
        // all.
        ASSERT_EQ(radio->FlashPage(page),
                  Bytes(source.begin() + FlashOffset(page, 0), source.begin() + FlashOffset(page + 1, 0)))
            << std::hex << page;
    }
    EXPECT_EQ(Progress().shownResult, kCommDownloadCompleted);
    EXPECT_EQ(Progress().closes, 1);
    EXPECT_FALSE(linkLeftOpen);
}

// The row's name becomes the last part of the test name, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, DownloadAtLevel, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// Identity, password page, the radio's own areas read back, then the writes between the two markers.
TEST_F(DownloadTest, ReadsBackThenWritesBetweenTheMarkers)
{
    StartRadio();

    ASSERT_TRUE(Run(kOpDownload));

    const std::vector<Bytes> frames = radio->ReceivedFrames();
    std::vector<Bytes> reads;
    // 0xF4 reads EEPROM and 0xF6 reads a flash page; the other commands are left out of this list.
    for (const Bytes& frame : frames)
        if (frame[0] == 0xF4 || frame[0] == 0xF6)
            reads.push_back(frame);
    // The first four frames are the one-byte probe, the identity bytes and pages 0x00 and 0x01.
    // The rest is the read-back of level 0: its 41 bytes 0x000-0x028 go out as blocks of 16, 16
    // and 9, followed by the four pages.
    const std::vector<Bytes> expectedReads = {
        EepromReadFrame(0, 1),     EepromReadFrame(0x000, 16), FlashReadFrame(0x00),
        FlashReadFrame(0x01),      EepromReadFrame(0x000, 16), EepromReadFrame(0x010, 16),
        EepromReadFrame(0x020, 9), FlashReadFrame(0x00),       FlashReadFrame(0x01),
        FlashReadFrame(0x38),      FlashReadFrame(0x4F)};
    EXPECT_EQ(reads, expectedReads);
    // Every write follows the last read; the first and the last write are the markers; the end frame closes.
    const auto firstWrite =
        std::find_if(frames.begin(), frames.end(), [](const Bytes& f) { return f[0] == 0xF5; });
    // The iterator is dereferenced next, so the test must stop here if nothing was written.
    ASSERT_NE(firstWrite, frames.end());
    EXPECT_EQ(*firstWrite, kMarkerWriting);
    EXPECT_TRUE(
        std::none_of(firstWrite, frames.end(), [](const Bytes& f) { return f[0] == 0xF4 || f[0] == 0xF6; }));
    // Without this guard, size() - 2 would wrap around for fewer than two frames.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2], kMarkerFinished);
    EXPECT_EQ(frames.back(), kEndFrame);
}

TEST_F(DownloadTest, AFailedPageWriteLeavesTheMarkerUnfinishedAndTheImageAsItWas)
{
    StartRadio();
    // Level 0 writes page 0x42 after 0x40 and before 0x4A, so the failure comes in the middle of
    // the flash list with both kinds of pages around it.
    radio->FailWritesToPage(0x42);
    const RadioImage callerBefore = *caller;

    EXPECT_FALSE(Run(kOpDownload));

    // A failed write is reported with this same read error code.
    EXPECT_EQ(errorCode, kCommReadError);
    EXPECT_EQ(Progress().shownResult, kCommReadError);
    const Bytes eeprom = radio->Eeprom();
    // FF FF shows that the opening marker was written and the closing one was not.
    EXPECT_EQ(eeprom[0xFFE], 0xFF);
    EXPECT_EQ(eeprom[0xFFF], 0xFF);
    // The read-back must not leak into the caller's image when the download fails.
    EXPECT_EQ(ChangedOffsets(callerBefore, *caller), std::vector<int>{});
    const std::vector<int> pages = radio->WrittenPages();
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), 0x4A) == pages.end())
        << "no write after the failed page";
    // The end frame goes out after a failure too.
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
}

// A radio that asks for its password gets nothing written, not even the marker, unless it is given.
TEST_F(DownloadTest, AWrongPasswordWritesNothing)
{
    (*radioMemory)[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= static_cast<Byte>(~0x04);
    StartRadio();
    // Three wrong answers are queued. The fake dialog answers Cancel once its queue is empty, so
    // any further prompt would be cancelled.
    Progress().passwordAnswers = {std::string("ZZZZZZ"), std::string("000000"), std::string("123456")};

    EXPECT_FALSE(Run(kOpDownload));

    EXPECT_EQ(errorCode, kCommPasswordMismatch);
    // The mask covers the marker too, so an empty set means that not even FF FF was sent.
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
    EXPECT_TRUE(radio->WrittenPages().empty());
}

struct RefusalCase {
    const char* name;
    int level;
    int radioProduct;
    int radioVariant;
    int fileVariant;
    bool otherBand;
    int code; // 0: accepted
};

// The rows show which checks a higher level drops. An unknown product passes at level 2, and an
// unknown variant or another band passes at level 1, while a file of variant 1 for a radio of
// variant 0 is refused even at level 2.
const RefusalCase kRefusals[] = {
    {"unknownProduct", 0, 24, 0, 0, false, kCommProductMismatch1},
    {"unknownProductLevel2", 2, 24, 0, 0, false, 0},
    {"unknownVariant", 0, 25, 3, 0, false, kCommProductMismatch2},
    {"unknownVariantLevel1", 1, 25, 3, 0, false, 0},
    {"ltrFileStandardRadio", 2, 25, 0, 1, false, kCommProductMismatch2},
    {"otherBand", 0, 25, 0, 0, true, kCommBandMismatch},
    {"otherBandLevel1", 1, 25, 0, 0, true, 0},
};

class DownloadRefusal : public DownloadTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(DownloadRefusal, RefusesAFileThatDoesNotSuitTheRadioBeforeWriting)
{
    const RefusalCase& check = GetParam();
    g_accessLevel = check.level;
    (*radioMemory)[kProductCodeOffset] = static_cast<Byte>(check.radioProduct);
    (*radioMemory)[kFirmwareVariantOffset] = static_cast<Byte>(check.radioVariant);
    (*caller)[kFirmwareVariantOffset] = static_cast<Byte>(check.fileVariant);
    // Flipping the lowest bit gives the file the other band type, while the radio keeps its own.
    if (check.otherBand)
        SetBandType(caller->data(), GetBandType(caller->data()) ^ 1);
    StartRadio();

    const bool written = Run(kOpDownload);

    EXPECT_EQ(written, check.code == 0);
    EXPECT_EQ(errorCode, check.code);
    // A refusal must be shown to the user, leave the EEPROM unwritten, marker included, and still
    // close with the end frame.
    if (check.code != 0) {
        EXPECT_EQ(Progress().shownResult, check.code);
        EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
        EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, DownloadRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// These lists are built straight from the image, so no radio is started.
TEST_F(DownloadTest, PartialDownloadsWriteTheAlignmentAreaAndTheUsedChannelPages)
{
    SetUsedChannels(caller->data(), {0, 8});
    auto lists = BuildPartialDownloadLists(kOpPartialDownload1, caller->data());
    // The EEPROM part is cut into 16-byte blocks, so the first and last entries show that it spans
    // 0x040-0x1FF.
    EXPECT_EQ(lists.eeprom.front(), (BlockRange{0x040, 0x04F}));
    EXPECT_EQ(lists.eeprom.back(), (BlockRange{0x1F0, 0x1FF}));
    // Channels 0 and 8 need pages 0x58 and 0x59, which come as one joined range here, unlike in
    // the full download's list.
    EXPECT_EQ(lists.flash, (std::vector<BlockRange>{{0x4F, 0x4F}, {0x58, 0x59}}));
    EXPECT_TRUE(BuildPartialDownloadLists(kOpPartialDownload2, caller->data()).flash.empty());
    lists = BuildPartialDownloadLists(kOpChannelPageDownload, caller->data());
    EXPECT_TRUE(lists.eeprom.empty());
    EXPECT_EQ(lists.flash, (std::vector<BlockRange>{{0x00, 0x00}, {0x58, 0x59}}));
    // With no channel in use, page 0 is still written.
    SetUsedChannels(caller->data(), {});
    EXPECT_EQ(BuildPartialDownloadLists(kOpChannelPageDownload, caller->data()).flash,
              (std::vector<BlockRange>{{0x00, 0x00}}));
}

} // namespace

// The alignment data transfers against the simulated radio: a session that starts (backup saved, test
// channels written, the radio reconnected with the return answer), stores tuned values, and ends keeping or
// dropping them, with the backup file removed only after a successful end.

#include "serial/AlignmentOperations.h"
#include "serial/AlignmentSession.h"

#include "SimulatedRadio.h"
#include "WrittenAreas.h"

#include "channel/PllFrequency.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

constexpr int kAlignPage = 0x4F;

TEST(AlignmentFileNames, FollowTheRadiosKindAndBand)
{
    EXPECT_EQ(MakeAlignmentFileName(3, 0, 4), "mud.v482");
    EXPECT_EQ(MakeAlignmentFileName(0, 2, 3), "hva.v482");
    EXPECT_EQ(MakeAlignmentFileName(5, 0, 4), "m.v482");
    EXPECT_EQ(MakeAlignmentFileName(0, 1, 4), "");
    EXPECT_EQ(MakeAlignmentFileName(0, 0, 2), "");
    Byte image[0x10] = {};
    image[0x0C] = 0x31; // serial head 3, letter code 1 ("C")
    image[0x0D] = 0x12;
    image[0x0E] = 0xAB;
    image[0x0F] = 0xCD;
    EXPECT_EQ(MakeAlignmentBackupFileName(image, LocalTime{2024, 1, 31, 9, 45, 0, 0}),
              "3C12ABCD_20240131_0945.a482");
    EXPECT_EQ(MakeAlignmentBackupFileName(image, std::nullopt), "");
}

std::string AlignmentFileNameOf(const Byte* image)
{
    return MakeAlignmentFileName(GetFrequencyType(image), GetProductType(image), GetBandType(image));
}

std::filesystem::path BuiltAlignmentFile(const std::string& name)
{
    return std::filesystem::path(RD482_BIN_DIR) / "Alignment Data" / name;
}

constexpr int kTestChannelCount = 160; // ten blocks of sixteen, one channel per alignment point
constexpr int kAlignPoints = 16;
constexpr int kNarrowBandwidth = 2;

// Every model's default alignment file is in the build's program folder, is a project file of a radio with
// the same name, and holds the test channels: each block of sixteen steps from the band's lower edge up to
// its upper edge, receive and transmit alike, on the narrow setting in the blocks of the narrow pages.
TEST(BuiltAlignmentFiles, EveryModelHasItsTestChannelsAcrossTheBand)
{
    for (const DefaultTemplateRow& model : DefaultTemplateTable()) {
        SCOPED_TRACE(model.fileName);
        const auto defaults = LoadBuiltDefaultFile(model.fileName);
        const std::string name = AlignmentFileNameOf(defaults->data());
        ASSERT_FALSE(name.empty());
        auto file = std::make_unique<RadioImage>();
        file->fill(0xFF);
        ASSERT_TRUE(LoadProjectFile(BuiltAlignmentFile(name).string(), file->data())) << name;
        const Byte* image = file->data();
        EXPECT_EQ(AlignmentFileNameOf(image), name);
        EXPECT_EQ(GetMinFrequency(image), GetMinFrequency(defaults->data()));
        EXPECT_EQ(GetMaxFrequency(image), GetMaxFrequency(defaults->data()));
        EXPECT_EQ(FindLastUsedChannel(image), kTestChannelCount - 1);
        const double lower = GetMinFrequency(image) / 10.0;
        const double upper = GetMaxFrequency(image) / 10.0;
        for (int first = 0; first < kTestChannelCount; first += kAlignPoints) {
            EXPECT_NEAR(GetChannelFrequencyMHz(image, first, kTx), lower, 1e-6) << first;
            EXPECT_NEAR(GetChannelFrequencyMHz(image, first + kAlignPoints - 1, kTx), upper, 1e-6) << first;
            const bool narrow = first == 16 || first == 48 || first == 96 || first == 144;
            for (int channel = first; channel < first + kAlignPoints; ++channel) {
                EXPECT_EQ(GetFlashBitMsb(channel, kChannelAllocationBits, image), 0) << channel;
                EXPECT_EQ(GetChannelFrequencyMHz(image, channel, kRx),
                          GetChannelFrequencyMHz(image, channel, kTx));
                EXPECT_EQ(GetChannelItem(channel, kChannelWideNarrow, image) == kNarrowBandwidth, narrow)
                    << channel;
                if (channel > first) {
                    EXPECT_GT(GetChannelFrequencyMHz(image, channel, kTx),
                              GetChannelFrequencyMHz(image, channel - 1, kTx) + 0.1)
                        << channel;
                }
            }
        }
    }
}

class AlignmentSession : public SimulatedRadio {
protected:
    void SetUp() override
    {
        SimulatedRadio::SetUp();
        // The default alignment file: the model's file with three test channels.
        testChannels = std::make_unique<RadioImage>(*defaultFile);
        SetUsedChannels(testChannels->data(), {0, 1, 2});
        ASSERT_TRUE(InstallAlignmentFile(hooks, *radioMemory, *testChannels));
        *caller = *radioMemory;
        // The simulated radio answers as soon as it is connected: no settling pause to sit out, here or in
        // the session's end operations.
        connectWaits.afterHandshakeMs = 100;
        g_alignmentRunOptions.connectWaits = connectWaits;
    }
    void TearDown() override
    {
        g_alignmentRunOptions = {};
        g_alignmentComm = nullptr;
        link.reset();
        SimulatedRadio::TearDown();
    }

    // Operation 8 on a link that outlives the runner, as the alignment command keeps it.
    bool Start()
    {
        StartRadio(radiosim::RadioKind::PromptsUntilAnswered);
        link = std::make_unique<RDComCommandRetry>(radio->DevicePath(), kLinkBaudRate);
        RDCommunicationEvent runner(link.get());
        CopyPasswordDigitsToComm(runner, caller->data());
        runner.connectWaits = connectWaits;
        const bool started = runner.RunOperation(kOpAlignmentRead, caller->data());
        backupName = runner.Text();
        errorCode = runner.ErrorCode();
        if (started)
            g_alignmentComm = link.get();
        return started;
    }

    std::unique_ptr<RadioImage> testChannels;
    std::unique_ptr<RDComCommandRetry> link;
    std::string backupName;
};

TEST_F(AlignmentSession, StartSavesTheBackupAndLoadsTheTestChannels)
{
    ASSERT_TRUE(Start());

    EXPECT_TRUE(link->IsOpen());
    EXPECT_EQ(radio->ConnectAnswers(), (Bytes{0x40, 0x30}));
    const Bytes lastFrames[] = {WithSum({0x30, 0x00, 0x03, 0x00, 0x00}), WithSum({0x35, 0x00, 0x01})};
    const auto frames = radio->ReceivedFrames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2], lastFrames[0]);
    EXPECT_EQ(frames.back(), lastFrames[1]);
    // The backup holds the radio's own data as read.
    ASSERT_FALSE(backupName.empty());
    auto backup = MakeBlankImage();
    ASSERT_TRUE(LoadProjectFile(AlignmentBackupPath(backupName), backup->data()));
    EXPECT_TRUE(std::equal(backup->begin(), backup->begin() + 0x200, radioMemory->begin()));
    // Written without markers: the stamp, the alignment area, the group areas, the allocation and test pages.
    std::set<int> expected = Span(0x2B, 0x2F);
    for (const auto& [first, last] : {std::pair{0x040, 0x1FF}, {0x4E0, 0x6DF}, {0x880, 0x8BF}})
        for (int address : Span(first, last))
            expected.insert(address);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), expected);
    EXPECT_EQ(radio->WrittenPages(), (std::vector<int>{0x4E, 0x58}));
    // The handed image is the merged one with the radio's firmware bytes.
    for (int offset : {0, 1, 3, 4, 5})
        EXPECT_EQ((*caller)[offset], (*radioMemory)[offset]) << offset;
    EXPECT_EQ(FindLastUsedChannel(caller->data()), 2);
    EXPECT_EQ(Progress().shownResult, 0);
}

// The session starts from the alignment file the build wrote for the radio's model, and the radio then holds
// its test channels (the single-value pages tune on channels 7 and 119).
TEST_F(AlignmentSession, StartsFromTheBuiltAlignmentFile)
{
    const std::string name = AlignmentFileNameOf(radioMemory->data());
    std::filesystem::copy_file(BuiltAlignmentFile(name), hooks.PathOf("Alignment Data/" + name),
                               std::filesystem::copy_options::overwrite_existing);
    auto built = std::make_unique<RadioImage>();
    built->fill(0xFF);
    ASSERT_TRUE(LoadProjectFile(BuiltAlignmentFile(name).string(), built->data()));

    ASSERT_TRUE(Start());
    EXPECT_TRUE(hooks.messages.empty());
    EXPECT_EQ(FindLastUsedChannel(caller->data()), kTestChannelCount - 1);
    for (int channel : {0, 7, 119, kTestChannelCount - 1})
        EXPECT_NEAR(GetChannelFrequencyMHz(caller->data(), channel, kTx),
                    GetChannelFrequencyMHz(built->data(), channel, kTx), 1e-6)
            << channel;
    // The allocation page, then every channel page up to the one of channel 159.
    std::vector<int> expectedPages{0x4E};
    for (int page = 0x58; page <= 0x58 + (kTestChannelCount - 1) / 8; ++page)
        expectedPages.push_back(page);
    EXPECT_EQ(radio->WrittenPages(), expectedPages);
}

TEST_F(AlignmentSession, StartWithoutTheAlignmentFileFailsWithItsMessage)
{
    std::filesystem::remove_all(hooks.PathOf("Alignment Data"));
    EXPECT_FALSE(Start());
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgNoAlignmentFile);
    EXPECT_EQ(errorCode, 0);
    EXPECT_TRUE(radio->WrittenPages().empty());
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
}

TEST_F(AlignmentSession, TunedValuesAreWrittenOnTheOpenLink)
{
    ASSERT_TRUE(Start());
    auto work = std::make_unique<RadioImage>(*caller);
    std::fill(work->begin() + 0x40, work->begin() + 0x200, 0x11);
    const std::set<int> alignmentArea = Joined(Span(0x040, 0x1FF), Span(0xFFE, 0xFFF));

    struct Write {
        bool (*run)(Byte*);
        std::vector<int> pages;
    };
    std::vector<int> ranges;
    for (const Write& write :
         {Write{&WriteAlignmentEeprom, {}}, Write{&WriteAlignmentWithFlashPage, {kAlignPage}},
          Write{&WriteAlignmentAndApply, {kAlignPage}}}) {
        radio->ClearWriteRecord();
        radio->ClearReceivedFrames();
        EXPECT_TRUE(write.run(work->data()));
        EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), alignmentArea);
        EXPECT_EQ(radio->WrittenPages(), write.pages);
        ranges.push_back(Progress().range);
        EXPECT_TRUE(link->IsOpen());
    }
    EXPECT_EQ(FrameAt(LastFrame(radio->ReceivedFrames()), 0), '?') << "the curve pages apply the values";
    EXPECT_EQ(ranges[2] - ranges[1], 23);
    EXPECT_EQ(radio->Eeprom()[0x100], 0x11);
}

// The backup stays until the end succeeded, so a failed end can be tried again.
TEST_F(AlignmentSession, FinishKeepsTheBackupUntilItSucceeds)
{
    ASSERT_TRUE(Start());
    const std::string path = AlignmentBackupPath(backupName);
    radio->FailWritesToPage(0x01);

    EXPECT_EQ(EndAlignmentSession(backupName, true, caller->data()), AlignmentEndResult::OperationFailed);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(radio->Eeprom()[0xFFE], 0xFF) << "the failed write left its marker";

    radio->Stop();
    radio = std::make_unique<radiosim::RadioSimulator>(
        radiosim::SimulatorOptions{radiosim::RadioKind::PromptsUntilAnswered, 0, 50});
    radio->LoadImage(radioMemory->data(), kImageSize);
    ASSERT_TRUE(radio->Start());
    link = std::make_unique<RDComCommandRetry>(radio->DevicePath(), kLinkBaudRate);
    g_alignmentComm = link.get();

    ASSERT_EQ(EndAlignmentSession(backupName, true, caller->data()), AlignmentEndResult::Done);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Progress().shownResult, kCommAlignmentCompleted);
    const std::vector<int> pages = radio->WrittenPages();
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 3), (std::vector<int>{0x01, 0x4E, 0x4F}));
    // The document takes exactly what the radio now holds, with the user's mic gains following it.
    const Bytes alignPage = radio->FlashPage(kAlignPage);
    EXPECT_EQ(alignPage, Bytes(caller->begin() + FlashOffset(kAlignPage, 0),
                               caller->begin() + FlashOffset(kAlignPage + 1, 0)));
    EXPECT_EQ((*caller)[FlashOffset(1, 0x110)], alignPage[0x14] & 0x1F);
    EXPECT_EQ(radio->FlashPage(1)[0x110], alignPage[0x14] & 0x1F);
}

// Either end runs only on the radio's own data: without a readable backup nothing is sent.
TEST_F(AlignmentSession, EndWithoutAReadableBackupSendsNothing)
{
    ASSERT_TRUE(Start());
    std::ofstream(AlignmentBackupPath("short.a482")) << "not a project file";
    const RadioImage before = *caller;
    radio->ClearWriteRecord();
    radio->ClearReceivedFrames();
    for (const std::string name : {"", "missing.a482", "short.a482"}) {
        EXPECT_EQ(EndAlignmentSession(name, true, caller->data()), AlignmentEndResult::BackupUnreadable)
            << name;
        EXPECT_EQ(EndAlignmentSession(name, false, caller->data()), AlignmentEndResult::BackupUnreadable)
            << name;
    }
    EXPECT_TRUE(radio->ReceivedFrames().empty());
    EXPECT_TRUE(radio->WrittenPages().empty());
    EXPECT_EQ(*caller, before);
    EXPECT_TRUE(std::filesystem::exists(AlignmentBackupPath(backupName)));
}

TEST_F(AlignmentSession, CancelPutsTheRadiosDataBack)
{
    ASSERT_TRUE(Start());
    const std::string path = AlignmentBackupPath(backupName);
    radio->ClearWriteRecord();

    ASSERT_EQ(EndAlignmentSession(backupName, false, caller->data()), AlignmentEndResult::Done);

    EXPECT_FALSE(std::filesystem::exists(path));
    std::set<int> expected = Joined(Span(0x040, 0x1FF), Span(0xFFE, 0xFFF));
    for (const auto& [first, last] : {std::pair{0x4E0, 0x6DF}, {0x880, 0x8BF}})
        for (int address : Span(first, last))
            expected.insert(address);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), expected);
    // The radio's own channels are back on their pages.
    for (int page : {0x58, 0x59, 0x97, 0xA7})
        EXPECT_EQ(radio->FlashPage(page), Bytes(radioMemory->begin() + FlashOffset(page, 0),
                                                radioMemory->begin() + FlashOffset(page + 1, 0)))
            << page;
}

} // namespace

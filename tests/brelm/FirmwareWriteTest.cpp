#include "brelm/FWFileInfo.h"
#include "brelm/FirmwareComCommand.h"
#include "brelm/FirmwareWriteThread.h"
#include "core/CoreHooks.h"

#include "LoaderSimulator.h"
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

namespace firmware_write_test {

using Bytes = std::vector<std::uint8_t>;
using loadersim::BlockFault;
using loadersim::LoaderConfig;
using loadersim::LoaderFaults;
using loadersim::LoaderSimulator;
using loadersim::Place;

constexpr char kProduct[] = "HW094/HW095 2010";
constexpr std::array<std::uint8_t, 3> kAddress = {0x0A, 0x1B, 0x2C};
constexpr int kTestRate = 230400;

struct ShownMessage {
    int stringId;
    std::string text;
    int caption;
    unsigned flags;
};

// The dialog's side, recorded.
class RecordingObserver : public FirmwareWriteObserver {
public:
    void StopFolderTimer() override { calls.push_back("stop timer"); }
    void StartFolderTimer(int intervalMs) override { calls.push_back("timer " + std::to_string(intervalMs)); }
    bool IsWritingDialogOpen() override { return writingDialogOpen.load(); }
    void CloseWritingDialog() override
    {
        writingDialogOpen = false;
        calls.push_back("close writing");
    }
    void SetProgress(int blocksDone) override { progress.push_back(blocksDone); }
    void EnableControls() override { calls.push_back("enable"); }
    void QuitProgram() override { calls.push_back("quit"); }
    int ShowMessage(int stringId, const std::string& text, int caption, unsigned flags) override
    {
        std::lock_guard guard(lock);
        messages.push_back({stringId, text, caption, flags});
        return answer;
    }
    void WriteLog(const std::string&) override {}

    std::mutex lock;
    std::atomic<bool> writingDialogOpen{false};
    std::vector<std::string> calls;
    std::vector<int> progress;
    std::vector<ShownMessage> messages;
    int answer = kIdOk;
};

std::array<std::uint8_t, 16> CodeBytes(const char* code)
{
    std::array<std::uint8_t, 16> bytes{};
    std::copy(code, code + 16, bytes.begin());
    return bytes;
}

// Blocks of random data with the file's checksum over all of them.
FWWriteInfo MakeWriteInfo(const std::vector<int>& numbers)
{
    FWWriteInfo info;
    info.productAddress = kAddress;
    std::copy(kProduct, kProduct + 17, info.productCode.begin());
    std::mt19937 random(static_cast<unsigned>(numbers.size()));
    for (const int number : numbers) {
        FirmwareBlock block;
        block.number = number;
        for (auto& byte : block.data)
            byte = static_cast<std::uint8_t>(random());
        info.fileChecksum = static_cast<std::uint16_t>(
            std::accumulate(block.data.begin(), block.data.end(), unsigned(info.fileChecksum)));
        info.blocks.push_back(block);
    }
    return info;
}

Bytes OptionBoardFrame(const FirmwareBlock& block)
{
    Bytes frame = {0x57, static_cast<std::uint8_t>(block.number >> 8),
                   static_cast<std::uint8_t>(block.number)};
    frame.insert(frame.end(), block.data.begin(), block.data.end());
    const unsigned sum = std::accumulate(frame.begin() + 1, frame.end(), 0u);
    frame.push_back(static_cast<std::uint8_t>(sum >> 8));
    frame.push_back(static_cast<std::uint8_t>(sum));
    return frame;
}

Bytes Checksum16Reply(const Bytes& frame)
{
    const unsigned sum = std::accumulate(frame.begin() + 1, frame.begin() + 515, 0u);
    return {0x05, static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)};
}

struct WriteSetup {
    Place place = Place::OptionBoard;
    int cableType = kCablePlainSerial;
    int mode = kFirmwareModeNormal;
    std::array<std::uint8_t, 16> radioCode = CodeBytes(kProduct);
    LoaderFaults faults;
    FirmwareTiming timing;
    std::chrono::milliseconds messageGap = LoaderConfig{}.messageGap;
};

// A loader that stays silent from the start makes the run sit out every deadline of its attempts; these
// shorter ones keep the attempts and their order, not the program's seconds.
FirmwareTiming SilentLoaderTiming()
{
    FirmwareTiming timing;
    timing.open = {1, 5, 5, 10, 10};
    timing.synchronisation = {1, 2, 3, 10, 10};
    timing.startByteWaitMs = 20;
    return timing;
}

// The program's read deadlines are tens of milliseconds, and the loader drops a message whose bytes stop for
// 50 ms. On a loaded machine either side may be held up longer (seen with forty busy processes on eight
// cores): the writer then rightly asks again, or the loader forgets half of a block sent in QIC-20 frames and
// takes its rest for new messages, and the line carries more than a test of the frames expects. Here each
// read waits ten seconds for its byte and the loader keeps a message together as long; an answer ends the
// wait the moment it comes, so a write that goes right waits for nothing.
constexpr std::chrono::milliseconds kPatience{10000};

WriteSetup Patient(WriteSetup setup)
{
    for (FirmwareTimeouts* profile :
         {&setup.timing.open, &setup.timing.synchronisation, &setup.timing.blockWriting})
        profile->readTotalConstantMs = static_cast<int>(kPatience.count());
    setup.messageGap = kPatience;
    return setup;
}

WriteSetup OptionBoardSetup(const LoaderFaults& faults)
{
    WriteSetup setup;
    setup.faults = faults;
    return setup;
}

WriteSetup JackSetup(const LoaderFaults& faults = {})
{
    WriteSetup setup;
    setup.place = Place::MicSpJack;
    setup.cableType = kCableQic2xMicSpJack;
    setup.faults = faults;
    return setup;
}

template <typename Change> LoaderFaults Faults(Change change)
{
    LoaderFaults faults;
    change(faults);
    return faults;
}

class FirmwareWriteTest : public ::testing::Test {
protected:
    void SetUp() override { WriteAbortFlag = kWriteAbortNone; }

    // Runs one write against a fresh loader; the loader stays for inspection.
    bool Write(const FWWriteInfo& info, const WriteSetup& setup, bool powerOn = true)
    {
        StartLoader(setup);
        if (powerOn)
            loader_->PowerOn();
        return WriteAgain(info, setup);
    }

    void StartLoader(const WriteSetup& setup)
    {
        LoaderConfig config;
        config.place = setup.place;
        config.qic20Cable = setup.cableType == kCableQic20 || setup.cableType == kCableQic20Special;
        config.baudRate = kTestRate;
        config.productCode = setup.radioCode;
        config.flashCommand = kFirmwareFlashCommand;
        config.messageGap = setup.messageGap;
        loader_ = std::make_unique<LoaderSimulator>(config, setup.faults);
        EXPECT_TRUE(loader_->Start());
    }

    // Runs one write against the loader there is.
    bool WriteAgain(const FWWriteInfo& info, const WriteSetup& setup)
    {
        const bool jack = setup.place == Place::MicSpJack;
        WriteThreadParam param{loader_->DevicePath(),
                               setup.cableType,
                               kTestRate,
                               &info,
                               jack ? kConnectPlaceMicSpJack : kConnectPlaceOptionBoard,
                               setup.mode,
                               jack ? 1 : 2};
        FirmwareComCommand command(param, &observer_, setup.timing);
        const bool result = command.RunFirmwareWrite(info);
        EXPECT_FALSE(command.IsOpen());
        return result;
    }

    // The messages the loader took from the writer, after the cable.
    std::vector<Bytes> HostMessages() const
    {
        std::vector<Bytes> messages;
        for (const auto& exchange : loader_->Transcript())
            if (exchange.fromHost)
                messages.push_back(exchange.bytes);
        return messages;
    }

    void ExpectFlashHolds(const FWWriteInfo& info, const std::vector<int>& numbers)
    {
        for (const FirmwareBlock& block : info.blocks) {
            if (std::find(numbers.begin(), numbers.end(), block.number) == numbers.end())
                continue;
            EXPECT_EQ(loader_->FlashBlock(block.number), Bytes(block.data.begin(), block.data.end()))
                << "block " << block.number;
        }
        EXPECT_EQ(loader_->BlocksWritten(), numbers);
    }

    // The loader's line as the writer opens it on the MIC/SP Jack, each read waiting up to a second.
    std::unique_ptr<FirmwareComCommand> OpenJackLine(const FWWriteInfo& info) const
    {
        auto line = std::make_unique<FirmwareComCommand>(
            WriteThreadParam{loader_->DevicePath(), kCableQic2xMicSpJack, kTestRate, &info,
                             kConnectPlaceMicSpJack, kFirmwareModeNormal, 1},
            nullptr);
        EXPECT_TRUE(line->Open());
        line->SetTimeouts({10, 0, 1000, 100, 100});
        return line;
    }

    const ShownMessage& OnlyMessage()
    {
        EXPECT_EQ(observer_.messages.size(), 1u);
        static const ShownMessage kNone{0, "", 0, 0};
        return observer_.messages.empty() ? kNone : observer_.messages.back();
    }

    std::unique_ptr<LoaderSimulator> loader_;
    RecordingObserver observer_;
};

// The lengths of the QIC-20 frames on the line after the last mode switch.
std::vector<int> Qic20FrameLengths(const Bytes& line)
{
    const Bytes modeSwitch = {0x51, 0xAE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    auto at = std::search(line.rbegin(), line.rend(), modeSwitch.rbegin(), modeSwitch.rend()).base();
    std::vector<int> lengths;
    while (line.end() - at >= 8) {
        EXPECT_TRUE(at[0] == 0x50 && at[1] == 0xAF && at[2] == 0 && at[5] == 0 && at[7] == 0);
        lengths.push_back(at[6]);
        at += 8 + at[6];
    }
    return lengths;
}

TEST_F(FirmwareWriteTest, OptionBoardWriteSpeaksTheFramesOfEachCable)
{
    for (const int cable : {kCablePlainSerial, kCableQic20, kCableQic20Special, kCableQic22OptionBoard}) {
        SCOPED_TRACE(cable);
        observer_.messages.clear();
        const FWWriteInfo info = MakeWriteInfo({0, 1, 7});
        WriteSetup setup = Patient({});
        setup.cableType = cable;
        ASSERT_TRUE(Write(info, setup));

        // Synchronisation at the rate: probes of 00 until one is echoed, then 5A; a probe may be retried.
        std::vector<Bytes> sent = HostMessages();
        const auto firstCommand =
            std::find_if(sent.begin(), sent.end(), [](const Bytes& m) { return m.size() > 1; });
        const std::vector<Bytes> sync(sent.begin(), firstCommand);
        ASSERT_GE(sync.size(), 2u);
        EXPECT_TRUE(
            std::all_of(sync.begin(), sync.end() - 1, [](const Bytes& m) { return m == Bytes{0x00}; }));
        EXPECT_EQ(sync.back(), Bytes{0x5A});
        sent.erase(sent.begin(), firstCommand);
        ASSERT_EQ(sent.size(), 1 + 2 * info.blocks.size());
        const unsigned addressSum = 0x0A + 0x1B + 0x2C;
        EXPECT_EQ(sent[0], (Bytes{0x5C, 0x0A, 0x1B, 0x2C, 0x00, static_cast<std::uint8_t>(addressSum)}));
        for (std::size_t i = 0; i < info.blocks.size(); ++i) {
            EXPECT_EQ(sent[1 + 2 * i], OptionBoardFrame(info.blocks[i]));
            EXPECT_EQ(sent[2 + 2 * i], Bytes(kFirmwareFlashCommand.begin(), kFirmwareFlashCommand.end()));
        }
        const auto transcript = loader_->Transcript();
        EXPECT_EQ(transcript.back().bytes, Checksum16Reply(OptionBoardFrame(info.blocks.back())));
        ExpectFlashHolds(info, {0, 1, 7});
        EXPECT_FALSE(loader_->EndCommandReceived());

        const ShownMessage& done = OnlyMessage();
        EXPECT_EQ(done.stringId, 178);
        char expected[64];
        std::snprintf(expected, sizeof expected, "CheckSum is correct. (%04X)\n\nWriting Complete.",
                      info.fileChecksum);
        EXPECT_EQ(done.text, expected);
        EXPECT_EQ(done.caption, 184);
        EXPECT_EQ(observer_.progress.back(), 0);

        if (cable == kCableQic20 || cable == kCableQic20Special) {
            // Every write framed: probes and request one frame each, a block frame as nine of 56 and one
            // of 13.
            const std::vector<int> lengths = Qic20FrameLengths(loader_->LineBytes());
            const std::vector<int> oneBlock = {56, 56, 56, 56, 56, 56, 56, 56, 56, 13, 3};
            ASSERT_GE(lengths.size(), 3 + oneBlock.size());
            EXPECT_EQ(std::vector<int>(lengths.end() - 11, lengths.end()), oneBlock);
            EXPECT_GE(loader_->ModeSwitches(), 1);
        } else {
            EXPECT_EQ(loader_->ModeSwitches(), 0);
        }
    }
}

TEST_F(FirmwareWriteTest, ShipModeAsksToCloseTheProgram)
{
    const FWWriteInfo info = MakeWriteInfo({3});
    WriteSetup setup;
    setup.mode = kFirmwareModeShip;
    ASSERT_TRUE(Write(info, setup));
    EXPECT_TRUE(OnlyMessage().text.ends_with("Writing Complete.\n\nClose the Brelm."));
}

TEST_F(FirmwareWriteTest, GeneratedFileEndsInTheLoadersFlash)
{
    FWFileInfo file;
    ASSERT_EQ(file.ReadFile(std::string(RD482_FIRMWARE_SAMPLE_DIR) + "/both_sections.brm"), kFirmwareFileOk);
    file.BuildBlocks();
    const FWWriteInfo& info = file.WriteInfo();
    WriteSetup setup;
    setup.cableType = kCableQic22OptionBoard;
    setup.radioCode = CodeBytes(info.productCode.data());
    ASSERT_TRUE(Write(info, setup));
    std::vector<int> numbers;
    for (const FirmwareBlock& block : info.blocks)
        numbers.push_back(block.number);
    ExpectFlashHolds(info, numbers);
}

TEST_F(FirmwareWriteTest, MicSpJackSendsOnlyItsBlocksAndCountsTheRest)
{
    // Blocks 10 and 632 lie outside the jack's range: not sent, but their data count in the total.
    const FWWriteInfo info = MakeWriteInfo({10, 64, 65, 631, 632});
    WriteSetup setup = Patient(JackSetup());
    ASSERT_TRUE(Write(info, setup));

    const std::vector<Bytes> sent = HostMessages();
    ASSERT_EQ(sent.size(), 5u);
    const unsigned requestSum = 0x5C + 0x0A + 0x1B + 0x2C;
    EXPECT_EQ(sent[0], (Bytes{0x5C, 0x0A, 0x1B, 0x2C, static_cast<std::uint8_t>(requestSum)}));
    Bytes frame = {0xE0, 0x02, 0x03, 0x00, 0x01};
    frame.insert(frame.end(), info.blocks[2].data.begin(), info.blocks[2].data.end());
    frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin(), frame.end(), 0u)));
    EXPECT_EQ(sent[2], frame);
    EXPECT_EQ(sent[3][3], 0x02); // block 631 goes as 567
    EXPECT_EQ(sent[3][4], 0x37);
    EXPECT_EQ(sent[4], (Bytes{0x38, 0x00, 0x01, 0x39}));
    ExpectFlashHolds(info, {64, 65, 631});
    EXPECT_TRUE(loader_->EndCommandReceived());
    EXPECT_EQ(OnlyMessage().stringId, 178);
    EXPECT_EQ(observer_.progress, (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

TEST_F(FirmwareWriteTest, ProductCheck)
{
    struct Case {
        const char* name;
        std::array<std::uint8_t, 16> radioCode;
        int mode;
        int answer;
        bool written;
        std::vector<int> messages;
    };
    std::array<std::uint8_t, 16> blank;
    blank.fill(0xFF);
    const auto other = CodeBytes("HW093MOBILE 2010");
    const Case cases[] = {
        {"blank radio, no question", blank, kFirmwareModeNormal, kIdOk, true, {178}},
        {"other product refused", other, kFirmwareModeNormal, kIdOk, false, {173}},
        {"manufacture mode overwrites on OK", other, kFirmwareModeManufacture, kIdOk, true, {181, 178}},
        {"manufacture mode Cancel refuses", other, kFirmwareModeManufacture, kIdCancel, false, {181, 173}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer_.messages.clear();
        observer_.answer = c.answer;
        const FWWriteInfo info = MakeWriteInfo({1});
        WriteSetup setup;
        setup.radioCode = c.radioCode;
        setup.mode = c.mode;
        EXPECT_EQ(Write(info, setup), c.written);
        std::vector<int> shown;
        for (const auto& message : observer_.messages)
            shown.push_back(message.stringId);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(loader_->BlocksWritten().empty(), !c.written);
    }
}

TEST_F(FirmwareWriteTest, EachFailureEndsWithItsNumberedMessage)
{
    struct Case {
        const char* name;
        LoaderFaults faults;
        int stringId;
        const char* textStart;
        bool silentLoader = false;
    };
    const auto block = [](BlockFault fault, std::uint8_t byte = 0x15) {
        LoaderFaults faults;
        faults.faultBlock = 0x2A;
        faults.blockFault = fault;
        faults.faultByte = byte;
        return faults;
    };
    const Case cases[] = {
        {"no synchronisation", Faults([](LoaderFaults& f) { f.noSyncEcho = true; }), 172,
         "Error : 03\nSynchronization Error.", true},
        {"other acknowledge", block(BlockFault::AckByte), 174, "Error : 05\n2A Block Timeout Error 1."},
        {"no acknowledge", block(BlockFault::AckSilent), 174, "Error : 05\n2A Block Timeout Error 1."},
        {"no flash reply", block(BlockFault::FlashSilent), 175, "Error : 06\n2A Block Timeout Error 2."},
        {"flash refused", block(BlockFault::FlashReplyByte, 0x06), 176, "Error : 07\n2A Block Flash Writing"},
        {"flash sum differs", block(BlockFault::FlashSum), 177,
         "Error : 08\n2A Block Flash Writing Error 2."},
        {"product sums wrong", Faults([](LoaderFaults& f) { f.wrongProductSum = true; }), 186,
         "Error : 02\nCommunication Error!"},
        {"line cut in a block", Faults([](LoaderFaults& f) { f.cutAfterInboundBytes = 600; }), 174,
         "Error : 05\n2A Block Timeout Error 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer_.messages.clear();
        const FWWriteInfo info = MakeWriteInfo({0x29, 0x2A, 0x2B});
        WriteSetup setup = OptionBoardSetup(c.faults);
        if (c.silentLoader)
            setup.timing = SilentLoaderTiming();
        EXPECT_FALSE(Write(info, setup));
        const ShownMessage& shown = OnlyMessage();
        EXPECT_EQ(shown.stringId, c.stringId);
        EXPECT_TRUE(shown.text.starts_with(c.textStart)) << shown.text;
        EXPECT_EQ(shown.caption, 185);
        EXPECT_EQ(shown.flags, kMbOk | kMbIconError);
        const auto written = loader_->BlocksWritten();
        EXPECT_TRUE(std::find(written.begin(), written.end(), 0x2B) == written.end());
    }
}

TEST_F(FirmwareWriteTest, PassingTroublesAreRetried)
{
    LoaderFaults lostByte;
    lostByte.dropInboundByte = 100;
    LoaderFaults oneNak;
    oneNak.faultBlock = 1;
    oneNak.blockFault = BlockFault::AckByte;
    oneNak.faultTimes = 2;
    for (const LoaderFaults& faults : {lostByte, oneNak}) {
        observer_.messages.clear();
        const FWWriteInfo info = MakeWriteInfo({0, 1});
        ASSERT_TRUE(Write(info, OptionBoardSetup(faults)));
        ExpectFlashHolds(info, {0, 1});
        EXPECT_EQ(OnlyMessage().stringId, 178);
    }
}

TEST_F(FirmwareWriteTest, ChecksumOtherThanTheFilesFailsTheWrite)
{
    FWWriteInfo info = MakeWriteInfo({4, 5});
    const std::uint16_t total = info.fileChecksum;
    info.fileChecksum = static_cast<std::uint16_t>(total + 1);
    EXPECT_FALSE(Write(info, {}));
    char expected[96];
    std::snprintf(expected, sizeof expected, "Error : 09\nCheckSum is wrong. (%04X)\n\nWriting Error. ",
                  total);
    EXPECT_TRUE(OnlyMessage().text.starts_with(expected));
    EXPECT_EQ(OnlyMessage().flags, kMbOk | kMbIconWarning);
}

TEST_F(FirmwareWriteTest, MicSpJackFailures)
{
    LoaderFaults refused;
    refused.faultBlock = 0;
    refused.blockFault = BlockFault::JackReplyByte;
    observer_.messages.clear();
    const FWWriteInfo info = MakeWriteInfo({64, 65});
    EXPECT_FALSE(Write(info, JackSetup(refused)));
    EXPECT_TRUE(OnlyMessage().text.starts_with("Error : 05\n00 Block Timeout Error 1."))
        << OnlyMessage().text;
    EXPECT_TRUE(loader_->BlocksWritten().empty());

    // A radio that never announces itself.
    observer_.messages.clear();
    WriteSetup silent = JackSetup();
    silent.timing = SilentLoaderTiming();
    EXPECT_FALSE(Write(info, silent, false));
    EXPECT_EQ(OnlyMessage().stringId, 187);
}

// After its end command the radio runs the firmware just written: the next write waits for a radio switched
// off and on again, and one that is gets written like the first.
TEST_F(FirmwareWriteTest, MicSpJackTakesOneWriteForEachPowerOn)
{
    WriteSetup setup = Patient(JackSetup());
    StartLoader(setup);
    const FWWriteInfo first = MakeWriteInfo({64, 65});
    const FWWriteInfo second = MakeWriteInfo({64, 66, 67});
    for (const FWWriteInfo* info : {&first, &second}) {
        observer_.messages.clear();
        loader_->PowerOn();
        EXPECT_TRUE(WriteAgain(*info, setup));
        EXPECT_EQ(OnlyMessage().stringId, 178) << OnlyMessage().text;
    }
    EXPECT_EQ(loader_->BlocksWritten(), (std::vector<int>{64, 65, 64, 66, 67}));
    for (const FirmwareBlock& block : second.blocks)
        EXPECT_EQ(loader_->FlashBlock(block.number), Bytes(block.data.begin(), block.data.end()));

    observer_.messages.clear();
    setup.timing = SilentLoaderTiming();
    EXPECT_FALSE(WriteAgain(second, setup));
    EXPECT_EQ(OnlyMessage().stringId, 187) << "a radio left on does not enter its loader again";
    EXPECT_EQ(loader_->BlocksWritten().size(), 5u);
}

// Off its loader after the end command, the radio answers nothing a writer sends: the jack line returns each
// byte, but neither a start acknowledge nor a product request gets an answer.
TEST_F(FirmwareWriteTest, AfterTheEndCommandTheRadioAnswersNoLoaderMessage)
{
    const FWWriteInfo info = MakeWriteInfo({64});
    ASSERT_TRUE(Write(info, Patient(JackSetup())));
    ASSERT_TRUE(loader_->EndCommandReceived());

    const auto line = OpenJackLine(info);
    const std::uint8_t startAcknowledge = 0xA0;
    std::uint8_t echo = 0;
    ASSERT_EQ(line->WriteData(&startAcknowledge, 1), 1);
    ASSERT_EQ(line->ReadData(&echo, 1), 1);
    EXPECT_EQ(echo, startAcknowledge);
    const std::uint8_t request[] = {0x5C, 0x0A, 0x1B, 0x2C, 0x5C + 0x0A + 0x1B + 0x2C};
    ASSERT_EQ(line->WriteData(request, sizeof request), int(sizeof request))
        << "the line returns the request";
    std::uint8_t answer = 0;
    EXPECT_EQ(line->ReadData(&answer, 1), 0) << "the radio answered " << int(answer);
}

// A write broken off in the middle sends no end command and leaves the loader started. Switched off and on,
// the radio starts its loader afresh: it announces itself again and takes the next write as the first.
TEST_F(FirmwareWriteTest, APowerOnAfterABrokenWriteStartsTheLoaderAfresh)
{
    LoaderFaults refused; // every try of the first write's first block
    refused.faultBlock = 0;
    refused.blockFault = BlockFault::JackReplyByte;
    refused.faultTimes = 10;
    const WriteSetup setup = Patient(JackSetup(refused));
    const FWWriteInfo info = MakeWriteInfo({64, 65});
    EXPECT_FALSE(Write(info, setup));
    ASSERT_FALSE(loader_->EndCommandReceived());

    loader_->PowerOn();
    {
        const auto line = OpenJackLine(info);
        std::uint8_t announced = 0;
        ASSERT_TRUE(line->GetRecvData(5000, 1, &announced)) << "the radio switched on again stays silent";
        EXPECT_EQ(announced, 0x5A);
    }
    observer_.messages.clear();
    EXPECT_TRUE(WriteAgain(info, setup));
    EXPECT_EQ(OnlyMessage().stringId, 178) << OnlyMessage().text;
    ExpectFlashHolds(info, {64, 65});
}

TEST_F(FirmwareWriteTest, CancelWhileWaitingForTheRadioEndsSilently)
{
    observer_.writingDialogOpen = true;
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        WriteAbortFlag = kWriteAbortCancel;
    });
    const FWWriteInfo info = MakeWriteInfo({64});
    EXPECT_FALSE(Write(info, JackSetup(), false));
    user.join();
    EXPECT_TRUE(observer_.messages.empty());
    EXPECT_FALSE(observer_.writingDialogOpen);
    EXPECT_EQ(WriteAbortFlag.load(), kWriteAbortNone);
    EXPECT_TRUE(HostMessages().empty());
}

TEST_F(FirmwareWriteTest, NothingOpensWithoutABlockOrADevice)
{
    // A file without blocks: refused before the port is touched.
    const FWWriteInfo empty = MakeWriteInfo({});
    EXPECT_FALSE(Write(empty, {}));
    EXPECT_EQ(OnlyMessage().stringId, 171);
    EXPECT_TRUE(loader_->LineBytes().empty());

    // "Not Found" and a missing device: error 1.
    const FWWriteInfo info = MakeWriteInfo({1});
    for (const char* path : {"", "/dev/no-such-port"}) {
        observer_.messages.clear();
        FirmwareComCommand command({path, kCablePlainSerial, kTestRate, &info, 0, 0, 2}, &observer_);
        EXPECT_FALSE(command.RunFirmwareWrite(info));
        EXPECT_EQ(OnlyMessage().stringId, 183);
        EXPECT_EQ(OnlyMessage().text, "Error : 01\nComm Port Open Error");
    }
}

TEST_F(FirmwareWriteTest, WriteThreadGivesTheDialogBackItsControlsAndResult)
{
    const FWWriteInfo info = MakeWriteInfo({2});
    LoaderConfig config;
    config.baudRate = kTestRate;
    config.productCode = CodeBytes(kProduct);
    config.flashCommand = kFirmwareFlashCommand;
    LoaderSimulator loader(config);
    ASSERT_TRUE(loader.Start());
    LastWriteResult = false;

    FirmwareWriteThread thread;
    const WriteThreadParam param{loader.DevicePath(), kCablePlainSerial, kTestRate, &info, -1, 0, 2};
    ASSERT_TRUE(thread.Start(param, observer_));
    EXPECT_FALSE(thread.Start(param, observer_)); // one write at a time
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(LastWriteResult.load());
    EXPECT_EQ(observer_.calls, (std::vector<std::string>{"stop timer", "enable", "timer 1000"}));

    // A confirmed exit: the run stops at its next wait point and the program is told to end.
    observer_.calls.clear();
    WriteAbortFlag = kWriteAbortExit;
    WriteThreadProc(param, observer_);
    EXPECT_FALSE(LastWriteResult.load());
    EXPECT_EQ(observer_.calls.back(), "quit");
    EXPECT_TRUE(observer_.messages.size() == 1 && observer_.messages[0].stringId == 178);
}

// ---- the port layer alone ----------------------------------------------------------------------------

class FirmwarePortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(line_.Open()); }

    WriteThreadParam Param(int cableType, int place) const
    {
        return {
            line_.SlavePath(), cableType, 115200, nullptr, place, 0, place == kConnectPlaceMicSpJack ? 1 : 2};
    }

    radiosim::PseudoTerminal line_;
};

TEST_F(FirmwarePortTest, JackLineEchoIsComparedForAllButSingleBytes)
{
    FirmwareComCommand port(Param(kCableQic2xMicSpJack, kConnectPlaceMicSpJack), nullptr);
    ASSERT_TRUE(port.Open());
    const Bytes request = {0x5C, 1, 2, 3, 4, 5};
    for (const bool changed : {false, true}) {
        std::thread far([&] {
            Bytes echo = line_.ReadFromPort(6, 500);
            if (changed)
                echo[3] ^= 0x40;
            line_.WriteToPort(echo);
        });
        EXPECT_EQ(port.WriteData(request.data(), 6), changed ? 0 : 6);
        far.join();
    }
    // One byte goes out without waiting for its echo.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.WriteData(request.data(), 1), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(line_.ReadFromPort(1, 200), Bytes{0x5C});
}

TEST_F(FirmwarePortTest, WriteEcho16ComparesEachChunk)
{
    FirmwareComCommand port(Param(kCableQic2xMicSpJack, kConnectPlaceMicSpJack), nullptr);
    ASSERT_TRUE(port.Open());
    std::array<std::uint8_t, kMicSpBlockFrameSize> frame{};
    std::iota(frame.begin(), frame.end(), 0);
    for (const int spoilChunk : {-1, 20}) {
        std::thread far([&] {
            for (int chunk = 0; chunk * 16 < kMicSpBlockFrameSize; ++chunk) {
                Bytes bytes = line_.ReadFromPort(std::min(16, kMicSpBlockFrameSize - chunk * 16), 500);
                if (bytes.empty())
                    return;
                if (chunk == spoilChunk)
                    bytes[0] ^= 1;
                line_.WriteToPort(bytes);
                if (chunk == spoilChunk)
                    return;
            }
        });
        EXPECT_EQ(port.WriteEcho16(frame), spoilChunk < 0 ? kMicSpBlockFrameSize : 0);
        far.join();
    }
}

TEST_F(FirmwarePortTest, ReplyArrivingBackToBackBeatsAShortDeadline)
{
    FirmwareComCommand port(Param(kCablePlainSerial, kConnectPlaceOptionBoard), nullptr);
    ASSERT_TRUE(port.Open());
    Bytes reply(18);
    std::iota(reply.begin(), reply.end(), 1);
    std::thread far([&] {
        for (std::size_t i = 0; i < reply.size(); i += 6) {
            line_.WriteToPort(Bytes(reply.begin() + i, reply.begin() + i + 6));
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    });
    Bytes got(18);
    EXPECT_TRUE(port.GetRecvData(10, 18, got.data()));
    far.join();
    EXPECT_EQ(got, reply);
    // Nothing at all: false after one read deadline of the profile.
    EXPECT_FALSE(port.GetRecvData(10, 1, got.data()));
}

TEST_F(FirmwarePortTest, QicTwentyFamilyClosesTwice)
{
    for (const auto& [cable, passes] :
         {std::pair{kCablePlainSerial, 1}, std::pair{kCableQic20, 2}, std::pair{kCableQic2xMicSpJack, 2},
          std::pair{kCableQic22OptionBoard, 1}}) {
        FirmwareComCommand port(Param(cable, kConnectPlaceOptionBoard), nullptr);
        ASSERT_TRUE(port.Open());
        EXPECT_TRUE(port.Close());
        EXPECT_EQ(port.LastClosePasses(), passes) << cable;
        EXPECT_FALSE(port.IsOpen());
        // The port is free again for the next write.
        EXPECT_TRUE(port.Open());
        port.Close();
    }
}

TEST_F(FirmwarePortTest, PortHeldByAnotherWriteIsNotOpened)
{
    FirmwareComCommand first(Param(kCablePlainSerial, kConnectPlaceOptionBoard), nullptr);
    FirmwareComCommand second(Param(kCablePlainSerial, kConnectPlaceOptionBoard), nullptr);
    ASSERT_TRUE(first.Open());
    EXPECT_FALSE(second.Open());
}

} // namespace firmware_write_test

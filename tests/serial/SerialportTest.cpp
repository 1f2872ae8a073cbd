// The port on the far end of a pseudo-terminal that the test plays by hand.

#include "serial/Serialport.h"

#include "PseudoTerminal.h"
#include "SimulatedLink.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The port's path is known only once the terminal exists, so the fixture rebuilds the port in place.
class OpenPort : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(line.Open());
        port_ = std::make_unique<CSerialport>(line.SlavePath(), kLinkBaudRate);
        ASSERT_TRUE(port_->PortOpen());
        port_->SetTimeouts();
        ASSERT_TRUE(port_->InitializePort());
    }
    radiosim::PseudoTerminal line;
    std::unique_ptr<CSerialport> port_;
};

TEST_F(OpenPort, SetsRawEightBitsNoParityOneStopAtTheRate)
{
    termios settings{};
    const int fd = ::open(line.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    // The port is held exclusively; root passes TIOCEXCL, so read the settings through the master if refused.
    ASSERT_EQ(::tcgetattr(fd >= 0 ? fd : line.MasterFd(), &settings), 0);
    if (fd >= 0)
        ::close(fd);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B115200));
}

TEST_F(OpenPort, OpenTwiceKeepsTheSamePortAndASecondHolderIsRefused)
{
    EXPECT_TRUE(port_->PortOpen());
    EXPECT_TRUE(port_->IsOpen());
    CSerialport other(line.SlavePath(), kLinkBaudRate);
    EXPECT_FALSE(other.PortOpen());
    EXPECT_EQ(other.OpenFailure(), line.SlavePath() + ": in use by another program");
}

TEST_F(OpenPort, CloseLeavesThePortFreeForTheNextHolder)
{
    EXPECT_TRUE(port_->PortClose());
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_TRUE(port_->PortClose()); // closed already: nothing to do
    CSerialport next(line.SlavePath(), kLinkBaudRate);
    EXPECT_TRUE(next.PortOpen());
    EXPECT_TRUE(port_->WriteBuffer(reinterpret_cast<const std::uint8_t*>("x"), 1) == 0);
}

TEST(SerialportOpen, RefusesMissingDevicesAndPlainFiles)
{
    CSerialport missing("/dev/rd482-no-such-port", 9600);
    EXPECT_FALSE(missing.PortOpen());
    EXPECT_EQ(missing.OpenFailure(), "/dev/rd482-no-such-port: the device does not exist");
    const std::string plain = (std::filesystem::temp_directory_path() / "rd482-not-a-port").string();
    std::FILE* file = std::fopen(plain.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    CSerialport notATerminal(plain, 9600);
    EXPECT_FALSE(notATerminal.PortOpen());
    EXPECT_EQ(notATerminal.OpenFailure(), plain + ": not a serial port");
    std::filesystem::remove(plain);
    EXPECT_FALSE(missing.InitializePort());
}

// A device that is no terminal is never opened for writing, not even to find that out: an inotify watch
// on a FIFO in the port's place sees no writer close it. /dev/null stands for any other character device.
TEST(SerialportOpen, NeverOpensANonTerminalForWriting)
{
    const std::string fifo = (std::filesystem::temp_directory_path() / "rd482-fifo-port").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN | IN_CLOSE_WRITE), 0);

    CSerialport fifoPort(fifo, 9600);
    EXPECT_FALSE(fifoPort.PortOpen());
    alignas(inotify_event) char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    ::close(watch);
    std::filesystem::remove(fifo);

    CSerialport nullDevice("/dev/null", 9600);
    EXPECT_FALSE(nullDevice.PortOpen());
}

// Another program holds the line in the terminal's exclusive mode; root may open it anyway, but the port
// must not take it.
TEST(SerialportOpen, RefusesALineAnotherProgramHoldsExclusively)
{
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    const int other = ::open(line.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::ioctl(other, TIOCEXCL), 0);

    CSerialport port(line.SlavePath(), kLinkBaudRate);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.OpenFailure(), line.SlavePath() + ": in use by another program");

    ASSERT_EQ(::ioctl(other, TIOCNXCL), 0);
    ::close(other);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.OpenFailure(), "");
}

TEST(SerialportOpen, InitializeRefusesARateThePortCannotRun)
{
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    CSerialport port(line.SlavePath(), 12345);
    ASSERT_TRUE(port.PortOpen());
    port.SetTimeouts();
    EXPECT_FALSE(port.InitializePort());
    for (int rate : {9600, 38400, 115200, 230400})
        EXPECT_NE(CSerialport::SpeedCode(rate), 0u) << rate;
}

TEST_F(OpenPort, WriteBufferSendsEveryByteInOrder)
{
    Bytes sent(1500);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(port_->WriteBuffer(sent.data(), 1500), 1500);
    EXPECT_EQ(line.ReadFromPort(1500, 500), sent);
    EXPECT_EQ(port_->WriteBuffer(sent.data(), 0), 0);
    EXPECT_EQ(port_->WriteBuffer(nullptr, 4), 0);
}

TEST_F(OpenPort, ReadBufferTimeoutCollectsBytesThatArriveInPieces)
{
    std::thread far([this] {
        line.WriteToPort({1, 2});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        line.WriteToPort({3, 4, 5});
    });
    std::uint8_t buffer[5] = {};
    EXPECT_EQ(port_->ReadBufferTimeout(buffer, 5, 500, false, {}), 5);
    far.join();
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{1, 2, 3, 4, 5}));
}

// Each byte has its own deadline counted from the one before: a slow but steady answer is read whole by one
// request that lasts longer than any single deadline, and the gap after the last byte ends the read with
// what came. The deadline is widened so that the far end's pauses stay well inside it however the machine
// schedules the writer; an attempt whose pauses were stretched past half the deadline proves nothing and
// runs again.
TEST_F(OpenPort, ReadBufferWaitsForEachByteFromTheOneBefore)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kDeadline = std::chrono::milliseconds(100);
    constexpr auto kPause = std::chrono::milliseconds(25);
    constexpr int kBytes = 6; // five pauses: longer than one deadline
    SerialTimeouts widened = kLinkTimeouts;
    widened.readTotalMultiplierMs = 0;
    widened.readTotalConstantMs = static_cast<int>(kDeadline.count());
    port_->SetTimeouts(widened);

    const Bytes sent{1, 2, 3, 4, 5, 6};
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::array<Clock::time_point, kBytes> writing{}, written{};
        const auto readStart = Clock::now();
        std::thread far([&] {
            for (int i = 0; i < kBytes; ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(kPause);
                writing[i] = Clock::now();
                line.WriteToPort({sent[i]});
                written[i] = Clock::now();
            }
        });
        std::uint8_t buffer[kBytes + 1] = {};
        const int got = port_->ReadBuffer(buffer, kBytes + 1);
        const auto readEnd = Clock::now();
        far.join();

        bool kept = writing.back() - readStart > kDeadline;
        for (int i = 1; i < kBytes; ++i)
            kept = kept && written[i] - writing[i - 1] <= kDeadline / 2;
        if (!kept)
            continue;
        EXPECT_EQ(got, kBytes);
        EXPECT_EQ(Bytes(buffer, buffer + kBytes), sent);
        EXPECT_GE(readEnd - writing.back(), kDeadline) << "the read ended before the last byte's deadline";
        return;
    }
    FAIL() << "no attempt kept its pauses within half the deadline";
}

// The link's own deadline: a read on a silent line gives up no sooner than 11 ms.
TEST_F(OpenPort, ReadBufferOnASilentLineWaitsTheLinkDeadline)
{
    std::uint8_t byte = 0;
    int got = -1;
    EXPECT_GE(ElapsedMs([&] { got = port_->ReadBuffer(&byte, 1); }), 11);
    EXPECT_EQ(got, 0);
}

TEST_F(OpenPort, ReadBufferTimeoutStopsAtOnceOnARefusal)
{
    ASSERT_TRUE(line.WriteToPort({kSerialNak}));
    std::uint8_t buffer[4] = {};
    int got = 0;
    const auto ms = ElapsedMs([&] { got = port_->ReadBufferTimeout(buffer, 4, 500, true, {}); });
    EXPECT_EQ(got, 1);
    EXPECT_EQ(buffer[0], kSerialNak);
    EXPECT_LT(ms, 1000); // the budget would be 1500 ms
}

// A silent line uses the whole budget (time-out + 1000 ms) and keeps the progress callback going. A 0x15
// left in the buffer from before is no refusal: only a byte that arrived counts.
TEST_F(OpenPort, ReadBufferTimeoutOnASilentLineWaitsItsBudgetAndCallsBack)
{
    std::uint8_t buffer[3] = {kSerialNak, 0, 0};
    std::atomic<int> calls = 0;
    int got = -1;
    const auto ms =
        ElapsedMs([&] { got = port_->ReadBufferTimeout(buffer, 3, 100, true, [&] { ++calls; }); });
    EXPECT_EQ(got, 0);
    EXPECT_GE(ms, 1100);
    EXPECT_LT(ms, 4000);
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, 7);
}

TEST_F(OpenPort, DrainInputThrowsAwayWhatWaitedAndReadsLaterBytes)
{
    ASSERT_TRUE(line.WriteToPort({9, 9, 9, 9}));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port_->DrainInput();
    std::uint8_t byte = 0;
    EXPECT_EQ(port_->ReadBuffer(&byte, 1), 0);
    ASSERT_TRUE(line.WriteToPort({0x42}));
    EXPECT_EQ(port_->ReadBufferTimeout(&byte, 1, 100, false, {}), 1);
    EXPECT_EQ(byte, 0x42);
}

TEST(SerialportClosed, EveryOperationRefusesQuietly)
{
    CSerialport port("/dev/null", 9600);
    std::uint8_t buffer[2] = {};
    EXPECT_TRUE(port.PortClose());
    EXPECT_FALSE(port.InitializePort());
    EXPECT_EQ(port.ReadBuffer(buffer, 2), 0);
    EXPECT_EQ(port.ReadBufferTimeout(buffer, 2, 10, false, {}), 0);
    EXPECT_EQ(port.WriteBuffer(buffer, 2), 0);
    port.DrainInput();
}

} // namespace

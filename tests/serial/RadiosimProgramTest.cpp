// The simulated radio as the program a person starts to try RD482 without a radio: `radiosim` run with its
// arguments prints the device path, and what the program's link reads from that radio is what the
// arguments promise: a project file's radio as it leaves the factory (its own pages kept, pages it holds
// erased set as a factory sets them), and each --state's damage. A state it does not know is refused with a
// message and a non-zero exit.

#include "SimulatedLink.h"
#include "support/TestHooks.h"

#include "image/ProjectFile.h"
#include "image/RadioImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace radiosim_program_test {
namespace {

constexpr const char* kDefaultFile = "default614vc.R482";
constexpr int kSubAudioFilterPage = 0x38;
constexpr int kAlignmentPage = 0x4F;
constexpr int kPowerOnTextPage = 0x51;
constexpr int kPasswordErrorCount = 0x205;
constexpr int kKillStun = 0x208;
constexpr int kDownloadMarker = 0xFFE;
constexpr int kRunMs = 10000; // what the program may take to start or end, however busy the machine

// Waits until the descriptor has something to read (or is closed); false after the time.
bool Readable(int fd, int timeoutMs)
{
    pollfd waited{fd, POLLIN, 0};
    int ready = -1;
    do
        ready = ::poll(&waited, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// The radiosim program run with the arguments, its standard output and error read through pipes. Ended
// with SIGTERM, as a person ends it with Ctrl+C, when it still runs at the end.
class RadiosimProgram {
public:
    explicit RadiosimProgram(const std::vector<std::string>& arguments)
    {
        int out[2] = {-1, -1};
        int err[2] = {-1, -1};
        if (::pipe(out) != 0 || ::pipe(err) != 0)
            return;
        std::vector<std::string> line{std::string(RD482_BIN_DIR) + "/radiosim"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : line)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~RadiosimProgram()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGTERM);
            if (Wait() < 0 && !ended_) {
                ADD_FAILURE() << "radiosim did not end on SIGTERM";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        for (int fd : {out_, err_})
            if (fd >= 0)
                ::close(fd);
    }
    RadiosimProgram(const RadiosimProgram&) = delete;
    RadiosimProgram& operator=(const RadiosimProgram&) = delete;

    // The first line it prints (the device path); empty when none came in time.
    std::string FirstLine()
    {
        std::string line;
        char ch = 0;
        while (Readable(out_, kRunMs) && ::read(out_, &ch, 1) == 1 && ch != '\n')
            line += ch;
        return line;
    }

    // Its exit code once it ended; -1 when it did not end in time or ended by a signal.
    int Wait()
    {
        for (int waited = 0; waited < kRunMs; waited += 10) {
            int status = 0;
            const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
            if (ended == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        return -1;
    }

    // What it wrote to its standard error, once it ended.
    std::string ErrorText() const
    {
        std::string text;
        char chunk[256];
        ssize_t got = 0;
        while (Readable(err_, 0) && (got = ::read(err_, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(got));
        return text;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool ended_ = false;
};

// What the program's link reads from a radio.
struct RadioRead {
    Bytes eeprom = Bytes(kEepromSize, 0);
    std::vector<Bytes> pages; // by flash page, only those read

    Bytes Eeprom(int address, int length) const
    {
        return Bytes(eeprom.begin() + address, eeprom.begin() + address + length);
    }
};

// Starts the program with the arguments and reads, over the program's link, the EEPROM bytes and the flash
// pages the damage states and the factory touch.
void RunAndRead(const std::vector<std::string>& arguments, RadioRead& read)
{
    std::vector<std::string> line{"--direct", "--quiet", "--baud", "0"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    RadiosimProgram program(line);
    const std::string device = program.FirstLine();
    ASSERT_FALSE(device.empty()) << "radiosim printed no device path: " << program.ErrorText();
    RDComCommandRetry link(device, kLinkBaudRate);
    ASSERT_TRUE(link.PortOpen()) << device;
    link.SetTimeouts(kSimulatedRadioTimeouts);
    ASSERT_TRUE(link.InitializePort());
    for (const auto& [address, length] :
         {std::pair{kPasswordErrorCount, 1}, {kKillStun, 2}, {kDownloadMarker, 2}})
        ASSERT_TRUE(link.ExtendEepromSpecialRead(address, length, read.eeprom.data() + address)) << address;
    read.pages.assign(kPowerOnTextPage + 1, Bytes());
    for (int page : {kSubAudioFilterPage, kAlignmentPage, kPowerOnTextPage}) {
        read.pages[page].resize(kFlashPageSize);
        ASSERT_TRUE(link.FlashPageRead(page, read.pages[page].data())) << "page " << page;
    }
}

Bytes PageOf(const RadioImage& image, int page)
{
    return Bytes(image.begin() + FlashOffset(page, 0), image.begin() + FlashOffset(page + 1, 0));
}

const Bytes kErased(kFlashPageSize, 0xFF);

class RadiosimProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadProjectFile(DefaultFilePath(), defaultFile.data()));
        // The default files hold the filter page erased, and the factory fills it.
        ASSERT_EQ(PageOf(defaultFile, kSubAudioFilterPage), kErased);
    }
    static std::string DefaultFilePath() { return std::string(RD482_BIN_DIR) + "/" + kDefaultFile; }

    ScopedTestHooks hooks;
    RadioImage defaultFile{};
};

// A default file is played as a sound radio from the factory: its download finished, no wrong password
// counted, the filter page the file leaves erased set, and the file's own power-on text page kept.
TEST_F(RadiosimProgramTest, ADefaultFileIsPlayedFactoryFresh)
{
    RadioRead read;
    RunAndRead({DefaultFilePath()}, read);
    EXPECT_EQ(read.Eeprom(kDownloadMarker, 2), (Bytes{0x5A, 0xA5}));
    EXPECT_EQ(read.eeprom[kPasswordErrorCount] & 0x07, 0);
    EXPECT_EQ(read.Eeprom(kKillStun, 2), (Bytes{defaultFile[kKillStun], defaultFile[kKillStun + 1]}));
    EXPECT_NE(read.pages[kSubAudioFilterPage], kErased);
    EXPECT_EQ(read.pages[kPowerOnTextPage], PageOf(defaultFile, kPowerOnTextPage));
    EXPECT_EQ(read.pages[kAlignmentPage], PageOf(defaultFile, kAlignmentPage));
}

// A project file that holds its own filter and power-on text pages is played with them as they are.
TEST_F(RadiosimProgramTest, AProjectFilesOwnPagesAreKept)
{
    RadioImage project = defaultFile;
    for (int page : {kSubAudioFilterPage, kPowerOnTextPage})
        for (int i = 0; i < kFlashPageSize; ++i)
            project[FlashOffset(page, i)] = static_cast<Byte>(page + i * 3);
    const std::string path = hooks.PathOf("own pages.R482");
    ASSERT_TRUE(SaveProjectFile(path, project.data()));

    RadioRead read;
    RunAndRead({path}, read);
    EXPECT_EQ(read.pages[kSubAudioFilterPage], PageOf(project, kSubAudioFilterPage));
    EXPECT_EQ(read.pages[kPowerOnTextPage], PageOf(project, kPowerOnTextPage));
}

// Each state puts its damage into the factory-fresh radio, and only its own.
TEST_F(RadiosimProgramTest, EachStateCarriesItsDamage)
{
    struct State {
        const char* name;
        std::function<bool(const RadioRead&)> damaged;
    };
    const State states[] = {
        {"lockout", [](const RadioRead& r) { return (r.eeprom[kPasswordErrorCount] & 0x07) == 0x07; }},
        {"killstun",
         [](const RadioRead& r) {
             return r.Eeprom(kKillStun, 2) == Bytes{0x00, 0x00};
         }},
        {"badsum",
         [this](const RadioRead& r) {
             Bytes flipped = PageOf(defaultFile, kAlignmentPage);
             flipped[0] ^= 0xFF;
             return r.pages[kAlignmentPage] == flipped;
         }},
        {"interrupted",
         [](const RadioRead& r) {
             return r.Eeprom(kDownloadMarker, 2) == Bytes{0xFF, 0xFF};
         }},
        {"erasedpages",
         [](const RadioRead& r) {
             return r.pages[kSubAudioFilterPage] == kErased && r.pages[kPowerOnTextPage] == kErased;
         }},
    };
    ASSERT_NE(defaultFile[kKillStun] | defaultFile[kKillStun + 1], 0) << "killstun would show no change";
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        RadioRead read;
        RunAndRead({"--state", state.name, DefaultFilePath()}, read);
        EXPECT_TRUE(state.damaged(read));
        for (const State& other : states)
            if (&other != &state) {
                EXPECT_FALSE(other.damaged(read)) << other.name << " shows too";
            }
    }
}

TEST_F(RadiosimProgramTest, AnUnknownStateIsRefusedWithAMessage)
{
    const struct {
        std::vector<std::string> arguments;
        const char* says; // besides the usage, which lists the states
    } cases[] = {
        {{"--state", "erased", DefaultFilePath()}, "radiosim: unknown state erased\n"},
        {{"--state"}, "usage: radiosim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "no state");
        RadiosimProgram program(c.arguments);
        EXPECT_EQ(program.FirstLine(), "") << "it started a radio";
        EXPECT_EQ(program.Wait(), 2);
        const std::string message = program.ErrorText();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("usage: radiosim"), std::string::npos) << message;
        EXPECT_NE(message.find("erasedpages"), std::string::npos) << "the states are listed: " << message;
    }
}

} // namespace
} // namespace radiosim_program_test

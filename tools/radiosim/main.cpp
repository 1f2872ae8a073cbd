// radiosim: a simulated radio on a pseudo-terminal, for trying RD482 without a radio. Prints the device path
// to point RD482's port at, then plays the radio until interrupted, listing every frame it receives.
//
//   radiosim [--baud RATE] [--direct] [--quiet] [--state NAME]... [--blank-page N]... [--fail-page N]...
//            [--battery N] [--noise N] [PROJECT_FILE]
//
// --baud    wire time of that rate (default 9600; 0 for none)
// --direct  the radio is already in programming mode (default: it sends 'P' until answered)
// --state   damage the radio carries: lockout (password lock-out), killstun, badsum (alignment page
//           checksum), interrupted (download marker left unfinished), erasedpages (sub-audio filter and
//           power-on text pages erased)
// --blank-page  a flash page (decimal or 0x hex) reads all 0xFF
// --fail-page   every write to that flash page is refused
// --battery, --noise  the meter's battery voltage and noise squelch readings (0-255; default 0)
// PROJECT_FILE  an .R482 file whose EEPROM and flash the radio holds, as a sound radio from the factory
//               holds it (default: all 0xFF)

#include "RadioSimulator.h"

#include "image/ProjectFile.h"
#include "image/RadioImage.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Arguments {
    radiosim::SimulatorOptions options;
    std::string projectFile;
    bool quiet = false;
    std::vector<radiosim::RadioCondition> conditions;
    std::vector<int> blankPages;
    std::vector<int> failingPages;
    int battery = 0;
    int noise = 0;
};

struct ConditionName {
    const char* name;
    radiosim::RadioCondition condition;
};
constexpr ConditionName kConditionNames[] = {
    {"lockout", radiosim::RadioCondition::PasswordLockout},
    {"killstun", radiosim::RadioCondition::KillStun},
    {"badsum", radiosim::RadioCondition::BadAlignChecksum},
    {"interrupted", radiosim::RadioCondition::InterruptedDownload},
    {"erasedpages", radiosim::RadioCondition::ErasedPages},
};

bool ParseCondition(const std::string& name, std::vector<radiosim::RadioCondition>& conditions)
{
    for (const ConditionName& row : kConditionNames)
        if (name == row.name) {
            conditions.push_back(row.condition);
            return true;
        }
    return false;
}

bool ParsePage(const char* text, std::vector<int>& pages)
{
    char* end = nullptr;
    const long page = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || page < 0 || page >= radiosim::kPageCount)
        return false;
    pages.push_back(static_cast<int>(page));
    return true;
}

bool ParseReading(const char* text, int& reading)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || value < 0 || value > 255)
        return false;
    reading = static_cast<int>(value);
    return true;
}

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    arguments.options.baudRate = 9600;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--baud" && i + 1 < argc)
            arguments.options.baudRate = std::atoi(argv[++i]);
        else if (argument == "--direct")
            arguments.options.kind = radiosim::RadioKind::InProgrammingMode;
        else if (argument == "--quiet")
            arguments.quiet = true;
        else if (argument == "--state" && i + 1 < argc) {
            if (!ParseCondition(argv[++i], arguments.conditions)) {
                std::fprintf(stderr, "radiosim: unknown state %s\n", argv[i]);
                return false;
            }
        } else if (argument == "--blank-page" && i + 1 < argc) {
            if (!ParsePage(argv[++i], arguments.blankPages))
                return false;
        } else if (argument == "--fail-page" && i + 1 < argc) {
            if (!ParsePage(argv[++i], arguments.failingPages))
                return false;
        } else if (argument == "--battery" && i + 1 < argc) {
            if (!ParseReading(argv[++i], arguments.battery))
                return false;
        } else if (argument == "--noise" && i + 1 < argc) {
            if (!ParseReading(argv[++i], arguments.noise))
                return false;
        } else if (!argument.empty() && argument[0] != '-' && arguments.projectFile.empty())
            arguments.projectFile = argument;
        else
            return false;
    }
    return arguments.options.baudRate >= 0;
}

void PrintFrame(const radiosim::Bytes& frame)
{
    // Only the head of a long frame: a flash page would fill the screen.
    constexpr std::size_t kShown = 12;
    std::fprintf(stderr, "frame %3zu bytes:", frame.size());
    for (std::size_t i = 0; i < frame.size() && i < kShown; ++i)
        std::fprintf(stderr, " %02X", frame[i]);
    std::fprintf(stderr, frame.size() > kShown ? " ...\n" : "\n");
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(
            stderr,
            "usage: radiosim [--baud RATE] [--direct] [--quiet] [--state "
            "lockout|killstun|badsum|interrupted|erasedpages]... [--blank-page N]... [--fail-page N]... "
            "[--battery N] [--noise N] [PROJECT_FILE]\n");
        return 2;
    }
    // Block the stop signals before the simulator's thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    radiosim::RadioSimulator radio(arguments.options);
    if (!arguments.projectFile.empty()) {
        auto image = std::make_unique<RadioImage>();
        image->fill(0xFF);
        if (!ReadProjectFile(arguments.projectFile, image->data())) {
            std::fprintf(stderr, "radiosim: cannot read %s\n", arguments.projectFile.c_str());
            return 1;
        }
        radio.LoadImage(image->data(), image->size());
        radio.MakeFactoryFresh();
    }
    for (radiosim::RadioCondition condition : arguments.conditions)
        radio.ApplyCondition(condition);
    for (int page : arguments.blankPages)
        radio.SetFlashPage(page, radiosim::Bytes(radiosim::kPageSize, 0xFF));
    for (int page : arguments.failingPages)
        radio.FailWritesToPage(page);
    radio.SetBatteryReading(static_cast<std::uint8_t>(arguments.battery));
    radio.SetNoiseReading(static_cast<std::uint8_t>(arguments.noise));
    if (!arguments.quiet)
        radio.SetFrameObserver(PrintFrame);
    if (!radio.Start()) {
        std::fprintf(stderr, "radiosim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%s\n", radio.DevicePath().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    radio.Stop();
    return 0;
}

// loadersim: a simulated radio boot loader on a pseudo-terminal. Prints the device path to point the
// firmware writer at (Brelm's COM_PORT), then serves until "quit" or a termination signal.
// A line "power on" on standard input switches the radio on, or off and on again (the MIC/SP Jack loader
// then announces itself, and serves one write).
//
//   loadersim [--micsp] [--qic20] [--rate N] [--product HEX32|blank] [--flash-command HEX6]
//             [--flash-out FILE]

#include "LoaderSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// The radio loader's flash command.
constexpr std::uint8_t kDefaultFlashCommand[] = {0x46, 0x4C, 0xA5};

// The write end of the pipe a termination signal writes to: whichever thread takes the signal, the serving
// loop wakes from its wait, also while it waits for a line of input.
int g_stopPipe = -1;

void OnSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe, &byte, 1);
}

bool InstallStopSignals(int& stopRead)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopRead = ends[0];
    g_stopPipe = ends[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

// Runs one line of input; false for "quit".
bool RunCommand(std::string line, loadersim::LoaderSimulator& loader)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line == "power on")
        loader.PowerOn();
    return line != "quit";
}

// Serves the input's lines until "quit" or a termination signal; after the end of the input (started in the
// background) only a signal ends it.
void Serve(int stopRead, loadersim::LoaderSimulator& loader)
{
    std::string pending;
    bool inputOpen = true;
    for (;;) {
        pollfd waits[] = {{stopRead, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(waits, inputOpen ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[0].revents != 0)
            return;
        if (!inputOpen || waits[1].revents == 0)
            continue;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            inputOpen = false;
            if (!pending.empty() && !RunCommand(std::exchange(pending, {}), loader))
                return;
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!RunCommand(line, loader))
                return;
        }
    }
}

bool ParseHex(const std::string& text, std::uint8_t* out, std::size_t count)
{
    if (text.size() != count * 2)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + i * 2, "%2x", &value) != 1)
            return false;
        out[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: loadersim [--micsp] [--qic20] [--rate N] [--product HEX32|blank] "
                         "[--flash-command HEX6] [--flash-out FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    loadersim::LoaderConfig config;
    std::copy(std::begin(kDefaultFlashCommand), std::end(kDefaultFlashCommand), config.flashCommand.begin());
    config.productCode.fill(0xFF);
    std::string flashOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--micsp") {
            config.place = loadersim::Place::MicSpJack;
        } else if (arg == "--qic20") {
            config.qic20Cable = true;
        } else if (arg == "--rate" && hasValue) {
            config.baudRate = std::atoi(argv[++i]);
        } else if (arg == "--product" && hasValue) {
            const std::string value = argv[++i];
            if (value != "blank" && !ParseHex(value, config.productCode.data(), 16))
                return Usage();
        } else if (arg == "--flash-command" && hasValue) {
            if (!ParseHex(argv[++i], config.flashCommand.data(), 3))
                return Usage();
        } else if (arg == "--flash-out" && hasValue) {
            flashOut = argv[++i];
        } else {
            return Usage();
        }
    }
    int stopRead = -1;
    if (!InstallStopSignals(stopRead)) {
        std::fprintf(stderr, "loadersim: cannot install its signal handlers\n");
        return 1;
    }

    loadersim::LoaderSimulator loader(config);
    if (!loader.Start()) {
        std::fprintf(stderr, "loadersim: cannot open a pseudo-terminal\n");
        return 1;
    }
    std::printf("%s\n", loader.DevicePath().c_str());
    std::fflush(stdout);

    Serve(stopRead, loader);
    loader.Stop();
    if (!flashOut.empty()) {
        const std::vector<std::uint8_t> flash = loader.Flash();
        std::ofstream(flashOut, std::ios::binary)
            .write(reinterpret_cast<const char*>(flash.data()), static_cast<std::streamsize>(flash.size()));
    }
    return 0;
}

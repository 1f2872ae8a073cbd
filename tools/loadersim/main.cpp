// loadersim: a simulated radio boot loader on a pseudo-terminal. Prints the device path to point the
// firmware writer at (Brelm's COM_PORT), then serves until "quit" or a termination signal.
// A line "power on" on standard input switches the radio on (the MIC/SP Jack loader then announces itself).
//
//   loadersim [--micsp] [--qic20] [--rate N] [--product HEX32|blank] [--flash-command HEX6]
//             [--flash-out FILE]

#include "LoaderSimulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The radio loader's flash command.
constexpr std::uint8_t kDefaultFlashCommand[] = {0x46, 0x4C, 0xA5};

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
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
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    loadersim::LoaderSimulator loader(config);
    if (!loader.Start()) {
        std::fprintf(stderr, "loadersim: cannot open a pseudo-terminal\n");
        return 1;
    }
    std::printf("%s\n", loader.DevicePath().c_str());
    std::fflush(stdout);

    bool quit = false;
    for (std::string line; !g_stop && !quit && std::getline(std::cin, line);) {
        if (line == "power on")
            loader.PowerOn();
        quit = line == "quit";
    }
    // Without input (started in the background) the loader serves until it is told to stop.
    while (!g_stop && !quit)
        ::pause();
    loader.Stop();
    if (!flashOut.empty()) {
        const std::vector<std::uint8_t> flash = loader.Flash();
        std::ofstream(flashOut, std::ios::binary)
            .write(reinterpret_cast<const char*>(flash.data()), static_cast<std::streamsize>(flash.size()));
    }
    return 0;
}

// A full upload (access level 1: all of EEPROM and flash pages 0-0xC2) from the simulated radio, run as a
// process of its own (build/bin/radiosim), at 9600 and 230400 baud of simulated wire time. Reports the wall
// time against the least the protocol allows (the bytes on the wire plus the pauses it prescribes) and the
// processor time of this process, which holds the link and the runner.
//
// Counters: wall_s; floor_s, the wire time plus the prescribed pauses (before every exchange 5 ms and one
// quiet read deadline of 11 ms); port_floor_s, the same with the drain's pause as the port now makes it
// (5 ms: its quiet read ends at once on a pseudo-terminal); over_floor and over_port_floor (wall / floor -
// 1); cpu_share (processor time / wall time).

#include "RadioBenchSupport.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/ProjectFile.h"
#include "serial/RDCommunicationEvent.h"
#include "serial/TransferLists.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace radiobench;

// Bytes on the wire and exchanges of the upload at level 1: connection probe, identity, password page, the
// first pass (4 EEPROM blocks and page 0x4E), every EEPROM block and flash page, and the end frame.
double FloorSeconds(int baudRate, double drainPauseS)
{
    std::vector<BlockRange> eeprom;
    AddEepromRange(eeprom, 0x000, 0xFFF);
    const int pages = 0xC3;
    long long bytes = (kEepromFrameBytes + kEepromReplyOverhead + 1) +
                      (kEepromFrameBytes + kEepromReplyOverhead + 6) + kFlashExchangeBytes +
                      4LL * (kEepromFrameBytes + kEepromReplyOverhead + 16) + kFlashExchangeBytes +
                      kEndFrameBytes;
    for (const BlockRange& range : eeprom)
        bytes += kEepromFrameBytes + kEepromReplyOverhead + (range.last - range.first + 1);
    bytes += static_cast<long long>(pages) * kFlashExchangeBytes;
    const long long exchanges = 1 + 1 + 1 + 5 + static_cast<long long>(eeprom.size()) + pages + 1;
    const double wire = bytes * 10.0 / baudRate;
    // The final drain before closing is one more quiet read.
    return wire + (exchanges + 1) * drainPauseS + kProbeDelayS + kLineSetupS + kCloseS;
}

void BM_FullUpload(benchmark::State& state)
{
    RunFullTransfer(state, kOpUpload, false, &FloorSeconds);
}

BENCHMARK(BM_FullUpload)->Arg(9600)->Arg(230400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

// A full download (access level 1: EEPROM 0x018-0x03F and 0x200-0xFFD, flash pages 0x00-0x4F and 0x51-0xC2)
// into the simulated radio, run as a process of its own (build/bin/radiosim), at 9600 and 230400 baud of
// simulated wire time. Reports the wall time against the least the protocol allows (the bytes on the wire
// plus the pauses it prescribes) and the processor time of this process, which holds the link, the runner
// and the preparation of the image.
//
// Counters as in the upload benchmark: wall_s, floor_s, port_floor_s, over_floor, over_port_floor,
// cpu_share.

#include "RadioBenchSupport.h"

#include "core/ProgramGlobals.h"
#include "serial/OperationTable.h"
#include "serial/RDCommunicationEvent.h"
#include "serial/TransferLists.h"

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;
using namespace radiobench;

constexpr int kEepromWriteOverhead = 6 + 4; // the echoed frame's and the reply's bytes besides the data
constexpr int kFlashWriteBytes = 518 + 1;   // the echoed frame and the acknowledge

// Every exchange of the download at level 1 with its bytes on the wire: the connection probe, the identity
// (EEPROM 0x000-0x00F and page 0), the password page, the read-back (EEPROM 0x000-0x017, pages 0x01, 0x38,
// 0x4F), the two markers around the writes, and the end frame.
double FloorSeconds(int baudRate, double drainPauseS)
{
    long long bytes = 0;
    long long exchanges = 0;
    const auto read = [&](int dataBytes) {
        bytes += kEepromFrameBytes + kEepromReplyOverhead + dataBytes;
        ++exchanges;
    };
    const auto write = [&](int dataBytes) {
        bytes += 2LL * dataBytes + kEepromWriteOverhead;
        ++exchanges;
    };
    const auto pages = [&](int count, int exchangeBytes) {
        bytes += static_cast<long long>(count) * exchangeBytes;
        exchanges += count;
    };
    read(1);
    read(16);
    pages(2, kFlashExchangeBytes);
    read(16);
    read(8);
    pages(3, kFlashExchangeBytes);
    write(2);
    std::vector<BlockRange> eeprom;
    AddEepromRange(eeprom, 0x018, 0x03F);
    AddEepromRange(eeprom, 0x200, 0xFFD);
    for (const BlockRange& range : eeprom)
        write(range.last - range.first + 1);
    pages((0x4F - 0x00 + 1) + (0xC2 - 0x51 + 1), kFlashWriteBytes);
    write(2);
    bytes += kEndFrameBytes;
    ++exchanges;
    const double wire = bytes * 10.0 / baudRate;
    // The final drain before closing is one more quiet read.
    return wire + (exchanges + 1) * drainPauseS + kProbeDelayS + kLineSetupS + kCloseS;
}

void BM_FullDownload(benchmark::State& state)
{
    RunFullTransfer(state, kOpDownload, true, &FloorSeconds);
}

BENCHMARK(BM_FullDownload)->Arg(9600)->Arg(230400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

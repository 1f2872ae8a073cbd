// A full-size firmware write (the whole 0x87000-byte image, 1080 blocks) on the option board at 38400 baud,
// two stop bits, against the simulated boot loader run as a process of its own (build/bin/loadersim).
// Reports the wall time against the least the protocol allows and the processor time of this process, which
// holds the port and the write run.
//
// Counters: wall_s; floor_s, every byte both ways at 11 bits plus the fixed waits of the run (the line
// settings' 140 ms, the synchronisation's 100 ms and 10 ms after every write); over_floor (wall / floor - 1);
// cpu_share (processor time / wall time); blocks.

#include "RadioBenchSupport.h"

#include "brelm/FWFileInfo.h"
#include "brelm/FirmwareComCommand.h"
#include "brelm/FirmwareWrite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using namespace radiobench;

constexpr int kBaudRate = 38400;
constexpr double kBitsPerByte = 11.0; // start, 8 data, 2 stop

class QuietObserver : public FirmwareWriteObserver {
public:
    void StopFolderTimer() override {}
    void StartFolderTimer(int) override {}
    bool IsWritingDialogOpen() override { return false; }
    void CloseWritingDialog() override {}
    void SetProgress(int) override {}
    void EnableControls() override {}
    void QuitProgram() override {}
    int ShowMessage(int stringId, const std::string&, int, unsigned) override
    {
        lastMessage = stringId;
        return 1;
    }
    void WriteLog(const std::string&) override {}
    int lastMessage = 0;
};

FWWriteInfo FullImage()
{
    FWWriteInfo info;
    std::mt19937 random(482);
    for (int number = 0; number * kFirmwareBlockDataSize < kFirmwareImageSize; ++number) {
        FirmwareBlock block;
        block.number = number;
        for (auto& byte : block.data) {
            byte = static_cast<std::uint8_t>(random());
            info.fileChecksum = static_cast<std::uint16_t>(info.fileChecksum + byte);
        }
        info.blocks.push_back(block);
    }
    return info;
}

double FloorSeconds(std::size_t blocks)
{
    const double syncBytes = 2 * 2;
    const double productBytes = 6 + 18;
    const double blockBytes = kOptionBoardBlockFrameSize + 1 + 3 + 3;
    const double wire = (syncBytes + productBytes + blocks * blockBytes) * kBitsPerByte / kBaudRate;
    const double writes = 2 + 1 + 2.0 * blocks;
    return wire + 0.140 + 0.100 + writes * 0.010;
}

void BM_FullSizeFirmwareWrite(benchmark::State& state)
{
    const FWWriteInfo info = FullImage();
    for (auto _ : state) {
        const SimulatorProcess loader =
            StartSimulatorProgram("loadersim", {"--rate", std::to_string(kBaudRate)});
        if (loader.device.empty()) {
            state.SkipWithError("loadersim did not start");
            return;
        }
        QuietObserver observer;
        WriteAbortFlag = kWriteAbortNone;
        const WriteThreadParam param{loader.device,
                                     kCablePlainSerial,
                                     kBaudRate,
                                     &info,
                                     kConnectPlaceOptionBoard,
                                     kFirmwareModeNormal,
                                     2};
        const double cpuBefore = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        bool written = false;
        {
            FirmwareComCommand command(param, &observer);
            written = command.RunFirmwareWrite(info);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ProcessorSeconds() - cpuBefore;
        StopSimulator(loader);
        if (!written) {
            state.SkipWithError(
                ("the write failed, message " + std::to_string(observer.lastMessage)).c_str());
            return;
        }
        const double floor = FloorSeconds(info.blocks.size());
        state.counters["wall_s"] = wall;
        state.counters["floor_s"] = floor;
        state.counters["over_floor"] = wall / floor - 1;
        state.counters["cpu_share"] = cpu / wall;
        state.counters["blocks"] = static_cast<double>(info.blocks.size());
    }
}
BENCHMARK(BM_FullSizeFirmwareWrite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

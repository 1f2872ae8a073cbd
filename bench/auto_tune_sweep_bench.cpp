// The receiver's automatic tuning sweep on the measurement runner against the simulated radio, at 9600 and
// 38400 baud of simulated wire time. The radio's RSSI peaks at tune 40, so the sweep runs 43 rounds (tune
// 0-42). Each round sends the tune value (6 bytes echoed, 1 acknowledge), pauses 50 ms and reads the meter
// (4 bytes echoed, an 11-byte reply): the floor is rounds x (22 byte times + 50 ms).
//
// Counters: wall_s, floor_s, over_floor (wall / floor - 1); drain_floor_s and over_drain_floor: the floor
// plus the drain the link makes before each of the two commands (a 5 ms pause, then one quiet read
// time-out: 16 ms), which the protocol prescribes; cpu_share (processor time of this process, simulator
// thread included, over wall time).

#include "alignment/MeasurementRunner.h"
#include "core/CoreHooks.h"

#include "RadioSimulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

namespace {

constexpr int kSweepChannel = 0;
constexpr int kPeakTune = 40;
constexpr int kSweepRounds = kPeakTune + 3; // two steps past the peak read more than 10 below it
constexpr int kWireBytesPerRound = 6 + 1 + 4 + 11;
constexpr double kSettleS = kMeterSettleMs / 1000.0;
constexpr double kDrainS = 0.005 + 0.011;
constexpr int kLinkRate = 115200; // the pseudo-terminal ignores it; the simulator paces the wire

double SweepProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_AutoTuneSweep(benchmark::State& state)
{
    const int baudRate = static_cast<int>(state.range(0));
    SetMessageHook([](int, const std::string&, unsigned) { return kIdOk; });
    radiosim::RadioSimulator radio({radiosim::RadioKind::InProgrammingMode, baudRate, 50});
    radio.SetRxTunePeak(kSweepChannel, kPeakTune);
    if (!radio.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    RDComCommandRetry link(radio.DevicePath(), kLinkRate);
    if (!link.PortOpen() || (link.SetTimeouts(), !link.InitializePort())) {
        state.SkipWithError("the port would not open");
        return;
    }
    link.SelectChannelNumberRetry(kSweepChannel);

    double wall = 0, cpu = 0;
    for (auto _ : state) {
        MeasurementRunner runner(link);
        MeasurementOutcome outcome;
        const double cpuBefore = SweepProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        runner.StartSweep(0, {{}, [&](const MeasurementOutcome& end) { outcome = end; }});
        runner.Wait();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        wall = elapsed.count();
        cpu = SweepProcessorSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        if (outcome.end != MeasurementEnd::Completed || outcome.tune.tune != kPeakTune)
            state.SkipWithError("the sweep did not find the peak");
    }
    const double wirePerRound = kWireBytesPerRound * 10.0 / baudRate;
    const double floor = kSweepRounds * (wirePerRound + kSettleS);
    const double drainFloor = kSweepRounds * (wirePerRound + kSettleS + 2 * kDrainS);
    state.counters["wall_s"] = wall;
    state.counters["floor_s"] = floor;
    state.counters["over_floor"] = wall / floor - 1.0;
    state.counters["drain_floor_s"] = drainFloor;
    state.counters["over_drain_floor"] = wall / drainFloor - 1.0;
    state.counters["cpu_share"] = cpu / wall;
    radio.Stop();
    SetMessageHook(nullptr);
}

BENCHMARK(BM_AutoTuneSweep)->Arg(9600)->Arg(38400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

// How closely DelayMilliseconds keeps its promise: the overshoot beyond the requested wait.
#include "share/DelayMilliseconds.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_DelayOvershoot(benchmark::State& state)
{
    const int milliseconds = static_cast<int>(state.range(0));
    // Starting at 0 means the worst case never reads below 0, even if every wait ended early; the
    // mean could then go negative.
    double worstOvershootUs = 0;
    double totalOvershootUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DelayMilliseconds(milliseconds);
        const std::chrono::duration<double, std::micro> waited = std::chrono::steady_clock::now() - start;
        // In microseconds: a 5 ms request that took 5.08 ms gives 5080 - 5000 = 80.
        const double overshoot = waited.count() - milliseconds * 1000.0;
        totalOvershootUs += overshoot;
        worstOvershootUs = std::max(worstOvershootUs, overshoot);
    }
    state.counters["mean_overshoot_us"] = totalOvershootUs / static_cast<double>(state.iterations());
    state.counters["worst_overshoot_us"] = worstOvershootUs;
}
// Wall time sets the iteration count; processor time would barely advance during a wait that
// sleeps.
BENCHMARK(BM_DelayOvershoot)->Arg(1)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

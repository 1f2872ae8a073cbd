// Vocamint's heavy paths: all three optimisers over a 10-second phrase, and reading a full .D482 file.

#include "vocamint/D482Data.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

// Half a second of silence, nine seconds of a 440 Hz tone, half a second of silence.
Samples TenSecondPhrase()
{
    Samples samples(80000, 128);
    for (std::size_t i = 4000; i < 76000; ++i)
        samples[i] =
            static_cast<std::uint8_t>(128 + std::lround(40 * std::sin(i * 2 * 3.14159265 * 440 / 8000)));
    return samples;
}

void BM_ApplyOptimizersTenSeconds(benchmark::State& state)
{
    CPhrase phrase;
    phrase.SetRawSamples(TenSecondPhrase());
    phrase.SetChain(std::make_unique<CEndCutOptimizer>(
        std::make_unique<CTopCutOptimizer>(std::make_unique<CSoundLevelOptimizer>(nullptr), 1, 15, 0.8), 1,
        15, 0.4));
    for (auto _ : state) {
        phrase.ApplyOptimizers();
        benchmark::DoNotOptimize(phrase.GetFinalSamples().data());
    }
}
BENCHMARK(BM_ApplyOptimizersTenSeconds)->Unit(benchmark::kMillisecond);

void BM_OpenFullD482(benchmark::State& state)
{
    CD482Data data;
    const Samples samples = TenSecondPhrase();
    std::size_t room = CD482Data::kCapacity - CD482Data::kHeaderSize;
    for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
        const std::size_t count = std::min<std::size_t>(room / (CD482Data::kPhraseCount - i), room) - 44;
        CPhrase& phrase = *data.GetPhrase(i);
        phrase.SetRawSamples(Samples(samples.begin(), samples.begin() + count));
        phrase.SetChain(std::make_unique<CSoundLevelOptimizer>(nullptr));
        phrase.ApplyOptimizers();
        phrase.SetName("/home/user/sounds/phrase" + std::to_string(i) + ".wav");
        room -= phrase.GetWaveSize();
    }
    const auto path =
        std::filesystem::temp_directory_path() / ("vocamint_bench_" + std::to_string(::getpid()) + ".D482");
    if (data.SaveFile(path.string()) != CD482Data::SaveResult::Saved) {
        state.SkipWithError("could not write the file");
        return;
    }
    CD482Data loaded;
    if (!loaded.LoadFile(path.string()) || loaded.GetPhrase(16)->IsEmpty() ||
        data.GetDataSize() < CD482Data::kCapacity - 64) {
        state.SkipWithError("the file did not read back full");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.LoadFile(path.string()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenFullD482)->Unit(benchmark::kMillisecond);

} // namespace

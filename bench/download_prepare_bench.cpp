// The preparation of a full outgoing image before a download: every step over a default file whose 640
// channels are all in use and whose PLL data differ from the user's, so the re-encoding runs on every
// channel.

#include "image/ProjectFile.h"
#include "serial/DownloadPreparation.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr const char* kModelFile = "default6100vc.R482";

fs::path BinFolder()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

void BM_PrepareFullImage(benchmark::State& state)
{
    auto user = std::make_unique<RadioImage>();
    user->fill(0xFF);
    LoadProjectFile((BinFolder() / kModelFile).string(), user->data());
    std::memset(user->data() + 0xAC00, 0, 80); // every channel in use
    auto radio = std::make_unique<RadioImage>(*user);
    (*radio)[0x1000 + 0xB5] ^= 0x01; // the radio's reference oscillator differs by one step

    DownloadPreparationSettings settings;
    settings.date = LocalTime{2026, 12, 14, 0, 0, 0, 0};
    auto outgoing = std::make_unique<RadioImage>();
    for (auto _ : state) {
        *outgoing = *radio;
        TransferLists lists{outgoing->data(), {}, {}};
        KeepRadioIdentity(lists, user->data(), settings);
        PrepareDownloadData(lists, user->data(), settings);
        benchmark::DoNotOptimize(outgoing->data());
    }
}
BENCHMARK(BM_PrepareFullImage)->Unit(benchmark::kMillisecond);

} // namespace

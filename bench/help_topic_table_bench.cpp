// The help topic table: filling it from its rows (done once per run; goal under 1 ms), and the lookup of a
// topic's URL that every focus change in a channel grid makes.
#include "help/HelpTopicTable.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FillHelpTopicTable(benchmark::State& state)
{
    for (auto _ : state) {
        HelpTopicTable table;
        FillHelpTopicTable(table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_FillHelpTopicTable)->Unit(benchmark::kMicrosecond);

void BM_BuildHelpTopicUrl(benchmark::State& state)
{
    GetHelpTopicTable();
    for (auto _ : state) {
        // A grid column without its own page, so the form-level fallback is looked up too.
        std::string url = BuildHelpTopicUrl(991341063, 134, "/opt/rd482/RD482WIN");
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_BuildHelpTopicUrl)->Unit(benchmark::kNanosecond);

} // namespace

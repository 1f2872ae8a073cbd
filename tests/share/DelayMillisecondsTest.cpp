#include "share/DelayMilliseconds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Timed checks bound the wait strictly from below and only loosely from above: a loaded machine may wake
// a sleeper late, never early.
TEST(DelayMilliseconds, WaitsAtLeastTheGivenTime)
{
    for (int wait : {1, 5, 50}) {
        const auto start = Clock::now();
        DelayMilliseconds(wait);
        const auto elapsed = Clock::now() - start;
        EXPECT_GE(elapsed, milliseconds(wait)) << wait << " ms";
        EXPECT_LT(elapsed, milliseconds(wait + 2000)) << wait << " ms";
    }
}

// Many calls in a row show that nothing sleeps: even one millisecond each would take a second.
TEST(DelayMilliseconds, ZeroAndNegativeReturnAtOnce)
{
    const auto start = Clock::now();
    for (int i = 0; i < 500; ++i) {
        DelayMilliseconds(0);
        DelayMilliseconds(-5);
    }
    EXPECT_LT(Clock::now() - start, milliseconds(500));
}

double ThreadCpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A spinning wait would burn about as much processor time as it waits.
TEST(DelayMilliseconds, SleepsRatherThanSpins)
{
    const double before = ThreadCpuMilliseconds();
    DelayMilliseconds(200);
    EXPECT_LT(ThreadCpuMilliseconds() - before, 50.0);
}

} // namespace

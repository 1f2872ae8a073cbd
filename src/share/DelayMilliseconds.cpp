#include "share/DelayMilliseconds.h"

#include <chrono>
#include <thread>

void DelayMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // A sleep may end early (a signal, another clock underneath); sleep again for what is left.
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(deadline - now);
}

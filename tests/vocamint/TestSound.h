#pragma once
// Test sound made on the spot: 8-bit unsigned samples at 8 kHz, silence at 128.

#include "vocamint/Optimizer.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace test_sound {

constexpr std::uint8_t kSilence = 128;

inline void AppendSilence(Samples& samples, std::size_t count)
{
    samples.insert(samples.end(), count, kSilence);
}

// A 1 kHz tone whose phase keeps every sample at least 0.38 x amplitude away from 128, so each sample of
// an amplitude over 40 lies outside a quiet band of 15; whole periods average exactly 128.
inline void AppendTone(Samples& samples, std::size_t count, int amplitude)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double phase = 2 * std::numbers::pi * double(i % 8) / 8 + std::numbers::pi / 8;
        samples.push_back(static_cast<std::uint8_t>(kSilence + std::lround(amplitude * std::sin(phase))));
    }
}

// Noise of at most +-3 around 128 from a fixed generator: quiet for any band of 5 or more.
inline void AppendQuietNoise(Samples& samples, std::size_t count)
{
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        samples.push_back(static_cast<std::uint8_t>(kSilence - 3 + int((state >> 16) % 7)));
    }
}

// Single full-scale samples every `spacing` samples in silence.
inline void AppendClicks(Samples& samples, std::size_t count, std::size_t spacing)
{
    for (std::size_t i = 0; i < count; ++i)
        samples.push_back(i % spacing == spacing - 1 ? 250 : kSilence);
}

} // namespace test_sound

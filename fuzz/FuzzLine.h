#pragma once
// The line under the radio link in the fuzz target: an in-memory port that answers every read from the
// fuzzer's bytes, so an exchange that would wait for a deadline on a real port ends at once.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace fuzz {

struct FuzzLine {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    // Like the cable: every byte written comes back first. Off, the fuzzer's bytes are the echo too.
    bool echoWrites = true;
    std::deque<std::uint8_t> echoes;
    int failWritesAfter = -1; // the write request that fails; -1: none fails

    void Reset(const std::uint8_t* bytes, std::size_t count, bool echo, int failAfter)
    {
        data = bytes;
        size = count;
        position = 0;
        echoWrites = echo;
        echoes.clear();
        failWritesAfter = failAfter;
    }
};

FuzzLine& Line();

} // namespace fuzz

#pragma once
// One of the frames a simulated radio received (or one byte of a frame), taken so that a test whose radio
// received fewer than it expects fails with a message instead of reading past the list.

#include <gtest/gtest.h>

#include <cstddef>

// The element at index (a negative index counts from the end: -1 is the last), or an empty one after failing
// the test when there are not that many.
template <typename Frames> typename Frames::value_type FrameAt(const Frames& frames, long index)
{
    const long count = static_cast<long>(frames.size());
    const long at = index < 0 ? count + index : index;
    if (at < 0 || at >= count) {
        ADD_FAILURE() << "only " << count << " received, none at index " << index;
        return {};
    }
    return frames[static_cast<std::size_t>(at)];
}

template <typename Frames> typename Frames::value_type LastFrame(const Frames& frames)
{
    return FrameAt(frames, -1);
}

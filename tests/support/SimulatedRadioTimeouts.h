#pragma once
// The radio link's deadlines for tests against the simulated radio.

#include "serial/Serialport.h"

// The simulated radio answers at once, but each answer crosses two threads and the kernel's terminal buffers
// in both directions, and on a machine busy with other work that has been seen to take three quarters of a
// second (eight busy loops and four link tests on two cores): close to the 1000 ms a timed read waits beyond
// its time-out. An exchange the program never retries (the direct read that finds a radio already in
// programming mode, the echo of the end frame) then fails the operation, and the frame the program purges
// before its next step never reaches the radio. Tests that are not about the deadlines give every timed read
// a reserve no such stall reaches; a late answer still ends the wait the moment it arrives.
inline constexpr SerialTimeouts kSimulatedRadioTimeouts = [] {
    SerialTimeouts timeouts = kLinkTimeouts;
    timeouts.readReserveMs = 10000;
    return timeouts;
}();

// The link's deadlines with a timed read's reserve of 100 ms in place of the program's 1000 ms, for a test
// that sits out a silent or broken answer: it checks that the reserve is waited out, not how long it is.
inline constexpr SerialTimeouts kShortReserveTimeouts = [] {
    SerialTimeouts timeouts = kLinkTimeouts;
    timeouts.readReserveMs = 100;
    return timeouts;
}();

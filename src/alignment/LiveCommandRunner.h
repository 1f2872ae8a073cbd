#pragma once
// Sends a page's live commands on the session link, in order, stopping at the first failure. A meter read
// waits for the radio to settle first and reads once more when the synthesiser does not yet report lock.

#include "alignment/ChannelRowModel.h"
#include "serial/RDComCommandRetry.h"

#include <optional>
#include <span>

struct LiveRunResult {
    bool succeeded = true;
    std::optional<MeterReading> meter; // the last meter reading taken, if any
};

// Pause before each meter read.
constexpr int kMeterSettleMilliseconds = 50;

LiveRunResult RunLiveCommands(RDComCommandRetry& link, std::span<const LiveCommand> commands);
// The same on the running session's link (g_alignmentComm); a failed command, or no session, shows 33059.
LiveRunResult SendSessionLiveCommands(std::span<const LiveCommand> commands);

#pragma once
// A link object on the real port, opened and set up as a radio operation does, with the simulated radio on
// the other end of the line.

#include "serial/RDComCommandRetry.h"
#include "support/FrameAt.h"
#include "support/SimulatedRadioTimeouts.h"

#include "RadioSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using radiosim::Bytes;

// A rate the port takes; the simulator spends no wire time unless a test asks for it.
constexpr int kLinkBaudRate = 115200;

class SimulatedLink : public testing::Test {
protected:
    void StartLink(radiosim::SimulatorOptions options = {radiosim::RadioKind::InProgrammingMode, 0, 50})
    {
        radio = std::make_unique<radiosim::RadioSimulator>(options);
        ASSERT_TRUE(radio->Start());
        link = std::make_unique<RDComCommandRetry>(radio->DevicePath(), kLinkBaudRate);
        ASSERT_TRUE(link->PortOpen());
        link->SetTimeouts(kSimulatedRadioTimeouts);
        ASSERT_TRUE(link->InitializePort());
    }
    void SetUp() override { StartLink(); }
    void TearDown() override
    {
        link.reset();
        if (radio)
            radio->Stop();
    }
    void Restart(radiosim::SimulatorOptions options)
    {
        TearDown();
        StartLink(options);
    }

    std::unique_ptr<radiosim::RadioSimulator> radio;
    std::unique_ptr<RDComCommandRetry> link;
};

// Milliseconds a call takes.
template <typename Call> long long ElapsedMs(Call call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// A frame with 512 bytes of data after its header, closed by the sum of everything before it.
inline Bytes PageFrame(Bytes header, std::uint8_t fill)
{
    header.insert(header.end(), 512, fill);
    unsigned sum = 0;
    for (std::uint8_t byte : header)
        sum += byte;
    header.push_back(static_cast<std::uint8_t>(sum));
    return header;
}

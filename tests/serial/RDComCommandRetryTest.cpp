// The retry layer against the simulated radio: how many tries each command gets, and Cancel.

#include "serial/RDComCommandRetry.h"

#include "SimulatedLink.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using radiosim::Fault;

// The command byte selects the frames that the simulated radio refuses, so it must match the
// command that the call sends.
struct RetryCase {
    const char* name;
    std::uint8_t command;
    int tries;
    std::function<bool(RDComCommandRetry&)> call;
};

// Refused on every try but the last, each command still succeeds; refused once more, it fails after
// exactly its number of tries.
TEST_F(SimulatedLink, EachCommandGetsItsNumberOfTries)
{
    // One buffer serves both reads, so it has the size of a flash page.
    std::uint8_t buffer[512] = {};
    const Bytes page(512, 0x5A);
    MeterReading meter{};
    // EEPROM writes, flash writes and switching the transmitter off get ten tries, the other
    // commands three.
    const RetryCase cases[] = {
        {"eeprom read", 0xF4, 3, [&](auto& l) { return l.ExtendEepromSpecialReadRetry(0, 16, buffer); }},
        {"eeprom write", 0xF5, 10,
         [&](auto& l) { return l.ExtendEepromSpecialWriteRetry(0x29, 4, page.data()); }},
        {"flash read", 0xF6, 3, [&](auto& l) { return l.FlashPageReadRetry(0, buffer); }},
        {"flash write", 0xF7, 10, [&](auto& l) { return l.FlashPageWriteRetry(1, page.data()); }},
        {"meter", 0x31, 3, [&](auto& l) { return l.ReadMeterRetry(meter); }},
        {"transmit on", 0x34, 3, [](auto& l) { return l.TransmitOnRetry(); }},
        {"transmit off", 0x35, 10, [](auto& l) { return l.TransmitOffRetry(); }},
        {"command 3D", 0x3D, 3, [](auto& l) { return l.Command3DRetry(); }},
        {"apply", 0x3F, 3, [](auto& l) { return l.ApplyRetry(0, 1, {}); }},
    };
    for (const RetryCase& retry : cases) {
        // The frame count below is per call, so frames from earlier calls must go first.
        radio->ClearReceivedFrames();
        // With three tries, two refusals leave the third to succeed, and three frames are seen.
        radio->InjectFault(retry.command, Fault::Nak, retry.tries - 1);
        EXPECT_TRUE(retry.call(*link)) << retry.name;
        EXPECT_EQ(radio->ReceivedFrames().size(), static_cast<std::size_t>(retry.tries)) << retry.name;

        radio->ClearReceivedFrames();
        // The refusals equal the tries, so the failing call uses them all up and none is left to
        // disturb the next case.
        radio->InjectFault(retry.command, Fault::Nak, retry.tries);
        EXPECT_FALSE(retry.call(*link)) << retry.name;
        EXPECT_EQ(radio->ReceivedFrames().size(), static_cast<std::size_t>(retry.tries)) << retry.name;
    }
}

TEST_F(SimulatedLink, TestCommandsRetryTheirFramesUnchanged)
{
    radio->InjectFault(0x30, Fault::Nak, 2);
    EXPECT_TRUE(link->SelectChannelNumberRetry(70));
    // Channel 70 is sent as 2 and 6, since 70 = 2 * 32 + 6. Two refusals and one acceptance make
    // three equal frames.
    const Bytes channel70{0x30, 0x00, 0x03, 0x02, 0x06, 0x3B};
    EXPECT_EQ(radio->ReceivedFrames(), (std::vector<Bytes>{channel70, channel70, channel70}));
}

TEST_F(SimulatedLink, CancelStopsBlockTransfersBeforeTheySendAnything)
{
    // The abort flag stays set for the rest of the test, so the transmit-off call runs under it
    // too.
    link->SetAbort(true);
    std::uint8_t buffer[512] = {};
    EXPECT_FALSE(link->FlashPageWriteRetry(1, buffer));
    EXPECT_FALSE(link->FlashPageReadRetry(1, buffer));
    EXPECT_FALSE(link->ExtendEepromSpecialWriteRetry(0x29, 1, buffer));
    EXPECT_FALSE(link->ExtendEepromSpecialReadRetry(0, 1, buffer));
    // Test commands are not cancelled: a transmitter must still be switched off.
    EXPECT_TRUE(link->TransmitOffRetry());
    // The single frame must be transmit off, which proves that the four block transfers sent
    // nothing.
    const auto frames = radio->ReceivedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Bytes{0x35, 0x00, 0x01, 0x36}));
}

} // namespace

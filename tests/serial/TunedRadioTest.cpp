// The simulated radio's live side, driven through the program's own link: the test commands set its state,
// its meter answers follow that state, scripts and faults override it.

#include "SimulatedLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using radiosim::Fault;
using radiosim::LiveState;
using radiosim::MeterBytes;
using radiosim::TxSwitch;

namespace {

MeterReading TunedMeter(RDComCommandRetry& link)
{
    MeterReading reading{};
    EXPECT_TRUE(link.ReadMeterRetry(reading));
    return reading;
}

int TunedRssiAt(RDComCommandRetry& link, int tune)
{
    EXPECT_TRUE(link.SetAdjustLevelsRetry(0, tune));
    return TunedMeter(link)[radiosim::kMeterRssi];
}

} // namespace

TEST_F(SimulatedLink, TestCommandsSetTheLiveState)
{
    struct LiveCase {
        std::string name;
        std::function<bool(RDComCommandRetry&)> send;
        std::function<bool(const LiveState&)> holds;
    };
    const std::vector<LiveCase> cases = {
        {"channel", [](auto& l) { return l.SelectChannelNumberRetry(70); },
         [](const LiveState& s) { return s.channel == 70; }},
        {"levels", [](auto& l) { return l.SetAdjustLevelsRetry(12, 34); },
         [](const LiveState& s) { return s.levelA == 12 && s.levelB == 34; }},
        {"tone", [](auto& l) { return l.SetTestToneRetry(1000, 2); },
         [](const LiveState& s) { return s.toneValue == 1000 && s.toneForm == 2; }},
        {"DCS test", [](auto& l) { return l.SetDcsTestRetry(1); },
         [](const LiveState& s) { return s.dcsTest == 1; }},
        {"VCO value", [](auto& l) { return l.SetVcoValueRetry(99); },
         [](const LiveState& s) { return s.vcoValue == 99; }},
        {"register", [](auto& l) { return l.SetAlignRegisterRetry(16, 77); },
         [](const LiveState& s) { return s.registers.at(16) == 77; }},
        {"reference", [](auto& l) { return l.SetReferenceValueRetry(5); },
         [](const LiveState& s) { return s.referenceValue == 5; }},
        {"apply", [](auto& l) { return l.ApplyRetry(0, 160, {}); },
         [](const LiveState& s) { return s.applyStart == 0 && s.applyCount == 160 && s.applies == 1; }},
    };
    for (const LiveCase& live : cases) {
        SCOPED_TRACE(live.name);
        ASSERT_TRUE(live.send(*link));
        EXPECT_TRUE(live.holds(radio->Live()));
    }
}

TEST_F(SimulatedLink, TransmitterChangesAreRecordedWithTheirChannel)
{
    ASSERT_TRUE(link->SelectChannelNumberRetry(3));
    ASSERT_TRUE(link->TransmitOnRetry());
    ASSERT_TRUE(link->TransmitOnRetry()); // no change: not a transition
    ASSERT_TRUE(link->SelectChannelNumberRetry(9));
    ASSERT_TRUE(link->TransmitOffRetry());
    ASSERT_TRUE(link->TransmitOffRetry());

    EXPECT_EQ(radio->TxSwitches(), (std::vector<TxSwitch>{{true, 3}, {false, 9}}));
    EXPECT_FALSE(radio->Live().transmitting);

    // Switched off while transmitting, the radio stops transmitting and forgets its channel.
    ASSERT_TRUE(link->TransmitOnRetry());
    radio->PowerCycle();
    EXPECT_EQ(radio->TxSwitches().back(), (TxSwitch{false, 9}));
    EXPECT_EQ(radio->Live().channel, 0);
}

// A refused frame leaves the radio as it was, so the retry meets the same radio.
TEST_F(SimulatedLink, RefusedTestCommandsChangeNothing)
{
    link->SetTimeouts(kShortReserveTimeouts); // the unanswered try below sits out the reserve
    radio->InjectFault('4', Fault::Nak, 3);
    EXPECT_FALSE(link->TransmitOnRetry());
    EXPECT_FALSE(radio->Live().transmitting);
    EXPECT_TRUE(radio->TxSwitches().empty());

    radio->InjectFault('9', Fault::NoAnswer);
    ASSERT_TRUE(link->SetVcoValueRetry(40));
    EXPECT_EQ(radio->Live().vcoValue, 40);
}

TEST_F(SimulatedLink, RssiPeaksAtTheChannelsTuneValue)
{
    radio->SetRxTunePeak(5, 120);
    ASSERT_TRUE(link->SelectChannelNumberRetry(5));

    EXPECT_EQ(TunedRssiAt(*link, 120), radiosim::kPeakRssi);
    EXPECT_LT(TunedRssiAt(*link, 119), radiosim::kPeakRssi);
    // Two steps either side of the peak read more than 10 below it: a sweep past the peak stops.
    EXPECT_LE(TunedRssiAt(*link, 122), radiosim::kPeakRssi - 10);
    EXPECT_LE(TunedRssiAt(*link, 118), radiosim::kPeakRssi - 10);
    EXPECT_EQ(TunedRssiAt(*link, 0), 0);

    // Another channel peaks at its own value.
    ASSERT_TRUE(link->SelectChannelNumberRetry(6));
    EXPECT_EQ(TunedRssiAt(*link, radio->RxTunePeak(6)), radiosim::kPeakRssi);
    EXPECT_NE(radio->RxTunePeak(6), radio->RxTunePeak(5));
}

TEST_F(SimulatedLink, MeterFollowsVcoValueBatteryAndNoise)
{
    radio->SetVcoLockWindow(100, 150);
    radio->SetBatteryReading(141);
    radio->SetNoiseReading(87);

    struct VcoCase {
        int vcoValue;
        bool locked;
    };
    int lastVoltage = -1;
    for (const VcoCase vco :
         {VcoCase{99, false}, VcoCase{100, true}, VcoCase{150, true}, VcoCase{151, false}}) {
        SCOPED_TRACE(vco.vcoValue);
        ASSERT_TRUE(link->SetVcoValueRetry(vco.vcoValue));
        const MeterReading reading = TunedMeter(*link);
        EXPECT_EQ(reading[radiosim::kMeterLockDetect] >= 200, vco.locked);
        EXPECT_GT(reading[radiosim::kMeterVcoVoltage], lastVoltage);
        lastVoltage = reading[radiosim::kMeterVcoVoltage];
        EXPECT_EQ(reading[radiosim::kMeterBattery], 141);
        EXPECT_EQ(reading[radiosim::kMeterNoise], 87);
    }
}

// A script answers in order, each reading once it went out intact; then the model answers again.
TEST_F(SimulatedLink, ScriptedReadingsOverrideTheModel)
{
    radio->SetBatteryReading(9);
    radio->ScriptMeterReadings({MeterBytes{1, 1, 1, 1, 1, 1, 1}, MeterBytes{2, 2, 2, 2, 2, 2, 2}});
    radio->InjectFault('1', Fault::WrongSum);

    EXPECT_EQ(TunedMeter(*link), (MeterReading{1, 1, 1, 1, 1, 1, 1})); // the retry gets the same reading
    EXPECT_EQ(TunedMeter(*link), (MeterReading{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(radio->ScriptedReadingsLeft(), 0u);
    EXPECT_EQ(TunedMeter(*link)[radiosim::kMeterBattery], 9);
}

TEST_F(SimulatedLink, FaultMeetsOnlyTheNthFrameOfItsCommand)
{
    radio->InjectFaultOnFrame('2', Fault::Nak, 3);

    EXPECT_TRUE(link->SendAdjustLevels(0, 1));
    EXPECT_TRUE(link->SendSelectChannel(0, 1)); // other commands do not count
    EXPECT_TRUE(link->SendAdjustLevels(0, 2));
    EXPECT_FALSE(link->SendAdjustLevels(0, 3));
    EXPECT_TRUE(link->SendAdjustLevels(0, 4));
    EXPECT_EQ(radio->Live().levelB, 4);
}

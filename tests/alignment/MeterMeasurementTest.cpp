// The automatic tuning sweep and the trimmed-mean measurement: their rules on scripted readings, and both
// run by the measurement runner against the simulated radio.

#include "alignment/MeasurementRunner.h"

#include "serial/SimulatedLink.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// A link whose meter answers RSSI readings from a list (0 once it runs out), recording the tune values set.
class ScriptedRssiLink : public RDComCommandRetry {
public:
    explicit ScriptedRssiLink(std::vector<int> rssi) : RDComCommandRetry("", 0), rssi_(std::move(rssi)) {}

    bool TransmitOffRetry() override { return true; }
    // The tuning sweep may only move the second value, so a call with a first value other than 0
    // fails the test here. The second value is recorded in call order, which lets a test check
    // where the sweep started, where it stopped and how many steps it took.
    bool SetAdjustLevelsRetry(int a, int b) override
    {
        EXPECT_EQ(a, 0);
        tunes.push_back(b);
        return true;
    }
    bool ReadMeterRetry(MeterReading& reading) override
    {
        // Clearing the reading first leaves the bytes other than RSSI at 0, whatever the caller's
        // buffer held from the round before.
        reading = {};
        // The bounds check is needed because the read count keeps growing past the end of the
        // list: with six scripted values the seventh read gives 0, and an empty list gives 0 from
        // the first read on.
        reading[kMeterRssiByte] = static_cast<std::uint8_t>(next_ < rssi_.size() ? rssi_[next_] : 0);
        ++next_;
        return true;
    }

    std::vector<int> tunes;

private:
    std::vector<int> rssi_;
    std::size_t next_ = 0;
};

// Shared by the tests that call the measurement functions directly on the test thread instead of
// through a MeasurementRunner.
const MeasurementControl kNoSettle{nullptr, 0, {}};

// Waits on the test thread for what the measuring thread reports.
class MeasurementWatch {
public:
    // Both lambdas capture this, so the watch has to outlive the measurement that holds them. As a
    // fixture member it is destroyed after the runner, which is a local of the test body.
    MeasurementCallbacks Callbacks()
    {
        return {[this](const MeasurementProgress& round) {
                    std::lock_guard guard(lock_);
                    rounds_.push_back(round);
                    changed_.notify_all();
                },
                [this](const MeasurementOutcome& outcome) {
                    std::lock_guard guard(lock_);
                    outcomes_.push_back(outcome);
                    changed_.notify_all();
                }};
    }
    // Returns false when the rounds have not arrived after 20 seconds, so a stuck measurement
    // fails the test instead of hanging it. The test is "at least", because further rounds can be
    // added before the waiting thread wakes.
    bool WaitForRounds(std::size_t count)
    {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return rounds_.size() >= count; });
    }
    // Hands out a copy made under the lock, since the measuring thread may still be appending
    // while the test looks at the rounds.
    std::vector<MeasurementProgress> Rounds()
    {
        std::lock_guard guard(lock_);
        return rounds_;
    }
    std::vector<MeasurementOutcome> Outcomes()
    {
        std::lock_guard guard(lock_);
        return outcomes_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<MeasurementProgress> rounds_;
    std::vector<MeasurementOutcome> outcomes_;
};

// Keeps the order of sending, and a repeated try counts again. Byte 4 of a '2' frame carries the
// tune value, so such frames must be at least five bytes long.
std::vector<int> TuneValuesSent(const std::vector<radiosim::Bytes>& frames)
{
    std::vector<int> tunes;
    for (const radiosim::Bytes& frame : frames)
        if (frame[0] == '2')
            tunes.push_back(frame[4]);
    return tunes;
}

std::size_t FramesOf(const std::vector<radiosim::Bytes>& frames, std::uint8_t command)
{
    return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(),
                                                  [&](const radiosim::Bytes& f) { return f[0] == command; }));
}

TEST(AutoTuneSweep, KeepsTheFirstHighestReadingAndStopsTenBelowIt)
{
    struct SweepCase {
        const char* name;
        std::vector<int> rssi;
        int tune;
        int rssiKept;
        int lastTuneSent;
    };
    // In the first case 31 is only 9 below the best of 40, so the sweep goes on and stops at 30,
    // tune 4. In the third, 9 followed by 0 is a drop of 9, which does not stop it; 12 at tune 4
    // becomes the best and the 2 at tune 5 is exactly 10 below.
    const SweepCase cases[] = {
        {"stops at the reading 10 below the best", {10, 40, 35, 31, 30}, 1, 40, 4},
        {"a tie keeps the lower tune", {5, 50, 50, 45, 40}, 1, 50, 4},
        {"below 10 the rule cannot fire", {9, 0, 0, 0, 12, 2}, 4, 12, 5},
        {"all readings 0 run to 255", {}, 0, 0, 255},
    };
    for (const SweepCase& sweep : cases) {
        SCOPED_TRACE(sweep.name);
        ScriptedRssiLink link(sweep.rssi);
        // The 3s are leftovers the sweep must overwrite; no case expects a 3, so one left in place
        // would show. The start value 77 must come through unchanged.
        AutoTuneResult result{77, 3, 3};
        EXPECT_EQ(AutoTuneSweep(link, result, kNoSettle), MeasurementEnd::Completed);
        EXPECT_EQ(result.tune, sweep.tune);
        EXPECT_EQ(result.rssi, sweep.rssiKept);
        EXPECT_EQ(result.startValue, 77);
        ASSERT_FALSE(link.tunes.empty());
        EXPECT_EQ(link.tunes.front(), 0);
        // The last value sent is where the sweep stopped, not the best one: in the first case 4 is
        // sent last although tune 1 is kept. The sweep itself does not set the radio back to the
        // best tune.
        EXPECT_EQ(link.tunes.back(), sweep.lastTuneSent);
        EXPECT_EQ(link.tunes.size(), static_cast<std::size_t>(sweep.lastTuneSent + 1));
    }
}

TEST(SampleMeterTrimmedMean, DropsTheHighestAndLowestSample)
{
    struct FixedSamplesLink : RDComCommandRetry {
        FixedSamplesLink() : RDComCommandRetry("", 0) {}
        bool ReadMeterRetry(MeterReading& reading) override
        {
            // Counting before the values are chosen numbers the samples from 1, so the 0 and the
            // 255 come as samples 19 and 20.
            ++reads;
            reading = {};
            // Byte 1: 100 eighteen times, then 0 and 255. Byte 2: 1..20, whose trimmed sum is 2+..+19.
            reading[kMeterNoiseByte] = static_cast<std::uint8_t>(reads == 19 ? 0 : reads == 20 ? 255 : 100);
            reading[kMeterRssiByte] = static_cast<std::uint8_t>(reads);
            return true;
        }
        int reads = 0;
    } link;
    const int bytes[] = {kMeterNoiseByte, kMeterRssiByte};

    const TrimmedMeanResult result = SampleMeterTrimmedMean(link, bytes, kNoSettle);

    EXPECT_EQ(result.end, MeasurementEnd::Completed);
    // Each byte is trimmed by itself, and the means come in the order the bytes were asked for.
    // Untrimmed, the noise mean would be 2055 / 20 = 102 instead of 100. The RSSI mean is 10.5,
    // which integer division cuts to 10.
    EXPECT_EQ(result.means, (std::vector<int>{100, 189 / 18}));
    // One read serves both bytes; sampling them separately would double the count.
    EXPECT_EQ(link.reads, kTrimmedMeanSamples);
}

class MeasurementOnRadio : public SimulatedLink {
protected:
    ScopedTestHooks hooks;
    MeasurementWatch watch;
};

TEST_F(MeasurementOnRadio, SweepConvergesOnTheRadiosPeak)
{
    radio->SetRxTunePeak(7, 9);
    ASSERT_TRUE(link->SelectChannelNumberRetry(7));
    // Drops the channel selection from the record, so that frame 0 below is the first one the
    // sweep sent.
    radio->ClearReceivedFrames();

    MeasurementRunner runner(*link, 0);
    ASSERT_TRUE(runner.StartSweep(42, watch.Callbacks()));
    runner.Wait();

    ASSERT_EQ(watch.Outcomes().size(), 1u);
    // The element is copied because Outcomes() returns a temporary; a reference to its front would
    // dangle after this statement.
    const MeasurementOutcome outcome = watch.Outcomes().front();
    EXPECT_EQ(outcome.end, MeasurementEnd::Completed);
    EXPECT_EQ(outcome.tune.startValue, 42);
    EXPECT_EQ(outcome.tune.tune, 9);
    EXPECT_EQ(outcome.tune.rssi, radiosim::kPeakRssi);
    // The transmitter goes off first; the sweep stops two steps past the peak.
    const auto frames = radio->ReceivedFrames();
    EXPECT_EQ(FrameAt(frames, 0), (radiosim::Bytes{0x35, 0x00, 0x01, 0x36}));
    EXPECT_EQ(LastFrame(TuneValuesSent(frames)), 11);
    const std::vector<MeasurementProgress> rounds = watch.Rounds();
    // Sweep rounds are numbered from 0 and match the tune value: tunes 0 to 11 make twelve rounds,
    // the last being round 11.
    ASSERT_EQ(rounds.size(), 12u);
    EXPECT_EQ(rounds.back().round, 11);
    EXPECT_EQ(rounds.back().best, radiosim::kPeakRssi);
    EXPECT_EQ(rounds.back().reading[kMeterRssiByte], radiosim::kPeakRssi - 2 * radiosim::kRssiSlope);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(MeasurementOnRadio, CancelStopsTheSweepWithinOneRound)
{
    // A peak this high up the range keeps the sweep from ending by itself before the cancel.
    radio->SetRxTunePeak(0, 250);
    MeasurementRunner runner(*link); // the real 50 ms pause, so the cancel lands mid-sweep
    ASSERT_TRUE(runner.StartSweep(0, watch.Callbacks()));
    ASSERT_TRUE(watch.WaitForRounds(3));
    runner.Cancel();
    // Counted after Cancel(), so a round reported in between is included. One further tune value
    // may already have been sent without its round being reported, hence the + 1 below.
    const std::size_t roundsAtCancel = watch.Rounds().size();
    runner.Wait();

    ASSERT_EQ(watch.Outcomes().size(), 1u);
    EXPECT_EQ(watch.Outcomes().front().end, MeasurementEnd::Cancelled);
    EXPECT_LE(TuneValuesSent(radio->ReceivedFrames()).size(), roundsAtCancel + 1);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(MeasurementOnRadio, SweepFailuresShowTheirMessage)
{
    struct FailureCase {
        std::uint8_t command;
        int tries;
        int message;
    };
    // The counts match the tries each command gets, so a case uses up its own faults. Leftovers
    // would make a later case fail at the wrong command, as each sweep begins with '5' again.
    const FailureCase failures[] = {
        {'5', 10, kMsgCmdRequestError}, {'2', 3, kMsgTuneSetError}, {'1', 3, kMsgCmdRequestError}};
    for (const FailureCase& failure : failures) {
        SCOPED_TRACE(failure.command);
        hooks.messages.clear();
        radio->InjectFault(failure.command, radiosim::Fault::Nak, failure.tries); // every try of one command
        AutoTuneResult result;
        EXPECT_EQ(AutoTuneSweep(*link, result, kNoSettle), MeasurementEnd::Failed);
        ASSERT_EQ(hooks.messages.size(), 1u);
        EXPECT_EQ(hooks.messages[0].stringId, failure.message);
        EXPECT_EQ(hooks.messages[0].flags, kMbOk | kMbIconWarning | kMbCaptionError);
    }
}

TEST_F(MeasurementOnRadio, TrimmedMeanOfTheRadiosReadings)
{
    std::vector<radiosim::MeterBytes> script(kTrimmedMeanSamples,
                                             radiosim::MeterBytes{7, 100, 60, 0, 0, 0, 0});
    script[18] = {7, 0, 61, 0, 0, 0, 0};
    // The RSSI values are eighteen 60s, a 61 and a 62. Dropping one 60 and the 62 leaves 1081 /
    // 18, which is cut to 60.
    script[19] = {7, 255, 62, 0, 0, 0, 0};
    radio->ScriptMeterReadings(script);

    MeasurementRunner runner(*link, 0);
    ASSERT_TRUE(runner.StartTrimmedMean({kMeterNoiseByte, kMeterRssiByte}, watch.Callbacks()));
    runner.Wait();

    ASSERT_EQ(watch.Outcomes().size(), 1u);
    EXPECT_EQ(watch.Outcomes().front().end, MeasurementEnd::Completed);
    EXPECT_EQ(watch.Outcomes().front().means, (std::vector<int>{100, 60}));
    ASSERT_EQ(watch.Rounds().size(), 20u);
    // Unlike the sweep, this measurement numbers its rounds from 1, and it reports no best value.
    EXPECT_EQ(watch.Rounds().back().round, 20);
    EXPECT_FALSE(watch.Rounds().back().best.has_value());
}

// A read that fails every try must not pass as a 0 sample: the measurement ends with 33059 and no result.
TEST_F(MeasurementOnRadio, FailedReadGivesNoResult)
{
    link->SetTimeouts(kShortReserveTimeouts); // each unanswered try sits out the reserve
    radio->SetNoiseReading(120);
    for (int frame = 5; frame <= 7; ++frame) // the three tries of the fifth sample
        radio->InjectFaultOnFrame('1', radiosim::Fault::NoAnswer, frame);

    MeasurementRunner runner(*link, 0);
    ASSERT_TRUE(runner.StartTrimmedMean({kMeterNoiseByte}, watch.Callbacks()));
    runner.Wait();

    ASSERT_EQ(watch.Outcomes().size(), 1u);
    EXPECT_EQ(watch.Outcomes().front().end, MeasurementEnd::Failed);
    EXPECT_TRUE(watch.Outcomes().front().means.empty());
    // Only the four good samples are reported as rounds. With one frame each, plus three tries for
    // the fifth, the radio sees seven '1' frames.
    EXPECT_EQ(watch.Rounds().size(), 4u);
    EXPECT_EQ(FramesOf(radio->ReceivedFrames(), '1'), 7u); // no read after the failed one
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgCmdRequestError);
}

TEST_F(MeasurementOnRadio, OneMeasurementAtATime)
{
    MeasurementRunner runner(*link); // the real pause keeps the first one running
    ASSERT_TRUE(runner.StartTrimmedMean({kMeterBatteryByte}, watch.Callbacks()));
    EXPECT_FALSE(runner.StartSweep(0, {}));
    runner.Cancel();
    // Cancel() only asks for the end; the runner has to be waited for before it can accept the
    // next start.
    runner.Wait();
    EXPECT_EQ(watch.Outcomes().front().end, MeasurementEnd::Cancelled);
    EXPECT_TRUE(runner.StartTrimmedMean({kMeterBatteryByte}, {}));
}

} // namespace

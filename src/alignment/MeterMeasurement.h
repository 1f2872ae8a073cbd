#pragma once
// The two measurements that read the radio's meter many times in a row: the receiver's automatic tuning
// (sweep the tune value from 0 upwards, keep the one with the highest RSSI) and the 20-sample trimmed mean
// of the squelch and battery levels. Both run on whatever thread calls them, on the session's link, and
// look at a cancel flag between commands; MeasurementRunner runs them off the UI thread.
//
// A failed command shows its message through the message hook and ends the measurement with no result.

#include "alignment/AlignmentMessages.h"
#include "serial/RDComCommandRetry.h"

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Places of the meter reply's data bytes that the measurements use.
constexpr int kMeterBatteryByte = 0;
constexpr int kMeterNoiseByte = 1;
constexpr int kMeterRssiByte = 2;

constexpr int kMsgTuneSetError = 33060; // "Tune Set Error!"

// The pause between setting a value (or reading) and the next meter read, so the radio's reading settles.
constexpr int kMeterSettleMs = 50;
constexpr int kMaxTuneValue = 255;
// A sweep stops once a reading falls this far below the best so far.
constexpr int kSweepStopDrop = 10;
constexpr int kTrimmedMeanSamples = 20;

struct AutoTuneResult {
    int startValue = 0; // the row's value when the tuning started
    int tune = 0;       // the tune value of the highest RSSI
    int rssi = 0;       // that RSSI
};

enum class MeasurementEnd { Completed, Failed, Cancelled };

// One round of a measurement, as it happened.
struct MeasurementProgress {
    int round = 0;           // the tune value just tried, or the sample just taken (1-20)
    MeterReading reading{};  // the meter's answer in that round
    std::optional<int> best; // a sweep's highest RSSI so far; nothing for sampling
};

struct MeasurementControl {
    const std::atomic<bool>* cancel = nullptr; // set from any thread; read between commands
    int settleMs = kMeterSettleMs;
    // Called on the measuring thread after every round.
    std::function<void(const MeasurementProgress&)> progress;

    bool Cancelled() const { return cancel != nullptr && cancel->load(); }
    void Report(const MeasurementProgress& round) const
    {
        if (progress)
            progress(round);
    }
};

// Switches the transmitter off, then for tune = 0, 1, ... 255 sets the tune value, waits, and reads the
// RSSI: a higher reading becomes the result (a tie keeps the lower tune), and a reading at or below the
// best minus 10 ends the sweep. The result's tune and rssi start at 0 on every sweep. Failed: message
// 33059 (transmitter off, meter) or 33060 (tune value) was shown.
MeasurementEnd AutoTuneSweep(RDComCommandRetry& link, AutoTuneResult& result,
                             const MeasurementControl& control = {});

// Reads the meter 20 times, 50 ms apart, and gives for each of the meter bytes named the mean of its
// samples without the highest and the lowest, rounded toward zero. A failed read ends the measurement at
// once with message 33059 and no result: a missing sample must not pass as a reading of 0.
struct TrimmedMeanResult {
    MeasurementEnd end = MeasurementEnd::Failed;
    std::vector<int> means; // one per byte named, in that order; empty unless Completed
};
TrimmedMeanResult SampleMeterTrimmedMean(RDComCommandRetry& link, std::span<const int> meterBytes,
                                         const MeasurementControl& control = {});

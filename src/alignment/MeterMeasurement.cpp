#include "alignment/MeterMeasurement.h"

#include "core/CoreHooks.h"
#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"

#include <algorithm>

namespace {

constexpr const char* kMeterMeasurementSourceUnit = ".\\alignment\\MeterMeasurement";

MeasurementEnd FailWith(int stringId)
{
    ShowAlignmentFailure(stringId);
    return MeasurementEnd::Failed;
}

// The running sum, lowest and highest sample of one meter byte.
struct SampleTally {
    int sum = 0;
    int lowest = 255;
    int highest = 0;

    void Add(int value)
    {
        sum += value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    int TrimmedMean(int samples) const { return (sum - highest - lowest) / (samples - 2); }
};

} // namespace

MeasurementEnd AutoTuneSweep(RDComCommandRetry& link, AutoTuneResult& result,
                             const MeasurementControl& control)
{
    result.tune = 0;
    result.rssi = 0;
    if (control.Cancelled())
        return MeasurementEnd::Cancelled;
    if (!link.TransmitOffRetry())
        return FailWith(kMsgCmdRequestError);
    int best = 0;
    for (int tune = 0; tune <= kMaxTuneValue; ++tune) {
        if (control.Cancelled())
            return MeasurementEnd::Cancelled;
        if (!link.SetAdjustLevelsRetry(0, tune))
            return FailWith(kMsgTuneSetError);
        DelayMilliseconds(control.settleMs);
        if (control.Cancelled())
            return MeasurementEnd::Cancelled;
        MeterReading reading{};
        if (!link.ReadMeterRetry(reading))
            return FailWith(kMsgCmdRequestError);
        const int rssi = reading[kMeterRssiByte];
        HLOG_PRINT(0, kLogDebug1, kMeterMeasurementSourceUnit, "AutoTuneSweep", "tune = %d, rssi = %d", tune,
                   rssi);
        if (rssi > best) {
            best = rssi;
            result.tune = tune;
            result.rssi = rssi;
        }
        control.Report({tune, reading, best});
        if (rssi <= best - kSweepStopDrop)
            break;
    }
    return MeasurementEnd::Completed;
}

TrimmedMeanResult SampleMeterTrimmedMean(RDComCommandRetry& link, std::span<const int> meterBytes,
                                         const MeasurementControl& control)
{
    std::vector<SampleTally> tallies(meterBytes.size());
    for (int sample = 1; sample <= kTrimmedMeanSamples; ++sample) {
        if (control.Cancelled())
            return {MeasurementEnd::Cancelled, {}};
        MeterReading reading{};
        if (!link.ReadMeterRetry(reading))
            return {FailWith(kMsgCmdRequestError), {}};
        for (std::size_t i = 0; i < meterBytes.size(); ++i)
            tallies[i].Add(reading[static_cast<std::size_t>(meterBytes[i])]);
        control.Report({sample, reading, std::nullopt});
        DelayMilliseconds(control.settleMs);
    }
    TrimmedMeanResult result{MeasurementEnd::Completed, {}};
    for (const SampleTally& tally : tallies)
        result.means.push_back(tally.TrimmedMean(kTrimmedMeanSamples));
    return result;
}

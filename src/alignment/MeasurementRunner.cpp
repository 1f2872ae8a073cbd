#include "alignment/MeasurementRunner.h"

#include <utility>

MeasurementRunner::MeasurementRunner(RDComCommandRetry& link, int settleMs) : link_(link), settleMs_(settleMs)
{
}

MeasurementRunner::~MeasurementRunner()
{
    Cancel();
    Wait();
}

void MeasurementRunner::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

bool MeasurementRunner::StartSweep(int startValue, MeasurementCallbacks callbacks)
{
    return Start(
        [this, startValue](const MeasurementControl& control) {
            MeasurementOutcome outcome;
            outcome.tune.startValue = startValue;
            outcome.end = AutoTuneSweep(link_, outcome.tune, control);
            return outcome;
        },
        std::move(callbacks));
}

bool MeasurementRunner::StartTrimmedMean(std::vector<int> meterBytes, MeasurementCallbacks callbacks)
{
    return Start(
        [this, bytes = std::move(meterBytes)](const MeasurementControl& control) {
            TrimmedMeanResult sampled = SampleMeterTrimmedMean(link_, bytes, control);
            MeasurementOutcome outcome;
            outcome.end = sampled.end;
            outcome.means = std::move(sampled.means);
            return outcome;
        },
        std::move(callbacks));
}

bool MeasurementRunner::Start(std::function<MeasurementOutcome(const MeasurementControl&)> measure,
                              MeasurementCallbacks callbacks)
{
    if (running_.exchange(true))
        return false;
    Wait(); // the previous run has reported its end; its thread is all but gone
    cancel_.store(false);
    thread_ = std::thread([this, measure = std::move(measure), callbacks = std::move(callbacks)] {
        const MeasurementControl control{&cancel_, settleMs_, callbacks.progress};
        const MeasurementOutcome outcome = measure(control);
        if (callbacks.finished)
            callbacks.finished(outcome);
        running_.store(false);
    });
    return true;
}

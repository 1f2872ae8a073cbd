#pragma once
// Runs an automatic tuning sweep or a 20-sample meter measurement on a thread of its own, over the alignment
// session's link, so the page stays responsive while the radio is measured: it repaints the round, the
// last reading and the best so far, keeps OK disabled and Cancel enabled. Nothing else may use the link
// until the measurement has ended.
//
// The callbacks run on the measuring thread; a window posts what they carry to its own thread. `finished`
// is the run's last call, also after Cancel. A failed command's message goes through the message hook
// from the measuring thread (the program's hook shows it on the UI thread and waits for the answer), so
// the UI thread must keep handling events until `finished` arrives: it never blocks on Wait() while a
// measurement may still be running. Neither callback may destroy the runner or start another measurement
// (a start from `finished` is refused: the run has not ended yet).

#include "alignment/MeterMeasurement.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

struct MeasurementOutcome {
    MeasurementEnd end = MeasurementEnd::Failed;
    AutoTuneResult tune;    // a sweep's result, meaningful when Completed
    std::vector<int> means; // a sampling's means, one per meter byte asked for; empty unless Completed
};

struct MeasurementCallbacks {
    std::function<void(const MeasurementProgress&)> progress; // after every round
    std::function<void(const MeasurementOutcome&)> finished;  // once, at the end
};

class MeasurementRunner {
public:
    explicit MeasurementRunner(RDComCommandRetry& link, int settleMs = kMeterSettleMs);
    // Cancels a running measurement and waits for it.
    ~MeasurementRunner();
    MeasurementRunner(const MeasurementRunner&) = delete;
    MeasurementRunner& operator=(const MeasurementRunner&) = delete;

    // Start a measurement; false, and nothing started, while another one runs.
    bool StartSweep(int startValue, MeasurementCallbacks callbacks);
    bool StartTrimmedMean(std::vector<int> meterBytes, MeasurementCallbacks callbacks);

    // Any thread: the measurement stops after the command in progress and ends Cancelled.
    void Cancel() { cancel_.store(true); }
    // True from a start until the finished callback has returned.
    bool IsRunning() const { return running_.load(); }
    // Waits for the measuring thread to end.
    void Wait();

private:
    bool Start(std::function<MeasurementOutcome(const MeasurementControl&)> measure,
               MeasurementCallbacks callbacks);

    RDComCommandRetry& link_;
    int settleMs_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

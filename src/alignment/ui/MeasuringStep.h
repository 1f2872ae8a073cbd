#pragma once
// What the receiver pages' measuring steps share: the step template (dialog 238: the signal generator's
// settings, then the measurement's round, last reading and best so far), the result template (dialog 231:
// current value and new value), and the measurement itself, run on the session link off the UI thread
// with its rounds and its end handed back to the window's thread.

#include "alignment/MeasurementRunner.h"
#include "alignment/SgSettings.h"
#include "platform/ui/TableDialog.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

constexpr int kMeasuringStepDialog = 238;
constexpr int kResultStepDialog = 231;

// The measuring step's controls.
constexpr int kIdcStepChannel = 1149;
constexpr int kIdcStepFrequency = 1150;
constexpr int kIdcStepCaptionFirst = 2001; // "Deviation", "Modulation", "RF Level"
constexpr int kIdcStepValueFirst = 2801;   // their values
constexpr int kIdcStepRfLevel = kIdcStepValueFirst + 2;
// The measurement's readouts and their captions.
constexpr int kIdcMeasureRound = 3301;
constexpr int kIdcMeasureLast = 3302;
constexpr int kIdcMeasureBest = 3303;
constexpr int kIdcMeasureRoundCaption = 3311;
constexpr int kIdcMeasureLastCaption = 3312;
constexpr int kIdcMeasureBestCaption = 3313;

// The result step's controls.
constexpr int kIdcResultHeading = 3201;
constexpr int kIdcResultQuestion = 3203;
constexpr int kIdcResultCurrent = 2801;
constexpr int kIdcResultNew = 2802;

std::span<const ControlRow> MeasuringStepTable();
std::span<const ControlRow> ResultStepTable();

// The step's frequency field: the channel's receive frequency "%.5f" and the word "MHz".
void ShowStepFrequency(ControlPane& controls, const Byte* image, int channel);
// The generator settings of a table, with the RF level rewritten in the unit chosen in the Alignment menu
// (the reference level at the getter index).
void ShowSgSettings(ControlPane& controls, std::span<const SgSettingRow> rows, int rfLevelId,
                    int levelGetterIndex, const Byte* image);
// OK of the pages and their steps acts only while the button itself has the focus.
bool OkHasFocus(TableDialog& dialog);

// One measurement at a time for a window. Without a session link the start shows 33059 and nothing runs.
class WindowMeasurement {
public:
    using Progress = std::function<void(const MeasurementProgress&)>;
    using Finished = std::function<void(const MeasurementOutcome&)>;

    // The callbacks run on the window's thread; none arrives once the window is gone.
    explicit WindowMeasurement(QObject* window) : window_(window) {}

    bool StartSweep(int startValue, Progress progress, Finished finished);
    bool StartTrimmedMean(std::vector<int> meterBytes, Progress progress, Finished finished);
    // From a start until its end has been handed over.
    bool IsRunning() const { return busy_; }
    // A running measurement stops after the command in progress and its end arrives as Cancelled; false
    // when none runs (the window's Cancel then ends it at once).
    bool Cancel();

private:
    MeasurementCallbacks Posting(Progress progress, Finished finished);
    bool MakeRunner();

    QObject* window_;
    std::unique_ptr<MeasurementRunner> runner_; // cancelled and waited for when the window goes
    bool busy_ = false;
};

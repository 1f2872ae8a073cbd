/*
 * Supplies what the receiver pages' steps have in common: two control tables, the texts for
 * frequency and generator settings, and WindowMeasurement, which ties a measurement to a window. A
 * start builds a fresh runner on the session link and wraps the window's callbacks so that they
 * are queued to the window's thread. The flag busy_ is set by the start and cleared by the queued
 * end; it refuses a second start and tells Cancel whether there is anything to stop.
 */
#include "alignment/ui/MeasuringStep.h"

#include "alignment/ui/TuningControls.h"

#include "alignment/AlignmentIds.h"
#include "alignment/FieldStrength.h"
#include "channel/PllFrequency.h"
#include "core/CoreHooks.h"
#include "serial/AlignmentSession.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"

#include <QMetaObject>

#include <cstdio>
#include <utility>

namespace {

// Caption and value ids run on from their bases in the order deviation, modulation, RF level, so
// the RF level's value is 2801 + 2 = 2803, the same id as kIdcStepRfLevel. The measurement
// captions are those of the sweep; the squelch step replaces two and hides the third.
const ControlRow kMeasuringStepTable[] = {
    {kStaticControlId, ControlKind::Label, "Setting Your SG as followings!", 0, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "CH", 1, 0, kNoGroup},
    {kIdcStepChannel, ControlKind::Label, "", 1, 1, kNoGroup},
    {kIdcStepFrequency, ControlKind::Label, "", 1, 2, kNoGroup},
    {kIdcStepCaptionFirst, ControlKind::Label, "Deviation", 2, 0, kNoGroup},
    {kIdcStepValueFirst, ControlKind::Label, "", 2, 1, kNoGroup},
    {kIdcStepCaptionFirst + 1, ControlKind::Label, "Modulation", 3, 0, kNoGroup},
    {kIdcStepValueFirst + 1, ControlKind::Label, "", 3, 1, kNoGroup},
    {kIdcStepCaptionFirst + 2, ControlKind::Label, "RF Level", 4, 0, kNoGroup},
    {kIdcStepValueFirst + 2, ControlKind::Label, "", 4, 1, kNoGroup},
    {kIdcMeasureRoundCaption, ControlKind::Label, "Tune", 5, 0, kNoGroup},
    {kIdcMeasureRound, ControlKind::Label, "", 5, 1, kNoGroup},
    {kIdcMeasureLastCaption, ControlKind::Label, "RSSI", 6, 0, kNoGroup},
    {kIdcMeasureLast, ControlKind::Label, "", 6, 1, kNoGroup},
    {kIdcMeasureBestCaption, ControlKind::Label, "Best", 7, 0, kNoGroup},
    {kIdcMeasureBest, ControlKind::Label, "", 7, 1, kNoGroup},
    {kIdcHelp, ControlKind::PushButton, "Help", 8, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 8, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 8, 2, kNoGroup},
};

const ControlRow kResultStepTable[] = {
    {kIdcResultHeading, ControlKind::Label, "", 0, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Current", 1, 0, kNoGroup},
    {kIdcResultCurrent, ControlKind::Label, "", 1, 1, kNoGroup},
    {kStaticControlId, ControlKind::Label, "New", 2, 0, kNoGroup},
    {kIdcResultNew, ControlKind::Label, "", 2, 1, kNoGroup},
    {kIdcResultQuestion, ControlKind::Label, "", 3, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 4, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 4, 1, kNoGroup},
    {kIdcHelp, ControlKind::PushButton, "Help", 4, 2, kNoGroup},
};

} // namespace

std::span<const ControlRow> MeasuringStepTable()
{
    return kMeasuringStepTable;
}

std::span<const ControlRow> ResultStepTable()
{
    return kResultStepTable;
}

void ShowStepFrequency(ControlPane& controls, const Byte* image, int channel)
{
    // Five decimals of a megahertz resolve 10 Hz: a channel at 450.0125 MHz is shown as 450.01250.
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", GetChannelFrequencyMHz(image, channel, kRx));
    controls.SetDlgItemText(kIdcStepFrequency, std::string(text) + " " + TranslateFixedText("MHz"));
}

void ShowSgSettings(ControlPane& controls, std::span<const SgSettingRow> rows, int rfLevelId,
                    int levelGetterIndex, const Byte* image)
{
    // The rows may fill the RF level's field too, so this loop has to run before the rewrite
    // below; afterwards it would put the table's text back.
    for (const SgSettingRow& row : rows)
        controls.SetDlgItemText(row.controlId, FormatSgSetting(row, image));
    const int unit = ReadProfileInt(kFieldStrengthSection, kFieldStrengthEntry, kUnitDbuvEmf);
    controls.SetDlgItemText(rfLevelId, FormatFieldStrengthText(unit, levelGetterIndex, image) + " " +
                                           GetFieldStrengthUnitText(unit));
}

bool OkHasFocus(TableDialog& dialog)
{
    return dialog.focusWidget() == dialog.Controls().GetWidget(kIdOk);
}

// --- WindowMeasurement ---

bool WindowMeasurement::MakeRunner()
{
    if (g_alignmentComm == nullptr) {
        ShowAlignmentFailure(kMsgCmdRequestError);
        return false;
    }
    // Replaces the runner of the previous measurement. Both starts check busy_ before they come
    // here, so the one destroyed has already ended.
    runner_ = std::make_unique<MeasurementRunner>(*g_alignmentComm);
    return true;
}

MeasurementCallbacks WindowMeasurement::Posting(Progress progress, Finished finished)
{
    MeasurementCallbacks callbacks;
    callbacks.progress = [this, progress = std::move(progress)](const MeasurementProgress& round) {
        // The callback and the round are copied into the queued call, because the measuring thread
        // goes on before the window handles it. With window_ as the context object, Qt drops calls
        // still queued when the window is destroyed.
        QMetaObject::invokeMethod(
            window_, [progress, round] { progress(round); }, Qt::QueuedConnection);
    };
    callbacks.finished = [this, finished = std::move(finished)](const MeasurementOutcome& outcome) {
        QMetaObject::invokeMethod(
            window_,
            [this, finished, outcome] {
                runner_->Wait(); // the measuring thread has made its last call
                // Cleared before the window's handler runs, so that the handler already sees
                // IsRunning() as false and may start again or open a dialog.
                busy_ = false;
                finished(outcome);
            },
            Qt::QueuedConnection);
    };
    return callbacks;
}

bool WindowMeasurement::StartSweep(int startValue, Progress progress, Finished finished)
{
    if (busy_ || !MakeRunner())
        return false;
    // The end cannot clear busy_ before this assignment: it is queued to the window's thread,
    // which is still busy with this call.
    busy_ = runner_->StartSweep(startValue, Posting(std::move(progress), std::move(finished)));
    return busy_;
}

bool WindowMeasurement::StartTrimmedMean(std::vector<int> meterBytes, Progress progress, Finished finished)
{
    if (busy_ || !MakeRunner())
        return false;
    busy_ =
        runner_->StartTrimmedMean(std::move(meterBytes), Posting(std::move(progress), std::move(finished)));
    return busy_;
}

bool WindowMeasurement::Cancel()
{
    // busy_ stays true until the queued end has run. A Cancel pressed just after the last reading
    // therefore still returns true, and the window waits for the end already on its way.
    if (!busy_)
        return false;
    runner_->Cancel();
    return true;
}

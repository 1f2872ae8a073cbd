/*
 * Tunes the receiver's sensitivity for a channel row by an automatic sweep. A row's button sends
 * live commands to the radio and opens the sweep step, which on completion opens the result step
 * to ask whether the new value is wanted. One AutoTuneResult, owned by OnRowButton, links them:
 * the page sets the start value, the sweep step fills in the tune through a reference, and the
 * result step reads both. The row changes only when kIdOk comes back through both dialogs.
 */
#include "alignment/ui/RxTunePages.h"

#include "alignment/RxTuneMember.h"
#include "share/ui/PageSupport.h"

namespace {

constexpr int kRxTuneFormId = 284;
constexpr int kAutoTuneFormId = 293;
constexpr int kAutoTuneResultFormId = 307;
// The RX tune level is the first reference level of the receiver pages.
constexpr int kRxTuneLevelGetter = 0;

constexpr ControlText kRxTuneTexts[] = {{kIdcReadoutCaption, "RSSI"}};

} // namespace

// --- The page ---

CCHBaseRXTune1::CCHBaseRXTune1(Byte* image, QWidget* parent)
    : ChannelRowPage(image, RxTuneMember(),
                     {kTemplateRxTune, "RX Sensitivity Alignment", kRxTuneFormId, kRxTuneTexts}, parent)
{
}

void CCHBaseRXTune1::InitPageControls()
{
    ControlPane& controls = Controls();
    // On this page the row buttons start the automatic tuning, hence the caption.
    for (int n = 0; n < kChannelRowCount; ++n)
        controls.SetDlgItemText(kIdcRowPtt + n, "Auto");
    // The noise reading is taken along but not shown.
    controls.ShowDlgItem(kIdcTargetCaption, false);
    controls.ShowDlgItem(kIdcTargetValue, false);
}

void CCHBaseRXTune1::OnPageOpened()
{
    ShowSgSettings(Controls(), RxTunePageSgRows(), kIdcSgRfLevel, kRxTuneLevelGetter, Image());
}

void CCHBaseRXTune1::OnMeterReading(const MeterReading& reading)
{
    // The noise goes into a field that InitPageControls has hidden, so only the RSSI readout needs
    // to be drawn at once.
    Controls().SetDlgItemText(kIdcTargetValue, std::to_string(reading[kRxTuneNoiseByte]));
    Controls().SetDlgItemText(kIdcReadoutValue, std::to_string(reading[kRxTuneRssiByte]));
    Controls().GetWidget(kIdcReadoutValue)->repaint();
}

void CCHBaseRXTune1::OnRowButton(int row)
{
    AutoTuneResult result;
    // The sweep starts from the row's present value, which the result step later shows as the
    // current one.
    result.startValue = Model().Value(row);
    if (!SendLiveCommands(kRxTuneAutoFlags, row))
        return;
    // The step keeps a reference to result, so result is declared first and outlives it.
    CCHBaseRXTune2 step(Image(), Model().ChannelOfRow(row), result, this);
    // result.tune is filled in only by a completed sweep, so it is read only after kIdOk; any
    // other answer leaves the row as it was.
    if (step.DoModal() == kIdOk)
        SetRowValueAsEntered(result.tune, row);
}

// --- The Auto Tuning step ---

CCHBaseRXTune2::CCHBaseRXTune2(Byte* image, int channel, AutoTuneResult& result, QWidget* parent)
    : TableDialog(kMeasuringStepDialog, MeasuringStepTable(), EnterKey::IsOk, parent), image_(image),
      channel_(channel), result_(result), measurement_(this)
{
}

// A measurement still running is cancelled and waited for by the runner.
CCHBaseRXTune2::~CCHBaseRXTune2() = default;

int CCHBaseRXTune2::HelpFormId() const
{
    return kAutoTuneFormId;
}

void CCHBaseRXTune2::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcHelp && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kAutoTuneFormId, 0);
}

void CCHBaseRXTune2::OnInitDialog()
{
    ControlPane& controls = Controls();
    setWindowTitle("Auto Tuning");
    LocalizeDialog(*this, MeasuringStepTable(), kAutoTuneFormId, 0);
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    // Channels are shown from 1 within groups of sixteen: channel 0 shows 1, channel 15 shows 16
    // and channel 16 shows 1 again.
    controls.SetDlgItemText(kIdcStepChannel, std::to_string(channel_ % 16 + 1));
    ShowStepFrequency(controls, image_, channel_);
    ShowSgSettings(controls, AutoTuneStepSgRows(), kIdcStepRfLevel, kRxTuneLevelGetter, image_);
}

void CCHBaseRXTune2::OnOK()
{
    if (!OkHasFocus(*this) || IsMeasuring())
        return;
    Controls().EnableDlgItem(kIdOk, false);
    Controls().GetWidget(kIdCancel)->setFocus();
    repaint();
    // If the start is refused OK comes back here, otherwise in OnSweepFinished.
    if (!measurement_.StartSweep(
            result_.startValue, [this](const MeasurementProgress& progress) { ShowProgress(progress); },
            [this](const MeasurementOutcome& outcome) { OnSweepFinished(outcome); }))
        Controls().EnableDlgItem(kIdOk, true);
}

void CCHBaseRXTune2::ShowProgress(const MeasurementProgress& progress)
{
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcMeasureRound, std::to_string(progress.round));
    controls.SetDlgItemText(kIdcMeasureLast, std::to_string(progress.reading[kMeterRssiByte]));
    // As long as the sweep has no best value the field stays blank, which keeps "none yet" apart
    // from a best of 0.
    controls.SetDlgItemText(kIdcMeasureBest, progress.best ? std::to_string(*progress.best) : "");
    for (int id : {kIdcMeasureRound, kIdcMeasureLast, kIdcMeasureBest})
        controls.GetWidget(id)->repaint();
}

void CCHBaseRXTune2::OnSweepFinished(const MeasurementOutcome& outcome)
{
    Controls().EnableDlgItem(kIdOk, true);
    switch (outcome.end) {
    case MeasurementEnd::Failed:
        return; // its message was shown; the step stays open for another try
    case MeasurementEnd::Cancelled:
        EndDialog(kIdCancel);
        return;
    case MeasurementEnd::Completed:
        break;
    }
    // Written through the reference into the page's own result, before the result step opens and
    // reads the tune from it. Failed and cancelled sweeps return above and leave the result alone.
    result_.tune = outcome.tune.tune;
    result_.rssi = outcome.tune.rssi;
    CCHBaseRXTune3 resultStep(result_, this);
    // The result step's answer becomes this step's answer, so a declined result reaches
    // OnRowButton as a cancel.
    EndDialog(resultStep.DoModal() == kIdOk ? kIdOk : kIdCancel);
}

// Cancel while the sweep runs stops it; the step ends once the sweep has.
void CCHBaseRXTune2::OnCancel()
{
    // While the sweep runs the dialog must stay open, as OnSweepFinished closes it; with nothing
    // running it closes here.
    if (!measurement_.Cancel())
        EndDialog(kIdCancel);
}

// --- The result step ---

CCHBaseRXTune3::CCHBaseRXTune3(const AutoTuneResult& result, QWidget* parent)
    : TableDialog(kResultStepDialog, ResultStepTable(), EnterKey::IsOk, parent), result_(result)
{
}

int CCHBaseRXTune3::HelpFormId() const
{
    return kAutoTuneResultFormId;
}

void CCHBaseRXTune3::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcHelp && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kAutoTuneResultFormId, 0);
}

void CCHBaseRXTune3::OnInitDialog()
{
    ControlPane& controls = Controls();
    setWindowTitle("Auto Tuning");
    controls.SetDlgItemText(kIdcResultHeading, "Auto Tuning is completed.");
    controls.SetDlgItemText(kIdcResultQuestion, "Do you change the Alignment Data to Result?");
    LocalizeDialog(*this, ResultStepTable(), kAutoTuneResultFormId, 0);
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    controls.SetDlgItemText(kIdcResultCurrent, std::to_string(result_.startValue));
    controls.SetDlgItemText(kIdcResultNew, std::to_string(result_.tune));
}

// Stores nothing itself; the page enters the tune into the row once both dialogs have closed.
void CCHBaseRXTune3::OnOK()
{
    if (OkHasFocus(*this))
        EndDialog(kIdOk);
}

std::unique_ptr<TableDialog> CreateCCHBaseRXTune1(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseRXTune1>(request.image, parent);
}

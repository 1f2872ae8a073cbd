#include "alignment/ui/RxTunePages.h"

#include "alignment/FieldStrength.h"
#include "alignment/RxTuneMember.h"
#include "alignment/SgSettings.h"
#include "channel/PllFrequency.h"
#include "core/CoreHooks.h"
#include "serial/AlignmentOperations.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/PageSupport.h"

#include <QMetaObject>

#include <cstdio>

namespace {

constexpr int kRxTuneFormId = 284;
constexpr int kAutoTuneFormId = 293;
constexpr int kAutoTuneResultFormId = 307;
constexpr int kAutoTuneStepDialog = 238;
constexpr int kAutoTuneResultDialog = 231;

constexpr int kIdcStepChannel = 1149;
constexpr int kIdcStepFrequency = 1150;
constexpr int kIdcStepCaptionFirst = 2001;
constexpr int kIdcStepValueFirst = 2801;
constexpr int kIdcResultHeading = 3201;
constexpr int kIdcResultQuestion = 3203;
constexpr int kIdcResultCurrent = 2801;
constexpr int kIdcResultNew = 2802;

constexpr ControlText kRxTuneTexts[] = {{kIdcReadoutCaption, "RSSI"}};

std::string FrequencyText(double megahertz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", megahertz);
    return text;
}

// The generator settings of a step, with the RF level rewritten in the unit the menu chose.
void ShowSgSettings(ControlPane& controls, std::span<const SgSettingRow> rows, int rfLevelId,
                    const Byte* image)
{
    for (const SgSettingRow& row : rows)
        controls.SetDlgItemText(row.controlId, FormatSgSetting(row, image));
    const int unit = ReadProfileInt(kFieldStrengthSection, kFieldStrengthEntry, kUnitDbuvEmf);
    controls.SetDlgItemText(rfLevelId,
                            FormatFieldStrengthText(unit, 0, image) + " " + GetFieldStrengthUnitText(unit));
}

const ControlRow kAutoTuneStepTable[] = {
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
    {kStaticControlId, ControlKind::Label, "Tune", 5, 0, kNoGroup},
    {kIdcAutoTuneRound, ControlKind::Label, "", 5, 1, kNoGroup},
    {kStaticControlId, ControlKind::Label, "RSSI", 6, 0, kNoGroup},
    {kIdcAutoTuneLast, ControlKind::Label, "", 6, 1, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Best", 7, 0, kNoGroup},
    {kIdcAutoTuneBest, ControlKind::Label, "", 7, 1, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 8, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 8, 2, kNoGroup},
};

const ControlRow kAutoTuneResultTable[] = {
    {kIdcResultHeading, ControlKind::Label, "", 0, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Current", 1, 0, kNoGroup},
    {kIdcResultCurrent, ControlKind::Label, "", 1, 1, kNoGroup},
    {kStaticControlId, ControlKind::Label, "New", 2, 0, kNoGroup},
    {kIdcResultNew, ControlKind::Label, "", 2, 1, kNoGroup},
    {kIdcResultQuestion, ControlKind::Label, "", 3, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 4, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 4, 1, kNoGroup},
};

bool FocusIsOn(QWidget* dialog, ControlPane& controls, int id)
{
    return dialog->focusWidget() == controls.GetWidget(id);
}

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
    for (int n = 0; n < kChannelRowCount; ++n)
        controls.SetDlgItemText(kIdcRowPtt + n, "Auto");
    // The noise reading is taken along but not shown.
    controls.ShowDlgItem(kIdcTargetCaption, false);
    controls.ShowDlgItem(kIdcTargetValue, false);
}

void CCHBaseRXTune1::OnPageOpened()
{
    ShowSgSettings(Controls(), RxTunePageSgRows(), kIdcSgRfLevel, Image());
}

void CCHBaseRXTune1::OnMeterReading(const MeterReading& reading)
{
    Controls().SetDlgItemText(kIdcTargetValue, std::to_string(reading[kRxTuneNoiseByte]));
    Controls().SetDlgItemText(kIdcReadoutValue, std::to_string(reading[kRxTuneRssiByte]));
    Controls().GetWidget(kIdcReadoutValue)->repaint();
}

void CCHBaseRXTune1::OnRowButton(int row)
{
    AutoTuneResult result;
    result.startValue = Model().Value(row);
    if (!SendLiveCommands(kRxTuneAutoFlags, row))
        return;
    CCHBaseRXTune2 step(Image(), Model().ChannelOfRow(row), result, this);
    if (step.DoModal() == kIdOk)
        SetRowValueAsEntered(result.tune, row);
}

// --- The Auto Tuning step ---

CCHBaseRXTune2::CCHBaseRXTune2(Byte* image, int channel, AutoTuneResult& result, QWidget* parent)
    : TableDialog(kAutoTuneStepDialog, kAutoTuneStepTable, EnterKey::IsOk, parent), image_(image),
      channel_(channel), result_(result)
{
}

// A measurement still running is cancelled and waited for by the runner.
CCHBaseRXTune2::~CCHBaseRXTune2() = default;

void CCHBaseRXTune2::OnInitDialog()
{
    ControlPane& controls = Controls();
    setWindowTitle("Auto Tuning");
    LocalizeDialog(*this, kAutoTuneStepTable, kAutoTuneFormId, 0);
    controls.SetDlgItemText(kIdcStepChannel, std::to_string(channel_ % 16 + 1));
    controls.SetDlgItemText(kIdcStepFrequency, FrequencyText(GetChannelFrequencyMHz(image_, channel_, kRx)) +
                                                   " " + TranslateFixedText("MHz"));
    ShowSgSettings(controls, AutoTuneStepSgRows(), kIdcStepValueFirst + 2, image_);
}

void CCHBaseRXTune2::OnOK()
{
    if (!FocusIsOn(this, Controls(), kIdOk) || IsMeasuring())
        return;
    if (g_alignmentComm == nullptr) {
        ShowMessage(kMsgCmdRequestError, "", kMbOk | kMbIconWarning);
        return;
    }
    runner_ = std::make_unique<MeasurementRunner>(*g_alignmentComm);
    MeasurementCallbacks callbacks;
    callbacks.progress = [this](const MeasurementProgress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
    };
    callbacks.finished = [this](const MeasurementOutcome& outcome) {
        QMetaObject::invokeMethod(
            this, [this, outcome] { OnSweepFinished(outcome); }, Qt::QueuedConnection);
    };
    Controls().EnableDlgItem(kIdOk, false);
    Controls().GetWidget(kIdCancel)->setFocus();
    repaint();
    if (!runner_->StartSweep(result_.startValue, std::move(callbacks)))
        Controls().EnableDlgItem(kIdOk, true);
}

void CCHBaseRXTune2::ShowProgress(const MeasurementProgress& progress)
{
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcAutoTuneRound, std::to_string(progress.round));
    controls.SetDlgItemText(kIdcAutoTuneLast, std::to_string(progress.reading[kMeterRssiByte]));
    controls.SetDlgItemText(kIdcAutoTuneBest, progress.best ? std::to_string(*progress.best) : "");
    for (int id : {kIdcAutoTuneRound, kIdcAutoTuneLast, kIdcAutoTuneBest})
        controls.GetWidget(id)->repaint();
}

void CCHBaseRXTune2::OnSweepFinished(const MeasurementOutcome& outcome)
{
    runner_->Wait();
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
    result_.tune = outcome.tune.tune;
    result_.rssi = outcome.tune.rssi;
    CCHBaseRXTune3 resultStep(result_, this);
    EndDialog(resultStep.DoModal() == kIdOk ? kIdOk : kIdCancel);
}

// Cancel while the sweep runs stops it; the step ends once the sweep has.
void CCHBaseRXTune2::OnCancel()
{
    if (IsMeasuring()) {
        runner_->Cancel();
        return;
    }
    EndDialog(kIdCancel);
}

// --- The result step ---

CCHBaseRXTune3::CCHBaseRXTune3(const AutoTuneResult& result, QWidget* parent)
    : TableDialog(kAutoTuneResultDialog, kAutoTuneResultTable, EnterKey::IsOk, parent), result_(result)
{
}

void CCHBaseRXTune3::OnInitDialog()
{
    ControlPane& controls = Controls();
    setWindowTitle("Auto Tuning");
    controls.SetDlgItemText(kIdcResultHeading, "Auto Tuning is completed.");
    controls.SetDlgItemText(kIdcResultQuestion, "Do you change the Alignment Data to Result?");
    LocalizeDialog(*this, kAutoTuneResultTable, kAutoTuneResultFormId, 0);
    controls.SetDlgItemText(kIdcResultCurrent, std::to_string(result_.startValue));
    controls.SetDlgItemText(kIdcResultNew, std::to_string(result_.tune));
}

void CCHBaseRXTune3::OnOK()
{
    if (FocusIsOn(this, Controls(), kIdOk))
        EndDialog(kIdOk);
}

std::unique_ptr<TableDialog> CreateCCHBaseRXTune1(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseRXTune1>(request.image, parent);
}

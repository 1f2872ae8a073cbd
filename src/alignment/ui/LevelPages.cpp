/*
 * Measures the squelch and battery levels and stores them in a working image that the pages and
 * the squelch steps share through one pointer. On the squelch side a row's Start prepares a test
 * channel, a measuring step samples the meter, and a result step puts the confirmed level into the
 * image; the page's OK then writes the alignment area to the radio. The battery page samples on
 * itself and keeps its results only as label text until OK, after a confirmation, parses them into
 * the image and writes it. LevelDialog handles Help and passes the other clicks on to the page.
 */
#include "alignment/ui/LevelPages.h"

#include "alignment/AlignmentFormIds.h"
#include "alignment/ui/ChannelRowPage.h"
#include "image/AlignmentChecksums.h"
#include "serial/AlignmentSession.h"
#include "share/DecimalText.h"
#include "share/ui/PageSupport.h"

#include <QKeyEvent>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr int kSqlDialog = 233;
constexpr int kSqlFormId = 233;
constexpr int kBatteryDialog = 234;
constexpr int kBattery2Dialog = CCHBaseBattery2::kDialogId;
constexpr int kIdcHeading = 3201;
constexpr int kIdcVoltageInstruction = 1104;

// The squelch page: a heading line, then one line per level row.
std::vector<ControlRow> MakeSqlTable()
{
    std::vector<ControlRow> table = {
        {kStaticControlId, ControlKind::Label, "Current", 0, 1, kNoGroup},
        {kStaticControlId, ControlKind::Label, "Default", 0, 2, kNoGroup},
    };
    for (int n = 0; n < kSquelchLevelCount; ++n) {
        const int line = n + 1;
        table.push_back(
            {kStaticControlId, ControlKind::Label, SquelchLevelRows()[n].menuText, line, 0, kNoGroup});
        // The ids of a column are consecutive, one per row. The current fields start at 2801 and
        // the default fields at 2809, which leaves room for eight rows; the current field of a
        // ninth would take 2809, the id of the first default field.
        table.push_back({kIdcSqlCurrent + n, ControlKind::Label, "", line, 1, kNoGroup});
        table.push_back({kIdcSqlDefault + n, ControlKind::Label, "", line, 2, kNoGroup});
        table.push_back({kIdcLevelStart + n, ControlKind::PushButton, "Start", line, 3, kNoGroup});
    }
    const int buttonLine = kSquelchLevelCount + 1;
    table.push_back({kIdOk, ControlKind::PushButton, "OK", buttonLine, 1, kNoGroup});
    table.push_back({kIdCancel, ControlKind::PushButton, "Cancel", buttonLine, 2, kNoGroup});
    table.push_back({kIdcHelp, ControlKind::PushButton, "Help", buttonLine, 3, kNoGroup});
    return table;
}
// The dialogs take their table as a span, which does not own the rows, so the table lives at
// namespace scope and not inside a constructor.
const std::vector<ControlRow> kSqlTable = MakeSqlTable();

// The battery levels are rows 0 and 1; their current and new fields are two ids apart.
constexpr int BatteryCurrentId(int row)
{
    // The current and new ids interleave and for two rows end at 2804, just below
    // kIdcBatteryDefault at 2805. A third row's current field would collide with the first default
    // field.
    return kIdcBatteryCurrent + 2 * row;
}
constexpr int BatteryNewId(int row)
{
    return kIdcBatteryNew + 2 * row;
}

// The battery page: per level its instruction, then its name, values and Start; the sampling readouts.
std::vector<ControlRow> MakeBatteryTable()
{
    std::vector<ControlRow> table = {
        {kStaticControlId, ControlKind::Label, "Current", 0, 1, kNoGroup},
        {kStaticControlId, ControlKind::Label, "New", 0, 2, kNoGroup},
        {kStaticControlId, ControlKind::Label, "Default", 0, 3, kNoGroup},
    };
    for (int n = 0; n < kBatteryLevelCount; ++n) {
        const BatteryLevelRow& level = BatteryLevelRows()[n];
        const int line = 1 + 2 * n;
        table.push_back({kStaticControlId, ControlKind::Label, level.instruction, line, 0, kNoGroup});
        table.push_back({kStaticControlId, ControlKind::Label, level.name, line + 1, 0, kNoGroup});
        table.push_back({BatteryCurrentId(n), ControlKind::Label, "", line + 1, 1, kNoGroup});
        table.push_back({BatteryNewId(n), ControlKind::Label, "", line + 1, 2, kNoGroup});
        table.push_back({kIdcBatteryDefault + n, ControlKind::Label, "", line + 1, 3, kNoGroup});
        table.push_back({kIdcLevelStart + n, ControlKind::PushButton, "Start", line + 1, 4, kNoGroup});
    }
    const int readoutLine = 1 + 2 * kBatteryLevelCount;
    table.push_back({kIdcMeasureRoundCaption, ControlKind::Label, "Sample", readoutLine, 0, kNoGroup});
    table.push_back({kIdcMeasureRound, ControlKind::Label, "", readoutLine, 1, kNoGroup});
    table.push_back({kIdcMeasureLastCaption, ControlKind::Label, "Reading", readoutLine, 2, kNoGroup});
    table.push_back({kIdcMeasureLast, ControlKind::Label, "", readoutLine, 3, kNoGroup});
    table.push_back({kIdOk, ControlKind::PushButton, "OK", readoutLine + 1, 1, kNoGroup});
    table.push_back({kIdCancel, ControlKind::PushButton, "Cancel", readoutLine + 1, 2, kNoGroup});
    table.push_back({kIdcHelp, ControlKind::PushButton, "Help", readoutLine + 1, 3, kNoGroup});
    return table;
}
const std::vector<ControlRow> kBatteryTable = MakeBatteryTable();

const ControlRow kBattery2Table[] = {
    {kIdcHeading, ControlKind::Label, "", 0, 0, kNoGroup},
    {kIdcVoltageInstruction, ControlKind::Label, "", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 2, 1, kNoGroup},
};

// Both bytes are sampled whatever source the level row uses. CCHBaseSQL2::OnMeasured hands the two
// means on by position, so the order of this list and the order of that call belong together.
const std::vector<int> kSquelchMeterBytes = {kMeterNoiseByte, kMeterRssiByte};
const std::vector<int> kBatteryMeterBytes = {kMeterBatteryByte};

// "n / 20": the sample just taken.
std::string SampleText(int sample)
{
    return std::to_string(sample) + " / " + std::to_string(kTrimmedMeanSamples);
}

// The reading is indexed by meter byte, so the caller names the one to show. What appears is the
// last single reading, not a running mean.
void ShowSample(ControlPane& controls, const MeasurementProgress& progress, int meterByte)
{
    controls.SetDlgItemText(kIdcMeasureRound, SampleText(progress.round));
    controls.SetDlgItemText(kIdcMeasureLast, std::to_string(progress.reading[meterByte]));
    // repaint() draws the label at once instead of queuing a paint event, so the sample is visible
    // even when the next progress call is already waiting.
    for (int id : {kIdcMeasureRound, kIdcMeasureLast})
        controls.GetWidget(id)->repaint();
}

// Closes the run's EEPROM alignment area with its checksum and writes it to the radio (operation 21, which
// reports its own errors).
void WriteLevels(Byte* image)
{
    // The checksum has to follow the last level change and come before the write; in the other
    // order the radio would get the new levels with the old checksum.
    UpdateEepromAlignChecksum(image);
    WriteAlignmentEeprom(image);
}

} // namespace

// --- LevelDialog ---

LevelDialog::LevelDialog(int dialogId, std::span<const ControlRow> table, QWidget* parent)
    : TableDialog(dialogId, table, EnterKey::IsOk, parent)
{
}

// Events other than clicks are dropped. The base OnControlClicked does nothing, so a dialog
// without Start buttons needs no override.
void LevelDialog::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    if (controlId == kIdcHelp)
        ShowFormHelp(this, Controls(), FormId(), 0);
    else
        OnControlClicked(controlId);
}

// --- The squelch page ---

CCHBaseSQL::CCHBaseSQL(Byte* image, QWidget* parent)
    : LevelDialog(kSqlDialog, kSqlTable, parent), image_(image)
{
    setWindowTitle("SQL Alignment");
}

int CCHBaseSQL::FormId() const
{
    return kSqlFormId;
}

// Localization comes first and the numbers after it, so whatever it does to the texts cannot touch
// the levels shown.
void CCHBaseSQL::OnInitDialog()
{
    LocalizeDialog(*this, kSqlTable, kSqlFormId, 0);
    Controls().EnableDlgItem(kIdcHelp, IsHelpInstalled());
    ShowLevels();
}

// Current and default values both come from the image, at the row's eepromByte and defaultByte.
// Called on opening and again after each measuring step, because the result step may have changed
// the image in between.
void CCHBaseSQL::ShowLevels()
{
    for (int n = 0; n < kSquelchLevelCount; ++n) {
        const SquelchLevelRow& level = SquelchLevelRows()[n];
        Controls().SetDlgItemText(kIdcSqlCurrent + n,
                                  std::to_string(GetAlignedLevel(image_, level.eepromByte)));
        Controls().SetDlgItemText(kIdcSqlDefault + n,
                                  std::to_string(GetDefaultLevel(image_, level.defaultByte)));
    }
}

void CCHBaseSQL::OnControlClicked(int controlId)
{
    // The row is found by subtracting the id base: 2401 gives row 0, 2403 gives row 2. An id below
    // the base gives a negative row, so both bounds are checked before the row is used as an
    // index.
    const int row = controlId - kIdcLevelStart;
    if (row >= 0 && row < kSquelchLevelCount)
        OnStart(row);
}

void CCHBaseSQL::OnStart(int levelRow)
{
    const int testChannel = SquelchLevelRows()[levelRow].testChannel;
    // The measuring step opens only once the test channel is prepared; otherwise the page stays
    // open with its levels as they were.
    if (!PrepareTestChannel(testChannel, kPrepareSelectChannel | kPrepareTransmitOff))
        return;
    // The row's channel number goes to PrepareTestChannel as it stands, but the step gets it
    // reduced by one, as the channel it looks the frequency up with: 5 becomes 4. The step's
    // answer is not needed, because a confirmed level is already in the image when DoModal
    // returns.
    CCHBaseSQL2 step(testChannel - 1, levelRow, image_, this);
    step.DoModal();
    ShowLevels();
}

void CCHBaseSQL::OnOK()
{
    if (!OkHasFocus(*this))
        return;
    // The transmitter is off already; this only makes sure, so its answer does not matter.
    if (g_alignmentComm != nullptr)
        g_alignmentComm->TransmitOffRetry();
    // Until here the steps have changed only the image; this is where the radio receives the
    // levels. The write also takes place when no row was measured.
    WriteLevels(image_);
    EndDialog(kIdOk);
}

// --- The squelch measuring step ---

CCHBaseSQL2::CCHBaseSQL2(int testChannel, int levelRow, Byte* image, QWidget* parent)
    : LevelDialog(kMeasuringStepDialog, MeasuringStepTable(), parent), testChannel_(testChannel),
      levelRow_(levelRow), image_(image), measurement_(this)
{
    setWindowTitle(SquelchLevelRows()[levelRow_].stepCaption);
}

// One template serves all squelch rows, so the form is looked up by level row as well as by
// dialog.
int CCHBaseSQL2::FormId() const
{
    return GetAlignmentFormId(levelRow_, kMeasuringStepDialog, AlignmentPageClass::Sql2);
}

void CCHBaseSQL2::OnInitDialog()
{
    ControlPane& controls = Controls();
    const SquelchLevelRow& level = SquelchLevelRows()[levelRow_];
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    // The template is shared with the receiver's sweep step. Sampling a level has no best value,
    // and only the frequency of the channel is shown, so those fields are hidden.
    controls.ShowDlgItem(kIdcStepChannel, false);
    controls.SetDlgItemText(kIdcMeasureRoundCaption, "Sample");
    // This caption follows the same source test as ShowProgress; the two must agree, or the
    // readout would carry the wrong name.
    controls.SetDlgItemText(kIdcMeasureLastCaption, level.source == SquelchSource::Noise ? "NSQ" : "RSSI");
    for (int id : {kIdcMeasureBestCaption, kIdcMeasureBest})
        controls.ShowDlgItem(id, false);
    LocalizeDialog(*this, MeasuringStepTable(), FormId(), 0);
    ShowStepFrequency(controls, image_, testChannel_);
    // The reference levels list the RX tune level first, then the squelch rows in order.
    ShowSgSettings(controls, SquelchStepSgRows(levelRow_), kIdcStepRfLevel, levelRow_ + 1, image_);
}

void CCHBaseSQL2::OnOK()
{
    if (!OkHasFocus(*this) || IsMeasuring())
        return;
    // OK is disabled and the focus moved to Cancel before the start, so a second OK is turned away
    // and the operator can stop the sampling straight from the keyboard. repaint() shows this
    // state at once.
    Controls().EnableDlgItem(kIdOk, false);
    Controls().GetWidget(kIdCancel)->setFocus();
    repaint();
    // A refused start enables OK again here; after a successful one OnMeasured does it when the
    // sampling ends.
    if (!measurement_.StartTrimmedMean(
            kSquelchMeterBytes, [this](const MeasurementProgress& progress) { ShowProgress(progress); },
            [this](const MeasurementOutcome& outcome) { OnMeasured(outcome); }))
        Controls().EnableDlgItem(kIdOk, true);
}

// Although both bytes are sampled, the readout shows one: the noise byte for a noise row, the RSSI
// byte for the others.
void CCHBaseSQL2::ShowProgress(const MeasurementProgress& progress)
{
    const bool noise = SquelchLevelRows()[levelRow_].source == SquelchSource::Noise;
    ShowSample(Controls(), progress, noise ? kMeterNoiseByte : kMeterRssiByte);
}

// Runs on the window's thread after the sampling has ended. OK is enabled before the end is looked
// at, so that a failed sampling can be repeated in the same step.
void CCHBaseSQL2::OnMeasured(const MeasurementOutcome& outcome)
{
    Controls().EnableDlgItem(kIdOk, true);
    switch (outcome.end) {
    case MeasurementEnd::Failed:
        return; // its message was shown and no level came of it; the step stays open for another try
    case MeasurementEnd::Cancelled:
        EndDialog(kIdCancel);
        return;
    case MeasurementEnd::Completed:
        break;
    }
    const int measured =
        SquelchLevelFromMeans(SquelchLevelRows()[levelRow_], outcome.means[0], outcome.means[1], image_);
    // The result step stores the level itself when it is confirmed. This step therefore closes
    // with kIdOk after either answer, and the page reads the image again.
    CCHBaseSQL3 result(levelRow_, image_, measured, this);
    result.DoModal();
    EndDialog(kIdOk);
}

// Cancel while sampling stops it; the step ends once the sampling has.
void CCHBaseSQL2::OnCancel()
{
    // A false answer means that nothing is being sampled, so no end will arrive to close the step
    // and it has to close here.
    if (!measurement_.Cancel())
        EndDialog(kIdCancel);
}

// --- The squelch result step ---

CCHBaseSQL3::CCHBaseSQL3(int levelRow, Byte* image, int measured, QWidget* parent)
    : LevelDialog(kResultStepDialog, ResultStepTable(), parent), levelRow_(levelRow), image_(image),
      measured_(measured)
{
    setWindowTitle(SquelchLevelRows()[levelRow_].stepCaption);
}

int CCHBaseSQL3::FormId() const
{
    return GetAlignmentFormId(levelRow_, kResultStepDialog, AlignmentPageClass::Sql3);
}

void CCHBaseSQL3::OnInitDialog()
{
    ControlPane& controls = Controls();
    const SquelchLevelRow& level = SquelchLevelRows()[levelRow_];
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    controls.SetDlgItemText(kIdcResultHeading, "SQL Tuning is completed.");
    controls.SetDlgItemText(kIdcResultQuestion, "Do you change the Alignment Data to Result?");
    LocalizeDialog(*this, ResultStepTable(), FormId(), 0);
    // The image still holds the old level at this point, because the measured one is kept in
    // measured_ until OK.
    controls.SetDlgItemText(kIdcResultCurrent, std::to_string(GetAlignedLevel(image_, level.eepromByte)));
    controls.SetDlgItemText(kIdcResultNew, std::to_string(measured_));
}

void CCHBaseSQL3::OnOK()
{
    if (!OkHasFocus(*this))
        return;
    // The measured squelch level enters the image here and not before; leaving by Cancel skips
    // this and the old level stays.
    SetAlignedLevel(image_, SquelchLevelRows()[levelRow_].eepromByte, measured_);
    EndDialog(kIdOk);
}

// --- The battery page ---

CCHBaseBattery::CCHBaseBattery(Byte* image, QWidget* parent)
    : LevelDialog(kBatteryDialog, kBatteryTable, parent), image_(image), measurement_(this)
{
    setWindowTitle("Battery Voltage Alignment");
}

int CCHBaseBattery::FormId() const
{
    return GetAlignmentFormId(0, kBatteryDialog, AlignmentPageClass::Battery);
}

void CCHBaseBattery::OnInitDialog()
{
    ControlPane& controls = Controls();
    LocalizeDialog(*this, kBatteryTable, FormId(), 0);
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    for (int n = 0; n < kBatteryLevelCount; ++n) {
        const BatteryLevelRow& level = BatteryLevelRows()[n];
        controls.SetDlgItemText(BatteryCurrentId(n),
                                std::to_string(GetAlignedLevel(image_, level.eepromByte)));
        controls.SetDlgItemText(kIdcBatteryDefault + n,
                                std::to_string(GetDefaultLevel(image_, level.defaultByte)));
        // An empty new field stands for a level that has not been measured, which is what
        // StoreMeasuredLevels goes by.
        controls.SetDlgItemText(BatteryNewId(n), "");
    }
}

void CCHBaseBattery::OnControlClicked(int controlId)
{
    const int row = controlId - kIdcLevelStart;
    if (row >= 0 && row < kBatteryLevelCount)
        OnStart(row);
}

// Nothing is sent before the sampling: the operator has set the supply voltage the page names.
void CCHBaseBattery::OnStart(int levelRow)
{
    if (IsMeasuring())
        return;
    // The earlier result is cleared first, so that a failed sampling cannot leave an old value
    // behind for OK to store.
    Controls().SetDlgItemText(BatteryNewId(levelRow), "");
    EnableButtons(false);
    Controls().GetWidget(kIdCancel)->setFocus();
    repaint();
    // levelRow is captured by value because OnStart has long returned when the end arrives, and
    // the end has to know which new field to fill.
    if (!measurement_.StartTrimmedMean(
            kBatteryMeterBytes, [this](const MeasurementProgress& progress) { ShowProgress(progress); },
            [this, levelRow](const MeasurementOutcome& outcome) { OnMeasured(levelRow, outcome); }))
        EnableButtons(true);
}

// Cancel stays enabled: it stops a sampling.
void CCHBaseBattery::EnableButtons(bool enable)
{
    // The Start buttons go off together with OK because the rows share one measurement, which
    // takes a single sampling at a time.
    Controls().EnableDlgItem(kIdOk, enable);
    for (int n = 0; n < kBatteryLevelCount; ++n)
        Controls().EnableDlgItem(kIdcLevelStart + n, enable);
}

void CCHBaseBattery::ShowProgress(const MeasurementProgress& progress)
{
    ShowSample(Controls(), progress, kMeterBatteryByte);
}

// A cancelled sampling closes the whole page. Values measured earlier go with it, since they exist
// only as text in the new fields.
void CCHBaseBattery::OnMeasured(int levelRow, const MeasurementOutcome& outcome)
{
    EnableButtons(true);
    switch (outcome.end) {
    case MeasurementEnd::Failed:
        return; // its message was shown; the level's new field stays empty
    case MeasurementEnd::Cancelled:
        EndDialog(kIdCancel);
        return;
    case MeasurementEnd::Completed:
        // One meter byte was sampled, so its mean is the first. It is kept as text in the field,
        // and the image does not change before OK.
        Controls().SetDlgItemText(BatteryNewId(levelRow), std::to_string(outcome.means[0]));
        return;
    }
}

void CCHBaseBattery::OnOK()
{
    if (!OkHasFocus(*this) || IsMeasuring())
        return;
    // The image and the radio change only after the confirmation. If it is declined the page still
    // closes with kIdOk, but nothing is stored or written.
    CCHBaseBattery2 confirmation(this);
    if (confirmation.DoModal() == kIdOk) {
        StoreMeasuredLevels();
        WriteLevels(image_);
    }
    EndDialog(kIdOk);
}

// A level not measured keeps its value.
void CCHBaseBattery::StoreMeasuredLevels()
{
    for (int n = 0; n < kBatteryLevelCount; ++n) {
        // The label is the only place the measured value is kept, so it is parsed back from there.
        // The parsed number is 64 bits wide and is checked before it is narrowed: 2147483648 is
        // skipped instead of turning into another int.
        const std::optional<std::int64_t> value = ParseDecimal(Controls().GetDlgItemText(BatteryNewId(n)), 0);
        if (value && *value <= INT_MAX)
            SetAlignedLevel(image_, BatteryLevelRows()[n].eepromByte, static_cast<int>(*value));
    }
}

// Cancel while sampling stops it and then ends the page as Cancel does.
void CCHBaseBattery::OnCancel()
{
    if (!measurement_.Cancel())
        EndDialog(kIdCancel);
}

// --- The battery confirmation ---

CCHBaseBattery2::CCHBaseBattery2(QWidget* parent) : LevelDialog(kBattery2Dialog, kBattery2Table, parent) {}

int CCHBaseBattery2::FormId() const
{
    return GetAlignmentFormId(0, kBattery2Dialog, AlignmentPageClass::Battery2);
}

void CCHBaseBattery2::OnInitDialog()
{
    setWindowTitle("Battery Alignment");
    // Both labels are empty in the table and get their text here, before LocalizeDialog goes over
    // the same table.
    Controls().SetDlgItemText(kIdcHeading, "Update of adjustment Data.");
    Controls().SetDlgItemText(kIdcVoltageInstruction, "Set the Voltage to 7.5V.");
    LocalizeDialog(*this, kBattery2Table, FormId(), 0);
}

// Only gives the answer; CCHBaseBattery::OnOK stores and writes the levels after DoModal has
// returned kIdOk.
void CCHBaseBattery2::OnOK()
{
    if (OkHasFocus(*this))
        EndDialog(kIdOk);
}

// The page keeps the request's image as a plain pointer and does not own it, so the image must
// stay valid for as long as the page is open.
std::unique_ptr<TableDialog> CreateCCHBaseSQL(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseSQL>(request.image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseBattery(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseBattery>(request.image, parent);
}

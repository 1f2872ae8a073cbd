/*
 * Takes one phrase through recording, playback and saving. A button starts or stops a device,
 * m_mode and m_busy remember what was started, and the messages the phrase sends back return the
 * dialog to idle. UpdateDisplay then derives the texts, the trackbar and the enabled buttons from
 * the phrase and these two fields, so it has to run after each change of them.
 */
#include "vocamint/ui/RecordingDlg.h"

#include "platform/ui/PlatformMessageBox.h"
#include "share/LanguageText.h"
#include "share/ui/PageSupport.h"
#include "vocamint/VocamintStrings.h"
#include "vocamint/ui/PhraseIcons.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr ControlRow kRecordingControls[] = {
    {kIdcRecordingTrackbar, ControlKind::Custom, "", 0, kLabelColumn, kNoGroup},
    {kIdcRecordingPositionLabel, ControlKind::Label, " Position", 1, kLabelColumn, kNoGroup},
    {kIdcRecordingPosition, ControlKind::Label, "", 1, kFieldColumn, kNoGroup},
    {kIdcRecordingLengthLabel, ControlKind::Label, " Length", 2, kLabelColumn, kNoGroup},
    {kIdcRecordingLength, ControlKind::Label, "", 2, kFieldColumn, kNoGroup},
    {kIdcRecordingSizeLabel, ControlKind::Label, " Wave Data Size ", 3, kLabelColumn, kNoGroup},
    {kIdcRecordingSize, ControlKind::Label, "", 3, kFieldColumn, kNoGroup},
    {kIdcRecordingPlay, ControlKind::PushButton, "", 4, 0, kNoGroup},
    {kIdcRecordingRecord, ControlKind::PushButton, "", 4, 1, kNoGroup},
    {kIdcRecordingStop, ControlKind::PushButton, "", 4, 2, kNoGroup},
    {kIdcRecordingOk, ControlKind::PushButton, "OK", 5, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 5, 1, kNoGroup},
};

// The device buttons show pictures; their names are for tooltips and screen readers.
const struct {
    int controlId;
    int iconId;
    const char* name;
} kDeviceButtons[] = {
    {kIdcRecordingPlay, kIconPlay, "Play"},
    {kIdcRecordingRecord, kIconRecord, "Record"},
    {kIdcRecordingStop, kIconStop, "Stop"},
};

constexpr const char* kRecordingDlgWaveFilter = "Sounds (*.wav)";
constexpr const char* kWaveExtension = "wav";
constexpr const char* kSaveFailedText = "The recording could not be saved:\n";

// Gives nothing when the dialog is cancelled. The default suffix completes a name typed without
// one, so "take1" is saved as "take1.wav".
std::optional<std::string> ChooseWaveFileToSave(QWidget* owner, const std::string& startPath)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before it replaces a file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kRecordingDlgWaveFilter);
    dialog.setDefaultSuffix(kWaveExtension);
    SetFileDialogFolder(startPath, dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// Makes a widget for the trackbar's row only and gives null for the others. The slider has no
// parent yet, so whoever receives it must take it over.
QWidget* MakeTrackbar(const ControlRow& row)
{
    if (row.id != kIdcRecordingTrackbar)
        return nullptr;
    auto* trackbar = new QSlider(Qt::Horizontal);
    trackbar->setTickPosition(QSlider::NoTicks);
    trackbar->setMinimumWidth(280);
    return trackbar;
}

} // namespace

// m_filePath starts as the folder for the save dialog and becomes the chosen file in OnSave. The
// default chooser captures this dialog as the owner of the save dialog.
CRecordingDlg::CRecordingDlg(std::string phraseFolder, QWidget* parent)
    : TableDialog(kDialogId, kRecordingControls, EnterKey::NeverCloses, &MakeTrackbar, parent),
      m_filePath(std::move(phraseFolder)),
      m_chooseSavePath([this](const std::string& startPath) { return ChooseWaveFileToSave(this, startPath); })
{
    setWindowTitle("Recoding");
    for (const auto& button : kDeviceButtons) {
        auto* widget = static_cast<QPushButton*>(Controls().GetWidget(button.controlId));
        widget->setIcon(PhraseActionIcon(button.iconId));
        widget->setIconSize(QSize(24, 24));
        widget->setToolTip(button.name);
        widget->setAccessibleName(button.name);
    }
    // This signal comes from a person's moves of the slider, not from setValue, so the setValue in
    // UpdateDisplay does not lead back into OnTrackbarMoved.
    connect(&Trackbar(), &QAbstractSlider::actionTriggered, this, [this] { OnTrackbarMoved(); });
}

// The phrase closes its devices as it goes; their late reports find no target.
CRecordingDlg::~CRecordingDlg() = default;

std::span<const ControlRow> CRecordingDlg::ControlTable()
{
    return kRecordingControls;
}

QSlider& CRecordingDlg::Trackbar()
{
    return *static_cast<QSlider*>(Controls().GetWidget(kIdcRecordingTrackbar));
}

void CRecordingDlg::OnInitDialog()
{
    m_phrase.Clear(true);
    SetIdle();
    UpdateDisplay();
}

void CRecordingDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    switch (controlId) {
    case kIdcRecordingPlay:
        OnPlay();
        break;
    case kIdcRecordingRecord:
        OnRecord();
        break;
    case kIdcRecordingStop:
        OnStop();
        break;
    case kIdcRecordingOk:
        OnSave();
        return; // the dialog may have ended
    default:
        return;
    }
    UpdateDisplay();
}

void CRecordingDlg::OnPlay()
{
    // Playback starts where the trackbar stands. If the device does not start, mode and busy flag
    // stay as they were.
    m_phrase.SetPlayPosition(Trackbar().value());
    if (m_phrase.StartPlayback()) {
        m_busy = true;
        m_mode = RecordingMode::Playing;
    }
}

void CRecordingDlg::OnRecord()
{
    if (m_phrase.StartRecording()) {
        m_busy = true;
        m_mode = RecordingMode::Recording;
    }
}

// Only asks the phrase to stop. The mode stays Playing or Recording until OnUserMessage learns
// that the device is done, so the display does not turn idle too early.
void CRecordingDlg::OnStop()
{
    if (m_mode == RecordingMode::Playing)
        m_phrase.StopPlayback();
    else if (m_mode == RecordingMode::Recording)
        m_phrase.StopRecording();
}

void CRecordingDlg::OnTrackbarMoved()
{
    if (m_mode == RecordingMode::Recording)
        return;
    // While actionTriggered is being handled, value() is still the old position; sliderPosition()
    // already has the new one.
    m_phrase.SetPlayPosition(Trackbar().sliderPosition());
    UpdateDisplay();
}

// A failed save keeps the dialog open with the recording, so another file can be chosen.
void CRecordingDlg::OnSave()
{
    const std::optional<std::string> chosen = m_chooseSavePath(m_filePath);
    if (!chosen) {
        EndDialog(kIdCancel);
        return;
    }
    // The path is stored before the save is tried, so after a failure the next save dialog starts
    // from the file just chosen. It names a finished recording only when the dialog ends with
    // kRecordingSaved.
    m_filePath = *chosen;
    switch (m_phrase.SaveWaveFile(m_filePath)) {
    case CPhrase::WaveSaveResult::Saved:
        EndDialog(kRecordingSaved);
        break;
    case CPhrase::WaveSaveResult::ReadOnly:
        RunMessageBox(this, kStrReadOnlyFile, LoadLanguageString(kStrReadOnlyFile) + m_filePath,
                      kVocamintAppTitle, kMbOk | kMbIconError);
        break;
    case CPhrase::WaveSaveResult::WriteFailed:
        RunMessageBox(this, 0, kSaveFailedText + m_filePath, kVocamintAppTitle, kMbOk | kMbIconError);
        break;
    // Without sound there is nothing to save, so the dialog ends as if cancelled.
    case CPhrase::WaveSaveResult::Empty:
        EndDialog(kIdCancel);
        break;
    }
}

void CRecordingDlg::OnOK()
{
    Controls().ClickDlgButton(kIdcRecordingOk);
}

// A device still running stops with the dialog.
void CRecordingDlg::OnCancel()
{
    // Asks the phrase itself rather than m_mode which device is running.
    if (m_phrase.IsPlaying())
        m_phrase.StopPlayback();
    if (m_phrase.IsRecording())
        m_phrase.StopRecording();
    EndDialog(kIdCancel);
}

void CRecordingDlg::OnUserMessage(unsigned message, std::intptr_t)
{
    if (message == kPlaybackStopped) {
        SetIdle();
    } else if (message == kRecordingClosed) {
        // The optimisers run only once the recording is closed, and before UpdateDisplay, so the
        // length and size shown are those after optimising. Other messages just refresh the
        // display.
        SetIdle();
        m_phrase.ApplyOptimizers();
    }
    UpdateDisplay();
}

// The two fields change together: m_busy is true exactly while m_mode is not Idle.
void CRecordingDlg::SetIdle()
{
    m_busy = false;
    m_mode = RecordingMode::Idle;
}

void CRecordingDlg::UpdateDisplay()
{
    const RecordingDisplay display = MakeRecordingDisplay(m_phrase, m_mode, m_busy);
    ControlPane& controls = Controls();
    controls.SetDlgItemText(kIdcRecordingPosition, display.positionText);
    controls.SetDlgItemText(kIdcRecordingLength, display.lengthText);
    controls.SetDlgItemText(kIdcRecordingSize, display.sizeText);
    QSlider& trackbar = Trackbar();
    // The range must be set before the value, because a slider clamps its value to the range: with
    // an old maximum of 10, a new position of 15 would end up as 10.
    trackbar.setRange(0, display.trackbarMaximum);
    trackbar.setValue(display.position);
    trackbar.setEnabled(display.trackbarEnabled);
    controls.EnableDlgItem(kIdcRecordingPlay, display.playEnabled);
    controls.EnableDlgItem(kIdcRecordingRecord, display.recordEnabled);
    controls.EnableDlgItem(kIdcRecordingStop, display.stopEnabled);
    controls.EnableDlgItem(kIdcRecordingOk, display.okEnabled);
}

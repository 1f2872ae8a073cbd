#pragma once
// The recording dialog (178): records one phrase from the sound input, plays it back from the trackbar's
// position and saves it as a .wav file. It ends with kRecordingSaved once the recording is in a file, whose
// path GetFilePath then gives, and with kIdCancel otherwise.

#include "platform/ui/TableDialog.h"
#include "vocamint/Phrase.h"
#include "vocamint/PostedMessages.h"
#include "vocamint/RecordingDisplay.h"

#include <functional>
#include <optional>
#include <string>

class QSlider;

enum RecordingControls : int {
    kIdcRecordingTrackbar = 1093,
    kIdcRecordingPositionLabel = 1101,
    kIdcRecordingPosition = 1102,
    kIdcRecordingLengthLabel = 1103,
    kIdcRecordingLength = 1104,
    kIdcRecordingSizeLabel = 1105,
    kIdcRecordingSize = 1106,
    kIdcRecordingPlay = 2401,
    kIdcRecordingRecord = 2402,
    kIdcRecordingStop = 2403,
    kIdcRecordingOk = 2404,
};

class CRecordingDlg : public TableDialog, public MessageTarget {
public:
    static constexpr int kDialogId = 178;
    static constexpr int kRecordingSaved = 1;

    // The .wav file to save to, given the folder the save dialog starts in; nothing when it was cancelled.
    using SavePathChooser = std::function<std::optional<std::string>(const std::string& startPath)>;

    CRecordingDlg(std::string phraseFolder, QWidget* parent = nullptr);
    ~CRecordingDlg() override;
    static std::span<const ControlRow> ControlTable();

    // Replaces the platform's save dialog.
    void SetSavePathChooser(SavePathChooser chooser) { m_chooseSavePath = std::move(chooser); }
    const std::string& GetFilePath() const { return m_filePath; }
    CPhrase& Phrase() { return m_phrase; }
    RecordingMode Mode() const { return m_mode; }

    void OnUserMessage(unsigned message, std::intptr_t wParam) override;

protected:
    void OnInitDialog() override;
    // Enter or a press of IDOK works as the OK button (2404), which is disabled while a device runs.
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void OnPlay();
    void OnRecord();
    void OnStop();
    void OnSave();
    void OnTrackbarMoved();
    void SetIdle();
    void UpdateDisplay();
    QSlider& Trackbar();

    CPhrase m_phrase{this};
    std::string m_filePath;
    RecordingMode m_mode = RecordingMode::Idle;
    bool m_busy = false;
    SavePathChooser m_chooseSavePath;
};

/*
 * Runs the recording dialog against a fake sound device and checks its buttons, texts and saved
 * files while it records, plays, saves, fails and is cancelled. A scripted responder takes the
 * place of the modal loop: it receives the dialog's controls, acts on them and returns the button
 * that ends the run. The fake device hands over buffers only when told to, so each test decides
 * when sound arrives and when a stop is complete. The last two tests open the same dialog from the
 * Rec cell of the main window.
 */
#include "vocamint/ui/RecordingDlg.h"

#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "vocamint/FakeAudio.h"
#include "vocamint/VocamintStrings.h"
#include "vocamint/ui/VomakDlg.h"
#include "vocamint/PhraseGrid.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace recording_dlg_test {

using test_audio::FakeAudio;

// Reads the file byte for byte in binary mode. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadRecordingFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the buttons and texts of the dialog show, in one line to compare.
std::string RecordingButtons(ControlPane& controls)
{
    // One digit each for Play, Record, Stop and OK, in that order: "0101" is idle with nothing
    // recorded, "1101" idle with a recording, and "0010" recording or playing, when only Stop
    // works.
    std::string shown;
    for (int id : {kIdcRecordingPlay, kIdcRecordingRecord, kIdcRecordingStop, kIdcRecordingOk})
        shown += controls.IsDlgItemEnabled(id) ? '1' : '0';
    return shown;
}

// Connects the dialog to the fake device, collects wave errors instead of showing them, and
// answers the save dialog from chosenPath. An empty chosenPath acts as a cancelled save dialog;
// startPaths keeps the place each save dialog was to start from.
class RecordingDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPostHook({});
        SetProgramStringTable(VocamintStringTable());
        SetAudioBackend(&audio);
        SetWaveErrorHook([this](MessageTarget*, const std::string& text) { errors.push_back(text); });
        dialog.SetSavePathChooser([this](const std::string& startPath) {
            startPaths.push_back(startPath);
            return chosenPath;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture and the backend is one of its members, so both are
        // removed before the fixture goes away.
        SetWaveErrorHook({});
        SetAudioBackend(nullptr);
        SetProgramStringTable({});
        DrainPostedCalls();
    }

    // Runs the dialog; `scenario` acts as the person and returns the button that ends it.
    int Run(const std::function<int(ControlPane&)>& scenario)
    {
        bool ran = false;
        ScopedModalResponder responder(ModalKind::Dialog, CRecordingDlg::kDialogId,
                                       [&](const ModalRequest& request) {
                                           // Only the first request runs the scenario. If the
                                           // dialog asks again because the returned button did not
                                           // end it, the answer is Cancel, so a run cannot repeat
                                           // the scenario or hang.
                                           if (std::exchange(ran, true))
                                               return int(kIdCancel);
                                           return scenario(*request.controls);
                                       });
        return dialog.DoModal();
    }

    // Records `buffers` full buffers and `partial` more samples, then presses Stop.
    void RecordAndStop(ControlPane& controls, int buffers, std::size_t partial)
    {
        controls.ClickDlgButton(kIdcRecordingRecord);
        for (int i = 0; i < buffers; ++i)
            audio.Record(CPhrase::kBufferSize);
        if (partial != 0)
            audio.Record(partial);
        // Stop alone does not finish a recording. The device gives its buffers back, among them
        // the partly filled one, and only DeliverReturned hands them to the phrase.
        controls.ClickDlgButton(kIdcRecordingStop);
        audio.DeliverReturned();
    }

    std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }
    QSlider& Trackbar(ControlPane& controls) { return *controls.GetCustom<QSlider>(kIdcRecordingTrackbar); }

    // Declaration order counts: the dialog comes last because its start folder is taken from
    // folder, and it is destroyed before the device and the lists its callbacks use.
    FakeAudio audio;
    std::vector<std::string> errors;
    QTemporaryDir folder;
    std::optional<std::string> chosenPath;
    std::vector<std::string> startPaths;
    CRecordingDlg dialog{QDir(folder.path()).path().toStdString() + "/"};
};

TEST_F(RecordingDlgTest, RecordStopAndSaveWritesWhatWasRecordedUpToTheStop)
{
    chosenPath = Path("hello.wav");
    const int result = Run([&](ControlPane& controls) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Recoding");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingSize), "    44 bytes");
        EXPECT_EQ(RecordingButtons(controls), "0101") << "nothing to play yet";

        controls.ClickDlgButton(kIdcRecordingRecord);
        // One full buffer is 2000 samples: a quarter of a second, and 2044 bytes with the header.
        // The length shows dashes while recording, since it is not known yet.
        audio.Record(CPhrase::kBufferSize);
        EXPECT_EQ(RecordingButtons(controls), "0010");
        EXPECT_FALSE(Trackbar(controls).isEnabled());
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingLength), " --.-- sec.");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingPosition), "  0.25 sec.");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingSize), "  2044 bytes");
        EXPECT_EQ(Trackbar(controls).maximum(), CPhrase::kRecordingLimit);

        // 700 samples do not fill a buffer, so they arrive only after Stop, with DeliverReturned.
        // The total is 2700 samples, or 2744 bytes, and 2700 / 8000 = 0.3375 shows as 0.34.
        audio.Record(700);
        controls.ClickDlgButton(kIdcRecordingStop);
        audio.DeliverReturned();
        EXPECT_EQ(dialog.Mode(), RecordingMode::Idle);
        EXPECT_EQ(RecordingButtons(controls), "1101");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingSize), "  2744 bytes");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingLength), "  0.34 sec.");
        EXPECT_EQ(Trackbar(controls).maximum(), 2700);
        return int(kIdcRecordingOk);
    });
    EXPECT_EQ(result, CRecordingDlg::kRecordingSaved);
    EXPECT_EQ(dialog.GetFilePath(), *chosenPath);
    EXPECT_EQ(startPaths, std::vector{QDir(folder.path()).path().toStdString() + "/"});

    // The expected sound is built in the same two portions as it was recorded, 2000 samples and
    // then 700.
    Samples expected;
    test_sound::AppendTone(expected, CPhrase::kBufferSize, 50);
    test_sound::AppendTone(expected, 700, 50);
    const std::vector<std::uint8_t> file = ReadRecordingFile(*chosenPath);
    ASSERT_EQ(file.size(), 2744u);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 4, "RIFF"));
    // The rate is stored low byte first at offset 24. The shift binds tighter than the bitwise or,
    // so the second byte is moved up before the two are joined.
    EXPECT_EQ(file[24] | file[25] << 8, 8000) << "samples per second";
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 44, file.end()), expected);
}

TEST_F(RecordingDlgTest, RecordingStopsByItselfPastTheLimitAndCancelSavesNothing)
{
    const int result = Run([&](ControlPane& controls) {
        controls.ClickDlgButton(kIdcRecordingRecord);
        int buffers = 0;
        // The dialog closes the input by itself at the limit, which ends the loop; the bound of
        // 100 keeps a recording that never stops from hanging the test. Ten seconds are 80000
        // samples, or 40 buffers of 2000.
        for (; audio.input != nullptr && buffers < 100; ++buffers)
            audio.Record(CPhrase::kBufferSize);
        EXPECT_EQ(buffers, CPhrase::kRecordingLimit / CPhrase::kBufferSize);
        EXPECT_EQ(dialog.Mode(), RecordingMode::Idle);
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingLength), " 10.00 sec.");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingSize), " 80044 bytes");
        EXPECT_EQ(RecordingButtons(controls), "1101");
        return int(kIdCancel);
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_TRUE(startPaths.empty());
    // Cancel must neither ask for a path nor leave a file behind.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(RecordingDlgTest, PlaybackStartsAtTheTrackbarAndEndsByStopOrByItself)
{
    Run([&](ControlPane& controls) {
        RecordAndStop(controls, 2, 0);
        // Position 2400 of 4000 leaves 1600 samples to play, so a single short buffer is written
        // instead of two full ones.
        Trackbar(controls).setSliderPosition(2400);
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingPosition), "  0.30 sec.");

        controls.ClickDlgButton(kIdcRecordingPlay);
        EXPECT_EQ(audio.written, std::vector<std::size_t>{1600});
        EXPECT_EQ(RecordingButtons(controls), "0010");
        controls.ClickDlgButton(kIdcRecordingStop);
        // The output is closed by a posted call after Stop, so the queue is run before the device,
        // buttons and trackbar are checked.
        DrainPostedCalls();
        EXPECT_EQ(audio.output, nullptr);
        EXPECT_EQ(RecordingButtons(controls), "1101");
        EXPECT_EQ(Trackbar(controls).value(), 0);

        audio.written.clear();
        controls.ClickDlgButton(kIdcRecordingPlay);
        // Stop put the trackbar back to 0, so this playback starts at the beginning and needs both
        // buffers. Once the second has played, the dialog goes idle without Stop.
        EXPECT_EQ(audio.written, (std::vector<std::size_t>{2000, 2000}));
        audio.PlayOneBuffer();
        audio.PlayOneBuffer();
        EXPECT_EQ(dialog.Mode(), RecordingMode::Idle);
        EXPECT_EQ(RecordingButtons(controls), "1101");
        return int(kIdCancel);
    });
}

TEST_F(RecordingDlgTest, ARefusedDeviceShowsItsTextAndStaysIdle)
{
    // With a refusal text set, the fake device does not open. The dialog passes that text to the
    // error hook unchanged, and Play stays disabled because nothing was recorded.
    audio.refusal = "8-bit mono sound is not supported.";
    Run([&](ControlPane& controls) {
        controls.ClickDlgButton(kIdcRecordingRecord);
        EXPECT_EQ(errors, std::vector{audio.refusal});
        EXPECT_EQ(dialog.Mode(), RecordingMode::Idle);
        EXPECT_EQ(RecordingButtons(controls), "0101");
        return int(kIdCancel);
    });
}

TEST_F(RecordingDlgTest, AFailedSaveKeepsTheRecordingAndACancelledSaveDialogEnds)
{
    const std::string readOnly = Path("locked.wav");
    std::ofstream(readOnly) << "old";
    // With write permission removed, saving over this file fails and brings up the message
    // answered below.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::string shown;
    ScopedModalResponder message(ModalKind::Message, kStrReadOnlyFile, [&](const ModalRequest& request) {
        shown = request.text;
        return int(kIdOk);
    });
    chosenPath = readOnly;
    const int result = Run([&](ControlPane& controls) {
        RecordAndStop(controls, 0, 500);
        // This press is the failed save: the message appears, the dialog stays open and the 500
        // samples are kept. The OK returned at the end of the scenario is the second try, for
        // which the path is cleared so that the save dialog counts as cancelled.
        controls.ClickDlgButton(kIdcRecordingOk);
        EXPECT_EQ(shown, "The File's attribute is Read_Only.\nFile Name = " + readOnly);
        EXPECT_FALSE(dialog.HasEnded()) << "the recording is still there to save elsewhere";
        EXPECT_EQ(controls.GetDlgItemText(kIdcRecordingSize), "   544 bytes");
        chosenPath.reset();
        return int(kIdcRecordingOk);
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(startPaths.back(), readOnly) << "the next save dialog starts at the chosen file";
    EXPECT_EQ(ReadRecordingFile(readOnly), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST_F(RecordingDlgTest, CancelWhileRecordingStopsTheDevice)
{
    const int result = Run([&](ControlPane& controls) {
        controls.ClickDlgButton(kIdcRecordingRecord);
        // 300 samples leave the buffer only partly filled, so the device still holds buffers when
        // Cancel comes.
        audio.Record(300);
        return int(kIdCancel);
    });
    EXPECT_EQ(result, kIdCancel);
    // The device outlives the dialog's run for a moment: its buffers have been taken back, but the
    // input closes only when they are delivered.
    ASSERT_NE(audio.input, nullptr);
    EXPECT_TRUE(audio.input->buffers.empty()) << "the device was reset";
    audio.DeliverReturned();
    EXPECT_EQ(audio.input, nullptr);
    EXPECT_TRUE(startPaths.empty());
}

// The Rec cell of the main window: a saved recording becomes the phrase (opening it plays nothing);
// anything else leaves the phrase as it was.
TEST(RecordingCell, ASavedRecordingBecomesThePhrase)
{
    SetPostHook({});
    FakeAudio audio;
    SetAudioBackend(&audio);
    QTemporaryDir folder;
    // The same recording is made twice, first cancelled and then saved, each time in a new main
    // window whose phrase already holds 300 samples and a name.
    for (const bool save : {false, true}) {
        CVomakDlg main;
        CPhrase& phrase = *main.Document().GetPhrase(6);
        phrase.SetRawSamples(Samples(300, 128));
        phrase.ApplyOptimizers();
        phrase.SetName("before.wav");
        const std::string path = QDir(folder.path()).filePath("cell.wav").toStdString();
        ScopedModalResponder responder(
            ModalKind::Dialog, CRecordingDlg::kDialogId, [&](const ModalRequest& request) {
                // The main window creates the recording dialog itself, so the test reaches it
                // through the window of its controls to replace the save dialog before OK is
                // pressed.
                auto* recording = dynamic_cast<CRecordingDlg*>(request.controls->window());
                EXPECT_NE(recording, nullptr);
                if (recording == nullptr)
                    return int(kIdCancel);
                recording->SetSavePathChooser([&](const std::string&) { return std::optional(path); });
                request.controls->ClickDlgButton(kIdcRecordingRecord);
                audio.Record(1200);
                request.controls->ClickDlgButton(kIdcRecordingStop);
                audio.DeliverReturned();
                return save ? int(kIdcRecordingOk) : int(kIdCancel);
            });
        // Cleared so that the check for silence below sees only what this round writes to the
        // device.
        audio.written.clear();
        EXPECT_TRUE(main.RunPhraseButton(6, kPhraseColRec)) << "the action ran";
        DrainPostedCalls();
        EXPECT_EQ(phrase.GetName(), save ? path : "before.wav");
        // The new phrase is 1200 + 44 bytes; after Cancel the old 300 + 44 remain.
        EXPECT_EQ(phrase.GetWaveSize(), save ? 1244u : 344u);
        EXPECT_EQ(main.Document().IsModified(), save);
        EXPECT_EQ(audio.written, std::vector<std::size_t>{});
        EXPECT_EQ(main.Grid().TextMatrix(7, kPhraseColPath), phrase.GetName());
        if (save) {
            EXPECT_EQ(main.Document().GetPhraseFolder(), QDir(folder.path()).path().toStdString() + "/");
        }
        phrase.StopPlayback();
        // Each round leaves the document unmodified and its playback stopped before the window is
        // destroyed at the end of the loop body.
        main.Document().SetModified(false);
    }
    SetAudioBackend(nullptr);
    DrainPostedCalls();
}

TEST(RecordingCell, EnterAndSpaceOnARecCellOpenTheRecordingDialog)
{
    SetPostHook({});
    CVomakDlg main;
    int opened = 0;
    ScopedModalResponder responder(ModalKind::Dialog, CRecordingDlg::kDialogId, [&](const ModalRequest&) {
        ++opened;
        return int(kIdCancel);
    });
    // The key presses act on the current cell, so the grid is first put on the Rec column of row
    // 4.
    main.Grid().SetRow(4);
    main.Grid().SetCol(kPhraseColRec);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&main.Grid(), &press);
    }
    // One opening per key. The responder answers Cancel at once, so the first dialog is gone
    // before the second key is sent.
    EXPECT_EQ(opened, 2);
    DrainPostedCalls();
}

} // namespace recording_dlg_test

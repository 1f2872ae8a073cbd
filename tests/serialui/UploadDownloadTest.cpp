// The progress dialog: a real upload from the simulated radio behind it, Cancel, the password prompt, and
// the bar, texts and closing rules on their own.

#include "serial/ui/UploadDownload.h"

#include "serial/SimulatedRadio.h"

#include "common/ui/PassInputDlg.h"
#include "platform/ui/ModalRun.h"
#include "serial/CommResultTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr int kDefaultBaudRate = 9600; // the rate the program starts with

// Finds the dialog by type among Qt's top-level windows, since the dialog is created inside the
// operation and the test holds no pointer to it. A hidden one does not count. The pointer is good
// only while the dialog stays open, so callers look it up afresh on each tick.
CUploadDownload* OpenProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<CUploadDownload*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// What the dialog showed while it ran, sampled on the UI thread.
struct DialogWatch {
    std::vector<std::string> texts; // each text once, in the order shown
    std::vector<std::string> titles;
    // Overwritten by each sample, so these two keep what the last tick saw before the dialog
    // closed.
    int barMaximum = 0;
    int lastBarValue = 0;
};

// Runs the upload against the radio simulator. A test may first edit radioMemory, then calls
// StartRadio and Upload, and judges the result by watch, by the caller buffer and by the frames
// the radio received.
class ProgressDialogUpload : public testing::Test {
protected:
    void SetUp() override
    {
        defaultFile = MakeSettledDefaultFile();
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // radio for null.
        ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
        radioMemory = MakeRadioMemory(*defaultFile);
        caller = std::make_unique<RadioImage>();
        // A known fill lets a test tell a buffer that received the upload from one left alone.
        caller->fill(kCallerFill);
        InstallUploadDownloadDialog();
    }
    void TearDown() override
    {
        SetCommProgressDialogFactory(nullptr);
        if (radio)
            radio->Stop();
        // A modal run that no responder answered fails the test, so each test must register a
        // responder for the windows it expects and needs no check for the others.
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Kept apart from SetUp because LoadImage must come after a test's changes to radioMemory;
    // later changes would not be loaded.
    void StartRadio()
    {
        radio = std::make_unique<radiosim::RadioSimulator>(
            radiosim::SimulatorOptions{radiosim::RadioKind::InProgrammingMode, 0, 50});
        radio->LoadImage(radioMemory->data(), kImageSize);
        ASSERT_TRUE(radio->Start());
    }

    // Runs the upload while a timer samples the dialog; `during` may act on the open dialog.
    bool Upload(const std::function<void(CUploadDownload&)>& during = {}, int baudRate = kLinkBaudRate)
    {
        // The timer fires on the UI thread while RunOperation is still running, which is how a
        // test can look at the dialog and press its buttons during the upload.
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            CUploadDownload* dialog = OpenProgressDialog();
            if (dialog == nullptr)
                return;
            Remember(watch.texts, dialog->Controls().GetDlgItemText(kIdcProgressMessage));
            Remember(watch.titles, dialog->windowTitle().toStdString());
            watch.barMaximum = dialog->ProgressBar()->maximum();
            // Sampled before the callback runs, so the record shows the dialog as it was before
            // the test acted on it.
            watch.lastBarValue = dialog->ProgressBar()->value();
            if (during)
                during(*dialog);
        });
        sampler.start(2);
        RDCommunicationEvent runner(radio->DevicePath(), baudRate);
        CopyPasswordDigitsToComm(runner, caller->data());
        return runner.RunOperation(kOpUpload, caller->data());
    }

    // Compares with the last entry only: A, A, B is kept as A, B, but A, B, A keeps all three.
    // Empty texts are dropped.
    static void Remember(std::vector<std::string>& seen, const std::string& value)
    {
        if (!value.empty() && (seen.empty() || seen.back() != value))
            seen.push_back(value);
    }

    ScopedTestHooks hooks;
    std::unique_ptr<radiosim::RadioSimulator> radio;
    std::unique_ptr<RadioImage> defaultFile;
    std::unique_ptr<RadioImage> radioMemory;
    std::unique_ptr<RadioImage> caller;
    DialogWatch watch;
};

TEST_F(ProgressDialogUpload, ShowsTheUploadsTextsAndItsResult)
{
    StartRadio();
    std::vector<ModalRequest> results;
    ScopedModalResponder completed(ModalKind::Message, 32915, [&](const ModalRequest& request) {
        results.push_back(request);
        return kIdOk;
    });

    ASSERT_TRUE(Upload());

    // The whole list is compared, so an extra text, or a return to the first one, fails as well.
    EXPECT_EQ(watch.texts, (std::vector<std::string>{
                               "(Mobile) Please wait...\n\n(Portable) Switch Radio ON, then start uploading.",
                               "Now, Uploading... Please Wait."}));
    EXPECT_EQ(watch.titles, std::vector<std::string>{"Upload"});
    // The bar ran out: everything reported was shown, short of the one spare unit of its range.
    EXPECT_EQ(watch.lastBarValue, watch.barMaximum - 10);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, "Upload is Completed!");
    EXPECT_EQ(results[0].flags, static_cast<unsigned>(kMbOk | kMbIconInformation));
    EXPECT_EQ((*caller)[kProductCodeOffset], 25);
}

TEST_F(ProgressDialogUpload, CancelStopsTheUploadWithoutAMessage)
{
    StartRadio();
    const RadioImage callerBefore = *caller;
    bool pressed = false;

    EXPECT_FALSE(Upload([&](CUploadDownload& dialog) {
        // A value above zero shows that the upload is under way. The flag limits the click to one,
        // because this callback runs again on every tick.
        if (!pressed && dialog.ProgressBar()->value() > 0) {
            pressed = true;
            dialog.Controls().ClickDlgButton(kIdCancel);
        }
    }));

    EXPECT_TRUE(pressed);
    // The part already read must not reach the caller's buffer.
    EXPECT_EQ(*caller, callerBefore);
    // Even a cancelled upload has to finish by sending the radio the end frame.
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
}

// Return and keypad Enter on the focused widget, the Cancel button, do not abandon an upload at the
// program's default 9600 bps: only a click (or Space) cancels. The keys go in while the dialog is open,
// which is while the operation runs; the simulated line takes no wire time, so the upload stays short.
TEST_F(ProgressDialogUpload, EnterOnTheFocusedCancelButtonLetsTheUploadComplete)
{
    StartRadio();
    int completed = 0;
    ScopedModalResponder result(ModalKind::Message, 32915, [&](const ModalRequest&) {
        ++completed;
        return kIdOk;
    });
    QWidget* pressedOn = nullptr;
    QWidget* cancel = nullptr;

    const bool uploaded = Upload(
        [&](CUploadDownload& dialog) {
            QWidget* focus = QApplication::focusWidget();
            // Waits for a tick on which the dialog is active and has a focused widget, then sends
            // the keys once only.
            if (pressedOn != nullptr || !dialog.isActiveWindow() || focus == nullptr)
                return;
            pressedOn = focus;
            cancel = dialog.Controls().GetWidget(kIdCancel);
            QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        },
        kDefaultBaudRate);

    // Without this check two null pointers would compare equal below, and the test would pass with
    // no key pressed.
    ASSERT_NE(pressedOn, nullptr) << "the dialog never had the focus";
    // Only the addresses are compared; the dialog may be gone by now, so neither pointer may be
    // dereferenced.
    EXPECT_EQ(pressedOn, cancel);
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ((*caller)[kProductCodeOffset], 25);
}

TEST_F(ProgressDialogUpload, AsksTheProgrammingPasswordOnTheUiThread)
{
    (*radioMemory)[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= ~0x04;
    (*radioMemory)[FlashOffset(kPasswordPage, 0x1E1)] = 0x1A;
    (*radioMemory)[FlashOffset(kPasswordPage, 0x1E2)] = 0x3F;
    (*radioMemory)[FlashOffset(kPasswordPage, 0x1E3)] = 0x09;
    // Started after the edits above: the password flag bit is cleared and the three bytes 1A 3F 09
    // spell the password 1A3F09, two hex digits to a byte.
    StartRadio();
    // The first entry is wrong in its last digit alone; the second is right but in lower case, so
    // case must not matter.
    const std::vector<std::string> typed{"1A3F08", "1a3f09"};
    std::size_t prompts = 0;
    ScopedModalResponder password(
        ModalKind::Dialog, CPassInput2Dlg::kDialogId, [&](const ModalRequest& request) {
            // at() throws on a third prompt instead of reading past the two prepared entries.
            request.controls->SetDlgItemText(kIdcPassInputEdit, typed.at(prompts++));
            return kIdOk;
        });
    ScopedModalResponder completed(ModalKind::Message, 32915, [](const ModalRequest&) { return kIdOk; });

    EXPECT_TRUE(Upload());
    EXPECT_EQ(prompts, 2u);
}

TEST_F(ProgressDialogUpload, AWrongPasswordThreeTimesShowsTheMismatch)
{
    (*radioMemory)[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= ~0x04;
    StartRadio();
    int prompts = 0;
    ScopedModalResponder password(ModalKind::Dialog, CPassInput2Dlg::kDialogId,
                                  [&](const ModalRequest& request) {
                                      ++prompts;
                                      request.controls->SetDlgItemText(kIdcPassInputEdit, "ABCDEF");
                                      return kIdOk;
                                  });
    std::string shown;
    ScopedModalResponder mismatch(ModalKind::Message, 32913, [&](const ModalRequest& request) {
        shown = request.text;
        return kIdOk;
    });

    EXPECT_FALSE(Upload());
    // The third wrong entry ends the upload; there is no fourth prompt.
    EXPECT_EQ(prompts, 3);
    EXPECT_EQ(shown, "Password is Mismatched!");
}

// A dialog answered in the person's place never shows: the operation must not wait for it, and must not
// talk to the radio without it.
TEST_F(ProgressDialogUpload, ADialogThatNeverShowsEndsTheOperationAtOnce)
{
    StartRadio();
    const RadioImage callerBefore = *caller;
    // Answers the progress dialog itself, so no window opens and the sampler finds nothing to
    // watch.
    ScopedModalResponder answered(ModalKind::Dialog, CUploadDownload::kDialogId,
                                  [](const ModalRequest&) { return kIdOk; });
    const auto start = std::chrono::steady_clock::now();

    EXPECT_FALSE(Upload());

    // A generous limit that only tells an immediate return from a wait for the dialog.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(radio->ReceivedFrames().empty());
    EXPECT_EQ(*caller, callerBefore);
}

// The dialog on its own, driven from the UI thread as the worker's calls arrive there.
class ProgressDialog : public testing::Test {
protected:
    // Declared before the dialog, which is built on it and sets it when Cancel is pressed, so the
    // flag outlives the dialog.
    std::atomic<bool> abort{false};
    CUploadDownload dialog{abort};
};

TEST_F(ProgressDialog, TheBarCatchesUpInGrowingSteps)
{
    dialog.OnCommRange(85);
    dialog.OnCommPosition(0);
    // Twelve steps of one unit leave 120 bar units waiting; nothing moves until OnTimer runs.
    for (int i = 0; i < 12; ++i)
        dialog.OnCommStep(1);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 850);
    std::vector<int> values;
    while (dialog.PendingUnits() > 0) {
        dialog.OnTimer();
        values.push_back(dialog.ProgressBar()->value());
    }
    // The advance depends on the backlog: 44 units with 120 waiting, 29 with 76, 19 with 47, then
    // 4 at a time from 28 down to none.
    EXPECT_EQ(values, (std::vector<int>{44, 73, 92, 96, 100, 104, 108, 112, 116, 120}));

    dialog.OnCommStep(50);
    dialog.OnCommFinish();
    // After OnCommFinish a single tick shows the entire backlog: 120 plus 50 times 10 is 620.
    dialog.OnTimer();
    EXPECT_EQ(dialog.ProgressBar()->value(), 620);
    EXPECT_EQ(dialog.PendingUnits(), 0);
}

TEST_F(ProgressDialog, ATextKeyShowsOnlyWhenItChanges)
{
    dialog.OnCommText(kTextUploading);
    EXPECT_EQ(dialog.Controls().GetDlgItemText(kIdcProgressMessage), "Now, Uploading... Please Wait.");
    // Alters the text behind the dialog's back, so a second write for the same key would be
    // visible.
    dialog.Controls().SetDlgItemText(kIdcProgressMessage, "changed meanwhile");
    dialog.OnCommText(kTextUploading);
    EXPECT_EQ(dialog.Controls().GetDlgItemText(kIdcProgressMessage), "changed meanwhile");
    dialog.OnCommText(kTextCleared);
    EXPECT_EQ(dialog.Controls().GetDlgItemText(kIdcProgressMessage), "");
}

TEST_F(ProgressDialog, ClosingAfterCancelOrWithoutAMessageShowsNothing)
{
    int shown = 0;
    ScopedModalResponder completed(ModalKind::Message, 32915, [&](const ModalRequest&) {
        ++shown;
        return kIdOk;
    });
    // These two codes show no message and return 0, while a code with a message returns the button
    // that answered it.
    EXPECT_EQ(dialog.ShowResultMessage(39), 0);
    EXPECT_EQ(dialog.ShowResultMessage(0), 0);
    EXPECT_EQ(dialog.ShowResultMessage(kCommUploadCompleted), kIdOk);
    EXPECT_EQ(shown, 1);

    dialog.Controls().ClickDlgButton(kIdCancel);
    EXPECT_TRUE(abort.load());
    EXPECT_FALSE(dialog.IsEnded()); // Cancel only asks; the operation closes
    // The result says completed, yet OnClose shows no message because Cancel was pressed before;
    // the count stays at 1.
    dialog.OnCommResult(kCommUploadCompleted);
    dialog.OnClose();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialog.IsEnded());
}

TEST_F(ProgressDialog, EnterAndEscapeDoNotCloseIt)
{
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent to the dialog itself rather than to its focused button, and handled before
        // sendEvent returns.
        QApplication::sendEvent(&dialog, &press);
    }
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_FALSE(abort.load());
}

} // namespace

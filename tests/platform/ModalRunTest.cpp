/*
 * Runs message boxes and dialogs with no user present and checks how they are answered.
 * ShowMessage and DoModal pass a ModalRequest to the ScopedModalResponder set up for that kind and
 * id, and the id it returns acts as the pressed button. For a dialog this goes round until a
 * handler calls EndDialog. A run that gets no usable answer yields Cancel and is recorded until
 * TakeUnansweredModalRuns collects it. The fixture checks that record after each test, so a test
 * that provokes such runs must collect them itself.
 */
#include "platform/ui/ModalRun.h"
#include "core/CoreHooks.h"
#include "platform/ui/TableDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

enum : int { kModalDialogId = 130, kModalIdName = 1001, kIdDefault = 1002 };
constexpr int kStringReadOnly = 106;
constexpr int kStringWriteFailed = 110;
constexpr int kStringOle = 100;

const ControlRow kNameControls[] = {
    {kStaticControlId, ControlKind::Label, "Name", 0, kLabelColumn, kNoGroup},
    {kModalIdName, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdDefault, ControlKind::PushButton, "Default", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 3, 0, kNoGroup},
};

// A dialog as pages write them: fills its field on init, refuses an empty name with a message, saves on OK.
class NameDialog : public TableDialog {
public:
    // The dialog keeps a reference to the name, so the caller's string must outlive it.
    explicit NameDialog(std::string& name, EnterKey enterKey = EnterKey::IsOk)
        : TableDialog(kModalDialogId, kNameControls, enterKey), name_(name)
    {
    }

protected:
    void OnInitDialog() override { Controls().SetDlgItemText(kModalIdName, name_); }
    // Returning without EndDialog leaves the dialog open, and the run then asks its responder
    // again. The name is stored only once the text has passed the check, so a refused or cancelled
    // dialog leaves the caller's string as it was.
    void OnOK() override
    {
        const std::string typed = Controls().GetDlgItemText(kModalIdName);
        if (typed.empty()) {
            ShowMessage(kStringWriteFailed, "(empty)", kMbOk | kMbIconWarning);
            return;
        }
        name_ = typed;
        EndDialog(kIdOk);
    }
    // Default only refills the field. It does not end the dialog, so another button must follow.
    void OnCommand(int controlId, ControlEvent event) override
    {
        if (controlId == kIdDefault && event == ControlEvent::Clicked)
            Controls().SetDlgItemText(kModalIdName, "Base");
    }

private:
    std::string& name_;
};

// Taking the record also empties it, which is why tests that expect unanswered runs compare them
// before they end and still pass the check here.
class ModalRun : public testing::Test {
protected:
    // Every modal run of a test must have been answered by its responders.
    void TearDown() override { EXPECT_TRUE(TakeUnansweredModalRuns().empty()); }
};

TEST_F(ModalRun, MessagesReachTheResponderByStringId)
{
    ModalRequest seen{};
    ScopedModalResponder responder(ModalKind::Message, kStringReadOnly, [&](const ModalRequest& request) {
        seen = request;
        return kIdOk;
    });
    // The text of the string id comes first and the given text is put at its end.
    EXPECT_EQ(ShowMessage(kStringReadOnly, "/tmp/a.r482", kMbOk | kMbIconWarning), kIdOk);
    EXPECT_EQ(seen.kind, ModalKind::Message);
    EXPECT_EQ(seen.text, "The File's attribute is Read_Only.\nFile Name = /tmp/a.r482");
    EXPECT_EQ(seen.flags, kMbOk | kMbIconWarning);
    // A message box has no controls, so a responder may use this pointer only in dialog runs.
    EXPECT_EQ(seen.controls, nullptr);

    // An id without a text shows only the appended text.
    ScopedModalResponder unknown(ModalKind::Message, 99999, [&](const ModalRequest& request) {
        seen = request;
        return kIdNo;
    });
    EXPECT_EQ(ShowMessage(99999, "just this", kMbYesNoCancel), kIdNo);
    EXPECT_EQ(seen.text, "just this");
}

// Covers three ways to go unanswered: no responder for a message, a responder with an impossible
// answer, and no responder for a dialog. The first box has only Yes and No, yet the result is
// still kIdCancel, so callers must be ready for that value from any box.
TEST_F(ModalRun, UnansweredRunsFailLoudly)
{
    // No responder: the run gives Cancel at once and is recorded.
    EXPECT_EQ(ShowMessage(kStringOle, "", kMbYesNo), kIdCancel);
    // A button the box does not have is refused until the responder gives up.
    int asked = 0;
    {
        ScopedModalResponder responder(ModalKind::Message, kStringReadOnly, [&](const ModalRequest&) {
            ++asked;
            return kIdYes;
        });
        EXPECT_EQ(ShowMessage(kStringReadOnly, "x", kMbOkCancel), kIdCancel);
    }
    // Only repeated asking is required here; the number of tries before giving up is left open.
    EXPECT_GT(asked, 1);
    std::string name;
    NameDialog dialog(name);
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // The runs are listed in the order they happened. The refused message appears once although
    // its responder was asked several times. Messages are recorded with their full text, dialogs
    // with their id alone.
    EXPECT_EQ(TakeUnansweredModalRuns(),
              (std::vector<std::string>{
                  "message 100: " + std::string("OLE initialization failed.  Make sure that "
                                                "the OLE libraries are the correct version."),
                  "message 106: The File's attribute is Read_Only.\nFile Name = x", "dialog 130"}));
}

TEST_F(ModalRun, ResponderSetsControlsAndTheOkHandlerSaves)
{
    std::string name = "Old";
    std::string shown;
    ScopedModalResponder responder(ModalKind::Dialog, kModalDialogId, [&](const ModalRequest& request) {
        // Seeing "Old" here shows that OnInitDialog has filled the field before the responder is
        // asked.
        shown = request.controls->GetDlgItemText(kModalIdName);
        request.controls->SetDlgItemText(kModalIdName, "New");
        return kIdOk;
    });
    NameDialog dialog(name);
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(shown, "Old");
    EXPECT_EQ(name, "New");
}

TEST_F(ModalRun, CancelKeepsTheValue)
{
    std::string name = "Old";
    ScopedModalResponder responder(ModalKind::Dialog, kModalDialogId, [](const ModalRequest& request) {
        // The new text reaches only the control. Cancel does not go through OnOK, the one place
        // that copies it to the name.
        request.controls->SetDlgItemText(kModalIdName, "New");
        return kIdCancel;
    });
    NameDialog dialog(name);
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(name, "Old");
}

// The OK handler keeps the dialog open with a message; the responder answers the message, then presses a
// button of the dialog and OK again.
TEST_F(ModalRun, DialogStaysOpenUntilItsHandlerEndsIt)
{
    std::string name = "Old";
    int messages = 0;
    ScopedModalResponder message(ModalKind::Message, kStringWriteFailed, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    // Round 0 empties the field and presses OK, so OnOK shows its message and stays open. Round 1
    // presses Default, which writes "Base". Round 2 presses OK again, which saves "Base" and ends
    // the run.
    std::vector<int> answers = {kIdOk, kIdDefault, kIdOk};
    std::size_t round = 0;
    ScopedModalResponder responder(ModalKind::Dialog, kModalDialogId, [&](const ModalRequest& request) {
        if (round == 0)
            request.controls->SetDlgItemText(kModalIdName, "");
        // With at(), an unexpected fourth round throws instead of reading past the answers.
        return answers.at(round++);
    });
    NameDialog dialog(name);
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(name, "Base");

    // A responder that never lets the dialog end is given up on.
    ScopedModalResponder stuck(ModalKind::Dialog, kModalDialogId, [](const ModalRequest& request) {
        // This responder shadows the one above, whose three answers are used up. Each OK meets an
        // empty field and brings up the message again, which the message responder still answers,
        // so the dialog is the only run recorded.
        request.controls->SetDlgItemText(kModalIdName, "");
        return kIdOk;
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{"dialog 130"});
}

TEST_F(ModalRun, InnerResponderShadowsTheOuterOne)
{
    std::string name;
    ScopedModalResponder outer(ModalKind::Dialog, kModalDialogId, [](const ModalRequest&) { return kIdCancel; });
    {
        ScopedModalResponder inner(ModalKind::Dialog, kModalDialogId, [](const ModalRequest& request) {
            request.controls->SetDlgItemText(kModalIdName, "x");
            return kIdOk;
        });
        // The inner responder has the same kind and id and is asked first. When its scope closes
        // the outer one applies again, so the same dialog then gives Cancel.
        EXPECT_EQ(NameDialog(name).DoModal(), kIdOk);
    }
    EXPECT_EQ(NameDialog(name).DoModal(), kIdCancel);
}

// A dialog closed by its own work, like the progress dialog when its worker finishes.
class SelfClosingDialog : public TableDialog {
public:
    SelfClosingDialog() : TableDialog(622, {}, EnterKey::NeverCloses) {}
    // Without this answer a dialog that has no responder would be cancelled at once and recorded
    // as unanswered. With it the run waits until the dialog ends itself.
    bool EndsByItself() const override { return true; }

protected:
    void OnInitDialog() override
    {
        // A timer of 0 fires from the event loop, so the dialog ends after OnInitDialog has
        // returned and the run has begun.
        QTimer::singleShot(0, this, [this] { EndDialog(kIdOk); });
    }
};

TEST_F(ModalRun, DialogThatEndsByItselfRunsWithoutResponder)
{
    SelfClosingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), kIdOk);
}

// The event goes straight to the widget, with no need for focus or a shown window, and has been
// handled when this returns.
void PressKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

TEST_F(ModalRun, EnterClosesOnlyDialogsThatTakeItAsOk)
{
    std::string name = "Kept";
    NameDialog settings(name, EnterKey::NeverCloses);
    PressKey(settings, Qt::Key_Return);
    PressKey(settings, Qt::Key_Enter);
    EXPECT_FALSE(settings.HasEnded());
    // The mask leaves only the bits for the kind of button. When Enter must not close the dialog,
    // OK is not marked as the default button either.
    EXPECT_EQ(settings.Controls().GetDlgItem(kIdOk)->GetStyle() & kButtonStyleMask, kBsPushButton);
    PressKey(settings, Qt::Key_Escape);
    EXPECT_TRUE(settings.HasEnded());
    EXPECT_EQ(settings.result(), kIdCancel);

    NameDialog plain(name, EnterKey::IsOk);
    EXPECT_EQ(plain.Controls().GetDlgItem(kIdOk)->GetStyle() & kButtonStyleMask, kBsDefPushButton);
    // The field needs some text, as OnOK would refuse an empty one with a message that no
    // responder here answers.
    plain.Controls().SetDlgItemText(kModalIdName, "Typed");
    PressKey(plain, Qt::Key_Return);
    EXPECT_TRUE(plain.HasEnded());
    EXPECT_EQ(plain.result(), kIdOk);
    EXPECT_EQ(name, "Typed");
}

TEST_F(ModalRun, WorkerThreadMessageIsAnsweredOnTheUiThread)
{
    bool onUiThread = false;
    ScopedModalResponder responder(ModalKind::Message, kStringOle, [&](const ModalRequest& request) {
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // The answer depends on the flags, so a result of kIdOk also proves that they crossed from
        // the worker unchanged.
        return request.flags == kMbOkCancel ? kIdOk : kIdCancel;
    });
    // Only this flag is read while the worker runs. The plain result is read after join, when the
    // worker can no longer write it.
    std::atomic<bool> done{false};
    int result = 0;
    std::thread worker([&] {
        result = ShowMessage(kStringOle, "", kMbOkCancel);
        done = true;
    });
    // The worker's message is answered on this thread, so the thread must keep processing events
    // before it joins; joining first would leave both waiting for each other. The deadline ends
    // the polling if no answer comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(result, kIdOk);
}

} // namespace

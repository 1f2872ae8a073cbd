// The captions of the alignment run's message boxes, as the person sees them: a command the radio did not
// carry out is captioned "Error"; the questions and the run's own messages carry the program's name.

#include "alignment/AlignmentRun.h"
#include "alignment/LiveCommandRunner.h"
#include "alignment/ui/CHBaselineADJ.h"
#include "alignment/ui/MeasuringStep.h"
#include "serial/AlignmentSession.h"

#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/PlatformMessageBox.h"

#include "shareui/FakeProfileStore.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <QGuiApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace alignment_caption_test {

// Answers every message of the run and notes the caption each one showed.
class CaptionRecorder {
public:
    // The body runs after the members are built, so the hook set here replaces the one hooks_
    // installed. Reaching the real box matters because the caption is only visible in its modal
    // request.
    CaptionRecorder()
    {
        SetMessageHook(&PlatformMessageBox); // the box itself, not the test hooks' recorder
        for (const auto& [id, answer] : kAnswers)
            responders_.push_back(std::make_unique<ScopedModalResponder>(
                ModalKind::Message, id, [this, id, answer](const ModalRequest& request) {
                    // Boxes are noted in the order they appear, so comparing the list also checks
                    // their sequence.
                    shown.push_back({id, request.caption});
                    return answer;
                }));
    }

    // The comparison and the stream output serve EXPECT_EQ: a mismatch prints each box as its id
    // and quoted caption.
    struct Shown {
        int id;
        std::string caption;
        bool operator==(const Shown&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& shown)
        {
            return out << shown.id << " \"" << shown.caption << '"';
        }
    };
    std::vector<Shown> shown;

private:
    // Go on at each question; leave the run when its backup cannot be read.
    const std::map<int, int> kAnswers{{kMsgAlignmentNotNeeded, kIdOk},
                                      {kMsgFinishAlignment, kIdOk},
                                      {kMsgCmdRequestError, kIdOk},
                                      {kMsgAlignmentBackupUnreadable, kIdCancel}};
    ScopedTestHooks hooks_;
    // Declared last and so destroyed first: the responders write into shown through this and must
    // be gone before it is.
    std::vector<std::unique_ptr<ScopedModalResponder>> responders_;
};

// The button is clicked from inside the menu's own modal run, so the boxes it raises come before
// those of the closing Cancel. The responder has to be registered before DoModal(), which returns
// only once the menu has ended.
void PressMenuButtonThenCancel(int buttonId)
{
    auto image = MakeBlankImage(0);
    CCHBaselineADJ menu(image->data(), std::string());
    ScopedModalResponder responder(ModalKind::Dialog, kAlignmentMenuDialogId,
                                   [&](const ModalRequest& request) {
                                       request.controls->ClickDlgButton(buttonId);
                                       return kIdCancel;
                                   });
    menu.DoModal();
}

TEST(AlignmentCaptions, FailedCommandsAreCaptionedErrorAndEveryOtherBoxCarriesTheProgramsName)
{
    ASSERT_EQ(g_alignmentComm, nullptr) << "without a session every command fails";
    FakeProfileStore settings;
    const std::string program = QGuiApplication::applicationDisplayName().toStdString();
    using Shown = CaptionRecorder::Shown;
    // The expected list is complete and in order; an extra, missing or swapped box fails the case.
    struct Trigger {
        const char* what;
        std::function<void()> run;
        std::vector<Shown> expected;
    };
    // The first case gets both kinds of caption from one run: the question is answered with OK,
    // the preparation fails, and Cancel then leads to the closing question and the backup message.
    // The other three each reach a failing command without the menu.
    const Trigger triggers[] = {
        {"a page whose test channel cannot be prepared, then the end of the run",
         [] { PressMenuButtonThenCancel(kIdcAlignmentRxVco); },
         {{kMsgAlignmentNotNeeded, program},
          {kMsgCmdRequestError, "Error"},
          {kMsgFinishAlignment, program},
          {kMsgAlignmentBackupUnreadable, program}}},
        {"a test channel that cannot be selected",
         [] { PrepareTestChannel(8, kPrepareSelectChannel | kPrepareTransmitOff); },
         {{kMsgCmdRequestError, "Error"}}},
        {"a page's live commands", [] { SendSessionLiveCommands({}); }, {{kMsgCmdRequestError, "Error"}}},
        {"a measurement",
         [] {
             QObject window;
             // The failure has to be shown within this call, as the window is destroyed when the
             // lambda returns and no event loop runs before the captions are compared.
             WindowMeasurement(&window).StartTrimmedMean({kMeterRssiByte}, {}, {});
         },
         {{kMsgCmdRequestError, "Error"}}},
    };
    for (const Trigger& trigger : triggers) {
        SCOPED_TRACE(trigger.what);
        // A new recorder for each trigger starts with an empty list, and it must exist before the
        // run so that its responders can answer the boxes.
        CaptionRecorder recorder;
        trigger.run();
        EXPECT_EQ(recorder.shown, trigger.expected);
    }
}

} // namespace alignment_caption_test

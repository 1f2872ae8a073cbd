// The receiver sensitivity page against the simulated radio: its live commands, the automatic tuning with
// its result step, Cancel during the sweep, and OK's store.

#include "RowPageSession.h"

#include "alignment/ui/RxTunePages.h"
#include "alignment/ui/TuningControls.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"


namespace row_page_test {
namespace {

// Runs the receive tuning page and its two follow-up steps against the simulated radio and
// compares the command frames, the texts shown and the image bytes. The small builders give the
// expected frames and the scripted meter replies. Modal responders play the person at the sweep
// step and the result step, so a click on a row's button carries the whole nested exchange before
// the test goes on. Frames collect until TakeFrames drains them, so a test drains at the point
// from which it wants to count.
Bytes RxTuneSelect(int channel)
{
    // The channel goes out as a quotient and remainder by 32: channel 7 becomes 0, 7 and channel
    // 40 would become 1, 8.
    return Frame({0x30, std::uint8_t(channel / 32), std::uint8_t(channel % 32)});
}
Bytes RxTuneLevel(int tune)
{
    return Frame({0x32, 0x00, std::uint8_t(tune)});
}
radiosim::MeterBytes Rssi(int rssi)
{
    // The page shows the third byte as its readout, so Rssi(88) must appear as "88".
    return {0, 7, std::uint8_t(rssi), 0, 0, 0, 0};
}

class RxTunePage : public RowPageSession {
protected:
    // The Auto Tuning step: OK starts the sweep; the step is then waited for, with the result step answered.
    void AnswerAutoTuning(bool accept)
    {
        // The responder is called again while the same step stays open. The first call presses OK,
        // which starts the sweep; the next one waits for the step to end.
        stepResponder = std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, 238, [this](const ModalRequest& request) {
                // The cast is unchecked, so id 238 must belong to a CCHBaseRXTune2 and the pane
                // must be its direct child.
                auto* step = static_cast<CCHBaseRXTune2*>(request.controls->parentWidget());
                if (!started) {
                    started = true;
                    return PressOk(*request.controls);
                }
                WaitFor([&] { return step->HasEnded(); });
                return int(kIdCancel);
            });
        resultResponder = std::make_unique<
            ScopedModalResponder>(ModalKind::Dialog, 231, [this, accept](const ModalRequest& request) {
            // Copied out before the step is answered, so a test can check them once it has closed.
            // The first is the row's value before the sweep, the second the tune found.
            resultTexts = {request.controls->GetDlgItemText(2801), request.controls->GetDlgItemText(2802)};
            return accept ? PressOk(*request.controls) : int(kIdCancel);
        });
    }

    // Tells the first call of the step's responder from the later ones. The fixture is built anew
    // for each test, so it needs no reset.
    bool started = false;
    std::pair<std::string, std::string> resultTexts;
    // Both responders are members because they must stay installed after AnswerAutoTuning returns,
    // until the page has run.
    std::unique_ptr<ScopedModalResponder> stepResponder;
    std::unique_ptr<ScopedModalResponder> resultResponder;
};

TEST_F(RxTunePage, OpensOnRowZeroSendsEveryChangeAndShowsTheRssi)
{
    radio->SetMeterReading(Rssi(88));
    const RadioImage before = *image;
    CCHBaseRXTune1 page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        // The fixture's rows hold 100 plus the row index, so row 0 opens with level 100 and row 5
        // below sends 105.
        EXPECT_EQ(TakeFrames(), (Frames{RxTuneSelect(0), kTransmitOff, RxTuneLevel(100), kReadMeter}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcReadoutValue), "88");
        EXPECT_FALSE(controls.IsDlgItemVisible(kIdcTargetValue));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowPtt + 3), "Auto");
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "RX");
        // The next drain also covers this click, so the expected list shows that changing the mode
        // sends no frame of its own.
        controls.ClickDlgButton(kIdcModeSingle);
        Focus(controls, kIdcRowEdit + 5);
        EXPECT_EQ(TakeFrames(), (Frames{RxTuneSelect(5), kTransmitOff, RxTuneLevel(105), kReadMeter}));
        Scroll(controls, 5, QAbstractSlider::SliderSingleStepAdd);
        // A line step moves 105 to 106. The channel is already selected, so just the level and a
        // fresh meter read follow.
        EXPECT_EQ(TakeFrames(), (Frames{RxTuneLevel(106), kReadMeter}));
        return kIdCancel;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(TakeFrames(), Frames{kTransmitOff});
    // The value sent as 106 lived in the page and the radio; without OK it must not reach the
    // image.
    EXPECT_EQ(*image, before);
}

// Readings 10, 40, 35, 31, 30: tune 1 is the best and the reading 30 ends the sweep.
TEST_F(RxTunePage, AutoTuningSweepsToTheStopRuleAndTheAcceptedTuneIsSentAndStored)
{
    CCHBaseRXTune1 page(image->data());
    // Must come before the click on the row's button, which opens the steps these responders
    // answer.
    AnswerAutoTuning(true);
    const int result = RunPage(page, [&](ControlPane& controls) {
        controls.ClickDlgButton(kIdcModeSingle);
        Focus(controls, kIdcRowEdit + 7);
        // Drops the frames of opening and of the move to row 7, so the list below starts at the
        // click.
        TakeFrames();
        // One reading answers each round. After the best, 40 at tune 1, the reading 31 is 9 lower
        // and the sweep goes on; 30 is 10 lower and ends it at tune 4.
        radio->ScriptMeterReadings({Rssi(10), Rssi(40), Rssi(35), Rssi(31), Rssi(30)});
        controls.ClickDlgButton(kIdcRowPtt + 7);
        Frames expected{RxTuneSelect(7), kTransmitOff, kTransmitOff};
        // Each round sends its level before it reads the meter, so a reading belongs to the tune
        // just set.
        for (int tune = 0; tune <= 4; ++tune) {
            expected.push_back(RxTuneLevel(tune));
            expected.push_back(kReadMeter);
        }
        expected.push_back(RxTuneLevel(1)); // the accepted value, as if entered
        expected.push_back(kReadMeter);
        EXPECT_EQ(TakeFrames(), expected);
        EXPECT_EQ(resultTexts, (std::pair<std::string, std::string>{"107", "1"}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 7), "1");
        return PressOk(controls);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ((*image)[0x52], 1) << "row 8 is the single RX tune value";
    const Frames atOk = TakeFrames();
    // Stops the test here if nothing was sent, because front() on an empty vector is undefined.
    ASSERT_FALSE(atOk.empty());
    EXPECT_EQ(atOk.front(), kTransmitOff);
}

TEST_F(RxTunePage, DecliningTheResultLeavesTheRow)
{
    CCHBaseRXTune1 page(image->data());
    AnswerAutoTuning(false);
    RunPage(page, [&](ControlPane& controls) {
        // Two rounds are enough: 50 at tune 0 is the best, and 20 at tune 1 is low enough to end
        // the sweep. The result offered is therefore 0, against the row's old 100.
        radio->ScriptMeterReadings({Rssi(50), Rssi(20)});
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(resultTexts, (std::pair<std::string, std::string>{"100", "0"}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), "100");
        return kIdCancel;
    });
}

// A flat run would go on to 255; Cancel stops it after the command in progress and stores nothing.
TEST_F(RxTunePage, CancelDuringTheSweepStopsWithinOneRound)
{
    radio->SetMeterReading(Rssi(0));
    CCHBaseRXTune1 page(image->data());
    // Also serves as the state of the responder below: -1 until Cancel is given, then the round
    // shown at that moment.
    int cancelledAt = -1;
    int stepResult = -1;
    bool okDisabledWhileRunning = false;
    ScopedModalResponder step(ModalKind::Dialog, 238, [&](const ModalRequest& request) {
        ControlPane& controls = *request.controls;
        auto* dialog = static_cast<CCHBaseRXTune2*>(controls.parentWidget());
        // First call: no sweep is running and nothing was cancelled, so OK still has to be
        // pressed.
        if (cancelledAt < 0 && !dialog->IsMeasuring()) {
            return PressOk(controls);
        }
        if (cancelledAt < 0) {
            // The step repaints the round while the sweep goes on.
            EXPECT_TRUE(
                WaitFor([&] { return LeadingNumber(controls.GetDlgItemText(kIdcMeasureRound)) >= 3; }));
            // Read while the sweep is still running, because the buttons' states belong to that
            // phase; the check follows after the page has closed.
            okDisabledWhileRunning =
                !controls.IsDlgItemEnabled(kIdOk) && controls.IsDlgItemEnabled(kIdCancel);
            // Read again after the wait, since the sweep may have moved past round 3 by now.
            cancelledAt = LeadingNumber(controls.GetDlgItemText(kIdcMeasureRound));
            return int(kIdCancel);
        }
        // Cancel does not end the step at once, as the command in progress finishes first. The
        // result is read after that end.
        WaitFor([&] { return dialog->HasEnded(); });
        stepResult = dialog->result();
        return int(kIdCancel);
    });
    RunPage(page, [&](ControlPane& controls) {
        // The opening frames include a level command, which would otherwise be counted as a round
        // below.
        TakeFrames();
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), "100");
        return kIdCancel;
    });
    EXPECT_TRUE(okDisabledWhileRunning);
    EXPECT_EQ(stepResult, kIdCancel);
    int levels = 0;
    for (const Bytes& frame : TakeFrames())
        levels += frame[0] == 0x32 ? 1 : 0;
    // Rounds 0..cancelledAt were reported; at most the round in progress and one more were sent.
    EXPECT_GE(levels, cancelledAt + 1);
    // With round 3 shown at Cancel, 4 to 6 level frames are accepted; the spread allows for the
    // sweep running on between the reading of the label and the stop.
    EXPECT_LE(levels, cancelledAt + 3);
}

// A meter read that fails mid-sweep says so and offers no result; the step stays open for another try and
// nothing reaches the row or the image.
TEST_F(RxTunePage, AFailedReadMidSweepShowsTheErrorAndStoresNothing)
{
    radio->SetMeterReading(Rssi(0)); // flat: only the failure ends the sweep
    const RadioImage before = *image;
    CCHBaseRXTune1 page(image->data());
    bool resultOffered = false;
    bool reopenable = false;
    // Installed to catch a result step that should not appear; the flag must still be false at the
    // end.
    ScopedModalResponder resultStep(ModalKind::Dialog, 231, [&](const ModalRequest&) {
        resultOffered = true;
        return int(kIdCancel);
    });
    bool started = false;
    ScopedModalResponder step(ModalKind::Dialog, 238, [&](const ModalRequest& request) {
        ControlPane& controls = *request.controls;
        auto* dialog = static_cast<CCHBaseRXTune2*>(controls.parentWidget());
        if (!started) {
            started = true;
            return PressOk(controls);
        }
        WaitFor([&] { return !dialog->IsMeasuring() && controls.IsDlgItemEnabled(kIdOk); });
        // Evaluated again because the wait can give up, and its outcome is not looked at.
        reopenable = !dialog->HasEnded() && controls.IsDlgItemEnabled(kIdOk);
        return int(kIdCancel);
    });
    RunPage(page, [&](ControlPane& controls) {
        TakeFrames();
        // Round 2's reading fails all its tries.
        for (int frame = 3; frame <= 5; ++frame)
            radio->InjectFaultOnFrame(0x31, radiosim::Fault::Nak, frame);
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), "100");
        return kIdCancel;
    });
    EXPECT_TRUE(reopenable);
    EXPECT_FALSE(resultOffered);
    // One message for the whole reading, not one for each refused try. The assertion also guards
    // the index below.
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgCmdRequestError);
    EXPECT_EQ(*image, before);
    int levels = 0;
    for (const Bytes& frame : TakeFrames())
        levels += frame[0] == 0x32 ? 1 : 0;
    // Rounds 0 and 1 read well, and round 2 sends its level before its reading fails, which makes
    // three.
    EXPECT_EQ(levels, 3) << "the sweep stopped in the round whose reading failed";
}

// The tuning steps' Help button and F1 open their own forms' topics, not their templates'.
TEST_F(RxTunePage, StepsOpenTheHelpOfTheirForms)
{
    std::vector<int> opened;
    // The hook records topic ids in place of opening help. It refers to the local vector, so it
    // has to be removed before the test returns.
    SetHelpHooks({.hasTopic = [](int) { return false; },
                  .showTopic = [&](QWidget*, int topicId) { opened.push_back(topicId); }});
    AutoTuneResult result{100, 40, 200};
    CCHBaseRXTune2 sweep(image->data(), 3, result);
    CCHBaseRXTune3 outcome(result);
    const struct {
        TableDialog* step;
        // The forms' numbers, 293 and 307, differ from the dialog ids 238 and 231 that the
        // responders above use, so a topic taken from the wrong one would show.
        int form;
    } cases[] = {{&sweep, 293}, {&outcome, 307}};
    for (const auto& c : cases) {
        opened.clear();
        RunPage(*c.step, [&](ControlPane& controls) {
            EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcHelp));
            c.step->show();
            controls.GetWidget(kIdcHelp)->setFocus(); // the button acts only with the focus on it
            controls.ClickDlgButton(kIdcHelp);
            // Moves the focus off the Help button, so that F1 is tried from another control.
            controls.GetWidget(kIdCancel)->setFocus();
            Key(controls, kIdCancel, Qt::Key_F1);
            return kIdCancel;
        });
        // Two equal entries are expected, one from the button and one from F1.
        EXPECT_EQ(opened, (std::vector<int>{MakeTextId(0, c.form, 0), MakeTextId(0, c.form, 0)})) << c.form;
    }
    SetHelpHooks({});
}

} // namespace
} // namespace row_page_test

// The squelch and battery level pages against the simulated radio: the frames of a measurement, the level
// stored and written on OK, Cancel during the sampling, a failed meter read, and the portable cap.

#include "RowPageSession.h"

#include "alignment/ui/LevelPages.h"
#include "image/AlignmentChecksums.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"

namespace row_page_test {
namespace {

// Drives the squelch and battery level pages against a simulated radio and checks what reaches the
// screen, the image and the wire. A fixture fills the image with distinct current and factory
// levels, and modal responders play the person in the dialogs that a page opens. Each test scripts
// meter bytes, presses a row's start button, then compares labels, received frames and image
// bytes. Taking the frames also clears them, so each comparison covers the traffic since the
// previous take, and the order of those calls matters. The battery fixture builds on the squelch
// one, but its sampling runs on the page itself.
constexpr int kLevelReadMeter = 0x31;
// This byte and the one above aim the injected faults; they equal the first byte of the
// LevelSelect and kReadMeter frames.
constexpr int kLevelSelectChannel = 0x30;

// Takes a zero-based channel and splits it into a quotient and a remainder by 32. Channel 8 is
// passed as 7 and gives 30 00 03 00 07 3A, where 03 counts the command and its two arguments and
// 3A is the sum.
Bytes LevelSelect(int channel)
{
    return Frame({0x30, std::uint8_t(channel / 32), std::uint8_t(channel % 32)});
}
Frames LevelReads(int count)
{
    return Frames(static_cast<std::size_t>(count), kReadMeter);
}
// The tests give the noise and RSSI bytes different values, so a page that samples the wrong one
// shows a wrong number.
radiosim::MeterBytes LevelMeter(int battery, int noise, int rssi)
{
    return {std::uint8_t(battery), std::uint8_t(noise), std::uint8_t(rssi), 0, 0, 0, 0};
}

class LevelPage : public RowPageSession {
protected:
    void SetUp() override
    {
        RowPageSession::SetUp();
        // Current levels 40 + row, factory levels 60 + row, in the order of the EEPROM bytes.
        for (int address = 0x5E; address <= 0x67; ++address) {
            (*image)[address] = static_cast<Byte>(40 + address - 0x5E);
            (*image)[FlashOffset(kFlashDefaultAlignPage, address - 0x40)] =
                static_cast<Byte>(60 + address - 0x5E);
        }
        // A mobile keeps threshold levels above 200 as measured, so the cap stays out of the way
        // unless a test switches the product type.
        SetProductType(image->data(), kProductMobile);
    }

    // The measuring step: OK starts the sampling; the step is then waited for. The result step answers
    // as asked and shows its current and new values.
    void AnswerMeasuringStep(bool acceptResult)
    {
        // A responder puts back the one it shadowed when it goes: the old ones go first.
        stepResponder.reset();
        resultResponder.reset();
        stepStarted = false;
        // The responder is asked again as long as the step stays open. The first time it records
        // the texts and presses OK, which starts the sampling; the next time stepStarted is set,
        // so it waits for the sampling to end and then answers Cancel. Without that flag a
        // finished step would be started over.
        stepResponder = std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, kMeasuringStepDialog, [this](const ModalRequest& request) {
                auto* step = static_cast<CCHBaseSQL2*>(request.controls->parentWidget());
                if (!step->IsMeasuring() && !stepStarted) {
                    stepStarted = true;
                    stepTexts = {request.controls->GetDlgItemText(kIdcStepValueFirst),
                                 request.controls->GetDlgItemText(kIdcStepValueFirst + 1),
                                 request.controls->GetDlgItemText(kIdcStepFrequency),
                                 step->windowTitle().toStdString()};
                    stepChannelVisible = request.controls->IsDlgItemVisible(kIdcStepChannel);
                    return PressOk(*request.controls);
                }
                WaitFor([&] { return !step->IsMeasuring(); });
                return int(kIdCancel);
            });
        resultResponder = std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, kResultStepDialog, [this, acceptResult](const ModalRequest& request) {
                resultTexts = {request.controls->GetDlgItemText(kIdcResultCurrent),
                               request.controls->GetDlgItemText(kIdcResultNew)};
                return acceptResult ? PressOk(*request.controls) : int(kIdCancel);
            });
    }

    // Checks both halves of a write: the first two bytes of the alignment area, low byte first,
    // hold the checksum of the image's current content, and the radio's EEPROM matches the image
    // from there up to 0x80. A level changed after the checksum was computed would fail the first
    // check.
    void ExpectWrittenLevels()
    {
        const Byte* bytes = image->data();
        EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
                  AlignChecksumAt(bytes, kEepromAlignArea));
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(bytes + kEepromAlignArea, bytes + 0x80, eeprom.begin() + kEepromAlignArea));
    }
    // How often "Cmd Request Error!" was shown.
    long CommandErrors() const
    {
        return std::count_if(
            hooks.messages.begin(), hooks.messages.end(),
            [](const RecordedMessage& message) { return message.stringId == kMsgCmdRequestError; });
    }
    // Looks at the recorded switches as well as the present state, so a transmitter that was keyed
    // briefly and released again is also caught.
    void ExpectTransmitterNeverOn()
    {
        for (const radiosim::TxSwitch& change : radio->TxSwitches())
            EXPECT_FALSE(change.on);
        EXPECT_FALSE(radio->Live().transmitting);
    }

    bool stepStarted = false;
    // Starts as true so that a test expecting a hidden channel field passes only if the step
    // responder really ran.
    bool stepChannelVisible = true;
    std::vector<std::string> stepTexts;
    // Current and new level as the result step showed them. AnswerMeasuringStep does not clear
    // them, so they stay empty only until the first result step opens.
    std::pair<std::string, std::string> resultTexts;
    std::unique_ptr<ScopedModalResponder> stepResponder;
    std::unique_ptr<ScopedModalResponder> resultResponder;
};

// Row 2 (tight RSSI, wide) on channel 8: 18 readings of 100, one 0 and one 255 give 100.
TEST_F(LevelPage, SquelchLevelIsMeasuredStoredAndWrittenOnOk)
{
    std::vector<radiosim::MeterBytes> readings;
    // The sum is 18 * 100 + 0 + 255 = 2055, so a plain mean over 20 would be 102.75. Only a mean
    // that drops the lowest and the highest reading gives exactly 100.
    for (int sample = 0; sample < kTrimmedMeanSamples; ++sample)
        readings.push_back(LevelMeter(0, 30, sample == 3 ? 0 : sample == 19 ? 255 : 100));
    CCHBaseSQL page(image->data());
    AnswerMeasuringStep(true);
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(page.windowTitle().toStdString(), "SQL Alignment");
        // The rows do not follow the EEPROM order: row 2 reads 0x62, which holds 40 + 4 = 44,
        // while row 1 reads 0x5E, which holds 40.
        EXPECT_EQ(controls.GetDlgItemText(kIdcSqlCurrent + 2), "44"); // EEPROM 0x62
        EXPECT_EQ(controls.GetDlgItemText(kIdcSqlDefault + 2), "64"); // page 0x50 byte 0x22
        EXPECT_EQ(controls.GetDlgItemText(kIdcSqlCurrent + 1), "40"); // EEPROM 0x5E
        radio->ScriptMeterReadings(readings);
        // The click returns only after the measuring and result steps have closed, so the frames
        // and the new level can be checked right away.
        controls.ClickDlgButton(kIdcLevelStart + 2);
        Frames expected{LevelSelect(7), kTransmitOff};
        const Frames reads = LevelReads(20);
        expected.insert(expected.end(), reads.begin(), reads.end());
        EXPECT_EQ(TakeFrames(), expected);
        EXPECT_EQ(controls.GetDlgItemText(kIdcSqlCurrent + 2), "100");
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    // Channel index 7 receives at 410 + 7 * 0.5 = 413.5 MHz; the transmit frequency would be 10
    // MHz higher.
    EXPECT_EQ(stepTexts,
              (std::vector<std::string>{"----", "----", "413.50000 MHz", "Tight RSSI Level(Wide)"}));
    EXPECT_FALSE(stepChannelVisible);
    EXPECT_EQ(resultTexts, (std::pair<std::string, std::string>{"44", "100"}));
    EXPECT_EQ((*image)[0x62], 100);
    // The measurement's frames were taken inside the page, so what is left comes from OK: one
    // transmit-off ahead of the block write.
    EXPECT_EQ(LiveFrames(TakeFrames()), Frames{kTransmitOff});
    ExpectWrittenLevels();
    ExpectTransmitterNeverOn();
}

// A threshold level of a portable radio stays at 200 or below; declining the result keeps the old level.
TEST_F(LevelPage, ThresholdLevelIsCappedOnPortablesAndADeclinedResultKeepsTheLevel)
{
    struct Case {
        int productType;
        int row;
        const char* shown;
    };
    // The expected texts alternate between 200 and 230, so a text left over from the previous case
    // cannot pass for a new result.
    const Case cases[] = {
        {kProductPortable, 1, "200"},
        {kProductMobile, 1, "230"},
        {kProductPortable, 5, "200"},
        {kProductPortable, 0, "230"}, // a tight level is never capped
    };
    radio->SetMeterReading(LevelMeter(0, 230, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetProductType(image->data(), c.productType);
        // Copied after SetProductType, which itself writes to the image; an earlier copy would
        // differ even when the page stores nothing.
        const RadioImage before = *image;
        CCHBaseSQL page(image->data());
        // Needed for every case, because stepStarted remains set after a measurement and the next
        // step would then never be started.
        AnswerMeasuringStep(false);
        RunPage(page, [&](ControlPane& controls) {
            const std::string old = controls.GetDlgItemText(kIdcSqlCurrent + c.row);
            controls.ClickDlgButton(kIdcLevelStart + c.row);
            EXPECT_EQ(resultTexts.second, c.shown);
            EXPECT_EQ(controls.GetDlgItemText(kIdcSqlCurrent + c.row), old);
            return kIdCancel;
        });
        EXPECT_EQ(*image, before);
    }
    const Frames frames = TakeFrames();
    EXPECT_EQ(FrameAt(frames, 0), LevelSelect(7));
    // A case sends 22 frames: the channel select, transmit-off and 20 meter reads. The third case,
    // row 5, therefore starts at frame 44.
    EXPECT_EQ(FrameAt(frames, 2 * 22), LevelSelect(23)) << "narrow rows use channel 24";
}

TEST_F(LevelPage, FailedCommandsShowTheErrorAndOfferNoLevel)
{
    const RadioImage before = *image;
    CCHBaseSQL page(image->data());
    AnswerMeasuringStep(true);
    const int result = RunPage(page, [&](ControlPane& controls) {
        // The channel cannot be selected: no step opens.
        radio->InjectFault(kLevelSelectChannel, radiosim::Fault::Nak, 3);
        controls.ClickDlgButton(kIdcLevelStart + 4);
        EXPECT_EQ(CommandErrors(), 1);
        EXPECT_FALSE(stepStarted);
        // Drops the refused selects, so that the next comparison starts with the second click.
        TakeFrames();

        // The fifth meter read fails on every try: the sampling ends there with no result step.
        for (int frame = 5; frame <= 7; ++frame)
            radio->InjectFaultOnFrame(kLevelReadMeter, radiosim::Fault::Nak, frame);
        controls.ClickDlgButton(kIdcLevelStart + 4);
        EXPECT_EQ(CommandErrors(), 2);
        EXPECT_TRUE(stepStarted);
        EXPECT_EQ(resultTexts.second, "");
        Frames expected{LevelSelect(23), kTransmitOff};
        // Four good reads and three tries of the fifth make 7 frames.
        const Frames reads = LevelReads(7);
        expected.insert(expected.end(), reads.begin(), reads.end());
        EXPECT_EQ(TakeFrames(), expected);
        return kIdCancel;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(TakeFrames(), Frames{});
    EXPECT_EQ(*image, before);
}

TEST_F(LevelPage, CancelDuringTheSamplingStopsWithinOneReadAndStoresNothing)
{
    radio->SetMeterReading(LevelMeter(0, 77, 88));
    const RadioImage before = *image;
    int cancelledAt = -1;
    int stepResult = -1;
    bool okDisabledWhileRunning = false;
    // Asked three times: it starts the sampling, cancels it once three rounds are shown, and then
    // waits for the dialog to end to keep its result. A negative cancelledAt means that Cancel has
    // not been pressed yet.
    ScopedModalResponder step(ModalKind::Dialog, kMeasuringStepDialog, [&](const ModalRequest& request) {
        ControlPane& controls = *request.controls;
        auto* dialog = static_cast<CCHBaseSQL2*>(controls.parentWidget());
        if (cancelledAt < 0 && !dialog->IsMeasuring())
            return PressOk(controls);
        if (cancelledAt < 0) {
            EXPECT_TRUE(
                WaitFor([&] { return LeadingNumber(controls.GetDlgItemText(kIdcMeasureRound)) >= 3; }));
            EXPECT_EQ(controls.GetDlgItemText(kIdcMeasureLast), "77"); // the noise level's reading
            okDisabledWhileRunning =
                !controls.IsDlgItemEnabled(kIdOk) && controls.IsDlgItemEnabled(kIdCancel);
            cancelledAt = LeadingNumber(controls.GetDlgItemText(kIdcMeasureRound));
            return int(kIdCancel);
        }
        WaitFor([&] { return dialog->HasEnded(); });
        stepResult = dialog->result();
        return int(kIdCancel);
    });
    CCHBaseSQL page(image->data());
    RunPage(page, [&](ControlPane& controls) {
        controls.ClickDlgButton(kIdcLevelStart + 0);
        return kIdCancel;
    });
    EXPECT_TRUE(okDisabledWhileRunning);
    EXPECT_EQ(stepResult, kIdCancel);
    int reads = 0;
    for (const Bytes& frame : TakeFrames())
        reads += frame == kReadMeter ? 1 : 0;
    EXPECT_GE(reads, cancelledAt);
    // Reads may run slightly ahead of the round on screen. Cancelled at round 3, 3 to 5 reads
    // pass, while a full run of 20 would fail.
    EXPECT_LE(reads, cancelledAt + 2);
    EXPECT_EQ(*image, before);
    ExpectTransmitterNeverOn();
}

class BatteryPage : public LevelPage {
protected:
    // Presses Start of the row and lets the sampling run to its end.
    void Measure(CCHBaseBattery& page, int row)
    {
        page.Controls().ClickDlgButton(kIdcLevelStart + row);
        EXPECT_TRUE(page.IsMeasuring());
        EXPECT_FALSE(page.Controls().IsDlgItemEnabled(kIdOk));
        EXPECT_FALSE(page.Controls().IsDlgItemEnabled(kIdcLevelStart + 1 - row));
        EXPECT_TRUE(page.Controls().IsDlgItemEnabled(kIdCancel));
        EXPECT_TRUE(WaitFor([&] { return !page.IsMeasuring(); }));
    }
    // The caller must keep the returned responder for as long as the page runs; dropping it would
    // leave the confirmation unanswered.
    std::unique_ptr<ScopedModalResponder> AnswerConfirmation(bool accept)
    {
        return std::make_unique<ScopedModalResponder>(
            ModalKind::Dialog, 559, [this, accept](const ModalRequest& request) {
                confirmationTexts = {request.controls->GetDlgItemText(3201),
                                     request.controls->GetDlgItemText(1104)};
                return accept ? PressOk(*request.controls) : int(kIdCancel);
            });
    }
    std::pair<std::string, std::string> confirmationTexts;
};

// Only row 0 is measured: EEPROM 0x66 takes its level, 0x67 keeps its own, and the block is written.
TEST_F(BatteryPage, MeasuredLevelIsStoredAndTheBlockWrittenAfterTheConfirmation)
{
    radio->SetBatteryReading(123);
    const auto confirmation = AnswerConfirmation(true);
    CCHBaseBattery page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryCurrent), "48");
        // Current and new level ids advance by two per row, the factory ids by one: row 1 is at +
        // 2 here and at + 1 in the next line.
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryCurrent + 2), "49");
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryDefault + 1), "69");
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryNew), "");
        Measure(page, 0);
        EXPECT_EQ(TakeFrames(), LevelReads(20)) << "nothing but the meter reads";
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryNew), "123");
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryNew + 2), "");
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdOk));
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ(confirmationTexts, (std::pair<std::string, std::string>{"Update of adjustment Data.",
                                                                      "Set the Voltage to 7.5V."}));
    EXPECT_EQ((*image)[0x66], 123);
    EXPECT_EQ((*image)[0x67], 49);
    // Unlike the squelch page, OK sends no transmit-off before the block write.
    EXPECT_EQ(LiveFrames(TakeFrames()), Frames{});
    ExpectWrittenLevels();
    ExpectTransmitterNeverOn();
}

TEST_F(BatteryPage, DeclinedConfirmationClosesWithOkAndWritesNothing)
{
    radio->SetBatteryReading(99);
    const auto confirmation = AnswerConfirmation(false);
    const RadioImage before = *image;
    CCHBaseBattery page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        Measure(page, 1);
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryNew + 2), "99");
        // Removes the 20 meter reads, so the empty list expected after the page closes speaks for
        // OK alone.
        TakeFrames();
        return PressOk(controls);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(TakeFrames(), Frames{});
    EXPECT_EQ(*image, before);
}

// A failed read leaves the level unmeasured; Cancel during a sampling stops it and ends the page.
TEST_F(BatteryPage, FailedReadLeavesNoLevelAndCancelWhileSamplingEndsThePage)
{
    radio->SetBatteryReading(150);
    const RadioImage before = *image;
    CCHBaseBattery page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        // Nine reads succeed, and frames 10 to 12 are the three tries of the tenth, which gives
        // the 12 reads expected below.
        for (int frame = 10; frame <= 12; ++frame)
            radio->InjectFaultOnFrame(kLevelReadMeter, radiosim::Fault::Nak, frame);
        Measure(page, 0);
        EXPECT_EQ(CommandErrors(), 1);
        EXPECT_EQ(controls.GetDlgItemText(kIdcBatteryNew), "");
        EXPECT_EQ(TakeFrames(), LevelReads(12));

        controls.ClickDlgButton(kIdcLevelStart + 1);
        EXPECT_TRUE(WaitFor([&] { return LeadingNumber(controls.GetDlgItemText(kIdcMeasureRound)) >= 2; }));
        EXPECT_EQ(controls.GetDlgItemText(kIdcMeasureLast), "150");
        // Pressed from within the callback, not by returning, so the time between the press and
        // the end of the page can be observed.
        page.PressButton(kIdCancel);
        EXPECT_FALSE(page.HasEnded()) << "the page waits for the sampling to stop";
        EXPECT_TRUE(WaitFor([&] { return page.HasEnded(); }));
        return int(kIdCancel);
    });
    EXPECT_EQ(result, kIdCancel);
    // The frames of the failed run were already taken, so this counts the second sampling alone:
    // fewer than 20 reads means it stopped early.
    EXPECT_LT(TakeFrames().size(), 20u);
    EXPECT_EQ(*image, before);
}

} // namespace
} // namespace row_page_test

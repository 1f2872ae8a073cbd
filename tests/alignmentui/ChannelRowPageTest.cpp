// The curve tuning pages against the simulated radio: what each event sends, what OK stores and writes,
// what Cancel leaves, the readouts, and the keys.

#include "RowPageSession.h"

#include "channel/ChannelAlignment.h"
#include "image/AlignmentChecksums.h"

#include <QPixmap>

#include <cstring>

namespace row_page_test {
namespace {

// The channel is split into a block of 32 and a position within it, so channel 64 goes out as 2, 0
// and channel 7 as 0, 7. The expected frames of the tests below are built with these helpers and
// compared byte for byte, order included.
Bytes SelectChannel(int channel)
{
    return Frame({0x30, std::uint8_t(channel / 32), std::uint8_t(channel % 32)});
}
// The tests here pass the value under test, or a fixed level, as the first byte and 0 as the
// second. This frame is expected straight after transmit on.
Bytes AdjustLevels(int a, int b)
{
    return Frame({0x32, std::uint8_t(a), std::uint8_t(b)});
}
// The frequency goes out in hertz, high byte first: 1000 is 0x03E8, sent as 0x03, 0xE8. A
// frequency and wave form of 0 form the frame the pages use to switch the tone off.
Bytes TestTone(int frequency, int waveForm)
{
    return Frame({0x36, std::uint8_t(frequency >> 8), std::uint8_t(frequency), std::uint8_t(waveForm)});
}
// The number tells which setting the value belongs to: the tests below expect 11 from the
// deviation page, 12 from the modulation balance page and 16 from the CTCSS page.
Bytes AlignRegister(int number, int value)
{
    return Frame({0x3A, std::uint8_t(number), std::uint8_t(value)});
}
Bytes VcoValue(int value)
{
    return Frame({0x39, std::uint8_t(value)});
}

// Follows one curve from key press to storage: the frames while tuning, then the image after OK,
// then the radio's own EEPROM. The fixture's rows begin at 100 plus the row number, so row 0
// starts at 100 and row 7 at 107.
TEST_F(RowPageSession, TxPowerPageKeysTunesAndStoresTheCurve)
{
    CCHBaseTxPower page(image->data(), 0);
    const int result = RunPage(page, [&](ControlPane& controls) {
        // TakeFrames hands over what was sent since the last call and empties the log, so each
        // check sees only the frames of the step before it. Opening the page alone selects row 0's
        // channel and makes sure the transmitter is off.
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(64), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowLabel + 0), "1");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowFrequency + 1), "452.50000");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcRowScroll + 3)); // Basic: rows 0, 7 and 14 only

        controls.ClickDlgButton(kIdcRowPtt + 0);
        // The order matters: the channel is selected before transmission begins, and the row's
        // value follows once the radio is transmitting.
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(64), kTransmitOn, AdjustLevels(100, 0)}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "TX");
        // OK is disabled while a row is transmitting, so the curve can't be stored before the
        // transmitter is switched off.
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdOk));
        Scroll(controls, 0, QAbstractSlider::SliderSingleStepAdd);
        Scroll(controls, 0, QAbstractSlider::SliderPageStepAdd);
        // A single step adds 1 and a page step adds 10, so 100 becomes 101 and then 111. Each
        // change sends one frame, with no new channel selection.
        EXPECT_EQ(TakeFrames(), (Frames{AdjustLevels(101, 0), AdjustLevels(111, 0)}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), "111");

        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(), (Frames{kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "RX");
        page.PressButton(kIdOk); // the focus is elsewhere: OK does nothing
        EXPECT_FALSE(page.HasEnded());
        return PressOk(controls);
    });
    // An assertion rather than an expectation: the checks on the stored bytes mean nothing unless
    // OK really ended the page.
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ(LiveFrames(TakeFrames()), (Frames{kTransmitOff}));

    // Leaving Basic put rows 1-6 on the line from row 0's new 111 to row 7's 107; row 7 is the single value.
    const Byte* bytes = image->data();
    // Row 3 lies three sevenths of the way from 111 to 107: 111 - 4 * 3 / 7 is about 109.3, which
    // is stored as 109.
    EXPECT_EQ(page.Model().Value(3), 109);
    EXPECT_EQ(bytes[kEepromAlignArea + 0x02], 107);
    // The alignment data is kept twice in the image, and OK must leave both copies equal over
    // 0x1C0 bytes, the checksum at the start included.
    EXPECT_EQ(std::memcmp(bytes + FlashOffset(kFlashAlignPage, 0), bytes + kEepromAlignArea, 0x1C0), 0);
    // The checksum is stored low byte first, and is compared with one computed afresh from the
    // stored data. A store that changed a value without renewing the checksum would fail here.
    EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
              AlignChecksumAt(bytes, kEepromAlignArea));
    // OK also carries the curve into the channel records: the record of channel 64 must hold the
    // value the stored curve gives for that channel.
    EXPECT_EQ(bytes[pll_test::RecordOffset(64, 0x24)], AlignValueAtChannel(64, 1, bytes));
    // Operation 21 put the EEPROM alignment area into the radio.
    const Bytes eeprom = radio->Eeprom();
    // The compared range, 0x40 up to but not including 0x200, has the same offsets in the image
    // and in the radio, and is 0x1C0 bytes long.
    EXPECT_TRUE(std::equal(bytes + 0x40, bytes + 0x200, eeprom.begin() + 0x40));
}

// Keying a row other than the current one makes it current, so its scroll bar then reacts. Cancel
// is pressed in the middle of a transmission, which the page must end by itself.
TEST_F(RowPageSession, MaxDevPageSendsToneAndRegisterAndCancelLeavesTheImage)
{
    // The copy is taken before the page is built, so that the comparison at the end covers the
    // whole image and catches any write made by opening, tuning or cancelling.
    const RadioImage before = *image;
    CCHBaseMaxDev page(image->data(), 0, kGeneratorInternal);
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(0), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "4.2");
        Scroll(controls, 7, QAbstractSlider::SliderSingleStepAdd); // not the current row: no reaction
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 7), "107");
        controls.ClickDlgButton(kIdcRowPtt + 7);
        // After the usual three frames come the tone and then the register with the row's value.
        // The tone must be running before the deviation it produces can be adjusted.
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(7), kTransmitOn, AdjustLevels(107, 0),
                                        TestTone(1000, 2), AlignRegister(11, 107)}));
        Scroll(controls, 7, QAbstractSlider::SliderSingleStepSub);
        // On this page a change while transmitting resends only the register, 107 becoming 106;
        // the level and the tone stay as they were set at the key press.
        EXPECT_EQ(TakeFrames(), (Frames{AlignRegister(11, 106)}));
        return kIdCancel; // while transmitting
    });
    EXPECT_EQ(result, kIdCancel);
    // Cancel while transmitting switches the tone off first and the transmitter second, the same
    // order as releasing the row's button.
    EXPECT_EQ(TakeFrames(), (Frames{TestTone(0, 0), kTransmitOff}));
    EXPECT_EQ(*image, before);
}

// An external generator makes its own tone: the radio's is switched off while transmitting.
TEST_F(RowPageSession, MaxDevPageWithAnExternalGeneratorSwitchesTheToneOff)
{
    CCHBaseMaxDev page(image->data(), 1, kGeneratorExternal);
    RunPage(page, [&](ControlPane& controls) {
        TakeFrames();
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(16), kTransmitOn, AdjustLevels(100, 0), TestTone(0, 0),
                                        AlignRegister(11, 100)}));
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(), (Frames{TestTone(0, 0), kTransmitOff}));
        return kIdCancel;
    });
}

// The test fills the channel records itself, because the values must fit in five bits: row 0
// starts at 10 and row 7 at 17, against a scale that ends at 31.
TEST_F(RowPageSession, CtcssPageShowsTheRowsToneAndStoresFiveBits)
{
    constexpr int kFirst = 32;
    for (int row = 0; row < kChannelRowCount; ++row)
        (*image)[pll_test::RecordOffset(kFirst + row, 0x2A)] = static_cast<Byte>(10 + row);
    (*image)[pll_test::RecordOffset(kFirst, 0x0E)] = 0x00; // no sub-audio
    (*image)[pll_test::RecordOffset(kFirst, 0x0F)] = 0xE8;
    (*image)[pll_test::RecordOffset(kFirst, 0x10)] = 0x03;
    (*image)[kEepromAlignArea + 0x0C] = 0xE0; // the single value's upper bits are cleared by the store
    CCHBaseSubAudioCTCSS page(image->data(), 0);
    RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcScaleFirst + 1), "8");
        EXPECT_EQ(controls.GetDlgItemText(kIdcScaleFirst + 4), "31");
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "-----");
        Scroll(controls, 0, QAbstractSlider::SliderPageStepAdd);
        // The two tone bytes are read low byte first: 0xE8 and 0x03 make 0x03E8, or 1000 tenths of
        // a hertz. The tone appears only after the row is moved; until then the record has no
        // sub-audio and dashes are shown.
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "100.0");
        controls.ClickDlgButton(kIdcRowPtt + 0);
        // The log still holds the two opening frames, followed directly by those of the key press:
        // the page step from 10 to 20 sent nothing, because the radio was not transmitting.
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(kFirst), kTransmitOff, SelectChannel(kFirst),
                                        kTransmitOn, AdjustLevels(100, 0), AlignRegister(16, 20)}));
        controls.ClickDlgButton(kIdcRowPtt + 0);
        return PressOk(controls);
    });
    // Had the upper bits survived, 0xE0 combined with 17 would read 0xF1 here.
    EXPECT_EQ((*image)[kEepromAlignArea + 0x0C], 17); // row 7's value, five bits
}

// Every row's record starts with its two top sub-audio bits set, so the loop at the end can show
// that OK cleared them on all the rows and not just on the selected one.
TEST_F(RowPageSession, DcsPageShowsTheCodeAndLeavesTheTestChannelsWithoutSubAudio)
{
    constexpr int kFirst = 128;
    for (int row = 0; row < kChannelRowCount; ++row) {
        (*image)[pll_test::RecordOffset(kFirst + row, 0x2A)] = static_cast<Byte>(row);
        (*image)[pll_test::RecordOffset(kFirst + row, 0x0E)] = 0xC0; // DCS inverted
    }
    (*image)[pll_test::RecordOffset(kFirst, 0x0F)] = 0x17;
    (*image)[pll_test::RecordOffset(kFirst, 0x10)] = 0x00;
    CCHBaseSubAudioDCS page(image->data(), 0, 1);
    RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(kFirst), kTransmitOff}));
        // DCS codes are shown as three octal digits: 0x17 is 23, which is 027 in octal.
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "027");
        EXPECT_FALSE(controls.IsDlgItemVisible(kIdcTargetUnit));
        return PressOk(controls);
    });
    EXPECT_EQ(LiveFrames(TakeFrames()), (Frames{Frame({0x37, 0}), kTransmitOff}));
    for (int row = 0; row < kChannelRowCount; ++row)
        EXPECT_EQ((*image)[pll_test::RecordOffset(kFirst + row, 0x0E)] & 0xC0, 0) << row;
}

// A lock-detect level of 200 or less is read once more; 200 and above show as locked.
TEST_F(RowPageSession, RxVcoPageTunesAndReadsTheMeterOnEveryRow)
{
    struct Case {
        int lockDetect;
        int reads;
        const char* condition;
    };
    const Case cases[] = {{201, 1, "Lock"}, {200, 2, "Lock"}, {199, 2, "Unlock"}};
    for (const Case& c : cases) {
        // The page takes its target readout from the fifth byte, 0x80 shown as 128, and the lock
        // state from the sixth.
        radio->SetMeterReading({0, 0, 0, 0, 0x80, std::uint8_t(c.lockDetect), 0});
        CCHBaseRXVCO page(image->data());
        RunPage(page, [&](ControlPane& controls) {
            Frames expected{SelectChannel(0), kTransmitOff, VcoValue(100)};
            // The number of meter reads is part of the expected frames, so a missing or an extra
            // second read fails the comparison.
            expected.insert(expected.end(), c.reads, kReadMeter);
            EXPECT_EQ(TakeFrames(), expected) << c.lockDetect;
            EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "128");
            EXPECT_EQ(controls.GetDlgItemText(kIdcReadoutValue), c.condition);
            EXPECT_FALSE(controls.IsDlgItemVisible(kIdcRowPtt + 0));
            return kIdCancel;
        });
        // This page never transmits, so it has nothing to switch off on leaving. The check also
        // empties the log for the next case.
        EXPECT_EQ(TakeFrames(), Frames{}) << "Cancel sends nothing";
    }
}

TEST_F(RowPageSession, RxVcoPageRetunesOnSelectionAndOnEveryChange)
{
    // A lock level of 0xFF is above 200, so each tuning is followed by exactly one meter read and
    // the expected frames stay short.
    radio->SetMeterReading({0, 0, 0, 0, 0x40, 0xFF, 0});
    CCHBaseRXVCO page(image->data());
    RunPage(page, [&](ControlPane& controls) {
        // Row 4 can't be used in Basic mode, where only rows 0, 7 and 14 are enabled, so the mode
        // is changed before the row takes the focus.
        controls.ClickDlgButton(kIdcModeSingle);
        TakeFrames();
        Focus(controls, kIdcRowEdit + 4);
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(4), kTransmitOff, VcoValue(104), kReadMeter}));
        Scroll(controls, 4, QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(TakeFrames(), (Frames{VcoValue(105), kReadMeter}));
        return kIdCancel;
    });
}

// A change made while the transmitter is off is kept but not sent: the step from 100 to 101 gives
// no frame, and 101 goes out with the next key press.
TEST_F(RowPageSession, TxVcoPageSendsOnlyWhileTransmitting)
{
    radio->SetMeterReading({0, 0, 0, 0, 0x33, 0xFF, 0});
    CCHBaseTXVCO page(image->data());
    RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(0), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "");
        Scroll(controls, 0, QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(TakeFrames(), Frames{});
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(),
                  (Frames{SelectChannel(0), kTransmitOn, AdjustLevels(0, 0), VcoValue(101), kReadMeter}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcTargetValue), "51");
        Scroll(controls, 0, QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(TakeFrames(), (Frames{VcoValue(102), kReadMeter}));
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(), (Frames{kTransmitOff}));
        // The readouts belong to a running transmission, so they are blanked when it ends instead
        // of keeping the last reading.
        EXPECT_EQ(controls.GetDlgItemText(kIdcReadoutValue), "");
        return kIdCancel;
    });
    EXPECT_EQ(TakeFrames(), (Frames{kTransmitOff}));
}

TEST_F(RowPageSession, ModBalPageOnAPortableUsesItsFixedToneAndStoresTheCurve)
{
    Byte& productType = (*image)[FlashOffset(0, 0x18)];
    // Only the two bits under the mask 0x30 are replaced, and the rest of the byte is kept. This
    // happens before the page is built, so the page opens on the changed product type.
    productType = static_cast<Byte>((productType & ~0x30) | 0x10);
    CCHBaseModBal page(image->data(), 0, kGeneratorInternal);
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(0), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcToneFrequency), "400");
        EXPECT_EQ(controls.GetDlgItemText(kIdcWaveForm), "Square");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcToneFrequency));
        controls.ClickDlgButton(kIdcModeSingle);
        controls.ClickDlgButton(kIdcRowPtt + 2);
        // The tone frame carries the fixed settings the controls show, 400 hertz and wave form 1
        // for Square.
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(2), kTransmitOn, AdjustLevels(102, 0), TestTone(400, 1),
                                        AlignRegister(12, 102)}));
        controls.ClickDlgButton(kIdcRowPtt + 2);
        EXPECT_EQ(TakeFrames(), (Frames{TestTone(0, 0), kTransmitOff}));
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ(LiveFrames(TakeFrames()), (Frames{TestTone(0, 0), kTransmitOff}));
    // The single value comes from row 7, still at its untouched 107, although row 2 was the one
    // keyed.
    EXPECT_EQ((*image)[kEepromAlignArea + 0x0A], 107);
}

// The page opens on channel 96 here, where the internal generator test opens on channel 0. The
// tone-off frame is still sent on keying, so no tone from the radio mixes with the generator's.
TEST_F(RowPageSession, ModBalPageWithAnExternalGeneratorTestsItsOwnChannelsAndSendsNoTone)
{
    CCHBaseModBal page(image->data(), 1, kGeneratorExternal);
    RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(96), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcToneFrequency), "");
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(96), kTransmitOn, AdjustLevels(100, 0), TestTone(0, 0),
                                        AlignRegister(12, 100)}));
        return kIdCancel;
    });
    EXPECT_EQ(TakeFrames(), (Frames{TestTone(0, 0), kTransmitOff}));
}

// A refused command says so; the page still follows the press, so the person can switch off again.
TEST_F(RowPageSession, AFailedCommandShowsItsMessageAndKeepsThePressedState)
{
    CCHBaseTxPower page(image->data(), 2);
    RunPage(page, [&](ControlPane& controls) {
        radio->InjectFault(0x34, radiosim::Fault::Nak, 3);
        controls.ClickDlgButton(kIdcRowPtt + 0);
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "TX");
        return kIdCancel;
    });
    // The size is asserted first, because reading the first message of an empty list would be
    // undefined. It also shows that one failed press gives one message, not several.
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgCmdRequestError);
}

// While transmitting, every key on the focused scroll bar moves the value the way its arrows do, and the
// radio gets each value at once.
TEST_F(RowPageSession, ScrollBarKeysMoveTheValueAndSendItWhileTransmitting)
{
    CCHBaseTxPower page(image->data(), 0);
    RunPage(page, [&](ControlPane& controls) {
        EXPECT_TRUE(ShowActive(page));
        controls.GetWidget(kIdcRowScroll + 0)->setFocus();
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), std::to_string(kScrollKeysStart));
        PressKeyOnFocus(Qt::Key_Space);
        TakeFrames();
        // The bar is not reset between steps, so each expected value builds on the one before and
        // the order of the table matters.
        for (const ScrollKeyStep& step : kScrollKeySteps) {
            PressKeyOnFocus(step.key);
            EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit + 0), std::to_string(step.value)) << step.key;
            EXPECT_EQ(TakeFrames(), Frames{AdjustLevels(step.value, 0)}) << step.key;
        }
        PressKeyOnFocus(Qt::Key_Space);
        return kIdCancel;
    });
}

TEST_F(RowPageSession, KeysMoveBetweenUsableScrollBarsAndSpaceKeys)
{
    CCHBaseTxPower page(image->data(), 0);
    RunPage(page, [&](ControlPane& controls) {
        page.show();
        QApplication::setActiveWindow(&page);
        Focus(controls, kIdcRowScroll + 0);
        // Rows that are disabled in Basic mode are skipped, so Up from row 0 goes to row 14 and
        // Down from there returns to row 0.
        Key(controls, kIdcRowScroll + 0, Qt::Key_Up); // Basic: wraps to row 14
        EXPECT_EQ(page.focusWidget(), controls.GetWidget(kIdcRowScroll + 14));
        Key(controls, kIdcRowScroll + 14, Qt::Key_Down);
        EXPECT_EQ(page.focusWidget(), controls.GetWidget(kIdcRowScroll + 0));
        TakeFrames();
        Key(controls, kIdcRowScroll + 0, Qt::Key_Space);
        EXPECT_EQ(TakeFrames(), (Frames{SelectChannel(64), kTransmitOn, AdjustLevels(100, 0)}));
        // Moving to another row now would leave the focus on a row other than the one
        // transmitting, so the focus must stay where it is.
        Key(controls, kIdcRowScroll + 0, Qt::Key_Up); // nothing moves while transmitting
        EXPECT_EQ(page.focusWidget(), controls.GetWidget(kIdcRowScroll + 0));
        return kIdCancel;
    });
}

} // namespace
} // namespace row_page_test

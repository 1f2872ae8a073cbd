// The single-value transmit pages (DTMF, reference frequency, sequential tone) against the simulated radio:
// nothing on opening, what keying and each value change send, what OK stores and writes, what Cancel
// leaves, the scroll, edit and key rules, and a failed command.

#include "RowPageSession.h"

#include "alignment/ui/AlignmentPageTable.h"
#include "alignment/ui/SingleValuePage.h"
#include "image/AlignmentChecksums.h"

#include <QDir>
#include <QSpinBox>

#include <algorithm>

namespace row_page_test {
namespace {

// Drives the single-value transmit pages against the simulated radio and checks frames, shown
// texts and stored bytes. The fixture seeds the value bytes, their factory copies and a power byte
// in the image before a page is built on it. A page stays silent until it is keyed; then it sends
// transmitter on, the power level and its tone or reference value, and after that a frame for each
// change. OK stores the value and writes it to the radio, while Cancel leaves the image alone.
// TakeFrames drains between steps, so an expected list covers what happened since the last drain.
constexpr int kDtmfByte = 0x58;
constexpr int kSeqToneByte = 0x59;
constexpr int kReferenceByte = 0x5D;
// The sequential tone page on channel 119 keys with the power value the fixture puts in this byte,
// 42.
constexpr int kLow1ReferenceByte = 0x45;
constexpr int kDtmfChannel = 7;
constexpr int kSeqToneChannel = 119;
// The fixture gives channel 7 the TX power value 107.
constexpr int kChannel7Power = 107;

Bytes SvAdjustLevels(int a)
{
    return Frame({0x32, std::uint8_t(a), 0});
}
Bytes SvTestTone(int frequency)
{
    // The frequency goes high byte first: 1000 becomes 0x03, 0xE8. A frequency of 0 switches the
    // tone off.
    return Frame({0x36, std::uint8_t(frequency >> 8), std::uint8_t(frequency), 0});
}
Bytes SvToneRegister(int value)
{
    // The value carries the level in its low four bits under a fixed upper half: DTMF level 5 goes
    // out as 0x35, sequential tone level 3 as 0x53.
    return Frame({0x3A, 14, std::uint8_t(value)});
}
Bytes SvReference(int value)
{
    return Frame({0x3C, std::uint8_t(value)});
}

class SingleValuePageSession : public RowPageSession {
protected:
    void SetUp() override
    {
        // Must run first, as the image and radio used below belong to the base fixture.
        RowPageSession::SetUp();
        Byte* bytes = image->data();
        bytes[kDtmfByte] = 0xA5;    // level 5 under bits a write clears
        bytes[kSeqToneByte] = 0x03; // level 3
        bytes[kReferenceByte] = 0x80;
        bytes[kLow1ReferenceByte] = 42;
        // The upper four bits are set on purpose: the DTMF page must mask them and show 7, not
        // 247. The flash page starts at the alignment area, so the EEPROM address is reduced by
        // the area's start.
        bytes[FlashOffset(kFlashDefaultAlignPage, kDtmfByte - kEepromAlignArea)] = 0xF7;
        bytes[FlashOffset(kFlashDefaultAlignPage, kReferenceByte - kEepromAlignArea)] = 0x77;
    }
    // Asks the simulated radio for its state, so it tells whether the keying took effect and not
    // just whether a frame was sent.
    bool RadioTransmits() const { return radio->Live().transmitting; }
};

TEST_F(SingleValuePageSession, DtmfPageKeysWithThePartnerLevelAndStoresItsFourBits)
{
    CCHBaseDTMF page(kDtmfChannel, image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), Frames{}) << "opening sends nothing";
        EXPECT_EQ(page.windowTitle().toStdString(), "DTMF Alignment");
        EXPECT_FALSE(controls.IsDlgItemVisible(kIdcRowLabel));
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowFrequency), "423.50000");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit), "5");
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowDefault), "7"); // bits 3-0 of the factory byte
        // The marks stand at the quarters of 16 steps, with the last one held at the maximum: 0,
        // 4, 8, 12 and then 15 instead of 16.
        const char* const marks[] = {"0", "4", "8", "12", "15"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(controls.GetDlgItemText(kIdcScaleFirst + i), marks[i]);

        controls.ClickDlgButton(kIdcRowPtt);
        // The stored 0xA5 gives level 5. The transmitter comes on first, then the power, the tone
        // and the level.
        EXPECT_EQ(TakeFrames(), (Frames{kTransmitOn, SvAdjustLevels(kChannel7Power), SvTestTone(1000),
                                        SvToneRegister(0x35)}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "TX");
        // OK is blocked while transmitting, so the person has to switch off before storing.
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdOk));
        Scroll(controls, 0, QAbstractSlider::SliderSingleStepAdd);
        // A change while keyed sends the level register alone; power and tone stay as they were
        // set.
        EXPECT_EQ(TakeFrames(), (Frames{SvToneRegister(0x36)}));

        controls.ClickDlgButton(kIdcRowPtt);
        // The tone stops before the transmitter does, the reverse of the order used when keying.
        EXPECT_EQ(TakeFrames(), (Frames{SvTestTone(0), kTransmitOff}));
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "RX");
        controls.SetDlgItemText(kIdcRowEdit, "9");
        Key(controls, kIdcRowEdit, Qt::Key_Return); // applies the text, the page stays
        EXPECT_EQ(page.Value(), 9);
        EXPECT_EQ(TakeFrames(), Frames{}) << "a change while receiving sends nothing";
        page.PressButton(kIdOk); // the focus is elsewhere: OK does nothing
        EXPECT_FALSE(page.HasEnded());
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    // OK sends the switch-off pair again although the radio is already receiving. LiveFrames
    // leaves out the frames of the block write that follows.
    EXPECT_EQ(LiveFrames(TakeFrames()), (Frames{SvTestTone(0), kTransmitOff}));
    const Byte* bytes = image->data();
    EXPECT_EQ(bytes[kDtmfByte], 0x09); // the store clears the byte's other bits
    EXPECT_EQ(bytes[kSeqToneByte], 0x03);
    // The area's first two bytes hold its checksum, low byte first. OK must renew it along with
    // the value.
    EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
              AlignChecksumAt(bytes, kEepromAlignArea));
    const Bytes eeprom = radio->Eeprom();
    // The compared range, 0x40 to 0x1FF, includes the checksum, so the radio must hold both the
    // new level and the matching sum.
    EXPECT_TRUE(std::equal(bytes + 0x40, bytes + 0x200, eeprom.begin() + 0x40)); // operation 21
    EXPECT_FALSE(RadioTransmits());
}

// Space on the scroll bar keys the radio; Cancel while transmitting switches tone and transmitter off and
// leaves the image as it was.
TEST_F(SingleValuePageSession, SeqTonePageKeysAtTheLow1LevelAndCancelLeavesTheImage)
{
    // A full copy, so the comparison at the end would catch a change to any byte, not just to the
    // tone level.
    const RadioImage before = *image;
    CCHBaseSeqTone page(kSeqToneChannel, image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowLabel), "8");
        Focus(controls, kIdcRowScroll);
        Key(controls, kIdcRowScroll, Qt::Key_Space);
        EXPECT_EQ(TakeFrames(),
                  (Frames{kTransmitOn, SvAdjustLevels(42), SvTestTone(1000), SvToneRegister(0x53)}));
        EXPECT_TRUE(RadioTransmits());
        Scroll(controls, 0, QAbstractSlider::SliderPageStepAdd);
        // A page step is 10: level 3 becomes 13, which is 0x0D under the fixed 0x50.
        EXPECT_EQ(TakeFrames(), (Frames{SvToneRegister(0x5D)}));
        return kIdCancel;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(TakeFrames(), (Frames{SvTestTone(0), kTransmitOff}));
    EXPECT_EQ(*image, before);
    EXPECT_FALSE(RadioTransmits());
}

TEST_F(SingleValuePageSession, FrequencyPageSendsTheReferenceValueAndWritesTheFlashCopy)
{
    CCHBaseFrequency page(kDtmfChannel, image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(TakeFrames(), Frames{});
        // The factory byte 0x77 is shown whole as 119; this page uses all eight bits where the
        // DTMF page uses four.
        EXPECT_EQ(controls.GetDlgItemText(kIdcRowDefault), "119");
        EXPECT_EQ(controls.GetDlgItemText(kIdcScaleFirst + 3), "192");
        controls.ClickDlgButton(kIdcRowPtt);
        // There is no test tone here. After the power level comes the reference value itself.
        EXPECT_EQ(TakeFrames(), (Frames{kTransmitOn, SvAdjustLevels(kChannel7Power), SvReference(0x80)}));
        Scroll(controls, 0, QAbstractSlider::SliderPageStepSub);
        // One page step down takes 128 to 118, which is 0x76.
        EXPECT_EQ(TakeFrames(), (Frames{SvReference(0x76)}));
        controls.ClickDlgButton(kIdcRowPtt);
        // With no tone running, switching off needs a single frame, unlike on the two tone pages.
        EXPECT_EQ(TakeFrames(), (Frames{kTransmitOff}));
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ(LiveFrames(TakeFrames()), (Frames{kTransmitOff}));
    const Byte* bytes = image->data();
    // This page's OK keeps a second copy of the alignment area in a flash page of the image, so
    // both copies are checked.
    const Byte* flashCopy = bytes + FlashOffset(kFlashAlignPage, 0);
    EXPECT_EQ(bytes[kReferenceByte], 0x76);
    EXPECT_TRUE(std::equal(bytes + 0x40, bytes + 0x200, flashCopy));
    // The copy's checksum is computed over the copy at its own offset, and it must be valid there
    // too.
    EXPECT_EQ(flashCopy[0] | flashCopy[1] << 8, AlignChecksumAt(bytes, FlashOffset(kFlashAlignPage, 0)));
    // Operation 20 put the EEPROM area and the flash copy into the radio.
    const Bytes eeprom = radio->Eeprom();
    EXPECT_TRUE(std::equal(bytes + 0x40, bytes + 0x200, eeprom.begin() + 0x40));
    const Bytes page79 = radio->FlashPage(kFlashAlignPage);
    // Compares the complete flash page with the radio's, not just the 0x1C0 bytes copied from the
    // alignment area.
    EXPECT_TRUE(std::equal(flashCopy, flashCopy + kFlashPageSize, page79.begin()));
    EXPECT_FALSE(RadioTransmits());
}

// While transmitting, every key on the focused scroll bar moves the value the way its arrows do, and the
// radio gets each value at once.
TEST_F(SingleValuePageSession, ScrollBarKeysMoveTheValueAndSendItWhileTransmitting)
{
    (*image)[kReferenceByte] = kScrollKeysStart;
    CCHBaseFrequency page(kDtmfChannel, image->data());
    RunPage(page, [&](ControlPane& controls) {
        // PressKeyOnFocus sends to whichever widget has the focus, so the page must be active and
        // the bar focused before the first key.
        EXPECT_TRUE(ShowActive(page));
        controls.GetWidget(kIdcRowScroll)->setFocus();
        PressKeyOnFocus(Qt::Key_Space);
        // Drops the keying frames that Space caused, so the first step below sees its own frame
        // alone.
        TakeFrames();
        // The value is not reset between steps, so each expected value builds on the one before
        // and the order of the table matters.
        for (const ScrollKeyStep& step : kScrollKeySteps) {
            PressKeyOnFocus(step.key);
            EXPECT_EQ(page.Value(), step.value) << step.key;
            EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit), std::to_string(step.value)) << step.key;
            EXPECT_EQ(TakeFrames(), Frames{SvReference(step.value)}) << step.key;
        }
        // Space toggles: this second press switches the transmitter off before the page is left.
        PressKeyOnFocus(Qt::Key_Space);
        return kIdCancel;
    });
}

// The person's ways of moving the value, from a start value; none of them sends while receiving.
TEST_F(SingleValuePageSession, ScrollEditAndKeysClampTheValue)
{
    struct Case {
        SingleValueKind kind;
        int start;
        std::function<void(ControlPane&)> act;
        int expected;
        const char* what;
    };
    // The returned lambda outlives this call inside the table, so it must capture the action by
    // value.
    const auto scroll = [](QAbstractSlider::SliderAction action) {
        return [action](ControlPane& controls) { Scroll(controls, 0, action); };
    };
    // The text counts once the edit is left, so the focus moves on to the button after typing.
    const auto typeAndLeave = [](const char* text) {
        return [text](ControlPane& controls) {
            Focus(controls, kIdcRowEdit);
            controls.SetDlgItemText(kIdcRowEdit, text);
            Focus(controls, kIdcRowPtt);
        };
    };
    const auto key = [](Qt::Key pressed) {
        return [pressed](ControlPane& controls) {
            Focus(controls, kIdcRowScroll);
            Key(controls, kIdcRowScroll, pressed);
        };
    };
    // The page step of 10 meets both ends: 4 - 10 is held at 0, 10 + 10 at 15 and 250 + 10 at 255.
    // Typed 300 must also become 255, not the 44 that cutting it to a byte would give.
    const Case cases[] = {
        {SingleValueKind::Dtmf, 4, scroll(QAbstractSlider::SliderPageStepSub), 0, "page left clamps"},
        {SingleValueKind::Dtmf, 10, scroll(QAbstractSlider::SliderPageStepAdd), 15, "page right clamps"},
        {SingleValueKind::Dtmf, 0, scroll(QAbstractSlider::SliderSingleStepSub), 0, "line left at 0"},
        {SingleValueKind::Frequency, 250, scroll(QAbstractSlider::SliderPageStepAdd), 255, "page right"},
        {SingleValueKind::Dtmf, 6, scroll(QAbstractSlider::SliderToMaximum), 6, "other codes ignored"},
        {SingleValueKind::Dtmf, 6, key(Qt::Key_Up), 6, "Up on the bar"},
        {SingleValueKind::Dtmf, 6, key(Qt::Key_Down), 6, "Down on the bar"},
        {SingleValueKind::Dtmf, 6, typeAndLeave(""), 0, "an emptied edit"},
        {SingleValueKind::Dtmf, 6, typeAndLeave("99"), 15, "above the maximum"},
        {SingleValueKind::Frequency, 6, typeAndLeave("300"), 255, "above the byte"},
        {SingleValueKind::SeqTone, 2,
         [](ControlPane& c) { c.GetCustom<QSpinBox>(kIdcRowUpDown)->setValue(11); }, 11, "up-down"},
    };
    for (const Case& c : cases) {
        (*image)[kDtmfByte] = static_cast<Byte>(c.start);
        (*image)[kSeqToneByte] = static_cast<Byte>(c.start);
        (*image)[kReferenceByte] = static_cast<Byte>(c.start);
        // The start value was put in the bytes of all three kinds beforehand, so the page finds it
        // whichever kind the case names.
        SingleValuePage page(c.kind, kDtmfChannel, image->data());
        RunPage(page, [&](ControlPane& controls) {
            page.show();
            // Focus changes reach the controls only in an active window, and the cases that type
            // and leave depend on them.
            QApplication::setActiveWindow(&page);
            c.act(controls);
            EXPECT_EQ(page.Value(), c.expected) << c.what;
            EXPECT_EQ(controls.GetDlgItemText(kIdcRowEdit), std::to_string(c.expected)) << c.what;
            // The page's value, the edit and the up-down must agree whichever of them the change
            // came through.
            EXPECT_EQ(controls.GetCustom<QSpinBox>(kIdcRowUpDown)->value(), c.expected) << c.what;
            EXPECT_EQ(TakeFrames(), Frames{}) << c.what;
            return kIdCancel;
        });
        // Throws away whatever closing the page sent, so the next case's check for silence starts
        // empty.
        TakeFrames();
    }
}

// A refused keying says so and skips the rest of the steps; the page still follows the press, so the
// person can switch off again.
TEST_F(SingleValuePageSession, AFailedKeyingShowsItsMessageAndSkipsTheRest)
{
    CCHBaseDTMF page(kDtmfChannel, image->data());
    RunPage(page, [&](ControlPane& controls) {
        // Three refusals use up all the tries of the keying command; with fewer, a repeat would
        // get through and the page would carry on.
        radio->InjectFault(0x34, radiosim::Fault::Nak, 3);
        controls.ClickDlgButton(kIdcRowPtt);
        const Frames sent = TakeFrames();
        // Repeats of the refused command may appear, but no power, tone or level frame may follow
        // it.
        EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const Bytes& f) { return f == kTransmitOn; }));
        EXPECT_EQ(controls.GetDlgItemText(kIdcIndicator), "TX");
        controls.ClickDlgButton(kIdcRowPtt);
        // The second press sends the full switch-off although the keying was refused, so the radio
        // ends up receiving whatever state it was in.
        EXPECT_EQ(TakeFrames(), (Frames{SvTestTone(0), kTransmitOff}));
        return kIdCancel;
    });
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgCmdRequestError);
}

// The menu's rows build the pages on their test channels.
TEST_F(SingleValuePageSession, MenuRowsBuildThePagesOnTheirTestChannels)
{
    struct Case {
        int button;
        const char* caption;
        const char* channelLabel;
    };
    const Case cases[] = {{kIdcAlignmentDtmf, "DTMF Alignment", "8"},
                          {kIdcAlignmentFrequency, "Frequency Alignment", "8"},
                          {kIdcAlignmentSeqTone, "Sequential Tone Deviation Alignment", "8"}};
    for (const Case& c : cases) {
        const AlignmentPageRow* row = FindAlignmentPageRow(c.button);
        // Stops the test before a missing row or factory would be dereferenced just below.
        ASSERT_TRUE(row != nullptr && row->factory != nullptr) << c.caption;
        // Built with no parent widget, so the unique_ptr is the page's sole owner. The channel
        // comes from the table row, which is what this test is about.
        std::unique_ptr<TableDialog> page =
            row->factory({image->data(), row->subMode, 0, row->channel}, nullptr);
        RunPage(*page, [&](ControlPane& controls) {
            EXPECT_EQ(page->windowTitle().toStdString(), c.caption);
            EXPECT_EQ(controls.GetDlgItemText(kIdcRowLabel), c.channelLabel);
            return kIdCancel;
        });
    }
}

} // namespace
} // namespace row_page_test

#pragma once
// A tuning page's world: the simulated radio on the session link (g_alignmentComm), the real progress
// dialog for the writes on OK, and a small image whose test channels have frequencies and start values.
// Frames are stated as the radio receives them, sum included.

#include "alignment/ui/ChannelRowPages.h"
#include "serial/AlignmentSession.h"
#include "serial/ui/UploadDownload.h"

#include "channel/PllFrequency.h"
#include "channel/PllTestImage.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"
#include "support/FrameAt.h"
#include "support/SimulatedRadioTimeouts.h"
#include "support/TestHooks.h"

#include "RadioSimulator.h"
#include "platform/ui/ModalRun.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <vector>

namespace row_page_test {

using radiosim::Bytes;
using Frames = std::vector<Bytes>;

// A frame: command, length, arguments and the 8-bit sum of everything before it.
inline Bytes Frame(std::initializer_list<std::uint8_t> commandAndArguments)
{
    Bytes frame(commandAndArguments.begin(), commandAndArguments.begin() + 1);
    frame.push_back(0x00);
    frame.push_back(static_cast<std::uint8_t>(commandAndArguments.size()));
    frame.insert(frame.end(), commandAndArguments.begin() + 1, commandAndArguments.end());
    frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin(), frame.end(), 0u)));
    return frame;
}

inline const Bytes kTransmitOn{0x34, 0x00, 0x01, 0x35};
inline const Bytes kTransmitOff{0x35, 0x00, 0x01, 0x36};
inline const Bytes kReadMeter{0x31, 0x00, 0x01, 0x32};

// The frames up to the first block write of the alignment data (OK's write follows them).
inline Frames LiveFrames(const Frames& frames)
{
    Frames live;
    for (const Bytes& frame : frames) {
        if (frame[0] >= 0xF0)
            break;
        live.push_back(frame);
    }
    return live;
}

class RowPageSession : public testing::Test {
protected:
    void SetUp() override
    {
        radio = std::make_unique<radiosim::RadioSimulator>(
            radiosim::SimulatorOptions{radiosim::RadioKind::InProgrammingMode, 0, 50});
        ASSERT_TRUE(radio->Start());
        link = std::make_unique<RDComCommandRetry>(radio->DevicePath(), 115200);
        ASSERT_TRUE(link->PortOpen());
        link->SetTimeouts(kSimulatedRadioTimeouts);
        ASSERT_TRUE(link->InitializePort());
        g_alignmentComm = link.get();
        InstallUploadDownloadDialog();
        PllParameters params{};
        LoadPllParameters(params, image->data());
        // Every channel transmits at 420 MHz + 0.5 MHz per channel, receives 10 MHz lower and starts at
        // 100 + its row in each of its alignment values.
        for (int channel = 0; channel < 160; ++channel) {
            ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kTx, channel, params, 420.0 + 0.5 * channel));
            ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), kRx, channel, params, 410.0 + 0.5 * channel));
            for (int byte = 0x24; byte <= 0x2F; ++byte)
                (*image)[pll_test::RecordOffset(channel, byte)] = static_cast<Byte>(100 + channel % 16);
        }
        radio->ClearReceivedFrames();
    }
    void TearDown() override
    {
        g_alignmentComm = nullptr;
        SetCommProgressDialogFactory(nullptr);
        link.reset();
        radio->Stop();
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Runs the page; the person's actions happen once it is open and end with the button returned.
    int RunPage(TableDialog& page, const std::function<int(ControlPane&)>& person)
    {
        ScopedModalResponder responder(ModalKind::Dialog, page.DialogId(), [&](const ModalRequest& request) {
            return person(*request.controls);
        });
        return page.DoModal();
    }
    // The frames since the last call.
    Frames TakeFrames()
    {
        Frames frames = radio->ReceivedFrames();
        radio->ClearReceivedFrames();
        return frames;
    }

    ScopedTestHooks hooks;
    std::unique_ptr<radiosim::RadioSimulator> radio;
    std::unique_ptr<RDComCommandRetry> link;
    std::unique_ptr<RadioImage> image = pll_test::MakePllImage();
};

// The person's hand on a control.
inline void Focus(ControlPane& controls, int id)
{
    QWidget* widget = controls.GetWidget(id);
    widget->setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &focusIn);
}

inline void Scroll(ControlPane& controls, int row, QAbstractSlider::SliderAction action)
{
    controls.GetCustom<QScrollBar>(kIdcRowScroll + row)->triggerAction(action);
}

inline void Key(ControlPane& controls, int id, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(controls.GetWidget(id), &press);
}

// A scroll bar's keys as a person presses them one after the other, and the value each leaves, from 100:
// Left and Page Up move it down, Right and Page Down up, as the bar's arrow buttons and its page areas do.
struct ScrollKeyStep {
    Qt::Key key;
    int value;
};
inline constexpr int kScrollKeysStart = 100;
inline const ScrollKeyStep kScrollKeySteps[] = {
    {Qt::Key_Left, 99},   {Qt::Key_Right, 100},    {Qt::Key_Right, 101},
    {Qt::Key_PageUp, 91}, {Qt::Key_PageDown, 101},
};

// Lets a measurement's thread and its posted rounds run until the condition holds (or a generous limit).
inline bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// OK acts only with the focus on it.
inline int PressOk(ControlPane& controls)
{
    controls.GetWidget(kIdOk)->setFocus();
    return kIdOk;
}

} // namespace row_page_test

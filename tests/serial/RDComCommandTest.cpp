// Every wire command against the simulated radio: the frame on the wire byte for byte, the answers, and what
// a broken line does to each kind of exchange.

#include "serial/RDComCommand.h"

#include "SimulatedLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using radiosim::Fault;
using radiosim::RadioKind;

// A call and the exact bytes the radio must receive for it, including length and sum.
struct WireCase {
    const char* name;
    std::function<bool(RDComCommandRetry&)> call;
    Bytes frame;
};

TEST_F(SimulatedLink, EveryWireCommandSendsItsFrameAndIsAnswered)
{
    std::uint8_t data[16] = {};
    const std::uint8_t marker[] = {0x5A, 0xA5};
    const Bytes page(512, 0x11);
    std::uint8_t pageIn[512] = {};
    MeterReading meter{};
    // A frame is the command, a two-byte length with the high byte first, the payload and a sum.
    // The length counts payload and sum, and the sum is the low byte of everything before it. For
    // the EEPROM read, F4 + 05 + 01 + 10 = 0x10A gives 0A. A flash write carries 2 + 512 + 1 = 515
    // = 0x0203.
    const WireCase cases[] = {
        {"end", [](auto& l) { return l.SendEnd(); }, {0x38, 0x00, 0x01, 0x39}},
        {"eeprom read",
         [&](auto& l) { return l.ExtendEepromSpecialRead(0x0100, 16, data); },
         {0xF4, 0x00, 0x05, 0x01, 0x00, 0x00, 0x10, 0x0A}},
        {"eeprom write",
         [&](auto& l) { return l.ExtendEepromSpecialWrite(0x0FFE, 2, marker); },
         {0xF5, 0x00, 0x05, 0x0F, 0xFE, 0x5A, 0xA5, 0x06}},
        {"flash read",
         [&](auto& l) { return l.FlashPageRead(0x4E, pageIn); },
         {0xF6, 0x00, 0x03, 0x00, 0x4E, 0x47}},
        {"flash write", [&](auto& l) { return l.FlashPageWrite(0x4F, page.data()); },
         PageFrame({0xF7, 0x02, 0x03, 0x00, 0x4F}, 0x11)},
        {"select channel",
         [](auto& l) { return l.SendSelectChannel(2, 6); },
         {0x30, 0x00, 0x03, 0x02, 0x06, 0x3B}},
        {"meter", [&](auto& l) { return l.ReadMeter(meter.data()); }, {0x31, 0x00, 0x01, 0x32}},
        {"adjust levels",
         [](auto& l) { return l.SendAdjustLevels(0x12, 0x34); },
         {0x32, 0x00, 0x03, 0x12, 0x34, 0x7B}},
        {"transmit on", [](auto& l) { return l.TransmitOnRetry(); }, {0x34, 0x00, 0x01, 0x35}},
        {"transmit off", [](auto& l) { return l.TransmitOffRetry(); }, {0x35, 0x00, 0x01, 0x36}},
        {"test tone",
         [](auto& l) { return l.SendTestTone(0x1234, 0x56); },
         {0x36, 0x00, 0x04, 0x12, 0x34, 0x56, 0xD6}},
        {"dcs test", [](auto& l) { return l.SendDcsTest(1); }, {0x37, 0x00, 0x02, 0x01, 0x3A}},
        {"vco value", [](auto& l) { return l.SendVcoValue(0x80); }, {0x39, 0x00, 0x02, 0x80, 0xBB}},
        {"align register",
         [](auto& l) { return l.SendAlignRegister(5, 0xC8); },
         {0x3A, 0x00, 0x03, 0x05, 0xC8, 0x0A}},
        {"reference value",
         [](auto& l) { return l.SendReferenceValue(0x40); },
         {0x3C, 0x00, 0x02, 0x40, 0x7E}},
        {"command 3D", [](auto& l) { return l.Command3DRetry(); }, {0x3D, 0x00, 0x01, 0x3E}},
        {"apply",
         [](auto& l) { return l.SendApplyCommand(0, 160, {}); },
         {0x3F, 0x00, 0x05, 0x00, 0x00, 0x00, 0xA0, 0xE4}},
    };
    for (const WireCase& wire : cases) {
        radio->ClearReceivedFrames();
        EXPECT_TRUE(wire.call(*link)) << wire.name;
        // The frame is recorded on the radio's side, so the test gives it up to a second to appear
        // before counting.
        ASSERT_TRUE(radio->WaitForFrames(1, 1000)) << wire.name;
        const auto frames = radio->ReceivedFrames();
        // Exactly one frame also shows that no call needed a second try.
        ASSERT_EQ(frames.size(), 1u) << wire.name;
        EXPECT_EQ(frames[0], wire.frame) << wire.name;
    }
}

TEST_F(SimulatedLink, ReadsAndWritesReachTheRadiosMemory)
{
    radio->SetEeprom(0x0100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // The pattern runs from 0 to 255 twice, because the cast drops the upper bits. A reply shifted
    // by a few bytes would not match it.
    Bytes page(512);
    for (int i = 0; i < 512; ++i)
        page[i] = static_cast<std::uint8_t>(i);
    radio->SetFlashPage(0x4E, page);
    radio->SetMeterReading({7, 6, 5, 4, 3, 2, 1});
    radio->SetCommand3BValue(0x99);

    std::uint8_t eeprom[16] = {};
    ASSERT_TRUE(link->ExtendEepromSpecialRead(0x0100, 16, eeprom));
    EXPECT_EQ(Bytes(eeprom, eeprom + 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    std::uint8_t pageIn[512] = {};
    ASSERT_TRUE(link->FlashPageRead(0x4E, pageIn));
    EXPECT_EQ(Bytes(pageIn, pageIn + 512), page);

    const std::uint8_t marker[] = {0x5A, 0xA5};
    ASSERT_TRUE(link->ExtendEepromSpecialWrite(0x0FFE, 2, marker));
    EXPECT_EQ(radio->Eeprom()[0xFFE], 0x5A);
    EXPECT_EQ(radio->Eeprom()[0xFFF], 0xA5);
    const Bytes written(512, 0x3C);
    // Page 439 is 0x1B7, so it reaches the right place only if both bytes of the page number are
    // sent and used.
    ASSERT_TRUE(link->FlashPageWrite(439, written.data()));
    EXPECT_EQ(radio->FlashPage(439), written);

    MeterReading meter{};
    ASSERT_TRUE(link->ReadMeterRetry(meter));
    EXPECT_EQ(meter, (MeterReading{7, 6, 5, 4, 3, 2, 1}));
}

// Each fault fails the exchange it meets, and the next exchange on the line works again.
TEST_F(SimulatedLink, BrokenAnswersFailTheExchange)
{
    // The calls here are the single exchanges without the retry layer, which would hide one fault
    // by trying again.
    struct FaultCase {
        std::uint8_t command;
        Fault fault;
        std::function<bool(RDComCommandRetry&)> call;
    };
    std::uint8_t buffer[512] = {};
    const Bytes page(512, 0x22);
    const std::uint8_t data[] = {1, 2, 3};
    MeterReading meter{};
    const FaultCase cases[] = {
        {0xF4, Fault::WrongSum, [&](auto& l) { return l.ExtendEepromSpecialRead(0, 8, buffer); }},
        {0xF6, Fault::WrongSum, [&](auto& l) { return l.FlashPageRead(1, buffer); }},
        {0x31, Fault::WrongSum, [&](auto& l) { return l.ReadMeter(meter.data()); }},
        {0xF5, Fault::WrongData, [&](auto& l) { return l.ExtendEepromSpecialWrite(0x200, 3, data); }},
        {0xF7, Fault::Nak, [&](auto& l) { return l.FlashPageWrite(2, page.data()); }},
        {0xF7, Fault::WrongSum, [&](auto& l) { return l.FlashPageWrite(2, page.data()); }},
        {0x30, Fault::Nak, [](auto& l) { return l.SendSelectChannel(0, 1); }},
    };
    for (const FaultCase& broken : cases) {
        // Without a count the fault hits one exchange only, so the second call below meets a
        // healthy radio.
        radio->InjectFault(broken.command, broken.fault);
        // The cast makes the command print as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_FALSE(broken.call(*link)) << std::hex << int(broken.command);
        EXPECT_TRUE(broken.call(*link)) << std::hex << int(broken.command);
    }
}

TEST_F(SimulatedLink, ARefusalEndsTheReadWithoutWaitingForTheReply)
{
    radio->InjectFault(0xF6, Fault::Nak);
    std::uint8_t page[512] = {};
    // Starting from true means that a false result can only come from the call.
    bool ok = true;
    const auto ms = ElapsedMs([&] { ok = link->FlashPageRead(3, page); });
    EXPECT_FALSE(ok);
    // A refusal arrives in place of the acknowledge, so the read must return well before a full
    // reply time-out.
    EXPECT_LT(ms, 1000); // the reply's budget is 1616 ms
}

TEST_F(SimulatedLink, AWrongEchoFailsAndWaitsOutTheLateAnswer)
{
    radio->InjectFault(0xF6, Fault::WrongEcho);
    std::uint8_t page[512] = {};
    bool ok = true;
    const auto ms = ElapsedMs([&] { ok = link->FlashPageRead(3, page); });
    EXPECT_FALSE(ok);
    // 616 ms is the reply's own time-out, that is the 1616 ms budget without the 1000 ms reserve.
    EXPECT_GE(ms, 616);
    EXPECT_LT(ms, 3000);
    // The reply that came late is drained before the next exchange.
    EXPECT_TRUE(link->FlashPageRead(3, page));
}

// The budget is the reply's time-out and the reserve (1000 ms in the program, shortened here).
TEST_F(SimulatedLink, SilenceAndLostBytesCostTheWholeBudget)
{
    struct Budget {
        std::uint8_t command;
        Fault fault;
        int atLeastMs;
    };
    // The expected times are computed from the same constants that are set here, so they follow if
    // the reserve changes.
    link->SetTimeouts(kShortReserveTimeouts);
    const int reserve = kShortReserveTimeouts.readReserveMs;
    std::uint8_t buffer[16] = {};
    // A reply that is one byte short costs as much as no reply, because the read keeps waiting for
    // the missing byte until the budget is gone.
    const Budget cases[] = {
        {0xF4, Fault::NoAnswer, 32 + reserve},    // reply of an EEPROM read
        {0xF4, Fault::DroppedByte, 32 + reserve}, // a reply one byte short
    };
    for (const Budget& budget : cases) {
        radio->InjectFault(budget.command, budget.fault);
        bool ok = true;
        const auto ms = ElapsedMs([&] { ok = link->ExtendEepromSpecialRead(0, 16, buffer); });
        EXPECT_FALSE(ok);
        EXPECT_GE(ms, budget.atLeastMs);
        // The upper limit leaves two seconds of slack for a busy machine, while the lower one is
        // exact.
        EXPECT_LT(ms, budget.atLeastMs + 2000);
    }
}

TEST_F(SimulatedLink, ACutLineFailsTheEchoOfTheEndFrame)
{
    link->SetTimeouts(kShortReserveTimeouts);
    // The line goes dead after one exchange, so the read below uses it up and the end frame no
    // longer gets even its echo.
    radio->CutLineAfter(1);
    std::uint8_t byte = 0;
    ASSERT_TRUE(link->ExtendEepromSpecialRead(0, 1, &byte));
    bool ok = true;
    const auto ms = ElapsedMs([&] { ok = link->SendEnd(); });
    EXPECT_FALSE(ok);
    // The end frame's success depends on its echo, so the wait is the echo's 20 ms and the
    // reserve.
    EXPECT_GE(ms, 20 + kShortReserveTimeouts.readReserveMs); // the echo's time-out and the reserve
    EXPECT_LT(ms, 3500);
}

TEST_F(SimulatedLink, TheApplyCommandWaitsLongForItsAcknowledgeAndKeepsProgressMoving)
{
    // The character '?' is 0x3F, the command byte of the apply frame.
    radio->SetAnswerDelay('?', 700);
    std::atomic<int> calls = 0;
    bool ok = false;
    const auto ms = ElapsedMs([&] { ok = link->SendApplyCommand(0, 160, [&] { ++calls; }); });
    EXPECT_TRUE(ok);
    EXPECT_GE(ms, 700);
    // The callback must run repeatedly during the 700 ms wait, but not on every poll, hence a
    // range of calls and no exact number.
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, 5);
}

TEST_F(SimulatedLink, WireTimeFollowsTheBaudRate)
{
    Restart({RadioKind::InProgrammingMode, 9600, 50});
    std::uint8_t page[512] = {};
    bool ok = false;
    // The 522 bytes make 5220 bits, which take 543.75 ms at 9600 baud. The lower limit below is
    // that time rounded down.
    const auto ms = ElapsedMs([&] { ok = link->FlashPageRead(0, page); });
    EXPECT_TRUE(ok);
    // 6 echo bytes and 516 reply bytes of 10 bits at 9600 baud.
    EXPECT_GE(ms, 543);
    EXPECT_LT(ms, 2000);
}

TEST_F(SimulatedLink, ConnectAnswersTheRadiosPrompt)
{
    // The hook should run once for each successful connect, so the two connect types below bring
    // the count to 2.
    int cleared = 0;
    SetClearProgressTextHook([&] { ++cleared; });
    // Each connect type has its own answer byte. The radio is restarted for each one, because once
    // answered it is in programming mode and prompts no more.
    for (const auto& [type, answer] : {std::pair{kConnectProgram, 0x40}, std::pair{kConnectReturn, 0x30}}) {
        Restart({RadioKind::PromptsUntilAnswered, 0, 50});
        // The direct probe finds no radio in programming mode: only the cable's echo comes back.
        std::uint8_t byte = 0;
        EXPECT_FALSE(link->ExtendEepromSpecialRead(0, 1, &byte));
        EXPECT_TRUE(link->WaitConnect(type, 4000));
        // The connect returns once its answer is sent (a prompt already on the line may stand in for the
        // answer's echo); the radio takes the answer when it next reads the line.
        ASSERT_TRUE(radio->WaitForConnectAnswers(1, kSimulatedRadioTimeouts.readReserveMs));
        // Comparing the whole list also shows that the answer was sent only once.
        EXPECT_EQ(radio->ConnectAnswers(), Bytes{static_cast<std::uint8_t>(answer)});
        EXPECT_TRUE(radio->InProgrammingMode());
        EXPECT_TRUE(link->ExtendEepromSpecialReadRetry(0, 1, &byte));
    }
    // The hook holds a reference to the local counter, so it must be removed before the function
    // returns.
    SetClearProgressTextHook(nullptr);
    EXPECT_EQ(cleared, 2);
}

// Each look for the prompt is a timed read; with the program's reserve one look lasts 1.1 s.
TEST_F(SimulatedLink, ConnectGivesUpAtItsTimeOutOrOnCancel)
{
    // The time-out is checked between looks, so a shorter reserve lets the 300 ms limit take
    // effect sooner.
    link->SetTimeouts(kShortReserveTimeouts);
    // Already in programming mode, this radio never prompts.
    bool ok = true;
    const auto ms = ElapsedMs([&] { ok = link->WaitConnect(kConnectProgram, 300); });
    EXPECT_FALSE(ok);
    EXPECT_GE(ms, 300);
    EXPECT_LT(ms, 3000);
    EXPECT_FALSE(link->WaitConnect(3, 300)); // no such connect type
    // Neither the timed-out connect nor the unknown type may send an answer byte.
    EXPECT_TRUE(radio->ConnectAnswers().empty());

    // Cancel comes from a second thread, since WaitConnect blocks this one.
    std::thread cancel([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        link->SetAbort(true);
    });
    // The connect's own limit is 20 seconds, so returning within 5 shows that the cancel ended it.
    const auto cancelledMs = ElapsedMs([&] { ok = link->WaitConnect(kConnectProgram, 20000); });
    // The thread must be joined before it goes out of scope, because destroying a joinable
    // std::thread terminates the program.
    cancel.join();
    EXPECT_FALSE(ok);
    EXPECT_LT(cancelledMs, 5000);
}

TEST_F(SimulatedLink, TheEndFrameLetsARadioThatPromptsStartOver)
{
    // This kind of radio is needed because one that starts in programming mode never sends a
    // prompt.
    Restart({RadioKind::PromptsUntilAnswered, 0, 50});
    ASSERT_TRUE(link->WaitConnect(kConnectProgram, 4000));
    // The end frame takes the radio out of programming mode. It then prompts again, and the second
    // connect finds that prompt.
    EXPECT_TRUE(link->SendEnd());
    EXPECT_FALSE(radio->InProgrammingMode());
    EXPECT_TRUE(link->WaitConnect(kConnectProgram, 4000));
}

TEST_F(SimulatedLink, MalformedRequestsSendNothing)
{
    // The buffer is far smaller than a flash page, so the calls must be refused before they read
    // or write through it.
    std::uint8_t buffer[4] = {};
    EXPECT_FALSE(link->ExtendEepromSpecialRead(0, 0, buffer));
    EXPECT_FALSE(link->ExtendEepromSpecialRead(-1, 4, buffer));
    EXPECT_FALSE(link->ExtendEepromSpecialWrite(0, 4, nullptr));
    // 0x10000 needs 17 bits, while the frame has two bytes for the page number.
    EXPECT_FALSE(link->FlashPageRead(0x10000, buffer));
    EXPECT_FALSE(link->SendFrame(0, buffer, 100, {}));
    EXPECT_FALSE(link->ReadMeter(nullptr));
    // The return values alone could also mean a failed exchange; the empty list shows that nothing
    // reached the line.
    EXPECT_TRUE(radio->ReceivedFrames().empty());
}

} // namespace

#pragma once
// A simulated radio and programming cable on the far end of a pseudo-terminal. The cable returns every byte
// the program sends; the radio connects as one of two kinds, holds EEPROM and flash memory, answers every
// command of the programming link with its reply frame or acknowledge, and spends wire time at a chosen
// baud rate. Faults can be injected per command, and every frame received is recorded. The alignment test
// commands drive a tuned radio whose meter answers follow what they set (TunedRadio.h).
//
// The protocol here is written from the radio's side on purpose and shares no code with the program's link
// layer: a frame that one side misreads cannot pass on both.
//
// The simulator runs on a thread of its own from Start() to Stop(); every public member may be called from
// any thread meanwhile.

#include "PseudoTerminal.h"
#include "TunedRadio.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace radiosim {

constexpr int kEepromSize = 0x1000;
constexpr int kPageSize = 512;
constexpr int kPageCount = 512; // pages 0-0xE0 hold the data image, 216-439 the announcements

enum class RadioKind {
    InProgrammingMode,    // already in programming mode: answers the direct EEPROM probe at once
    PromptsUntilAnswered, // sends 'P' until the program answers 0x40 (or 0x30)
};

enum class Fault {
    NoAnswer,    // the cable echoes, the radio stays silent
    Nak,         // the radio answers 0x15
    WrongSum,    // a reply frame's sum is off by one; a command answered by acknowledge is refused (0x15)
    WrongEcho,   // the cable returns the frame's last byte altered
    DroppedByte, // one byte of the radio's answer is lost on the line
    WrongData,   // a reply frame carries one data byte other than the memory holds (its sum still right)
};

// Damage a radio can carry into a programming session, as the recovery looks for it.
enum class RadioCondition {
    PasswordLockout,     // too many wrong passwords typed on the radio (EEPROM 0x205 bits 0-2)
    KillStun,            // killed or stunned over the air (EEPROM 0x208-0x209 not FF FF)
    BadAlignChecksum,    // the alignment page's checksum (page 0x4F offsets 0-1) does not match
    InterruptedDownload, // the download marker (EEPROM 0xFFE-0xFFF) left at FF FF
    ErasedPages,         // the sub-audio filter page (0x38) and the power-on text page (0x51) read all 0xFF
};

struct SimulatorOptions {
    RadioKind kind = RadioKind::PromptsUntilAnswered;
    int baudRate = 0;          // 0: no wire time
    int promptIntervalMs = 50; // pause between two 'P' of a radio that waits to be answered
};

class RadioSimulator {
public:
    explicit RadioSimulator(SimulatorOptions options = {});
    ~RadioSimulator();
    RadioSimulator(const RadioSimulator&) = delete;
    RadioSimulator& operator=(const RadioSimulator&) = delete;

    // Opens the pseudo-terminal and starts the radio; false when no pseudo-terminal could be had.
    bool Start();
    void Stop();
    // What the program opens as its serial port.
    const std::string& DevicePath() const { return terminal_.SlavePath(); }

    // Memory. An image is laid out as the program keeps it: EEPROM at 0, flash page p at 0x1000 + 512 p.
    void LoadImage(const std::uint8_t* image, std::size_t size);
    Bytes Eeprom() const;
    Bytes FlashPage(int page) const;
    void SetEeprom(int address, const Bytes& bytes);
    void SetFlashPage(int page, const Bytes& bytes);

    // Plays the loaded memory as a sound radio leaves the factory: its last download finished, no wrong
    // password counted, and the sub-audio filter and power-on text pages set where the memory holds them
    // erased (the default files leave the filter page erased). Damage is then put in with ApplyCondition.
    void MakeFactoryFresh();
    // Puts the damage into the radio's memory.
    void ApplyCondition(RadioCondition condition);
    // Every write to the flash page is refused (0x15) and changes nothing, however often it is tried.
    void FailWritesToPage(int page);

    // Which EEPROM bytes (one entry per address, 1 = written) and which flash pages, in order, the program
    // has written since the start or the last ClearWriteRecord.
    Bytes EepromWriteMask() const;
    std::vector<int> WrittenPages() const;
    void ClearWriteRecord();

    // The next `times` frames of the command meet the fault. A frame that meets a fault leaves the live
    // state and the reading script as they were, so the program's retry meets the same radio.
    void InjectFault(std::uint8_t command, Fault fault, int times = 1);
    // The n-th frame of the command from now (1 the next) meets the fault; the frames before it do not,
    // unless other faults are already waiting for them.
    void InjectFaultOnFrame(std::uint8_t command, Fault fault, int n);
    // After this many more frames the line goes dead: no echo, no answer, no prompt.
    void CutLineAfter(int frames);
    // The radio takes this long before it answers the command.
    void SetAnswerDelay(std::uint8_t command, int milliseconds);
    // Every meter read answers this reading instead of the model's, until ClearMeterReading.
    void SetMeterReading(const MeterBytes& reading);
    void ClearMeterReading();
    void SetCommand3BValue(std::uint8_t value);
    // Switches the radio off and on: it starts over with its kind's connect behaviour and a live state of
    // its defaults (the transmitter off).
    void PowerCycle();

    // The tuned radio: what the test commands have set, and every change of the transmitter in order.
    LiveState Live() const;
    std::vector<TxSwitch> TxSwitches() const;
    // The meter model's inputs: battery and noise readings, the tune value at which a channel's RSSI
    // peaks, the VCO values inside which the synthesiser locks.
    void SetBatteryReading(std::uint8_t value);
    void SetNoiseReading(std::uint8_t value);
    void SetRxTunePeak(int channel, int tune);
    int RxTunePeak(int channel) const;
    void SetVcoLockWindow(int low, int high);
    // The next meter reads answer these readings in order (each once it has gone out intact), before the
    // fixed reading or the model.
    void ScriptMeterReadings(const std::vector<MeterBytes>& readings);
    std::size_t ScriptedReadingsLeft() const;

    // Every frame received in programming mode, as received (sum included), oldest first.
    std::vector<Bytes> ReceivedFrames() const;
    void ClearReceivedFrames();
    // Waits until at least `count` frames have been received; false after timeoutMs.
    bool WaitForFrames(std::size_t count, int timeoutMs) const;
    // The bytes that answered the radio's 'P'.
    Bytes ConnectAnswers() const;
    // Waits until the radio has taken at least `count` answers to its 'P'; false after timeoutMs. The program
    // goes on once its answer is sent, before the radio has read it.
    bool WaitForConnectAnswers(std::size_t count, int timeoutMs) const;
    int PromptsSent() const;
    bool InProgrammingMode() const;
    // Called on the simulator's thread for every frame received.
    void SetFrameObserver(std::function<void(const Bytes&)> observer);

private:
    using Clock = std::chrono::steady_clock;
    struct PendingByte {
        Clock::time_point due;
        std::uint8_t byte;
    };

    void Run();
    std::chrono::nanoseconds TimeToNextEvent(Clock::time_point now) const;
    void ReadIncoming();
    void HandleByte(std::uint8_t byte, std::vector<Bytes>& completed);
    void FinishFrame(std::vector<Bytes>& completed);
    Bytes Answer(const Bytes& frame);
    Bytes AnswerEepromRead(const Bytes& payload);
    Bytes AnswerEepromWrite(const Bytes& payload);
    Bytes AnswerFlashRead(const Bytes& payload);
    Bytes AnswerFlashWrite(const Bytes& payload);
    void ActOn(const Bytes& frame, const Bytes& answer);
    Bytes ApplyFault(Fault fault, Bytes answer) const;
    std::optional<Fault> TakeFault(std::uint8_t command);
    void Send(const Bytes& bytes, int delayMs);
    void SendPromptIfDue(Clock::time_point now);
    void FlushDueOutput(Clock::time_point now);
    void ResetConnection();

    SimulatorOptions options_;
    PseudoTerminal terminal_;
    std::thread thread_;
    int stopPipe_[2] = {-1, -1};

    mutable std::mutex lock_;
    mutable std::condition_variable received_; // a frame or an answer to the prompt
    Bytes eeprom_;
    Bytes flash_;
    // Per command, what each coming frame meets: a fault, or nothing.
    std::map<std::uint8_t, std::deque<std::optional<Fault>>> faults_;
    std::map<std::uint8_t, int> answerDelays_;
    TunedRadio tuned_;
    std::uint8_t value3B_ = 0;
    std::vector<Bytes> frames_;
    Bytes eepromWritten_;
    std::vector<int> pagesWritten_;
    std::vector<int> failingPages_;
    Bytes connectAnswers_;
    int promptsSent_ = 0;
    bool programming_ = false;
    int framesUntilCut_ = -1;
    bool cut_ = false;
    std::function<void(const Bytes&)> observer_;

    // Touched by the simulator's thread only.
    Bytes partial_;
    Clock::time_point lastByteTime_{};
    Clock::time_point nextPrompt_{};
    Clock::time_point lineFree_{};
    std::deque<PendingByte> output_;
};

} // namespace radiosim

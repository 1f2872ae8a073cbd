#pragma once
// The radio's programming protocol on the serial port: frames of command byte, 16-bit big-endian length
// (payload + 1), payload and 8-bit sum. The cable returns every byte sent, so each frame is first read back
// and compared; the radio then answers with one acknowledge byte (0x06 accepts, 0x15 refuses) or a reply
// frame of the same form. Each method is one exchange and reports true or false; retries live one layer up.
// Failures leave a short trace text in the debug log at [D1].

#include "serial/Serialport.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

using Frame = std::vector<std::uint8_t>;

constexpr std::uint8_t kSerialAck = 0x06;
constexpr std::uint8_t kConnectPrompt = 0x50; // 'P', sent by a radio that waits to be programmed

// Command bytes on the wire.
enum WireCommandCode : std::uint8_t {
    kWireSelectChannel = 0x30,  // '0'
    kWireReadMeter = 0x31,      // '1'
    kWireAdjustLevels = 0x32,   // '2'
    kWireTransmitOn = 0x34,     // '4'
    kWireTransmitOff = 0x35,    // '5'
    kWireTestTone = 0x36,       // '6'
    kWireDcsTest = 0x37,        // '7'
    kWireEnd = 0x38,            // '8'
    kWireVcoValue = 0x39,       // '9'
    kWireAlignRegister = 0x3A,  // ':'
    kWireReferenceValue = 0x3C, // '<'
    kWireCommand3D = 0x3D,      // '='
    kWireApply = 0x3F,          // '?'
    kWireEepromRead = 0xF4,
    kWireEepromWrite = 0xF5,
    kWireFlashRead = 0xF6,
    kWireFlashWrite = 0xF7,
};

constexpr int kFlashPageBytes = 512;
constexpr int kMeterReadingBytes = 7;

// How long connecting waits for the radio's prompt (the first attempt, each later one) and the pause the
// radio needs after the handshake. The program always connects with these; a test whose radio stays silent
// or answers at once may shorten what it would otherwise sit out.
struct ConnectWaits {
    int firstAttemptMs = 4000;
    int laterAttemptMs = 5000;
    int afterHandshakeMs = 1500;
    bool operator==(const ConnectWaits&) const = default;
};

// Connect types: the byte that answers the radio's 'P'.
enum ConnectType : int {
    kConnectUnused = 0,  // answers 0x40; no caller uses it
    kConnectReturn = 1,  // answers 0x30: the radio is reconnected after alignment data were written
    kConnectProgram = 2, // answers 0x40: every operation
};

// The handshake clears the progress text of the running operation once the radio has answered. The runner
// installs the function at start-up; without one nothing is shown.
void SetClearProgressTextHook(std::function<void()> hook);

class RDComCommand : public CSerialport {
public:
    RDComCommand(std::string portPath, int baudRate);

    // Set by Cancel on the UI thread while the worker runs; the handshake and the block transfers poll it.
    std::atomic<bool>& AbortFlag() { return abort_; }
    bool IsAborted() const { return abort_.load(); }
    void SetAbort(bool on) { abort_.store(on); }

    // The 8-bit sum of the bytes, and a whole frame of command, length, payload and sum.
    static std::uint8_t FrameSum(std::span<const std::uint8_t> bytes);
    static Frame BuildFrame(std::uint8_t command, std::span<const std::uint8_t> payload);

    bool WaitConnect(int type, int timeoutMs);
    bool SendEnd();
    bool ExtendEepromSpecialRead(int address, int length, std::uint8_t* destination);
    bool ExtendEepromSpecialWrite(int address, int length, const std::uint8_t* source);
    bool FlashPageRead(int page, std::uint8_t* destination);
    bool FlashPageWrite(int page, const std::uint8_t* source);
    // Writes the frame, checks its echo and reads one acknowledge byte; does not drain or purge first.
    bool SendFrame(int length, const std::uint8_t* frame, int ackTimeoutMs,
                   const SerialProgressCallback& callback);

    // Live test commands of the alignment pages; this layer only carries the values.
    bool SendSelectChannel(int a, int b);
    bool ReadMeter(std::uint8_t* destination);
    bool SendAdjustLevels(int a, int b);
    bool SendTestTone(int value, int b);
    bool SendDcsTest(int a);
    bool SendVcoValue(int a);
    bool SendAlignRegister(int registerNumber, int value);
    bool SendReferenceValue(int a);
    bool SendApplyCommand(int start, int count, const SerialProgressCallback& callback);

protected:
    // Empties the receive side and discards what waits to be sent: every exchange starts clean.
    void DrainAndPurge();

private:
    enum class EchoOutcome { Matched, WriteFailed, Mismatched };
    enum class TransferKind { Eeprom, Flash, Plain };
    struct ReplyExchange {
        const Frame& frame;
        int echoTimeoutMs;
        int replyTimeoutMs;
        int dataLength;
        TransferKind kind;
        int place; // EEPROM address or flash page, for the trace texts
    };

    EchoOutcome WriteWithEcho(const Frame& frame, int echoTimeoutMs, int* echoed);
    bool ExchangeReply(const ReplyExchange& exchange, std::vector<std::uint8_t>& data);
    bool ReadReply(const ReplyExchange& exchange, std::vector<std::uint8_t>& reply);
    void TraceEchoFailure(const ReplyExchange& exchange, int echoed);
    bool SendTestCommand(std::uint8_t command, std::initializer_list<std::uint8_t> payload);

    std::atomic<bool> abort_{false};
};

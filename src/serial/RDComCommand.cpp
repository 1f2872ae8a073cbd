/*
 * Turns each request to the radio into one exchange on the port with a yes or no result. The
 * framed requests clear the line, build a frame and take their timeouts mostly from the command
 * table, then send it through WriteWithEcho. Requests that bring data back continue in
 * ExchangeReply, while SendFrame and FlashPageWrite wait for a single acknowledge byte and SendEnd
 * stops at the echo. WaitConnect stands apart: it trades single bytes without a frame and is the
 * one method here that polls the abort flag itself.
 */
#include "serial/RDComCommand.h"

#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

constexpr const char* kRDComCommandSourceUnit = ".\\serial\\RDComCommand";
#define LINK_TRACE(function, ...) HLOG_PRINT(0, kLogDebug1, kRDComCommandSourceUnit, function, __VA_ARGS__)

enum class WireAnswer { EchoOnly, Acknowledge, Reply };

// As a payload length it can never equal a real size, so SendTestCommand refuses such a row.
constexpr int kVariable = -1;   // the request decides
constexpr int kPerByteEcho = 0; // 5 ms for every byte of the frame
constexpr int kEchoMsPerByte = 5;
// The longest frame is an EEPROM write, whose length field counts the data plus two address bytes
// plus one: 0xFFF0 + 3 = 0xFFF3 still fits.
constexpr int kMaxTransferBytes = 0xFFF0; // keeps every length field within 16 bits

// One command of the wire: what it carries and how long each of its answers may take.
struct WireCommandRow {
    std::uint8_t command;
    int payloadLength;
    int echoTimeoutMs;
    WireAnswer answer;
    int replyDataLength; // data bytes of a reply frame
    int answerTimeoutMs; // acknowledge or reply; also the pause after a failed echo
};

// Fixed echo times fit the frame sizes where the length is known: a flash write is 2 + 512 payload
// bytes plus 4 of framing, 518 bytes at 5 ms each, which gives the 2590 ms.
constexpr WireCommandRow kWireCommandTable[] = {
    {kWireSelectChannel, 2, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireReadMeter, 0, 20, WireAnswer::Reply, kMeterReadingBytes, 100},
    {kWireAdjustLevels, 2, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireTransmitOn, 0, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireTransmitOff, 0, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireTestTone, 3, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireDcsTest, 1, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireEnd, 0, 20, WireAnswer::EchoOnly, 0, 0},
    {kWireVcoValue, 1, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireAlignRegister, 2, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireReferenceValue, 1, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireCommand3D, 0, kPerByteEcho, WireAnswer::Acknowledge, 0, 100},
    {kWireApply, 4, kPerByteEcho, WireAnswer::Acknowledge, 0, kVariable},
    {kWireEepromRead, 4, 40, WireAnswer::Reply, kVariable, 32},
    {kWireEepromWrite, kVariable, kPerByteEcho, WireAnswer::Reply, kVariable, 120},
    {kWireFlashRead, 2, 30, WireAnswer::Reply, kFlashPageBytes, 616},
    {kWireFlashWrite, 2 + kFlashPageBytes, 2590, WireAnswer::Acknowledge, 0, 50},
};

// The command must have a row, because the search result is dereferenced without a test for the
// end. A new command byte needs its row before anything sends it.
const WireCommandRow& RowOf(std::uint8_t command)
{
    return *std::find_if(std::begin(kWireCommandTable), std::end(kWireCommandTable),
                         [command](const WireCommandRow& row) { return row.command == command; });
}

// An EEPROM write of 64 bytes makes a frame of 64 + 2 + 4 = 70 bytes and so gets 350 ms; a row
// with a fixed time ignores the frame size.
int EchoTimeoutOf(const WireCommandRow& row, const Frame& frame)
{
    return row.echoTimeoutMs == kPerByteEcho ? static_cast<int>(frame.size()) * kEchoMsPerByte
                                             : row.echoTimeoutMs;
}

// With LowByte this splits a value into the big-endian pair the wire uses: 0x1234 becomes 0x12,
// 0x34. Bits above the sixteenth are dropped.
std::uint8_t HighByte(int value)
{
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::uint8_t LowByte(int value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The flash methods pass the page as the address and 1 as the length, since a page has a fixed
// size; for them only the page range and the pointer matter.
bool IsValidTransfer(int address, int length, const void* data)
{
    return data != nullptr && address >= 0 && address <= 0xFFFF && length > 0 && length <= kMaxTransferBytes;
}

std::mutex hookLock;
std::function<void()> clearProgressTextHook;

// Copies the hook under the lock but calls it after the lock is released, so a slow hook blocks no
// one and a hook that calls SetClearProgressTextHook does not deadlock.
void RDComCommandClearProgressText()
{
    std::function<void()> hook;
    {
        std::lock_guard guard(hookLock);
        hook = clearProgressTextHook;
    }
    if (hook)
        hook();
}

} // namespace

void SetClearProgressTextHook(std::function<void()> hook)
{
    // A handshake that has already taken its copy still calls the earlier hook.
    std::lock_guard guard(hookLock);
    clearProgressTextHook = std::move(hook);
}

RDComCommand::RDComCommand(std::string portPath, int baudRate) : CSerialport(std::move(portPath), baudRate) {}

std::uint8_t RDComCommand::FrameSum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t byte : bytes)
        sum += byte;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

Frame RDComCommand::BuildFrame(std::uint8_t command, std::span<const std::uint8_t> payload)
{
    // The length field counts the payload plus one. The end command has no payload, so its frame
    // is 38 00 01 39, where 39 is the sum of the three bytes before it.
    const int length = static_cast<int>(payload.size()) + 1;
    Frame frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(command);
    frame.push_back(HighByte(length));
    frame.push_back(LowByte(length));
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The sum covers command, length and payload, so it has to be taken last and before its own
    // byte is appended.
    frame.push_back(FrameSum(frame));
    return frame;
}

void RDComCommand::DrainAndPurge()
{
    // Bytes left over from an earlier exchange would otherwise be read as the echo of the next
    // frame and make it fail.
    DrainInput();
    PurgeTransmit();
}

// Sends the frame and reads back as many bytes as it sent. The count read goes to echoed, which
// stays 0 when the write itself fails; the caller must pass a valid pointer.
RDComCommand::EchoOutcome RDComCommand::WriteWithEcho(const Frame& frame, int echoTimeoutMs, int* echoed)
{
    const int size = static_cast<int>(frame.size());
    *echoed = 0;
    if (WriteBuffer(frame.data(), size) != size) {
        LINK_TRACE("RDComCommand::WriteWithEcho", "WriteBuffer() error.");
        return EchoOutcome::WriteFailed;
    }
    Frame echo(frame.size());
    *echoed = ReadBufferTimeout(echo.data(), size, echoTimeoutMs, true, {});
    // The count is tested as well as the bytes: echo starts out filled with zeros, so a missing
    // tail of zero bytes would otherwise still compare equal.
    return *echoed == size && echo == frame ? EchoOutcome::Matched : EchoOutcome::Mismatched;
}

void RDComCommand::TraceEchoFailure(const ReplyExchange& exchange, int echoed)
{
    constexpr const char* function = "RDComCommand::ExchangeReply";
    switch (exchange.kind) {
    case TransferKind::Eeprom:
        LINK_TRACE(function, "ReadBuffer() error. eeprom loop back. addr=%04X len=%d", exchange.place,
                   echoed);
        break;
    case TransferKind::Flash:
        LINK_TRACE(function, "ReadBuffer() error. flash loop back. Page=%02X len=%d", exchange.place, echoed);
        break;
    case TransferKind::Plain:
        LINK_TRACE(function, "ReadBuffer() error. echoback");
        break;
    }
}

bool RDComCommand::ReadReply(const ReplyExchange& exchange, std::vector<std::uint8_t>& reply)
{
    // Command byte, two length bytes and the sum surround the data: a meter reading of 7 bytes
    // arrives as 11.
    const int size = exchange.dataLength + 4;
    reply.assign(static_cast<std::size_t>(size), 0);
    const int got = ReadBufferTimeout(reply.data(), size, exchange.replyTimeoutMs, true, {});
    // A reply must be complete and repeat the command byte of the request. A lone refuse byte is
    // too short and fails here; the sum is left to ExchangeReply.
    if (got == size && reply[0] == exchange.frame[0])
        return true;
    if (exchange.kind == TransferKind::Plain)
        LINK_TRACE("RDComCommand::ReadReply", "ReadBuffer() error. receive");
    else
        LINK_TRACE("RDComCommand::ReadReply", "ReadBuffer() error. receive. len=%d", got);
    return false;
}

// Frame out, echo back, reply frame in; data holds the reply's data bytes on success.
bool RDComCommand::ExchangeReply(const ReplyExchange& exchange, std::vector<std::uint8_t>& data)
{
    int echoed = 0;
    switch (WriteWithEcho(exchange.frame, exchange.echoTimeoutMs, &echoed)) {
    case EchoOutcome::WriteFailed:
        return false;
    case EchoOutcome::Mismatched:
        TraceEchoFailure(exchange, echoed);
        DelayMilliseconds(exchange.replyTimeoutMs); // lets a late answer pass before the caller retries
        return false;
    case EchoOutcome::Matched:
        break;
    }
    std::vector<std::uint8_t> reply;
    if (!ReadReply(exchange, reply))
        return false;
    // The last byte is the sum and stays out of its own calculation. The reply has at least its
    // four framing bytes here, so the shortened span is valid.
    if (FrameSum(std::span(reply).first(reply.size() - 1)) != reply.back()) {
        LINK_TRACE("RDComCommand::ExchangeReply", "check sum error.");
        return false;
    }
    // Skips the command and length bytes in front and the sum behind; for the meter that leaves
    // bytes 3 to 9 of 11. On any failure before this, data is left untouched.
    data.assign(reply.begin() + 3, reply.end() - 1);
    return true;
}

// The destination must hold length bytes and is written only after the whole reply has passed its
// checks. Reading 32 bytes at 0x0100 sends F4 00 05 01 00 00 20 1A.
bool RDComCommand::ExtendEepromSpecialRead(int address, int length, std::uint8_t* destination)
{
    if (!IsValidTransfer(address, length, destination))
        return false;
    DrainAndPurge();
    const std::uint8_t payload[] = {HighByte(address), LowByte(address), HighByte(length), LowByte(length)};
    const Frame frame = BuildFrame(kWireEepromRead, payload);
    const WireCommandRow& row = RowOf(kWireEepromRead);
    std::vector<std::uint8_t> data;
    if (!ExchangeReply(
            {frame, EchoTimeoutOf(row, frame), row.answerTimeoutMs, length, TransferKind::Eeprom, address},
            data))
        return false;
    std::copy(data.begin(), data.end(), destination);
    return true;
}

// The payload carries the address and the data but no separate count; the count shows only in the
// frame's length field, 35 for 32 bytes. A false result does not prove the EEPROM unchanged,
// because the reply can fail after the radio has stored the data.
bool RDComCommand::ExtendEepromSpecialWrite(int address, int length, const std::uint8_t* source)
{
    if (!IsValidTransfer(address, length, source))
        return false;
    DrainAndPurge();
    std::vector<std::uint8_t> payload{HighByte(address), LowByte(address)};
    payload.insert(payload.end(), source, source + length);
    const Frame frame = BuildFrame(kWireEepromWrite, payload);
    const WireCommandRow& row = RowOf(kWireEepromWrite);
    std::vector<std::uint8_t> data;
    // On success data holds exactly length bytes, so the comparison below stays within source.
    if (!ExchangeReply(
            {frame, EchoTimeoutOf(row, frame), row.answerTimeoutMs, length, TransferKind::Eeprom, address},
            data))
        return false;
    // The radio repeats what it stored: the write holds only when that equals what was sent.
    return std::equal(data.begin(), data.end(), source);
}

// Fetches one whole page, so the destination must have room for 512 bytes; a failed exchange
// leaves it as it was.
bool RDComCommand::FlashPageRead(int page, std::uint8_t* destination)
{
    if (!IsValidTransfer(page, 1, destination))
        return false;
    DrainAndPurge();
    const std::uint8_t payload[] = {HighByte(page), LowByte(page)};
    const Frame frame = BuildFrame(kWireFlashRead, payload);
    const WireCommandRow& row = RowOf(kWireFlashRead);
    std::vector<std::uint8_t> data;
    if (!ExchangeReply({frame, EchoTimeoutOf(row, frame), row.answerTimeoutMs, kFlashPageBytes,
                        TransferKind::Flash, page},
                       data))
        return false;
    std::copy(data.begin(), data.end(), destination);
    return true;
}

// Needs 512 bytes at source. Unlike an EEPROM write, the page is not sent back in a reply, so true
// rests on the matching echo and the acknowledge byte alone.
bool RDComCommand::FlashPageWrite(int page, const std::uint8_t* source)
{
    if (!IsValidTransfer(page, 1, source))
        return false;
    DrainAndPurge();
    std::vector<std::uint8_t> payload{HighByte(page), LowByte(page)};
    payload.insert(payload.end(), source, source + kFlashPageBytes);
    const Frame frame = BuildFrame(kWireFlashWrite, payload);
    const WireCommandRow& row = RowOf(kWireFlashWrite);
    int echoed = 0;
    switch (WriteWithEcho(frame, EchoTimeoutOf(row, frame), &echoed)) {
    case EchoOutcome::WriteFailed:
        return false;
    case EchoOutcome::Mismatched:
        LINK_TRACE("RDComCommand::FlashPageWrite", "ReadBuffer() error. flash loop back. Page=%02X", page);
        DelayMilliseconds(row.answerTimeoutMs);
        return false;
    case EchoOutcome::Matched:
        break;
    }
    std::uint8_t answer = 0;
    if (ReadBufferTimeout(&answer, 1, row.answerTimeoutMs, true, {}) != 1) {
        LINK_TRACE("RDComCommand::FlashPageWrite", "ReadBuffer() error. receive");
        return false;
    }
    // This covers every byte other than the acknowledge, so the trace text appears for a refusal
    // and for a stray byte alike.
    if (answer != kSerialAck) {
        LINK_TRACE("RDComCommand::FlashPageWrite", "check sum error.");
        return false;
    }
    return true;
}

// The caller drains the line first, as SendTestCommand and SendApplyCommand do. The callback is
// handed only to the wait for the acknowledge, not to the echo read.
bool RDComCommand::SendFrame(int length, const std::uint8_t* frame, int ackTimeoutMs,
                             const SerialProgressCallback& callback)
{
    if (frame == nullptr || length <= 0)
        return false;
    const Frame sent(frame, frame + length);
    int echoed = 0;
    switch (WriteWithEcho(sent, length * kEchoMsPerByte, &echoed)) {
    case EchoOutcome::WriteFailed:
        return false;
    case EchoOutcome::Mismatched:
        LINK_TRACE("RDComCommand::SendFrame", "ReadBuffer() error. echoback");
        DelayMilliseconds(ackTimeoutMs);
        return false;
    case EchoOutcome::Matched:
        break;
    }
    std::uint8_t answer = 0;
    if (ReadBufferTimeout(&answer, 1, ackTimeoutMs, true, callback) != 1) {
        LINK_TRACE("RDComCommand::SendFrame", "ReadBuffer() error. receive");
        return false;
    }
    // A wrong answer byte gives false without a trace, unlike a missing one.
    return answer == kSerialAck;
}

bool RDComCommand::SendTestCommand(std::uint8_t command, std::initializer_list<std::uint8_t> payload)
{
    const WireCommandRow& row = RowOf(command);
    // A payload of the wrong size is refused before the line is touched.
    if (static_cast<int>(payload.size()) != row.payloadLength)
        return false;
    DrainAndPurge();
    const Frame frame = BuildFrame(command, std::span(payload.begin(), payload.size()));
    return SendFrame(static_cast<int>(frame.size()), frame.data(), row.answerTimeoutMs, {});
}

// Each argument travels as one byte, here and in the similar commands below, so 300 would go out
// as 44; the caller keeps the values within 0 to 255.
bool RDComCommand::SendSelectChannel(int a, int b)
{
    return SendTestCommand(kWireSelectChannel, {LowByte(a), LowByte(b)});
}

bool RDComCommand::SendAdjustLevels(int a, int b)
{
    return SendTestCommand(kWireAdjustLevels, {LowByte(a), LowByte(b)});
}

// The first value takes two bytes, high byte first: 1000 is sent as 03 E8.
bool RDComCommand::SendTestTone(int value, int b)
{
    return SendTestCommand(kWireTestTone, {HighByte(value), LowByte(value), LowByte(b)});
}

bool RDComCommand::SendDcsTest(int a)
{
    return SendTestCommand(kWireDcsTest, {LowByte(a)});
}

bool RDComCommand::SendVcoValue(int a)
{
    return SendTestCommand(kWireVcoValue, {LowByte(a)});
}

bool RDComCommand::SendAlignRegister(int registerNumber, int value)
{
    return SendTestCommand(kWireAlignRegister, {LowByte(registerNumber), LowByte(value)});
}

bool RDComCommand::SendReferenceValue(int a)
{
    return SendTestCommand(kWireReferenceValue, {LowByte(a)});
}

// The wait grows with the count, which is why the table has no fixed time for this command: 50
// values give 50 * 40 + 2000 = 4000 ms. A negative count adds nothing to the 2000.
bool RDComCommand::SendApplyCommand(int start, int count, const SerialProgressCallback& callback)
{
    DrainAndPurge();
    const std::uint8_t payload[] = {HighByte(start), LowByte(start), HighByte(count), LowByte(count)};
    const Frame frame = BuildFrame(kWireApply, payload);
    // The radio acknowledges only once it has applied every value: 40 ms each, 2 s to spare.
    const int ackTimeoutMs = std::max(count, 0) * 40 + 2000;
    return SendFrame(static_cast<int>(frame.size()), frame.data(), ackTimeoutMs, callback);
}

// The destination must have room for the 7 data bytes. The row's echo time is a fixed 20 ms, so it
// is used directly.
bool RDComCommand::ReadMeter(std::uint8_t* destination)
{
    if (destination == nullptr)
        return false;
    DrainAndPurge();
    const Frame frame = BuildFrame(kWireReadMeter, {});
    const WireCommandRow& row = RowOf(kWireReadMeter);
    std::vector<std::uint8_t> data;
    if (!ExchangeReply(
            {frame, row.echoTimeoutMs, row.answerTimeoutMs, row.replyDataLength, TransferKind::Plain, 0},
            data))
        return false;
    std::copy(data.begin(), data.end(), destination);
    return true;
}

bool RDComCommand::SendEnd()
{
    DrainAndPurge();
    const Frame frame = BuildFrame(kWireEnd, {});
    int echoed = 0;
    // No answer is awaited, so true means only that the frame came back intact over the cable, not
    // that the radio acted on it.
    return WriteWithEcho(frame, RowOf(kWireEnd).echoTimeoutMs, &echoed) == EchoOutcome::Matched;
}

// Waits for the radio's prompt and answers it with the byte for the connect type. An unknown type
// fails at once, though the line has been cleared by then, and a timeout of zero or less fails
// without reading.
bool RDComCommand::WaitConnect(int type, int timeoutMs)
{
    DrainAndPurge();
    if (type != kConnectUnused && type != kConnectReturn && type != kConnectProgram)
        return false;
    const std::uint8_t answer = type == kConnectReturn ? 0x30 : 0x40;
    const auto start = std::chrono::steady_clock::now();
    // The time is checked between reads of up to 100 ms, so the wait can overrun by about one
    // read. The steady clock keeps changes to the system time out of it.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeoutMs)) {
        std::uint8_t byte = 0;
        // Any byte other than the prompt is dropped and the wait goes on.
        if (ReadBufferTimeout(&byte, 1, 100, true, {}) == 1 && byte == kConnectPrompt) {
            if (WriteBuffer(&answer, 1) != 1)
                return false;
            RDComCommandClearProgressText();
            // The result is ignored on purpose: the connection already counts as made, and an echo
            // that comes later is cleared when the next exchange drains the line.
            ReadBufferTimeout(&byte, 1, 1, true, {}); // the cable's echo of the answer
            return true;
        }
        // Looked at only after a read without a prompt, so Cancel takes effect within about 100
        // ms, and a prompt that has just arrived is still answered.
        if (IsAborted())
            return false;
    }
    return false;
}

#include "serial/RDComCommandRetry.h"

namespace {

// Block writes get more tries than reads: a radio busy storing the previous block refuses the next one.
constexpr int kBlockReadTries = 3;
constexpr int kBlockWriteTries = 10;
constexpr int kTestCommandTries = 3;
constexpr int kTransmitOffTries = 10; // a transmitter left on must be switched off
constexpr int kBareCommandAckMs = 100;

template <typename Attempt> bool Retry(int tries, Attempt attempt)
{
    for (int i = 0; i < tries; ++i)
        if (attempt())
            return true;
    return false;
}

// Cancel is seen before every try of a block transfer; nothing more is sent once it is set.
template <typename Attempt> bool RetryUnlessAborted(const RDComCommand& link, int tries, Attempt attempt)
{
    for (int i = 0; i < tries; ++i) {
        if (link.IsAborted())
            return false;
        if (attempt())
            return true;
    }
    return false;
}

} // namespace

RDComCommandRetry::RDComCommandRetry(std::string portPath, int baudRate)
    : RDComCommand(std::move(portPath), baudRate)
{
}

RDComCommandRetry::~RDComCommandRetry() = default;

bool RDComCommandRetry::ExtendEepromSpecialReadRetry(int address, int length, std::uint8_t* destination)
{
    return RetryUnlessAborted(*this, kBlockReadTries,
                              [&] { return ExtendEepromSpecialRead(address, length, destination); });
}

bool RDComCommandRetry::ExtendEepromSpecialWriteRetry(int address, int length, const std::uint8_t* source)
{
    return RetryUnlessAborted(*this, kBlockWriteTries,
                              [&] { return ExtendEepromSpecialWrite(address, length, source); });
}

bool RDComCommandRetry::FlashPageReadRetry(int page, std::uint8_t* destination)
{
    return RetryUnlessAborted(*this, kBlockReadTries, [&] { return FlashPageRead(page, destination); });
}

bool RDComCommandRetry::FlashPageWriteRetry(int page, const std::uint8_t* source)
{
    return RetryUnlessAborted(*this, kBlockWriteTries, [&] { return FlashPageWrite(page, source); });
}

bool RDComCommandRetry::SelectChannelRetry(int a, int b)
{
    return Retry(kTestCommandTries, [&] { return SendSelectChannel(a, b); });
}

bool RDComCommandRetry::SelectChannelNumberRetry(int channel)
{
    return SelectChannelRetry(channel / 32, channel % 32);
}

bool RDComCommandRetry::ReadMeterRetry(MeterReading& destination)
{
    return Retry(kTestCommandTries, [&] { return ReadMeter(destination.data()); });
}

bool RDComCommandRetry::SetAdjustLevelsRetry(int a, int b)
{
    return Retry(kTestCommandTries, [&] { return SendAdjustLevels(a, b); });
}

// Transmit on and off and '=' carry no payload; each try starts from an empty line.
bool RDComCommandRetry::SendBareCommandRetry(std::uint8_t command, int tries)
{
    const Frame frame = BuildFrame(command, {});
    return Retry(tries, [&] {
        DrainAndPurge();
        return SendFrame(static_cast<int>(frame.size()), frame.data(), kBareCommandAckMs, {});
    });
}

bool RDComCommandRetry::TransmitOnRetry()
{
    return SendBareCommandRetry(kWireTransmitOn, kTestCommandTries);
}

bool RDComCommandRetry::TransmitOffRetry()
{
    return SendBareCommandRetry(kWireTransmitOff, kTransmitOffTries);
}

bool RDComCommandRetry::SetTestToneRetry(int value, int b)
{
    return Retry(kTestCommandTries, [&] { return SendTestTone(value, b); });
}

bool RDComCommandRetry::SetDcsTestRetry(int on)
{
    return Retry(kTestCommandTries, [&] { return SendDcsTest(on); });
}

bool RDComCommandRetry::SetVcoValueRetry(int value)
{
    return Retry(kTestCommandTries, [&] { return SendVcoValue(value); });
}

bool RDComCommandRetry::SetAlignRegisterRetry(int registerNumber, int value)
{
    return Retry(kTestCommandTries, [&] { return SendAlignRegister(registerNumber, value); });
}

bool RDComCommandRetry::SetReferenceValueRetry(int value)
{
    return Retry(kTestCommandTries, [&] { return SendReferenceValue(value); });
}

bool RDComCommandRetry::Command3DRetry()
{
    return SendBareCommandRetry(kWireCommand3D, kTestCommandTries);
}

bool RDComCommandRetry::ApplyRetry(int start, int count, const SerialProgressCallback& callback)
{
    return Retry(kTestCommandTries, [&] { return SendApplyCommand(start, count, callback); });
}

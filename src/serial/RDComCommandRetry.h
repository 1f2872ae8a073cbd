#pragma once
// The link object every radio operation and the alignment run use: each wire command wrapped in a bounded
// retry loop. Block transfers stop at once when Cancel has set the abort flag; test commands always run
// their tries. Deleting the object closes the port.

#include "serial/RDComCommand.h"

#include <array>
#include <cstdint>
#include <string>

// The measured values of the meter command, in the order received.
using MeterReading = std::array<std::uint8_t, kMeterReadingBytes>;

class RDComCommandRetry : public RDComCommand {
public:
    // The port is the configured device path (g_comPort) at the configured rate (g_comBaudRate).
    RDComCommandRetry(std::string portPath, int baudRate);
    virtual ~RDComCommandRetry();

    virtual bool ExtendEepromSpecialReadRetry(int address, int length, std::uint8_t* destination);
    virtual bool ExtendEepromSpecialWriteRetry(int address, int length, const std::uint8_t* source);
    virtual bool FlashPageReadRetry(int page, std::uint8_t* destination);
    virtual bool FlashPageWriteRetry(int page, const std::uint8_t* source);

    virtual bool SelectChannelRetry(int a, int b);
    // Sends the channel as (channel / 32, channel mod 32).
    virtual bool SelectChannelNumberRetry(int channel);
    virtual bool ReadMeterRetry(MeterReading& destination);
    virtual bool SetAdjustLevelsRetry(int a, int b);
    virtual bool TransmitOnRetry();
    virtual bool TransmitOffRetry();
    virtual bool SetTestToneRetry(int value, int b);
    virtual bool SetDcsTestRetry(int on);
    virtual bool SetVcoValueRetry(int value);
    virtual bool SetAlignRegisterRetry(int registerNumber, int value);
    virtual bool SetReferenceValueRetry(int value);
    virtual bool Command3DRetry();
    // The callback reaches every try, so the progress display moves during the long acknowledge wait.
    virtual bool ApplyRetry(int start, int count, const SerialProgressCallback& callback);

private:
    bool SendBareCommandRetry(std::uint8_t command, int tries);
};

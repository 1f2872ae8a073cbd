// The port the radio link fuzz target links in place of the real one (serial/Serialport.cpp): same class,
// same contract, bytes from the fuzzer instead of a device. Pauses take no time.

#include "FuzzLine.h"

#include "serial/Serialport.h"
#include "share/DelayMilliseconds.h"

namespace fuzz {

FuzzLine& Line()
{
    static FuzzLine line;
    return line;
}

} // namespace fuzz

namespace {

bool NextByte(std::uint8_t* byte)
{
    fuzz::FuzzLine& line = fuzz::Line();
    if (!line.echoes.empty()) {
        *byte = line.echoes.front();
        line.echoes.pop_front();
        return true;
    }
    if (line.position >= line.size)
        return false;
    *byte = line.data[line.position++];
    return true;
}

} // namespace

void DelayMilliseconds(int) {}

CSerialport::CSerialport(std::string portPath, int baudRate)
    : portName_(std::move(portPath)), baudRate_(baudRate)
{
}

CSerialport::~CSerialport()
{
    PortClose();
}

unsigned CSerialport::SpeedCode(int baudRate)
{
    return baudRate > 0 ? 1u : 0u;
}

bool CSerialport::PortOpen()
{
    fd_ = 0;
    return true;
}

void CSerialport::SetTimeouts(const SerialTimeouts& timeouts)
{
    timeouts_ = timeouts;
}

bool CSerialport::InitializePort()
{
    return IsOpen();
}

int CSerialport::ReadBuffer(std::uint8_t* buffer, int count)
{
    if (!IsOpen() || buffer == nullptr || count <= 0)
        return 0;
    int stored = 0;
    while (stored < count && NextByte(buffer + stored))
        ++stored;
    return stored;
}

int CSerialport::ReadBufferTimeout(std::uint8_t* buffer, int count, int timeoutMs, bool stopOnNak,
                                   const SerialProgressCallback& callback)
{
    if (!IsOpen() || buffer == nullptr || count <= 0 || timeoutMs < -1000)
        return 0;
    int stored = 0;
    while (stored < count && NextByte(buffer + stored)) {
        ++stored;
        if (stopOnNak && buffer[0] == kSerialNak)
            break;
    }
    if (callback)
        callback();
    return stored;
}

int CSerialport::WriteBuffer(const std::uint8_t* buffer, int count)
{
    if (!IsOpen() || buffer == nullptr || count <= 0)
        return 0;
    fuzz::FuzzLine& line = fuzz::Line();
    if (line.failWritesAfter == 0)
        return 0;
    if (line.failWritesAfter > 0)
        --line.failWritesAfter;
    if (line.echoWrites)
        line.echoes.insert(line.echoes.end(), buffer, buffer + count);
    return count;
}

void CSerialport::DrainInput() {}

void CSerialport::PurgeTransmit() {}

void CSerialport::PurgeReceive() {}

bool CSerialport::PortClose()
{
    fd_ = -1;
    return true;
}

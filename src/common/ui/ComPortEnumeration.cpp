/*
 * Builds the port list from the platform's serial ports or from an installed replacement source,
 * asking the source again on each call and leaving cable recognition, capping and sorting to
 * BuildComPortList.
 */
#include "common/ui/ComPortEnumeration.h"

#include <QSerialPortInfo>

namespace {

// While this is empty, the platform's enumeration is used.
SerialDeviceSource g_deviceSource;

std::vector<SerialDeviceInfo> PlatformSerialDevices()
{
    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        devices.push_back({port.systemLocation().toStdString(), port.description().toStdString()});
    return devices;
}

} // namespace

int EnumerateComPorts(ComPortList& list)
{
    return BuildComPortList(g_deviceSource ? g_deviceSource() : PlatformSerialDevices(), list);
}

void SetSerialDeviceSource(SerialDeviceSource source)
{
    g_deviceSource = std::move(source);
}

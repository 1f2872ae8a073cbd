#pragma once
// The serial ports of this machine, as the platform's serial port enumeration lists them (the device path
// and, for a USB device, its product string). Every call enumerates afresh: cables come and go.

#include "common/ComPortList.h"

#include <functional>
#include <vector>

// Fills the list with the serial ports of this machine and their cables; returns the count (0: none).
int EnumerateComPorts(ComPortList& list);

// Where EnumerateComPorts takes its devices from; an empty function restores the platform's enumeration.
// Tests install a list of their own (pseudo-terminals, made-up cables). UI thread.
using SerialDeviceSource = std::function<std::vector<SerialDeviceInfo>()>;
void SetSerialDeviceSource(SerialDeviceSource source);

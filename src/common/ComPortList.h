#pragma once
// The serial ports the programs offer, with the programming cable recognised on each, and the program-wide
// port chosen from them. A port is a device path (/dev/ttyUSB0); its cable is recognised from the USB
// product string the device reports, by the same text rules the cable makers' names follow. Window-free:
// the list is built from device descriptions that the platform enumeration (or a test) supplies.

#include "core/ProgramGlobals.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The list holds at most this many ports.
constexpr int kMaxComPorts = 64;

// What the platform tells of one serial device.
struct SerialDeviceInfo {
    std::string path;          // /dev/ttyUSB0
    std::string productString; // the USB product string; empty for a port that is not on USB
};

// One serial port.
struct ComPortEntry {
    std::string port;  // device path; empty for a port no device claims
    int interfaceType; // ComInterfaceType
    bool operator==(const ComPortEntry&) const = default;
};

struct ComPortList {
    int count = 0;
    std::vector<ComPortEntry> entries;
};

// The cable a device's product string names: QIC-20/SPECIAL, QIC-20 or QIC-22, compared without regard to
// case; any other device is a plain serial port.
int CableTypeFromProductString(std::string_view productString);

// The list of the devices: each with its cable, at most kMaxComPorts, in the natural order of the device
// names (ttyS2 before ttyS10), ports that no device claims last. Returns the count.
int BuildComPortList(const std::vector<SerialDeviceInfo>& devices, ComPortList& list);

// The name a person knows the device by: its path below /dev ("ttyUSB0", "pts/3"), else the whole path.
std::string ComPortDeviceName(const std::string& port);
// " (QIC-20)", " (QIC-20/S)", " (QIC-22)" for a cable, empty for a plain port or an unknown type.
std::string CableSuffix(int interfaceType);
// The port's device name and its cable suffix; empty for a port that is not claimed or an unknown type.
std::string FormatComPortName(const std::string& port, int interfaceType);
// What a port list offers, in the help's words: the ports of the computer it runs on and the cable names
// they carry.
std::string ComPortListWords();
// The display name of entry `index`; empty for an index outside the list.
std::string GetComPortName(int index, const ComPortList& list);

// A port typed into a port box: an absolute device path as it stands, else a device name below /dev
// ("ttyUSB0", "pts/3"). It is taken when it names a serial line or the far end of a pseudo-terminal (a
// simulator's, an adapter the enumeration misses): as the listed port of that path, else as a plain serial
// port. False, with the reason in a person's words in `failure`, for anything else.
bool TypedComPort(const std::string& typed, std::span<const ComPortEntry> listed, ComPortEntry& port,
                  std::string& failure);

// Start-up: the stored port stays the program's port even when its device is missing right now (a cable
// unplugged), so it is neither replaced nor lost at the next save; the operation that opens it says what is
// wrong. A present device gives its recognised cable; a missing one keeps the stored cable type. A stored
// text that is not an absolute device path is ignored.
void ApplyStoredComPort(const std::string& storedPort, int storedInterfaceType, const ComPortList& ports);

// The Windows version code that some device rules ask for: this system is not Windows.
int GetWindowsVersionCode(); // -1: not a Windows version

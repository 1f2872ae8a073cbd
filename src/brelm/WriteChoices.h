#pragma once
// What the main dialog offers and checks before a write: the ports with their cables as Brelm sees them,
// the cable text, the baud rates a port and file allow, the connection places, and whether a cable and
// baud rate fit the MIC/SP Jack.

#include "brelm/FirmwareWrite.h"
#include "common/ComPortList.h"

#include <optional>
#include <string>
#include <vector>

struct ConnectPlaceEntry {
    int place;
    const char* text;
};
// {0 "Option Board Connector"}, {1 "MIC/SP Jack"}, ended by {-1, ""}.
extern const ConnectPlaceEntry ConnectPlaceTable[];

// Brelm recognises the QIC-20/SPECIAL cable only in manufacture mode; elsewhere it is a QIC-20.
int BrelmInterfaceType(int interfaceType, int mode);
// The ports with Brelm's view of their cables; the port Brelm was told (`storedPort`) is added as a plain
// port when it is a terminal the enumeration does not list (a pseudo-terminal, a device without a driver
// name). Ports that no device claims are left out: they cannot be opened. The port the person typed with a
// cable (`typed`, none when its path is empty) is listed with that cable.
std::vector<ComPortEntry> BrelmPorts(const ComPortList& enumerated, const std::string& storedPort, int mode,
                                     bool storedPortIsTerminal, const ComPortEntry& typed = {});

// A port typed into the port box in the form the list shows ports: a device as TypedComPort takes it,
// optionally followed by a cable's suffix (" (QIC-20)", " (QIC-22)", and " (QIC-20/S)" only where the mode
// recognises that cable), which gives the port its cable. Without one it is the cable the enumeration
// detected on that device, else a plain port: a cable typed earlier is not kept. False, with the reason in
// `failure`, for anything else.
bool TypedBrelmPort(const std::string& typed, const ComPortList& enumerated, int mode, ComPortEntry& port,
                    std::string& failure);

// Whether the path names a character device (a serial port or a pseudo-terminal); nothing is opened.
bool IsCharacterDevice(const std::string& path);

// The string id of the cable text for an interface type: QIC-20 series, QIC-22 series or QIC-6.
int CableTextId(int interfaceType);
// The write run's cable type for an interface type: QIC-20 1, QIC-20/SPECIAL 2, QIC-22 4, else 0.
int CableTypeForInterface(int interfaceType);

// The rates of the baud list, in order. `hasPorts`: at least one port is listed; `interfaceType` is the
// selected port's; `firmwareFamily` is the family of the file whose header was read last (-1 none).
std::vector<int> OfferedBaudRates(int mode, bool hasPorts, int interfaceType, int firmwareFamily);
// The baud list's text of a rate: "%6d bps".
std::string BaudRateText(int baudRate);

// The MIC/SP Jack's check of cable and baud rate: the cable type to write with, or the string id of the
// message that refuses the pair.
struct MicSpFit {
    bool fits;
    int cableType; // when it fits
    int messageId; // when it does not
};
MicSpFit CheckMicSpFit(int cableType, int baudRate);

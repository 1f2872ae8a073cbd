/*
 * Works out what can be chosen before a write and how that choice maps to the write's cable types.
 * A detected, stored or typed port becomes an entry with an interface type, and that type then
 * selects the cable text, the cable type and the baud rates to offer. The MIC/SP Jack check works
 * on a cable type and a rate, and may replace the cable type. The functions keep no state between
 * calls, so a caller passes in the mode and the ports each time.
 */
#include "brelm/WriteChoices.h"

#include "brelm/BrelmSettings.h"
#include "brelm/BrelmStrings.h"
#include "brelm/FWFileInfo.h"
#include "core/ProgramGlobals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>

const ConnectPlaceEntry ConnectPlaceTable[] = {
    {kConnectPlaceOptionBoard, "Option Board Connector"},
    {kConnectPlaceMicSpJack, "MIC/SP Jack"},
    {-1, ""},
};

namespace {

constexpr int kBaudRates[] = {38400, 57600, 115200, 230400};

// The cables a typed port may name, by the suffix the port list shows them with.
constexpr int kTypableCables[] = {kInterfaceQic20Special, kInterfaceQic20, kInterfaceQic22};

// The size test comes first so that the start position cannot lie before the beginning of the
// text. The characters go to toupper as unsigned char because a negative value is undefined there.
bool EndsWithIgnoringCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

struct MicSpRule {
    int cableType;
    bool (*allows)(int baudRate);
    int messageId;
    int cableTypeUsed;
};
// CheckMicSpFit takes the first row with the cable's type. The plain serial row must stay: it is
// the fallback for an unknown cable, and without it that function would call itself without end.
constexpr MicSpRule kMicSpRules[] = {
    {kCableQic22OptionBoard, [](int baud) { return baud != 230400; }, kStrMicSpQic22Baud,
     kCableQic2xMicSpJack},
    {kCableQic20, [](int baud) { return baud == 38400; }, kStrMicSpQic20Baud, kCableQic2xMicSpJack},
    {kCableQic20Special, [](int baud) { return baud == 38400; }, kStrMicSpQic20Baud, kCableQic2xMicSpJack},
    {kCablePlainSerial, [](int baud) { return baud == 38400; }, kStrMicSpQic6Baud, kCablePlainSerial},
};

} // namespace

int BrelmInterfaceType(int interfaceType, int mode)
{
    if (interfaceType == kInterfaceQic20Special && mode != kFirmwareModeManufacture)
        return kInterfaceQic20;
    return interfaceType;
}

std::vector<ComPortEntry> BrelmPorts(const ComPortList& enumerated, const std::string& storedPort, int mode,
                                     bool storedPortIsTerminal, const ComPortEntry& typed)
{
    std::vector<ComPortEntry> ports;
    for (const ComPortEntry& entry : enumerated.entries)
        if (entry.interfaceType != kInterfaceNotFound && !entry.port.empty())
            ports.push_back({entry.port, BrelmInterfaceType(entry.interfaceType, mode)});
    const bool listed = std::ranges::find(ports, storedPort, &ComPortEntry::port) != ports.end();
    if (!storedPort.empty() && !listed && storedPortIsTerminal)
        ports.push_back({storedPort, kInterfacePlainSerial});
    // Runs last so that the typed cable also replaces the plain type a stored port was just given.
    for (ComPortEntry& port : ports)
        if (!typed.port.empty() && port.port == typed.port)
            port.interfaceType = typed.interfaceType;
    return ports;
}

bool TypedBrelmPort(const std::string& typed, const ComPortList& enumerated, int mode, ComPortEntry& port,
                    std::string& failure)
{
    std::string device = typed;
    std::optional<int> cable;
    for (const int type : kTypableCables) {
        const std::string suffix = CableSuffix(type);
        // A suffix whose cable this mode maps to another one stays in the device text, where
        // TypedComPort judges it.
        if (BrelmInterfaceType(type, mode) != type || !EndsWithIgnoringCase(device, suffix))
            continue;
        device.resize(device.size() - suffix.size());
        cable = type;
        break;
    }
    if (!TypedComPort(device, BrelmPorts(enumerated, {}, mode, false), port, failure))
        return false;
    if (cable)
        port.interfaceType = *cable;
    return true;
}

bool IsCharacterDevice(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

int CableTextId(int interfaceType)
{
    switch (interfaceType) {
    case kInterfaceQic20:
    case kInterfaceQic20Special:
        return kStrQic20Series;
    case kInterfaceQic22:
        return kStrQic22Series;
    default:
        return kStrQic6;
    }
}

int CableTypeForInterface(int interfaceType)
{
    switch (interfaceType) {
    case kInterfaceQic20:
        return kCableQic20;
    case kInterfaceQic20Special:
        return kCableQic20Special;
    case kInterfaceQic22:
        return kCableQic22OptionBoard;
    default:
        return kCablePlainSerial;
    }
}

std::vector<int> OfferedBaudRates(int mode, bool hasPorts, int interfaceType, int firmwareFamily)
{
    const bool qic22 = interfaceType == kInterfaceQic22;
    const bool qic20 = interfaceType == kInterfaceQic20 || interfaceType == kInterfaceQic20Special;
    // In normal mode a plain port gets 38400, 57600 and 115200; a QIC-22 gets 38400, 115200 and
    // 230400; a QIC-20 with a mobile file gets 38400 and 115200.
    const bool allFour = mode != kFirmwareModeNormal || !hasPorts || qic22;
    std::vector<int> rates;
    for (const int rate : kBaudRates) {
        if (rate == 230400 && !allFour)
            continue;
        if (rate == 57600 && (qic22 || (qic20 && firmwareFamily == kFirmwareFamilyMobile)))
            continue;
        rates.push_back(rate);
    }
    return rates;
}

std::string BaudRateText(int baudRate)
{
    // The longest int takes 11 characters, so with the unit and the end mark 16 bytes are enough.
    // 38400 is padded with one leading space.
    char text[24];
    std::snprintf(text, sizeof text, "%6d bps", baudRate);
    return text;
}

MicSpFit CheckMicSpFit(int cableType, int baudRate)
{
    for (const MicSpRule& rule : kMicSpRules)
        if (rule.cableType == cableType)
            return rule.allows(baudRate) ? MicSpFit{true, rule.cableTypeUsed, 0}
                                         : MicSpFit{false, 0, rule.messageId};
    // A cable the table does not know writes as a plain port would.
    return CheckMicSpFit(kCablePlainSerial, baudRate);
}

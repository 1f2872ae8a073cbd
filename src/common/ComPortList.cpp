/*
 * Turns descriptions of serial devices into a sorted, capped port list and gives the texts shown
 * for its entries. The cable is recognised by searching the product string for the markers of one
 * table, and that table also supplies the suffixes and the help wording, so a new cable is a new
 * row there. Entries carry the device path throughout; the short name is cut from it only for
 * display. A typed or stored port is matched against the list by full path, and the stored one
 * ends up in the program-wide port and cable type.
 */
#include "common/ComPortList.h"

#include "core/ProgramGlobals.h"
#include "share/TerminalDevice.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace {

constexpr std::string_view kDeviceFolder = "/dev/";

// First matching row wins: QIC-20/SPECIAL also contains QIC-20.
struct CableRow {
    // Must be upper case, because the product string is upper-cased before the search.
    std::string_view marker;
    int interfaceType;
    // Starts with a space, which ComPortListWords skips by adding 1 to the pointer.
    const char* suffix;
};
constexpr CableRow kCables[] = {
    {"QIC-20/SPECIAL", kInterfaceQic20Special, " (QIC-20/S)"},
    {"QIC-20", kInterfaceQic20, " (QIC-20)"},
    {"QIC-22", kInterfaceQic22, " (QIC-22)"},
};

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A device name split as "ttyUSB" and 10, so that numbered devices sort by number.
struct NaturalKey {
    std::string stem;
    // Compared before the number's text, so fewer digits sort first: ttyS2 (1 digit) comes before
    // ttyS10 (2 digits), though "10" is less than "2" as text.
    std::size_t digits; // length of the trailing number, leading zeros dropped
    // Kept as text, so a very long number cannot overflow.
    std::string number;
    // Last tie-breaker: ttyS1 and ttyS01 agree in stem, digits and number, and differ only here.
    std::string whole;

    explicit NaturalKey(const std::string& name) : whole(name)
    {
        std::size_t end = name.size();
        std::size_t start = end;
        while (start > 0 && IsDigit(name[start - 1]))
            --start;
        stem = name.substr(0, start);
        std::size_t first = start;
        // Stops before the last digit, so ttyS0 keeps "0" as its number. A name without trailing
        // digits gets an empty number and sorts before its numbered siblings.
        while (first + 1 < end && name[first] == '0')
            ++first;
        number = name.substr(first);
        digits = number.size();
    }
    // The tuple refers to this key's members, so it must be compared while the key still exists;
    // the temporaries in PortBefore last until the comparison is done.
    auto Tie() const { return std::tie(stem, digits, number, whole); }
};

bool PortBefore(const ComPortEntry& a, const ComPortEntry& b)
{
    const bool aClaimed = a.interfaceType != kInterfaceNotFound;
    const bool bClaimed = b.interfaceType != kInterfaceNotFound;
    if (aClaimed != bClaimed)
        return aClaimed;
    return NaturalKey(a.port).Tie() < NaturalKey(b.port).Tie();
}

bool IsKnownInterfaceType(int type)
{
    return type >= kInterfacePlainSerial && type <= kInterfaceQic22;
}

} // namespace

int CableTypeFromProductString(std::string_view productString)
{
    const std::string upper = UpperCase(productString);
    for (const CableRow& cable : kCables)
        if (upper.find(cable.marker) != std::string::npos)
            return cable.interfaceType;
    return kInterfacePlainSerial;
}

int BuildComPortList(const std::vector<SerialDeviceInfo>& devices, ComPortList& list)
{
    list.entries.clear();
    for (const SerialDeviceInfo& device : devices) {
        // The cap is applied before sorting, so the first kMaxComPorts devices in the supplied
        // order are kept, not the first by name.
        if (static_cast<int>(list.entries.size()) == kMaxComPorts)
            break;
        const bool claimed = !device.path.empty();
        list.entries.push_back({device.path, claimed ? CableTypeFromProductString(device.productString)
                                                     : static_cast<int>(kInterfaceNotFound)});
    }
    std::stable_sort(list.entries.begin(), list.entries.end(), PortBefore);
    list.count = static_cast<int>(list.entries.size());
    return list.count;
}

std::string ComPortDeviceName(const std::string& port)
{
    // The path must be longer than the folder, so a bare "/dev/" comes back whole rather than as
    // an empty name.
    if (port.size() > kDeviceFolder.size() && port.starts_with(kDeviceFolder))
        return port.substr(kDeviceFolder.size());
    return port;
}

std::string CableSuffix(int interfaceType)
{
    for (const CableRow& cable : kCables)
        if (cable.interfaceType == interfaceType)
            return cable.suffix;
    return {};
}

std::string FormatComPortName(const std::string& port, int interfaceType)
{
    if (port.empty() || !IsKnownInterfaceType(interfaceType))
        return {};
    return ComPortDeviceName(port) + CableSuffix(interfaceType);
}

std::string ComPortListWords()
{
    std::string cables;
    // The separator depends on the row: none before the first, " or " before the last, a comma
    // otherwise. The three rows give "(QIC-20/S), (QIC-20) or (QIC-22)".
    for (std::size_t row = 0; row < std::size(kCables); ++row)
        cables += (row == 0                        ? ""
                   : row + 1 == std::size(kCables) ? " or "
                                                   : ", ") +
                  std::string(kCables[row].suffix + 1);
    return "the serial ports of the computer the program runs on that a device claims, each by its name in " +
           std::string(kDeviceFolder) + " (ttyS0, ttyUSB0) followed by the cable it reports, " + cables +
           "; a device path may be typed too";
}

std::string GetComPortName(int index, const ComPortList& list)
{
    // The count is a separate public field, so the index is checked against the vector's real size
    // as well.
    if (index < 0 || index >= list.count || index >= static_cast<int>(list.entries.size()))
        return {};
    const ComPortEntry& entry = list.entries[static_cast<std::size_t>(index)];
    return FormatComPortName(entry.port, entry.interfaceType);
}

bool TypedComPort(const std::string& typed, std::span<const ComPortEntry> listed, ComPortEntry& port,
                  std::string& failure)
{
    const std::string path = typed.starts_with('/') ? typed : std::string(kDeviceFolder) + typed;
    if (!IsSerialTerminalPath(path, failure))
        return false;
    // A listed port keeps its recognised cable. On a refused path this is not reached and the
    // caller's port stays unchanged.
    const auto found = std::ranges::find(listed, path, &ComPortEntry::port);
    port = found != listed.end() ? *found : ComPortEntry{path, kInterfacePlainSerial};
    return true;
}

void ApplyStoredComPort(const std::string& storedPort, int storedInterfaceType, const ComPortList& ports)
{
    if (!storedPort.starts_with('/'))
        return;
    g_comPort = storedPort;
    const auto found =
        std::find_if(ports.entries.begin(), ports.entries.end(),
                     [&storedPort](const ComPortEntry& entry) { return entry.port == storedPort; });
    // When the port is not listed and the stored type is out of range too, g_comInterfaceType
    // keeps the value it had.
    if (found != ports.entries.end())
        g_comInterfaceType = found->interfaceType;
    else if (IsKnownInterfaceType(storedInterfaceType))
        g_comInterfaceType = storedInterfaceType;
}

int GetWindowsVersionCode()
{
    return -1;
}

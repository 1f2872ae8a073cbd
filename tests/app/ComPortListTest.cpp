// The serial port list: cables recognised from USB product strings, the order and names of the ports,
// and how the stored port is taken at start-up.

#include "common/ComPortList.h"
#include "common/ui/ComPortEnumeration.h"
#include "core/ProgramGlobals.h"

#include <gtest/gtest.h>

namespace {

// Checks how serial ports are recognised, listed, named and taken over from the stored settings.
// Made-up devices come in through the replaceable device source or go straight to
// BuildComPortList, so the tests need no real port. The device source and the program globals
// outlive a test, so a test that changes them puts them back or clears them.
TEST(ComPortList, RecognisesTheCableFromTheProductString)
{
    struct Case {
        const char* product;
        int type;
    };
    // A string without a complete cable name, such as "QIC-2" or an empty one, counts as plain
    // serial and not as a missing interface.
    const Case cases[] = {
        {"QIC-20 USB Programming Cable", kInterfaceQic20},
        {"qic-20/special interface", kInterfaceQic20Special}, // the longer name wins, in any case
        {"Programming cable QIC-22", kInterfaceQic22},
        {"QIC-2", kInterfacePlainSerial},
        {"FT232R USB UART", kInterfacePlainSerial},
        {"", kInterfacePlainSerial},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CableTypeFromProductString(c.product), c.type) << c.product;
}

TEST(ComPortList, EnumeratesTheDevicesInNaturalOrderWithTheirCableNames)
{
    SetSerialDeviceSource([] {
        return std::vector<SerialDeviceInfo>{{"/dev/ttyUSB10", "QIC-22"},
                                             {"/dev/ttyUSB2", "QIC-20/SPECIAL"},
                                             {"", "a port no device claims"},
                                             {"/dev/ttyS1", ""},
                                             {"/dev/ttyACM0", "QIC-20"}};
    });
    ComPortList list;
    // The entry without a device path is counted too; it sorts last and gets an empty name.
    EXPECT_EQ(EnumerateComPorts(list), 5);
    SetSerialDeviceSource({});

    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i)
        names.push_back(GetComPortName(i, list));
    // Numbers compare by value, so ttyUSB2 comes before ttyUSB10, which plain text order would
    // reverse.
    EXPECT_EQ(names, (std::vector<std::string>{"ttyACM0 (QIC-20)", "ttyS1", "ttyUSB2 (QIC-20/S)",
                                               "ttyUSB10 (QIC-22)", ""}));
    EXPECT_EQ(list.entries[4].interfaceType, kInterfaceNotFound);
    EXPECT_EQ(GetComPortName(-1, list), "");
    // Five entries end at index 4, so 5 is the first index past the end.
    EXPECT_EQ(GetComPortName(5, list), "");
}

TEST(ComPortList, KeepsAtMostSixtyFourPorts)
{
    std::vector<SerialDeviceInfo> devices;
    for (int i = 0; i < 70; ++i)
        devices.push_back({"/dev/ttyACM" + std::to_string(i), ""});
    ComPortList list;
    EXPECT_EQ(BuildComPortList(devices, list), kMaxComPorts);
    // The first 64 in natural order stay, ttyACM0 to ttyACM63, and the last six are dropped.
    EXPECT_EQ(GetComPortName(kMaxComPorts - 1, list), "ttyACM63");
}

TEST(ComPortList, NamesAPortByItsDeviceAndCable)
{
    // Just the leading /dev/ is removed, so the subdirectory stays, and a path elsewhere is shown
    // in full.
    EXPECT_EQ(FormatComPortName("/dev/pts/3", kInterfacePlainSerial), "pts/3");
    EXPECT_EQ(FormatComPortName("/srv/serial", kInterfaceQic22), "/srv/serial (QIC-22)");
    EXPECT_EQ(FormatComPortName("/dev/ttyS0", kInterfaceNotFound), "");
    // A type with no known name gives an empty text, as the not-found type does.
    EXPECT_EQ(FormatComPortName("/dev/ttyS0", 5), "");
}

TEST(ComPortList, TheStoredPortStaysEvenWhenItsDeviceIsMissing)
{
    ComPortList present;
    BuildComPortList({{"/dev/ttyUSB0", "QIC-20"}}, present);
    struct Case {
        const char* what;
        std::string stored;
        int storedType;
        std::string port;
        int type;
    };
    // A stored device path wins even if absent, while an empty or non-path entry leaves both
    // globals alone.
    const Case cases[] = {
        {"a present device gives its cable", "/dev/ttyUSB0", kInterfaceQic22, "/dev/ttyUSB0",
         kInterfaceQic20},
        {"a missing device keeps the stored cable", "/dev/ttyUSB7", kInterfaceQic22, "/dev/ttyUSB7",
         kInterfaceQic22},
        {"no stored cable keeps the current one", "/dev/ttyUSB7", kInterfaceNotFound, "/dev/ttyUSB7",
         kInterfacePlainSerial},
        {"a port number from elsewhere is no device", "1", kInterfaceQic20, "/dev/ttyS0",
         kInterfacePlainSerial},
        {"nothing stored", "", kInterfaceQic20, "/dev/ttyS0", kInterfacePlainSerial},
    };
    const ProgramGlobalsSnapshot saved = SaveProgramGlobals();
    for (const Case& c : cases) {
        // Reset for each case, because ApplyStoredComPort changes these globals and some cases
        // expect them untouched.
        g_comPort = "/dev/ttyS0";
        g_comInterfaceType = kInterfacePlainSerial;
        ApplyStoredComPort(c.stored, c.storedType, present);
        EXPECT_EQ(g_comPort, c.port) << c.what;
        EXPECT_EQ(g_comInterfaceType, c.type) << c.what;
    }
    RestoreProgramGlobals(saved);
}

TEST(ComPortList, ThisSystemIsNoWindowsVersion)
{
    EXPECT_EQ(GetWindowsVersionCode(), -1);
}

} // namespace

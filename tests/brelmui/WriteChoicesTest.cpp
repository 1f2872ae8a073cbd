/*
 * Checks the rules behind the choices shown before a firmware write: which baud rates and cables
 * fit, which ports and firmware files are listed, and how a file's header is framed. The rate and
 * cable tests run tables of cases through one function. The port tests build an enumeration with
 * BuildComPortList and hand it to BrelmPorts or TypedBrelmPort, because the same cable reads
 * differently in normal and manufacture mode. The folder tests scan real files on disk, then sort
 * the filled vector before looking at positions in it.
 */
#include "BrelmTestSupport.h"

#include "PseudoTerminal.h"

#include "brelm/BrelmStrings.h"
#include "brelm/FWFileInfo.h"
#include "brelm/FirmwareFolder.h"
#include "brelm/WriteChoices.h"
#include "core/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace write_choices_test {

using namespace brelm_test;

// In normal mode the file family matters on a QIC-20 cable: a mobile file drops 57600, while a
// portable file or no file (-1) keeps it. Normal mode offers 230400 on QIC-22 or when no port
// exists, but not on QIC-20 or a plain port; ship mode offers it on a plain port too.
TEST(BrelmBaudList, RatesFollowModePortAndFileFamily)
{
    constexpr int mobile = kFirmwareFamilyMobile;
    constexpr int portable = kFirmwareFamilyPortable;
    struct Case {
        const char* name;
        int mode;
        bool hasPorts;
        int interfaceType;
        int family;
        // The vectors are compared element by element, so ascending order is part of the
        // expectation, not just the set of rates.
        std::vector<int> rates;
    };
    const Case cases[] = {
        {"normal, QIC-20, no file", kFirmwareModeNormal, true, kInterfaceQic20, -1, {38400, 57600, 115200}},
        {"normal, QIC-20, mobile file", kFirmwareModeNormal, true, kInterfaceQic20, mobile, {38400, 115200}},
        {"normal, QIC-20, portable file",
         kFirmwareModeNormal,
         true,
         kInterfaceQic20,
         portable,
         {38400, 57600, 115200}},
        {"normal, QIC-22", kFirmwareModeNormal, true, kInterfaceQic22, mobile, {38400, 115200, 230400}},
        {"normal, plain port",
         kFirmwareModeNormal,
         true,
         kInterfacePlainSerial,
         mobile,
         {38400, 57600, 115200}},
        {"normal, no port",
         kFirmwareModeNormal,
         false,
         kInterfaceNotFound,
         -1,
         {38400, 57600, 115200, 230400}},
        {"manufacture, QIC-20/S, mobile",
         kFirmwareModeManufacture,
         true,
         kInterfaceQic20Special,
         mobile,
         {38400, 115200, 230400}},
        {"ship, plain port",
         kFirmwareModeShip,
         true,
         kInterfacePlainSerial,
         -1,
         {38400, 57600, 115200, 230400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedBaudRates(c.mode, c.hasPorts, c.interfaceType, c.family), c.rates) << c.name;
    // The leading space belongs to the text: a five-digit rate fills six columns, as wide as
    // 115200.
    EXPECT_EQ(BaudRateText(38400), " 38400 bps");
}

// The QIC-22 and QIC-20 cables that fit are replaced by the one jack cable type, while a plain
// serial cable keeps its own. The limit depends on the cable: QIC-22 passes up to 115200 here, the
// others pass at 38400 and fail at the next rate tried. The message of a refusal names the cable
// family.
TEST(BrelmMicSpJack, CableAndBaudRateMustFit)
{
    struct Case {
        int cableType;
        int baudRate;
        bool fits;
        // Only one of the last two columns counts per row: the cable type when the pair fits, the
        // message when it does not. The 0 in the other column is a filler and is not compared.
        int cableTypeUsed;
        int messageId;
    };
    const Case cases[] = {
        {kCableQic22OptionBoard, 38400, true, kCableQic2xMicSpJack, 0},
        {kCableQic22OptionBoard, 115200, true, kCableQic2xMicSpJack, 0},
        {kCableQic22OptionBoard, 230400, false, 0, kStrMicSpQic22Baud},
        {kCableQic20, 38400, true, kCableQic2xMicSpJack, 0},
        {kCableQic20, 115200, false, 0, kStrMicSpQic20Baud},
        {kCableQic20Special, 57600, false, 0, kStrMicSpQic20Baud},
        {kCablePlainSerial, 38400, true, kCablePlainSerial, 0},
        {kCablePlainSerial, 57600, false, 0, kStrMicSpQic6Baud},
    };
    for (const Case& c : cases) {
        const MicSpFit fit = CheckMicSpFit(c.cableType, c.baudRate);
        SCOPED_TRACE(testing::Message() << "cable " << c.cableType << " at " << c.baudRate);
        EXPECT_EQ(fit.fits, c.fits);
        if (c.fits)
            EXPECT_EQ(fit.cableType, c.cableTypeUsed);
        else
            EXPECT_EQ(fit.messageId, c.messageId);
    }
}

TEST(BrelmPortList, CablesAsBrelmSeesThemAndTheToldPortAdded)
{
    ComPortList enumerated;
    // An empty description makes a plain port. ttyS0 is given last but expected first, so the list
    // comes back ordered by device name.
    BuildComPortList(
        {{"/dev/ttyUSB0", "QIC-20/SPECIAL"}, {"/dev/ttyUSB1", "QIC-22 cable"}, {"/dev/ttyS0", ""}},
        enumerated);
    const auto types = [](const std::vector<ComPortEntry>& ports) {
        std::vector<std::pair<std::string, int>> list;
        for (const ComPortEntry& port : ports)
            list.emplace_back(port.port, port.interfaceType);
        return list;
    };
    using List = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(types(BrelmPorts(enumerated, "", kFirmwareModeNormal, false)),
              (List{{"/dev/ttyS0", kInterfacePlainSerial},
                    {"/dev/ttyUSB0", kInterfaceQic20},
                    {"/dev/ttyUSB1", kInterfaceQic22}}));
    // Index 1 is ttyUSB0 in the ordered list. Its SPECIAL cable keeps its own type in manufacture
    // mode, while the normal mode list above shows it as an ordinary QIC-20.
    EXPECT_EQ(BrelmPorts(enumerated, "", kFirmwareModeManufacture, false)[1].interfaceType,
              kInterfaceQic20Special);
    // A pseudo-terminal RD482 named is offered as a plain port; a listed or vanished one is not added.
    EXPECT_EQ(BrelmPorts(enumerated, "/dev/pts/7", kFirmwareModeNormal, true).back(),
              (ComPortEntry{"/dev/pts/7", kInterfacePlainSerial}));
    // A told port is added only when the flag is true and the path is not listed yet. ttyUSB1
    // fails the second condition and /dev/gone the first, so the count stays 3.
    EXPECT_EQ(BrelmPorts(enumerated, "/dev/ttyUSB1", kFirmwareModeNormal, true).size(), 3u);
    EXPECT_EQ(BrelmPorts(enumerated, "/dev/gone", kFirmwareModeNormal, false).size(), 3u);
    EXPECT_TRUE(IsCharacterDevice("/dev/null"));
    EXPECT_FALSE(IsCharacterDevice("/tmp"));
}

// A port typed as the list shows it: the suffix names the cable, the rest the device; without a suffix the
// device is the cable the enumeration detected on it, else a plain port. Nothing else counts.
TEST(BrelmPortList, ATypedPortIsTheCableItsSuffixNamesElseTheDetectedOne)
{
    // The terminals supply real character devices whose paths are known only at run time, so the
    // cases below are built from those paths instead of literals.
    radiosim::PseudoTerminal cabled;
    radiosim::PseudoTerminal bare;
    ASSERT_TRUE(cabled.Open());
    ASSERT_TRUE(bare.Open());
    const std::string path = cabled.SlavePath();
    // Cuts the prefix to get the short form a user may type: /dev/pts/3 becomes pts/3.
    const std::string name = path.substr(std::string("/dev/").size());
    const std::string barePath = bare.SlavePath();
    const std::string bareName = barePath.substr(std::string("/dev/").size());
    // The enumeration finds the QIC-20/SPECIAL cable on one line and does not list the other.
    ComPortList enumerated;
    BuildComPortList({{"/dev/ttyUSB0", "QIC-22"}, {path, "QIC-20/SPECIAL"}}, enumerated);
    struct Case {
        std::string typed;
        int mode;
        bool taken;
        std::string port;  // when taken
        int interfaceType; // when taken
    };
    // The suffix is matched without regard to case and may follow the short name or the full path.
    // It must be a known cable and stand alone, so QIC-6 and a doubled suffix are refused. A valid
    // suffix is not enough by itself: /etc/hosts exists but is a regular file.
    const Case cases[] = {
        {name + " (QIC-20)", kFirmwareModeNormal, true, path, kInterfaceQic20},
        {path + " (qic-22)", kFirmwareModeNormal, true, path, kInterfaceQic22},
        {name + " (QIC-20/S)", kFirmwareModeManufacture, true, path, kInterfaceQic20Special},
        {name + " (QIC-20/S)", kFirmwareModeNormal, false, "", 0}, // only manufacture mode knows that cable
        {name, kFirmwareModeNormal, true, path, kInterfaceQic20},  // the detected cable, as Brelm sees it
        {path, kFirmwareModeManufacture, true, path, kInterfaceQic20Special},
        {bareName, kFirmwareModeNormal, true, barePath, kInterfacePlainSerial},
        {barePath, kFirmwareModeManufacture, true, barePath, kInterfacePlainSerial},
        {bareName + " (QIC-20)", kFirmwareModeNormal, true, barePath, kInterfaceQic20},
        {name + " (QIC-6)", kFirmwareModeNormal, false, "", 0},
        {name + " (QIC-20) (QIC-22)", kFirmwareModeNormal, false, "", 0},
        {"/etc/hosts (QIC-20)", kFirmwareModeNormal, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " in mode " + std::to_string(c.mode));
        // Starts from a port that no row expects, so a call that reports success without filling
        // in the result fails the comparison below.
        ComPortEntry port{"/dev/ttyUSB0", kInterfaceQic22};
        std::string failure;
        ASSERT_EQ(TypedBrelmPort(c.typed, enumerated, c.mode, port, failure), c.taken) << failure;
        if (c.taken)
            EXPECT_EQ(port, (ComPortEntry{c.port, c.interfaceType}));
        else
            EXPECT_NE(failure, "");
    }
    // The typed cable is the port's in the list, whether the enumeration lists the port or not.
    const ComPortList none;
    // With an empty enumeration the list still holds the told port, once, with the typed cable
    // instead of the plain type it would otherwise get.
    EXPECT_EQ(BrelmPorts(none, barePath, kFirmwareModeNormal, true, {barePath, kInterfaceQic20}),
              (std::vector<ComPortEntry>{{barePath, kInterfaceQic20}}));
    // The typed cable replaces the detected QIC-20/SPECIAL, even though the told port is empty.
    // The entry is not duplicated.
    EXPECT_EQ(BrelmPorts(enumerated, "", kFirmwareModeNormal, false, {path, kInterfacePlainSerial}),
              (std::vector<ComPortEntry>{{path, kInterfacePlainSerial}, {"/dev/ttyUSB0", kInterfaceQic22}}));
}

// A missing interface is treated like a plain port. The two QIC-20 variants share one text but
// keep separate cable types, so the text cannot be used to tell them apart.
TEST(BrelmPortList, CableTypeAndTextPerInterface)
{
    struct Case {
        int interfaceType;
        int cableType;
        int textId;
    };
    const Case cases[] = {
        {kInterfaceNotFound, kCablePlainSerial, kStrQic6},
        {kInterfacePlainSerial, kCablePlainSerial, kStrQic6},
        {kInterfaceQic20, kCableQic20, kStrQic20Series},
        {kInterfaceQic20Special, kCableQic20Special, kStrQic20Series},
        {kInterfaceQic22, kCableQic22OptionBoard, kStrQic22Series},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CableTypeForInterface(c.interfaceType), c.cableType) << c.interfaceType;
        EXPECT_EQ(CableTextId(c.interfaceType), c.textId) << c.interfaceType;
    }
}

// Sets the modification time back by hand, so date order does not depend on how fast the files are
// created. The file has to be written first, because last_write_time throws on a missing path.
void TouchAt(const fs::path& path, int minutesAgo)
{
    WriteText(path.string(), "");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// Only regular files are listed (a link to one is): never a folder, a FIFO or a device named like one.
TEST(BrelmFirmwareFolder, ListsRegularBrmFilesInAnyCaseButNoBareExtension)
{
    ProgramFolder folder;
    // Three of these count. ".brm" has no name before its extension and "brm" has no dot, so both
    // are left out.
    for (const char* name : {"a.brm", "B.BRM", "c.Brm", ".brm", "notes.txt", "brm"})
        WriteText(folder.File(name), "");
    fs::create_directories(folder.File("dir.brm"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a scan that opened
    // entries before checking their type could hang here.
    ASSERT_EQ(::mkfifo(folder.File("pipe.brm").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", folder.File("null.brm"));
    // The target is relative and resolves inside the link's own folder. This link to a regular
    // file is the fourth entry; the link to /dev/null above is not counted.
    fs::create_symlink("a.brm", folder.File("d.brm"));
    std::vector<FirmwareFileEntry> files;
    ASSERT_EQ(ScanFirmwareFolder(folder.Path().string(), files), 4);
    // The range is given as first and last index, so four files are 0 to 3. Name order ignores
    // case: by character code B.BRM would come before a.brm.
    SortFileEntries(files, 0, 3, kSortByName, kSortAscending);
    EXPECT_EQ(files[0].name, "a.brm");
    EXPECT_EQ(files[1].name, "B.BRM");
    EXPECT_EQ(files[2].name, "c.Brm");
    EXPECT_EQ(files[3].name, "d.brm");
    // A missing folder gives -1, which callers can tell from the 0 of an empty list.
    EXPECT_EQ(ScanFirmwareFolder(folder.File("missing"), files), -1);
}

TEST(BrelmFirmwareFolder, StopsAtTheCap)
{
    ProgramFolder folder;
    // The file count has to stay above kMaxFirmwareFiles, or the cap is never reached. Reaching it
    // is not an error: the scan returns the cap as its count.
    for (int i = 0; i < 130; ++i)
        WriteText(folder.File("f" + std::to_string(i) + ".brm"), "");
    std::vector<FirmwareFileEntry> files;
    EXPECT_EQ(ScanFirmwareFolder(folder.Path().string(), files), kMaxFirmwareFiles);
}

TEST(BrelmFirmwareFolder, DatesSortNewestFirstThenOldestFirst)
{
    ProgramFolder folder;
    // Created in the order old, new, mid, so neither sort result can come from the order of
    // creation.
    TouchAt(folder.Path() / "old.brm", 600);
    TouchAt(folder.Path() / "new.brm", 1);
    TouchAt(folder.Path() / "mid.brm", 60);
    std::vector<FirmwareFileEntry> files;
    ASSERT_EQ(ScanFirmwareFolder(folder.Path().string(), files), 3);
    // Ten characters of date, two spaces and eight of time make 20; the next check takes the two
    // spaces at index 10.
    EXPECT_EQ(files[0].dateText.size(), 20u); // "YYYY/MM/DD  hh:mm:ss"
    EXPECT_EQ(files[0].dateText.substr(10, 2), "  ");
    SortFileEntries(files, 0, 2, kSortByDate, kSortDescending);
    EXPECT_EQ(files[0].name, "new.brm");
    EXPECT_EQ(files[2].name, "old.brm");
    SortFileEntries(files, 0, 2, kSortByDate, kSortAscending);
    EXPECT_EQ(files[0].name, "old.brm");
    EXPECT_EQ(files[2].name, "new.brm");
}

TEST(BrelmHeaderBox, FramesTheHeaderLinesOfTheMode)
{
    FWFileInfo file;
    ASSERT_EQ(file.ReadHeader(kSampleDir + "/family1.brm"), kFirmwareFileOk);
    // 57 is the width of the whole box. A field line spends 21 characters up to its value and 2 on
    // the closing stars, so values are padded to 34.
    const std::string stars(57, '*');
    const std::string normal = FormatFileHeader(file, false);
    EXPECT_EQ(normal, stars + "\n" +
                          "** [PRODUCT NAME   ] RD482 test firmware               **\n"
                          "** [FIRM VERSION   ] Ver 1.00                          **\n"
                          "** [CHECK SUM      ] CE8C                              **\n" +
                          stars + "\n");
    const std::string full = FormatFileHeader(file, true);
    EXPECT_NE(full.find("** [File Name      ] family1.brm"), std::string::npos);
    EXPECT_NE(full.find("** [Product Code   ] HW094/HW095 2010"), std::string::npos);
    EXPECT_NE(full.find("** [Product Address] 0A1B2C"), std::string::npos);
    // Nine lines with the extra fields, against five in the short form. The last line ends in a
    // newline too, so counting newlines counts lines.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 9);
    std::istringstream lines(full);
    // getline drops the newline, so the length is exactly the box width; a value that was not
    // padded or cut to fit would show here.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.size(), 57u) << line;
}

} // namespace write_choices_test

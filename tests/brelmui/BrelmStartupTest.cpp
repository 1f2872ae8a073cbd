/*
 * Checks the parts of Brelm that work without its windows: text lookup, the mode asked for on the
 * command line, access codes, Brelm.ini, the version text and the log. Tests that need files make
 * a ProgramFolder first, run the code on paths inside it and read the results back from disk. The
 * string table and the clock hook are shared by the whole process, so a test that changes one sets
 * it back before it ends.
 */
#include "BrelmTestSupport.h"

#include "brelm/BrelmLog.h"
#include "brelm/BrelmSettings.h"
#include "share/IniFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace brelm_startup_test {

using namespace brelm_test;

TEST(ProgramStringTable, AProgramsOwnTextsComeBeforeTheSharedOnes)
{
    static constexpr ProgramString kOwn[] = {{107, "Own error caption"}};
    // The comma operator empties the program's table before the lookup, so this is the text found
    // with no own table set. Without that step Brelm's table, installed for the whole run, would
    // answer.
    const std::string shared = (SetProgramStringTable({}), LoadLanguageString(107));
    SetProgramStringTable(kOwn);
    EXPECT_EQ(LoadLanguageString(107), "Own error caption");
    EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?"); // not in the own table
    SetProgramStringTable({});
    EXPECT_EQ(LoadLanguageString(107), shared);
    EXPECT_NE(shared, "Own error caption");
    // Also leaves the table as the test environment had set it, for the tests that run after this
    // one.
    SetProgramStringTable(BrelmStringTable());
    EXPECT_EQ(LoadLanguageString(kStrComPort), "&COM Port");
    // The write run's own messages are in the table too, with the run's texts.
    EXPECT_EQ(LoadLanguageString(183), "Error : 01\nComm Port Open Error");
    EXPECT_EQ(LoadLanguageString(kStrErrorCaption), "Error");
}

// The match is exact apart from case: a trailing blank, a second option or a slash instead of the
// dash gives normal mode, not an error.
TEST(BrelmCommandLine, TheWholeLineUpperCasedSelectsTheMode)
{
    struct Case {
        std::vector<std::string> arguments;
        int mode;
    };
    const Case cases[] = {
        {{}, kFirmwareModeNormal},
        {{"-manu"}, kFirmwareModeManufacture},
        {{"-Dump"}, kFirmwareModeDump},
        {{"-SHIP"}, kFirmwareModeShip},
        {{"-eng"}, kFirmwareModeNormal}, // RD482's engineer option selects nothing here
        {{"-manu "}, kFirmwareModeNormal},
        {{"-manu", ""}, kFirmwareModeNormal}, // joined: "-manu "
        {{"-manu", "-ship"}, kFirmwareModeNormal},
        {{"/manu"}, kFirmwareModeNormal},
    };
    for (const Case& c : cases) {
        // The program's name takes the first place, as in argv, so the case without arguments
        // passes a line of one element.
        std::vector<std::string> line{"Brelm"};
        line.insert(line.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(RequestedBrelmMode(line), c.mode) << testing::PrintToString(c.arguments);
    }
}

// Types the texts in order; counts the questions.
struct TypedCodes {
    // An empty optional is a cancelled question; an empty string is a confirmed one with nothing
    // typed.
    std::vector<std::optional<std::string>> answers;
    int asked = 0;
    AccessCodePrompt Prompt()
    {
        // The lambda keeps a pointer to this object, which must outlive the prompt. When the
        // answers run out it returns a cancel without counting it, so asked is the number of
        // answers used.
        return [this]() -> std::optional<std::string> {
            return asked < static_cast<int>(answers.size()) ? answers[asked++] : std::nullopt;
        };
    }
};

TEST(BrelmModeAccess, CodesGrantTheirModesAndRefusalsFallBackToNormal)
{
    // Holds no entries, so the built-in codes apply.
    const IniFile none;
    struct Case {
        const char* name;
        int mode;
        std::vector<std::optional<std::string>> typed;
        int granted;
        int asked;
    };
    // Case matters in a code: the dump code fails in lower case and passes on the second try. The
    // third wrong code ends the asking, so the correct fourth is left over and asked is 3. An
    // empty text ends it at once: the case with the other mode's code uses that code and the first
    // empty text, so asked is 2, not 3.
    const Case cases[] = {
        {"ship asks nothing", kFirmwareModeShip, {}, kFirmwareModeShip, 0},
        {"manufacture code", kFirmwareModeManufacture, {"Calibrate Mesh"}, kFirmwareModeManufacture, 1},
        {"dump code on the second try", kFirmwareModeDump, {"grid pane", "Grid Pane"}, kFirmwareModeDump, 2},
        {"three wrong codes", kFirmwareModeManufacture, {"a", "b", "c", "Calibrate Mesh"}, 0, 3},
        {"cancel at once", kFirmwareModeManufacture, {std::nullopt}, 0, 1},
        {"empty text", kFirmwareModeDump, {""}, 0, 1},
        {"the other mode's code", kFirmwareModeDump, {"Calibrate Mesh", "", ""}, 0, 2},
        {"normal asks nothing", kFirmwareModeNormal, {}, 0, 0},
    };
    for (const Case& c : cases) {
        TypedCodes typed{c.typed};
        EXPECT_EQ(CheckModeAccess(c.mode, none, typed.Prompt()), c.granted) << c.name;
        EXPECT_EQ(typed.asked, c.asked) << c.name;
    }
}

TEST(BrelmModeAccess, TheSettingsCodeReplacesTheBuiltInOne)
{
    ProgramFolder folder;
    WriteText(folder.File("Brelm.ini"), "[AccessCode]\nManufacture=open sesame\n");
    const IniFile settings = IniFile::Load(folder.File("Brelm.ini"));
    // The empty text after the refused code ends the questions.
    TypedCodes builtIn{{"Calibrate Mesh", "", ""}};
    EXPECT_EQ(CheckModeAccess(kFirmwareModeManufacture, settings, builtIn.Prompt()), 0);
    TypedCodes configured{{"open sesame"}};
    EXPECT_EQ(CheckModeAccess(kFirmwareModeManufacture, settings, configured.Prompt()),
              kFirmwareModeManufacture);
}

TEST(BrelmSettingsFile, ReadsDefaultsAndWritesBackKeepingOtherLines)
{
    ProgramFolder folder;
    const std::string ini = folder.File("Brelm.ini");
    // The folder is new and has no Brelm.ini yet, so each value read here is a default; the
    // firmware folder falls back to the program folder passed in.
    const BrelmSettings defaults = ReadBrelmSettings(IniFile::Load(ini), folder.Slashed());
    EXPECT_EQ(defaults.comPort, "");
    EXPECT_EQ(defaults.baudRate, 38400);
    EXPECT_EQ(defaults.firmwareFolder, folder.Slashed());
    EXPECT_EQ(defaults.logLevel, 0);

    WriteText(ini, "; written by hand\n[Initialize]\nCOM_PORT=/dev/ttyUSB1\nLOGLEVEL=2\nBAUDRATE=115200\n"
                   "[AccessCode]\nDump=x\n");
    BrelmSettings read = ReadBrelmSettings(IniFile::Load(ini), folder.Slashed());
    EXPECT_EQ(read.comPort, "/dev/ttyUSB1");
    EXPECT_EQ(read.baudRate, 115200);
    EXPECT_EQ(read.logLevel, 2);

    // The program folder, with or without its slash, is stored as an empty CURRENT_DIR.
    read.firmwareFolder = folder.Path().string();
    read.baudRate = 57600;
    ASSERT_TRUE(WriteBrelmSettings(ini, read, folder.Slashed()));
    // The whole text is compared to show that the hand-written comment, the order of the keys and
    // the other section survive. BAUDRATE changes on its own line, and the missing CURRENT_DIR is
    // added at the end of its section, before the next header.
    EXPECT_EQ(ReadText(ini), "; written by hand\n[Initialize]\nCOM_PORT=/dev/ttyUSB1\nLOGLEVEL=2\n"
                             "BAUDRATE=57600\nCURRENT_DIR=\n[AccessCode]\nDump=x\n");
    read.firmwareFolder = "/srv/firmware";
    ASSERT_TRUE(WriteBrelmSettings(ini, read, folder.Slashed()));
    EXPECT_EQ(ReadBrelmSettings(IniFile::Load(ini), folder.Slashed()).firmwareFolder, "/srv/firmware");
}

TEST(BrelmSettingsFile, ConnectTypeAndLastResult)
{
    ProgramFolder folder;
    const std::string ini = folder.File("Brelm.ini");
    EXPECT_EQ(ReadConnectType(ini), 0);
    ASSERT_TRUE(WriteConnectType(ini, 1));
    EXPECT_EQ(ReadConnectType(ini), 1);
    ASSERT_TRUE(WriteLastResult(ini, false));
    // The fallback "?" differs from both results, so a missing key cannot pass for a stored one.
    EXPECT_EQ(IniFile::Load(ini).GetString("RETURN_CODE", "LAST_RESULT", "?"), "0");
    ASSERT_TRUE(WriteLastResult(ini, true));
    EXPECT_EQ(IniFile::Load(ini).GetString("RETURN_CODE", "LAST_RESULT", "?"), "1");
}

TEST(BrelmVersionText, NamesTheBuildOnlyBesideTheProgramFile)
{
    ProgramFolder folder;
    EXPECT_EQ(MakeVersionText(folder.Path().string(), "Brelm"), "");
    // An empty file is enough: its presence counts, not its content.
    WriteText(folder.File("Brelm"), "");
    EXPECT_EQ(MakeVersionText(folder.Path().string(), "Brelm"), "Ver.1.00");
}

TEST(BrelmLog, LevelZeroWritesNothing)
{
    ProgramFolder folder;
    Logging log(0, folder.Path().string(), "DebugLog.txt");
    log.Write("text");
    EXPECT_FALSE(fs::exists(folder.File("DebugLog.txt")));
}

TEST(BrelmLog, LinesAreAppendedWithTheTimeAndOneLineBreak)
{
    ProgramFolder folder;
    SetLocalTimeHook([] { return std::optional<LocalTime>(LocalTime{2026, 3, 4, 5, 6, 7, 89}); });
    // The earlier line shows that the log appends and does not truncate.
    WriteText(folder.File("DebugLog.txt"), "kept\n");
    Logging log(1, folder.Path().string(), "DebugLog.txt");
    for (const char* text : {"plain", "ends\n", "ends\r\n", "two\nlines", "x", ""})
        log.Write(text);
    SetLocalTimeHook({});
    const std::string prefix = "2026/03/04 05:06:07.089 :";
    // Fields are padded with zeros, so 89 milliseconds become 089. A break is added only where the
    // text does not already end in one, a break inside a text gets no second prefix, and an empty
    // text still makes a line.
    EXPECT_EQ(ReadText(folder.File("DebugLog.txt")), "kept\n" + prefix + "plain\n" + prefix + "ends\n" +
                                                         prefix + "ends\r\n" + prefix + "two\nlines\n" +
                                                         prefix + "x\n" + prefix + "\n");
}

TEST(BrelmLog, ALineThatCannotBeWrittenIsDropped)
{
    ProgramFolder folder;
    fs::create_directories(folder.File("DebugLog.txt")); // a folder where the file would be
    Logging log(1, folder.Path().string(), "DebugLog.txt");
    log.Write("lost"); // nothing thrown, nothing replaced
    EXPECT_TRUE(fs::is_directory(folder.File("DebugLog.txt")));
}

} // namespace brelm_startup_test

#include "share/IniFile.h"

#include "support/ChildProcess.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

void WriteIniText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadIniText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A hand-edited file: comments, odd spacing and case, quotes, duplicates and a line that is no entry.
constexpr const char* kHandEdited = "; written by hand\n"
                                    "[Initialize]\n"
                                    "COM_PORT = 3\n"
                                    "  baudrate=38400  \n"
                                    "CURRENT_DIR=\"/home/user/firmware\"\n"
                                    "Empty=\n"
                                    "LOGLEVEL=12abc\n"
                                    "COM_PORT=9\n"
                                    ";Commented=1\n"
                                    "\n"
                                    "[ other ]\r\n"
                                    "COM_PORT=7\n"
                                    "Negative=-2\n"
                                    "Junk=abc\n"
                                    "Huge=99999999999\n"
                                    "no equals sign\n";

class IniFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return hooks.PathOf(name); }
    ScopedTestHooks hooks;
};

TEST_F(IniFileTest, ReadsStringsLikeTheProfileFunctions)
{
    WriteIniText(PathOf("a.ini"), kHandEdited);
    const IniFile ini = IniFile::Load(PathOf("a.ini"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Initialize", "COM_PORT", "3"},                      // blanks trimmed, first of two wins
        {"INITIALIZE", "BaudRate", "38400"},                  // names ignore case
        {"Initialize", "CURRENT_DIR", "/home/user/firmware"}, // quotes removed
        {"Initialize", "Empty", ""},                          // present but empty: not the default
        {"Initialize", "Missing", "default"},
        {"Initialize", ";Commented", "default"},
        {"Other", "COM_PORT", "7"},
        {"Nowhere", "COM_PORT", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, ReadsIntegersLikeTheProfileFunctions)
{
    WriteIniText(PathOf("a.ini"), kHandEdited);
    const IniFile ini = IniFile::Load(PathOf("a.ini"));
    struct Case {
        const char* section;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"Initialize", "COM_PORT", 3}, {"Initialize", "LOGLEVEL", 12}, {"Other", "Negative", -2},
        {"Other", "Junk", 0},          {"Other", "Huge", INT_MAX},     {"Initialize", "Empty", 55},
        {"Initialize", "Missing", 55},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetInt(c.section, c.key, 55), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndLongValuesAreCut)
{
    const IniFile missing = IniFile::Load(PathOf("none.ini"));
    EXPECT_FALSE(missing.ReadFailed());
    EXPECT_EQ(missing.GetString("S", "K", "d"), "d");
    EXPECT_EQ(missing.GetInt("S", "K", 4), 4);

    WriteIniText(PathOf("long.ini"), "[S]\nK=" + std::string(600, 'x') + "\n");
    EXPECT_EQ(IniFile::Load(PathOf("long.ini")).GetString("S", "K", ""), std::string(kIniValueLimit, 'x'));
}

// A FIFO, a device or an outsized file is no profile: it reads as failed (so it is never rewritten) and
// reading it never blocks.
TEST_F(IniFileTest, SpecialAndOutsizedFilesReadAsFailed)
{
    const std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = PathOf("huge.ini");
    WriteIniText(huge, "[S]\nK=1\n" + std::string(kIniFileReadLimit, ';'));
    for (const std::string& path : {fifo, std::string("/dev/zero"), huge}) {
        EXPECT_EQ(RunInChild(
                      [&] {
                          const IniFile file = IniFile::Load(path);
                          return file.ReadFailed() && file.GetString("S", "K", "d") == "d" &&
                                 !WriteIniString(path, "S", "K", "2").Succeeded();
                      },
                      {.timeoutSeconds = 5}),
                  0)
            << path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// The file keeps its CRLF endings, comments, blank lines and a last line without a line break.
constexpr const char* kOriginal = "; keep me\r\n"
                                  "[Initialize]\r\n"
                                  "COM_PORT=1\r\n"
                                  "BAUDRATE = 38400\r\n"
                                  "\r\n"
                                  "; results\r\n"
                                  "[RETURN_CODE]\r\n"
                                  "LAST_RESULT=0";

TEST_F(IniFileTest, RewritesOneKeyAndLeavesTheOtherLines)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    const std::string head = "; keep me\r\n[Initialize]\r\n";
    const std::string tail = "\r\n; results\r\n[RETURN_CODE]\r\nLAST_RESULT=0";
    const Case cases[] = {
        {"Initialize", "COM_PORT", "5", head + "COM_PORT=5\r\nBAUDRATE = 38400\r\n" + tail},
        {"initialize", "baudrate", "9600", head + "COM_PORT=1\r\nbaudrate=9600\r\n" + tail},
        {"Initialize", "CURRENT_DIR", "/tmp",
         head + "COM_PORT=1\r\nBAUDRATE = 38400\r\nCURRENT_DIR=/tmp\r\n" + tail},
        {"RETURN_CODE", "LAST_RESULT", "1",
         head + "COM_PORT=1\r\nBAUDRATE = 38400\r\n" + "\r\n; results\r\n[RETURN_CODE]\r\nLAST_RESULT=1"},
        {"RETURN_CODE", "OTHER", "x", std::string(kOriginal) + "\r\nOTHER=x\r\n"},
        {"New", "Key", "v", std::string(kOriginal) + "\r\n\r\n[New]\r\nKey=v\r\n"},
    };
    for (const Case& c : cases) {
        WriteIniText(PathOf("b.ini"), kOriginal);
        ASSERT_TRUE(WriteIniString(PathOf("b.ini"), c.section, c.key, c.value).Succeeded()) << c.key;
        EXPECT_EQ(ReadIniText(PathOf("b.ini")), c.expected) << c.key;
        EXPECT_EQ(IniFile::Load(PathOf("b.ini")).GetString(c.section, c.key, ""), c.value) << c.key;
    }
}

TEST_F(IniFileTest, CreatesAMissingFile)
{
    ASSERT_TRUE(WriteIniString(PathOf("new.ini"), "Initialize", "COM_PORT", "4").Succeeded());
    EXPECT_EQ(ReadIniText(PathOf("new.ini")), "[Initialize]\nCOM_PORT=4\n");
}

// Anything that would split or end a line could plant other keys in the file.
TEST_F(IniFileTest, RefusesEntriesThatWouldBreakTheLines)
{
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"Initialize", "COM_PORT", "1\nLOGLEVEL=9"},
        {"Initialize", "COM_PORT", "1\r"},
        {"Initialize", "COM_PORT", std::string("1\0", 2)},
        {"Initialize", "A=B", "1"},
        {"Initialize", "", "1"},
        {"Initialize", "[X]", "1"},
        {"Initialize", ";c", "1"},
        {"Init]x", "COM_PORT", "1"},
        {"", "COM_PORT", "1"},
        {"Ini\ntialize", "COM_PORT", "1"},
    };
    for (const Case& c : cases) {
        WriteIniText(PathOf("c.ini"), kOriginal);
        EXPECT_EQ(WriteIniString(PathOf("c.ini"), c.section, c.key, c.value).status, FileWriteStatus::Failed)
            << c.section << "/" << c.key;
        EXPECT_EQ(ReadIniText(PathOf("c.ini")), kOriginal);
    }
}

TEST_F(IniFileTest, KeepsTheFileModeAndRefusesAReadOnlyFile)
{
    WriteIniText(PathOf("d.ini"), kOriginal);
    ::chmod(PathOf("d.ini").c_str(), 0640);
    ASSERT_TRUE(WriteIniString(PathOf("d.ini"), "Initialize", "COM_PORT", "2").Succeeded());
    EXPECT_EQ(std::filesystem::status(PathOf("d.ini")).permissions(), std::filesystem::perms(0640));

    ::chmod(PathOf("d.ini").c_str(), 0444);
    const std::string before = ReadIniText(PathOf("d.ini"));
    EXPECT_EQ(WriteIniString(PathOf("d.ini"), "Initialize", "COM_PORT", "3").status,
              FileWriteStatus::ReadOnly);
    EXPECT_EQ(ReadIniText(PathOf("d.ini")), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hooks.Folder()), {}), 1); // no temporary left
}

} // namespace

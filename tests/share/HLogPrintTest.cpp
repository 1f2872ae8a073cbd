#include "share/HLogPrint.h"

#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const std::string kStartLine =
    "2012/03/02 10:07:00.045 [D1] **************The log output begins.[Ver.][Inner "
    "Ver.] ***************** (File:[.\\share\\HLogPrint] Line:[160]) HLogPrint::InitLog";

std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class HLogPrintTest : public ::testing::Test {
protected:
    HLogPrintTest() { hooks.clock = LocalTime{2012, 3, 2, 10, 7, 0, 45}; }
    // Leaves logging off for whatever runs next in this process.
    ~HLogPrintTest() override
    {
        std::filesystem::remove(hooks.PathOf("RD_LOG.ini"));
        HLogPrint::InitLog();
    }

    void WriteSettings(const std::string& text) const { std::ofstream(hooks.PathOf("RD_LOG.ini")) << text; }
    std::vector<std::string> LogLines(const std::string& name) const { return LinesOf(hooks.PathOf(name)); }

    // Every category at every level, as a busy program would log.
    static void LogEverywhere()
    {
        for (int category = -1; category <= kLogCategoryCount; ++category) {
            for (int level = 0; level <= 7; ++level)
                HLogPrint::Print(category, level, "src", 1, "F", "category %d level %d", category, level);
        }
    }

    ScopedTestHooks hooks;
};

TEST_F(HLogPrintTest, WritesNothingUnlessConfigured)
{
    struct Case {
        const char* what;
        const char* settings; // null: no settings file
    };
    const Case cases[] = {
        {"no settings file", nullptr},
        {"no default name", "[LOG_INFO]\nLOG_LEVEL0=6\nLOG_NAME0=rd.log\n"},
        {"empty default name", "[LOG_INFO]\nDEF_LOG_NAME=\nLOG_LEVEL0=6\n"},
        {"default name in another section", "[OTHER]\nDEF_LOG_NAME=rd.log\n[LOG_INFO]\nLOG_LEVEL0=6\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(hooks.PathOf("RD_LOG.ini"));
        if (c.settings)
            WriteSettings(c.settings);
        HLogPrint::InitLog();
        LogEverywhere();
        std::set<std::string> expected;
        if (c.settings)
            expected.insert("RD_LOG.ini");
        EXPECT_EQ(FilesIn(hooks.Folder()), expected) << c.what;
    }
}

TEST_F(HLogPrintTest, UnknownProgramFolderWritesNothing)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=6\n");
    hooks.LoseProgramFolder();
    HLogPrint::InitLog();
    LogEverywhere();
    EXPECT_EQ(FilesIn(hooks.Folder()), std::set<std::string>{"RD_LOG.ini"});
}

TEST_F(HLogPrintTest, FiltersByCategoryLevelAndWritesTheLineFormat)
{
    WriteSettings("[LOG_INFO]\n"
                  "DEF_LOG_NAME=rd.log\n"
                  "LOG_LEVEL0=3\n"
                  "LOG_NAME1=one.log\n"
                  "LOG_LEVEL2=6\n"
                  "LOG_NAME2=two.log\n"
                  "LOG_LEVEL99=2\n");
    HLogPrint::InitLog();
    HLogPrint::Print(0, kLogDebug1, ".\\serial\\Serialport", 120, "CSerialport::PortOpen", "[OUT] Ret = %d",
                     1);
    HLogPrint::Print(0, kLogDebug2, "src", 1, "F", "too detailed for category 0");
    HLogPrint::Print(1, kLogError, "src", 1, "F", "category 1 is off");
    for (int level = 0; level <= 7; ++level)
        HLogPrint::Print(2, level, "file.cpp", level, "Two", "level %d", level);
    HLogPrint::Print(99, kLogWarning, "last", 99, "Last", "category 99");
    HLogPrint::Print(99, kLogDebug1, "last", 99, "Last", "too detailed for category 99");

    EXPECT_EQ(LogLines("rd.log"),
              (std::vector<std::string>{
                  kStartLine,
                  "2012/03/02 10:07:00.045 [D1] [OUT] Ret = 1 (File:[.\\serial\\Serialport] Line:[120]) "
                  "CSerialport::PortOpen",
                  "2012/03/02 10:07:00.045 [WR] category 99 (File:[last] Line:[99]) Last",
              }));
    const std::vector<std::string> two = LogLines("two.log");
    const char* tags[] = {"[ER]", "[WR]", "[D1]", "[D2]", "[D3]", "[D4]"};
    ASSERT_EQ(two.size(), std::size(tags));
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(two[level - 1], "2012/03/02 10:07:00.045 " + std::string(tags[level - 1]) + " level " +
                                      std::to_string(level) + " (File:[file.cpp] Line:[" +
                                      std::to_string(level) + "]) Two");
    }
    EXPECT_FALSE(std::filesystem::exists(hooks.PathOf("one.log")));
}

TEST_F(HLogPrintTest, StartLineNeedsCategoryZeroAtLevelThree)
{
    for (int level : {0, 2, 3, 6}) {
        std::filesystem::remove(hooks.PathOf("rd.log"));
        WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=" + std::to_string(level) + "\n");
        HLogPrint::InitLog();
        const auto expected = level >= 3 ? std::vector<std::string>{kStartLine} : std::vector<std::string>{};
        EXPECT_EQ(LogLines("rd.log"), expected) << "level " << level;
    }
}

TEST_F(HLogPrintTest, OutOfRangeCategoriesWriteNothing)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=6\n");
    HLogPrint::InitLog();
    for (int category : {-1, kLogCategoryCount, 1000000})
        HLogPrint::Print(category, kLogError, "src", 1, "F", "never");
    EXPECT_EQ(LogLines("rd.log"), std::vector<std::string>{kStartLine});
}

// A message may hold anything, a '%' from a file name for one; it is never read as a format.
TEST_F(HLogPrintTest, MessagesAreWrittenAsTheyStandAndWhole)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=1\n");
    HLogPrint::InitLog();
    HLogPrint::WriteLine(0, kLogError, "src", 7, "F", "100% done %s %n %d");
    const std::string longText(5000, 'x');
    HLogPrint::Print(0, kLogError, "src", 8, "F", "%s", longText.c_str());
    EXPECT_EQ(LogLines("rd.log"),
              (std::vector<std::string>{
                  "2012/03/02 10:07:00.045 [ER] 100% done %s %n %d (File:[src] Line:[7]) F",
                  "2012/03/02 10:07:00.045 [ER] " + longText + " (File:[src] Line:[8]) F",
              }));
}

TEST_F(HLogPrintTest, LinesFromTwoThreadsComeOutWhole)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=3\n");
    HLogPrint::InitLog();
    constexpr int kLinesPerThread = 400;
    // Longer than the stdio buffer, so one line takes several writes and only the lock keeps it whole.
    const std::string padding(10000, '.');
    auto writer = [&padding](const char* name) {
        for (int i = 0; i < kLinesPerThread; ++i)
            HLogPrint::Print(0, kLogDebug1, name, i, "Worker", "%s %d %s", name, i, padding.c_str());
    };
    std::thread ui(writer, "ui");
    std::thread worker(writer, "worker");
    ui.join();
    worker.join();

    std::set<std::string> expected;
    for (const char* name : {"ui", "worker"}) {
        for (int i = 0; i < kLinesPerThread; ++i) {
            expected.insert("2012/03/02 10:07:00.045 [D1] " + std::string(name) + " " + std::to_string(i) +
                            " " + padding + " (File:[" + name + "] Line:[" + std::to_string(i) + "]) Worker");
        }
    }
    std::vector<std::string> lines = LogLines("rd.log");
    ASSERT_EQ(lines.size(), 2 * kLinesPerThread + 1);
    EXPECT_EQ(lines.front(), kStartLine);
    EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.end()), expected);
}

TEST_F(HLogPrintTest, ALineTheLevelsDropAreNeitherBuiltNorFormatted)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=3\nLOG_LEVEL1=6\nLOG_NAME1=..\n");
    HLogPrint::InitLog();
    int built = 0;
    auto argument = [&built] { return ++built; };
    HLOG_PRINT(0, kLogDebug2, "src", "F", "too detailed %d", argument());
    HLOG_PRINT(1, kLogError, "src", "F", "category without a file %d", argument());
    HLOG_PRINT(7, kLogError, "src", "F", "category without a level %d", argument());
    EXPECT_EQ(built, 0);
    HLOG_PRINT(0, kLogDebug1, "src", "F", "value %d", argument());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(LogLines("rd.log").back(), "2012/03/02 10:07:00.045 [D1] value 1 (File:[src] Line:[" +
                                             std::to_string(__LINE__ - 3) + "]) F");
    EXPECT_TRUE(HLogPrint::IsEnabled(0, kLogError));
    EXPECT_FALSE(HLogPrint::IsEnabled(0, 0));
    EXPECT_FALSE(HLogPrint::IsEnabled(kLogCategoryCount, kLogError));
}

// Names from the settings file are plain file names in the log folder; anything else gives no file.
TEST_F(HLogPrintTest, LogNamesStayInsideTheLogFolder)
{
    std::filesystem::create_directory(hooks.PathOf("sub"));
    const std::string outside = hooks.Folder() + "-outside.log";
    const std::string absolute = hooks.PathOf("sub") + "/absolute.log";
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=3\n"
                  "LOG_LEVEL1=3\nLOG_NAME1=../" +
                  std::filesystem::path(outside).filename().string() +
                  "\n"
                  "LOG_LEVEL2=3\nLOG_NAME2=" +
                  absolute +
                  "\n"
                  "LOG_LEVEL3=3\nLOG_NAME3=sub/inner.log\n"
                  "LOG_LEVEL4=3\nLOG_NAME4=sub\\inner.log\n"
                  "LOG_LEVEL5=3\nLOG_NAME5=..\n"
                  "LOG_LEVEL6=3\nLOG_NAME6=.\n");
    HLogPrint::InitLog();
    for (int category = 1; category <= 6; ++category)
        HLogPrint::Print(category, kLogError, "src", 1, "F", "category %d", category);

    EXPECT_EQ(FilesIn(hooks.Folder()), (std::set<std::string>{"RD_LOG.ini", "rd.log", "sub"}));
    EXPECT_EQ(FilesIn(hooks.PathOf("sub")), std::set<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(LogLines("rd.log"), std::vector<std::string>{kStartLine});
}

// A link in the log's place could point anywhere the program may write; it is never followed, dangling or
// not.
TEST_F(HLogPrintTest, NeverWritesThroughASymbolicLink)
{
    std::ofstream(hooks.PathOf("kept.txt")) << "kept\n";
    std::filesystem::create_symlink(hooks.PathOf("kept.txt"), hooks.PathOf("rd.log"));
    std::filesystem::create_symlink(hooks.PathOf("created.txt"), hooks.PathOf("two.log"));
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=3\nLOG_LEVEL1=3\nLOG_NAME1=two.log\n");
    HLogPrint::InitLog();
    HLogPrint::Print(0, kLogError, "src", 1, "F", "zero");
    HLogPrint::Print(1, kLogError, "src", 1, "F", "one");

    EXPECT_EQ(LinesOf(hooks.PathOf("kept.txt")), std::vector<std::string>{"kept"});
    EXPECT_FALSE(std::filesystem::exists(hooks.PathOf("created.txt")));
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(HLogPrintTest, ReadOnlyProgramFolderLogsToThePerUserDataFolder)
{
    WriteSettings("[LOG_INFO]\nDEF_LOG_NAME=rd.log\nLOG_LEVEL0=3\n");
    const std::string dataHome = hooks.PathOf("data");
    std::filesystem::create_directory(dataHome);
    const ScopedEnvironment environment("XDG_DATA_HOME", dataHome);
    ::chmod(hooks.Folder().c_str(), 0555);
    HLogPrint::InitLog();
    HLogPrint::Print(0, kLogDebug1, "src", 3, "F", "moved");
    ::chmod(hooks.Folder().c_str(), 0700);

    EXPECT_FALSE(std::filesystem::exists(hooks.PathOf("rd.log")));
    EXPECT_EQ(
        LinesOf(dataHome + "/RD482/rd.log"),
        (std::vector<std::string>{kStartLine, "2012/03/02 10:07:00.045 [D1] moved (File:[src] Line:[3]) F"}));
}

} // namespace

/*
 * Checks the settings store, which keeps section and entry pairs in an XML file in the program
 * folder. The store loads the file once and answers reads from memory; an accepted write changes
 * the memory at once and reaches the disk on Flush, at the end of a Batch or when the event loop
 * runs. Tests that look at the file therefore flush first, and tests of what a later start would
 * see open a second store on the same file. A write that could not be read back is refused when it
 * is made, not when it is saved.
 */
#include "common/ui/XmlSettingsStore.h"

#include "support/FileTraffic.h"
#include "support/TestHooks.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr const char* kFileName = "RD482.xml";

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps line ends as they are, so the comparisons are byte for byte. A missing
    // file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& content)
{
    // Replaces what the file held. The unnamed stream closes at the end of the statement, so the
    // content is complete before a store reads it.
    std::ofstream(path, std::ios::binary) << content;
}

class SettingsStore : public testing::Test {
protected:
    std::string SettingsPath() const { return hooks.PathOf(kFileName); }

    // Must stay ahead of the store: members are built in this order, and the store's path lies in
    // the folder the hooks provide.
    ScopedTestHooks hooks;
    XmlSettingsStore store{kFileName};
};

TEST_F(SettingsStore, LivesInTheProgramFolder)
{
    EXPECT_EQ(store.FilePath(), SettingsPath());
}

TEST_F(SettingsStore, MissingFileGivesDefaultsAndTheFirstWriteStartsIt)
{
    EXPECT_EQ(store.GetProfileInt("Configure", "ComPort", 1), 1);
    EXPECT_EQ(store.GetProfileString("LanguageFilePath", "Language", "none"), "none");
    // Reading defaults must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

    EXPECT_TRUE(store.WriteProfileInt("Configure", "ComPort", 3));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadWholeFile(SettingsPath()), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                             "<InitialFile>\n"
                                             "<Configure>\n"
                                             "<ComPort>3</ComPort>\n"
                                             "</Configure>\n"
                                             "</InitialFile>\n");
}

TEST_F(SettingsStore, ValuesRoundTrip)
{
    struct Case {
        const char* section;
        const char* entry;
        std::string value;
    };
    const Case cases[] = {
        {"Configure", "BaudRate", "9600"},
        {"Ship", "SavePath", "/home/radio/ship & <dock> \"A\""},
        {"RecentFileList", "File1", "/data/\xC3\xA9t\xC3\xA9 1.r482"},
        {"MainScreen", "X", "-20"},
        {"LanguageFilePath", "Language", "  padded  "},
        {"Notes", "Lines", "first\nsecond"},
        {"Notes", "Empty", ""},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(store.WriteProfileString(c.section, c.entry, c.value)) << c.entry;
    // Reading starts after the last write, so a value damaged by a later write would show as well.
    for (const Case& c : cases)
        EXPECT_EQ(store.GetProfileString(c.section, c.entry, "default"), c.value) << c.entry;
    EXPECT_EQ(store.GetProfileInt("MainScreen", "X", 800), -20);
    // An empty entry counts as missing when a number is asked for, while the string read above
    // gives the stored empty text and not its default.
    EXPECT_EQ(store.GetProfileInt("Notes", "Empty", 5), 5);
    // The smallest int checks that neither the sign nor the range is lost on the way through text.
    ASSERT_TRUE(store.WriteProfileInt("Settings", "Big", INT_MIN));
    EXPECT_EQ(store.GetProfileInt("Settings", "Big", 0), INT_MIN);
}

TEST_F(SettingsStore, ReplacingAnEntryKeepsItsPlaceAndNamesAreCaseSensitive)
{
    ASSERT_TRUE(store.WriteProfileInt("MainScreen", "X", 800));
    ASSERT_TRUE(store.WriteProfileInt("MainScreen", "Y", 600));
    ASSERT_TRUE(store.WriteProfileInt("MainScreen", "x", 1));
    ASSERT_TRUE(store.WriteProfileInt("mainscreen", "X", 2));
    ASSERT_TRUE(store.WriteProfileInt("MainScreen", "X", 1024));

    EXPECT_EQ(store.GetProfileInt("MainScreen", "X", 0), 1024);
    EXPECT_EQ(store.GetProfileInt("MainScreen", "x", 0), 1);
    EXPECT_EQ(store.GetProfileInt("mainscreen", "X", 0), 2);
    ASSERT_TRUE(store.Flush());
    // X was written first and last; its new value stands in the old place, ahead of Y. The names
    // that differ in letter case have become an entry and a section of their own.
    EXPECT_EQ(ReadWholeFile(SettingsPath()), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                             "<InitialFile>\n"
                                             "<MainScreen>\n"
                                             "<X>1024</X>\n"
                                             "<Y>600</Y>\n"
                                             "<x>1</x>\n"
                                             "</MainScreen>\n"
                                             "<mainscreen>\n"
                                             "<X>2</X>\n"
                                             "</mainscreen>\n"
                                             "</InitialFile>\n");
}

TEST_F(SettingsStore, ReadsFilesWrittenByHand)
{
    // Single quotes, CR LF line ends and indentation are things the store does not write itself
    // but has to accept.
    WriteWholeFile(SettingsPath(), "<?xml version='1.0' encoding='utf-8'?>\r\n"
                                   "<InitialFile>\r\n"
                                   "  <Configure>\r\n"
                                   "    <ComPort>7COM</ComPort>\r\n"
                                   "    <BaudRate>fast</BaudRate>\r\n"
                                   "    <Empty></Empty>\r\n"
                                   "    <Spaced> 42 </Spaced>\r\n"
                                   "    <Huge>99999999999</Huge>\r\n"
                                   "  </Configure>\r\n"
                                   "</InitialFile>\r\n");
    struct Case {
        const char* entry;
        int number;
        const char* text;
    };
    // A number is read from the leading digits: "7COM" gives 7, and spaces around 42 do not
    // matter. Text without digits gives 0, not the default; the default of -1 is for an empty or
    // missing entry. A number too large for int is held at INT_MAX. The null text skips the string
    // check for that row.
    const Case cases[] = {
        {"ComPort", 7, "7COM"}, {"BaudRate", 0, "fast"},    {"Empty", -1, ""},
        {"Spaced", 42, " 42 "}, {"Huge", INT_MAX, nullptr}, {"Missing", -1, "default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetProfileInt("Configure", c.entry, -1), c.number) << c.entry;
        if (c.text != nullptr) {
            EXPECT_EQ(store.GetProfileString("Configure", c.entry, "default"), c.text) << c.entry;
        }
    }

    // A write keeps the other entries and lays the file out one element per line.
    ASSERT_TRUE(store.WriteProfileInt("Configure", "ComPort", 2));
    EXPECT_EQ(store.GetProfileString("Configure", "BaudRate", ""), "fast");
    ASSERT_TRUE(store.Flush());
    EXPECT_NE(
        ReadWholeFile(SettingsPath()).find("<Configure>\n<ComPort>2</ComPort>\n<BaudRate>fast</BaudRate>\n"),
        std::string::npos);
}

TEST_F(SettingsStore, MalformedFileIsKeptAsBackupAndDefaultsApply)
{
    // ComPort is still open when Configure is closed, so the whole document is malformed.
    const std::string broken = "<?xml version=\"1.0\"?>\n<InitialFile><Configure><ComPort>4</Configure>";
    WriteWholeFile(SettingsPath(), broken);

    EXPECT_EQ(store.GetProfileInt("Configure", "ComPort", 1), 1);
    EXPECT_EQ(ReadWholeFile(SettingsPath()), broken); // reading never touches the file

    ASSERT_TRUE(store.WriteProfileInt("MainScreen", "Maximize", 1));
    // The backup is there as soon as the first write returns, with no Flush, so the broken text is
    // not lost when the new file replaces it.
    EXPECT_EQ(ReadWholeFile(SettingsPath() + ".bak"), broken);
    EXPECT_EQ(store.GetProfileInt("MainScreen", "Maximize", 0), 1);
    // Nothing is salvaged from the broken file: its 4 does not come back, and the default still
    // applies after the write.
    EXPECT_EQ(store.GetProfileInt("Configure", "ComPort", 1), 1);
}

// A hand-edited file may hold nodes the reader takes but that would not read back once written (a
// processing instruction whose target holds a control character): a save must still give a file that
// reads back with every setting, never one that the next start throws away.
TEST_F(SettingsStore, AFileWithNodesThatWouldNotReadBackIsSavedReadably)
{
    // The odd node stands before the root, inside the root and inside a section, since each level
    // has to be written out readably. The third file uses U+FFFE in place of a control character.
    const char* const files[] = {
        "<?x\x18?>\n<InitialFile><Configure><ComPort>4</ComPort></Configure></InitialFile>\n",
        "<InitialFile><?x\x18?><Configure><ComPort>4</ComPort></Configure></InitialFile>\n",
        "<InitialFile><Configure><?x\xEF\xBF\xBE?><ComPort>4</ComPort></Configure></InitialFile>\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        WriteWholeFile(SettingsPath(), file);
        {
            // The inner block ends this store before the next one opens the file, as between two
            // runs of the program.
            XmlSettingsStore written{kFileName};
            ASSERT_EQ(written.GetProfileInt("Configure", "ComPort", 1), 4);
            ASSERT_TRUE(written.WriteProfileInt("Configure", "BaudRate", 9600));
            ASSERT_TRUE(written.Flush());
        }
        XmlSettingsStore nextStart{kFileName};
        EXPECT_EQ(nextStart.GetProfileInt("Configure", "ComPort", 1), 4);
        EXPECT_EQ(nextStart.GetProfileInt("Configure", "BaudRate", 0), 9600);
        // The backup is made on a write, so it takes this one to show that the saved file was not
        // judged malformed.
        EXPECT_TRUE(nextStart.WriteProfileInt("Configure", "ComPort", 5));
        EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".bak")) << "the file was read as well-formed";
    }
}

TEST_F(SettingsStore, RefusedWritesLeaveTheFileAsItWas)
{
    ASSERT_TRUE(store.WriteProfileInt("Configure", "ComPort", 3));
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadWholeFile(SettingsPath());

    // Names that cannot be element names and texts XML cannot carry would break the file for good.
    EXPECT_FALSE(store.WriteProfileInt("Bad Section", "ComPort", 1));
    // An XML name may not start with a digit.
    EXPECT_FALSE(store.WriteProfileInt("Configure", "1st", 1));
    EXPECT_FALSE(store.WriteProfileInt("", "ComPort", 1));
    EXPECT_FALSE(store.WriteProfileString("Configure", "Name", "bell\x07"));

    // A settings file without write bit stays as it is.
    ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
    // The refusal comes from the write itself, not from a later Flush, and memory stays in step
    // with the file: the entry still reads 3, not 9.
    EXPECT_FALSE(store.WriteProfileInt("Configure", "ComPort", 9));
    EXPECT_EQ(ReadWholeFile(SettingsPath()), before);
    EXPECT_EQ(store.GetProfileInt("Configure", "ComPort", 1), 3);
}

TEST_F(SettingsStore, TheFileIsReadOnceAndSavedOnceForManyWrites)
{
    // The file is made before the watch starts, so this traffic is not counted.
    ASSERT_TRUE(store.WriteProfileInt("Configure", "ComPort", 1));
    ASSERT_TRUE(store.Flush());
    FileTraffic traffic(hooks.Folder(), kFileName);
    // Without a running watch the counts below would mean nothing, so the test stops here.
    ASSERT_TRUE(traffic.Watching());

    // A new store is used because the counts have to start from one that has not loaded the file
    // yet.
    XmlSettingsStore fresh(kFileName);
    for (int i = 0; i < 50; ++i)
        fresh.GetProfileInt("Configure", "ComPort", 0);
    EXPECT_EQ(traffic.Opens(), 1);

    {
        // Holds back saving until the block ends, so the 30 writes cost one replacement of the
        // file.
        XmlSettingsStore::Batch batch(fresh);
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(fresh.WriteProfileInt("Grid", "Width" + std::to_string(i), i));
        EXPECT_EQ(fresh.GetProfileInt("Grid", "Width7", 0), 7); // seen before it is saved
        EXPECT_EQ(traffic.Replacements(), 0);
    }
    EXPECT_EQ(traffic.Replacements(), 1);

    // Outside a batch the writes of one turn of the event loop are saved together when it runs again.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(fresh.WriteProfileInt("Grid", "Width" + std::to_string(i), i + 100));
    // The count has not moved: the second 30 writes are in memory and wait for the event loop.
    // Their values are 100 higher than the first ones, because equal values would leave nothing to
    // save.
    EXPECT_EQ(traffic.Replacements(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(traffic.Replacements(), 2);

    // Writing what is stored already saves nothing.
    ASSERT_TRUE(fresh.WriteProfileInt("Grid", "Width3", 103));
    // The event loop and Flush are both tried, so an unneeded save by either way would raise the
    // count.
    QCoreApplication::processEvents();
    ASSERT_TRUE(fresh.Flush());
    EXPECT_EQ(traffic.Replacements(), 2);
    EXPECT_EQ(traffic.Opens(), 1);
    // Comes after the last count because this new store opens the file again. It finds 29 + 100 =
    // 129, the value from the second round.
    EXPECT_EQ(XmlSettingsStore(kFileName).GetProfileInt("Grid", "Width29", 0), 129);
}

TEST_F(SettingsStore, StoresExactlyWhatTheFileCanGiveBack)
{
    // Stored ahead of the refused writes to show that they do no harm to what is already there.
    ASSERT_TRUE(store.WriteProfileString("RecentFileList", "File1", "/data/first.r482"));
    struct Case {
        const char* section;
        const char* entry;
        std::string value;
        bool stored;
    };
    // File2 is refused six times before it gets a value that is kept. XML parsers turn a plain CR
    // LF into LF, so the File3 text survives only if its carriage return is written as a character
    // reference. The literal ending in "e" is split because a hex escape would otherwise take the
    // e as one more digit.
    const Case cases[] = {
        {"RecentFileList", "File2", "/data/\xEF\xBF\xBE.r482", false},           // U+FFFE
        {"RecentFileList", "File2", "/data/\xEF\xBF\xBF.r482", false},           // U+FFFF
        {"RecentFileList", "File2", "/data/\x1B[0m.r482", false},                // a control character
        {"RecentFileList", "File2", "/data/\xFF\xFE.r482", false},               // not UTF-8
        {"RecentFileList", "File2", "/data/\xED\xA0\x80.r482", false},           // an encoded surrogate
        {"RecentFileList", "File2", "   ", false},                               // read back as empty
        {"RecentFileList", "File2", "/data/\xEF\xBF\xBD\xF0\x9F\x93\xBB", true}, // U+FFFD, U+1F4FB
        {"RecentFileList", "File3", "tab\there\r\nline", true},
        {"Bad Section", "Entry", "1", false},
        {"Configure", "a:b", "1", false},
        {"Configure", "-x", "1", false},
        {"Configure", "\xC4\xB2", "1", false}, // U+0132: a letter, but no XML 1.0 name character
        {"Konfiguration",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "1", true},
        {"\xE8\xA8\xAD\xE5\xAE\x9A", "x.y-z_1", "1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.WriteProfileString(c.section, c.entry, c.value), c.stored)
            << c.entry << " " << c.value;
    ASSERT_TRUE(store.Flush());

    // A second store reads from the disk; the first could answer from memory and hide a loss in
    // the file.
    XmlSettingsStore reread(kFileName);
    EXPECT_EQ(reread.GetProfileString("RecentFileList", "File1", ""), "/data/first.r482");
    for (const Case& c : cases)
        if (c.stored) {
            EXPECT_EQ(reread.GetProfileString(c.section, c.entry, "missing"), c.value) << c.entry;
        }
}

TEST_F(SettingsStore, ADuplicatedSectionIsReadAndWrittenInTheSameElement)
{
    WriteWholeFile(SettingsPath(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                   "<InitialFile>\n"
                                   "<Configure>\n<BaudRate>9600</BaudRate>\n</Configure>\n"
                                   "<MainScreen>\n<Configure>nested</Configure>\n</MainScreen>\n"
                                   "<Configure>\n<ComPort>/dev/ttyUSB7</ComPort>\n<BaudRate>1200</BaudRate>\n"
                                   "</Configure>\n"
                                   "</InitialFile>\n");
    // ComPort stands only in the second Configure element and is still found. BaudRate stands in
    // both, and the first one, 9600, wins.
    EXPECT_EQ(store.GetProfileString("Configure", "ComPort", ""), "/dev/ttyUSB7");
    EXPECT_EQ(store.GetProfileInt("Configure", "BaudRate", 0), 9600);

    // A write has to change the element that a read takes the entry from. If BaudRate were changed
    // in the second Configure, a read would go on giving 9600. Parity is in neither and has to be
    // added where a read finds it.
    for (const char* entry : {"ComPort", "BaudRate", "Parity"})
        ASSERT_TRUE(store.WriteProfileString("Configure", entry, "new"));
    ASSERT_TRUE(store.Flush());
    XmlSettingsStore reread(kFileName);
    for (const char* entry : {"ComPort", "BaudRate", "Parity"})
        EXPECT_EQ(reread.GetProfileString("Configure", entry, ""), "new") << entry;
    // The Configure inside MainScreen is an entry there, not a further section, so the writes must
    // pass it by.
    EXPECT_EQ(reread.GetProfileString("MainScreen", "Configure", ""), "nested");
}

TEST_F(SettingsStore, WritesFromTwoThreadsAreAllKept)
{
    // Results are not checked inside the threads; a refused or lost write shows when the values
    // are read below.
    auto writeMany = [this](const char* section) {
        for (int i = 0; i < 20; ++i)
            store.WriteProfileInt(section, "Item" + std::to_string(i), i);
    };
    // Both threads use the same store with no lock of their own, so the store itself must keep the
    // writes apart.
    std::thread first(writeMany, "First");
    std::thread second(writeMany, "Second");
    // Both threads must have ended before the values are read, or late writes would look lost.
    first.join();
    second.join();
    for (int i = 0; i < 20; ++i) {
        // The default of -1 is not among the written values 0 to 19, so a lost item cannot pass
        // for a stored 0.
        EXPECT_EQ(store.GetProfileInt("First", "Item" + std::to_string(i), -1), i);
        EXPECT_EQ(store.GetProfileInt("Second", "Item" + std::to_string(i), -1), i);
    }
}

} // namespace

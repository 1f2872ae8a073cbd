// Finding and reading the help's page files: paths match without regard to case, nothing outside the help
// folder is ever found (links included), and an oversized page is refused.

#include "help/HelpPageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary tree on disk: a help folder holding one nested page, and a file
// just outside it. Tests look paths up with FindHelpPageFile and pass hits to ReadHelpPageFile.
// SetUp must have filled root_ and help_ first, and TearDown deletes the whole tree.
class HelpPageFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "rd482-helpfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        help_ = root_ / "RD482WIN";
        fs::create_directories(help_ / "rd482" / "Signal" / "2T");
        Write(help_ / "rd482" / "Signal" / "2T" / "1STTONEDEC.htm", "<p>first tone</p>");
        // A real file beside the help folder, so a failed lookup through a link can't be put down
        // to a missing target.
        Write(root_ / "secret.htm", "outside");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path root_;
    fs::path help_;
};

TEST_F(HelpPageFileTest, FindsAPageWhateverTheCaseOfItsPath)
{
    const struct {
        const char* path;
        bool found;
    } cases[] = {
        {"rd482/Signal/2T/1STTONEDEC.htm", true},
        {"RD482/signal/2t/1sttonedec.HTM", true},
        {"rd482//Signal/2T/1STTONEDEC.htm", true},
        {"rd482/Signal/2T/2NDTONEDEC.htm", false},
        {"rd482/Signal/2T", false}, // a folder is no page
        {"", false},
    };
    for (const auto& c : cases) {
        const auto file = FindHelpPageFile(help_, c.path);
        EXPECT_EQ(file.has_value(), c.found) << c.path;
        // EXPECT_EQ doesn't stop the test, so an empty result must not be dereferenced.
        if (file) {
            EXPECT_EQ(ReadHelpPageFile(*file), "<p>first tone</p>") << c.path;
        }
    }
}

TEST_F(HelpPageFileTest, ALinkOutOfTheFolderIsNotFollowed)
{
    fs::create_symlink(root_ / "secret.htm", help_ / "rd482" / "escape.htm");
    // Here the link is a folder midway along the path, not the last part.
    fs::create_directory_symlink(root_, help_ / "rd482" / "up");
    EXPECT_FALSE(FindHelpPageFile(help_, "rd482/escape.htm"));
    EXPECT_FALSE(FindHelpPageFile(help_, "rd482/up/secret.htm"));
}

TEST_F(HelpPageFileTest, AnOversizedPageIsNotRead)
{
    const fs::path page = help_ / "big.htm";
    Write(page, std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99.
    EXPECT_TRUE(ReadHelpPageFile(page, 100));
    EXPECT_FALSE(ReadHelpPageFile(page, 99));
    EXPECT_FALSE(ReadHelpPageFile(help_ / "missing.htm"));
}

} // namespace

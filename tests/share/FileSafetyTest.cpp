/*
 * Exercises reading and replacing whole files on a real file system, in the folder that the
 * fixture's hooks provide. The tests prepare a file, link or FIFO, call the function and then look
 * at the content, the kind of file and the number of entries left, as a forgotten temporary file
 * shows up only in that count. Calls that might block, or that need a limit on the process, run in
 * a child process with a timeout.
 */
#include "core/FileSafety.h"

#include "support/ChildProcess.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// when this returns. Earlier content is dropped.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the bytes unchanged, white space included. A file that cannot be opened gives an empty
// string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Passes the text as a single run that only points into it, so the text must outlive the call.
FileWriteResult Write(const std::string& path, const std::string& text)
{
    const ByteRun run{text.data(), text.size()};
    return WriteFileAtomically(path, {&run, 1});
}

bool Save(const std::string& path, const std::string& text)
{
    return Write(path, text).Succeeded();
}

// Counts entries of every kind, links and folders too, but does not descend into subfolders.
std::size_t EntriesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// GoogleTest builds a new fixture for each test, so each starts with its own hooks.
class FileSafety : public testing::Test {
protected:
    ScopedTestHooks hooks;
};

TEST_F(FileSafety, ReadsARegularFileUpToTheLimit)
{
    const std::string path = hooks.PathOf("plain.txt");
    WriteText(path, "hello");
    // The limit is inclusive: five bytes pass at 5, and at 4 the file is refused, not cut short.
    const auto content = ReadRegularFile(path, 5);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(std::string(content->begin(), content->end()), "hello");
    EXPECT_FALSE(ReadRegularFile(path, 4).has_value());

    WriteText(path, "");
    // An empty file is a successful read of no bytes, distinct from the missing file below.
    ASSERT_TRUE(ReadRegularFile(path, 5).has_value());
    EXPECT_TRUE(ReadRegularFile(path, 5)->empty());
    EXPECT_FALSE(ReadRegularFile(hooks.PathOf("absent"), 5).has_value());
}

// None of these may block or be read: a FIFO with no writer, an endless device, a folder.
TEST_F(FileSafety, RefusesWhatIsNoRegularFile)
{
    const std::string fifo = hooks.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), hooks.Folder()}) {
        // In a child with a timeout, a read that hangs on the FIFO or never ends on the device
        // fails this check instead of stopping the test run.
        EXPECT_EQ(
            RunInChild([&] { return !ReadRegularFile(path, 1 << 20).has_value(); }, {.timeoutSeconds = 5}), 0)
            << path;
    }
}

TEST_F(FileSafety, SaveReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = hooks.PathOf("data.txt");
    WriteText(path, "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(Save(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask removes the file type bits. The mode 0640 was set on the old file, so the new one
    // must have taken it over.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(hooks.Folder()), 1u);
}

// A symbolic link stays a link: its final target gets the new content, the temporary file lies beside the
// target and is gone afterwards.
TEST_F(FileSafety, SaveThroughSymbolicLinksReplacesTheTarget)
{
    fs::create_directory(hooks.PathOf("real"));
    const std::string target = hooks.PathOf("real/data.txt");
    WriteText(target, "old");
    // A relative target counts from the folder of the link, an absolute one does not; the chain
    // holds one of each.
    fs::create_symlink("real/data.txt", hooks.PathOf("middle"));
    fs::create_symlink(hooks.PathOf("middle"), hooks.PathOf("link"));

    ASSERT_TRUE(Save(hooks.PathOf("link"), "new"));
    EXPECT_TRUE(fs::is_symlink(hooks.PathOf("link")));
    EXPECT_TRUE(fs::is_symlink(hooks.PathOf("middle")));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(EntriesIn(hooks.PathOf("real")), 1u);
    // The three are the real folder and the two links, so nothing was left beside the links.
    EXPECT_EQ(EntriesIn(hooks.Folder()), 3u);

    // A link to a file not there yet creates the file; a loop of links is refused.
    fs::create_symlink("real/new.txt", hooks.PathOf("dangling"));
    ASSERT_TRUE(Save(hooks.PathOf("dangling"), "created"));
    EXPECT_TRUE(fs::is_symlink(hooks.PathOf("dangling")));
    EXPECT_EQ(ReadText(hooks.PathOf("real/new.txt")), "created");
    fs::create_symlink("loop", hooks.PathOf("loop"));
    EXPECT_FALSE(Save(hooks.PathOf("loop"), "x"));
}

TEST_F(FileSafety, SaveRefusesATargetThatIsNoRegularFile)
{
    const std::string fifo = hooks.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", hooks.PathOf("null-link"));
    for (const std::string& path : {fifo, hooks.PathOf("null-link"), hooks.Folder()})
        EXPECT_EQ(RunInChild([&] { return !Save(path, "data"); }, {.timeoutSeconds = 5}), 0) << path;
    // Renaming a new file over the FIFO or the link would have turned it into a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(hooks.PathOf("null-link")));
    EXPECT_EQ(EntriesIn(hooks.Folder()), 2u);
}

// A file whose mode has no write bit is never replaced, also through a link; root could write it anyway.
TEST_F(FileSafety, SaveRefusesAReadOnlyTarget)
{
    const std::string path = hooks.PathOf("locked.txt");
    WriteText(path, "old");
    ::chmod(path.c_str(), 0444);
    fs::create_symlink("locked.txt", hooks.PathOf("link"));
    // Renaming over a file needs write permission on its folder only, so the file's own mode has
    // to be checked separately.
    for (const std::string& target : {path, hooks.PathOf("link")})
        EXPECT_EQ(Write(target, "new").status, FileWriteStatus::ReadOnly) << target;
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(EntriesIn(hooks.Folder()), 2u);

    hooks.messages.clear();
    ReportFileWriteFailure(Write(path, "new"), path);
    ReportFileWriteFailure({FileWriteStatus::Failed, ENOSPC}, path);
    ReportFileWriteFailure({FileWriteStatus::Written}, path);
    // Three results were reported but a written file gives no message, hence two.
    ASSERT_EQ(hooks.messages.size(), 2u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgFileReadOnly);
    EXPECT_EQ(hooks.messages[0].appendedText, path);
    EXPECT_EQ(hooks.messages[1].stringId, kMsgFileWriteError);
    EXPECT_EQ(hooks.messages[1].appendedText, path + "\n" + std::strerror(ENOSPC));
}

// Beyond the file size limit the save fails and removes its temporary file; the program lives on.
TEST_F(FileSafety, FileSizeLimitFailsTheSave)
{
    const std::string path = hooks.PathOf("big.bin");
    WriteText(path, "old");
    const std::string content(8192, 'x');
    const int exitCode = RunInChild(
        [&] {
            // Crossing the limit raises SIGXFSZ, which ends the process by default. Once it is
            // ignored, the write fails with EFBIG instead.
            IgnoreFileSizeSignal();
            const FileWriteResult written = Write(path, content);
            return written.status == FileWriteStatus::Failed && written.error == EFBIG;
        },
        {.timeoutSeconds = 10, .fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    // The failed write went to the temporary file, so the old content is still whole.
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(EntriesIn(hooks.Folder()), 1u);
}

} // namespace

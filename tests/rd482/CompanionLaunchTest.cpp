// Starting Brelm and Vocamint: a small program built with the tests stands in for both and writes down
// each run's arguments and the port it found in Brelm.ini when it started.

#include "ShellFixture.h"

#include "common/ui/CompanionLaunch.h"
#include "common/ui/SingleInstance.h"
#include "frame/CommandIds.h"

#include <QElapsedTimer>

#include <fstream>
#include <sstream>

namespace {

constexpr int kMsgCannotExecute = 33058;

class CompanionLaunchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        // Both are released even if the test failed half way, so that no child is left waiting.
        // The base teardown comes last, after both have ended.
        Release("Brelm");
        Release("Vocamint");
        EXPECT_TRUE(WaitFor([] { return !IsBrelmRunning() && !IsVocamintRunning(); }));
        ShellTest::TearDown();
    }

    void InstallStandIn(const std::string& program)
    {
        const std::string path = hooks.PathOf(program);
        std::filesystem::copy_file(COMPANION_STAND_IN, path,
                                   std::filesystem::copy_options::overwrite_existing);
        // The copy must be executable, whatever mode the copied file had.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    // One line per run: "<arguments>|<COM_PORT line of Brelm.ini, or ->".
    std::vector<std::string> Runs(const std::string& program) const
    {
        // Before the first run there is no file; the stream then fails to open and the list is
        // empty, so callers can poll this.
        std::ifstream file(hooks.PathOf(program + ".runs"));
        std::vector<std::string> runs;
        for (std::string line; std::getline(file, line);)
            runs.push_back(line);
        return runs;
    }

    // Lets the running stand-in end; later runs wait again.
    void Release(const std::string& program) { std::ofstream(hooks.PathOf(program + ".release")); }
    // Removing a file that does not exist is no error, so this may come before the first Release.
    void Hold(const std::string& program) { std::filesystem::remove(hooks.PathOf(program + ".release")); }

    // Keeps the event loop turning while it waits, so that events about the child are handled. The
    // condition is read once more at the end, so one that comes true at the last moment still
    // counts.
    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && waited.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    // A while for a launch that should not happen to show up.
    static void Linger()
    {
        // The condition is never met, so the full 300 ms pass with events handled.
        WaitFor([] { return false; }, 300);
    }

    // Records the texts of the "Can not execute" messages.
    void CaptureCannotExecute()
    {
        // Held by the fixture, so it goes on answering after this method returns, until the test
        // object goes.
        cannotExecute_ = std::make_unique<ScopedModalResponder>(
            ModalKind::Message, kMsgCannotExecute, [this](const ModalRequest& request) {
                cannotExecuteTexts.push_back(request.text);
                return static_cast<int>(kIdOk);
            });
    }

    std::vector<std::string> cannotExecuteTexts;

private:
    std::unique_ptr<ScopedModalResponder> cannotExecute_;
};

TEST_F(CompanionLaunchTest, BrelmGetsTheOptionOfTheAccessLevelAndThePortBeforeItStarts)
{
    InstallStandIn("Brelm");
    const std::string ini = hooks.PathOf("Brelm.ini");
    struct Case {
        int accessLevel;
        const char* run;
    };
    const Case cases[] = {
        {kAccessNormal, "|COM_PORT=/dev/ttyUSB3"},
        {kAccessEngineer, "-eng|COM_PORT=/dev/ttyUSB3"},
        {kAccessManufacture, "-manu|COM_PORT=/dev/ttyUSB3"},
    };
    g_comPort = "/dev/ttyUSB3";
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Each round starts again from another port, so finding ttyUSB3 in the run's line proves
        // that the file was rewritten before this start and not in an earlier round.
        std::ofstream(ini) << "; written by hand\n[Initialize]\nCOM_PORT=/dev/ttyS9\nBaudRate=9600\n";
        g_accessLevel = c.accessLevel;
        Hold("Brelm");
        Frame().OnCommand(kCmdFirmwareUpdate);
        // The runs file grows over the rounds, so the whole history is compared: after the second
        // case it holds the "|" line and the "-eng|" line.
        expected.push_back(c.run);
        ASSERT_TRUE(WaitFor([&] { return Runs("Brelm").size() == expected.size(); }));
        EXPECT_EQ(Runs("Brelm"), expected);
        EXPECT_TRUE(IsBrelmRunning());
        // The main window stays minimised for as long as Brelm runs and comes back when it ends.
        EXPECT_TRUE(Frame().isMinimized());

        Release("Brelm");
        EXPECT_TRUE(WaitFor([] { return !IsBrelmRunning(); }));
        EXPECT_FALSE(Frame().isMinimized());
    }
    std::stringstream rewritten;
    rewritten << std::ifstream(ini).rdbuf();
    // Just the COM_PORT value may differ from what was written: the comment line, the section and
    // the baud rate stay.
    EXPECT_EQ(rewritten.str(), "; written by hand\n[Initialize]\nCOM_PORT=/dev/ttyUSB3\nBaudRate=9600\n");
}

TEST_F(CompanionLaunchTest, BrelmRunsOnceAtATimeAndMakesNoSettingsFile)
{
    InstallStandIn("Brelm");
    Frame().OnCommand(kCmdFirmwareUpdate);
    // Comes while the first Brelm is still held, so it must not start another.
    Frame().OnCommand(kCmdFirmwareUpdate);
    ASSERT_TRUE(WaitFor([&] { return !Runs("Brelm").empty(); }));
    Linger();
    EXPECT_EQ(Runs("Brelm"), std::vector<std::string>{"|-"});
    EXPECT_FALSE(std::filesystem::exists(hooks.PathOf("Brelm.ini")));

    Release("Brelm");
    ASSERT_TRUE(WaitFor([] { return !IsBrelmRunning(); }));
    StartBrelm(&Frame());
    // The release file is still in place, so this run ends by itself; it is the second line that
    // shows a new start is possible.
    EXPECT_TRUE(WaitFor([&] { return Runs("Brelm").size() == 2; }));
}

TEST_F(CompanionLaunchTest, OneVocamintAtATimeWhoeverStartedIt)
{
    EXPECT_FALSE(IsVocamintPresent());
    InstallStandIn("Vocamint");
    EXPECT_TRUE(IsVocamintPresent());
    g_accessLevel = kAccessEngineer;
    StartVocamint(&Frame());
    StartVocamint(&Frame());
    ASSERT_TRUE(WaitFor([&] { return !Runs("Vocamint").empty(); }));
    Linger();
    EXPECT_EQ(Runs("Vocamint"), std::vector<std::string>{"-eng|-"});
    // Unlike Brelm, Vocamint leaves the main window as it is.
    EXPECT_FALSE(Frame().isMinimized());
    Release("Vocamint");
    ASSERT_TRUE(WaitFor([] { return !IsVocamintRunning(); }));

    // A Vocamint the person started on its own holds the single-instance socket of the program folder.
    SingleInstance running(hooks.Folder(), "Vocamint");
    ASSERT_TRUE(running.Acquire());
    EXPECT_TRUE(FindVocamintWindow());
    StartVocamint(&Frame());
    Linger();
    EXPECT_EQ(Runs("Vocamint").size(), 1u);
    // IsVocamintRunning() tells of a Vocamint started from here, so it stays false although
    // FindVocamintWindow() finds the other one.
    EXPECT_FALSE(IsVocamintRunning());
    EXPECT_EQ(running.ActivationRequests(), 0);
}

TEST_F(CompanionLaunchTest, AProgramThatCannotBeStartedIsNamed)
{
    CaptureCannotExecute();
    Frame().OnCommand(kCmdFirmwareUpdate);
    StartVocamint(&Frame());
    const std::string missing = "\nThe program file does not exist.";
    EXPECT_EQ(cannotExecuteTexts,
              (std::vector<std::string>{"Can not execute\n" + hooks.PathOf("Brelm") + missing,
                                        "Can not execute\n" + hooks.PathOf("Vocamint") + missing}));

    // A file without execute permission: the system's reason follows the name.
    std::ofstream(hooks.PathOf("Brelm")) << "not a program\n";
    Frame().OnCommand(kCmdFirmwareUpdate);
    // Stops the test here if the third message did not come, since the next lines index it.
    ASSERT_EQ(cannotExecuteTexts.size(), 3u);
    // rfind with position 0 tests for a prefix. The reason is the system's own wording, so it is
    // only required not to be empty.
    EXPECT_EQ(cannotExecuteTexts[2].rfind("Can not execute\n" + hooks.PathOf("Brelm") + "\n", 0), 0u);
    EXPECT_GT(cannotExecuteTexts[2].size(), ("Can not execute\n" + hooks.PathOf("Brelm") + "\n").size());

    // A failed start must leave nothing behind: no companion counted as running and no minimised
    // window.
    EXPECT_FALSE(IsBrelmRunning());
    EXPECT_FALSE(IsVocamintRunning());
    EXPECT_FALSE(Frame().isMinimized());
}

} // namespace

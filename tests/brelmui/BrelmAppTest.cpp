/*
 * Runs CBrelmApp inside the test process, and in the last test the built Brelm program as a
 * process of its own. A fixture test prepares Brelm.ini in its program folder, lets Run start the
 * program and press Close, and then reads what was left in the folder: settings, log and temporary
 * files. Modal windows are answered by responders, which have to be in place before InitInstance
 * runs, because it returns only after the window has been closed. The lock file decides whether a
 * copy may open its window.
 */
#include "BrelmTestSupport.h"

#include "brelm/ui/BrelmApp.h"
#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/PasswordDlg.h"
#include "common/ui/ComPortEnumeration.h"
#include "core/FileSafety.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/IniFile.h"
#include "support/ChildProcess.h"

#include <QLineEdit>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace brelm_app_test {

using namespace brelm_test;

// One fixed serial device is served to each test, so the results do not depend on the ports of the
// machine.
class BrelmAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetSerialDeviceSource([] { return std::vector<SerialDeviceInfo>{{"/dev/ttyUSB3", "QIC-20"}}; });
    }
    void TearDown() override
    {
        SetSerialDeviceSource({});
        InstallPlatformMessageHook();
    }

    // Runs Brelm with the arguments; the main window is closed with its Close button at once.
    int Run(std::vector<std::string> arguments)
    {
        // The first element is the program name, as in argv, so callers pass the options alone.
        arguments.insert(arguments.begin(), "Brelm");
        ScopedModalResponder main(ModalKind::Dialog, CBrelmDlg::kDialogId, [this](const ModalRequest& r) {
            // The title is copied while the window exists, as the tests compare it only after Run
            // has returned.
            title = r.controls->window()->windowTitle().toStdString();
            return kIdcCloseButton;
        });
        CBrelmApp app(arguments);
        return app.InitInstance();
    }

    ProgramFolder folder;
    std::string title;
};

TEST_F(BrelmAppTest, SettingsAreWrittenAtExitAndNoLogAtLevelZero)
{
    // No LOGLEVEL is given here, which has to count as level zero: DebugLog.txt must not appear.
    WriteText(folder.File("Brelm.ini"), "[Initialize]\nCOM_PORT=/dev/ttyUSB3\nBAUDRATE=115200\n");
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(title, "Brelm ");
    const IniFile ini = IniFile::Load(folder.File("Brelm.ini"));
    EXPECT_EQ(ini.GetString("Initialize", "COM_PORT", "?"), "/dev/ttyUSB3");
    EXPECT_EQ(ini.GetString("Initialize", "BAUDRATE", "?"), "115200");
    // CURRENT_DIR was not in the prepared file. The fallback "?" tells a missing key from one
    // written with an empty value.
    EXPECT_EQ(ini.GetString("Initialize", "CURRENT_DIR", "?"), "");
    EXPECT_EQ(ini.GetString("RETURN_CODE", "LAST_RESULT", "?"), "0");
    EXPECT_FALSE(fs::exists(folder.File("DebugLog.txt")));
}

TEST_F(BrelmAppTest, TheTypedCodeGrantsTheModeAndNeverReachesTheLog)
{
    // With the log switched on, the search for the code below has a file to look through.
    WriteText(folder.File("Brelm.ini"), "[Initialize]\nLOGLEVEL=1\n");
    WriteText(folder.File("Brelm"), ""); // the program file: the title names the version
    const std::string code = "Calibrate Mesh";
    ScopedModalResponder password(ModalKind::Dialog, PasswordDlg::kDialogId, [&](const ModalRequest& r) {
        EXPECT_EQ(r.controls->window()->windowTitle().toStdString(), "Password");
        auto* edit = qobject_cast<QLineEdit*>(r.controls->GetWidget(kIdcPasswordEdit));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText(QString::fromStdString(code));
        return kIdOk;
    });
    // The mixed case shows that the option is recognised whatever its capitals.
    EXPECT_EQ(Run({"-MaNu"}), 0);
    EXPECT_EQ(title, "Brelm Ver.1.00 (M)");
    const std::string log = ReadText(folder.File("DebugLog.txt"));
    // Finding the mode entry proves that the log was written; without it the next check would also
    // pass on an empty log.
    EXPECT_NE(log.find("mode 1"), std::string::npos);
    EXPECT_EQ(log.find(code), std::string::npos);
}

// Brelm.ini keeps its content when it cannot be written, and the failure is told each time it is written
// (LAST_RESULT at Close, the settings at the end): beyond the file size limit, which must not end the
// program from its start, and when the file is read-only.
TEST_F(BrelmAppTest, ASettingsFileThatCannotBeWrittenIsKeptAndTheFailureTold)
{
    const std::string path = folder.File("Brelm.ini");
    // The line of 8000 dashes makes the file larger than the limit of 4096 bytes set below, so
    // writing the whole content back must fail with EFBIG.
    const std::string old = "[Initialize]\nCOM_PORT=/dev/ttyUSB3\n;" + std::string(8000, '-') + "\n";
    WriteText(path, old);
    const std::string tooLarge =
        "Problem writing to file.\nFile Name = " + path + "\n" + std::strerror(EFBIG);
    // The size limit and the signal setting hold for a whole process, so this part runs in a child
    // and folds its outcome into one result.
    const int exitCode = RunInChild(
        [&] {
            // The default action of SIGXFSZ ends the process, so the run survives only if the
            // program changes it before its first write.
            std::signal(SIGXFSZ, SIG_DFL); // as a program begins
            std::vector<std::string> told;
            ScopedModalResponder failed(ModalKind::Message, kMsgFileWriteError, [&](const ModalRequest& r) {
                told.push_back(r.text);
                return kIdOk;
            });
            return Run({}) == 0 && told == std::vector<std::string>(2, tooLarge);
        },
        {.timeoutSeconds = 20, .fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadText(path), old);

    ::chmod(path.c_str(), 0444);
    std::vector<std::string> told;
    ScopedModalResponder readOnly(ModalKind::Message, kMsgFileReadOnly, [&](const ModalRequest& r) {
        told.push_back(r.text);
        return kIdOk;
    });
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(told, std::vector<std::string>(2, "The File's attribute is Read_Only.\nFile Name = " + path));
    EXPECT_EQ(ReadText(path), old);
    // A failed write must not leave a file beside the settings whose name continues "Brelm.ini.".
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("Brelm.ini."))
            << "temporary file left: " << entry.path();
}

TEST_F(BrelmAppTest, ASecondCopyEndsWithoutAWindow)
{
    // The test holds the lock itself and so plays the first copy.
    QLockFile first(QString::fromStdString(folder.File("Brelm.lock")));
    ASSERT_TRUE(first.tryLock(0));
    CBrelmApp app({"Brelm"});
    EXPECT_EQ(app.InitInstance(), 0); // a window would be an unanswered modal run
    EXPECT_FALSE(fs::exists(folder.File("Brelm.ini")));
}

} // namespace brelm_app_test

namespace brelm_program_test {

// RD482's Firmware Update starts the program beside it; a second copy of it ends at once without a window.
TEST(BrelmProgram, StandsBesideRD482AndASecondCopyEndsSilently)
{
    const std::string bin = RD482_BIN_DIR;
    ASSERT_TRUE(std::filesystem::is_regular_file(bin + "/Brelm"));
    QLockFile first(QString::fromStdString(bin + "/Brelm.lock"));
    ASSERT_TRUE(first.tryLock(0));
    QProcess brelm;
    // The offscreen platform lets the program start on a machine without a display.
    brelm.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }());
    brelm.start(QString::fromStdString(bin + "/Brelm"), {"-eng"});
    // A copy that opened its window would stay running and fail here after 20 seconds.
    ASSERT_TRUE(brelm.waitForFinished(20000));
    EXPECT_EQ(brelm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brelm.exitCode(), 0);
}

} // namespace brelm_program_test

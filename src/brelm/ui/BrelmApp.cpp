/*
 * Runs the program from start-up to exit in one call. The data folder is found first because the
 * lock file, the settings and the log are placed there; the lock then decides whether this copy
 * goes on. The settings and the mode are gathered into a setup that is moved into the main dialog,
 * and the dialog's closing settings go back to the same settings path. The exit code is 1 without
 * a data folder and 0 otherwise.
 */
#include "brelm/ui/BrelmApp.h"

#include "brelm/BrelmLog.h"
#include "brelm/BrelmSettings.h"
#include "brelm/BrelmStrings.h"
#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/BrelmMessages.h"
#include "brelm/ui/FirmwareWriteStarter.h"
#include "brelm/ui/PasswordDlg.h"
#include "core/FileSafety.h"
#include "image/ProjectFile.h"
#include "share/IniFile.h"

#include <QLockFile>

#include <cerrno>
#include <sys/resource.h>

namespace {

constexpr const char* kLockFileName = "Brelm.lock";
constexpr const char* kProgramFileName = "Brelm";
// A firmware write keeps strict byte timing on the link; a nicer priority helps where it is allowed.
constexpr int kRaisedNiceness = -5;

// Raises the priority for the run and puts it back afterwards; a system that refuses changes nothing.
class RaisedPriority {
public:
    RaisedPriority()
    {
        // getpriority can return -1 as a real priority, so errno has to tell a failure, and it
        // must be cleared first.
        errno = 0;
        const int current = ::getpriority(PRIO_PROCESS, 0);
        if (errno == 0 && ::setpriority(PRIO_PROCESS, 0, kRaisedNiceness) == 0)
            previous_ = current;
    }
    ~RaisedPriority()
    {
        if (previous_)
            ::setpriority(PRIO_PROCESS, 0, *previous_);
    }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;

private:
    // Empty when the raise was refused, which tells the destructor to leave the priority alone.
    std::optional<int> previous_;
};

} // namespace

CBrelmApp::CBrelmApp(std::vector<std::string> commandLine) : commandLine_(std::move(commandLine)) {}

int CBrelmApp::InitInstance()
{
    // A save beyond the file size limit must fail with a message, not end the program.
    IgnoreFileSizeSignal();
    SetProgramStringTable(BrelmStringTable());
    InstallBrelmMessageHook();
    const std::string programFolder = GetProgramFolder();
    const std::string dataFolder = WritableDataFolder(programFolder);
    if (dataFolder.empty())
        return 1;

    // Held until InitInstance returns, so it still covers the settings write after the window
    // closes.
    QLockFile lock(QString::fromStdString(dataFolder + kLockFileName));
    if (!lock.tryLock(0))
        return 0;
    const RaisedPriority priority;

    const std::string settingsPath = dataFolder + kBrelmSettingsFileName;
    const IniFile settingsFile = IniFile::Load(settingsPath);
    const int mode = CheckModeAccess(RequestedBrelmMode(commandLine_), settingsFile, &AskBrelmAccessCode);
    const BrelmSettings settings = ReadBrelmSettings(settingsFile, programFolder);
    SetLogging(std::make_unique<Logging>(settings.logLevel, dataFolder, kBrelmLogFileName));
    WriteLog("Brelm start: mode " + std::to_string(mode) + ", port " + settings.comPort + ", " +
             std::to_string(settings.baudRate) + " bps");

    BrelmDialogSetup setup;
    setup.mode = mode;
    setup.programFolder = programFolder;
    setup.settingsPath = settingsPath;
    setup.settings = settings;
    setup.title = "Brelm " + MakeVersionText(programFolder, kProgramFileName);
    setup.writer = MakeFirmwareWriteStarter();
    // Declared outside the block because it outlives the dialog. The block's end destroys the
    // dialog, and the writer with it, before the settings are written and the log is taken down.
    BrelmSettings closing;
    {
        CBrelmDlg dialog(std::move(setup));
        dialog.DoModal();
        closing = dialog.CurrentSettings();
    }
    WriteBrelmSettings(settingsPath, closing, programFolder);
    SetLogging(nullptr);
    return 0;
}

#include "common/ui/CompanionLaunch.h"

#include "common/ui/SingleInstance.h"
#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "core/ProgramGlobals.h"
#include "image/ProjectFile.h"
#include "share/HLogPrint.h"
#include "share/IniFile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kBrelmProgram = "Brelm";
constexpr const char* kVocamintProgram = "Vocamint";
constexpr const char* kBrelmSettingsFile = "Brelm.ini";
constexpr int kMsgCannotExecute = 33058;
// Only where the kernel cannot watch another process's end is it asked this often whether it still runs.
constexpr int kEndPollIntervalMs = 250;

struct OptionRow {
    int accessLevel;
    const char* option;
};
constexpr OptionRow kCompanionOptions[] = {
    {kAccessNormal, ""},
    {kAccessEngineer, "-eng"},
    {kAccessManufacture, "-manu"},
};

std::string ProgramPath(const char* program)
{
    const std::string folder = GetProgramFolder();
    return folder.empty() ? std::string() : folder + program;
}

bool IsProgramFile(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

void ShowCannotExecute(const std::string& path, const std::string& reason)
{
    ShowMessage(kMsgCannotExecute, "\n" + path + "\n" + reason, kMbOk | kMbIconWarning);
}

// Brelm reads its port from its settings file. A file that is not there is not made: Brelm then starts
// with its own choice of port.
void WriteBrelmPort()
{
    const std::string path = WritableDataFolder(GetProgramFolder()) + kBrelmSettingsFile;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return;
    IniFile settings = IniFile::Load(path);
    if (settings.ReadFailed() || !settings.SetString("Initialize", "COM_PORT", g_comPort) ||
        !settings.Save(path).Succeeded())
        HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "COM_PORT not written to %s",
                         path.c_str());
}

// Watches a started program until it ends. The program is not our child (it must outlive RD482), so its
// end is seen through a process descriptor, or by asking now and then where the kernel has none.
class ProcessEndWatch {
public:
    ProcessEndWatch(qint64 pid, std::function<void()> ended)
        : pid_(static_cast<pid_t>(pid)), ended_(std::move(ended))
    {
        fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (fd_ >= 0) {
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { End(); });
        } else if (errno == ESRCH) {
            QTimer::singleShot(0, QCoreApplication::instance(), [this] { End(); });
        } else {
            poll_ = new QTimer(QCoreApplication::instance());
            QObject::connect(poll_, &QTimer::timeout, poll_, [this] {
                if (::kill(pid_, 0) != 0 && errno == ESRCH)
                    End();
            });
            poll_->start(kEndPollIntervalMs);
        }
    }
    ~ProcessEndWatch() { Stop(); }
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;

private:
    void Stop()
    {
        if (notifier_) {
            notifier_->setEnabled(false); // before its descriptor closes
            notifier_->deleteLater();
        }
        if (poll_)
            poll_->deleteLater();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    void End()
    {
        Stop();
        if (ended_)
            std::exchange(ended_, nullptr)();
    }

    pid_t pid_;
    int fd_ = -1;
    QPointer<QSocketNotifier> notifier_;
    QPointer<QTimer> poll_;
    std::function<void()> ended_;
};

// One companion program: its running mark and, while it runs, the watch on its end.
class CompanionLaunchRecord {
public:
    CompanionLaunchRecord(const char* program, bool minimiseOwner)
        : program_(program), minimiseOwner_(minimiseOwner)
    {
    }

    bool IsRunning() const { return running_; }

    // The running mark is set here, on the UI thread, before anything else happens, so a second request
    // is refused from the moment the first is accepted.
    void Launch(QWidget* owner, const std::function<void()>& beforeStart)
    {
        if (running_)
            return;
        running_ = true;
        watch_.reset();
        owner_ = owner;
        const std::string path = ProgramPath(program_);
        if (!IsProgramFile(path)) {
            Ended();
            ShowCannotExecute(path.empty() ? program_ : path, "The program file does not exist.");
            return;
        }
        if (beforeStart)
            beforeStart();
        QProcess process;
        process.setProgram(QString::fromStdString(path));
        const std::string option = CompanionOption(g_accessLevel);
        if (!option.empty())
            process.setArguments({QString::fromStdString(option)});
        qint64 pid = 0;
        if (!process.startDetached(&pid)) {
            Ended();
            ShowCannotExecute(path, process.errorString().toStdString());
            return;
        }
        if (minimiseOwner_ && owner_)
            owner_->showMinimized();
        watch_ = std::make_unique<ProcessEndWatch>(pid, [this] { Ended(); });
    }

private:
    // A window the person restored meanwhile is left as it is.
    void Ended()
    {
        if (minimiseOwner_ && owner_ && owner_->isMinimized())
            owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
        owner_.clear();
        running_ = false;
    }

    const char* program_;
    bool minimiseOwner_;
    bool running_ = false;
    QPointer<QWidget> owner_;
    std::unique_ptr<ProcessEndWatch> watch_; // kept until the next launch: it may be the caller of Ended
};

CompanionLaunchRecord& BrelmLaunch()
{
    static CompanionLaunchRecord record(kBrelmProgram, true);
    return record;
}

CompanionLaunchRecord& VocamintLaunch()
{
    static CompanionLaunchRecord record(kVocamintProgram, false);
    return record;
}

} // namespace

std::string CompanionOption(int accessLevel)
{
    for (const OptionRow& row : kCompanionOptions)
        if (row.accessLevel == accessLevel)
            return row.option;
    return {};
}

void StartBrelm(QWidget* owner)
{
    BrelmLaunch().Launch(owner, &WriteBrelmPort);
}

bool IsVocamintPresent()
{
    return IsProgramFile(ProgramPath(kVocamintProgram));
}

bool FindVocamintWindow()
{
    // Vocamint keeps its settings, and so its single-instance lock and socket, where RD482 keeps its own.
    std::string folder = WritableDataFolder(GetProgramFolder());
    return !folder.empty() && SingleInstance::IsRunning(folder, kVocamintProgram);
}

void StartVocamint(QWidget* owner)
{
    if (VocamintLaunch().IsRunning() || FindVocamintWindow())
        return;
    VocamintLaunch().Launch(owner, {});
}

bool IsBrelmRunning()
{
    return BrelmLaunch().IsRunning();
}

bool IsVocamintRunning()
{
    return VocamintLaunch().IsRunning();
}

/*
 * Takes the program from its command line to its exit code. InitInstance creates the settings
 * store first, then the single-instance guard, the hooks and the document, and shows the main
 * window last, since each step uses what the earlier ones left behind. The hooks let code that
 * doesn't know this object reach its document, window and settings, so they must be withdrawn
 * before it goes. ExitInstance writes the closing state, and the destructor also copes with a
 * start-up that stopped halfway.
 */
#include "app/ui/RD482App.h"

#include "app/ui/MainFrame.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "channel/MainItems.h"
#include "common/ComPortList.h"
#include "common/ServiceModeTable.h"
#include "common/ui/ComPortEnumeration.h"
#include "common/ui/RecentFileList.h"
#include "common/ui/ServiceModeSelection.h"
#include "common/ui/SingleInstance.h"
#include "common/ui/XmlSettingsStore.h"
#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "core/ProgramGlobals.h"
#include "help/HelpPageFile.h"
#include "help/ui/HelpViewer.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/PlatformMessageBox.h"
#include "serial/ui/UploadDownload.h"
#include "share/HLogPrint.h"
#include "share/ui/LanguageStartup.h"
#include "share/ui/PageSupport.h"
#include "signal/twotone_dtmf/ui/DtmfAniDlg.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kRD482AppSettingsFileName = "RD482.xml";
// The help: a folder of pages in the program folder.
constexpr const char* kHelpFolderName = "RD482WIN";

// Tests each table row as a one-row span, so a match can only be that row; the empty string stands
// where the program name would be.
bool IsServiceSwitch(const std::string& argument)
{
    // A lone "-" or "/" is too short to be a switch and therefore counts as a file name.
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return false;
    // Unknown switches are skipped as well, so a file whose name begins with '-' has to be given
    // with a folder, as in "./-a.R482".
    if (argument[0] == '-')
        return true;
    // An absolute path also starts with '/': only the service switches count as switches then.
    for (const ServiceModeRow& mode : RD482ServiceModes())
        if (mode.switchName != nullptr) {
            const std::string line[] = {std::string(), argument};
            if (FindRequestedServiceMode(std::span(&mode, 1), line) == &mode)
                return true;
        }
    return false;
}

std::string SettingsFolder(const XmlSettingsStore& settings)
{
    const std::string path = settings.FilePath();
    return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
}

} // namespace

// Later file names are ignored: {"RD482", "-x", "", "a.R482", "b.R482"} gives "a.R482". The result
// is empty when no file is named.
std::string CommandLineFile(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (!arguments[i].empty() && !IsServiceSwitch(arguments[i]))
            return arguments[i];
    return std::string();
}

CRD482App::CRD482App(std::vector<std::string> arguments) : arguments_(std::move(arguments))
{
    g_paneLayoutReady = false;
}

// Members may still be null here, because InitInstance can return false at several points. The
// frame was built on a reference to the document, so it is destroyed first.
CRD482App::~CRD482App()
{
    delete HelpViewerWindow();
    m_pMainFrame.reset();
    m_pDocument.reset();
    if (m_pSettings)
        SetProfileStore(nullptr);
    // The installed callbacks capture this object, and the shell hooks also hold the address of
    // m_bSerialWriteCheck.
    SetDocumentImageHook(nullptr);
    SetShellHooks({});
    SetHelpHooks({});
    SetHelpPath({});
}

bool CRD482App::InitInstance()
{
    // A save beyond the file size limit must fail with a message, not end the program.
    IgnoreFileSizeSignal();
    m_pSettings = std::make_unique<XmlSettingsStore>(kRD482AppSettingsFileName);
    // Lives until the function returns, so the batch spans the rest of start-up, early returns
    // included.
    const XmlSettingsStore::Batch startUpWrites(*m_pSettings);
    m_pSingleInstance = std::make_unique<SingleInstance>(SettingsFolder(*m_pSettings), kProgramName);
    if (!m_pSingleInstance->Acquire())
        return false;
    g_accessLevel = kAccessNormal;
    g_startMode = 0;
    HLogPrint::InitLog();
    // Must precede the document, whose constructor may read the "Hardware" settings to choose a
    // default file.
    InstallHooks();
    m_strHelpFilePath = GetProgramFolder() + kHelpFolderName;
    SetHelpPath(m_strHelpFilePath);
    InstallHelpSystem();
    LoadSettings();
    InitLanguage();
    SelectServiceMode(*m_pSettings, RD482ServiceModes(), arguments_);
    // The document receives a raw pointer to this list, so the list has to exist first.
    LoadRecentFiles();
    if (!ProcessCommandLine())
        return false;
    // ProcessCommandLine returns true without creating a main window when no start file loaded;
    // this check keeps ShowMainWindow from using a null frame.
    if (!m_pDocument->m_bStartFileLoaded)
        return false;
    ShowMainWindow();
    return true;
}

void CRD482App::InstallHooks()
{
    SetProfileStore(m_pSettings.get());
    InstallPlatformMessageHook();
    InstallUploadDownloadDialog();
    InstallDtmfAniDialog();
    // The callbacks look at the members when called, not when installed, so they can be set before
    // the document and window exist.
    SetDocumentImageHook([this]() -> std::uint8_t* { return m_pDocument ? m_pDocument->Image() : nullptr; });
    SetShellHooks(
        {.markDocumentModified =
             [this] {
                 if (m_pDocument)
                     m_pDocument->SetModifiedFlag(true);
             },
         .refreshDocumentViews =
             [this] {
                 if (m_pMainFrame && m_pMainFrame->MainView() != nullptr)
                     m_pMainFrame->MainView()->RefreshAllPanes();
             },
         .querySaveDocumentChanges = [this] { return !m_pDocument || m_pDocument->QuerySaveChanges(); },
         .serialWriteCheck = &m_bSerialWriteCheck});
}

void CRD482App::LoadSettings()
{
    ComPortList ports;
    EnumerateComPorts(ports);
    ApplyStoredComPort(GetProfileString("Configure", "ComPort", std::string()),
                       GetProfileInt("Configure", "InterfaceType", kInterfaceNotFound), ports);
    const int rate = GetProfileInt("Configure", "BaudRate", BaudRateOptions[0].value);
    // A stored rate that is not among BaudRateOptions is replaced by the first option.
    g_comBaudRate = FindOptionIndex(BaudRateOptions, rate) >= 0 ? rate : BaudRateOptions[0].value;
    LoadMainItemVisibility();
}

void CRD482App::LoadRecentFiles()
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileCount);
    m_pRecentFileList->ReadList();
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

bool CRD482App::ProcessCommandLine()
{
    m_strCommandLineFile = CommandLineFile(arguments_);
    m_pDocument = std::make_unique<CRD482Doc>(m_strCommandLineFile, m_pRecentFileList.get());
    if (!m_pDocument->m_bStartFileLoaded)
        return true; // the document said why; the program ends
    // A named file the document could not load ends the program, as any failed open from the command line.
    if (!m_strCommandLineFile.empty() && !m_pDocument->m_bCommandLineFileLoaded) {
        // The document's constructor falls back to a default file when the named one fails, so
        // m_bStartFileLoaded alone would not reveal the failure.
        ShowMessage(kMsgFailedToOpenDocument, "Failed to open document.\nFile Name = " + m_strCommandLineFile,
                    kMbOk | kMbIconWarning);
        return false;
    }
    m_pDocument->OnNewDocument();
    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDocument);
    if (!m_pMainFrame->OnCreate())
        return false;
    // The guard outlives the window, which ExitInstance destroys first, hence the null check
    // inside the handler.
    m_pSingleInstance->SetActivationHandler([this] {
        if (!m_pMainFrame)
            return;
        if (m_pMainFrame->isMinimized())
            m_pMainFrame->showNormal();
        m_pMainFrame->raise();
        m_pMainFrame->activateWindow();
    });
    return true;
}

void CRD482App::ShowMainWindow()
{
    // Set before the window is shown, or the first expose could be missed.
    m_pMainFrame->SetFirstExposeHandler(firstExposeHandler);
    m_pMainFrame->winId(); // the native window exists before it is first exposed
    if (QWindow* window = m_pMainFrame->windowHandle())
        window->installEventFilter(m_pMainFrame.get());
    m_pMainFrame->ShowWithStoredLayout(GetProfileInt("MainScreen", "Maximize", 0) == 1);
    if (m_pDocument->m_bCommandLineFileLoaded)
        m_pMainFrame->OnDocumentImageReplaced();
    // The person starts in the channel list, whose panes follow the group once the window stands.
    m_pMainFrame->FocusListGridOncePlaced();
}

int CRD482App::ExitInstance()
{
    std::optional<XmlSettingsStore::Batch> closingWrites;
    if (m_pSettings)
        closingWrites.emplace(*m_pSettings);
    // Runs while the store is still attached and the batch open, so settings written on closing
    // are kept.
    if (m_pMainFrame && !m_pMainFrame->isHidden())
        m_pMainFrame->OnDestroy();
    // The document still holds its raw pointer to this list, so no document command may run from
    // here on.
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
        m_pRecentFileList.reset();
    }
    m_pMainFrame.reset();
    // Ends the batch only after the frame is gone, so anything its teardown writes still belongs
    // to it.
    closingWrites.reset();
    SetProfileStore(nullptr);
    return 0;
}

// This and the three methods below use m_pSettings directly, so they need InitInstance to have
// created it; they don't depend on the store set by SetProfileStore.
int CRD482App::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    return m_pSettings->GetProfileInt(section, entry, defaultValue);
}

std::string CRD482App::GetProfileString(const std::string& section, const std::string& entry,
                                        const std::string& defaultValue)
{
    return m_pSettings->GetProfileString(section, entry, defaultValue);
}

bool CRD482App::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return m_pSettings->WriteProfileInt(section, entry, value);
}

bool CRD482App::WriteProfileString(const std::string& section, const std::string& entry,
                                   const std::string& value)
{
    return m_pSettings->WriteProfileString(section, entry, value);
}

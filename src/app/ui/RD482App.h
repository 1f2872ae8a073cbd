#pragma once
// The application object: start-up (single instance, settings, debug log, language, hidden service mode,
// recent files, the document and the main window) and shutdown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CRD482Doc;
class CRecentFileList;
class ProfileStore;
class SingleInstance;
class XmlSettingsStore;

constexpr const char* kProgramName = "RD482";

class CRD482App {
public:
    // `arguments[0]` is the program, as on the command line.
    explicit CRD482App(std::vector<std::string> arguments);
    ~CRD482App();
    CRD482App(const CRD482App&) = delete;
    CRD482App& operator=(const CRD482App&) = delete;

    // Start-up up to the shown main window; false ends the program (a second instance, no default file,
    // a command-line file that cannot be opened).
    bool InitInstance();
    // Writes the recent-file list and lets go of the settings. Returns the exit code.
    int ExitInstance();

    // The settings file through which every profile read and write of the program goes.
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue);
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue);
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

    // The recent-file list, which the document adds its files to and opens from.
    CRecentFileList* RecentFileList() { return m_pRecentFileList.get(); }

    CRD482Doc* Document() { return m_pDocument.get(); }
    CMainFrame* MainFrame() { return m_pMainFrame.get(); }
    SingleInstance* Instance() { return m_pSingleInstance.get(); }
    XmlSettingsStore& Settings() { return *m_pSettings; }

    std::string m_strCommandLineFile;
    bool m_bSerialWriteCheck = false;
    std::string m_strHelpFilePath;
    int m_nNumPreviewPages = 0;
    // Called once when the main window is first exposed (the start-up measurement); set before start-up.
    std::function<void()> firstExposeHandler;

private:
    void LoadSettings();
    void LoadRecentFiles();
    void InstallHooks();
    bool ProcessCommandLine();
    void ShowMainWindow();

    std::vector<std::string> arguments_;
    std::unique_ptr<XmlSettingsStore> m_pSettings;
    std::unique_ptr<SingleInstance> m_pSingleInstance;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CRD482Doc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

// The file named on the command line: the first argument after the program that is not a switch.
std::string CommandLineFile(const std::vector<std::string>& arguments);

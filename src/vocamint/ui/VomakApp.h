#pragma once
// Vocamint's start and end: one instance per settings folder, the settings file "Vocamint.xml", the hidden
// service mode, the sound devices and the posted messages' event loop, then the main window.
#include "common/ServiceModeTable.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CVomakDlg;
class QtAudioBackend;
class SingleInstance;
class XmlSettingsStore;

// Vocamint's modes: normal, Engineer, Manufacture and ship.
std::span<const ServiceModeRow> VocamintServiceModes();

class CVomakApp {
public:
    static constexpr const char* kProgramName = "Vocamint";
    static constexpr const char* kSettingsFile = "Vocamint.xml";

    explicit CVomakApp(std::vector<std::string> arguments);
    ~CVomakApp();
    CVomakApp(const CVomakApp&) = delete;
    CVomakApp& operator=(const CVomakApp&) = delete;

    // Up to the shown main window; false ends the program (another instance was brought forward).
    bool InitInstance();
    int ExitInstance();

    CVomakDlg* MainDialog() const { return m_dialog.get(); }
    SingleInstance* Instance() const { return m_instance.get(); }

private:
    std::vector<std::string> m_arguments;
    std::unique_ptr<XmlSettingsStore> m_settings;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<QtAudioBackend> m_audio;
    std::unique_ptr<CVomakDlg> m_dialog;
};

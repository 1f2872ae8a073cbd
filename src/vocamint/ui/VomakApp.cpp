#include "vocamint/ui/VomakApp.h"

#include "common/ui/ServiceModeSelection.h"
#include "common/ui/SingleInstance.h"
#include "common/ui/XmlSettingsStore.h"
#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "image/ProjectFile.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/ProfileStore.h"
#include "vocamint/PostedMessages.h"
#include "vocamint/VocamintStrings.h"
#include "vocamint/ui/QtAudioBackend.h"
#include "vocamint/ui/VomakDlg.h"

#include <QApplication>
#include <QMetaObject>

namespace {

// The access codes are settings of section "AccessCode"; the codes here are what an unset entry gives.
// RD482 starts Vocamint in its own service mode after its own code was typed, so the box says that it is
// Vocamint's code it asks for now.
constexpr ServiceModeRow kVocamintServiceModes[] = {
    {0, 0, nullptr, false, nullptr, nullptr, 0, nullptr},
    {1, 1, "eng", true, "Engineer", "tomika-ru", kStrEngineerWarning,
     "Input the Vocamint access code for Engineer Mode."},
    {2, 2, "kaiha", true, "Manufacture", "Morvelintra Gaspek", kStrManufactureWarning,
     "Input the Vocamint access code for Manufacture Mode."},
    {3, 0, "ship", false, "Ship", "pendarx", 0, "Input the Vocamint access code for Ship Mode."},
};

void ShowWaveErrorBox(QWidget* owner, const std::string& text)
{
    RunMessageBox(owner, 0, text, kVocamintAppTitle, kMbOk | kMbIconError);
}

} // namespace

std::span<const ServiceModeRow> VocamintServiceModes()
{
    return kVocamintServiceModes;
}

CVomakApp::CVomakApp(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

CVomakApp::~CVomakApp()
{
    ExitInstance();
}

bool CVomakApp::InitInstance()
{
    // A save beyond the file size limit must fail with a message, not end the program.
    IgnoreFileSizeSignal();
    // Vocamint's lock and socket live where RD482 looks for them (FindVocamintWindow).
    m_instance = std::make_unique<SingleInstance>(WritableDataFolder(GetProgramFolder()), kProgramName);
    if (!m_instance->Acquire())
        return false;

    SetProgramStringTable(VocamintStringTable());
    m_settings = std::make_unique<XmlSettingsStore>(kSettingsFile);
    SetProfileStore(m_settings.get());
    InstallPlatformMessageHook();
    SelectServiceMode(*m_settings, VocamintServiceModes(), m_arguments);

    // Phrases and the document post their messages; they run once the current handler has returned.
    SetPostHook(
        [](PostedCall call) { QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection); });
    m_audio = std::make_unique<QtAudioBackend>();
    SetAudioBackend(m_audio.get());
    m_dialog = std::make_unique<CVomakDlg>();
    // A device error shows over the window whose phrase met it (the recording dialog), else the main window.
    SetWaveErrorHook([dialog = m_dialog.get()](MessageTarget* owner, const std::string& text) {
        auto* window = dynamic_cast<QWidget*>(owner);
        ShowWaveErrorBox(window != nullptr ? window : dialog, text);
    });
    m_instance->SetActivationHandler([dialog = m_dialog.get()] {
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    QObject::connect(m_dialog.get(), &QDialog::finished, qApp, &QApplication::quit);
    m_dialog->show();
    return true;
}

int CVomakApp::ExitInstance()
{
    SetWaveErrorHook({});
    m_dialog.reset();
    SetAudioBackend(nullptr);
    m_audio.reset();
    SetPostHook({});
    if (m_settings) {
        m_settings->Flush();
        SetProfileStore(nullptr);
        m_settings.reset();
    }
    m_instance.reset();
    return 0;
}

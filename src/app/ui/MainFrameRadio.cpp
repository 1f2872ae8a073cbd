// The main window's commands that write into the radio or repair it: Download, Download(Manu),
// Maintenance, Radio Data Recovery, ADJ-Data Return to Default and Alignment.

#include "app/ui/MainFrame.h"

#include "alignment/AlignmentRun.h"
#include "alignment/ui/CHBaselineADJ.h"
#include "app/RadioCommands.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "common/ui/AboutDlg.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "platform/ui/PlatformMessageBox.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"
#include "serial/RadioCommand.h"
#include "share/ProfileStore.h"

#include <memory>
#include <utility>

namespace {

RadioRunOptions CurrentRunOptions()
{
    RadioRunOptions options;
    options.serialWriteCheck = SerialWriteCheck();
    int third = 0;
    GetProgramVersion(third, options.programMajor, options.programMinor);
    return options;
}

// Entries of the Radio menu in the service modes that only name themselves.
struct NamingCommand {
    int command;
    const char* text;
};
constexpr NamingCommand kNamingCommands[] = {
    {kCmdBasicAlignment, "Basic Alignment"},
    {kCmdChannelFineAlignment, "CH Fine Alignment"},
};

} // namespace

void CMainFrame::RegisterRadioCommands()
{
    commands_.Register(kCmdDownload, [this] { OnDownload(); });
    commands_.Register(
        kCmdDownloadManufacture, [this] { DownloadDocumentImage(true); },
        [] { return g_accessLevel == kAccessManufacture; });
    commands_.Register(kCmdMaintenance, [this] { OnMaintenance(); });
    commands_.Register(kCmdRadioDataRecovery, [this] { OnRadioService(kCommRecoveryStart, kOpRecovery); });
    commands_.Register(kCmdAdjDataToDefault,
                       [this] { OnRadioService(kCommAdjDefaultStart, kOpAdjToDefault); });
    commands_.Register(kCmdAlignment, [this] { OnAlignmentCommand(); });
    for (const NamingCommand& entry : kNamingCommands)
        commands_.Register(entry.command, [this, text = entry.text] {
            CommandFocus back(*this);
            RunMessageBox(this, 0, text, std::string(), kMbOk);
        });
}

RadioCommandServices CMainFrame::RadioServices()
{
    RadioCommandServices services;
    services.ask = [this](int stringId, const std::string& text, const std::string& caption, unsigned flags) {
        return RunMessageBox(this, stringId, text, caption, flags);
    };
    services.runOperation = [](int operation, Byte* image, const std::function<void(Byte*)>& prepare) {
        return RunRadioOperation(operation, image, CurrentRunOptions(), prepare);
    };
    return services;
}

// In Manufacture Mode the plain command downloads as Normal Mode would, outside any service mode.
void CMainFrame::OnDownload()
{
    if (g_accessLevel != kAccessManufacture) {
        DownloadDocumentImage(true);
        return;
    }
    const int level = std::exchange(g_accessLevel, kAccessNormal);
    const int mode = std::exchange(g_startMode, 0);
    DownloadDocumentImage(false);
    g_accessLevel = level;
    g_startMode = mode;
    RefreshAllPanes();
}

// A completed download leaves the focus where moving the lists to their first cells put it.
void CMainFrame::DownloadDocumentImage(bool refresh)
{
    CommandFocus back(*this);
    const DownloadCommandSettings settings{g_accessLevel, g_startMode, ReadLocalTime(),
                                           ReadProfileString("Ship", "SavePath", std::string())};
    if (DownloadImage(*document_.m_pImage, settings, RadioServices()) == DownloadCommandOutcome::Stopped)
        return;
    document_.SetModifiedFlag(true);
    if (refresh)
        RefreshAllPanes();
    MoveListPanesToFirstCell();
    SetSerialWriteCheck(false);
}

void CMainFrame::OnMaintenance()
{
    CommandFocus back(*this);
    if (RunMaintenanceCommand(*document_.m_pImage, g_accessLevel, RadioServices()))
        document_.SetModifiedFlag(true);
}

void CMainFrame::OnRadioService(int question, int operation)
{
    CommandFocus back(*this);
    RunRadioServiceCommand(question, operation, *document_.m_pImage, RadioServices());
}

// The run reads the radio into a copy of the document's image; the document takes the copy as the run
// leaves it (the radio's memory after either end), unless the run never started or ended without writing.
// A document that took the run's image keeps the focus where the lists' move to their first cells put it.
void CMainFrame::OnAlignmentCommand()
{
    CommandFocus back(*this);
    auto runImage = std::make_unique<RadioImage>(*document_.m_pImage);
    const bool documentTakesImage = RunAlignmentSession(runImage->data(), CurrentRunOptions(),
                                                        [](Byte* image, const std::string& backupName) {
                                                            CCHBaselineADJ menu(image, backupName);
                                                            menu.DoModal();
                                                            return menu.RunEnd();
                                                        });
    SetSerialWriteCheck(false);
    if (!documentTakesImage)
        return;
    *document_.m_pImage = *runImage;
    document_.DetachFromFile();
    OnDocumentImageReplaced();
}

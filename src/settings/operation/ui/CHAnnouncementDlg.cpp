/*
 * Runs the channel announcement page: it shows the stored switch, keeps the path of one
 * announcement file and passes files between disk and radio. path_ is the state the handlers
 * share; SetAnnouncementFile is its one writer, so the name label and the Download button always
 * agree with it. FinishLoading restores the path from the profile, OnOpen replaces it, OnDownload
 * reads it and OnOK saves it. OnEncode stands apart: it turns a DAT file into a source file and
 * leaves path_ alone. OnCommand routes button clicks to these handlers after the base class has
 * seen them.
 */
#include "settings/operation/ui/CHAnnouncementDlg.h"

#include "common/ui/CompanionLaunch.h"
#include "common/ui/FileDialogRun.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"
#include "image/ProjectFile.h"
#include "platform/ui/PlatformMessageBox.h"
#include "serial/OperationTable.h"
#include "serial/RDCommunicationEvent.h"
#include "settings/operation/AnnouncementFile.h"
#include "settings/operation/ChAnnouncementSettings.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/PageSupport.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kStringCanNotExecute = 33058;
constexpr const char* kAnnouncementFolder = "Announcement Data";
constexpr const char* kAnnouncementFilter =
    "RD482 Announcement file (*.S482 *.D482 *.s482 *.d482);;All files (*)";
constexpr const char* kDatFilter = "DAT file (*.dat *.DAT);;All files (*)";

constexpr int kCHAnnouncementDlgButtonLine = 4;
const ControlRow kChAnnouncementControls[] = {
    {kIdcAnnouncementFileLabel, ControlKind::Label, "Announcement File", 0, kLabelColumn, kNoGroup},
    {kIdcAnnouncementFileName, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcAnnouncementMakeFile, ControlKind::PushButton, "Make File", 1, 0, kNoGroup},
    {kIdcAnnouncementEncode, ControlKind::PushButton, "Encode", 1, 1, kNoGroup},
    {kIdcAnnouncementOpen, ControlKind::PushButton, "Open", 2, 0, kNoGroup},
    {kIdcAnnouncementDownload, ControlKind::PushButton, "Download", 2, 1, kNoGroup},
    {kIdcChAnnouncementLabel, ControlKind::Label, "CH Announcement", 3, kLabelColumn, kNoGroup},
    {kIdcChAnnouncement, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", kCHAnnouncementDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kCHAnnouncementDlgButtonLine, 1, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kCHAnnouncementDlgButtonLine, 2, kNoGroup},
};

const SettingsPageForm kChAnnouncementForm{
    .tables = {.name = "ChAnnouncement",
               .formId = kChAnnouncementFormId,
               .controls = kChAnnouncementControls,
               .bindings = ChAnnouncementBindings(),
               .restrictions = ChAnnouncementRestrictionTable,
               .ruleGates = &ChAnnouncementRuleGates},
    .placementSection = nullptr, // keeps no window position
    .keepsRestraction = false,
    .caption = "CH Announcement",
};

bool IsPlainFile(const std::string& path)
{
    // The error_code overload reports a failed lookup through the argument instead of throwing, so
    // an unreadable path simply counts as no file. A directory is refused as well, since only a
    // regular file passes.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FileNameOf(const std::string& path)
{
    // "/data/voice.S482" gives "voice.S482"; a path without a slash comes back whole, and an empty
    // path stays empty.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool IsAnnouncementDownloadAvailable()
{
    const OperationRow* row = FindOperation(kOpAnnouncementDownload);
    // A row alone is not enough: an operation can be listed in the table with no function to run,
    // and that counts as unavailable too.
    return row != nullptr && row->run != nullptr;
}

CCHAnnouncementDlg::CCHAnnouncementDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kChAnnouncementForm, image, ControlWidgetFactory(), parent)
{
}

std::unique_ptr<CRestraction> CCHAnnouncementDlg::CreateRestraction()
{
    return std::make_unique<CCHAnnouncementDlg_Restraction>(&Controls());
}

void CCHAnnouncementDlg::FinishLoading()
{
    // The remembered path takes the same route as a freshly picked one, so a file deleted since
    // the last session leaves the label blank and Download off.
    SetAnnouncementFile(ReadProfileString(kChAnnouncementSection, kChAnnouncementItemEntry, ""));
}

void CCHAnnouncementDlg::SetAnnouncementFile(const std::string& path)
{
    // An unusable path clears the earlier choice rather than keeping it. The label and the button
    // below are both derived from path_, so they must follow this assignment.
    path_ = IsPlainFile(path) ? path : std::string();
    Controls().SetDlgItemText(kIdcAnnouncementFileName, FileNameOf(path_));
    // The radio operation that sends the file may be missing from this build; Download then stays off.
    Controls().EnableDlgItem(kIdcAnnouncementDownload, !path_.empty() && IsAnnouncementDownloadAvailable());
}

std::string CCHAnnouncementDlg::BrowseAnnouncementFile(const std::string& filter)
{
    const FileDialogOptions options{
        .dialogId = kFileOpenDialogId,
        .save = false,
        .filter = filter,
        .startPath = path_.empty() ? GetProgramFolder() + kAnnouncementFolder + "/" : path_,
    };
    // A cancelled dialog becomes an empty string, which both callers take as "do nothing".
    return RunFileDialog(options).value_or(std::string());
}

void CCHAnnouncementDlg::OnOpen()
{
    const std::string path = BrowseAnnouncementFile(kAnnouncementFilter);
    if (!path.empty())
        SetAnnouncementFile(path);
}

// The switch goes into the image copy, as OK stores it; a combo without a selection writes nothing.
void CCHAnnouncementDlg::StoreSwitch()
{
    const int value = GetComboSelValue(Frame().Combo(kIdcChAnnouncement), g_chAnnouncementList);
    if (value >= 0)
        SetFlashItem(kFlashChannelAnnouncement, Image(), 0, 0, value);
}

void CCHAnnouncementDlg::OnDownload()
{
    StoreSwitch();
    // The announcement data is prepared in a buffer of its own, so Image(), which holds the
    // settings being edited, is not overwritten by it.
    auto buffer = std::make_unique<RadioImage>();
    const AnnouncementFileError error = PrepareAnnouncementDownload(path_, *buffer);
    if (error != AnnouncementFileError::None) {
        RunMessageBox(this, 0, AnnouncementReadErrorText(path_) + AnnouncementFileErrorText(error), "",
                      kMbOk | kMbIconWarning);
        return;
    }
    // The operation reports its own result; the dialog stays as it was either way.
    RDCommunicationEvent comm(g_comPort, g_comBaudRate);
    // The password digits come from the edited image, not from the announcement buffer, and have
    // to be in comm before the operation runs.
    CopyPasswordDigitsToComm(comm, Image());
    comm.RunOperation(kOpAnnouncementDownload, buffer->data());
}

void CCHAnnouncementDlg::OnEncode()
{
    // The DAT file is only a source for encoding: path_ does not change, so the encoded result
    // must be picked with Open before it can be downloaded.
    const std::string datPath = BrowseAnnouncementFile(kDatFilter);
    if (datPath.empty())
        return;
    std::vector<std::uint8_t> memory(kAnnouncementMemorySize);
    // A fixed-extent span requires a range of exactly its own size, so the vector above must be
    // allocated with the same constant. The source buffer further down follows the same rule.
    const std::span<std::uint8_t, kAnnouncementMemorySize> memoryView(memory.data(), memory.size());
    if (ReadAnnouncementData(datPath, memoryView) != AnnouncementFileError::None) {
        RunMessageBox(this, 0, AnnouncementReadErrorText(datPath), "", kMbOk | kMbIconWarning);
        return;
    }
    std::vector<std::uint8_t> source(kAnnouncementSourceSize);
    const std::span<std::uint8_t, kAnnouncementSourceSize> sourceView(source.data(), source.size());
    EncodeAnnouncementSource(memoryView, sourceView);
    // The target name needs the local time. Without it the target stays empty, nothing is written,
    // and the result is set to Failed so that the error message below still appears.
    const std::optional<LocalTime> now = ReadLocalTime();
    const std::string target = now ? AnnouncementSourceName(datPath, *now) : std::string();
    const FileWriteResult written =
        now ? WriteAnnouncementSource(target, sourceView) : FileWriteResult{FileWriteStatus::Failed};
    // The read-only case is tested before the general failure because it has its own report; in
    // the other order it could end in the plain write error message.
    if (written.status == FileWriteStatus::ReadOnly)
        ReportFileWriteFailure(written, target);
    else if (!written.Succeeded())
        RunMessageBox(this, 0, AnnouncementWriteErrorText(target), "", kMbOk | kMbIconWarning);
    else
        RunMessageBox(this, 0, AnnouncementWriteDoneText(target), "", kMbOk | kMbIconInformation);
}

void CCHAnnouncementDlg::OnMakeFile()
{
    // The editor is a separate program that may not be installed, so its presence is checked first
    // and its absence is answered with a message.
    if (IsVocamintPresent())
        StartVocamint(this);
    else
        RunMessageBox(this, kStringCanNotExecute, LoadLanguageString(kStringCanNotExecute), "", kMbOk);
}

void CCHAnnouncementDlg::OnOK()
{
    SettingsPageDlg::OnOK();
    // This is the only place that saves the path, so Cancel drops a newly opened file. An empty
    // path_ is written too, and the next session then starts with no file.
    WriteProfileString(kChAnnouncementSection, kChAnnouncementItemEntry, path_);
}

void CCHAnnouncementDlg::OnCommand(int controlId, ControlEvent event)
{
    SettingsPageDlg::OnCommand(controlId, event);
    // Other events, such as a new selection in the switch combo, need nothing beyond the base
    // class.
    if (event != ControlEvent::Clicked)
        return;
    switch (controlId) {
    case kIdcAnnouncementOpen:
        OnOpen();
        break;
    case kIdcAnnouncementDownload:
        OnDownload();
        break;
    case kIdcAnnouncementEncode:
        OnEncode();
        break;
    case kIdcAnnouncementMakeFile:
        OnMakeFile();
        break;
    default:
        break;
    }
}

const PageTables& ChAnnouncementTables()
{
    return kChAnnouncementForm.tables;
}

std::unique_ptr<TableDialog> CreateChAnnouncementDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CCHAnnouncementDlg>(image, parent);
}

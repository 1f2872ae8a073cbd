/*
 * Lets the user pick a language file and loads it on OK. CFileLanguageDlg keeps the pending choice
 * in path_, where an empty path stands for the built-in texts; the buttons change just that choice
 * and the label showing it. Browsing goes through BrowseLanguageFile and CLanguageFileDialog,
 * which share g_languageFolder so that the next chooser opens where the last file was found. OnOK
 * runs the checks, asks about unsaved changes and then loads.
 */
#include "app/ui/FileLanguageDlg.h"

#include "app/ui/FileDialogRun.h"
#include "core/CoreHooks.h"
#include "frame/CommandIds.h"
#include "frame/ui/PageTables.h"
#include "image/ProjectFile.h"
#include "share/CodePage.h"
#include "share/HtmlText.h"
#include "share/ProfileStore.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/LanguageStartup.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <filesystem>

// Stays empty until the first CLanguageFileDialog is constructed, which fills it in.
std::string g_languageFolder;

namespace {

constexpr const char* kLanguageFolderName = "language";
constexpr const char* kLanguageFileFilter = "Language XML file (*.xml)";
constexpr const char* kAllFilesFilter = "All files (*)";

constexpr int kMsgGarbleWarning = 33302;     // "There is a possibility of the garble. ..."
constexpr int kMsgLanguageNotLoaded = 34002; // "The language file could not be loaded; ..."

// The file name label has no text here because OnInitDialog fills it through ShowChosenFile or
// OnDefault.
const ControlRow kFileLanguageDlgControls[] = {
    {kIdcLanguageFileTitle, ControlKind::Label, "Language File", 0, kLabelColumn, kNoGroup},
    {kIdcLanguageFileName, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcLanguageSelectFile, ControlKind::PushButton, "Select File", 1, kFieldColumn, kNoGroup},
    {kIdcLanguageDefault, ControlKind::PushButton, "Default", 1, kUnitColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 2, kLabelColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, kFieldColumn, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 2, kUnitColumn, kNoGroup},
};

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

bool IsExistingFile(const std::string& path)
{
    // The empty path is ruled out first, so FileExistsWithSize is not asked about it.
    return !path.empty() && FileExistsWithSize(path, -1, -1) == 1;
}

} // namespace

CLanguageFileDialog::CLanguageFileDialog(const std::string& filter) : filter_(filter)
{
    // Filled just once: after a choice the variable holds that file's path, and a later chooser
    // must not reset it.
    if (g_languageFolder.empty())
        g_languageFolder = GetProgramFolder() + kLanguageFolderName + "/";
}

int CLanguageFileDialog::DoModal()
{
    const std::optional<std::string> chosen = RunFileDialog({.dialogId = kLanguageFileDialogId,
                                                             .save = false,
                                                             .defaultExtension = "xml",
                                                             .filter = filter_,
                                                             .startPath = g_languageFolder,
                                                             .proposedName = {}});
    // Cancelling leaves path_ and the remembered folder as they were.
    if (!chosen)
        return kIdCancel;
    path_ = *chosen;
    g_languageFolder = path_;
    return kIdOk;
}

std::string BrowseLanguageFile(const std::string& filter)
{
    // Qt separates filters with ";;", so the chooser gets "Language XML file (*.xml);;All files
    // (*)".
    CLanguageFileDialog dialog(filter + ";;" + kAllFilesFilter);
    return dialog.DoModal() == kIdOk ? dialog.GetPathName() : std::string();
}

const PageTables& FileLanguageTables()
{
    static const PageTables tables{
        .name = "FileLanguage", .formId = CFileLanguageDlg::kDialogId, .controls = kFileLanguageDlgControls};
    return tables;
}

CFileLanguageDlg::CFileLanguageDlg(std::function<bool()> mayReplace, QWidget* parent)
    : TableDialog(kDialogId, kFileLanguageDlgControls, EnterKey::NeverCloses, parent),
      mayReplace_(std::move(mayReplace))
{
    setWindowTitle(QStringLiteral("Language"));
}

void CFileLanguageDlg::OnInitDialog()
{
    // Must come before OnDefault, which copies the Default button's text into the file name label
    // and so needs it localised.
    LocalizeDialog(*this, kFileLanguageDlgControls, kDialogId, 0);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
    const std::string stored = ReadProfileString(kLanguageSection, kLanguageEntry, "");
    // A setting that is empty or names a file that is gone shows the default choice; the setting
    // itself is not touched here.
    if (IsExistingFile(stored))
        ShowChosenFile(stored);
    else
        OnDefault();
}

// The label gets the bare file name while path_ keeps the full path that OnOK loads.
void CFileLanguageDlg::ShowChosenFile(const std::string& path)
{
    Controls().SetDlgItemText(kIdcLanguageFileName, FileNameOf(path));
    path_ = path;
}

void CFileLanguageDlg::OnDefault()
{
    // The label borrows the button's caption, without its mnemonic mark, so it reads in the same
    // language as the button.
    Controls().SetDlgItemText(kIdcLanguageFileName,
                              StripMnemonic(Controls().GetDlgItemText(kIdcLanguageDefault)));
    path_.clear();
}

void CFileLanguageDlg::OnSelectFile()
{
    const std::string path = BrowseLanguageFile(kLanguageFileFilter);
    // A cancelled chooser returns an empty path, which fails this test, so the earlier choice
    // stands.
    if (IsExistingFile(path))
        ShowChosenFile(path);
}

void CFileLanguageDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    switch (controlId) {
    case kIdcLanguageSelectFile:
        OnSelectFile();
        break;
    case kIdcLanguageDefault:
        OnDefault();
        break;
    case kHelpButtonId:
        ShowFormHelp(this, Controls(), kDialogId, 0);
        break;
    default:
        break;
    }
}

// The order matters: the checks that can end the dialog come before the question about unsaved
// changes, so the user is not asked to save for a file that names no culture or was declined at
// the warning.
void CFileLanguageDlg::OnOK()
{
    const std::string culture = GetLanguageFileCulture(path_);
    if (culture.empty()) { // unreadable, or a file that names no culture: nothing is loaded
        ShowMessage(kMsgLanguageNotLoaded, FileNameOf(path_), kMbOk | kMbIconWarning);
        EndDialog(kIdCancel);
        return;
    }
    // The warning appears just for a culture that does not fit the system code page, because &&
    // skips ShowMessage otherwise. Any answer but OK cancels the dialog.
    if (!IsCultureCompatible(SystemAnsiCodePage(), culture) &&
        ShowMessage(kMsgGarbleWarning, "", kMbOkCancel | kMbIconInformation) != kIdOk) {
        EndDialog(kIdCancel);
        return;
    }
    // Returns without EndDialog, so the dialog stays open with its choice. An empty callback
    // counts as consent.
    if (mayReplace_ && !mayReplace_())
        return;
    // Read before the load, so the path to go back to is at hand if the load fails.
    const std::string inUse = ReadProfileString(kLanguageSection, kLanguageEntry, "");
    if (!LoadLanguageFile(path_)) {
        ShowMessage(kMsgLanguageNotLoaded, FileNameOf(path_), kMbOk | kMbIconWarning);
        // The failed load left the built-in texts; the file in use comes back (the setting was kept).
        LoadLanguageFile(inUse);
        EndDialog(kIdCancel);
        return;
    }
    EndDialog(kIdOk);
}

std::unique_ptr<TableDialog> CreateFileLanguageDlg(std::uint8_t* /*image*/, QWidget* parent)
{
    // Passing the save question as a callback keeps the dialog itself free of any knowledge of the
    // document.
    return std::make_unique<CFileLanguageDlg>(&QuerySaveDocumentChanges, parent);
}

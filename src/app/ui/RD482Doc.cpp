#include "app/ui/RD482Doc.h"

#include "app/ui/FileDialogRun.h"
#include "app/ui/NewFileDlg.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "common/ui/RecentFileList.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "share/ProfileStore.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kProjectExtension = "R482";
constexpr const char* kOpenFilter = "RD482 Files (*.R482 *.r482);;All files (*)";
constexpr const char* kSaveFilter = "RD482 Files (*.R482 *.r482)";
constexpr const char* kUntitled = "Untitled";
constexpr int kSaveAsDone = 1;
constexpr int kSaveAsCancelled = 2;

// Every default file in the order start-up tries them when the model's own and the fallback are missing.
constexpr const char* kAnyDefaultFiles[] = {
    "default611vc.R482",  "default611ua.R482",  "default611ud.R482",  "default611ui.R482",
    "default611uk.R482",  "default614vc.R482",  "default614ua.R482",  "default614ud.R482",
    "default614ui.R482",  "default614uk.R482",  "default619vc.R482",  "default619ua.R482",
    "default619ud.R482",  "default619ui.R482",  "default619uk.R482",  "default6100vc.R482",
    "default6100ua.R482", "default6100ud.R482", "default6100uk.R482", "default6200vc.R482",
    "default6200ua.R482", "default6200ud.R482", "default6200uk.R482",
};

std::unique_ptr<RadioImage> NewImage(Byte fill)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(fill);
    return image;
}

} // namespace

bool IsShippedDefaultFile(const std::string& path)
{
    namespace fs = std::filesystem;
    const std::string folder = GetProgramFolder();
    if (folder.empty() || path.empty())
        return false;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(path, error);
    if (error || file.parent_path() != fs::weakly_canonical(folder, error) || error)
        return false;
    const std::string name = file.filename().string();
    return std::ranges::any_of(kAnyDefaultFiles, [&name](const char* shipped) { return name == shipped; }) ||
           std::ranges::any_of(DefaultTemplateTable(),
                               [&name](const DefaultTemplateRow& row) { return name == row.fileName; });
}

std::string StartupDefaultFileName()
{
    const int band = ReadProfileInt("Hardware", "FreqBand", 0);
    auto scratch = NewImage(0xFF);
    Byte* image = scratch->data();
    const NewFileBandCode& parts = FindNewFileBandCode(band);
    SetProductType(image, ReadProfileInt("Hardware", "ProductType", 0));
    SetFlashItem(kFlashModelSubType, image, 0, 0, 0);
    SetBandType(image, parts.bandType);
    SetFrequencyType(image, parts.frequencyType);
    SetKeypadType(image, ReadProfileInt("Hardware", "KeyType", 0));
    SetDisplayType(image, ReadProfileInt("Hardware", "LCDType", 0));
    return GetTemplateFileName(IdentifyModel(image), true);
}

CRD482Doc::CRD482Doc(const std::string& commandLineFile, CRecentFileList* recentFiles)
    : m_pImage(NewImage(0xFF)), m_pSavedImage(NewImage(0xFF)), m_strLastPath(GetProgramFolder()),
      readProjectFile(LoadProjectFile), recentFiles_(recentFiles)
{
    LoadStartFile(commandLineFile);
}

CRD482Doc::~CRD482Doc() = default;

void CRD482Doc::LoadStartFile(const std::string& commandLineFile)
{
    if (!commandLineFile.empty() && LoadImageFile(commandLineFile, true) == 1) {
        m_bCommandLineFileLoaded = true;
        m_strStartPath = commandLineFile;
        return;
    }
    LoadModelDefaultFile();
}

void CRD482Doc::LoadModelDefaultFile()
{
    const std::string folder = GetProgramFolder();
    // Without a program folder there is nothing to load: never a path relative to the working folder.
    for (const std::string& name : {StartupDefaultFileName(), GetFallbackTemplateFileName()}) {
        if (!folder.empty() && !name.empty() && LoadImageFile(folder + name, false) == 1) {
            m_strStartPath = folder + name;
            return;
        }
    }
    if (FindAnyDefaultFile() == 1)
        return;
    ShowMessage(kMsgNoDefaultFile, std::string(), kMbOk);
    m_bStartFileLoaded = false;
}

int CRD482Doc::FindAnyDefaultFile()
{
    const std::string folder = GetProgramFolder();
    if (folder.empty())
        return 0;
    auto scratch = NewImage(0xFF);
    for (const char* name : kAnyDefaultFiles)
        if (readProjectFile(folder + name, scratch->data()) == 1)
            return 1;
    return 0;
}

// The group-empty bits follow the members, and a group limited to 16 slots has its members packed, as the
// panes pack them whenever they show the group: a file loaded or saved holds what the window then shows,
// and the document is not modified by showing it.
void CRD482Doc::NormaliseGroups(Byte* image)
{
    UpdateGroupEmptyFlags(image);
    CompactLimitedGroups(image);
}

int CRD482Doc::LoadImageFile(const std::string& path, bool addToRecentList)
{
    auto scratch = NewImage(0xFF);
    const int result = readProjectFile(path, scratch->data());
    if (result != 1)
        return result;
    NormaliseGroups(scratch->data());
    LimitUhfUpperEdge(scratch->data());
    *m_pImage = *scratch;
    // A shipped default file is a starting point, never the document's file: it stays untitled.
    m_bFromDefaultFile = IsShippedDefaultFile(path);
    SetPathName(m_bFromDefaultFile ? std::string() : path, addToRecentList);
    SetTitle(m_strPathName);
    m_bModified = false;
    *m_pSavedImage = *m_pImage;
    return 1;
}

void CRD482Doc::SetPathName(const std::string& path, bool addToRecentList)
{
    m_strPathName = path;
    if (addToRecentList && !path.empty() && recentFiles_ != nullptr)
        recentFiles_->Add(path);
}

void CRD482Doc::SetTitle(const std::string& name)
{
    m_strTitle = !name.empty() && name != kNoDocumentTitle ? m_strPathName : kNoDocumentTitle;
    if (m_strTitle.empty())
        m_strTitle = kNoDocumentTitle;
    if (titleChanged)
        titleChanged();
}

bool CRD482Doc::IsModified() const
{
    return (m_strPathName.empty() && !m_bFromDefaultFile) ||
           CompareImages(m_pImage->data(), m_pSavedImage->data()) != 0;
}

bool CRD482Doc::OnNewDocument()
{
    if (m_strStartPath.empty() || IsShippedDefaultFile(m_strStartPath)) {
        m_strStartPath.clear();
        return true;
    }
    SetPathName(m_strStartPath, false);
    SetTitle(m_strStartPath);
    m_strStartPath.clear();
    return true;
}

bool CRD482Doc::OnOpenDocument(const std::string& path)
{
    if (!SaveModified())
        return false;
    const int result = LoadImageFile(path, true);
    if (result != 1) {
        ShowMessage(kMsgFailedToOpenDocument, path, kMbOk | kMbIconWarning);
        return false;
    }
    AfterCommand();
    return true;
}

void CRD482Doc::OpenRecentFile(int index)
{
    if (recentFiles_ == nullptr || index < 0 || index >= static_cast<int>(recentFiles_->Files().size()))
        return;
    const std::string path = recentFiles_->Files()[index];
    if (!OnOpenDocument(path) && GetPathName() != path && !std::filesystem::is_regular_file(path))
        recentFiles_->Remove(index);
}

// File New: the dialog asks to save unsaved changes once a model is chosen (Cancel, or a save that fails,
// keeps the dialog open and the document as it was), then loads the model's default file.
void CRD482Doc::OnFileNew()
{
    auto copy = std::make_unique<RadioImage>(*m_pImage);
    const NewFileAccept accept = [this](const std::string& path) {
        return SaveChangesBeforeNew() && LoadImageFile(path, false) == 1;
    };
    if (RunNewFileDlg(copy->data(), accept))
        AfterCommand();
}

bool CRD482Doc::SaveChangesBeforeNew()
{
    if (!IsModified())
        return true;
    const int answer = ShowMessage(kMsgSaveChanges, "", kMbYesNoCancel | kMbIconWarning);
    if (answer == kIdNo)
        return true;
    if (answer != kIdYes)
        return false;
    OnFileSave();
    return !IsModified();
}

void CRD482Doc::OnFileOpen()
{
    const std::optional<std::string> path =
        RunFileDialog({kFileOpenDialogId, false, kProjectExtension, kOpenFilter, m_strLastPath, {}});
    if (!path)
        return;
    m_strLastPath = *path;
    OnOpenDocument(*path);
}

void CRD482Doc::OnFileSave()
{
    if (m_strPathName.empty()) {
        OnFileSaveAs();
        return;
    }
    NormaliseGroups(m_pImage->data());
    ApplyNarrowbandRuleAtSave();
    SaveFile(m_strPathName);
    AfterCommand();
}

void CRD482Doc::OnFileSaveAs()
{
    ApplyNarrowbandRuleAtSave();
    const std::optional<std::string> path = ChooseSaveAsPath();
    if (!path) {
        m_nSaveAsResult = kSaveAsCancelled;
        return;
    }
    NormaliseGroups(m_pImage->data());
    if (SaveFile(*path)) {
        SetPathName(*path, true);
        SetTitle(*path);
    }
    AfterCommand();
    m_nSaveAsResult = kSaveAsDone;
}

// The file the person picks in the Save As dialog; nothing when cancelled. It proposes the document's file
// name, or "Untitled.R482" for a document without a file. Every later New, upload and recovery of a model
// starts from its default file, so a default file of the program folder is refused with a message, and the
// dialog comes back in that folder with the refused name, for the person to change it: they finish the save
// they began (or cancel it there) instead of starting it over from the menu.
std::optional<std::string> CRD482Doc::ChooseSaveAsPath()
{
    std::string proposed = std::filesystem::path(m_strPathName).filename().string();
    if (proposed.empty())
        proposed = std::string(kUntitled) + "." + kProjectExtension;
    for (;;) {
        std::optional<std::string> path =
            RunFileDialog({kFileSaveAsDialogId, true, kProjectExtension, kSaveFilter, m_strLastPath, proposed,
                           IsShippedDefaultFile});
        if (!path)
            return std::nullopt;
        m_strLastPath = *path;
        if (!IsShippedDefaultFile(*path))
            return path;
        ShowMessage(kMsgDefaultFileNotOverwritten, *path, kMbOk | kMbIconWarning);
        proposed = std::filesystem::path(*path).filename().string();
    }
}

bool CRD482Doc::SaveFile(const std::string& path)
{
    if (SaveProjectFile(path, m_pImage->data()) != 1)
        return false; // the file's own message was shown; images and modified state stay
    m_bModified = false;
    *m_pSavedImage = *m_pImage;
    return true;
}

void CRD482Doc::ApplyNarrowbandRuleAtSave()
{
    NarrowForbiddenWideChannels(m_pImage->data(), g_accessLevel);
}

bool CRD482Doc::SaveModified()
{
    if (IsModified() && !AskToSaveChanges())
        return false;
    WarnMobileRadioOff();
    return true;
}

// Yes saves (Save As for a document without a file, and again when the file could not be written); the
// caller goes on only when that left nothing unsaved.
bool CRD482Doc::AskToSaveChanges()
{
    std::string name = std::filesystem::path(m_strPathName).filename().string();
    if (name.empty())
        name = m_strTitle.empty() ? kUntitled : m_strTitle;
    const int answer = ShowMessage(kMsgSaveChangesTo, " " + name, kMbYesNoCancel | kMbIconQuestion);
    if (answer == kIdNo)
        return true;
    if (answer != kIdYes)
        return false;
    m_bModified = true;
    m_nSaveAsResult = 0;
    OnFileSave();
    if (m_bModified && m_nSaveAsResult != kSaveAsCancelled)
        OnFileSaveAs();
    return !m_bModified;
}

void CRD482Doc::WarnMobileRadioOff() const
{
    if (GetProductType(m_pImage->data()) == kProductMobile &&
        (g_comInterfaceType == kInterfaceQic20 || g_comInterfaceType == kInterfaceQic20Special))
        ShowMessage(kMsgSwitchMobileOff, std::string(), kMbOk | kMbIconInformation);
}

void CRD482Doc::DetachFromFile()
{
    m_strPathName.clear();
    m_bFromDefaultFile = false;
    SetTitle(kNoDocumentTitle);
}

void CRD482Doc::AfterCommand()
{
    if (imageReplaced)
        imageReplaced();
    SetSerialWriteCheck(false);
}

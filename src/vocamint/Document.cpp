/*
 * Runs the New, Open and Save commands around the loading, saving and clearing that a derived
 * document supplies. New and Open first pass through SaveModified, and these commands change the
 * document's path and modified flag only once their work has succeeded. They end by posting to the
 * owner, also when the user cancelled or a file was refused.
 */
#include "vocamint/Document.h"

#include "core/CoreHooks.h"

#include <filesystem>

namespace fs = std::filesystem;

// The result ends in '/', which marks the whole text as a folder when it is read back from the
// settings: '/data/a.D482' gives '/data/', whereas '/data' would give '/'. The error code keeps a
// failing directory check from throwing, so such a path falls back to the program's folder.
std::string FolderOrProgramFolder(const std::string& path)
{
    const fs::path stored(path);
    const fs::path folder = path.ends_with('/') ? stored : stored.parent_path();
    std::error_code error;
    if (!folder.empty() && fs::is_directory(folder, error)) {
        const std::string text = folder.string();
        return text.ends_with('/') ? text : text + '/';
    }
    return ExecutableFolder() + '/';
}

bool CDData::SetCurrentPhrase(int index)
{
    if (index == m_currentPhrase)
        return false;
    m_currentPhrase = index;
    return true;
}

void CDData::NotifyOwner(DocumentNotification what)
{
    PostUserMessage(m_owner, kDocumentNotification, what);
}

void CDData::ShowNotice(DocumentNotice notice, const std::string& path)
{
    if (m_ui)
        m_ui->ShowNotice(notice, path);
}

// After a failure the path may already hold the proposed or chosen name, so callers pass a copy
// and take it over only on true.
bool CDData::DoSave(std::string& path, bool saveAs)
{
    if (GetDataSize() > GetCapacity()) {
        ShowNotice(DocumentNotice::OverMaximumSize, path);
        return false;
    }
    if (path.empty() || saveAs) {
        if (path.empty())
            path = kUntitled;
        const auto chosen = m_ui ? m_ui->ChooseSavePath(path, m_dataFolder) : std::nullopt;
        if (!chosen)
            return false;
        path = *chosen;
        // The folder is remembered as soon as it is chosen, even if the write below fails.
        m_dataFolder = FolderOrProgramFolder(path);
    }
    switch (SaveFile(path)) {
    case SaveResult::Saved:
        return true;
    case SaveResult::ReadOnly:
        ShowNotice(DocumentNotice::ReadOnly, path);
        return false;
    case SaveResult::OverCapacity:
        ShowNotice(DocumentNotice::OverMaximumSize, path);
        return false;
    case SaveResult::WriteFailed:
        ShowNotice(DocumentNotice::SaveFailed, path);
        return false;
    }
    return false;
}

bool CDData::SaveModified()
{
    if (!m_modified)
        return true;
    const std::string title = m_pathName.empty() ? kUntitled : fs::path(m_pathName).filename().string();
    // Without a user interface the answer counts as Cancel, so a modified document is not
    // discarded unasked.
    switch (m_ui ? m_ui->AskSaveChanges(title) : int(kIdCancel)) {
    case kIdYes: {
        // The question's save leaves the document's path and modified flag to the command that asked.
        std::string path = m_pathName;
        return DoSave(path, false);
    }
    case kIdNo:
        return true;
    default:
        return false;
    }
}

void CDData::OnFileNew()
{
    if (SaveModified()) {
        ClearPhrases();
        m_pathName.clear();
        m_modified = false;
    }
    NotifyOwner(kDocumentRenewed);
}

void CDData::OnFileOpen()
{
    if (SaveModified() && m_ui) {
        if (const auto chosen = m_ui->ChooseOpenPath(m_dataFolder)) {
            if (LoadFile(*chosen)) {
                m_dataFolder = FolderOrProgramFolder(*chosen);
                m_pathName = *chosen;
                m_modified = false;
            } else {
                ShowNotice(DocumentNotice::OpenRefused, *chosen);
            }
        }
    }
    NotifyOwner(kDocumentChanged);
}

void CDData::FileSaveWithDialog(bool saveAs)
{
    std::string path = m_pathName;
    if (DoSave(path, saveAs)) {
        m_pathName = path;
        m_modified = false;
    }
    NotifyOwner(kDocumentChanged);
}

void CDData::OnFileSave()
{
    FileSaveWithDialog(false);
}

void CDData::OnFileSaveAs()
{
    FileSaveWithDialog(true);
}

void CDData::LoadLastFileSetting(LastFileSettings& settings)
{
    m_dataFolder = FolderOrProgramFolder(settings.Read(kDataFolderKey));
    m_phraseFolder = FolderOrProgramFolder(settings.Read(kPhraseFolderKey));
}

void CDData::SaveLastFileSetting(LastFileSettings& settings) const
{
    // The folders are checked again here, so one removed during the run is stored as the program's
    // folder.
    settings.Write(kDataFolderKey, FolderOrProgramFolder(m_dataFolder));
    settings.Write(kPhraseFolderKey, FolderOrProgramFolder(m_phraseFolder));
}

#pragma once
// The phrase document's file handling shared by every data file kind: New, Open, Save, Save As, the
// save-changes question, the modified flag, the current phrase and the remembered folders. Dialogs and
// message boxes come from the window library through DocumentUi; the owner (the main dialog) learns of
// changes by posted kDocumentNotification messages.

#include "vocamint/PostedMessages.h"

#include <cstddef>
#include <optional>
#include <string>

// Why a file command could not do its work, for the window library to word and show.
enum class DocumentNotice {
    ReadOnly,        // the target file lacks the write permission
    OverMaximumSize, // the phrases do not fit the radio's memory
    SaveFailed,      // the file could not be written; the old one is kept
    OpenRefused,     // the file is no data file of ours; the document is kept
};

class DocumentUi {
public:
    virtual ~DocumentUi() = default;
    // "save changes to <title>?" with Yes, No and Cancel; returns kIdYes, kIdNo or kIdCancel.
    virtual int AskSaveChanges(const std::string& documentTitle) = 0;
    // The save dialog, proposing `fileName` in `folder`; nothing when cancelled.
    virtual std::optional<std::string> ChooseSavePath(const std::string& fileName,
                                                      const std::string& folder) = 0;
    // The open dialog for an existing file, starting in `folder`; nothing when cancelled.
    virtual std::optional<std::string> ChooseOpenPath(const std::string& folder) = 0;
    virtual void ShowNotice(DocumentNotice notice, const std::string& path) = 0;
};

// Where the remembered folders are kept between runs (the window library fills it from the settings file).
class LastFileSettings {
public:
    virtual ~LastFileSettings() = default;
    virtual std::string Read(const std::string& key) = 0;
    virtual void Write(const std::string& key, const std::string& value) = 0;
};

// The folder part of `path` (ending with '/') when that folder exists, otherwise the program's folder.
std::string FolderOrProgramFolder(const std::string& path);

class CDData {
public:
    enum class SaveResult { Saved, ReadOnly, OverCapacity, WriteFailed };
    static constexpr const char* kUntitled = "Untitled";
    static constexpr const char* kDataFolderKey = "CurrentDat";
    static constexpr const char* kPhraseFolderKey = "CurrentPhrase";

    virtual ~CDData() = default;

    virtual std::size_t GetDataSize() const = 0;
    virtual std::size_t GetCapacity() const = 0;
    // Reads the file into the document; a refused file changes nothing.
    virtual bool LoadFile(const std::string& path) = 0;
    virtual SaveResult SaveFile(const std::string& path) = 0;
    virtual void ClearPhrases() = 0;
    virtual void SetOwner(MessageTarget* owner) { m_owner = owner; }

    void SetUi(DocumentUi* ui) { m_ui = ui; }
    MessageTarget* GetOwner() const { return m_owner; }

    // The save flow: size check, the save dialog when the path is empty or `saveAs` is set, then the
    // write. `path` becomes the path used.
    bool DoSave(std::string& path, bool saveAs);
    // Asks whether to save a modified document; true when the caller may go on.
    bool SaveModified();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }
    const std::string& GetDataFolder() const { return m_dataFolder; }
    const std::string& GetPhraseFolder() const { return m_phraseFolder; }
    void SetPhraseFolder(const std::string& path) { m_phraseFolder = FolderOrProgramFolder(path); }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    int GetCurrentPhrase() const { return m_currentPhrase; }
    // True when the current phrase changed.
    bool SetCurrentPhrase(int index);

    void LoadLastFileSetting(LastFileSettings& settings);
    void SaveLastFileSetting(LastFileSettings& settings) const;
    void NotifyOwner(DocumentNotification what = kDocumentChanged);

private:
    void FileSaveWithDialog(bool saveAs);
    void ShowNotice(DocumentNotice notice, const std::string& path);

    DocumentUi* m_ui = nullptr;
    MessageTarget* m_owner = nullptr;
    std::string m_dataFolder;
    std::string m_phraseFolder;
    bool m_modified = false;
    std::string m_pathName;
    int m_currentPhrase = 0;
};

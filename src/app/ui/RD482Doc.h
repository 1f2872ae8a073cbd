#pragma once
// The document: the radio data image being edited and the image as it was last loaded or saved. It picks
// the file loaded at start-up (the command-line file, else the default file of the last used model), loads
// and saves project files, counts as modified while it has no path or the two images differ, and asks to
// save before its image is replaced or the program closes.
//
// Every command that replaces the image (Open, a recent file, New, closing) goes on only when the changes
// were saved or the user chose not to save them; a save that fails, or Save As cancelled, keeps everything
// as it was.

#include "image/RadioImage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CRecentFileList;

constexpr const char* kNoDocumentTitle = "<none>";
// The files the recent-file list keeps.
constexpr int kRecentFileCount = 4;

enum DocumentMessages : int {
    kMsgSaveChanges = 102, // File New, before the chosen model's file replaces unsaved changes
    kMsgSaveChangesTo = 33061,
    kMsgSwitchMobileOff = 114,
    kMsgFailedToOpenDocument = 61697,
    kMsgDefaultFileNotOverwritten = 34300, // Save As named a model's default file in the program folder
};

class CRD482Doc {
public:
    // Loads the command-line file when there is one, else the default file of the model the settings name.
    // The files the document is bound to go to the front of the recent-file list, when there is one.
    explicit CRD482Doc(const std::string& commandLineFile = std::string(),
                       CRecentFileList* recentFiles = nullptr);
    ~CRD482Doc();
    CRD482Doc(const CRD482Doc&) = delete;
    CRD482Doc& operator=(const CRD482Doc&) = delete;

    // Reads the file into the image; 1 when it loaded, else the reader's answer with the document as it was.
    int LoadImageFile(const std::string& path, bool addToRecentList);
    // Tries every default file in turn; 1 at the first that reads. The document's image is not changed.
    int FindAnyDefaultFile();

    // The title is the full path, or "<none>" for an empty name or "<none>" itself.
    void SetTitle(const std::string& name);
    bool IsModified() const;
    void SetModifiedFlag(bool flag) { m_bModified = flag; }

    // Binds the document to the file loaded at start-up.
    bool OnNewDocument();
    // A file from the command line or the recent-file list, after asking to save the current changes.
    bool OnOpenDocument(const std::string& path);
    // Asks to save changes; true when the caller may go on (saved, or No). Shows the mobile-radio warning.
    bool SaveModified();
    // Asks to save unsaved changes (no warning about the radio); true when the caller may replace the data.
    bool QuerySaveChanges() { return !IsModified() || AskToSaveChanges(); }

    // Opens entry `index` (0 first) of the recent-file list; a file that does not open leaves the list.
    void OpenRecentFile(int index);
    CRecentFileList* RecentFiles() const { return recentFiles_; }

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    // The image was replaced from outside (upload, conversion): it has no file any more.
    void DetachFromFile();

    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetTitle() const { return m_strTitle; }
    Byte* Image() { return m_pImage->data(); }

    std::unique_ptr<RadioImage> m_pImage;
    std::unique_ptr<RadioImage> m_pSavedImage;
    std::string m_strStartPath;
    // The last file chosen in the Open, Save As or Export dialog, each of which starts in its folder; at
    // first the program folder.
    std::string m_strLastPath;
    bool m_bStartFileLoaded = true;
    bool m_bCommandLineFileLoaded = false; // a default file named there loads as well, untitled
    int m_nSaveAsResult = 0;               // 1 Save As ended with OK, 2 cancelled

    // Reads a project file into an image (1 when read); a seam for read failures in tests.
    std::function<int(const std::string& path, Byte* image)> readProjectFile;
    // Told when the title changes, so the frame can show it.
    std::function<void()> titleChanged;
    // Told when the image changed through a document command (panes refresh, list panes go to their start).
    std::function<void()> imageReplaced;

private:
    void LoadStartFile(const std::string& commandLineFile);
    void LoadModelDefaultFile();
    void SetPathName(const std::string& path, bool addToRecentList);
    static void NormaliseGroups(Byte* image);
    void ApplyNarrowbandRuleAtSave();
    std::optional<std::string> ChooseSaveAsPath();
    bool SaveFile(const std::string& path);
    bool AskToSaveChanges();
    // Unsaved changes are saved first; File New goes on only when that worked or the user chose not to.
    bool SaveChangesBeforeNew();
    void WarnMobileRadioOff() const;
    void AfterCommand();

    CRecentFileList* recentFiles_;
    std::string m_strPathName;
    std::string m_strTitle = kNoDocumentTitle;
    // The image came from a shipped default file and has no file of its own yet.
    bool m_bFromDefaultFile = false;
    bool m_bModified = false;
};

// The path names one of the default files shipped in the program folder, which nothing may overwrite.
bool IsShippedDefaultFile(const std::string& path);

// The model's default file path the settings "Hardware" keys name, as start-up chooses it.
std::string StartupDefaultFileName();

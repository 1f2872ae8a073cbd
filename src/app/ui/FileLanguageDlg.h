#pragma once
// File > Language: the user picks a language file (XML) or the built-in English texts; OK loads the choice
// at once and keeps it in the settings for the next start. A file that cannot be loaded changes nothing:
// the user is told and the language in use stays.

#include "platform/ui/TableDialog.h"

#include <functional>
#include <memory>
#include <string>

struct PageTables;

enum FileLanguageControls : int {
    kIdcLanguageFileName = 2802,
    kIdcLanguageFileTitle = 3202,
    kIdcLanguageSelectFile = 2401,
    kIdcLanguageDefault = 2402,
};

// The folder the language file chooser opens in: the program's "language" folder until a file was chosen
// in this run, then that file's full path (the chooser opens in its folder).
extern std::string g_languageFolder;

// The chooser's own id, for the modal run.
constexpr int kLanguageFileDialogId = 6210;

// An open-file dialog for language files: it starts in g_languageFolder and remembers the chosen file there.
// The process's working directory is never changed.
class CLanguageFileDialog {
public:
    // filter: the Qt form, "Language XML file (*.xml)".
    explicit CLanguageFileDialog(const std::string& filter);

    int DoModal();
    const std::string& GetPathName() const { return path_; }

private:
    std::string filter_;
    std::function<bool()> mayReplace_;
    std::string path_;
};

// The chosen file's full path, or "" when the chooser was cancelled. "All files" is offered after the filter.
std::string BrowseLanguageFile(const std::string& filter);

const PageTables& FileLanguageTables();

class CFileLanguageDlg : public TableDialog {
public:
    static constexpr int kDialogId = 621;

    // Before a language is loaded, mayReplace (when given) asks to save the document's unsaved changes, which
    // the new language replaces; false keeps the dialog open and loads nothing.
    explicit CFileLanguageDlg(std::function<bool()> mayReplace = {}, QWidget* parent = nullptr);


protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;

private:
    void OnDefault();
    void OnSelectFile();
    void ShowChosenFile(const std::string& path);

    std::function<bool()> mayReplace_;
    std::string path_;
};

// The Language command's page: the dialog (the image copy goes back unchanged); on OK the document no longer
// belongs to its file, as after any replacement of the data from outside a file.
std::unique_ptr<TableDialog> CreateFileLanguageDlg(std::uint8_t* image, QWidget* parent);

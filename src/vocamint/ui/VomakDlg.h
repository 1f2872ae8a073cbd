#pragma once
// Vocamint's main window (dialog 171): the 17 phrases of the announcement document in a grid with Open,
// Play and Rec cells, the file commands as buttons, menu and accelerators, whole-phrase copy, cut, paste and
// delete, and the memory use in the status bar.
#include "vocamint/D482Data.h"
#include "vocamint/PostedMessages.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class COptimizeRulesDlg;
class CVSFlexGrid;
class QLabel;
class QProgressBar;
class QPushButton;

class CVomakDlg : public QDialog, public MessageTarget {
public:
    static constexpr int kDialogId = 171;
    static constexpr const char* kAppTitle = "Vocamint Editor";
    static constexpr const char* kSettingsSection = "Vomak";
    static constexpr const char* kClipboardMimeType = "application/x-vocamint-editor-phrases";
    enum Column { kColNumber, kColPath, kColSize, kColOpen, kColPlay, kColRec, kColumnCount };
    enum ControlId { kIdNew = 2401, kIdOpen = 2402, kIdSave = 2403, kIdHelp = 2404, kIdGrid = 1013 };

    explicit CVomakDlg(QWidget* parent = nullptr);
    ~CVomakDlg() override;

    // Refreshes title, grid and status bar from the document.
    void UpdateTitle();
    void OnUserMessage(unsigned message, std::intptr_t wParam) override;

    void OnNew() { m_doc.OnFileNew(); }
    void OnOpen() { m_doc.OnFileOpen(); }
    void OnSave() { m_doc.OnFileSave(); }
    void OnSaveAs() { m_doc.OnFileSaveAs(); }
    // Button 2404, Help (32865) and F1.
    void OnHelp();
    void SetHelpPath(std::string path) { m_helpPath = std::move(path); }
    void OnEditCopy(bool cut);
    void OnEditPaste();
    void OnEditDelete();
    bool CanPaste() const;
    // The Open, Play and Rec cells; false when the phrase was restored after a failed action.
    bool RunPhraseButton(int phrase, int column);

    CD482Data& Document() { return m_doc; }
    CVSFlexGrid& Grid() { return *m_grid; }
    COptimizeRulesDlg& Rules() { return *m_rules; }
    QLabel& StatusText() { return *m_statusText; }
    QProgressBar& Progress() { return *m_progress; }
    QPushButton* Button(int id) const;
    bool StatusIsRed() const { return m_overCapacity; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FileDialogs;
    class FolderSettings;

    void BuildControls();
    void BuildMenu();
    void PrepareGrid();
    void ConnectGridEvents();
    void SaveLayout();
    void OnGridMouseDown(bool& cancel);
    void SelectCurrentPhrase(int row);
    bool ImportWaveFile(int phrase);
    bool PlayPhrase(int phrase);
    bool RunRecordingDialog(int phrase);
    void ShowStatus(std::size_t dataSize);
    std::vector<int> SelectedNumbers() const;

    CD482Data m_doc;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    std::array<std::unique_ptr<CPhrase>, CD482Data::kPhraseCount> m_clipboardPhrases;
    std::string m_helpPath;
    bool m_cut = false;
    bool m_overCapacity = false;
    CVSFlexGrid* m_grid = nullptr;
    COptimizeRulesDlg* m_rules = nullptr;
    QLabel* m_statusText = nullptr;
    QProgressBar* m_progress = nullptr;
};

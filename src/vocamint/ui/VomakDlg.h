#pragma once
// Vocamint's main window (dialog 171): the 17 phrases of the announcement document in a grid with Open,
// Play and Rec cells, the file commands as buttons, menu and accelerators, whole-phrase copy, cut, paste,
// delete and drag-and-drop of rows, and the memory use in the status bar. Its controls come from its
// control table; buttons, menus and keys run the commands it registers (VomakCommands.h).
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/GridController.h"
#include "vocamint/D482Data.h"
#include "vocamint/PostedMessages.h"
#include "vocamint/VocamintStrings.h"
#include "vocamint/ui/VomakCommands.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class COptimizeRulesDlg;
class CVSFlexGrid;
struct PhraseGridSelection;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

class CVomakDlg : public TableDialog, public MessageTarget, private GridCellRules {
    using PhraseSlots = std::array<std::unique_ptr<CPhrase>, CD482Data::kPhraseCount>;

public:
    static constexpr int kDialogId = 171;
    static constexpr const char* kSettingsSection = "Vomak";
    static constexpr const char* kClipboardMimeType = "application/x-vocamint-editor-phrases";
    // The optimisation pane sits in the group box under its own dialog id.
    enum ControlId {
        kIdNew = 2401,
        kIdOpen = 2402,
        kIdSave = 2403,
        kIdHelp = 2404,
        kIdGrid = 1013,
        kIdRulesPane = 173,
    };
    enum EditCommand {
        kCmdEditCopy = kVomakCmdEditCopy,
        kCmdEditCut = kVomakCmdEditCut,
        kCmdEditPaste = kVomakCmdEditPaste,
        kCmdEditDelete = kVomakCmdEditDelete
    };
    static constexpr int kEditMenuId = 161;

    explicit CVomakDlg(QWidget* parent = nullptr);
    ~CVomakDlg() override;
    static std::span<const ControlRow> ControlTable();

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
    // Runs the command when it is enabled (the Edit commands only while the grid has the focus); false
    // when it did not run.
    bool RunCommand(int command);
    const CommandRegistry& Commands() const { return m_commands; }
    void OnEditCopy(bool cut);
    void OnEditPaste();
    void DeleteSelection();
    // Places the phrases of the source list from the target row on (a move clears the phrases whose copies
    // were placed); nothing for a fixed target row. The source list is emptied. True when phrases were
    // placed.
    bool PastePhrases(int targetRow, bool move);
    bool CanPaste() const;
    // The Open, Play and Rec cells; false when no action ran. A failed action restores the phrase.
    bool RunPhraseButton(int phrase, int column);
    // The grid's Edit menu (161) at a screen point, or at the current cell for (-1, -1).
    void OnContextMenu(int x, int y);

    CD482Data& Document() { return m_doc; }
    CVSFlexGrid& Grid() { return *m_grid; }
    COptimizeRulesDlg& Rules() { return *m_rules; }
    QLabel& StatusText() { return *m_statusText; }
    QProgressBar& Progress() { return *m_progress; }
    QPushButton* Button(int id);
    bool StatusIsRed() const { return m_overCapacity; }

    // OK and Cancel (Escape, the close box, Exit) close the window only when the document agrees.
    using TableDialog::accept;
    using TableDialog::reject;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void OnHelpInfo() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FileDialogs;
    class FolderSettings;

    void BuildControls();
    void RegisterCommands();
    void BuildMenu();
    void PrepareGrid();
    void ConnectGridEvents();
    void SaveLayout();
    void OnGridMouseDown(int button, bool& cancel);
    void SelectUnderMouse(int row, int column, bool& cancel);
    void SelectRows(int firstRow, int lastRow, int currentColumn);
    void OnDragStarted();
    void OnDrop();
    void SelectCurrentPhrase(int row);

    // The cells' rules: the grid frame runs the column actions on them (Choose makes the row's phrase
    // current, Popup runs the column's phrase action). No cell takes an editor or a pasted text: whole
    // phrases are copied and pasted by the Edit commands.
    bool IsCellEditable(int /*row*/, int /*column*/) const override { return false; }
    void CommitEdit(int /*row*/, int /*column*/) override {}
    void ChooseCell(int row, int column) override;
    bool OpenPopup(int row, int column) override;
    bool OnCellKey(int row, int column, int key) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int /*row*/, int /*column*/, const std::string& /*text*/) override {}
    int PhraseAt(int row) const;
    PhraseGridSelection GridSelection() const;
    bool PlaceSourcePhrases(int targetRow, bool move, const PhraseSlots& phraseSlots);
    std::array<CPhrase*, CD482Data::kPhraseCount> DocumentPhrases();
    bool ImportWaveFile(int phrase);
    bool PlayPhrase(int phrase);
    bool RunRecordingDialog(int phrase);
    bool TakeOpenedPhrase(int phrase);
    void ShowStatus(std::size_t dataSize);

    CD482Data m_doc;
    CommandRegistry m_commands;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    // Slot i holds the copy of phrase i taken by the last Copy or Cut; a drag keeps its own, so a drag
    // never changes what Paste gives.
    PhraseSlots m_clipboardPhrases;
    PhraseSlots m_dragPhrases;
    // The phrase numbers being pasted or dragged.
    std::vector<int> m_sources;
    std::string m_helpPath;
    bool m_cut = false;
    // The top-left cell selected every cell: a Delete then spans column 0 past the path column and clears
    // nothing.
    bool m_allColumnsSelected = false;
    QMenu* m_editMenu = nullptr;
    bool m_overCapacity = false;
    CVSFlexGrid* m_grid = nullptr;
    GridController* m_controller = nullptr; // a child of the grid
    COptimizeRulesDlg* m_rules = nullptr;
    QLabel* m_statusText = nullptr;
    QProgressBar* m_progress = nullptr;
};

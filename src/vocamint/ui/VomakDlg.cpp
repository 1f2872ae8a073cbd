#include "vocamint/ui/VomakDlg.h"

#include "vocamint/ui/OptimizeRulesDlg.h"
#include "vocamint/ui/PhraseIcons.h"
#include "vocamint/ui/RecordingDlg.h"
#include "vocamint/ui/VomakHelp.h"

#include "common/ui/FileDialogRun.h"
#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/GridSupport.h"
#include "vocamint/PhraseGrid.h"
#include "vocamint/PhraseList.h"
#include "vocamint/SizeText.h"
#include "vocamint/VocamintStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr int kVomakDlgFixedRows = kPhraseGridFixedRows;

// An action first selects its cell; a button cell acts as it is pressed, and a press on the path of a
// selected row drags the selection. Enter and Space never reach the grid, whose search would take a space
// as the start of a row's text.
constexpr GridFrame kPhraseGridFrame{.firstRow = kVomakDlgFixedRows,
                                     .lastRow = CD482Data::kPhraseCount + kVomakDlgFixedRows - 1,
                                     .actionInputsAlwaysTaken = true,
                                     .actionSelectsCell = true,
                                     .clickOnPress = true,
                                     .rowDrag = {.column = kPhraseColPath}};

// The system clipboard carries the phrase numbers only, under a type of ours.
bool CopyPhraseTextToClipboard(const std::string& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    auto* data = new QMimeData;
    data->setData(CVomakDlg::kClipboardMimeType, QByteArray::fromStdString(text));
    clipboard->setMimeData(data);
    return true;
}

std::string GetPhraseClipboardText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr ? data->data(CVomakDlg::kClipboardMimeType).toStdString() : std::string();
}

// The progress bar spans half the capacity in steps of two bytes.
constexpr int kProgressMaximum = int(CD482Data::kCapacity / 2);
constexpr const char* kVomakDlgWaveFilter = "Sounds (*.wav)";
constexpr const char* kDataFilter = "RD482 Announcement Files (*.D482)";
constexpr const char* kStatusNormalStyle = "color: rgb(1,1,1);";
constexpr const char* kStatusOverStyle = "color: rgb(255,0,0);";
constexpr const char* kProgressOverStyle = "QProgressBar { background-color: rgb(255,0,0); }";

// Dialog 171 as its template has it; the optimisation pane (dialog 173) fills the group box.
const ControlRow kMainControls[] = {
    {CVomakDlg::kIdNew, ControlKind::PushButton, "New", 0, 0, kNoGroup},
    {CVomakDlg::kIdOpen, ControlKind::PushButton, "Open", 0, 1, kNoGroup},
    {CVomakDlg::kIdSave, ControlKind::PushButton, "Save", 0, 2, kNoGroup},
    {CVomakDlg::kIdHelp, ControlKind::PushButton, "Help", 0, 3, kNoGroup},
    {kStaticControlId, ControlKind::GroupBox, " Optimize Option ", 1, 0, kNoGroup},
    {CVomakDlg::kIdRulesPane, ControlKind::Custom, "", 0, 0, kStaticControlId},
    {CVomakDlg::kIdGrid, ControlKind::Grid, "", 2, 0, kNoGroup},
};

// The buttons and the commands they run.
constexpr struct {
    int button;
    int command;
} kButtonCommands[] = {
    {CVomakDlg::kIdNew, kVomakCmdFileNew},
    {CVomakDlg::kIdOpen, kVomakCmdFileOpen},
    {CVomakDlg::kIdSave, kVomakCmdFileSave},
    {CVomakDlg::kIdHelp, kVomakCmdHelp},
};

// The pane needs the document, which the window builds after its controls: the pane's row gets a frame
// that takes the pane once the document exists.
QWidget* MakePaneFrame(const ControlRow& row)
{
    if (row.id != CVomakDlg::kIdRulesPane)
        return nullptr;
    auto* frame = new QWidget;
    (new QVBoxLayout(frame))->setContentsMargins(0, 0, 0, 0);
    return frame;
}

std::string NoticeText(DocumentNotice notice)
{
    switch (notice) {
    case DocumentNotice::ReadOnly:
        return LoadLanguageString(kStrReadOnlyFile);
    case DocumentNotice::OverMaximumSize:
        return "Over Maximum Size";
    case DocumentNotice::SaveFailed:
        return "The file could not be saved; the previous file is kept:\n";
    case DocumentNotice::OpenRefused:
        return "The file is not an announcement data file:\n";
    }
    return "";
}

// The name takes the place of the text's "%s": a language text is never read as a format.
std::string SaveChangesQuestion(const std::string& documentTitle)
{
    std::string text = LoadLanguageString(kStrSaveChanges);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, documentTitle);
    return text;
}

} // namespace

// The document's dialogs: the platform's file dialogs and message boxes over the main window.
class CVomakDlg::FileDialogs : public DocumentUi {
public:
    explicit FileDialogs(QWidget& owner) : m_owner(owner) {}

    int AskSaveChanges(const std::string& documentTitle) override
    {
        return RunMessageBox(&m_owner, kStrSaveChanges, SaveChangesQuestion(documentTitle), kVocamintAppTitle,
                             kMbYesNoCancel | kMbIconQuestion);
    }

    std::optional<std::string> ChooseSavePath(const std::string& fileName, const std::string& folder) override
    {
        const QString path = QFileDialog::getSaveFileName(
            &m_owner, QString(), QString::fromStdString(folder + fileName), kDataFilter);
        if (path.isEmpty())
            return std::nullopt;
        return path.endsWith(".D482", Qt::CaseInsensitive) ? path.toStdString()
                                                           : path.toStdString() + ".D482";
    }

    std::optional<std::string> ChooseOpenPath(const std::string& folder) override
    {
        const QString path =
            QFileDialog::getOpenFileName(&m_owner, QString(), QString::fromStdString(folder), kDataFilter);
        return path.isEmpty() ? std::nullopt : std::optional(path.toStdString());
    }

    void ShowNotice(DocumentNotice notice, const std::string& path) override
    {
        const std::string text =
            notice == DocumentNotice::OverMaximumSize ? NoticeText(notice) : NoticeText(notice) + path;
        RunMessageBox(&m_owner, notice == DocumentNotice::ReadOnly ? kStrReadOnlyFile : 0, text,
                      kVocamintAppTitle, kMbOk | kMbIconError);
    }

private:
    QWidget& m_owner;
};

// The remembered folders, in section "Vomak" of the settings file.
class CVomakDlg::FolderSettings : public LastFileSettings {
public:
    std::string Read(const std::string& key) override { return ReadProfileString(kSettingsSection, key, ""); }
    void Write(const std::string& key, const std::string& value) override
    {
        WriteProfileString(kSettingsSection, key, value);
    }
};

CVomakDlg::CVomakDlg(QWidget* parent)
    : TableDialog(kDialogId, kMainControls, EnterKey::NeverCloses, &MakePaneFrame, parent),
      m_fileDialogs(std::make_unique<FileDialogs>(*this)), m_helpPath(VocamintHelpPath())
{
    for (auto* phraseSlots : {&m_clipboardPhrases, &m_dragPhrases})
        for (auto& phrase : *phraseSlots)
            phrase = std::make_unique<CPhrase>();
    m_doc.SetOwner(this);
    m_doc.SetUi(m_fileDialogs.get());
    BuildControls();
    RegisterCommands();
    BuildMenu();
    PrepareGrid();
    ConnectGridEvents();
    LoadGridColumnWidths(*m_grid, kSettingsSection);
    m_rules->LoadSettings();
    FolderSettings settings;
    m_doc.LoadLastFileSetting(settings);
    UpdateTitle();
}

CVomakDlg::~CVomakDlg()
{
    SaveLayout();
}

std::span<const ControlRow> CVomakDlg::ControlTable()
{
    return kMainControls;
}

void CVomakDlg::BuildControls()
{
    setFont(QFont("Courier New", 9));
    // Only the window's margins frame the controls, which the status bar below them shares.
    Controls().layout()->setContentsMargins(0, 0, 0, 0);
    // The buttons act on a click or Space only: Enter never presses them.
    for (const auto& row : kButtonCommands)
        Button(row.button)->setAutoDefault(false);
    m_rules = new COptimizeRulesDlg(m_doc);
    Controls().GetWidget(kIdRulesPane)->layout()->addWidget(m_rules);
    m_grid = Controls().GetGrid(kIdGrid);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_progress = new QProgressBar(statusBar);
    m_progress->setRange(0, kProgressMaximum);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(416);
    m_statusText = new QLabel(statusBar);
    m_statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->addWidget(m_progress, 1);
    statusBar->addWidget(m_statusText, 1);
    layout()->addWidget(statusBar);
    resize(720, 560);
}

void CVomakDlg::RegisterCommands()
{
    m_commands.Register(kVomakCmdFileNew, [this] { OnNew(); });
    m_commands.Register(kVomakCmdFileOpen, [this] { OnOpen(); });
    m_commands.Register(kVomakCmdFileSave, [this] { OnSave(); });
    m_commands.Register(kVomakCmdFileSaveAs, [this] { OnSaveAs(); });
    m_commands.Register(kVomakCmdAppExit, [this] { reject(); });
    m_commands.Register(kVomakCmdHelp, [this] { OnHelp(); });
    // The Edit commands act on the grid's selection, so only while the grid has the focus; Paste also
    // needs phrases on the clipboard.
    const auto onGrid = [this] { return m_grid->hasFocus(); };
    m_commands.Register(kVomakCmdEditCopy, [this] { OnEditCopy(false); }, onGrid);
    m_commands.Register(kVomakCmdEditCut, [this] { OnEditCopy(true); }, onGrid);
    m_commands.Register(kVomakCmdEditPaste, [this] { OnEditPaste(); }, [this] {
        return m_grid->hasFocus() && CanPaste();
    });
    m_commands.Register(kVomakCmdEditDelete, [this] { DeleteSelection(); }, onGrid);
}

bool CVomakDlg::RunCommand(int command)
{
    return m_commands.Run(command);
}

void CVomakDlg::OnCommand(int controlId, ControlEvent event)
{
    for (const auto& row : kButtonCommands)
        if (row.button == controlId && event == ControlEvent::Clicked)
            RunCommand(row.command);
}

void CVomakDlg::OnHelpInfo()
{
    RunCommand(kVomakCmdHelp);
}

// Every menu item carries its command id; a menu shows which of its commands can run as it opens.
void CVomakDlg::BuildMenu()
{
    const auto fill = [this](QMenu& menu, std::span<const int> commands) {
        for (int command : commands) {
            if (command == 0)
                menu.addSeparator();
            else
                menu.addAction(QString::fromUtf8(VomakCommandText(command)))->setData(command);
        }
        connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { m_commands.ApplyStates(&menu); });
        connect(&menu, &QMenu::triggered, this,
                [this](QAction* action) { RunCommand(action->data().toInt()); });
    };
    auto* menuBar = new QMenuBar(this);
    layout()->setMenuBar(menuBar);
    for (const VomakMenu& menu : VomakMenuBar())
        fill(*menuBar->addMenu(QString::fromUtf8(menu.title)), menu.commands);
    m_editMenu = new QMenu("&Edit", this);
    fill(*m_editMenu, VomakEditMenu());

    for (const VomakAccelerator& accelerator : VomakAccelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromUtf8(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, command = accelerator.command] { RunCommand(command); });
        addAction(action);
    }
}

void CVomakDlg::PrepareGrid()
{
    m_grid->SetCols(kPhraseColumnCount);
    m_grid->SetFixedRows(kVomakDlgFixedRows);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(CD482Data::kPhraseCount + kVomakDlgFixedRows);
    m_controller = new GridController(*m_grid, PhraseGridColumnTable, kPhraseGridFrame, *this);
    m_controller->LayOutColumns(kVomakDlgFixedRows);
    for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
        m_grid->SetTextMatrix(phrase + kVomakDlgFixedRows, kPhraseColNumber, std::to_string(phrase));
    const int lastRow = m_grid->Rows() - 1;
    QStyle* look = style();
    m_grid->SetCellRangePicture(kVomakDlgFixedRows, kPhraseColOpen, lastRow, kPhraseColOpen,
                                look->standardIcon(QStyle::SP_DialogOpenButton).pixmap(16));
    m_grid->SetCellRangePicture(kVomakDlgFixedRows, kPhraseColPlay, lastRow, kPhraseColPlay,
                                look->standardIcon(QStyle::SP_MediaPlay).pixmap(16));
    m_grid->SetCellRangePicture(kVomakDlgFixedRows, kPhraseColRec, lastRow, kPhraseColRec,
                                PhraseActionIcon(kIconRecord).pixmap(16));
    m_grid->SetEditable(0);
    // Copy, Cut, Delete and a drag take the rows between the first and the last selected one.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->SetOLEDropMode(1);
    m_grid->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_grid->SetRow(kVomakDlgFixedRows);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
}

void CVomakDlg::ConnectGridEvents()
{
    m_grid->events.beforeMouseDown = [this](int button, int, bool& cancel) {
        OnGridMouseDown(button, cancel);
    };
    m_grid->events.rowColChange = [this] {
        SelectCurrentPhrase(m_grid->Row());
        UpdateTitle();
    };
    m_grid->events.selChange = [this] { m_allColumnsSelected = false; };
    m_grid->events.startDrag = [this](int&) { OnDragStarted(); };
    m_grid->events.dragDrop = [this](int&) { OnDrop(); };
    m_grid->events.completeDrag = [this](int&) { m_sources.clear(); };
}

void CVomakDlg::SelectCurrentPhrase(int row)
{
    if (row - kVomakDlgFixedRows >= 0 && m_doc.SetCurrentPhrase(row - kVomakDlgFixedRows))
        m_doc.NotifyOwner(kDocumentChanged);
}

// The phrase number shown in the row's number cell; -1 for the head row.
int CVomakDlg::PhraseAt(int row) const
{
    const std::string text = m_grid->TextMatrix(row, kPhraseColNumber);
    int phrase = -1;
    if (row < kVomakDlgFixedRows ||
        std::from_chars(text.data(), text.data() + text.size(), phrase).ec != std::errc())
        return -1;
    return phrase;
}

// A press on the grid, before the grid acts on it: the grid frame runs a button cell; otherwise the press
// selects (the path of a selected row drags the selection, as the frame's drag handle). A press that
// closes an open list of the optimisation pane does nothing else.
void CVomakDlg::OnGridMouseDown(int button, bool& cancel)
{
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    if (row < 0 || col < 0 || m_rules->IsComboDropped())
        return;
    cancel = m_controller->Press(button);
    if (!cancel)
        SelectUnderMouse(row, col, cancel);
}

// A press outside the selection selects the row as the grid does on its own; the top-left cell selects every
// cell. The row pressed holds the current phrase (none for the head row).
void CVomakDlg::SelectUnderMouse(int row, int column, bool& cancel)
{
    if (row < kVomakDlgFixedRows && column == 0) {
        SelectRows(kVomakDlgFixedRows, m_grid->Rows() - 1, 0);
        m_allColumnsSelected = true;
        cancel = true;
    }
    if (m_doc.SetCurrentPhrase(row - kVomakDlgFixedRows))
        m_doc.NotifyOwner(kDocumentChanged);
}

void CVomakDlg::SelectRows(int firstRow, int lastRow, int currentColumn)
{
    for (int row = kVomakDlgFixedRows; row < m_grid->Rows(); ++row)
        m_grid->SetIsSelected(row, row >= firstRow && row <= lastRow);
    m_grid->SetRow(firstRow);
    m_grid->SetCol(currentColumn);
}

bool CVomakDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool onGrid = watched == m_grid || watched == m_grid->viewport();
    if (onGrid && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard)
            OnContextMenu(-1, -1);
        else
            OnContextMenu(request->globalPos().x(), request->globalPos().y());
        return true;
    }
    return TableDialog::eventFilter(watched, event);
}

// --- The cells' rules -----------------------------------------------------------------------------------

void CVomakDlg::ChooseCell(int row, int /*column*/)
{
    if (m_doc.SetCurrentPhrase(PhraseAt(row)))
        m_doc.NotifyOwner(kDocumentChanged);
}

// A button cell's phrase action; the phrase becomes current when it ran.
bool CVomakDlg::OpenPopup(int row, int column)
{
    if (!RunPhraseButton(PhraseAt(row), column))
        return false;
    ChooseCell(row, column);
    return true;
}

// Delete and F2 never reach the grid.
bool CVomakDlg::OnCellKey(int /*row*/, int /*column*/, int key)
{
    return key == Qt::Key_Delete || key == Qt::Key_F2;
}

std::string CVomakDlg::CopyText(int row, int column)
{
    return m_grid->TextMatrix(row, column);
}

bool CVomakDlg::RunPhraseButton(int phrase, int column)
{
    CPhrase* target = m_doc.GetPhrase(phrase);
    const bool hasAction = column == kPhraseColOpen || column == kPhraseColPlay || column == kPhraseColRec;
    if (target != nullptr && hasAction) {
        // A failed action leaves the phrase as it was before the click.
        CPhrase before;
        before.CopyFrom(*target);
        m_rules->ApplyToPhrase(phrase);
        bool done = false;
        if (column == kPhraseColOpen)
            done = ImportWaveFile(phrase);
        else if (column == kPhraseColPlay)
            done = PlayPhrase(phrase);
        else
            done = RunRecordingDialog(phrase);
        if (!done) {
            target->CopyFrom(before);
            UpdateTitle();
        }
    }
    m_grid->setFocus();
    return target != nullptr && hasAction;
}

bool CVomakDlg::ImportWaveFile(int phrase)
{
    const std::optional<std::string> path =
        RunFileDialog({kFileOpenDialogId, false, {}, kVomakDlgWaveFilter, m_doc.GetPhraseFolder(), {}});
    if (!path)
        return false;
    if (!m_doc.GetPhrase(phrase)->LoadWaveFile(*path, true)) {
        RunMessageBox(this, kStrWavFormatError, LoadLanguageString(kStrWavFormatError), kVocamintAppTitle,
                      kMbOk | kMbIconError);
        return false;
    }
    m_doc.SetPhraseFolder(*path);
    return TakeOpenedPhrase(phrase);
}

bool CVomakDlg::RunRecordingDialog(int phrase)
{
    CRecordingDlg recording(m_doc.GetPhraseFolder(), this);
    if (recording.DoModal() != CRecordingDlg::kRecordingSaved)
        return false;
    m_doc.SetPhraseFolder(recording.GetFilePath());
    if (!m_doc.GetPhrase(phrase)->LoadWaveFile(recording.GetFilePath(), true))
        return false;
    return TakeOpenedPhrase(phrase);
}

// A phrase opened from a file takes the pane's settings at once and changes the document. Opening needs no
// sound device: the phrase is heard with its Play cell.
bool CVomakDlg::TakeOpenedPhrase(int phrase)
{
    m_doc.GetPhrase(phrase)->ApplyOptimizers();
    m_doc.SetModified();
    return true;
}

bool CVomakDlg::PlayPhrase(int phrase)
{
    CPhrase& target = *m_doc.GetPhrase(phrase);
    if (target.ReloadSource())
        target.ApplyOptimizers();
    if (!target.StartPlayback())
        return false;
    m_doc.SetModified();
    return true;
}

void CVomakDlg::OnHelp()
{
    ShowVocamintHelp(this, m_helpPath);
}

// --- Whole phrases ----------------------------------------------------------------------------------------

std::array<CPhrase*, CD482Data::kPhraseCount> CVomakDlg::DocumentPhrases()
{
    std::array<CPhrase*, CD482Data::kPhraseCount> phrases{};
    for (int i = 0; i < CD482Data::kPhraseCount; ++i)
        phrases[std::size_t(i)] = m_doc.GetPhrase(i);
    return phrases;
}

// The selected rows from the first to the last (the current row when none is), over the current column or,
// after the top-left cell was pressed, over every column.
PhraseGridSelection CVomakDlg::GridSelection() const
{
    const int count = m_grid->SelectedRows();
    const int first = count > 0 ? m_grid->SelectedRow(0) : m_grid->Row();
    const int last = count > 0 ? m_grid->SelectedRow(count - 1) : m_grid->Row();
    if (m_allColumnsSelected)
        return {first, 0, last, kPhraseColumnCount - 1};
    return {first, m_grid->Col(), last, m_grid->Col()};
}

void CVomakDlg::OnEditCopy(bool cut)
{
    const std::vector<int> numbers =
        SelectedPhraseNumbers(GridSelection(), kVomakDlgFixedRows, m_grid->Rows());
    if (numbers.empty())
        return;
    m_cut = cut;
    for (int number : numbers)
        if (const CPhrase* phrase = m_doc.GetPhrase(number))
            m_clipboardPhrases[std::size_t(number)]->CopyFrom(*phrase);
    CopyPhraseTextToClipboard(MakePhraseClipboardText(numbers));
}

bool CVomakDlg::CanPaste() const
{
    return !GetPhraseClipboardText().empty();
}

void CVomakDlg::OnEditPaste()
{
    m_sources = ParsePhraseClipboardText(GetPhraseClipboardText());
    // A cut pastes once: the next paste copies. A paste that placed nothing keeps the cut for the next one.
    if (PastePhrases(m_grid->Row(), m_cut))
        m_cut = false;
    m_doc.NotifyOwner(kPhrasesPasted);
}

bool CVomakDlg::PastePhrases(int targetRow, bool move)
{
    if (!PlaceSourcePhrases(targetRow, move, m_clipboardPhrases))
        return false;
    if (move)
        QApplication::clipboard()->clear();
    return true;
}

bool CVomakDlg::PlaceSourcePhrases(int targetRow, bool move, const PhraseSlots& phraseSlots)
{
    const std::vector<int> sources = std::exchange(m_sources, {});
    if (targetRow < kVomakDlgFixedRows || sources.empty())
        return false;
    std::array<CPhrase*, CD482Data::kPhraseCount> from{};
    for (std::size_t i = 0; i < phraseSlots.size(); ++i)
        from[i] = phraseSlots[i].get();
    m_grid->SetRedraw(false);
    const bool placed =
        ::PastePhrases(DocumentPhrases(), from, sources, targetRow - kVomakDlgFixedRows, move);
    if (placed)
        m_doc.SetModified();
    m_grid->SetRedraw(true);
    return placed;
}

// A drag takes the selected rows' phrases as they are when it starts.
void CVomakDlg::OnDragStarted()
{
    m_sources.clear();
    for (int n = 0; n < m_grid->SelectedRows(); ++n) {
        const int number = m_grid->SelectedRow(n) - kVomakDlgFixedRows;
        if (const CPhrase* phrase = m_doc.GetPhrase(number)) {
            m_sources.push_back(number);
            m_dragPhrases[std::size_t(number)]->CopyFrom(*phrase);
        }
    }
}

// Dropped rows move to the row under the mouse.
void CVomakDlg::OnDrop()
{
    PlaceSourcePhrases(m_grid->MouseRow(), true, m_dragPhrases);
    m_doc.NotifyOwner(kPhrasesPasted);
}

void CVomakDlg::DeleteSelection()
{
    const PhraseGridSelection selection = GridSelection();
    if (DeleteSelectedPhrases(DocumentPhrases(), selection, selection.row2 - selection.row1 + 1,
                              kVomakDlgFixedRows))
        m_doc.SetModified();
    UpdateTitle();
}

void CVomakDlg::OnContextMenu(int x, int y)
{
    m_grid->setFocus();
    m_commands.ApplyStates(m_editMenu);
    TrackGridContextMenu({m_editMenu, this, x, y, kEditMenuId}, *m_grid);
}

void CVomakDlg::UpdateTitle()
{
    const std::string path = m_doc.GetPathName().empty() ? CDData::kUntitled : m_doc.GetPathName();
    setWindowTitle(QString::fromStdString(path + " - " + kVocamintAppTitle));
    m_grid->SetRedraw(false);
    for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase) {
        const CPhrase& data = *m_doc.GetPhrase(phrase);
        m_grid->SetTextMatrix(phrase + kVomakDlgFixedRows, kPhraseColPath, data.GetName());
        m_grid->SetTextMatrix(phrase + kVomakDlgFixedRows, kPhraseColSize,
                              FormatPhraseSizeText(data.GetWaveSize()));
    }
    m_grid->SetRows(CD482Data::kPhraseCount + kVomakDlgFixedRows);
    m_grid->SetRedraw(true);
    if (const CPhrase* current = m_doc.GetPhrase(m_doc.GetCurrentPhrase()); current && !current->IsEmpty())
        m_rules->ShowChain(current->GetChain());
    ShowStatus(m_doc.GetDataSize());
}

void CVomakDlg::ShowStatus(std::size_t dataSize)
{
    m_statusText->setText(QString::fromStdString(FormatDataSizeText(dataSize, m_doc.GetCapacity())));
    m_progress->setValue(int(std::min<std::size_t>(dataSize / 2, kProgressMaximum)));
    m_overCapacity = dataSize > m_doc.GetCapacity();
    m_statusText->setStyleSheet(m_overCapacity ? kStatusOverStyle : kStatusNormalStyle);
    m_progress->setStyleSheet(m_overCapacity ? kProgressOverStyle : "");
}

void CVomakDlg::OnUserMessage(unsigned message, std::intptr_t wParam)
{
    if (message == kDocumentNotification && wParam == kDocumentRenewed)
        m_rules->LoadSettings();
    if (message == kDocumentNotification && wParam == kPhrasesPasted)
        m_grid->SetRow(m_doc.GetCurrentPhrase() + kVomakDlgFixedRows);
    if (message == kDocumentNotification || message == kPhraseChanged)
        UpdateTitle();
}

QPushButton* CVomakDlg::Button(int id)
{
    return qobject_cast<QPushButton*>(Controls().GetWidget(id));
}

void CVomakDlg::OnOK()
{
    if (m_doc.SaveModified())
        EndDialog(kIdOk);
}

void CVomakDlg::OnCancel()
{
    if (m_doc.SaveModified())
        EndDialog(kIdCancel);
}

void CVomakDlg::SaveLayout()
{
    SaveGridColumnWidths(*m_grid, kSettingsSection);
    FolderSettings settings;
    m_doc.SaveLastFileSetting(settings);
}

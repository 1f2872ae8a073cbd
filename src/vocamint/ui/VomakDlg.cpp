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
#include "vocamint/PhraseList.h"
#include "vocamint/SizeText.h"
#include "vocamint/VocamintStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

constexpr int kFixedRows = 1;

// The inputs a cell acts on, in the order of a column's actions.
enum CellInput { kInputSpace, kInputDoubleClick, kInputEnter, kInputClick, kInputCount };

struct GridColumn {
    const char* head;
    int twips;
    int actions[kInputCount];
};

constexpr int kPass = CVomakDlg::kActionPassOn;
constexpr int kMake = CVomakDlg::kActionMakeCurrent;
constexpr int kRun = CVomakDlg::kActionRunPhrase;
// clang-format off
constexpr GridColumn kColumns[] = {
    //                    Space  Double Enter  Click
    {"No.",        480, {kMake, kMake, kMake, kPass}},
    {"File Path", 5820, {kMake, kMake, kMake, kPass}},
    {"Size",       960, {kMake, kMake, kMake, kPass}},
    {"Open",       540, {kRun,  kMake, kRun,  kRun}},
    {"Play",       540, {kRun,  kMake, kRun,  kRun}},
    {"Rec",        540, {kRun,  kMake, kRun,  kRun}},
};
// clang-format on
static_assert(std::size(kColumns) == CVomakDlg::kColumnCount);

int ColumnAction(int column, CellInput input)
{
    return column >= 0 && column < CVomakDlg::kColumnCount ? kColumns[column].actions[input] : kPass;
}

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
constexpr const char* kWaveFilter = "Sounds (*.wav)";
constexpr const char* kDataFilter = "RD482 Announcement Files (*.D482)";
constexpr const char* kStatusNormalStyle = "color: rgb(1,1,1);";
constexpr const char* kStatusOverStyle = "color: rgb(255,0,0);";
constexpr const char* kProgressOverStyle = "QProgressBar { background-color: rgb(255,0,0); }";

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

} // namespace

// The document's dialogs: the platform's file dialogs and message boxes over the main window.
class CVomakDlg::FileDialogs : public DocumentUi {
public:
    explicit FileDialogs(QWidget& owner) : m_owner(owner) {}

    int AskSaveChanges(const std::string& documentTitle) override
    {
        return RunMessageBox(&m_owner, 0, "Save changes to " + documentTitle + "?", kAppTitle,
                             kMbYesNoCancel | kMbIconWarning);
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
        RunMessageBox(&m_owner, notice == DocumentNotice::ReadOnly ? kStrReadOnlyFile : 0, text, kAppTitle,
                      kMbOk | kMbIconError);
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
    : QDialog(parent), m_fileDialogs(std::make_unique<FileDialogs>(*this)), m_helpPath(VocamintHelpPath())
{
    for (auto* phraseSlots : {&m_clipboardPhrases, &m_dragPhrases})
        for (auto& phrase : *phraseSlots)
            phrase = std::make_unique<CPhrase>();
    m_doc.SetOwner(this);
    m_doc.SetUi(m_fileDialogs.get());
    BuildControls();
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

void CVomakDlg::BuildControls()
{
    setFont(QFont("Courier New", 9));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
        void (CVomakDlg::*command)();
    } buttonRows[] = {{kIdNew, "New", &CVomakDlg::OnNew},
                      {kIdOpen, "Open", &CVomakDlg::OnOpen},
                      {kIdSave, "Save", &CVomakDlg::OnSave},
                      {kIdHelp, "Help", &CVomakDlg::OnHelp}};
    for (const auto& row : buttonRows) {
        auto* button = new QPushButton(row.text, this);
        button->setObjectName(QString::number(row.id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, command = row.command] { (this->*command)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* options = new QGroupBox(" Optimize Option ", this);
    auto* optionsLayout = new QVBoxLayout(options);
    m_rules = new COptimizeRulesDlg(m_doc, options);
    optionsLayout->addWidget(m_rules);
    layout->addWidget(options);

    m_grid = new CVSFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    layout->addWidget(m_grid, 1);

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
    layout->addWidget(statusBar);
    resize(720, 560);
}

void CVomakDlg::BuildMenu()
{
    auto* menuBar = new QMenuBar(this);
    layout()->setMenuBar(menuBar);
    QMenu* file = menuBar->addMenu("&File");
    file->addAction("&New", QKeySequence("Ctrl+N"), this, &CVomakDlg::OnNew);
    file->addAction("&Open...", QKeySequence("Ctrl+O"), this, &CVomakDlg::OnOpen);
    file->addAction("&Save", QKeySequence("Ctrl+S"), this, &CVomakDlg::OnSave);
    file->addAction("Save &As...", this, &CVomakDlg::OnSaveAs);
    file->addSeparator();
    file->addAction("E&xit", this, &CVomakDlg::reject);
    QMenu* help = menuBar->addMenu("&Help");
    help->addAction("&Help", this, &CVomakDlg::OnHelp);

    // The grid's context menu; the third item (Paste) is greyed while the clipboard holds no phrases.
    const struct {
        const char* text;
        int command;
    } editItems[] = {{"Cu&t\tCtrl+X", kCmdEditCut},
                     {"&Copy\tCtrl+C", kCmdEditCopy},
                     {"&Paste\tCtrl+V", kCmdEditPaste},
                     {"&Delete\tDel", kCmdEditDelete}};
    m_editMenu = new QMenu("&Edit", this);
    for (const auto& item : editItems)
        m_editMenu->addAction(item.text)->setData(item.command);
    connect(m_editMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnEditCommand(action->data().toInt()); });

    const struct {
        const char* keys;
        int command;
    } editAccelerators[] = {
        {"Ctrl+C", kCmdEditCopy},   {"Ctrl+Ins", kCmdEditCopy}, {"Ctrl+X", kCmdEditCut},
        {"Shift+Del", kCmdEditCut}, {"Ctrl+V", kCmdEditPaste},  {"Shift+Ins", kCmdEditPaste},
        {"Del", kCmdEditDelete},
    };
    for (const auto& accelerator : editAccelerators)
        connect(new QShortcut(QKeySequence(accelerator.keys), this), &QShortcut::activated, this,
                [this, command = accelerator.command] { OnEditCommand(command); });
    connect(new QShortcut(QKeySequence("F1"), this), &QShortcut::activated, this, &CVomakDlg::OnHelp);
}

void CVomakDlg::PrepareGrid()
{
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(kFixedRows);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(CD482Data::kPhraseCount + kFixedRows);
    for (int col = 0; col < kColumnCount; ++col) {
        m_grid->SetTextMatrix(0, col, kColumns[col].head);
        m_grid->SetColWidth(col, kColumns[col].twips);
    }
    for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase)
        m_grid->SetTextMatrix(phrase + kFixedRows, kColNumber, std::to_string(phrase));
    const int lastRow = m_grid->Rows() - 1;
    QStyle* look = style();
    m_grid->SetCellRangePicture(kFixedRows, kColOpen, lastRow, kColOpen,
                                look->standardIcon(QStyle::SP_DialogOpenButton).pixmap(16));
    m_grid->SetCellRangePicture(kFixedRows, kColPlay, lastRow, kColPlay,
                                look->standardIcon(QStyle::SP_MediaPlay).pixmap(16));
    m_grid->SetCellRangePicture(kFixedRows, kColRec, lastRow, kColRec,
                                PhraseActionIcon(kIconRecord).pixmap(16));
    m_grid->SetEditable(0);
    // Copy, Cut, Delete and a drag take the rows between the first and the last selected one.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->SetOLEDropMode(1);
    m_grid->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_grid->SetRow(kFixedRows);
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
    if (row - kFixedRows >= 0 && m_doc.SetCurrentPhrase(row - kFixedRows))
        m_doc.NotifyOwner(kDocumentChanged);
}

// The phrase number shown in the row's number cell; -1 for the head row.
int CVomakDlg::PhraseAt(int row) const
{
    const std::string text = m_grid->TextMatrix(row, kColNumber);
    int phrase = -1;
    if (row < kFixedRows || std::from_chars(text.data(), text.data() + text.size(), phrase).ec != std::errc())
        return -1;
    return phrase;
}

// A press on the grid, before the grid acts on it: a press on the path of a selected row drags the
// selection, a press on an action cell runs it; otherwise the press selects.
void CVomakDlg::OnGridMouseDown(int button, bool& cancel)
{
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    if (row < 0 || col < 0 || m_rules->IsComboDropped())
        return;
    if (button == kGridButtonLeft && row >= kFixedRows) {
        if (col == kColPath && m_grid->IsSelected(row)) {
            m_grid->StartDragRows();
            cancel = true;
            return;
        }
        if (RunCellAction(row, PhraseAt(row), col, ColumnAction(col, kInputClick))) {
            cancel = true;
            return;
        }
    }
    SelectUnderMouse(row, col, cancel);
}

// A press outside the selection selects the row as the grid does on its own; the top-left cell selects every
// cell. The row pressed holds the current phrase (none for the head row).
void CVomakDlg::SelectUnderMouse(int row, int column, bool& cancel)
{
    if (row < kFixedRows && column == 0) {
        SelectRows(kFixedRows, m_grid->Rows() - 1, 0);
        m_allColumnsSelected = true;
        cancel = true;
    }
    if (m_doc.SetCurrentPhrase(row - kFixedRows))
        m_doc.NotifyOwner(kDocumentChanged);
}

void CVomakDlg::SelectRows(int firstRow, int lastRow, int currentColumn)
{
    for (int row = kFixedRows; row < m_grid->Rows(); ++row)
        m_grid->SetIsSelected(row, row >= firstRow && row <= lastRow);
    m_grid->SetRow(firstRow);
    m_grid->SetCol(currentColumn);
}

bool CVomakDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool onGrid = watched == m_grid || watched == m_grid->viewport();
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        HandleGridKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        RunCellAction(m_grid->Row(), PhraseAt(m_grid->Row()), m_grid->Col(),
                      ColumnAction(m_grid->Col(), kInputDoubleClick)))
        return true;
    if (onGrid && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard)
            OnContextMenu(-1, -1);
        else
            OnContextMenu(request->globalPos().x(), request->globalPos().y());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and Space act on the current cell; they, Delete and F2 never reach the grid (whose search would take
// a space as the start of a row's text).
bool CVomakDlg::HandleGridKey(int key)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunCellAction(row, PhraseAt(row), col, ColumnAction(col, kInputEnter));
        return true;
    case Qt::Key_Space:
        RunCellAction(row, PhraseAt(row), col, ColumnAction(col, kInputSpace));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

bool CVomakDlg::RunCellAction(int row, int phrase, int column, int action)
{
    // An input passed on is the grid's own (a press that selects or extends the selection).
    if (action != kActionMakeCurrent && action != kActionRunPhrase)
        return false;
    SelectRows(row, row, column);
    if (action == kActionRunPhrase && !RunPhraseButton(phrase, column))
        return false;
    if (m_doc.SetCurrentPhrase(phrase))
        m_doc.NotifyOwner(kDocumentChanged);
    return true;
}

bool CVomakDlg::RunPhraseButton(int phrase, int column)
{
    CPhrase* target = m_doc.GetPhrase(phrase);
    const bool hasAction = column == kColOpen || column == kColPlay || column == kColRec;
    if (target != nullptr && hasAction) {
        // A failed action leaves the phrase as it was before the click.
        CPhrase before;
        before.CopyFrom(*target);
        m_rules->ApplyToPhrase(phrase);
        bool done = false;
        if (column == kColOpen)
            done = ImportWaveFile(phrase);
        else if (column == kColPlay)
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
        RunFileDialog({kFileOpenDialogId, false, {}, kWaveFilter, m_doc.GetPhraseFolder(), {}});
    if (!path)
        return false;
    if (!m_doc.GetPhrase(phrase)->LoadWaveFile(*path, true)) {
        RunMessageBox(this, kStrWavFormatError, LoadLanguageString(kStrWavFormatError), kAppTitle,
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
        return {first, 0, last, kColumnCount - 1};
    return {first, m_grid->Col(), last, m_grid->Col()};
}

void CVomakDlg::OnEditCommand(int command)
{
    if (!m_grid->hasFocus())
        return;
    switch (command) {
    case kCmdEditCopy:
        OnEditCopy(false);
        break;
    case kCmdEditCut:
        OnEditCopy(true);
        break;
    case kCmdEditPaste:
        OnEditPaste();
        break;
    case kCmdEditDelete:
        DeleteSelection();
        break;
    default:
        break;
    }
}

void CVomakDlg::OnEditCopy(bool cut)
{
    const std::vector<int> numbers = SelectedPhraseNumbers(GridSelection(), kFixedRows, m_grid->Rows());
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
    if (targetRow < kFixedRows || sources.empty())
        return false;
    std::array<CPhrase*, CD482Data::kPhraseCount> from{};
    for (std::size_t i = 0; i < phraseSlots.size(); ++i)
        from[i] = phraseSlots[i].get();
    m_grid->SetRedraw(false);
    const bool placed = ::PastePhrases(DocumentPhrases(), from, sources, targetRow - kFixedRows, move);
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
        const int number = m_grid->SelectedRow(n) - kFixedRows;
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
    if (DeleteSelectedPhrases(DocumentPhrases(), selection, selection.row2 - selection.row1 + 1, kFixedRows))
        m_doc.SetModified();
    UpdateTitle();
}

void CVomakDlg::OnContextMenu(int x, int y)
{
    m_grid->setFocus();
    OnInitMenuPopup(*m_editMenu);
    TrackGridContextMenu({m_editMenu, this, x, y, kEditMenuId}, *m_grid);
}

void CVomakDlg::OnInitMenuPopup(QMenu& popup)
{
    constexpr int kPasteItem = 2;
    if (m_grid->hasFocus())
        popup.actions().at(kPasteItem)->setEnabled(CanPaste());
}

void CVomakDlg::UpdateTitle()
{
    const std::string path = m_doc.GetPathName().empty() ? CDData::kUntitled : m_doc.GetPathName();
    setWindowTitle(QString::fromStdString(path + " - " + kAppTitle));
    m_grid->SetRedraw(false);
    for (int phrase = 0; phrase < CD482Data::kPhraseCount; ++phrase) {
        const CPhrase& data = *m_doc.GetPhrase(phrase);
        m_grid->SetTextMatrix(phrase + kFixedRows, kColPath, data.GetName());
        m_grid->SetTextMatrix(phrase + kFixedRows, kColSize, FormatPhraseSizeText(data.GetWaveSize()));
    }
    m_grid->SetRows(CD482Data::kPhraseCount + kFixedRows);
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
        m_grid->SetRow(m_doc.GetCurrentPhrase() + kFixedRows);
    if (message == kDocumentNotification || message == kPhraseChanged)
        UpdateTitle();
}

QPushButton* CVomakDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CVomakDlg::accept()
{
    if (m_doc.SaveModified())
        QDialog::accept();
}

void CVomakDlg::reject()
{
    if (m_doc.SaveModified())
        QDialog::reject();
}

void CVomakDlg::SaveLayout()
{
    SaveGridColumnWidths(*m_grid, kSettingsSection);
    FolderSettings settings;
    m_doc.SaveLastFileSetting(settings);
}

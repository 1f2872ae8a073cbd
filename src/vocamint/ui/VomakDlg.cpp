#include "vocamint/ui/VomakDlg.h"

#include "vocamint/ui/OptimizeRulesDlg.h"
#include "vocamint/ui/PhraseIcons.h"
#include "vocamint/ui/RecordingDlg.h"
#include "vocamint/ui/VomakHelp.h"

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

namespace {

constexpr int kFixedRows = 1;
constexpr int kColumnTwips[] = {480, 5820, 960, 540, 540, 540};
constexpr const char* kColumnHeads[] = {"No.", "File Path", "Size", "Open", "Play", "Rec"};
// The progress bar spans half the capacity in steps of two bytes.
constexpr int kProgressMaximum = int(CD482Data::kCapacity / 2);
constexpr const char* kWaveFilter = "Sounds (*.wav)";
constexpr const char* kDataFilter = "RD482 Announcement Files (*.D482)";
constexpr const char* kStatusNormalStyle = "color: rgb(1,1,1);";
constexpr const char* kStatusOverStyle = "color: rgb(255,0,0);";
constexpr const char* kProgressOverStyle = "QProgressBar { background-color: rgb(255,0,0); }";

const char* NoticeText(DocumentNotice notice)
{
    switch (notice) {
    case DocumentNotice::ReadOnly:
        return "The file is read-only:\n";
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
        RunMessageBox(&m_owner, 0, text, kAppTitle, kMbOk | kMbIconError);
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
    for (auto& phrase : m_clipboardPhrases)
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
        if (row.command != nullptr)
            connect(button, &QPushButton::clicked, this,
                    [this, command = row.command] { (this->*command)(); });
        else
            button->setEnabled(false); // the help window is not built yet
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

    const struct {
        const char* keys;
        std::function<void()> command;
    } accelerators[] = {
        {"Ctrl+C", [this] { OnEditCopy(false); }}, {"Ctrl+Ins", [this] { OnEditCopy(false); }},
        {"Ctrl+X", [this] { OnEditCopy(true); }},  {"Shift+Del", [this] { OnEditCopy(true); }},
        {"Ctrl+V", [this] { OnEditPaste(); }},     {"Shift+Ins", [this] { OnEditPaste(); }},
        {"Del", [this] { OnEditDelete(); }},       {"F1", [this] { OnHelp(); }},
    };
    for (const auto& accelerator : accelerators)
        connect(new QShortcut(QKeySequence(accelerator.keys), this), &QShortcut::activated, this,
                accelerator.command);
}

void CVomakDlg::PrepareGrid()
{
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(kFixedRows);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(CD482Data::kPhraseCount + kFixedRows);
    for (int col = 0; col < kColumnCount; ++col) {
        m_grid->SetTextMatrix(0, col, kColumnHeads[col]);
        m_grid->SetColWidth(col, kColumnTwips[col]);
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
    m_grid->SetRow(kFixedRows);
    m_grid->installEventFilter(this);
}

void CVomakDlg::ConnectGridEvents()
{
    m_grid->events.beforeMouseDown = [this](int, int, bool& cancel) { OnGridMouseDown(cancel); };
    m_grid->events.rowColChange = [this] {
        SelectCurrentPhrase(m_grid->Row());
        UpdateTitle();
    };
}

void CVomakDlg::SelectCurrentPhrase(int row)
{
    if (row - kFixedRows >= 0 && m_doc.SetCurrentPhrase(row - kFixedRows))
        m_doc.NotifyOwner(kDocumentChanged);
}

void CVomakDlg::OnGridMouseDown(bool& cancel)
{
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    if (row < kFixedRows || col < 0 || row >= m_grid->Rows() || m_rules->IsComboDropped())
        return;
    SelectCurrentPhrase(row);
    if (col == kColOpen || col == kColPlay || col == kColRec) {
        m_grid->SetRow(row);
        m_grid->SetCol(col);
        RunPhraseButton(row - kFixedRows, col);
        cancel = true;
    }
}

bool CVomakDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        const int col = m_grid->Col();
        if (press && (col == kColOpen || col == kColPlay || col == kColRec) && m_grid->Row() >= kFixedRows) {
            RunPhraseButton(m_grid->Row() - kFixedRows, col);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CVomakDlg::RunPhraseButton(int phrase, int column)
{
    CPhrase* target = m_doc.GetPhrase(phrase);
    if (target == nullptr)
        return false;
    // A failed action leaves the phrase as it was before the click.
    CPhrase before;
    before.CopyFrom(*target);
    m_rules->ApplyToPhrase(phrase);
    bool done = false;
    if (column == kColOpen)
        done = ImportWaveFile(phrase);
    else if (column == kColPlay)
        done = PlayPhrase(phrase);
    else if (column == kColRec)
        done = RunRecordingDialog(phrase);
    if (!done) {
        target->CopyFrom(before);
        UpdateTitle();
    }
    return done;
}

bool CVomakDlg::ImportWaveFile(int phrase)
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString::fromStdString(m_doc.GetPhraseFolder()), kWaveFilter);
    if (path.isEmpty())
        return false;
    if (!m_doc.GetPhrase(phrase)->LoadWaveFile(path.toStdString(), true)) {
        RunMessageBox(this, kStrWavFormatError, LoadLanguageString(kStrWavFormatError), kAppTitle,
                      kMbOk | kMbIconError);
        return false;
    }
    m_doc.SetPhraseFolder(path.toStdString());
    return PlayPhrase(phrase);
}

bool CVomakDlg::RunRecordingDialog(int phrase)
{
    CRecordingDlg recording(m_doc.GetPhraseFolder(), this);
    if (recording.DoModal() != CRecordingDlg::kRecordingSaved)
        return false;
    m_doc.SetPhraseFolder(recording.GetFilePath());
    if (!m_doc.GetPhrase(phrase)->LoadWaveFile(recording.GetFilePath(), true))
        return false;
    return PlayPhrase(phrase);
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

std::vector<int> CVomakDlg::SelectedNumbers() const
{
    const int count = m_grid->SelectedRows();
    if (count <= 0)
        return m_grid->Row() >= kFixedRows ? std::vector<int>{m_grid->Row() - kFixedRows}
                                           : std::vector<int>{};
    const PhraseGridSelection selection{m_grid->SelectedRow(0), m_grid->Col(), m_grid->SelectedRow(count - 1),
                                        m_grid->Col()};
    return SelectedPhraseNumbers(selection, kFixedRows, m_grid->Rows());
}

void CVomakDlg::OnHelp()
{
    ShowVocamintHelp(this, m_helpPath);
}

void CVomakDlg::OnEditCopy(bool cut)
{
    const std::vector<int> numbers = SelectedNumbers();
    if (numbers.empty())
        return;
    m_cut = cut;
    for (int number : numbers)
        if (const CPhrase* phrase = m_doc.GetPhrase(number))
            m_clipboardPhrases[std::size_t(number)]->CopyFrom(*phrase);
    auto* data = new QMimeData;
    data->setData(kClipboardMimeType, QByteArray::fromStdString(MakePhraseClipboardText(numbers)));
    QApplication::clipboard()->setMimeData(data);
}

bool CVomakDlg::CanPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(kClipboardMimeType);
}

void CVomakDlg::OnEditPaste()
{
    if (!CanPaste())
        return;
    const std::vector<int> sources = ParsePhraseClipboardText(
        QApplication::clipboard()->mimeData()->data(kClipboardMimeType).toStdString());
    std::array<CPhrase*, CD482Data::kPhraseCount> phrases{};
    std::array<CPhrase*, CD482Data::kPhraseCount> clipboard{};
    for (int i = 0; i < CD482Data::kPhraseCount; ++i) {
        phrases[std::size_t(i)] = m_doc.GetPhrase(i);
        clipboard[std::size_t(i)] = m_clipboardPhrases[std::size_t(i)].get();
    }
    if (!PastePhrases(phrases, clipboard, sources, m_doc.GetCurrentPhrase(), m_cut))
        return;
    // A cut pastes once: the next paste copies.
    if (m_cut) {
        m_cut = false;
        QApplication::clipboard()->clear();
    }
    m_doc.SetModified();
    m_doc.NotifyOwner(kPhrasesPasted);
}

void CVomakDlg::OnEditDelete()
{
    std::array<CPhrase*, CD482Data::kPhraseCount> phrases{};
    for (int i = 0; i < CD482Data::kPhraseCount; ++i)
        phrases[std::size_t(i)] = m_doc.GetPhrase(i);
    const int count = m_grid->SelectedRows();
    const int first = count > 0 ? m_grid->SelectedRow(0) : m_grid->Row();
    const PhraseGridSelection selection{first, m_grid->Col(), first + std::max(count, 1) - 1, m_grid->Col()};
    if (DeleteSelectedPhrases(phrases, selection, std::max(count, 1), kFixedRows)) {
        m_doc.SetModified();
        m_doc.NotifyOwner(kDocumentChanged);
    }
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

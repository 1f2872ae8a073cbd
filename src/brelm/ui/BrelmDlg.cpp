/*
 * Runs the main window: the list of firmware files, the port and baud rate choice, and the start
 * of a write. Row numbers tie the widgets to the data, so files_, ports_ and baudRates_ must keep
 * the order of the rows filled from them. A chosen file sets the firmware family, and the port,
 * the mode and that family together set the rates on offer. A write runs on another thread and
 * calls back through the observer methods at the end, which pass their widget work to the window's
 * thread. WriteAbortFlag carries the wish to stop the other way.
 */
#include "brelm/ui/BrelmDlg.h"

#include "brelm/BrelmLog.h"
#include "brelm/BrelmStrings.h"
#include "brelm/WriteChoices.h"
#include "brelm/ui/ConnectTypeDlg.h"
#include "brelm/ui/FolderBrowse.h"
#include "brelm/ui/WritingDlg.h"
#include "common/ui/ComPortEnumeration.h"
#include "common/ui/TypedPortBox.h"
#include "core/CoreHooks.h"
#include "platform/ui/PlatformMessageBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kLockwellProgram = "Lockwell";
constexpr int kHeaderBoxLines = 13;
constexpr const char* kPictureResource = ":/brelm/BrelmPicture.xpm";
constexpr const char* kIconResource = ":/brelm/BrelmIcon.xpm";
// The free space between the controls and the picture, and right of the picture.
constexpr int kPictureGap = 12;

// The port combo refills itself each time it drops down: cables come and go.
class PortComboBox : public QComboBox {
public:
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

const ControlRow kBrelmControls[] = {
    {kIdcFileList, ControlKind::Custom, "", 0, 0, kNoGroup},
    {kIdcReload, ControlKind::PushButton, "&Reload", 1, 0, kNoGroup},
    {kIdcBrowse, ControlKind::PushButton, "Br&owse", 1, 1, kNoGroup},
    {kIdcHeaderBox, ControlKind::Label, "", 2, 0, kNoGroup},
    {kIdcConfigureGroup, ControlKind::GroupBox, " CONFIGURE ", 3, 0, kNoGroup},
    {kIdcComPortLabel, ControlKind::Label, "&COM Port", 0, kLabelColumn, kIdcConfigureGroup},
    {kIdcComPort, ControlKind::Combo, "", 0, kFieldColumn, kIdcConfigureGroup},
    {kIdcBaudRateLabel, ControlKind::Label, "&Baud Rate", 1, kLabelColumn, kIdcConfigureGroup},
    {kIdcBaudRate, ControlKind::Combo, "", 1, kFieldColumn, kIdcConfigureGroup},
    {kIdcCableLabel, ControlKind::Label, "Connected Type", 2, kLabelColumn, kIdcConfigureGroup},
    {kIdcCableText, ControlKind::Label, "", 2, kFieldColumn, kIdcConfigureGroup},
    {kIdcWrite, ControlKind::PushButton, "&WRITE", 4, 0, kNoGroup},
    {kIdcProgress, ControlKind::Custom, "", 5, 0, kNoGroup},
    {kIdcFileConv, ControlKind::PushButton, "&File Conv", 6, 0, kNoGroup},
    {kIdcDump, ControlKind::PushButton, "&Dump", 6, 1, kNoGroup},
    {kIdcCloseButton, ControlKind::PushButton, "C&lose", 6, 2, kNoGroup},
    {kIdcStatusBar, ControlKind::Label, "", 7, 0, kNoGroup},
};

// Texts set from the string table when the window opens.
struct ControlText {
    int controlId;
    int stringId;
};
constexpr ControlText kControlTexts[] = {
    {kIdcReload, kStrReload},        {kIdcBrowse, kStrBrowse},          {kIdcConfigureGroup, kStrConfigure},
    {kIdcComPortLabel, kStrComPort}, {kIdcBaudRateLabel, kStrBaudRate}, {kIdcCableLabel, kStrConnectedType},
    {kIdcWrite, kStrWrite},          {kIdcFileConv, kStrFileConv},      {kIdcDump, kStrDump},
    {kIdcCloseButton, kStrClose},
};

// The controls a write keeps disabled; File Conv and Dump only in their modes.
constexpr int kWriteLockedControls[] = {kIdcFileList, kIdcReload,   kIdcBrowse,
                                        kIdcComPort,  kIdcBaudRate, kIdcWrite};

// Makes the widgets that need their own class or set-up. Null means that this function has no
// special widget for the row.
QWidget* MakeBrelmWidget(const ControlRow& row)
{
    switch (row.id) {
    case kIdcFileList: {
        auto* list = new QTreeWidget;
        list->setColumnCount(2);
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setAllColumnsShowFocus(true);
        list->header()->setSectionsClickable(true);
        list->header()->setSortIndicatorShown(false);
        // The two columns share the list's width, as the window grows too.
        list->header()->setSectionResizeMode(QHeaderView::Stretch);
        return list;
    }
    case kIdcComPort:
        return new PortComboBox;
    case kIdcProgress:
        return new QProgressBar;
    case kIdcStatusBar: {
        auto* status = new QLabel;
        status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return status;
    }
    default:
        return nullptr;
    }
}

// The path operator puts in a separator only where the folder does not already end with one.
std::string FilePath(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

std::span<const ControlRow> CBrelmDlg::ControlTable()
{
    return kBrelmControls;
}

CBrelmDlg::CBrelmDlg(BrelmDialogSetup setup, QWidget* parent)
    : TableDialog(kDialogId, kBrelmControls, EnterKey::NeverCloses, &MakeBrelmWidget, parent),
      setup_(std::move(setup)), comPort_(setup_.settings.comPort), baudRate_(setup_.settings.baudRate)
{
    // The base class has built the controls by now, so the pointers can be fetched once and kept
    // for the dialog's lifetime.
    fileList_ = Controls().GetCustom<QTreeWidget>(kIdcFileList);
    progress_ = Controls().GetCustom<QProgressBar>(kIdcProgress);
    folderTimer_ = new QTimer(this);
    connect(folderTimer_, &QTimer::timeout, this, [this] { OnTimer(); });
    connect(fileList_, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemchangedFileList(); });
    connect(fileList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnclickFileList(column); });
    auto* portBox = Controls().GetCustom<PortComboBox>(kIdcComPort);
    portBox->beforePopup = [this] { OnDropdownComPort(); };
    // Must come before lineEdit() is used below, since a QComboBox that is not editable has no
    // line edit.
    SetUpTypedPortBox(*portBox);
    // Close carries the default frame; Enter still presses nothing (the dialog takes no Enter as OK).
    Controls().GetCustom<QPushButton>(kIdcCloseButton)->setDefault(true);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the combo does not run the handler.
    connect(portBox, &QComboBox::activated, this, [this] { OnSelchangeComPort(); });
    connect(portBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnComPortTyped(); });
    auto* header = Controls().GetCustom<QLabel>(kIdcHeaderBox);
    header->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Room for 13 text lines in the fixed font: at a line spacing of 15 pixels the box is at least
    // 195 pixels high.
    header->setMinimumHeight(header->fontMetrics().lineSpacing() * kHeaderBoxLines);
    header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture_.load(kPictureResource);
    // Pixels of the given colour become transparent, so the window's background shows through
    // around the picture.
    picture_.setMask(
        picture_.createMaskFromColor(QColor::fromRgb(kPictureTransparentColour), Qt::MaskInColor));
    // Needs the loaded picture, because its width and height go into the layout.
    ReservePictureStrip();
}

// The picture has its fixed place in the window: the controls keep left of it and the window leaves a strip
// for it on the right.
void CBrelmDlg::ReservePictureStrip()
{
    QLayout* frame = layout();
    const QMargins margins = frame->contentsMargins();
    // The controls end one gap left of the picture. With the picture at x 400 and a left margin of
    // 10 the width is 400 - 10 - 12 = 378, so they reach from 10 to 388.
    Controls().setFixedWidth(kPicturePosition.x() - margins.left() - kPictureGap);
    frame->setAlignment(&Controls(), Qt::AlignLeft);
    frame->setContentsMargins(margins.left(), margins.top(), kPictureGap + picture_.width() + kPictureGap,
                              margins.bottom());
    // The window's own minimum replaces its layout's, so it holds the controls' height too.
    setMinimumHeight(
        std::max(kPicturePosition.y() + picture_.height() + kPictureGap, frame->totalMinimumSize().height()));
}

CBrelmDlg::~CBrelmDlg()
{
    folderTimer_->stop();
    // A write still running is asked to stop; the starter waits for its thread.
    if (IsWriting())
        WriteAbortFlag = kWriteAbortExit;
    // Released in the destructor's body, while the members still exist, because a running write
    // uses this dialog as its observer.
    setup_.writer.reset();
}

// The firmware folder is changed directly in setup_.settings, while port and baud rate are kept in
// members of their own and have to be copied in.
BrelmSettings CBrelmDlg::CurrentSettings() const
{
    BrelmSettings settings = setup_.settings;
    settings.comPort = comPort_;
    settings.baudRate = baudRate_;
    return settings;
}

// A dialog without a writer counts as not writing.
bool CBrelmDlg::IsWriting() const
{
    return setup_.writer && setup_.writer->IsRunning();
}

void CBrelmDlg::OnInitDialog()
{
    setWindowIcon(QIcon(kIconResource));
    UpdateModeControls();
    // A QProgressBar with the range 0 to 0 shows a moving busy sign, so the empty bar gets a
    // maximum of 1.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // The port comes before the baud rate, because the rates on offer depend on the selected
    // port's cable.
    FillComPortCombo();
    FillBaudRateCombo();
    // Holds the direction the next column click will use, so the first click sorts in descending
    // order.
    sortDirection_ = kSortDescending;
    folderTimer_->start(kFolderTimerMs);
    OpenFirmwareFolder();
    // Selecting the file also reads its header and fills the baud rates again, now with the file's
    // family known.
    SelectNewestFile();
}

void CBrelmDlg::OnCommand(int controlId, ControlEvent event)
{
    if (event == ControlEvent::SelChange && controlId == kIdcBaudRate) {
        const int position = Controls().GetDlgItemCurSel(kIdcBaudRate);
        // The position is -1 when nothing is selected, so both ends are checked before it is used
        // as an index. The port combo is not handled here; it has its own signal connections.
        if (position >= 0 && position < static_cast<int>(baudRates_.size()))
            baudRate_ = baudRates_[position];
        return;
    }
    if (event != ControlEvent::Clicked)
        return;
    switch (controlId) {
    case kIdcReload:
        OnReload();
        break;
    case kIdcBrowse:
        OnBrowse();
        break;
    case kIdcWrite:
        OnWrite();
        break;
    case kIdcFileConv:
        OnFileConv();
        break;
    case kIdcDump:
        OnDump();
        break;
    case kIdcCloseButton:
        OnCloseButton();
        break;
    default:
        break;
    }
}

void CBrelmDlg::UpdateModeControls()
{
    const bool manufacture = setup_.mode == kFirmwareModeManufacture;
    const bool dump = setup_.mode == kFirmwareModeDump;
    Controls().ShowDlgItem(kIdcFileConv, manufacture);
    Controls().ShowDlgItem(kIdcDump, dump);
    Controls().EnableDlgItem(kIdcFileConv, FileConvAvailable());
    Controls().EnableDlgItem(kIdcDump, dump);
    Controls().EnableDlgItem(kIdcWrite, setup_.writer != nullptr);
    setWindowTitle(QString::fromStdString(setup_.title + BrelmModeSuffix(setup_.mode)));
    for (const ControlText& text : kControlTexts)
        Controls().SetDlgItemText(text.controlId, LoadLanguageString(text.stringId));
    fileList_->setHeaderLabels({QString::fromStdString(LoadLanguageString(kStrFileColumn)),
                                QString::fromStdString(LoadLanguageString(kStrDateColumn))});
}

void CBrelmDlg::OnDropdownComPort()
{
    FillComPortCombo();
}

// Asks for the ports afresh and rebuilds the rows, then selects the port that was in use. If that
// port has gone, the first one takes its place and becomes comPort_. With no port at all a single
// text row is shown and comPort_ stays as it was, so the stored port is not lost from the
// settings.
void CBrelmDlg::FillComPortCombo()
{
    ComboControl* combo = Controls().GetComboBox(kIdcComPort);
    combo->ResetContent();
    EnumerateComPorts(enumerated_);
    ports_ = BrelmPorts(enumerated_, comPort_, setup_.mode, IsCharacterDevice(comPort_), typedPort_);
    for (const ComPortEntry& port : ports_)
        combo->AddString(FormatComPortName(port.port, port.interfaceType));
    if (ports_.empty()) {
        combo->AddString(LoadLanguageString(kStrNotFound));
        combo->SetCurSel(0);
    } else {
        const auto found = std::ranges::find(ports_, comPort_, &ComPortEntry::port);
        const int position = found != ports_.end() ? static_cast<int>(found - ports_.begin()) : 0;
        combo->SetCurSel(position);
        comPort_ = ports_[position].port;
    }
    UpdateCableText();
}

void CBrelmDlg::OnSelchangeComPort()
{
    const int index = SelectedPortIndex();
    if (index >= 0)
        comPort_ = ports_[index].port;
    UpdateCableText();
    // The new port may have another cable, which changes the rates on offer.
    FillBaudRateCombo();
}

// Runs when editing ends, by Enter or by loss of focus, so it also sees text that nobody changed.
// Text equal to a row counts as choosing that row; other text goes through TypedBrelmPort. After a
// refusal the refill puts the former port back into the box.
void CBrelmDlg::OnComPortTyped()
{
    auto* box = Controls().GetCustom<PortComboBox>(kIdcComPort);
    const QString text = box->currentText().trimmed();
    // MatchFixedString compares the whole text without regard to case, so a listed port typed in
    // small letters still finds its row.
    const int row = box->findText(text, Qt::MatchFixedString);
    if (row >= 0) {
        if (row != box->currentIndex()) {
            box->setCurrentIndex(row);
            // Called by hand because setCurrentIndex does not send the activated signal.
            OnSelchangeComPort();
        }
        return;
    }
    ComPortEntry port;
    std::string failure;
    if (TypedBrelmPort(text.toStdString(), enumerated_, setup_.mode, port, failure)) {
        // Both are set before the refill: comPort_ selects the row, and typedPort_ gives it the
        // typed cable. A later typed port replaces this one.
        typedPort_ = port;
        comPort_ = port.port;
    } else {
        ShowMessage(kStrPortOpenError, LoadLanguageString(kStrPortOpenError) + "\n" + failure,
                    kStrErrorCaption, kMbOk | kMbIconWarning);
    }
    FillComPortCombo();
    FillBaudRateCombo();
}

// Gives -1 when the combo shows the not-found text: row 0 is selected then, but ports_ is empty.
int CBrelmDlg::SelectedPortIndex()
{
    const int position = Controls().GetDlgItemCurSel(kIdcComPort);
    return position >= 0 && position < static_cast<int>(ports_.size()) ? position : -1;
}

int CBrelmDlg::SelectedInterfaceType()
{
    const int index = SelectedPortIndex();
    return index >= 0 ? ports_[index].interfaceType : kInterfaceNotFound;
}

void CBrelmDlg::UpdateCableText()
{
    // With no port the text must be left empty here, because CableTextId would answer an unknown
    // interface type with the QIC-6 text.
    const std::string text =
        ports_.empty() ? std::string() : LoadLanguageString(CableTextId(SelectedInterfaceType()));
    Controls().SetDlgItemText(kIdcCableText, text);
}

// Keeps the chosen rate if it is still offered and otherwise takes the first. In normal mode,
// going from a QIC-22 at 230400 to a plain port drops to 38400, while 115200 would stay.
void CBrelmDlg::FillBaudRateCombo()
{
    ComboControl* combo = Controls().GetComboBox(kIdcBaudRate);
    combo->ResetContent();
    baudRates_ = OfferedBaudRates(setup_.mode, !ports_.empty(), SelectedInterfaceType(), lastFamily_);
    for (const int rate : baudRates_)
        combo->AddString(BaudRateText(rate));
    const auto found = std::ranges::find(baudRates_, baudRate_);
    const int position = found != baudRates_.end() ? static_cast<int>(found - baudRates_.begin()) : 0;
    combo->SetCurSel(position);
    baudRate_ = baudRates_.empty() ? kDefaultBaudRate : baudRates_[position];
}

// A firmware folder that cannot be read (removed, renamed) gives way to the program folder.
void CBrelmDlg::ScanWithFallback()
{
    if (ScanFirmwareFolder(setup_.settings.firmwareFolder, files_) >= 0)
        return;
    // The setting itself changes, so the status bar, later scans and the saved settings use the
    // program folder from here on.
    setup_.settings.firmwareFolder = setup_.programFolder;
    ScanFirmwareFolder(setup_.settings.firmwareFolder, files_);
}

void CBrelmDlg::OpenFirmwareFolder()
{
    ScanWithFallback();
    // A newly opened folder is shown in the scan's order; ReloadFileList keeps the sorting
    // instead.
    sortColumn_ = kSortNone;
    fileList_->header()->setSortIndicatorShown(false);
    FillFileRows();
    Controls().SetDlgItemText(kIdcStatusBar, setup_.settings.firmwareFolder);
    Controls().SetDlgItemText(kIdcHeaderBox, {});
}

void CBrelmDlg::ReloadFileList()
{
    ScanWithFallback();
    // sortDirection_ is already turned round for the next click, so 1 - sortDirection_ is the
    // direction now shown.
    if (sortColumn_ != kSortNone)
        SortFileEntries(files_, 0, static_cast<int>(files_.size()) - 1, sortColumn_, 1 - sortDirection_);
    FillFileRows();
    Controls().SetDlgItemText(kIdcHeaderBox, {});
}

// Rebuilds the rows so that row i shows files_[i], which selecting and writing rely on. The
// selection is lost, and lastSelectedItem_ goes to -1 so that the same row counts as new when it
// is selected again.
void CBrelmDlg::FillFileRows()
{
    // Clearing can change the selection; with signals on, OnItemchangedFileList could run while
    // the rows do not match files_.
    const QSignalBlocker quiet(fileList_);
    fileList_->clear();
    for (const FirmwareFileEntry& file : files_)
        new QTreeWidgetItem(fileList_,
                            {QString::fromStdString(file.name), QString::fromStdString(file.dateText)});
    lastSelectedItem_ = -1;
}

void CBrelmDlg::OnColumnclickFileList(int column)
{
    // Both columns share one direction. A first click on the names sorts them in descending order,
    // and a click on the dates after that sorts in ascending order.
    SortFileList(sortDirection_, column);
    sortDirection_ = 1 - sortDirection_;
}

void CBrelmDlg::SortFileList(int direction, int column)
{
    // The sort takes the first and last index, both included; an empty list gives 0 and -1.
    SortFileEntries(files_, 0, static_cast<int>(files_.size()) - 1, column, direction);
    FillFileRows();
    // The refill has dropped the selection, so the header text no longer belongs to a selected
    // file.
    Controls().SetDlgItemText(kIdcHeaderBox, {});
    fileList_->header()->setSortIndicatorShown(true);
    fileList_->header()->setSortIndicator(column, direction == kSortDescending ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder);
    sortColumn_ = column;
}

// Finds the row by name, because a file's index changes with each sort or scan. A name that is no
// longer there leaves the selection alone.
void CBrelmDlg::SelectFile(const std::string& name)
{
    const auto found = std::ranges::find(files_, name, &FirmwareFileEntry::name);
    if (found == files_.end())
        return;
    QTreeWidgetItem* item = fileList_->topLevelItem(static_cast<int>(found - files_.begin()));
    fileList_->setCurrentItem(item);
    item->setSelected(true);
}

void CBrelmDlg::SelectNewestFile()
{
    if (files_.empty())
        return;
    // A copy is sorted so that the order on screen, which must match files_, is not disturbed. The
    // name then leads back to the row.
    std::vector<FirmwareFileEntry> byDate = files_;
    SortFileEntries(byDate, 0, static_cast<int>(byDate.size()) - 1, kSortByDate, kSortDescending);
    SelectFile(byDate.front().name);
    if (QTreeWidgetItem* item = fileList_->currentItem())
        fileList_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// Compares a new scan with the shown files and rebuilds the list only after a difference or a
// failed scan, so an unchanged folder does not disturb selection or scrolling. After a rebuild it
// selects the same file by name and brings the former top row back to the top.
void CBrelmDlg::OnTimer()
{
    const std::vector<FirmwareFileEntry> before = files_;
    std::vector<FirmwareFileEntry> now;
    const int found = ScanFirmwareFolder(setup_.settings.firmwareFolder, now);
    // The scan must be in the shown order before the comparison, or a sorted list would look
    // changed.
    if (sortColumn_ != kSortNone)
        SortFileEntries(now, 0, static_cast<int>(now.size()) - 1, sortColumn_, 1 - sortDirection_);
    if (found >= 0 && now == before)
        return;
    const bool headerShown = !Controls().GetDlgItemText(kIdcHeaderBox).empty();
    // Has to be read before the reload, which resets lastSelectedItem_ and replaces files_.
    const std::string selected = lastSelectedItem_ >= 0 && lastSelectedItem_ < static_cast<int>(before.size())
                                     ? before[lastSelectedItem_].name
                                     : std::string();
    const QModelIndex top = fileList_->indexAt(QPoint(0, 0));
    const int topRow = top.isValid() ? top.row() : 0;
    ReloadFileList();
    // Selecting the file also reads its header again, so a file whose content changed shows its
    // new header.
    if (headerShown && !selected.empty())
        SelectFile(selected);
    // The list may have become shorter: a top row of 9 with 5 files left becomes row 4. An empty
    // list gives -1, for which there is no item.
    if (QTreeWidgetItem* item = fileList_->topLevelItem(std::min(topRow, fileList_->topLevelItemCount() - 1)))
        fileList_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void CBrelmDlg::OnItemchangedFileList()
{
    const QList<QTreeWidgetItem*> selected = fileList_->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = fileList_->indexOfTopLevelItem(selected.front());
    // A row already handled is not read a second time. The upper bound guards the index into
    // files_.
    if (index < 0 || index == lastSelectedItem_ || index >= static_cast<int>(files_.size()))
        return;
    lastSelectedItem_ = index;
    if (firmwareFile_.ReadHeader(FilePath(setup_.settings.firmwareFolder, files_[index].name)) ==
        kFirmwareFileCannotOpen) {
        Controls().SetDlgItemText(kIdcHeaderBox, {});
        // Without a family the QIC-20 rule that drops 57600 for mobile files does not apply.
        lastFamily_ = -1;
        ::ShowMessage(kStrFileCannotOpen, {}, kMbOk | kMbIconWarning);
    } else {
        ShowFileHeader();
        lastFamily_ = FindFirmwareFamily(std::string_view(firmwareFile_.ProductCode().data(), 16));
    }
    // The file's family may add or remove 57600, so the rates are filled again after either
    // outcome.
    FillBaudRateCombo();
}

void CBrelmDlg::ShowFileHeader()
{
    Controls().SetDlgItemText(kIdcHeaderBox,
                              FormatFileHeader(firmwareFile_, setup_.mode == kFirmwareModeManufacture));
}

void CBrelmDlg::OnBrowse()
{
    const std::optional<std::string> folder =
        RunFolderBrowser(LoadLanguageString(kStrBrowsePrompt), setup_.settings.firmwareFolder);
    if (!folder)
        return;
    setup_.settings.firmwareFolder = *folder;
    OpenFirmwareFolder();
}

// File Conv starts Lockwell, a separate tool that only some installations carry.
bool CBrelmDlg::FileConvAvailable() const
{
    // With an error code, a path that cannot be checked counts as no tool and throws nothing.
    std::error_code ignored;
    return setup_.mode == kFirmwareModeManufacture &&
           std::filesystem::is_regular_file(std::filesystem::path(setup_.programFolder) / kLockwellProgram,
                                            ignored);
}

void CBrelmDlg::OnFileConv()
{
    // Lockwell runs on its own: nothing waits for it or hears from it.
    QProcess::startDetached(QString::fromStdString(FilePath(setup_.programFolder, kLockwellProgram)), {});
}

void CBrelmDlg::OnDump()
{
    ::ShowMessage(kStrDumpNotProvided, {}, kMbOk | kMbIconWarning);
}

// Returns the place to write through, or nothing when the write must not start. It reads the
// family from the write information, so OnWrite has to load the file first. The question is asked
// for portable files outside ship mode. For the MIC/SP Jack the cable type is replaced too: a
// QIC-20 at 38400 goes on as kCableQic2xMicSpJack, while at 115200 a message ends the attempt.
std::optional<int> CBrelmDlg::AskConnectPlace(int& cableType, int baudRate)
{
    const int family = FindFirmwareFamily(std::string_view(firmwareFile_.WriteInfo().productCode.data(), 16));
    if (family != kFirmwareFamilyPortable) {
        if (setup_.mode == kFirmwareModeNormal)
            ::ShowMessage(kStrMicJackPower, {}, kMbOk | kMbIconWarning);
        return kConnectPlaceNotAsked;
    }
    // This system is no early Windows whose serial driver could not take the MIC/SP Jack.
    if (setup_.mode == kFirmwareModeShip)
        return kConnectPlaceOptionBoard;
    int place = kConnectPlaceNotAsked;
    if (RunConnectTypeDialog(setup_.settingsPath, place, this) != kIdOk)
        return std::nullopt;
    if (place != kConnectPlaceMicSpJack)
        return place;
    const MicSpFit fit = CheckMicSpFit(cableType, baudRate);
    if (!fit.fits) {
        ::ShowMessage(fit.messageId, {}, kMbOk | kMbIconWarning);
        return std::nullopt;
    }
    cableType = fit.cableType;
    return place;
}

void CBrelmDlg::OnWrite()
{
    progress_->setValue(0);
    // Clears a stop request left from an earlier run, which would otherwise still stand when the
    // new write starts.
    WriteAbortFlag = kWriteAbortNone;
    if (baudRates_.empty() || !setup_.writer)
        return;
    int cableType = CableTypeForInterface(SelectedInterfaceType());
    const QList<QTreeWidgetItem*> selected = fileList_->selectedItems();
    const int index = selected.isEmpty() ? -1 : fileList_->indexOfTopLevelItem(selected.front());
    const std::string name = index >= 0 && index < static_cast<int>(files_.size()) ? files_[index].name : "";
    const int read = firmwareFile_.ReadFile(FilePath(setup_.settings.firmwareFolder, name));
    // Blocks are built only from a file that was read in full; the check below depends on them.
    if (read == kFirmwareFileOk)
        firmwareFile_.BuildBlocks();
    // A file without blocks has nothing to write: it is refused before any port is opened.
    if (read != kFirmwareFileOk || firmwareFile_.WriteInfo().blocks.empty()) {
        Controls().SetDlgItemText(kIdcHeaderBox, {});
        ::ShowMessage(read == kFirmwareFileCannotOpen ? kStrFileCannotOpen : kStrFileMalformed, {},
                      kMbOk | kMbIconWarning);
        return;
    }
    const std::optional<int> place = AskConnectPlace(cableType, baudRate_);
    if (!place)
        return;
    // Kept in a member, with writeInfo pointing into firmwareFile_. That object must not read
    // another file while the write runs, and the disabled file list keeps the user from selecting
    // one.
    writeParam_ = WriteThreadParam{
        .devicePath = SelectedPortIndex() >= 0 ? ports_[SelectedPortIndex()].port : std::string(),
        .cableType = cableType,
        .baudRate = baudRate_,
        .writeInfo = &firmwareFile_.WriteInfo(),
        .connectPlace = *place,
        .applicationMode = setup_.mode,
        .stopBits = *place == kConnectPlaceMicSpJack ? 1 : 2,
    };
    StartWrite(writeParam_);
}

void CBrelmDlg::StartWrite(const WriteThreadParam& param)
{
    // One step for each block, and at least 1 to avoid the busy sign.
    progress_->setRange(0, std::max<int>(1, static_cast<int>(param.writeInfo->blocks.size())));
    progress_->setValue(0);
    // Comes before the start, because a short write may ask for the controls back at once; the
    // other order could leave them disabled after it ended.
    DisableControls();
    const bool micSp = param.connectPlace == kConnectPlaceMicSpJack;
    CWritingDlg writing(this);
    if (micSp) {
        // Set before the thread starts, since the write may ask for this dialog straight away.
        writingDialog_ = &writing;
        writingDialogOpen_ = true;
    }
    if (!setup_.writer->Start(param, *this)) {
        writingDialog_ = nullptr;
        writingDialogOpen_ = false;
        ::ShowMessage(kStrWriteNotStarted, {}, kMbOk | kMbIconError);
        EnableControls();
        return;
    }
    if (micSp) {
        // Stays here until the dialog closes, while its event loop still handles the write's
        // queued calls. The pointer is cleared afterwards because the dialog is local to this
        // method. For the other places the method returns at once and the write goes on by itself.
        writing.DoModal();
        writingDialogOpen_ = false;
        writingDialog_ = nullptr;
    }
}

void CBrelmDlg::SetModeControlsEnabled(bool enable)
{
    for (const int id : kWriteLockedControls)
        Controls().EnableDlgItem(id, enable);
    // File Conv comes back only if its program is still in the folder.
    if (setup_.mode == kFirmwareModeManufacture)
        Controls().EnableDlgItem(kIdcFileConv, enable && FileConvAvailable());
    if (setup_.mode == kFirmwareModeDump)
        Controls().EnableDlgItem(kIdcDump, enable);
}

void CBrelmDlg::DisableControls()
{
    SetModeControlsEnabled(false);
}

void CBrelmDlg::EnableControls()
{
    // Widgets may be touched only on the window's own thread, so a call from the write thread is
    // queued and repeated there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { EnableControls(); }, Qt::QueuedConnection);
        return;
    }
    SetModeControlsEnabled(true);
}

// True means that the window may close now. During a write the flag is set to paused while the
// question is open, then to exit on OK or back to none on Cancel.
bool CBrelmDlg::ConfirmExit()
{
    if (!IsWriting())
        return true;
    WriteAbortFlag = kWriteAbortPaused;
    const int answer = ::ShowMessage(kStrConfirmExit, {}, kMbOkCancel | kMbIconWarning);
    WriteAbortFlag = answer == kIdOk ? kWriteAbortExit : kWriteAbortNone;
    // False even after OK: the write has to end first, and the window stays until QuitProgram or a
    // later close ends it.
    return false;
}

void CBrelmDlg::OnCloseButton()
{
    if (!ConfirmExit())
        return;
    WriteLastResult(setup_.settingsPath, LastWriteResult);
    folderTimer_->stop();
    EndDialog(kIdOk);
}

void CBrelmDlg::closeEvent(QCloseEvent* event)
{
    // Refused first, so that the window ends through EndDialog and not through Qt's own closing.
    event->ignore();
    if (!ConfirmExit())
        return;
    folderTimer_->stop();
    EndDialog(kIdOk);
}

// A minimised window shows its icon, which the window system draws; an open one shows the picture.
void CBrelmDlg::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the picture lies on top.
    TableDialog::paintEvent(event);
    if (isMinimized())
        return;
    QPainter painter(this);
    painter.drawPixmap(kPicturePosition, picture_);
}

void CBrelmDlg::StopFolderTimer()
{
    // A QTimer may be started and stopped only on its own thread, so the call is queued to the
    // window.
    QMetaObject::invokeMethod(
        this, [this] { folderTimer_->stop(); }, Qt::QueuedConnection);
}

void CBrelmDlg::StartFolderTimer(int intervalMs)
{
    QMetaObject::invokeMethod(
        this, [this, intervalMs] { folderTimer_->start(intervalMs); }, Qt::QueuedConnection);
}

bool CBrelmDlg::IsWritingDialogOpen()
{
    return writingDialogOpen_;
}

void CBrelmDlg::CloseWritingDialog()
{
    // The pointer is tested when the call runs on the window's thread, as StartWrite may have
    // cleared it by then.
    const auto close = [this] {
        if (writingDialog_ != nullptr)
            writingDialog_->CloseFromWriter();
    };
    // A blocking queued call to the caller's own thread would wait for itself for ever, so that
    // case calls directly. From the write thread it returns once the close call has run.
    if (QThread::currentThread() == thread())
        close();
    else
        QMetaObject::invokeMethod(this, close, Qt::BlockingQueuedConnection);
}

void CBrelmDlg::SetProgress(int blocksDone)
{
    // Queued without waiting, so that painting the bar does not hold up the write. The count is in
    // blocks, as is the range set in StartWrite.
    QMetaObject::invokeMethod(
        this, [this, blocksDone] { progress_->setValue(blocksDone); }, Qt::QueuedConnection);
}

void CBrelmDlg::QuitProgram()
{
    // The caller does not wait for the window to end; the closing runs later from the window's
    // event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            folderTimer_->stop();
            EndDialog(kIdOk);
        },
        Qt::QueuedConnection);
}

// Shows a box over this window from either thread and returns the answer. The write thread waits
// until the box is closed.
int CBrelmDlg::ShowMessage(int stringId, const std::string& text, int captionStringId, unsigned flags)
{
    const auto show = [=, this] {
        return RunMessageBox(this, stringId, text, LoadLanguageString(captionStringId), flags);
    };
    if (QThread::currentThread() == thread())
        return show();
    // Stands as the answer if the call cannot be delivered, so a failure does not count as
    // consent.
    int result = kIdCancel;
    QMetaObject::invokeMethod(this, show, Qt::BlockingQueuedConnection, &result);
    return result;
}

void CBrelmDlg::WriteLog(const std::string& line)
{
    ::WriteLog(line);
}

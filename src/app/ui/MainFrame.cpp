#include "app/ui/MainFrame.h"

#include "app/ui/CommandTable.h"
#include "app/ui/ConvertBandOptions.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/MainItems.h"
#include "app/ui/MenuSetup.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/PaneSelector.h"
#include "app/ui/RD482App.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "app/common/ui/AboutDlg.h"
#include "app/common/ui/RecentFileList.h"
#include "core/ProgramGlobals.h"
#include "app/common/ServiceModeTable.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/SharedOptionTables.h"
#include "serial/OperationTable.h"
#include "serial/RadioCommand.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/HSplitterWnd.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

constexpr int kMinFrameWidth = 800;
constexpr int kMinFrameHeight = 600;
constexpr int kSmallModelMinHeight = 400;
constexpr int kSmallModelGroupMembers = 8;
constexpr int kPortTextWidth = 200;
constexpr int kTopRowIdeal = 90;
constexpr int kTopRowMinimum = 70;
constexpr int kSelectorRowHeight = 25;
constexpr int kBottomRowMinimum = 200;
constexpr int kNarrowColumn = 150;

constexpr SplitterPosition kSpl1Defaults{300, 200};
constexpr SplitterPosition kSpl3ADefaults{506, 275};
constexpr SplitterPosition kSpl3BDefaults{255, 1000};
constexpr SplitterPosition kSpl2Defaults{300, 300};

// Tool bar: the command of each button, 0 for a separator.
constexpr int kToolBarCommands[] = {
    kCmdFileNew, kCmdFileOpen, kCmdFileSave, 0, kCmdFilePrint, 0, kCmdEditCopy, kCmdEditPaste,
    0,           kCmdUpload,   kCmdDownload, 0, kCmdHelpTopics};

// Suffix of the port text by interface type.
const char* CableSuffix(int interfaceType)
{
    switch (interfaceType) {
    case 2:
        return " (QIC-20)";
    case 3:
        return " (QIC-20/S)";
    case 4:
        return " (QIC-22)";
    default:
        return "";
    }
}

// Sizes in the splitter's own terms: the given parts exactly, the last part taking what is left (or given
// as is while the splitter has no size yet).
void SetSizes(QSplitter* splitter, QList<int> wanted)
{
    const QList<int> current = splitter->sizes();
    int total = 0;
    for (int size : current)
        total += size;
    if (total > 0 && wanted.size() == current.size()) {
        int used = 0;
        for (int i = 0; i + 1 < wanted.size(); ++i)
            used += wanted[i] = std::max(0, wanted[i]);
        wanted.back() = std::max(0, total - used);
    }
    splitter->setSizes(wanted);
}

int SizeAt(const QSplitter* splitter, int index)
{
    const QList<int> sizes = splitter->sizes();
    return index < sizes.size() ? sizes[index] : 0;
}

SplitterPosition PairOf(const QSplitter* splitter, int first)
{
    return {SizeAt(splitter, first), SizeAt(splitter, first + 1)};
}

// The middle columns' stored layout with its repairs of columns too narrow to use.
SplitterPosition LoadListColumns(const std::string& section)
{
    SplitterPosition columns = LoadSplitterPosition(section, kSpl3ADefaults);
    if (columns[0] < kNarrowColumn)
        columns[0] = kSpl3ADefaults[0];
    if (columns[1] < kNarrowColumn) {
        columns[0] += columns[1] - kSpl3ADefaults[1];
        if (columns[0] <= 0)
            columns[0] = kSpl3ADefaults[0];
    }
    return columns;
}

HSplitterWnd* NewRowSplitter(QWidget* parent)
{
    auto* splitter = new HSplitterWnd(Qt::Horizontal, parent);
    splitter->setChildrenCollapsible(true);
    return splitter;
}

} // namespace

CMainFrame::CMainFrame(CRD482Doc& document) : document_(document)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    const int width = std::max(kMinFrameWidth, ReadProfileInt("MainScreen", "X", kMinFrameWidth));
    const int height = std::max(kMinFrameHeight, ReadProfileInt("MainScreen", "Y", kMinFrameHeight));
    resize(width, height);
}

CMainFrame::~CMainFrame()
{
    SetPaneLayoutReadyHandler(nullptr);
    SetSelectorZonePaneLookup(nullptr);
}

bool CMainFrame::OnCreate()
{
    if (!CreateBars())
        return false;
    UpdateStatusPortText();
    UpdateFrameTitle();
    if (!OnCreateClient())
        return false;
    InstallMenus();
    UpdateMinimumSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    document_.titleChanged = [this] { UpdateFrameTitle(); };
    document_.imageReplaced = [this] { OnDocumentImageReplaced(); };
    return true;
}

bool CMainFrame::CreateBars()
{
    CreateToolBar();
    portText_ = new QLabel(this);
    portText_->setMinimumWidth(kPortTextWidth);
    statusBar()->addPermanentWidget(portText_);
    toolBar_->setVisible(ReadProfileInt("ToolBar", "Visible", 1) != 0);
    statusBar()->setVisible(ReadProfileInt("StatusBar", "Visible", 1) != 0);
    return toolBar_ != nullptr;
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Standard"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar128"));
    // Text buttons: the desktop's icon theme is not asked for anything at start-up.
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (int command : kToolBarCommands) {
        if (command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(CommandText(command)).section(u'\t', 0, 0).remove(u'&');
        QAction* action = toolBar_->addAction(text);
        action->setData(command);
        action->setEnabled(IsCommandBuilt(command) && HasCommandHandler(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::InstallMenus()
{
    InstallMainMenu(menuBar(), MenuContext{document_.Image(), nullptr});
    UpdateCommandStates(menuBar());
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            OnCommand(action->data().toInt());
    });
    for (QAction* entry : menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (menu == nullptr)
            continue;
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            MenuSetupContext context;
            context.focus = QApplication::focusWidget();
            context.listPane = mainView_ != nullptr ? mainView_->m_pListPane.data() : nullptr;
            context.image = document_.Image();
            SetUpMainMenus(menuBar(), context);
            if (CRD482App* app = AfxGetRD482App();
                app && app->RecentFileList() && menu == MainMenuAt(menuBar(), kMenuPosFile))
                app->RecentFileList()->UpdateMenu(menu);
            UpdateCommandStates(menu);
        });
    }
}

// A command can be chosen only when its page or operation is built and someone runs it.
void CMainFrame::UpdateCommandStates(QWidget* menu)
{
    for (QAction* action : menu->findChildren<QAction*>()) {
        if (!action->data().isValid() || action->menu() != nullptr)
            continue;
        const int command = action->data().toInt();
        if (!HasCommandHandler(command) || !IsCommandBuilt(command))
            action->setEnabled(false);
    }
}

bool CMainFrame::OnCreateClient()
{
    outer_ = new HSplitterWnd(Qt::Vertical, this);
    top_ = NewRowSplitter(outer_);
    middle_ = NewRowSplitter(outer_);
    bottom_ = NewRowSplitter(outer_);
    outer_->addWidget(top_);
    outer_->addWidget(middle_);
    outer_->addWidget(bottom_);
    outer_->setChildrenCollapsible(true);
    top_->setMinimumHeight(kTopRowMinimum);

    mainView_ = new CRD482View;
    middleLeft_ = new HPaneSplitterView;
    views_ = {mainView_,         new HPainBaseView, middleLeft_,
              new HPainBaseView, new HPainBaseView, new HPainBaseView};
    top_->addWidget(views_[kViewTopLeft]);
    top_->addWidget(views_[kViewTopRight]);
    middle_->addWidget(views_[kViewMiddleLeft]);
    middle_->addWidget(views_[kViewMiddleRight]);
    bottom_->addWidget(views_[kViewBottomLeft]);
    bottom_->addWidget(views_[kViewBottomRight]);
    top_->setSizes({500, 200});
    middle_->setSizes({500, 300});
    bottom_->setSizes({500, 300});
    outer_->setSizes({kTopRowIdeal, 200, 200});
    // A resize keeps the bottom row's height and the top row's right column; the rest follows the window.
    outer_->setStretchFactor(0, 0);
    outer_->setStretchFactor(1, 1);
    outer_->setStretchFactor(2, 0);
    top_->setStretchFactor(0, 1);
    top_->setStretchFactor(1, 0);
    UpdateMiddleStretch();
    UpdateBottomStretch();
    setCentralWidget(outer_);

    CreateFixedPanes();
    SetSelectorZonePaneLookup(
        [this]() -> HPainBaseDlg* { return mainView_ ? mainView_->m_pZoneInfo.data() : nullptr; });
    SetPaneLayoutReadyHandler([frame = QPointer<CMainFrame>(this)] {
        if (frame)
            frame->HandleFrameMessage(kMsgPaneLayoutReady);
    });
    middleLeft_->OnInitialUpdate();
    return true;
}

// The panes that live as long as the window. The zone information, Help Topics and Related Items panes
// belong to subsystems not built yet: their views stay empty until then.
void CMainFrame::CreateFixedPanes()
{
    auto* mainInfo = new CMainInfoDlg(document_.Image());
    mainView_->SetPaneDialog(mainInfo, CMainInfoDlg::kTemplateId, kSwShow, true);
    mainView_->m_pMainInfo = mainInfo;
}

void CMainFrame::UpdateMiddleStretch()
{
    const bool zoneList = paneSet_ == PaneSet::ZoneList;
    middle_->setStretchFactor(0, zoneList ? 0 : 1);
    middle_->setStretchFactor(1, zoneList ? 1 : 0);
}

void CMainFrame::UpdateBottomStretch()
{
    const bool keepRight =
        mainView_ == nullptr || mainView_->m_nHelpVisible == 1 || mainView_->m_nRelatedVisible == 0;
    bottom_->setStretchFactor(0, keepRight ? 1 : 0);
    bottom_->setStretchFactor(1, keepRight ? 0 : 1);
}

void CMainFrame::UpdateStatusPortText()
{
    portText_->setText(StatusPortText());
}

QString CMainFrame::StatusPortText() const
{
    return QString::fromStdString(g_comPort + CableSuffix(g_comInterfaceType) + " / " +
                                  std::to_string(g_comBaudRate) + "bps");
}

void CMainFrame::UpdateFrameTitle()
{
    const std::string frameTitle = GetOptionText(WindowTitleOptions, g_startMode);
    setWindowTitle(QString::fromStdString(document_.GetTitle() + " - " + frameTitle));
}

void CMainFrame::UpdateMinimumSize()
{
    const bool small = GetMaxGroupMembers(document_.Image()) == kSmallModelGroupMembers;
    setMinimumSize(kMinFrameWidth, small ? kSmallModelMinHeight : kMinFrameHeight);
}

void CMainFrame::OnDocumentImageReplaced()
{
    if (mainView_ == nullptr)
        return;
    mainView_->RefreshAllPanes();
    mainView_->MoveListPanesToFirstCell();
    UpdateMinimumSize();
}

// --- Private messages and pane sets ----------------------------------------------------------------------

void CMainFrame::PostFrameMessage(int message, int wParam)
{
    QMetaObject::invokeMethod(
        this, [this, message, wParam] { HandleFrameMessage(message, wParam); }, Qt::QueuedConnection);
}

void CMainFrame::HandleFrameMessage(int message, int wParam)
{
    HPainBaseDlg* zoneInfo = mainView_ != nullptr ? mainView_->m_pZoneInfo.data() : nullptr;
    switch (message) {
    case kMsgPaneLayoutReady:
        if (zoneInfo != nullptr)
            zoneInfo->RefreshFromImage();
        break;
    case kMsgShowConvPanes:
        ShowPaneSet(PaneSet::Conventional);
        break;
    case kMsgShowLtrRfPanes:
        ShowPaneSet(PaneSet::LtrRf);
        break;
    case kMsgShowLtrGroupPanes:
        ShowPaneSet(PaneSet::LtrGroup);
        break;
    case kMsgShowLtrSystemPanes:
        ShowPaneSet(PaneSet::LtrSystem);
        break;
    case kMsgPassportGroup:
    case kMsgPassportSystem:
        SaveMiddleLayout();
        g_displayMode = 0;
        RestoreMiddleLayout();
        break;
    case kMsgSelectGroup:
        if (zoneInfo != nullptr)
            zoneInfo->SelectGroup(wParam);
        break;
    default:
        break;
    }
}

// The channel lists, zone lists, LTR system information and channel detail belong to subsystems not built
// yet: a set switches the layout and its remembered columns, and its views stay empty until then.
void CMainFrame::ShowPaneSet(PaneSet set)
{
    SaveMiddleLayout();
    g_displayMode = set == PaneSet::ZoneList ? 1 : 0;
    if (set == PaneSet::ZoneList)
        if (HPainBaseView* upper = middleLeft_->innerFrame->Pane(0))
            upper->hide();
    paneSet_ = set;
    UpdateMiddleStretch();
    RestoreMiddleLayout();
}

void CMainFrame::ShowSystemPanes(int type)
{
    bool zone = g_displayMode == 1;
    if (displayModeToggle_) {
        zone = g_displayMode == 0;
        displayModeToggle_ = false;
    }
    switch (type) {
    case 0:
    case 4:
        if (zone)
            ShowPaneSet(PaneSet::ZoneList);
        else
            ShowConvSelector();
        break;
    case 1:
        ShowLtrSelector();
        break;
    case 2:
        ShowPassportSelector();
        break;
    default:
        break;
    }
}

void CMainFrame::ShowSelector(HPainBaseDlg* selector, int rowHeight)
{
    HPainBaseView* upper = middleLeft_->innerFrame->Pane(0);
    if (upper == nullptr) {
        delete selector;
        return;
    }
    upper->setFixedHeight(rowHeight);
    upper->setVisible(rowHeight > 0);
    upper->SetPaneDialog(selector, PaneSelectorDialog::kTemplateId, kSwShow, false);
}

HPainBaseDlg* CMainFrame::Selector() const
{
    HPainBaseView* upper = middleLeft_ != nullptr ? middleLeft_->innerFrame->Pane(0) : nullptr;
    return upper != nullptr ? upper->GetPaneDialog() : nullptr;
}

namespace {
auto PostTo(CMainFrame* frame)
{
    return [frame = QPointer<CMainFrame>(frame)](int message) {
        if (frame)
            frame->PostFrameMessage(message);
    };
}
} // namespace

void CMainFrame::ShowConvSelector()
{
    ShowSelector(new inner_ConvDlg(PostTo(this)), kSelectorRowHeight);
}

void CMainFrame::ShowLtrSelector()
{
    ShowSelector(new inner_LtrDlg(PostTo(this)), kSelectorRowHeight);
}

void CMainFrame::ShowPassportSelector()
{
    ShowSelector(new inner_PassportDlg(PostTo(this)), kSelectorRowHeight);
}

void CMainFrame::ShowVoidSelector()
{
    ShowSelector(new inner_VoidDlg(PostTo(this)), 0);
}

// --- Splitter layout -------------------------------------------------------------------------------------

std::string CMainFrame::MiddleSection() const
{
    switch (paneSet_) {
    case PaneSet::ZoneList:
        return "Spl3B";
    case PaneSet::Conventional:
        return "Spl3A";
    case PaneSet::LtrRf:
    case PaneSet::LtrGroup:
    case PaneSet::LtrSystem:
        return "Spl22A_LTR";
    default:
        return std::string();
    }
}

void CMainFrame::SaveMiddleLayout()
{
    const std::string section = MiddleSection();
    if (!section.empty())
        SaveSplitterPosition(PairOf(middle_, 0), section);
}

void CMainFrame::RestoreMiddleLayout()
{
    const std::string section = MiddleSection();
    if (section.empty())
        return;
    const SplitterPosition columns = paneSet_ == PaneSet::ZoneList
                                         ? LoadSplitterPosition(section, kSpl3BDefaults)
                                         : LoadListColumns(section);
    SetSizes(middle_, {columns[0], columns[1]});
}

void CMainFrame::HideBottomRow()
{
    SaveSplitterPosition(PairOf(outer_, 1), "Spl1");
    bottomRowShown_ = false;
    SetSizes(outer_, {SizeAt(outer_, 0), SizeAt(outer_, 1) + SizeAt(outer_, 2), 0});
}

void CMainFrame::ShowBottomRow()
{
    const SplitterPosition rows = LoadSplitterPosition("Spl1", kSpl1Defaults);
    const int bottomHeight = std::max(rows[1], kBottomRowMinimum);
    const int rest = std::max(SizeAt(outer_, 1), bottomHeight);
    outer_->setSizes({SizeAt(outer_, 0), rest - bottomHeight, bottomHeight});
    bottomRowShown_ = true;
    const int both = SizeAt(bottom_, 0) + SizeAt(bottom_, 1);
    const bool help = mainView_->m_nHelpVisible == 1;
    bottom_->setSizes({help ? both : 0, help ? 0 : both});
}

void CMainFrame::ShowOneBottomPane()
{
    SaveSplitterPosition(PairOf(bottom_, 0), "Spl2");
    bothBottomShown_ = false;
    const int both = SizeAt(bottom_, 0) + SizeAt(bottom_, 1);
    const bool help = mainView_->m_nHelpVisible == 1;
    bottom_->setSizes({help ? both : 0, help ? 0 : both});
    UpdateBottomStretch();
}

void CMainFrame::ShowBothBottomPanes()
{
    const SplitterPosition columns = LoadSplitterPosition("Spl2", kSpl2Defaults);
    const int wider = std::max(SizeAt(bottom_, 0), SizeAt(bottom_, 1));
    bottom_->setSizes({wider - columns[1], columns[1]});
    bothBottomShown_ = true;
    UpdateBottomStretch();
}

void CMainFrame::RestoreLayout()
{
    const SplitterPosition rows = LoadSplitterPosition("Spl1", kSpl1Defaults);
    SetSizes(outer_, {SizeAt(outer_, 0), rows[0], rows[1]});
    const SplitterPosition topColumns =
        LoadSplitterPosition("Spl21", LoadSplitterPosition("Spl3A", kSpl3ADefaults));
    SetSizes(top_, {topColumns[0], topColumns[1]});
    const SplitterPosition bottomColumns = LoadSplitterPosition("Spl2", kSpl2Defaults);
    SetSizes(bottom_, {bottomColumns[0], bottomColumns[1]});
    const bool help = mainView_->m_nHelpVisible == 1;
    const bool related = mainView_->m_nRelatedVisible == 1;
    if (!help && !related)
        HideBottomRow();
    if (!(help && related))
        ShowOneBottomPane();
    if (!help)
        views_[kViewBottomLeft]->hide();
}

void CMainFrame::SaveSplitters()
{
    if (bottomRowShown_)
        SaveSplitterPosition(PairOf(outer_, 1), "Spl1");
    SaveSplitterPosition(PairOf(top_, 0), "Spl21");
    SaveMiddleLayout();
    if (bothBottomShown_)
        SaveSplitterPosition(PairOf(bottom_, 0), "Spl2");
}

// --- Commands --------------------------------------------------------------------------------------------

namespace {

using FrameHandler = void (*)(CMainFrame& frame, CRD482Doc& document, int command);

struct FrameCommand {
    int command;
    FrameHandler handler;
};

void ToggleBar(QWidget* bar, const char* section)
{
    bar->setVisible(!bar->isVisible());
    WriteProfileInt(section, "Visible", bar->isVisible() ? 1 : 0);
}

constexpr FrameCommand kFrameCommands[] = {
    {kCmdFileNew, [](CMainFrame&, CRD482Doc& document, int) { document.OnFileNew(); }},
    {kCmdFileOpen, [](CMainFrame&, CRD482Doc& document, int) { document.OnFileOpen(); }},
    {kCmdFileSave, [](CMainFrame&, CRD482Doc& document, int) { document.OnFileSave(); }},
    {kCmdFileSaveAs, [](CMainFrame&, CRD482Doc& document, int) { document.OnFileSaveAs(); }},
    {kCmdAppAbout, [](CMainFrame& frame, CRD482Doc&, int) { RunAboutDlg(&frame); }},
    {kCmdAppExit, [](CMainFrame& frame, CRD482Doc&, int) { frame.close(); }},
    {kCmdUpload, [](CMainFrame& frame, CRD482Doc&, int) { frame.OnUpload(); }},
    {kCmdViewToolBar, [](CMainFrame& frame, CRD482Doc&, int) { ToggleBar(frame.ToolBar(), "ToolBar"); }},
    {kCmdViewStatusBar,
     [](CMainFrame& frame, CRD482Doc&, int) { ToggleBar(frame.statusBar(), "StatusBar"); }},
};

bool IsRecentFileCommand(int command)
{
    return command >= kFirstRecentFileCommand && command < kFirstRecentFileCommand + kRecentFileCount;
}

} // namespace

bool CMainFrame::HasCommandHandler(int commandId) const
{
    return IsRecentFileCommand(commandId) ||
           std::any_of(std::begin(kFrameCommands), std::end(kFrameCommands),
                       [commandId](const FrameCommand& row) { return row.command == commandId; });
}

void CMainFrame::OnCommand(int commandId)
{
    if (IsRecentFileCommand(commandId)) {
        if (CRD482App* app = AfxGetRD482App())
            app->OpenRecentFile(commandId - kFirstRecentFileCommand);
        return;
    }
    if (!IsCommandBuilt(commandId))
        return;
    for (const FrameCommand& row : kFrameCommands)
        if (row.command == commandId) {
            row.handler(*this, document_, commandId);
            return;
        }
}

// The radio is read into a copy; the document takes it only when the whole upload succeeded.
void CMainFrame::OnUpload()
{
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!RunRadioCommand(kOpUpload, *document_.m_pImage)) {
        if (focus)
            focus->setFocus();
        return;
    }
    document_.DetachFromFile();
    OnDocumentImageReplaced();
    if (CRD482App* app = AfxGetRD482App())
        app->m_bSerialWriteCheck = false;
}

// --- Closing ---------------------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (document_.IsModified())
        document_.SetModifiedFlag(true);
    if (!document_.SaveModified()) {
        event->ignore();
        return;
    }
    OnDestroy();
    event->accept();
}

void CMainFrame::OnDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    WriteProfileString("Configure", "ComPort", g_comPort);
    WriteProfileInt("Configure", "BaudRate", g_comBaudRate);
    SaveHardwareSettings();
    SaveMainItemVisibility();
    SaveSplitters();
    SaveWindowSettings();
    WriteProfileInt("ToolBar", "Visible", toolBar_->isVisible() ? 1 : 0);
    WriteProfileInt("StatusBar", "Visible", statusBar()->isVisible() ? 1 : 0);
}

void CMainFrame::SaveHardwareSettings()
{
    const Byte* image = document_.Image();
    WriteProfileInt("Hardware", "FreqBand", BandCodeFromTypes(GetBandType(image), GetFrequencyType(image)));
    WriteProfileInt("Hardware", "ProductType", GetProductType(image));
    WriteProfileInt("Hardware", "LCDType", GetDisplayType(image));
    WriteProfileInt("Hardware", "KeyType", GetKeypadType(image));
}

void CMainFrame::SaveWindowSettings()
{
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    WriteProfileString("MainScreen", "X", std::to_string(normal.width()));
    WriteProfileString("MainScreen", "Y", std::to_string(normal.height()));
    WriteProfileInt("MainScreen", "Maximize", isMaximized() ? 1 : 0);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() &&
        firstExpose_) {
        auto handler = std::move(firstExpose_);
        firstExpose_ = nullptr;
        handler();
    }
    return QMainWindow::eventFilter(watched, event);
}

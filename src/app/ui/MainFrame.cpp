#include "app/ui/MainFrame.h"

#include "app/ui/FileConfigDlg.h"
#include "app/ui/FileConvDlg.h"
#include "app/ui/FileLanguageDlg.h"
#include "app/ui/HtmlPrinter.h"
#include "app/ui/ItemVisible.h"
#include "app/ui/MenuSetup.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/PageTable.h"
#include "app/ui/PaneSelector.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "app/ui/ViewSetup.h"
#include "channel/MainItems.h"
#include "common/ComPortList.h"
#include "common/ServiceModeTable.h"
#include "common/ui/AboutDlg.h"
#include "common/ui/CompanionLaunch.h"
#include "common/ui/RecentFileList.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandTable.h"
#include "frame/ui/HelpHtmlView.h"
#include "frame/ui/HelpTopics.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/HighlightedTabCtrl.h"
#include "platform/ui/TableDialog.h"
#include "serial/OperationTable.h"
#include "serial/RadioCommand.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/GridSupport.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/HSplitterWnd.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneInterfaces.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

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
constexpr int kMainItemsMenuPosition = 3; // "&Main Items" in the View menu

// The least a restored pane gets, so that no stored position can hide it.
constexpr SplitterPosition kLeastRows{kTopRowMinimum, kTopRowMinimum};
constexpr SplitterPosition kLeastColumns{kNarrowColumn, kNarrowColumn};

// The help row below the middle row, Related Items right of Help Topics and the zone information right of
// the main information keep their sizes: a resize goes to the middle row, to Help Topics and to the main
// information, and so does what a stored layout leaves over. The room a restored layout is fitted into may
// not be the room the pair has once the window is laid out (or maximised by a window manager): that
// difference too goes to the part that takes changes, so a restart brings back the sizes that were left.
constexpr SplitterKeeps kBottomRowKeeps = SplitterKeeps::Second;
constexpr SplitterKeeps kRelatedItemsKeep = SplitterKeeps::Second;
constexpr SplitterKeeps kZoneInformationKeeps = SplitterKeeps::Second;

constexpr SplitterPosition kSpl1Defaults{300, 200};
constexpr SplitterPosition kSpl3ADefaults{506, 275};
constexpr SplitterPosition kSpl3BDefaults{255, 1000};
constexpr SplitterPosition kSpl2Defaults{300, 300};

// Tool bar: the command of each button, 0 for a separator.
constexpr int kToolBarCommands[] = {
    kCmdFileNew, kCmdFileOpen, kCmdFileSave, 0, kCmdFilePrint, 0, kCmdEditCopy, kCmdEditPaste,
    0,           kCmdUpload,   kCmdDownload, 0, kCmdHelpTopics};

// The Edit and channel-row commands the list pane runs. They stay enabled: the pane with the focus acts on
// them when it can, and anywhere else they do nothing.
constexpr int kListPaneCommands[] = {
    kCmdEditCopy,      kCmdEditPaste,  kCmdChannelCopy, kCmdChannelPaste, kCmdChannelCut,
    kCmdChannelInsert, kCmdChannelNew, kCmdSetPri1,     kCmdCancelPri1,   kCmdAssignToCurrentGroup};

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

// Parts first and first + 1 restored from a stored position into the room they have together now; the kept
// part has its stored size where the room allows.
void RestorePair(QSplitter* splitter, int first, const SplitterPosition& stored,
                 const SplitterPosition& least, SplitterKeeps keeps = SplitterKeeps::First)
{
    QList<int> sizes = splitter->sizes();
    if (first + 1 >= sizes.size())
        return;
    const SplitterPosition fitted =
        FitSplitterPosition(stored, sizes[first] + sizes[first + 1], least, keeps);
    sizes[first] = fitted[0];
    sizes[first + 1] = fitted[1];
    splitter->setSizes(sizes);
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
    CHelpHtmlView::SetMainFrameCommandHook(nullptr);
}

bool CMainFrame::OnCreate()
{
    RegisterCommands();
    if (!CreateBars())
        return false;
    UpdateStatusPortText();
    UpdateFrameTitle();
    if (!OnCreateClient())
        return false;
    InstallMenus();
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        FitOnScreen(available);
        move(available.center() - rect().center());
    } else {
        UpdateMinimumSize();
    }
    document_.titleChanged = [this] {
        UpdateFrameTitle();
        UpdateCommandStates();
    };
    document_.imageReplaced = [this] {
        OnDocumentImageReplaced();
        UpdateCommandStates();
    };
    UpdateCommandStates();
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
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::InstallMenus()
{
    InstallMainMenu(menuBar(), commands_, MenuContext{document_.Image(), nullptr});
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            OnCommand(action->data().toInt());
    });
    ConnectMenuSetUp();
    RegisterAccelerators();
}

// Each of the bar's menus is set up as it opens.
void CMainFrame::ConnectMenuSetUp()
{
    for (QAction* entry : menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (menu == nullptr)
            continue;
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            SetUpMainMenus(menuBar(), CurrentMenuContext(), commands_);
            if (CRecentFileList* recent = document_.RecentFiles();
                recent != nullptr && menu == MainMenuAt(menuBar(), kMenuPosFile))
                recent->UpdateMenu(menu);
            commands_.ApplyStates(menu);
        });
    }
}

MenuSetupContext CMainFrame::CurrentMenuContext() const
{
    MenuSetupContext context;
    context.focus = QApplication::focusWidget();
    context.listPane = mainView_ != nullptr ? mainView_->m_pListPane.data() : nullptr;
    if (ListPane* list = PaneAs<ListPane>(context.listPane))
        context.listGrid = list->ListGrid();
    context.image = document_.Image();
    return context;
}

// The grid takes the focus first, so that the menu offers what the grid's current cell allows.
void CMainFrame::ShowEditContextMenu(CVSFlexGrid& grid, int x, int y)
{
    grid.setFocus();
    QMenu menu(this);
    SetUpContextMenu(&menu, CurrentMenuContext(), commands_);
    if (const int command = TrackGridContextMenu({&menu, this, x, y, kMainMenuId}, grid); command != 0)
        OnCommand(command);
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
    // A window made shorter than its rows takes the room from the middle row alone, down to nothing, as
    // the splitter otherwise takes it from every row once the middle one is at its least: the top row keeps
    // the height its panes need, and the help row its own (a window 400 high, which a radio of 8 group
    // members allows, holds both).
    middle_->setMinimumHeight(1);

    mainView_ = new CRD482View;
    middleLeft_ = new HPaneSplitterView(this);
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

    PlacePaneSet(*FindPaneSet(PaneSet::None)); // the panes of the top and bottom rows
    // The top row is as high as its panes need, so all their fields show without scrolling.
    int topHeight = kTopRowIdeal;
    for (const HPainBaseDlg* pane : {mainView_->GetPaneDialog(), views_[kViewTopRight]->GetPaneDialog()})
        if (pane != nullptr)
            topHeight = std::max(topHeight, pane->sizeHint().height());
    outer_->setSizes({topHeight, 200, 200});
    middleLeft_->OnInitialUpdate();
    return true;
}

void CMainFrame::PlacePaneSet(const PaneSetRow& row)
{
    PlacePanes(row, views_, *mainView_, PaneContext{document_.Image(), *this, selectedGroup_});
}

void CMainFrame::UpdateMiddleStretch()
{
    const bool zoneList = ShowsZoneListLayout();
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

// Whatever the dialog's result, the status bar shows the port as it now is.
void CMainFrame::OnConfigure()
{
    CommandFocus back(*this);
    RunFileConfigDlg(this);
    UpdateStatusPortText();
}

void CMainFrame::UpdateStatusPortText()
{
    portText_->setText(StatusPortText());
}

QString CMainFrame::StatusPortText() const
{
    return QString::fromStdString(ComPortDeviceName(g_comPort) + CableSuffix(g_comInterfaceType) + " / " +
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
    const QSize least(kMinFrameWidth, small ? kSmallModelMinHeight : kMinFrameHeight);
    setMinimumSize(workArea_.isValid() ? least.boundedTo(InnerSizeOnWorkArea(this, workArea_)) : least);
}

// A size kept from a larger screen, and even the least size, is cut to the screen's work area, so the
// whole window, status bar included, can be reached.
void CMainFrame::FitOnScreen(const QRect& workArea)
{
    workArea_ = workArea;
    UpdateMinimumSize();
    FitWindowOnWorkArea(this, workArea);
}

void CMainFrame::OnDocumentImageReplaced()
{
    if (mainView_ == nullptr)
        return;
    mainView_->RefreshAllPanes();
    MoveListPanesToFirstCell();
    UpdateMinimumSize();
}

void CMainFrame::MoveListPanesToFirstCell()
{
    if (mainView_ != nullptr && mainView_->MoveListPanesToFirstCell())
        ++firstCellMoves_;
}

// The window keeps the control that had the focus when it was left, and gives it the focus again when it
// comes back. When that control is gone (its pane was replaced meanwhile), or nothing had the focus, the
// list grid takes it, where the first control of the window would.
void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusWidget() == nullptr &&
        mainView_ != nullptr)
        mainView_->FocusListGrid();
}

// --- Pane sets -------------------------------------------------------------------------------------------

void CMainFrame::RequestPaneSet(PaneSet set)
{
    QMetaObject::invokeMethod(
        this, [this, set] { ShowPaneSet(set); }, Qt::QueuedConnection);
}

ZoneSelectorPane* CMainFrame::ZoneSelector() const
{
    return mainView_ != nullptr ? PaneAs<ZoneSelectorPane>(mainView_->m_pZoneInfo) : nullptr;
}

// A group change rebuilds the middle row, which may hold the asking pane, so it runs after the current event.
void CMainFrame::SelectGroup(int group)
{
    QMetaObject::invokeMethod(
        this,
        [this, group] {
            if (ZoneSelectorPane* zones = ZoneSelector())
                zones->SelectGroup(group);
        },
        Qt::QueuedConnection);
}

void CMainFrame::SelectNextZone()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (ZoneSelectorPane* zones = ZoneSelector())
                zones->SelectNextZone();
        },
        Qt::QueuedConnection);
}

void CMainFrame::SelectPreviousZone()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (ZoneSelectorPane* zones = ZoneSelector())
                zones->SelectPreviousZone();
        },
        Qt::QueuedConnection);
}

// Panes that serve a group of the same kind stay, which spares building the 640-row channel grid anew on
// every switch: the zone list reads the new group, and the channel detail shows no channel, as a new one
// would.
void CMainFrame::ShowGroupPanes(int group, int type)
{
    selectedGroup_ = group;
    if (!PanesServeGroupType(type)) {
        ShowSystemPanes(type);
        return;
    }
    if (HPainBaseDlg* zoneList = mainView_->m_pSecondListPane.data())
        zoneList->RefreshFromImage();
    mainView_->ShowChannelDetail(-1);
}

bool CMainFrame::PanesServeGroupType(int type) const
{
    if (mainView_ == nullptr || displayModeToggle_)
        return false;
    switch (paneSet_) {
    case PaneSet::Conventional:
    case PaneSet::ZoneList:
        return type == 0 || type == 4;
    case PaneSet::LtrRf:
    case PaneSet::LtrGroup:
        return type == 1;
    default: // the LTR system pane shows one group's system; the Passport tabs and no panes rebuild
        return false;
    }
}

void CMainFrame::OnPaneLayoutReady()
{
    if (mainView_ == nullptr)
        return;
    if (mainView_->m_pZoneInfo != nullptr)
        mainView_->m_pZoneInfo->RefreshFromImage();
    else // without the zone information pane, the panes of group 0 stand
        ShowSystemPanes(GetGroupType(0, document_.Image()));
}

void CMainFrame::RefreshAllPanes()
{
    if (mainView_ != nullptr)
        mainView_->RefreshAllPanes();
}

void CMainFrame::ShowHelpTopic(int topicId, int formId)
{
    if (mainView_ != nullptr)
        mainView_->ShowHelpTopic(topicId, formId);
}

void CMainFrame::ShowPaneSet(PaneSet set)
{
    SaveMiddleLayout();
    const PaneSetRow* row = FindPaneSet(set);
    g_displayMode = row != nullptr ? row->displayMode : kListLayout;
    if (row == nullptr) { // the Passport tabs keep the panes in the list layout
        RestoreMiddleLayout();
        TakeFocusIfPlacedForIt();
        return;
    }
    if (row->displayMode == kZoneListLayout)
        if (HPainBaseView* upper = middleLeft_->innerFrame->Pane(0))
            upper->hide();
    PlacePaneSet(*row);
    paneSet_ = set;
    UpdateMiddleStretch();
    RestoreMiddleLayout();
    TakeFocusIfPlacedForIt();
}

// The person starts on the list's first cell as after Open: its row the only selected one, so Space and the
// row commands act on it at once. Panes without a pair of lists (the LTR system pane) only take the focus.
void CMainFrame::TakeFocusIfPlacedForIt()
{
    if (!std::exchange(focusListOncePlaced_, false) || mainView_ == nullptr)
        return;
    const int moves = firstCellMoves_;
    MoveListPanesToFirstCell();
    if (firstCellMoves_ == moves)
        mainView_->FocusListGrid();
}

void CMainFrame::ShowSystemPanes(int type)
{
    bool zone = g_displayMode == kZoneListLayout;
    if (displayModeToggle_) {
        zone = g_displayMode == kListLayout;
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

void CMainFrame::ShowSelector(PaneSelectorDialog* selector, int rowHeight)
{
    HPainBaseView* upper = middleLeft_->innerFrame->Pane(0);
    if (upper == nullptr) {
        delete selector;
        return;
    }
    upper->SetPaneDialog(selector, PaneSelectorDialog::kTemplateId, kSwShow, false);
    const int height = rowHeight > 0 ? std::max(rowHeight, selector->Tabs().sizeHint().height()) : 0;
    upper->setFixedHeight(height);
    upper->setVisible(height > 0);
    // The splitter keeps the row's earlier share unless told: the list below takes all the rest.
    SetSizes(&middleLeft_->innerFrame->splitter, {height, 0});
}

HPainBaseDlg* CMainFrame::Selector() const
{
    HPainBaseView* upper = middleLeft_ != nullptr ? middleLeft_->innerFrame->Pane(0) : nullptr;
    return upper != nullptr ? upper->GetPaneDialog() : nullptr;
}

void CMainFrame::ShowConvSelector()
{
    ShowSelector(new inner_ConvDlg(*this), kSelectorRowHeight);
}

void CMainFrame::ShowLtrSelector()
{
    ShowSelector(new inner_LtrDlg(*this), kSelectorRowHeight);
}

void CMainFrame::ShowPassportSelector()
{
    ShowSelector(new inner_PassportDlg(*this), kSelectorRowHeight);
}

// --- Splitter layout -------------------------------------------------------------------------------------

bool CMainFrame::ShowsZoneListLayout() const
{
    const PaneSetRow* row = FindPaneSet(paneSet_);
    return row != nullptr && row->displayMode == kZoneListLayout;
}

std::string CMainFrame::MiddleSection() const
{
    const PaneSetRow* row = FindPaneSet(paneSet_);
    return row != nullptr && row->layoutSection != nullptr ? row->layoutSection : std::string();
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
    const SplitterPosition columns =
        ShowsZoneListLayout() ? LoadSplitterPosition(section, kSpl3BDefaults) : LoadListColumns(section);
    RestorePair(middle_, 0, columns, kLeastColumns);
    WidenMiddleColumnToZoneList();
}

// The zone list is as wide as its shown columns: whatever width was stored, its column of the middle row
// gets that much, while the other column keeps its least width. The bar still moves; a narrower list
// scrolls.
void CMainFrame::WidenMiddleColumnToZoneList()
{
    const HPainBaseDlg* list = mainView_->m_pSecondListPane.data();
    QList<int> sizes = middle_->sizes();
    if (list == nullptr || sizes.size() != 2)
        return;
    const int column = ShowsZoneListLayout() ? 0 : 1;
    const int room = sizes[0] + sizes[1];
    const int wanted = std::min(list->minimumWidth(), room - kNarrowColumn);
    if (sizes[column] >= wanted)
        return;
    sizes[column] = wanted;
    sizes[1 - column] = room - wanted;
    middle_->setSizes(sizes);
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
    RestorePair(outer_, 1, {rest - bottomHeight, bottomHeight}, kLeastRows, kBottomRowKeeps);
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
    RestorePair(bottom_, 0, {wider - columns[1], columns[1]}, kLeastColumns, kRelatedItemsKeep);
    bothBottomShown_ = true;
    UpdateBottomStretch();
}

// The panes pass through several sizes while the window is shown and its layout restored; the help page
// is laid out once, at the size they end at.
void CMainFrame::ShowWithStoredLayout(bool maximized)
{
    auto* topics = dynamic_cast<CHelpTopics*>(mainView_->m_pHelpTopics.data());
    if (topics != nullptr)
        topics->HoldPage(true);
    if (maximized) {
        showMaximized();
    } else {
        show();
        if (const QScreen* screen = this->screen())
            FitOnScreen(screen->availableGeometry()); // now with the frame around the window
    }
    RestoreLayout();
    if (topics != nullptr)
        topics->HoldPage(false);
}

void CMainFrame::RestoreLayout()
{
    RestorePair(outer_, 1, LoadSplitterPosition("Spl1", kSpl1Defaults), kLeastRows, kBottomRowKeeps);
    RestorePair(top_, 0, LoadSplitterPosition("Spl21", LoadSplitterPosition("Spl3A", kSpl3ADefaults)),
                kLeastColumns, kZoneInformationKeeps);
    RestorePair(bottom_, 0, LoadSplitterPosition("Spl2", kSpl2Defaults), kLeastColumns, kRelatedItemsKeep);
    const bool help = mainView_->m_nHelpVisible == 1;
    const bool related = mainView_->m_nRelatedVisible == 1;
    if (!help && !related)
        HideBottomRow();
    if (!(help && related))
        ShowOneBottomPane();
    // A pane that is not shown is hidden, not only left without width: its toggle asks whether it is hidden.
    views_[kViewBottomLeft]->setVisible(help);
    views_[kViewBottomRight]->setVisible(related);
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

void ToggleBar(QWidget* bar, const char* section)
{
    bar->setVisible(bar->isHidden());
    WriteProfileInt(section, "Visible", bar->isHidden() ? 0 : 1);
}

bool HasRecentFile(const CRD482Doc& document, int index)
{
    const CRecentFileList* recent = document.RecentFiles();
    return recent != nullptr && index < static_cast<int>(recent->Files().size());
}

} // namespace

// Every command the frame runs, each once; a command the registry does not know is disabled wherever it
// is offered.
void CMainFrame::RegisterCommands()
{
    // The commands that run a dialog or a message give the window and the focus back when they end; those
    // that load or save the document leave the focus in the list grid.
    const auto withCommandFocus = [this](auto handler) {
        return [this, handler] {
            CommandFocus back(*this);
            handler();
        };
    };
    commands_.Register(kCmdFileNew, withCommandFocus([this] { document_.OnFileNew(); }));
    commands_.Register(kCmdFileOpen, withCommandFocus([this] { document_.OnFileOpen(); }));
    commands_.Register(kCmdFileSave, withCommandFocus([this] { document_.OnFileSave(); }));
    commands_.Register(kCmdFileSaveAs, withCommandFocus([this] { document_.OnFileSaveAs(); }));
    static_assert(CRecentFileList::kFirstCommandId == kCmdRecentFileFirst,
                  "the list's items run these commands");
    for (int index = 0; index < kRecentFileCount; ++index)
        commands_.Register(kCmdRecentFileFirst + index,
                           withCommandFocus([this, index] { document_.OpenRecentFile(index); }),
                           [this, index] { return HasRecentFile(document_, index); });
    commands_.Register(kCmdAppExit, withCommandFocus([this] { close(); }));
    commands_.Register(kCmdViewToolBar, [this] { ToggleBar(toolBar_, "ToolBar"); });
    commands_.Register(kCmdViewStatusBar, [this] { ToggleBar(statusBar(), "StatusBar"); });
    // Hidden bars count as not visible while the window itself is not shown yet.
    commands_.SetCheckState(kCmdViewToolBar, [this] { return !toolBar_->isHidden(); });
    commands_.SetCheckState(kCmdViewStatusBar, [this] { return !statusBar()->isHidden(); });
    commands_.Register(kCmdUpload, [this] { OnUpload(); });
    RegisterRadioCommands();
    commands_.Register(kCmdAppAbout, withCommandFocus([this] { RunAboutDlg(this); }));
    commands_.Register(kCmdMainItemsVisible, withCommandFocus([this] { OnViewItemVisible(); }),
                       [this] { return mainView_ != nullptr && mainView_->GetMainItemTable() != nullptr; });
    // The printer commands work on a copy, so that nothing the person does meanwhile reaches the printout.
    const auto onCopy = [this, withCommandFocus](auto command) {
        return withCommandFocus([this, command] {
            const auto local = std::make_unique<RadioImage>(*document_.m_pImage);
            command(local->data());
        });
    };
    commands_.Register(kCmdFilePrint, onCopy(&HtmlPrinter::PrintDocument));
    commands_.Register(kCmdPrintPreview, onCopy(&HtmlPrinter::ShowPrintPreview));
    commands_.Register(kCmdPageSetup, onCopy(&HtmlPrinter::ShowPageSetup));
    commands_.Register(kCmdExportToFile, onCopy([this](const Byte* image) {
                           HtmlPrinter::ExportToHtmlFile(image, document_.m_strLastPath);
                       }));
    commands_.Register(kCmdConfigure, [this] { OnConfigure(); });
    commands_.Register(kCmdFirmwareUpdate, withCommandFocus([this] { StartBrelm(this); }));
    RegisterPageCommands();
    RegisterViewCommands();
    RegisterHelpCommands();
    for (int command : kListPaneCommands)
        commands_.Register(command, [this, command] {
            if (ListPane* list = ListPaneFor(command))
                list->RunPaneCommand(command);
        });
}

// The list pane that holds the focus and can run the command now; null otherwise. Copy and Paste go to
// either list pane, the whole-row commands to the first only; any other pane has nothing to run them on.
ListPane* CMainFrame::ListPaneFor(int commandId) const
{
    if (mainView_ == nullptr)
        return nullptr;
    const bool eitherList = commandId == kCmdEditCopy || commandId == kCmdEditPaste;
    const QWidget* focus = QApplication::focusWidget();
    for (HPainBaseDlg* pane :
         {mainView_->m_pListPane.data(), eitherList ? mainView_->m_pSecondListPane.data() : nullptr}) {
        ListPane* list = PaneAs<ListPane>(pane);
        if (list != nullptr && focus != nullptr && pane->isAncestorOf(focus))
            return list->IsPaneCommandEnabled(commandId) ? list : nullptr;
    }
    return nullptr;
}

bool CMainFrame::IsCommandEnabled(int commandId) const
{
    return commands_.IsEnabled(commandId);
}

void CMainFrame::OnCommand(int commandId)
{
    if (!StoreTypedText())
        return;
    commands_.Run(commandId);
    UpdateCommandStates();
}

// A command works on what the window shows, so the text being typed is stored first: a grid's cell as Return
// stores it, a field as leaving it does, while the focus stays where it is. A cell that stays open because
// it refused its text, with its message, keeps the command from running.
bool CMainFrame::StoreTypedText()
{
    QWidget* typing = QApplication::focusWidget();
    if (typing == nullptr || typing->window() != this)
        return true;
    for (QWidget* holder = typing; holder != nullptr; holder = holder->parentWidget())
        if (auto* grid = dynamic_cast<CVSFlexGrid*>(holder))
            return grid->FinishEditing(false);
    if (auto* field = dynamic_cast<HEditBase*>(typing))
        field->OnKillFocus();
    return true;
}

void CMainFrame::UpdateCommandStates()
{
    commands_.ApplyStates(toolBar_);
    commands_.ApplyStates(menuBar());
}

// The page works on a copy; the document takes the copy only when the page ends with OK.
int CMainFrame::RunPageOnCopy(const PageDescriptor& page)
{
    CommandFocus back(*this);
    auto local = std::make_unique<RadioImage>(*document_.m_pImage);
    int result = kIdCancel;
    if (std::unique_ptr<TableDialog> dialog = page.factory(local->data(), this))
        result = dialog->DoModal();
    if (result == kIdOk) {
        *document_.m_pImage = *local;
        if (page.protocol == PageProtocol::B)
            document_.DetachFromFile();
        if (page.protocol != PageProtocol::C)
            RefreshAllPanes();
    }
    return result;
}

// The radio is read into a copy; the document takes it only when the whole upload succeeded.
void CMainFrame::OnUpload()
{
    CommandFocus back(*this);
    if (!RunRadioCommand(kOpUpload, *document_.m_pImage))
        return;
    document_.DetachFromFile();
    OnDocumentImageReplaced();
    SetSerialWriteCheck(false);
}

// The Main Items as the View menu offers them now; the items whose choice changed are toggled.
void CMainFrame::OnViewItemVisible()
{
    MainItemEntry* table = mainView_->GetMainItemTable();
    QMenu* view = MainMenuAt(menuBar(), kMenuPosView);
    if (table == nullptr || view == nullptr)
        return;
    BuildMenu(kMenuKindView, view, MenuContext{document_.Image(), mainView_->m_pListPane.data()});
    commands_.ApplyStates(view);
    const QList<QAction*> viewItems = view->actions();
    QMenu* mainItems =
        viewItems.size() > kMainItemsMenuPosition ? viewItems[kMainItemsMenuPosition]->menu() : nullptr;
    if (mainItems == nullptr)
        return;
    HPainBaseDlg* list = mainView_->m_pListPane.data();
    RunItemVisibleDialog(
        MainItemEntriesOfMenu(*mainItems, table), list != nullptr ? list->GetPaneKind() : 0,
        [this](int command) { ToggleMainItem(true, command); }, this);
}

// --- Closing ---------------------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!StoreTypedText()) {
        event->ignore();
        return;
    }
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
    WriteProfileInt("Configure", "InterfaceType", g_comInterfaceType);
    SaveHardwareSettings();
    SaveMainItemVisibility();
    SaveSplitters();
    SaveWindowSettings();
    WriteProfileInt("ToolBar", "Visible", toolBar_->isHidden() ? 0 : 1);
    WriteProfileInt("StatusBar", "Visible", statusBar()->isHidden() ? 0 : 1);
    // The Help Topics pane keeps its size when it goes, which is after these writes reached the file; the
    // size it keeps is this one, so the settings are saved once at close.
    if (mainView_ != nullptr)
        SaveHelpScreenSize(mainView_->m_pHelpTopics.data());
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

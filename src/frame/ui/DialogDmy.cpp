#include "frame/ui/DialogDmy.h"

#include "core/ProgramGlobals.h"
#include "frame/CommandIds.h"
#include "frame/ui/HelpTopics.h"
#include "frame/ui/MenuBuilder.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ProfileStore.h"
#include "share/ui/GridSupport.h"
#include "share/ui/HSplitterWnd.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

ST_DISPDATA DmySectionTable[] = {
    {1, "Tone5_Sys", ""}, {2, "Tone2_Sys", ""}, {3, "HelpFrame", ""}, {-1, "", ""}};

namespace {

constexpr int kFiveToneSection = 1;
constexpr int kTwoToneSection = 2;
constexpr int kHelpFrameSection = 3;

constexpr int kTopRow = 0;
constexpr int kDialogDmyMiddleRow = 1;
constexpr int kMinTopHeight = 140;
constexpr int kMinMiddleHeight = 100;
// The button row and the splitter bars under the two table rows.
constexpr int kRowsBelowTables = 65;

constexpr const char* kHelpEntry = "Help";
constexpr const char* kMaximizeEntry = "Maximize";
constexpr const char* kVisibleEntry = "Visible";

// The Edit menu's commands, which go to the pane that has the focus.
constexpr int kDialogDmyCmdRowCopy = 32901;
constexpr int kDialogDmyCmdRowPaste = 32902;
constexpr int kForwardedCommands[] = {kCmdEditCopy, kCmdEditPaste, kDialogDmyCmdRowCopy,
                                      kDialogDmyCmdRowPaste};

std::string SectionName(int row)
{
    return GetOptionText(DmySectionTable, row);
}

double Ratio(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

// A stored ratio comes from the settings file: anything outside 0 to 1 is cut to that range.
int ShareOf(int length, double ratio)
{
    return static_cast<int>(length * std::clamp(ratio, 0.0, 1.0));
}

// The two table rows' heights for the usable height: their shares of it, each at least its minimum, and
// together leaving room for the buttons (the larger row gives way; the middle one when they are equal).
std::pair<int, int> TableRowHeights(int usableHeight, const BarPosition& ratios)
{
    int top = std::max(ShareOf(usableHeight, ratios[0]), kMinTopHeight);
    int middle = std::max(ShareOf(usableHeight, ratios[1]), kMinMiddleHeight);
    const int excess = top + middle - (usableHeight - kRowsBelowTables);
    if (excess > 0)
        (top > middle ? top : middle) -= excess;
    return {top, middle};
}

} // namespace

// --- CDialogDmy ----------------------------------------------------------------------------------------

CDialogDmy::CDialogDmy(Byte* image, QWidget* parent)
    : TableDialog(kDialogId, {}, EnterKey::NeverCloses, parent), image(image), helpFrame_(new CHelpFrameWnd),
      menuBar_(new QMenuBar)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(kMinWidth, kMinHeight);
    Controls().hide();
    auto topics = std::make_unique<CHelpTopics>(nullptr, image);
    topics->keyMode = CHelpTopics::kKeyModeEditor;
    topics->Create(CHelpTopics::kTemplateId, nullptr);
    helpTopics = topics.get();
    ownedHelpTopics_ = std::move(topics);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    layout()->setMenuBar(menuBar_);
    layout()->addWidget(helpFrame_);

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    connect(edit, &QMenu::aboutToShow, this, [this, edit] { OnEditMenuAboutToShow(edit); });
    connect(edit, &QMenu::triggered, this, [this](QAction* action) {
        const int command = action->data().toInt();
        if (std::find(std::begin(kForwardedCommands), std::end(kForwardedCommands), command) ==
            std::end(kForwardedCommands))
            return;
        if (DmyPaneView* pane = FocusedPane())
            pane->OnEditCommand(command);
    });
}

CDialogDmy::~CDialogDmy()
{
    qApp->removeEventFilter(this);
}

std::string CDialogDmy::Section() const
{
    return SectionName(editorMode == kFiveToneSystemMode ? kFiveToneSection : kTwoToneSection);
}

void CDialogDmy::OnInitDialog()
{
    setWindowTitle(editorMode == kFiveToneSystemMode ? QStringLiteral("5-Tone System")
                                                     : QStringLiteral("2-Tone System"));
    LocalizeWindowText(this, 0, editorMode, 0);
    helpFrame_->SetPane(kHelpPaneIndex,
                        {138, helpTopics, &CDialogView::Create, helpRow, helpRow, 0, 0, kMinHelpHeight});
    LoadLayout();
    // The window always opens with the help pane hidden.
    helpFrame_->ShowPaneRow(helpRowState, false, helpRow);
    helpFrame_->Create(*this);
    ShowHelpPane(false, true);
    // Tab would otherwise move between cells or controls before the window sees it.
    qApp->installEventFilter(this);
}

bool CDialogDmy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return TableDialog::eventFilter(watched, event);
    auto* focus = static_cast<QWidget*>(watched);
    const QWidget* helpView = helpFrame_->GetPaneWnd(kHelpPaneIndex);
    if (!helpFrame_->isAncestorOf(focus) || (helpView != nullptr && helpView->isAncestorOf(focus)))
        return TableDialog::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0)
            break;
        // An open cell editor keeps the focus and its half-typed text: Tab does nothing there.
        if (CellEditorOpen())
            return true;
        return helpFrame_->CyclePaneFocus(key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
    case Qt::Key_Escape:
        if (CellEditorOpen())
            break; // the cell editor takes it back
        OnCancel();
        return true;
    case Qt::Key_F1:
        if (modifiers != Qt::NoModifier)
            break;
        helpFrame_->OnHelp(editorMode);
        return true;
    default:
        break;
    }
    return TableDialog::eventFilter(watched, event);
}

bool CDialogDmy::CellEditorOpen() const
{
    const CVSFlexGrid* grid = helpFrame_->GetFocusedGrid();
    return grid != nullptr && grid->EditWindow() != 0;
}

void CDialogDmy::LoadLayout()
{
    const std::string section = Section();
    barDefaults_ = {0.5, 0.33, editorMode == kFiveToneSystemMode ? 0.5 : 0.33};
    resize(kMinWidth, kMinHeight);
    RestoreWindowPlacement(section, this, kPlacementPosition | kPlacementSize, kMinWidth, kMinHeight);
    layout()->activate(); // the frame gets its size now, so the rows are laid out in real pixels
    // The menu bar; a maximised window also loses its caption and borders.
    int nonClient = height() - helpFrame_->height();
    QRect layoutRect = rect();
    if (ReadProfileInt(section, kMaximizeEntry, 0) != 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            layoutRect = screen->availableGeometry();
            nonClient += frameGeometry().height() - geometry().height();
        }
    }

    loadedRatios_ = LoadBarPosition(section, barDefaults_);
    helpFrame_->SetFrameWidth(layoutRect.width());
    ApplyRatios(QSize(layoutRect.width(), layoutRect.height() - nonClient));
}

// The split positions of the loaded ratios for a frame of that size.
void CDialogDmy::ApplyRatios(QSize frameSize)
{
    const auto [top, middle] = TableRowHeights(frameSize.height(), loadedRatios_);
    helpFrame_->SetPaneHeight(kTopRow, top);
    helpFrame_->SetPaneHeight(kDialogDmyMiddleRow, middle);
    helpFrame_->SetFirstColumnWidth(ShareOf(frameSize.width(), loadedRatios_[2]));
}

// The window's first showing gives the frame its final size: the loaded split positions are laid out
// again in it.
void CDialogDmy::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    if (ratiosShown_)
        return;
    ratiosShown_ = true;
    ApplyRatios(helpFrame_->size());
}

void CDialogDmy::ShowHelpPane(bool show, bool skipSaving)
{
    const std::string section = Section();
    const bool wasShown = helpShown;
    helpShown = show;
    if (show) {
        helpFrame_->SetPaneHeight(
            helpRow, std::max(ReadProfileInt(section, kHelpEntry, kMinHelpHeight), kMinHelpHeight));
    } else if (!skipSaving && wasShown) {
        // Only a shown pane has a height worth keeping.
        WriteProfileInt(section, kHelpEntry, helpFrame_->RowHeight(helpRow));
    }
    helpFrame_->ShowPaneRow(helpRowState, show, helpRow);
    if (helpTopics != nullptr)
        helpTopics->setVisible(show);
}

BarPosition CDialogDmy::CurrentBarPosition() const
{
    const QSize client = helpFrame_->size();
    return {Ratio(helpFrame_->RowHeight(kTopRow), client.height()),
            Ratio(helpFrame_->RowHeight(kDialogDmyMiddleRow), client.height()),
            Ratio(helpFrame_->FirstColumnWidth(), client.width())};
}

void CDialogDmy::SaveGridWidths()
{
    for (int index = 0; index < kHelpPaneIndex; ++index) {
        auto* pane = dynamic_cast<DmyPaneView*>(helpFrame_->GetPaneWnd(index));
        const PaneInfo* row = helpFrame_->Pane(index);
        if (pane != nullptr && row != nullptr && row->gridSection != nullptr && pane->Grid() != nullptr)
            SaveGridColumnWidths(*pane->Grid(), row->gridSection);
    }
}

void CDialogDmy::SaveLayout()
{
    const std::string section = Section();
    ShowHelpPane(false, false);
    SaveWindowPlacement(section, this, kPlacementPosition | kPlacementSize);
    WriteProfileInt(section, kMaximizeEntry, isMaximized() ? 1 : 0);
    SaveBarPosition(CurrentBarPosition(), section);
    WriteProfileInt(SectionName(kHelpFrameSection), kVisibleEntry, helpShown ? 1 : 0);
}

void CDialogDmy::OnOK()
{
    for (int index = 0; index < kHelpPaneIndex; ++index)
        if (auto* pane = dynamic_cast<DmyPaneView*>(helpFrame_->GetPaneWnd(index)))
            pane->SaveToImage();
    EndDialog(kIdOk);
}

void CDialogDmy::done(int result)
{
    if (!layoutSaved_) {
        layoutSaved_ = true;
        SaveGridWidths();
        SaveLayout();
    }
    TableDialog::done(result);
}

DmyPaneView* CDialogDmy::FocusedPane() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (int index = 0; index < kHelpPaneIndex; ++index) {
        QWidget* view = helpFrame_->GetPaneWnd(index);
        if (view != nullptr && focus != nullptr && (view == focus || view->isAncestorOf(focus)))
            return dynamic_cast<DmyPaneView*>(view);
    }
    return nullptr;
}

void CDialogDmy::OnEditMenuAboutToShow(QMenu* menu)
{
    // Whole rows are copied while the first data column of the focused grid is current.
    DmyPaneView* pane = FocusedPane();
    const CVSFlexGrid* grid = pane != nullptr ? pane->Grid() : nullptr;
    g_menuGridRowMode = grid != nullptr && grid->Col() == grid->FixedCols();
    BuildMenu(kMenuKindGrid, menu);
}

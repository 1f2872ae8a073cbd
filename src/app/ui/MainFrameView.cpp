// The main frame's page commands, its View menu commands, the keys of its menus and the rebuild after a
// language change.

#include "app/ui/MainFrame.h"

#include "app/ui/MenuSetup.h"
#include "app/ui/PageDispatch.h"
#include "app/ui/RD482Doc.h"
#include "app/ui/RD482View.h"
#include "channel/MainItems.h"
#include "core/ProgramGlobals.h"
#include "frame/CommandTable.h"
#include "frame/ui/HelpTopics.h"
#include "image/GroupRules.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/TableDialog.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/PaneInterfaces.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QStatusBar>

#include <set>

namespace {

constexpr int kLastMainItemCommand = 32808;
constexpr int kIdlePromptStringId = 57345;

// Restriction codes 3 and 4 take the column away on this model and access level.
bool IsRestrictedAway(int code)
{
    return code == 3 || code == 4;
}

int LastColumnOf(const MainItemEntry& row)
{
    int last = 0;
    for (int column : row.columns)
        if (column != 0)
            last = column;
    return last;
}

} // namespace

// A page command opens the page its case chooses now: the two-page commands choose theirs each time they
// run.
void CMainFrame::RegisterPageCommands()
{
    std::set<int> pageCommands;
    for (const PageDescriptor& page : PageTable())
        pageCommands.insert(page.commandId);
    for (int command : pageCommands)
        commands_.Register(
            command,
            [this, command] {
                const PageDescriptor* page = FindPageFor(command, document_.Image());
                if (page != nullptr && RunPageOnCopy(*page) == kIdOk &&
                    page->afterOk == AfterPageOk::ReloadLanguage)
                    ReloadAfterLanguageChange();
            },
            [this, command] { return FindPageFor(command, document_.Image()) != nullptr; });
}

void CMainFrame::RegisterViewCommands()
{
    for (int command = kFirstMainItemCommand; command <= kLastMainItemCommand; ++command) {
        commands_.Register(
            command, [this, command] { ToggleMainItem(true, command); },
            [this, command] { return IsMainItemEnabled(command); });
        commands_.SetCheckState(command, [this, command] {
            const MainItemEntry* row = MainItemOf(command);
            return row != nullptr && row->visible != 0;
        });
    }
    // The bottom panes' toggles wait for their panes.
    commands_.Register(
        kCmdHelpTopic, [this] { OnHelpTopicToggle(); },
        [this] { return mainView_ != nullptr && mainView_->m_pHelpTopics != nullptr; });
    commands_.SetCheckState(kCmdHelpTopic,
                            [this] { return mainView_ != nullptr && mainView_->m_nHelpVisible == 1; });
    commands_.Register(
        kCmdRelatedItem, [this] { OnRelatedItemToggle(); },
        [this] { return mainView_ != nullptr && mainView_->m_pRelatedItems != nullptr; });
    commands_.SetCheckState(kCmdRelatedItem,
                            [this] { return mainView_ != nullptr && mainView_->m_nRelatedVisible == 1; });
    commands_.Register(kCmdChangeDisplayMode, [this] { OnChangeDisplayMode(); });
}

// Every key a menu text shows after its tab runs that command from anywhere in the window; a text field
// with the focus keeps its own copy and paste keys.
void CMainFrame::RegisterAccelerators()
{
    std::set<int> bound;
    const auto bind = [this, &bound](int command, const char* menuText) {
        const QString text = QString::fromUtf8(menuText);
        if (!text.contains(u'\t') || !bound.insert(command).second)
            return;
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(text.section(u'\t', 1)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        addAction(action);
    };
    for (const CommandTextRow& row : CommandTexts())
        if (row.style == CommandTextStyle::Menu)
            bind(row.id, row.text);
    for (const MenuCommand& command : PageMenuCommands())
        bind(command.id, command.entry.text);
}

// --- Main Items ------------------------------------------------------------------------------------------

MainItemEntry* CMainFrame::MainItemOf(int commandId) const
{
    MainItemEntry* row = mainView_ != nullptr ? mainView_->GetMainItemTable() : nullptr;
    for (; row != nullptr && row->commandId != -1; ++row)
        if (row->commandId == commandId)
            return row;
    return nullptr;
}

bool CMainFrame::IsMainItemEnabled(int commandId) const
{
    const MainItemEntry* row = MainItemOf(commandId);
    ListPane* list = mainView_ != nullptr ? PaneAs<ListPane>(mainView_->m_pListPane.data()) : nullptr;
    return row != nullptr && list != nullptr && LastColumnOf(*row) != 0 &&
           !list->IsItemHidden(LastColumnOf(*row));
}

void CMainFrame::ToggleMainItem(bool flip, int commandId)
{
    ListPane* list = mainView_ != nullptr ? PaneAs<ListPane>(mainView_->m_pListPane.data()) : nullptr;
    MainItemEntry* row = MainItemOf(commandId);
    if (list == nullptr || list->ListGrid() == nullptr || row == nullptr)
        return;
    if (flip)
        row->visible = row->visible != 0 ? 0 : 1;
    CVSFlexGrid& grid = *list->ListGrid();
    for (int column : row->columns) {
        if (IsRestrictedAway(list->GetItemRestriction(column)))
            grid.SetColHidden(column, true);
        else if (column != 0)
            grid.SetColHidden(column, row->visible == 0);
    }
}

// --- Bottom panes ----------------------------------------------------------------------------------------

void CMainFrame::OnHelpTopicToggle()
{
    int& visible = mainView_->m_nHelpVisible;
    visible = visible == 1 ? 0 : 1;
    views_[kViewBottomLeft]->setVisible(visible == 1);
    WriteProfileInt("HelpScreen", "Visible", visible);
    ArrangeBottomRow();
    if (auto* topics = dynamic_cast<CHelpTopics*>(mainView_->m_pHelpTopics.data()); topics && visible == 1)
        topics->RefreshTopic();
}

void CMainFrame::OnRelatedItemToggle()
{
    HPainBaseView* view = views_[kViewBottomRight];
    int& visible = mainView_->m_nRelatedVisible;
    visible = view->isHidden() ? 1 : 0;
    view->setVisible(visible == 1);
    WriteProfileInt("RelatedScreen", "Visible", visible);
    ArrangeBottomRow();
}

void CMainFrame::ArrangeBottomRow()
{
    const bool help = mainView_->m_nHelpVisible == 1;
    const bool related = mainView_->m_nRelatedVisible == 1;
    if (!bottomRowShown_ && (help || related))
        ShowBottomRow();
    else if (bottomRowShown_ && !help && !related)
        HideBottomRow();
    if (!bothBottomShown_ && help && related)
        ShowBothBottomPanes();
    else if (bothBottomShown_ && !(help && related))
        ShowOneBottomPane();
}

// --- Display mode ----------------------------------------------------------------------------------------

// The zone-list layout shows a conventional group: from any other group the first conventional one is
// selected, and without one nothing changes.
void CMainFrame::OnChangeDisplayMode()
{
    const Byte* image = document_.Image();
    ZoneSelectorPane* zones = ZoneSelector();
    int group = zones != nullptr ? zones->GetCurrentGroupNumber() : 0;
    const int type = GetGroupType(group, image);
    if (type != 0 && type != 4) {
        group = FindFirstConventionalGroup(image);
        if (group == -1)
            return;
    }
    const int newMode = g_displayMode != kZoneListLayout ? kZoneListLayout : kListLayout;
    SetDisplayModeToggle();
    if (zones != nullptr)
        zones->SelectGroup(group);
    else
        ShowSystemPanes(GetGroupType(group, image));
    WriteProfileInt("MainScreen", "DisplayMode", newMode);
}

// --- Language --------------------------------------------------------------------------------------------

void CMainFrame::ReloadAfterLanguageChange()
{
    statusBar()->showMessage(QString::fromStdString(LoadLanguageString(kIdlePromptStringId)));
    InstallMainMenu(menuBar(), commands_, MenuContext{document_.Image(), nullptr});
    ConnectMenuSetUp();
    SaveSplitters();
    // New panes read their texts in the new language; the middle row follows the group as at start-up,
    // and its list grid takes the focus, which the replaced panes took with them.
    PlacePaneSet(*FindPaneSet(PaneSet::None));
    paneSet_ = PaneSet::None;
    FocusListGridOncePlaced();
    OnPaneLayoutReady(); // the views and their splitters stay as they are
    UpdateFrameTitle();
    UpdateCommandStates();
}

/*
 * Passes refreshes, focus moves and channel choices on to the docked panes through the pointers
 * that SetPane fills. The global g_displayMode decides which pointer plays which part: the
 * zone-list layout pairs the channel detail with the second list pane, any other layout the second
 * list pane with the list pane. A pointer may be null or hold a pane of another type, so the
 * methods test or cast it before use.
 */
#include "app/ui/RD482View.h"

#include "app/ui/MainInfoDlg.h"
#include "channel/MainItems.h"
#include "channel/ui/CHInfoSub.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/HelpTopics.h"
#include "frame/ui/MenuBuilder.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/ProfileStore.h"
#include "share/ui/PaneInterfaces.h"

#include <QWidget>

namespace {

void Refresh(HPainBaseDlg* pane)
{
    if (pane != nullptr)
        pane->RefreshFromImage();
}

// Both casts are checked before either pane moves, so a missing or non-list pane leaves the other
// one where it was.
bool MoveToFirstCell(HPainBaseDlg* first, HPainBaseDlg* second)
{
    ListPane* firstList = PaneAs<ListPane>(first);
    ListPane* secondList = PaneAs<ListPane>(second);
    if (firstList == nullptr || secondList == nullptr)
        return false;
    firstList->MoveToFirstCell();
    secondList->MoveToFirstCell();
    return true;
}

CVSFlexGrid* ListGridOf(HPainBaseDlg* pane)
{
    ListPane* list = PaneAs<ListPane>(pane);
    return list != nullptr ? list->ListGrid() : nullptr;
}

} // namespace

CRD482View::CRD482View(QWidget* parent) : HPainBaseView(parent)
{
    // Each new view starts in the list layout, whatever layout the global held before.
    g_displayMode = kListLayout;
    m_nHelpVisible = ReadProfileInt("HelpScreen", "Visible", 1);
    m_nRelatedVisible = ReadProfileInt("RelatedScreen", "Visible", 0);
}

CRD482View::~CRD482View() = default;

void CRD482View::RefreshAllPanes()
{
    if (QWidget* frame = window())
        frame->update(); // a repainting re-layout of the whole window
    // The zone information may rebuild the middle row for its group, so each pointer is read at its turn.
    // Showing its group again clears the channel detail: after a refresh it shows the channel it showed.
    auto* detail = dynamic_cast<CCHInfoSub*>(m_pChannelDetail.data());
    // Read before the refreshes below, which can clear it; -1 also stands for a missing detail
    // pane.
    const int shownChannel = detail != nullptr ? detail->GetCurrentChannel() : -1;
    Refresh(m_pZoneInfo);
    Refresh(m_pMainInfo);
    // The list holds the addresses of the pointers, not their values. Raw pointers gathered here
    // could outlive a pane that an earlier refresh deletes.
    for (const QPointer<HPainBaseDlg>* pane :
         {&m_pListPane, &m_pSecondListPane, &m_pChannelDetail, &m_pRelatedItems, &m_pHelpTopics})
        Refresh(pane->data());
    // Looks the detail pane up again, because the one read above may have been replaced by now.
    if (shownChannel >= 0)
        ShowChannelDetail(shownChannel);
}

bool CRD482View::MoveListPanesToFirstCell()
{
    if (g_displayMode == kZoneListLayout)
        return MoveToFirstCell(m_pChannelDetail, m_pSecondListPane);
    return MoveToFirstCell(m_pSecondListPane, m_pListPane);
}

void CRD482View::FocusListGrid()
{
    CVSFlexGrid* grid = ListGridOf(m_pListPane);
    if (grid == nullptr)
        grid = ListGridOf(m_pSecondListPane);
    if (grid != nullptr)
        grid->setFocus(Qt::ActiveWindowFocusReason);
}

MainItemEntry* CRD482View::GetMainItemTable()
{
    HPainBaseDlg* pane = g_displayMode == kZoneListLayout ? m_pSecondListPane.data() : m_pListPane.data();
    return pane != nullptr ? MainItemTableOfKind(pane->GetPaneKind()) : nullptr;
}

void CRD482View::ShowChannelDetail(int channel)
{
    auto* detail = dynamic_cast<CCHInfoSub*>(m_pChannelDetail.data());
    if (g_displayMode != kZoneListLayout || detail == nullptr || detail->GetCurrentChannel() == channel)
        return;
    ControlPane& controls = detail->Controls();
    if (channel < 0) {
        controls.SetDlgItemCurSel(kIdcChListNo, -1);
        detail->ClearFields();
        return;
    }
    ComboControl* list = controls.GetComboBox(kIdcChListNo);
    // A channel beyond the list falls back to the first entry: with 16 entries, channel 15 selects
    // 15 and channel 16 selects 0.
    controls.SetDlgItemCurSel(kIdcChListNo, list != nullptr && channel < list->GetCount() ? channel : 0);
    detail->OnListNoChanged();
}

void CRD482View::ShowHelpTopic(int topicId, int formId)
{
    if (auto* topics = dynamic_cast<CHelpTopics*>(m_pHelpTopics.data()))
        topics->ShowTopic(topicId, formId);
}

void CRD482View::SetPane(PaneRole role, HPainBaseDlg* pane)
{
    switch (role) {
    case PaneRole::MainInfo:
        // A pane that is not a CMainInfoDlg empties this role, as null does.
        m_pMainInfo = dynamic_cast<CMainInfoDlg*>(pane);
        break;
    case PaneRole::ZoneInfo:
        m_pZoneInfo = pane;
        break;
    case PaneRole::ListPane:
        m_pListPane = pane;
        break;
    case PaneRole::SecondListPane:
        m_pSecondListPane = pane;
        break;
    case PaneRole::ChannelDetail:
        m_pChannelDetail = pane;
        break;
    case PaneRole::HelpTopics:
        m_pHelpTopics = pane;
        break;
    case PaneRole::RelatedItems:
        m_pRelatedItems = pane;
        break;
    }
}

#pragma once
// The main view: the top-left pane view of the main window, hosting the main information pane. Every
// subsystem reaches the panes through it: it keeps a pointer to each docked pane (null while that pane
// does not exist) and refreshes them all after the document's image changed.

#include "share/ui/HPainBaseView.h"

#include <QPointer>

class CMainInfoDlg;
class HPainBaseDlg;
struct MainItemEntry;

// The main view's pointer a pane is kept in.
enum class PaneRole {
    MainInfo,
    ZoneInfo,
    ListPane,
    SecondListPane,
    ChannelDetail,
    HelpTopics,
    RelatedItems,
};

class CRD482View : public HPainBaseView {
public:
    explicit CRD482View(QWidget* parent = nullptr);
    ~CRD482View() override;

    // Every existing pane reloads from the document's image, the zone information first.
    void RefreshAllPanes();
    // The list panes go to their first cell (the channel detail first in the zone-list layout), the last
    // one taking the focus; false when the layout's two panes are not there to move.
    bool MoveListPanesToFirstCell();
    // The list grid takes the focus: the list pane's in the list layout, else (the zone-list layout, or a
    // list pane without a grid) the zone list's. Nothing while neither stands.
    void FocusListGrid();
    // The Main Items table of the channel list shown; null when none is.
    MainItemEntry* GetMainItemTable();
    // Zone-list layout: the channel detail pane shows the channel (-1: none), unless it shows it already.
    void ShowChannelDetail(int channel);
    // The Help Topics pane, while it exists, shows the topic (the form's own when the topic has none).
    void ShowHelpTopic(int topicId, int formId);
    // Keeps the pane (null: none) in the pointer of its role.
    void SetPane(PaneRole role, HPainBaseDlg* pane);

    // The panes; QPointer clears itself when a layout change deletes its pane.
    QPointer<HPainBaseDlg> m_pZoneInfo;
    QPointer<CMainInfoDlg> m_pMainInfo;
    QPointer<HPainBaseDlg> m_pListPane;
    QPointer<HPainBaseDlg> m_pSecondListPane;
    QPointer<HPainBaseDlg> m_pChannelDetail;
    QPointer<HPainBaseDlg> m_pRelatedItems;
    QPointer<HPainBaseDlg> m_pHelpTopics;
    int m_nHelpVisible = 1;
    int m_nRelatedVisible = 0;
};

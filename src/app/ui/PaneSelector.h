#pragma once
// The strip of tabs above the middle row's list pane: it chooses which list panes the middle row shows for
// the selected group's system type. Conventional groups have one tab, LTR groups three, Passport groups
// two. Choosing a tab asks the pane host for the pane set of that tab.

#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneHost.h"

#include <initializer_list>
#include <vector>

class HighlightedTabCtrl;

constexpr int kIdcPaneSelectorTabs = 1130;

// The tab last chosen in any selector; the next selector starts on it when it offers it.
extern int g_lastSelectorTab;

class PaneSelectorDialog : public HPainBaseDlg {
public:
    static constexpr int kTemplateId = 641;

    // Choosing a tab asks the host for the tab's pane set; F2 and F4 ask it to step through the zones.
    explicit PaneSelectorDialog(PaneHost& host, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnTabChange();

    HighlightedTabCtrl& Tabs() { return *tabs_; }
    // The tab numbers the selector offers, left to right.
    std::vector<int> TabNumbers() const;

protected:
    // Removes every tab but `keep`, then starts on the last chosen tab (the first kept one when it is not
    // among them) as if the user had chosen it.
    void KeepTabs(std::initializer_list<int> keep);
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceTabs();
    void AnnounceTab(bool remember);

    PaneHost& host_;
    HighlightedTabCtrl* tabs_;
    bool ready_ = false;
};

class inner_ConvDlg : public PaneSelectorDialog {
public:
    using PaneSelectorDialog::PaneSelectorDialog;
    void OnInitDialog() override;
};

class inner_LtrDlg : public PaneSelectorDialog {
public:
    using PaneSelectorDialog::PaneSelectorDialog;
    void OnInitDialog() override;
};

class inner_PassportDlg : public PaneSelectorDialog {
public:
    using PaneSelectorDialog::PaneSelectorDialog;
    void OnInitDialog() override;
};

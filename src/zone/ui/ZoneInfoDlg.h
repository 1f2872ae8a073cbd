#pragma once
// The zone information pane (top right of the main window): the group selector every list pane follows,
// and the settings of the selected group that are not channel lists - its TAG, Announce flag, group scan
// flag and status. It edits the document's image in place, each change at once. Choosing a group or
// changing its status has the main window show that status's panes, built for the group.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"
#include "zone/ZoneInfo.h"

#include <string>
#include <vector>

class ControlPane;
class GroupStatusCombo;
class PaneHost;
class QKeyEvent;
struct PageTables;

// The pane's tables, for the page registry.
const PageTables& ZoneInfoTables();

class CZoneInfoDlg : public HPainBaseDlg, public ZoneSelectorPane {
public:
    static constexpr int kTemplateId = kZoneInfoFormId;

    // The image is the document's, edited in place. The host shows the panes of the selected group's
    // status; it may be null (a pane on its own).
    explicit CZoneInfoDlg(Byte* image, PaneHost* host = nullptr, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // After the image was replaced: the group list is built again and the group kept where it still exists.
    void RefreshFromImage() override;

    // Selects the group (no row for it: none) and shows it.
    void SelectGroup(int group) override;
    // The group selected; -1 when none.
    int GetCurrentGroupNumber() const override;
    // F2 and F4 of the list panes: the next or previous group, wrapping at both ends.
    void SelectNextZone() override;
    void SelectPreviousZone() override;

    // Lists the model's groups in the group combo, selecting the first.
    void RebuildGroupCombo();
    // Shows the selected group's TAG, flags and status.
    void OnGroupSelChange();
    // The selected group's status was shown or changed: the main window follows it.
    void OnGroupStatusChanged();
    void OnTagKillFocus();
    void OnAnnounceClicked();
    void OnGroupScanClicked();
    void ApplyPaneRestrictions();

    ControlPane& Controls() const { return *controls_; }
    GroupStatusCombo& StatusCombo() const { return *statusCombo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F1 help and Shift+F9 hex view; true when taken.
    bool PreTranslateMessage(QKeyEvent& event);
    void LocalizeStatusNames();
    void StepZone(int step);

    Byte* image_;
    PaneHost* host_;
    GroupStatusCombo* statusCombo_ = nullptr; // made while controls_ is built, so declared before it
    ControlPane* controls_;
    // The listed groups with the texts the combo shows, which turn the selection back into a group.
    std::vector<ST_DISPDATA> groupRows_;
    // The TAG as shown; leaving the edit unchanged stores nothing.
    std::string shownTag_;
};

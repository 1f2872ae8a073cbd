#pragma once
// The LTR system information pane: the settings of the LTR system of the selected group - trunking timers,
// power, hang and fade times, scan words, deviations, blocked ID ranges and the phone interconnect. It edits
// the document's image in place: each change the person makes is written at once, with no OK or Cancel.
// Without a system (no group selected) it shows an empty, disabled form. The rules are the window-free
// LtrSystemInfoForm's; this class gives them their controls and keys.

#include "channel/LtrSystemInfo.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"

class ControlPane;
class PaneHost;
struct PageTables;
class QKeyEvent;

// The pane's tables, for the page registry.
const PageTables& LtrSystemInfoTables();

class CLTRSystemInfo : public HPainBaseDlg, public ListPane, public LtrSystemInfoForm {
public:
    static constexpr int kTemplateId = kLtrSystemInfoFormId;

    // The image is the document's, edited in place; system 0-31, or kNoLtrSystem. The host, which takes
    // the zone keys, may be null (a pane on its own, or one built for printing).
    CLTRSystemInfo(Byte* image, int system, PaneHost* host = nullptr, QWidget* parent = nullptr);
    ~CLTRSystemInfo() override;

    void OnInitDialog() override;
    int GetPaneKind() override { return 4; }
    // The hex view may change the record under the pane.
    void RefreshFromImage() override;
    void MoveToFirstCell() override;

    ControlPane& Controls() const { return *controls_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F1 help, F2 and F4 zone steps, Shift+F9 hex view, Enter opening a combo's list; true when taken.
    bool PreTranslateMessage(QKeyEvent& event);

    ControlPane* controls_;
    PaneHost* host_;
    bool translatingEnter_ = false;
};

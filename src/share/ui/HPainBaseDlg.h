#pragma once
// The base of every docked pane of the main window (channel grids, channel detail, zone lists, the zone and
// main information, the help panes). The main frame and the main view drive every pane through these
// operations without knowing its class; a pane overrides what applies to it and keeps the base answer
// otherwise. Only what the frame and the view call on every pane is here; what only list panes or the zone
// information pane do is in PaneInterfaces.h. UI thread only.

#include <QWidget>

class QKeyEvent;

class HPainBaseDlg : public QWidget {
public:
    explicit HPainBaseDlg(QWidget* parent = nullptr) : QWidget(parent) {}

    // Makes the pane a child of the parent and initialises it; false when that failed.
    virtual bool Create(int templateId, QWidget* parent);
    // Remembers the size the pane was built at.
    virtual void OnInitDialog();

    // 1 conventional channel list, 2 LTR RF channel list, 3 LTR group channel list, 4 LTR system
    // information, 0 any other pane.
    virtual int GetPaneKind() { return 0; }
    // Reloads the whole pane from the document's image.
    virtual void RefreshFromImage() {}

    int TemplateId() const { return templateId_; }

    int initialHeight = 0;
    int initialWidth = 0;

protected:
    // F1 that no control took: the topic of the focused grid's current column, else of the focused control,
    // else the pane's form (see ShowPaneContextHelp). False for a pane without topics of its own, which
    // leaves F1 to the main window.
    virtual bool OnHelpInfo();
    void keyPressEvent(QKeyEvent* event) override;

private:
    int templateId_ = 0;
};

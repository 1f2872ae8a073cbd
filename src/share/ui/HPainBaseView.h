#pragma once
// The views that host panes in the main window's splitter: HPainBaseView shows one pane dialog, scrolled
// at its own size or fitted to the view; HPaneSplitterView holds a small splitter of its own, a fixed
// 25-pixel row above a pane row, and forwards its pane to the lower row. A view owns its pane.

#include "share/ui/HPainBaseDlg.h"
#include "share/ui/HSplitterWnd.h"

#include <QScrollArea>

class PaneHost;

// Show commands of SetPaneDialog.
constexpr int kSwHide = 0;
constexpr int kSwShow = 5;

class HPainBaseView : public QScrollArea {
public:
    explicit HPainBaseView(QWidget* parent = nullptr);

    // Replaces the hosted pane (the previous one is deleted). With the scroll flag the pane keeps at least
    // its initial size and the view scrolls; without it the pane is fitted to the view, and the view
    // scrolls only where it is smaller than the pane's least size.
    virtual void SetPaneDialog(HPainBaseDlg* dialog, int templateId, int showCommand, bool scroll);
    virtual HPainBaseDlg* GetPaneDialog();
    // The document changed: the pane reloads from the image.
    virtual void OnUpdate();
    virtual void OnSize(int cx, int cy);

    bool scrollToDialog = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HPainBaseDlg* paneDialog_ = nullptr; // owned through the scroll area
};

// The frame inside an HPaneSplitterView: a splitter of two rows whose bar is frozen.
class HPaneSplitterView_innerFrame : public QWidget {
public:
    explicit HPaneSplitterView_innerFrame(PaneHost* host, QWidget* parent = nullptr);
    // Creates the two rows; the first time it succeeds it marks the pane layout ready and tells the host,
    // after the current event, so that the host's own creation has finished.
    bool OnCreateClient();
    HPainBaseView* Pane(int row);

    HSplitterWnd splitter;
    bool created = false;

private:
    PaneHost* host_;
};

class HPaneSplitterView : public HPainBaseView {
public:
    // The host (none in a bare view) learns when the rows exist.
    explicit HPaneSplitterView(PaneHost* host = nullptr, QWidget* parent = nullptr);

    // Creates the inner frame's rows, once.
    void OnInitialUpdate();
    // These act on the lower row. Setting a pane creates the rows first when they do not exist yet; until
    // then there is no pane to get or update.
    void SetPaneDialog(HPainBaseDlg* dialog, int templateId, int showCommand, bool scroll) override;
    HPainBaseDlg* GetPaneDialog() override;
    void OnUpdate() override;

    HPaneSplitterView_innerFrame* innerFrame;
};

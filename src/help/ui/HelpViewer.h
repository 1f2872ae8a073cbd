#pragma once
// The help viewer: one non-modal window with Back, Forward and Contents over a help view, opened by F1,
// the Help buttons and the Help menu. It belongs to the window it was last opened from, so it stays usable
// beside a modal dialog and closes with it. It opens where it was when it last went, its frame on the
// screen. InstallHelpSystem makes every page's help requests open it.
// UI thread only.

#include "platform/ui/ControlPane.h"

#include <QWidget>

class CHelpHtmlView;

class CHelpViewerWnd : public QWidget {
public:
    static constexpr int kIdcBack = 1001;
    static constexpr int kIdcForward = 1002;
    static constexpr int kIdcContents = 1003;

    CHelpViewerWnd();
    ~CHelpViewerWnd() override;

    // The topic's page, opened at the topic's section; a topic the help does not know opens the contents.
    void ShowTopic(int topicId);
    void ShowContents();

    CHelpHtmlView& View() { return *view_; }
    ControlPane& Controls() { return *controls_; }

private:
    void UpdateButtons();
    // Keeps where the shown viewer is for the next one.
    void SavePlacement() const;

    ControlPane* controls_;
    CHelpHtmlView* view_;
};

// The viewer when it is open; null otherwise.
CHelpViewerWnd* HelpViewerWindow();
// Opens (or brings forward) the viewer on the topic, for the owner window.
void OpenHelpTopic(QWidget* owner, int topicId);
// Opens the viewer on the help's contents page.
void OpenHelpContents(QWidget* owner);
// Every page's F1 and Help button open their topics in the viewer from now on.
void InstallHelpSystem();

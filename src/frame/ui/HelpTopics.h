#pragma once
// The Help Topics pane: shows the help page of what the user is working on inside the program's own
// windows, in the main window's bottom-left pane and in the help row of the System editors. It follows
// ShowTopic while it is visible and only records the topic while hidden, so that showing it again
// (RefreshTopic) brings the last requested page; an equal URL is never loaded twice. In the main window
// (key mode 1) Enter and Esc close nothing and F2/F4 step the zones; in an editor (key mode 0) the pane
// takes no key at all. UI thread only.

#include "frame/ui/SystemHelpPane.h"
#include "image/RadioImage.h"
#include "share/ui/HPainBaseDlg.h"

#include <string>

class CHelpHtmlView;
class PaneHost;
class QKeyEvent;

class CHelpTopics : public HPainBaseDlg, public SystemHelpPane {
public:
    static constexpr int kTemplateId = 138;
    static constexpr int kMainFormId = 101;
    static constexpr int kKeyModeEditor = 0;
    static constexpr int kKeyModeMainWindow = 1;

    // The main window's pane asks its host to step the zones and edits the document's image on Shift+F9.
    explicit CHelpTopics(PaneHost* host = nullptr, Byte* image = nullptr);
    // Keeps the pane's size for the next run ("HelpScreen").
    ~CHelpTopics() override;

    // Creates the view, blank first, then on the main window's own topic.
    void OnInitDialog() override;

    // Shows the topic (the form's when it has none) while the pane is visible; records it otherwise.
    void ShowTopic(int topicId, int formId) override;
    // Shows the topic, with the main window's form as the fallback.
    void NavigateTopic(int topicId);
    // Loads the recorded topic again, while the pane is visible.
    void RefreshTopic();
    // While held, showing the pane loads no page: the window around it is still being laid out, and every
    // width it passes through would lay the page out again. Released, a shown pane loads its topic.
    void HoldPage(bool hold);

    CHelpHtmlView* View() const { return view_; }

    int keyMode = kKeyModeMainWindow;
    int browserMajorVersion;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool PreTranslateKey(const QKeyEvent& event);
    void LoadRecordedPage();

    PaneHost* host_;
    Byte* image_;
    CHelpHtmlView* view_ = nullptr;
    bool shownOnce_ = false;
    bool pageHeld_ = false;
};

// The keys of the main window's help panes: Enter and Esc close nothing; F2 and F4 step the host's zones;
// Shift+F9 in a service mode edits the image. True when the key was consumed.
bool TranslateHelpPaneKey(const QKeyEvent& event, PaneHost* host, Byte* image);

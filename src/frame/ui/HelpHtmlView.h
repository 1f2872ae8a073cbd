#pragma once
// The help view: shows the pages of the help folder by their help URLs (see help/HelpTopicTable.h). It is a
// rich-text browser, not a web engine: it runs nothing, follows a link only to another page of the help
// folder and loads images only from there. It keeps the URL it shows so that an equal URL is not loaded
// again, keeps a history for Back and Forward, swallows the keys that would refresh it or close the window
// around it, shows no context menu, and hands the main menu's file and print commands to the main window
// instead of acting on them itself. UI thread only.

#include <QTextBrowser>

#include <functional>
#include <string>
#include <vector>

// What the view does with a command of the main menu that reaches it.
enum class HelpViewCommand {
    NotMapped,      // not one of the view's commands
    ForwardToFrame, // the main window runs it (file and print commands)
    Swallow,        // nothing happens
};

class CHelpHtmlView : public QTextBrowser {
public:
    static constexpr int kViewId = 1018;
    static constexpr const char* kBlankUrl = "about:blank";

    explicit CHelpHtmlView(QWidget* parent = nullptr);

    // Shows the page of a help URL (or the blank page) and records it in the history; a URL whose page is
    // missing shows the view's own short notice. A URL ending in "#name" opens its page at that anchor.
    void Navigate(const std::string& url);
    bool CanGoBack() const { return historyIndex_ > 0; }
    bool CanGoForward() const { return historyIndex_ + 1 < static_cast<int>(history_.size()); }
    void GoBack();
    void GoForward();

    const std::string& GetCurrentUrl() const { return currentUrl_; }
    // The URL of the page on screen; the current URL runs ahead of it while a hidden pane records topics.
    const std::string& LoadedUrl() const { return loadedUrl_; }
    void SetCurrentUrl(const std::string& url) { currentUrl_ = url; }

    // A page finished loading at url: it becomes the current URL.
    virtual void OnDocumentComplete(const std::string& url);

    // The action of a command id; ForwardCommandToMainFrame runs it.
    static HelpViewCommand CommandAction(int commandId);
    void ForwardCommandToMainFrame(int commandId);
    // How forwarded commands reach the main window: installed by the main window; none outside it.
    static void SetMainFrameCommandHook(std::function<void(int commandId)> hook);

    // Called after every completed page with its URL (the pane's and tests' observer).
    std::function<void(const std::string& url)> documentComplete;

    int browserMajorVersion = 0;
    // Set from outside after the main window's content changed under the view; the next paint shows the
    // view afresh.
    bool repaintFlag = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void Load(const std::string& url);
    void ScrollSectionToTop(const std::string& anchor);
    void OnLinkClicked(const QUrl& link);

    std::string currentUrl_;
    std::string loadedUrl_;
    std::string pagePath_; // the shown page's path inside the help folder; empty for none
    std::vector<std::string> history_;
    int historyIndex_ = -1;
};

// The help URL of a page given by its "/"-separated path inside the help folder.
std::string MakeHelpPageUrl(const std::string& relativePath);

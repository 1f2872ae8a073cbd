/*
 * Hosts the help view in a pane and decides when a topic's page is really loaded. ShowTopic
 * records the URL in the view, but loads it only while the pane is visible and not held;
 * LoadRecordedPage catches up on the first show or when the hold ends. OnInitDialog creates the
 * view, and topic requests without one do nothing. Key presses meant for the view pass through
 * eventFilter first, where the pane may consume them.
 */
#include "frame/ui/HelpTopics.h"

#include "frame/ui/HelpHtmlView.h"
#include "frame/ui/HexViewDlg.h"
#include "help/HelpPageFile.h"
#include "help/HelpTopicTable.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"

#include <QKeyEvent>

namespace {

// Below this major version the view shows no topics (the pane stays blank).
constexpr int kFirstTopicVersion = 6;

bool IsPlain(const QKeyEvent& event)
{
    // Qt sets KeypadModifier for keys of the numeric keypad, so it does not count as a held
    // modifier.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CHelpTopics::CHelpTopics(PaneHost* host, Byte* image)
    : browserMajorVersion(GetIEMajorVersion()), host_(host), image_(image)
{
    GetHelpTopicTable(); // filled here, before the first help request
}

CHelpTopics::~CHelpTopics()
{
    SaveHelpScreenSize(this);
}

void CHelpTopics::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    view_ = new CHelpHtmlView(this);
    view_->setObjectName(QStringLiteral("HelpHtmlView"));
    view_->setGeometry(rect());
    view_->browserMajorVersion = browserMajorVersion;
    view_->installEventFilter(this);
    view_->show();
    // The blank page must come before ShowTopic: its completion makes it the current URL and would
    // overwrite a topic recorded earlier.
    view_->Navigate(CHelpHtmlView::kBlankUrl);
    ShowTopic(MakeTextId(0, kMainFormId, 0), kMainFormId);
}

void CHelpTopics::ShowTopic(int topicId, int formId)
{
    if (browserMajorVersion < kFirstTopicVersion || view_ == nullptr)
        return;
    const std::string url = BuildHelpSectionUrl(topicId, formId, GetHelpPath());
    // The comparison uses the recorded URL, not the loaded one, so asking again for a topic that a
    // hidden pane has recorded does not load it.
    if (url.empty() || url == view_->GetCurrentUrl())
        return;
    view_->SetCurrentUrl(url);
    if (isVisible() && !pageHeld_)
        view_->Navigate(url);
}

// The view records the URL itself once the page has loaded.
void CHelpTopics::NavigateTopic(int topicId)
{
    if (browserMajorVersion < kFirstTopicVersion || view_ == nullptr)
        return;
    const std::string url = BuildHelpSectionUrl(topicId, kMainFormId, GetHelpPath());
    if (!url.empty() && url != view_->GetCurrentUrl())
        view_->Navigate(url);
}

void CHelpTopics::RefreshTopic()
{
    if (browserMajorVersion < kFirstTopicVersion || view_ == nullptr || !isVisible())
        return;
    // Loads the page even if it is already on screen; Navigate adds no history entry for an equal
    // URL.
    view_->Navigate(view_->GetCurrentUrl());
}

void CHelpTopics::resizeEvent(QResizeEvent* event)
{
    HPainBaseDlg::resizeEvent(event);
    if (view_ != nullptr) {
        view_->setGeometry(rect());
        update();
    }
}

// The topic chosen while the pane was being built appears when the pane first does; later a shown pane
// brings its recorded topic through RefreshTopic.
void CHelpTopics::showEvent(QShowEvent* event)
{
    HPainBaseDlg::showEvent(event);
    if (!shownOnce_ && !pageHeld_)
        LoadRecordedPage();
}

void CHelpTopics::HoldPage(bool hold)
{
    pageHeld_ = hold;
    if (!hold && isVisible())
        LoadRecordedPage();
}

void CHelpTopics::LoadRecordedPage()
{
    if (view_ == nullptr)
        return;
    // Set here and not in showEvent, so that a page loaded when a hold ends also counts as the
    // first show.
    shownOnce_ = true;
    if (view_->LoadedUrl() != view_->GetCurrentUrl())
        view_->Navigate(view_->GetCurrentUrl());
}

bool CHelpTopics::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        PreTranslateKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return HPainBaseDlg::eventFilter(watched, event);
}

// True when the pane consumed the key.
bool CHelpTopics::PreTranslateKey(const QKeyEvent& event)
{
    // In editor mode every key press is consumed and the view receives none.
    return keyMode == kKeyModeEditor || TranslateHelpPaneKey(event, host_, image_);
}

bool TranslateHelpPaneKey(const QKeyEvent& event, PaneHost* host, Byte* image)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true; // nothing around the pane closes on them
    case Qt::Key_F2:
    case Qt::Key_F4:
        // With a modifier such as Ctrl the key is left to the view.
        if (!IsPlain(event))
            return false;
        if (host != nullptr) {
            if (event.key() == Qt::Key_F2)
                host->SelectNextZone();
            else
                host->SelectPreviousZone();
        }
        // F2 and F4 count as handled even without a host.
        return true;
    case Qt::Key_F9:
        return image != nullptr && RunHexViewOnShiftF9(event, image);
    default:
        return false;
    }
}

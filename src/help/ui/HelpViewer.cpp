#include "help/ui/HelpViewer.h"

#include "frame/ui/HelpHtmlView.h"
#include "help/HelpPageFile.h"
#include "help/HelpTopicTable.h"
#include "share/ui/PageSupport.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

const ControlRow kViewerControls[] = {
    {CHelpViewerWnd::kIdcBack, ControlKind::PushButton, "< &Back", 0, 0, kNoGroup},
    {CHelpViewerWnd::kIdcForward, ControlKind::PushButton, "&Forward >", 0, 1, kNoGroup},
    {CHelpViewerWnd::kIdcContents, ControlKind::PushButton, "&Contents", 0, 2, kNoGroup},
};

constexpr int kViewerWidth = 640;
constexpr int kViewerHeight = 520;
// Where the viewer was when it last went: its inner rectangle, as every window keeps it.
constexpr const char* kPlacementSection = "HelpViewer";

QPointer<CHelpViewerWnd> g_viewer;

// The viewer, made or moved to belong to the owner's window, shown and in front. A new one opens where the
// last one went, else over its owner; one that changes owner stays where it is.
CHelpViewerWnd& RaiseViewerFor(QWidget* owner)
{
    QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
    if (!g_viewer) {
        g_viewer = new CHelpViewerWnd;
        g_viewer->setParent(ownerWindow, Qt::Window);
        PlaceNewWindow(g_viewer, ownerWindow, kPlacementSection);
    }
    if (g_viewer->parentWidget() != ownerWindow && g_viewer != ownerWindow) {
        // A window that changes parent is hidden and shown again: it goes back by its inside, as it was
        // placed, and the window manager frames it where it was.
        const QRect inside = g_viewer->geometry();
        g_viewer->setParent(ownerWindow, Qt::Window);
        g_viewer->setGeometry(inside);
    }
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return *g_viewer;
}

} // namespace

CHelpViewerWnd::CHelpViewerWnd()
    : QWidget(nullptr, Qt::Window), controls_(new ControlPane(kViewerControls, this)),
      view_(new CHelpHtmlView(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("RD482 Help"));
    resize(kViewerWidth, kViewerHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls_, 0, Qt::AlignLeft);
    layout->addWidget(view_, 1);
    view_->browserMajorVersion = GetIEMajorVersion();
    view_->documentComplete = [this](const std::string&) { UpdateButtons(); };
    controls_->SetCommandHandler([this](int controlId, ControlEvent event) {
        if (event != ControlEvent::Clicked)
            return;
        if (controlId == kIdcBack)
            view_->GoBack();
        else if (controlId == kIdcForward)
            view_->GoForward();
        else if (controlId == kIdcContents)
            ShowContents();
    });
    UpdateButtons();
}

// Every end of the viewer comes here: closed by the person, with its owner window, or with the program.
CHelpViewerWnd::~CHelpViewerWnd()
{
    SavePlacement();
}

// The page opens at the topic's own section; a topic the help has no page for (a window without help
// topics) opens the contents, from which the user can go on.
void CHelpViewerWnd::ShowTopic(int topicId)
{
    if (!HasHelpTopic(topicId)) {
        ShowContents();
        return;
    }
    view_->Navigate(BuildHelpSectionUrl(topicId, 0, GetHelpPath()));
}

void CHelpViewerWnd::ShowContents()
{
    view_->Navigate(MakeHelpPageUrl(std::string(kHelpContentsPage)));
}

void CHelpViewerWnd::SavePlacement() const
{
    if (testAttribute(Qt::WA_WState_ExplicitShowHide))
        SaveWindowPlacement(kPlacementSection, this, kPlacementPosition | kPlacementSize);
}

void CHelpViewerWnd::UpdateButtons()
{
    controls_->EnableDlgItem(kIdcBack, view_->CanGoBack());
    controls_->EnableDlgItem(kIdcForward, view_->CanGoForward());
}

CHelpViewerWnd* HelpViewerWindow()
{
    return g_viewer.data();
}

void OpenHelpTopic(QWidget* owner, int topicId)
{
    RaiseViewerFor(owner).ShowTopic(topicId);
}

void OpenHelpContents(QWidget* owner)
{
    RaiseViewerFor(owner).ShowContents();
}

void InstallHelpSystem()
{
    SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                  .showTopic = [](QWidget* owner, int topicId) { OpenHelpTopic(owner, topicId); }});
}

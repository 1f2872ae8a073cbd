// The main window's help: F1 where no pane answers it, the Help menu, and the help view's file and print
// commands, which the window runs itself.
#include "app/ui/MainFrame.h"
#include "frame/CommandIds.h"
#include "frame/ui/HelpHtmlView.h"
#include "help/ui/HelpViewer.h"
#include "platform/ui/ControlPane.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kMainFormId = 101;
// The Get Started topic: a text id of the main menu's form.
constexpr int kGetStartedForm = 128;
constexpr int kGetStartedControl = 2866;

} // namespace

void CMainFrame::RegisterHelpCommands()
{
    commands_.Register(
        kCmdHelpTopics, [this] { OpenHelpContents(this); }, [] { return IsHelpInstalled(); });
    commands_.Register(
        kCmdGetStarted, [this] { OpenHelpTopic(this, MakeTextId(0, kGetStartedForm, kGetStartedControl)); },
        [] { return IsHelpInstalled(); });
    CHelpHtmlView::SetMainFrameCommandHook([this](int commandId) { OnCommand(commandId); });
}

void CMainFrame::OnHelp()
{
    const int control = ControlIdOfWidget(QApplication::focusWidget());
    ShowHelpTopicOr(this, control > 0 ? MakeTextId(0, kMainFormId, control) : -1,
                    MakeTextId(0, kMainFormId, 0));
}

// Keys no pane took come here.
void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelp();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

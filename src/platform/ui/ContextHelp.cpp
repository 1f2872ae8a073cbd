/*
 * Builds a topic id from group, form and focused control and hands it to one program-wide set of
 * hooks. Each hook is tested before its call, so requests made before SetHelpHooks do nothing.
 */
#include "platform/ui/ContextHelp.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/TextIds.h"

#include <QWidget>

namespace {

HelpHooks g_helpHooks;

// The id of the control that holds the window's focus; 0 for none.
int FocusedControlId(const QWidget* window)
{
    const QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
    // isAncestorOf is false for the widget itself, so a window that holds its own focus needs the
    // separate test.
    if (focus == nullptr || (focus != window && !window->isAncestorOf(focus)))
        return 0;
    return ControlIdOfWidget(focus);
}

bool HasHelpTopic(int topicId)
{
    return g_helpHooks.hasTopic && g_helpHooks.hasTopic(topicId);
}

void OpenHelpTopic(QWidget* owner, int topicId)
{
    if (g_helpHooks.showTopic)
        g_helpHooks.showTopic(owner, topicId);
}

} // namespace

void SetHelpHooks(HelpHooks hooks)
{
    g_helpHooks = std::move(hooks);
}

bool IsHelpInstalled()
{
    return static_cast<bool>(g_helpHooks.showTopic);
}

void ShowContextHelp(int formId, QWidget* window, int group)
{
    const int focused = FocusedControlId(window);
    // The -1 still goes to hasTopic, which must answer false for it if the form's topic is to
    // open.
    const int controlTopic = focused > 0 ? MakeTextId(group, formId, focused) : -1;
    ShowHelpTopicOr(window, controlTopic, MakeTextId(group, formId, 0));
}

bool ShowPaneContextHelp(int formId, QWidget* pane)
{
    const int formTopic = MakeTextId(0, formId, 0);
    if (!HasHelpTopic(formTopic))
        return false;
    const QWidget* focus = pane != nullptr ? pane->focusWidget() : nullptr;
    const CVSFlexGrid* grid = nullptr;
    // Climbs from the focus because a cell editor is a descendant of its grid; the climb ends at
    // the nearest grid or at the pane.
    for (const QWidget* widget = focus; widget != nullptr && widget != pane && grid == nullptr;
         widget = widget->parentWidget())
        grid = dynamic_cast<const CVSFlexGrid*>(widget);
    const int control = FocusedControlId(pane);
    // With form 12, control 5 and current column 3, topic (3, 12, 5) is tried first, then (0, 12,
    // 0).
    const int group = grid != nullptr ? grid->Col() : 0;
    ShowHelpTopicOr(pane, control > 0 ? MakeTextId(group, formId, control) : -1, formTopic);
    return true;
}

void ShowHelpTopicOr(QWidget* owner, int topicId, int fallbackTopicId)
{
    // The fallback is opened without asking hasTopic about it.
    OpenHelpTopic(owner, HasHelpTopic(topicId) ? topicId : fallbackTopicId);
}

void ShowFormHelp(QWidget* window, ControlPane& controls, int formId, int group)
{
    const QWidget* help = controls.GetWidget(kHelpButtonId);
    if (window == nullptr || help == nullptr || window->focusWidget() != help)
        return;
    OpenHelpTopic(window, MakeTextId(group, formId, 0));
}

#pragma once
// Routing help requests: the help system installs its hooks once it exists, and F1 in a dialog or pane, a
// grid part with a topic of its own and the "?" button ask through them for the topic of what has the
// focus. Until a help system is installed nothing opens. UI thread only.

#include <functional>

class ControlPane;
class QWidget;

// The "?" button of the dialogs.
constexpr int kHelpButtonId = 2450;

// The help system, installed once it exists: whether a topic id has a topic, and opening one for an owner
// window. Until then help requests open nothing.
struct HelpHooks {
    std::function<bool(int topicId)> hasTopic;
    std::function<void(QWidget* owner, int topicId)> showTopic;
};
void SetHelpHooks(HelpHooks hooks);
// Whether a help system is installed; the pages' Help buttons stay disabled until one is.
bool IsHelpInstalled();

// F1 in a dialog or pane: the topic of the focused control inside the window (text id (group, form,
// control)) when the help has one, else the form's topic (group, form, 0).
void ShowContextHelp(int formId, QWidget* window, int group = 0);
// F1 in a docked pane: while a grid (or its cell editor) has the focus, the topic of the grid's current
// column (column, form, grid); else the focused control's (0, form, control); the form's topic (0, form, 0)
// when the help has neither. False, opening nothing, for a form without topics of its own.
bool ShowPaneContextHelp(int formId, QWidget* pane);
// F1 on a part of a grid that has its own topic: that topic when the help has it, else the fallback.
void ShowHelpTopicOr(QWidget* owner, int topicId, int fallbackTopicId);
// The "?" button: the form's topic (group, form, 0), only while the button itself has the focus.
void ShowFormHelp(QWidget* window, ControlPane& controls, int formId, int group);

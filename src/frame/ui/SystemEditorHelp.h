#pragma once
// Help in the signalling system editors: the host's help topics pane shows the editor's own topic (the
// button pane's Help) and, while it is open, the topic of the grid column the user is on. The pane is the
// host's `helpTopics` window when that window offers SystemHelpPane; until the help system supplies one the
// editors have no help to show (Help disabled, column help silent). UI thread only.

#include "frame/ui/SystemHelpPane.h"

class CDialogDmy;
class QWidget;

// The host's help pane; null when it has none.
SystemHelpPane* HostHelpPane(const CDialogDmy& host);
// The editor host that holds the window; null outside an editor.
CDialogDmy* FindEditorHost(const QWidget* window);

// The topic of a grid column: column x 10^7 + host mode x 10^4 + grid id; shown when the host's help pane
// is open, nothing otherwise.
void ShowGridColumnHelp(const QWidget* view, int gridId, int column);

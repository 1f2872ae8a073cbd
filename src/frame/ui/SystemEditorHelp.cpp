/*
 * Finds the editor host above a window by walking up its parents, and shows a grid column's topic
 * in that host's help pane when the pane is open.
 */
#include "frame/ui/SystemEditorHelp.h"

#include "frame/ui/DialogDmy.h"
#include "share/TextIds.h"

SystemHelpPane* HostHelpPane(const CDialogDmy& host)
{
    return dynamic_cast<SystemHelpPane*>(host.helpTopics);
}

CDialogDmy* FindEditorHost(const QWidget* window)
{
    for (QWidget* parent = window != nullptr ? window->parentWidget() : nullptr; parent != nullptr;
         parent = parent->parentWidget())
        if (auto* host = dynamic_cast<CDialogDmy*>(parent))
            return host;
    return nullptr;
}

void ShowGridColumnHelp(const QWidget* view, int gridId, int column)
{
    CDialogDmy* host = FindEditorHost(view);
    if (host == nullptr || !host->helpShown)
        return;
    if (SystemHelpPane* pane = HostHelpPane(*host))
        pane->ShowTopic(MakeTextId(column, host->editorMode, gridId), kHelpFallbackFormId);
}

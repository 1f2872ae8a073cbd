#pragma once
// What a pane may ask of the window that hosts it. The main window implements it; panes, the pane selector
// and the pane views call it instead of sending the window private messages, so every request has a name
// and typed arguments. Requests that change the pane layout run after the current event, since they may
// replace the asking pane.

#include "share/TextIds.h"

class CVSFlexGrid;

// The sets of panes the middle row shows. None: no set chosen yet.
enum class PaneSet {
    None,
    Conventional,
    LtrRf,
    LtrGroup,
    LtrSystem,
    ZoneList,
    Passport, // the list layout with the panes it has
};

class PaneHost {
public:
    // Shows the set, after the current event.
    virtual void RequestPaneSet(PaneSet set) = 0;
    // The zone information pane selects the group, or steps to the next or previous zone (wrapping).
    virtual void SelectGroup(int group) = 0;
    // The group selected last; -1 when none (a host without zones has none).
    virtual int SelectedGroup() const { return -1; }
    virtual void SelectNextZone() = 0;
    virtual void SelectPreviousZone() = 0;
    // The zone information pane shows the group (0-31) whose status is the type: the middle row shows that
    // status's panes, built for the group.
    virtual void ShowGroupPanes(int group, int type) = 0;
    // Every pane reloads from the document's image.
    virtual void RefreshAllPanes() = 0;
    // The middle row can take panes now; called once, after the event in which its rows were built.
    virtual void OnPaneLayoutReady() = 0;
    // A grid pane moved to another cell: the host's Help Topics pane shows the topic (the form's own when
    // the topic has none). A host without that pane has nothing to show.
    virtual void ShowHelpTopic(int /*topicId*/, int /*formId*/) {}
    // A control of a settings pane took the focus: its topic, (0, form, control), as above.
    void ShowControlTopic(int formId, int controlId)
    {
        ShowHelpTopic(MakeTextId(0, formId, controlId), formId);
    }
    // A channel grid's context menu: the host's Edit menu, set up for the grid as when the menu bar opens
    // it, at the screen point (x = y = -1: at the grid's current cell); the chosen command runs as from that
    // menu. A host without that menu shows none.
    virtual void ShowEditContextMenu(CVSFlexGrid& /*grid*/, int /*x*/, int /*y*/) {}

protected:
    ~PaneHost() = default;
};

#pragma once
// Operations only some kinds of pane have. A pane implements the interface of its kind next to
// HPainBaseDlg; the frame, the main view and the menus ask a pane for it with PaneAs and pass over panes
// that lack it. UI thread only.

#include "share/ui/HPainBaseDlg.h"

#include <span>

class CVSFlexGrid;
class QMenu;

// A pane of the middle row: channel grids, zone lists, the LTR system information, the channel detail.
class ListPane {
public:
    // The current cell goes to the first non-fixed row and column, which alone stays selected, and the
    // focus into the grid; a pane without a grid puts the focus on its first control.
    virtual void MoveToFirstCell() = 0;
    // The pane's grid has the focus on its row header column, so whole-row commands apply.
    virtual bool IsRowHeaderSelected() { return false; }
    // A channel grid appends its column visibility items to the menu.
    virtual void AppendItemMenu(QMenu* /*menu*/) {}
    // The main menu's Edit and channel-row commands the frame hands to the list pane: whether the pane can
    // run the command now, and running it (false when it did not apply).
    virtual bool IsPaneCommandEnabled(int /*commandId*/) { return false; }
    virtual bool RunPaneCommand(int /*commandId*/) { return false; }
    // The pane's grid, whose columns the View menu's Main Items show and hide; null for a pane without one.
    virtual CVSFlexGrid* ListGrid() { return nullptr; }
    // The column's restriction code for the radio type and access level (3 and 4 hide it).
    virtual int GetItemRestriction(int /*column*/) const { return 0; }
    // The column is hidden for this model and access level, whatever the Main Items say.
    virtual bool IsItemHidden(int /*column*/) const { return false; }

protected:
    ~ListPane() = default;
};

// The zone information pane: the group and zone selection the other panes follow.
class ZoneSelectorPane {
public:
    virtual void SelectGroup(int group) = 0;
    // The group chosen in the pane's group list.
    virtual int GetCurrentGroupNumber() const = 0;
    virtual void SelectNextZone() = 0;
    virtual void SelectPreviousZone() = 0;

protected:
    ~ZoneSelectorPane() = default;
};

// A zone list: the channel detail pane keeps it in step with the channel it shows, and the channel grids
// put channels into it.
class ZoneListPane {
public:
    // Inserts the channels (0-based) at the list's first selected row; members pushed past the last usable
    // row drop out.
    virtual void InsertChannels(std::span<const int> channels) = 0;
    // The 0-based channel (or record) the row's List cell names; -1 when none.
    virtual int GetRowChannel(int row) const = 0;
    virtual int GetCurrentChannel() const = 0;
    // The zone information pane selected another group.
    virtual void SelectGroup(int /*group*/) {}
    // The list's selected row holds no channel yet.
    virtual bool IsLastRowEmpty() = 0;
    // Puts the channel into that row.
    virtual void AppendChannel(int channel) = 0;
    // The channel's data changed; the list repaints it.
    virtual void OnChannelChanged(int channel) = 0;
    // Recomputes which cells may be edited, after a channel went out of use.
    virtual void UpdateCellStates() = 0;

protected:
    ~ZoneListPane() = default;
};

// The pane's interface of that kind; null when the pane is null or not of that kind.
template <class Interface> Interface* PaneAs(HPainBaseDlg* pane)
{
    return dynamic_cast<Interface*>(pane);
}

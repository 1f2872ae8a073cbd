#pragma once
// What a pane may ask of the window that hosts it. The main window implements it; panes and the pane
// selector call it instead of sending the window private messages, so every request has a name and typed
// arguments. Requests that change the pane layout run after the current event, since they may replace the
// asking pane.

// The sets of panes the middle row shows.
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
    // Selects the group in the zone information pane.
    virtual void SelectGroup(int group) = 0;
    // Every pane reloads from the document's image.
    virtual void RefreshAllPanes() = 0;

protected:
    ~PaneHost() = default;
};

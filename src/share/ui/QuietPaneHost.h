#pragma once
// A host that does nothing a pane asks of it: for a pane built on its own, outside the main window (the help
// generator builds the panes only to read what they show; a test overrides what it watches).

#include "share/ui/PaneHost.h"

struct QuietPaneHost : PaneHost {
    // The group the zone information pane would have selected: the one the panes are built for.
    explicit QuietPaneHost(int selected = -1) : selectedGroup(selected) {}
    int SelectedGroup() const override { return selectedGroup; }
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}

    int selectedGroup;
};

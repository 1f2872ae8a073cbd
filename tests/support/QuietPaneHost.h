#pragma once
// A main window for panes under test that does nothing a pane asks of it; a test overrides what it watches.

#include "share/ui/PaneHost.h"

struct QuietPaneHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}
};

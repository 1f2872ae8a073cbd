#pragma once
// The "Main Items" of the View menu: groups of channel-grid columns that can be shown or hidden, one table
// per channel list kind. Start-up reads whether each item is visible from the settings and closing writes
// it back (section "MainItem", entries "Item_CONV1", "Item_LTRRF3", ...).

#include <span>

constexpr int kFirstMainItemCommand = 32784; // the "Visible" row: no columns, never stored
constexpr int kMainItemColumns = 3;

struct MainItemEntry {
    int commandId;                 // -1 ends a table
    int visible;                   // 1 while the item's columns are shown
    int columns[kMainItemColumns]; // grid column numbers, 0 = none
};

extern MainItemEntry ConvMainItems[];     // conventional channel list (pane kind 1)
extern MainItemEntry LtrRfMainItems[];    // LTR RF channel list (pane kind 2)
extern MainItemEntry LtrGroupMainItems[]; // LTR group channel list (pane kind 3)

// A table and the prefix of its settings entries.
struct MainItemTableInfo {
    MainItemEntry* table;
    const char* entryPrefix;
};
std::span<const MainItemTableInfo> MainItemTables();

// The table of a list pane kind; null for kinds without one.
MainItemEntry* MainItemTableOfKind(int paneKind);

void LoadMainItemVisibility();
void SaveMainItemVisibility();

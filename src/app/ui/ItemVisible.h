#pragma once
// View > Main Items > Visible: one check box per Main Item of the channel list shown, so several column
// groups can be shown or hidden at once. The dialog only edits the entries; the caller applies the choices.

#include "image/OptionTable.h"
#include "platform/ui/TableDialog.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class QMenu;
struct MainItemEntry;
struct PageTables;

// One Main Item as the "Main Items" menu offers it.
struct ItemVisibleEntry {
    std::string text; // the menu item's text, shown when no label is defined for the item
    bool visible;     // in: the item is shown; out: the user's choice
    bool enabled;     // the check box can be changed
    int commandId;    // the menu command of the item (32784 to 32808)
};

// Check box labels by command id, one table per channel list kind; a command without a row shows its menu
// text. The conventional labels are localised in place when the dialog opens.
extern ST_DISPDATA ConvMainItemLabels[];
extern ST_DISPDATA LtrRfMainItemLabels[];
extern ST_DISPDATA LtrGroupMainItemLabels[];

const PageTables& ItemVisibleTables();

class CItemVisible : public TableDialog {
public:
    static constexpr int kDialogId = 634;
    static constexpr int kFirstCheckBox = 2201;
    static constexpr int kMaxItems = 30;

    // Offers the first entries (at most kMaxItems); the labels follow the list pane's kind (1 conventional,
    // 2 LTR RF, 3 LTR group; any other kind is labelled as the conventional list).
    CItemVisible(std::span<ItemVisibleEntry> entries, int listPaneKind, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void LocalizeControls();
    int ShownCount() const;

    std::span<ItemVisibleEntry> entries_;
    int listPaneKind_;
};

// The items of the "Main Items" submenu after its "&Visible" item and separator, in menu order. An item of
// the table is visible as the table says (what its check mark shows), any other as its check mark.
std::vector<ItemVisibleEntry> MainItemEntriesOfMenu(const QMenu& mainItems, const MainItemEntry* table);

// Runs the dialog over the entries and, whatever its result, calls toggle for each item whose choice
// changed; returns how the dialog ended.
int RunItemVisibleDialog(std::vector<ItemVisibleEntry> entries, int listPaneKind,
                         const std::function<void(int commandId)>& toggle, QWidget* parent = nullptr);

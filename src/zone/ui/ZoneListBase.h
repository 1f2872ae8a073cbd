#pragma once
// The base of the zone lists: one grid (control 1013) with two header rows, a fixed slot-number column and
// one body row per member slot of the group the zone information pane selected. The list's GridColumn rows
// decide widths, which cells are edited in place and what Space, Enter and a double click do, and the grid
// controller runs them over the list's cell rules; the list gives its slot count, fills its rows from the
// image and stores what a cell holds. Every command that moves members (Insert, Delete, Paste, the channels
// dropped or assigned from a channel grid, rows dragged within the list) works on the List column's text
// and stores each changed row through RefreshRow, so each list's own rules decide what a slot may hold.
// Every change lands in the image at once.
//
// A list built on this base gives its description and overrides SlotCount, FillRow and StoreSlotText, and
// whichever of the other hooks its rules need. UI thread only.

#include "image/RadioImage.h"
#include "share/EditFieldRules.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"
#include "share/PrintableScreen.h"
#include "share/ui/GridController.h"
#include "share/ui/GridSupport.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"
#include "zone/ZoneSlotEntry.h"

#include <QPixmap>

#include <functional>
#include <span>
#include <string>
#include <vector>

struct ChannelDragState;
class ControlPane;
class CVSFlexGrid;
class PaneHost;
class QKeyEvent;

// A slot's List cell is typed as the List No. of the channel (or LTR group) it holds.
inline constexpr GridCellEntry kZoneListEntry{.mode = kEditModeDecimal};

// The printout each list class keeps for all its panes.
struct ZoneListPrintCache {
    std::string html;
    bool valid = false;
};

// What makes one zone list: its dialog, title, settings section, column table, the columns whose
// restriction codes are not 0 with how the list reads them, and its class's print cache.
struct ZoneListDescription {
    int templateId;
    const char* windowTitle;
    const char* settingsSection;
    std::span<const GridColumn> columns;
    GridColumnRules columnRules;
    ZoneListPrintCache* printCache;
};

// The zone lists' reading of their column codes: 3 and 4 hide a column, 2 hands it to the list's rule,
// which shows it on a radio with a display (ZoneListDisplayGates).
constexpr GridColumnRules ZoneListColumnRules(std::span<const GridColumnRestriction> restrictions,
                                              std::vector<RuleGate> (*ruleGates)() = nullptr)
{
    return {restrictions, ColumnCodeSet({3, 4}), ColumnCodeSet({2}), ruleGates};
}

// The gate of the list's rule for the columns: shown on a radio with a display.
std::vector<RuleGate> ZoneListDisplayGates(std::initializer_list<int> columns);

// The panes beside a zone list that follow its edits; each may be unset.
struct ZoneListNeighbours {
    std::function<void()> refreshZoneMarks;          // the channel grid marks the group's members again
    std::function<void(int channel)> channelChanged; // the channel detail pane reloads the channel
    std::function<void(int channel)> showChannel;    // the channel detail pane shows the channel
};

class ZoneListBase : public HPainBaseDlg,
                     public PrintableScreen,
                     public ListPane,
                     public ZoneListPane,
                     protected GridCellRules {
public:
    static constexpr int kGridId = 1013;
    static constexpr int kFixedRows = 2;
    static constexpr int kSlotColumn = 0;
    static constexpr int kListColumn = 1;

    ~ZoneListBase() override;

    void OnInitDialog() override;
    // Builds the grid again (columns, rows, widths, headers, hidden columns) and refills every row.
    void RefreshFromImage() override;

    // ListPane
    void MoveToFirstCell() override;
    bool IsPaneCommandEnabled(int commandId) override;
    bool RunPaneCommand(int commandId) override;
    CVSFlexGrid* ListGrid() override { return grid_; }
    int GetItemRestriction(int column) const override;
    bool IsItemHidden(int column) const override;

    // ZoneListPane
    bool IsLastRowEmpty() override;
    void AppendChannel(int channel) override;
    void OnChannelChanged(int channel) override;
    // Refills every row from the image for the selected group and colours the cells by their state.
    void UpdateCellStates() override;
    void InsertChannels(std::span<const int> channels) override;
    int GetRowChannel(int row) const override;
    int GetCurrentChannel() const override;

    // Stores the text of the cell (grid row and column) into its slot or channel field and repaints what
    // depends on it; a text the list's rules refuse leaves the image and shows the stored value again.
    // The List cell goes through StoreSlotText, any other cell through StoreCell.
    void RefreshRow(int row, int column);
    // Keeps the column widths in the list's settings section.
    virtual void SaveSettings();

    // The group whose slots are shown; -1 when none. The frame gives the source; without one the group the
    // list was built for stands.
    int CurrentGroup() const;
    void SetGroupSource(std::function<int()> source) { groupSource_ = std::move(source); }
    void SetNeighbours(ZoneListNeighbours neighbours) { neighbours_ = std::move(neighbours); }

    // The commands of the context menu and the Edit menu, on the selected rows.
    void InsertRows();
    void DeleteRows();

    // The grid's drag and drop events: a drag of the selected rows starts, rows of a grid were dropped on
    // the mouse row, the drag ended; and the selection of the dropped rows after a drop.
    void OnStartDrag(int& allowedEffects);
    void OnDrop(int& effect);
    void OnCompleteDrag(int& effect);
    void RestoreSelection();

    CVSFlexGrid& Grid() const { return *grid_; }
    int FirstBodyRow() const { return kFixedRows; }
    int LastRow() const;

protected:
    ZoneListBase(const ZoneListDescription& description, Byte* image, PaneHost* host, int group,
                 QWidget* parent);

    // --- What each list gives ------------------------------------------------------------------------------
    // Body rows: the slots the list shows for this image.
    virtual int SlotCount() const = 0;
    // Fills body row `row` (a grid row) from the image for the group; cells whose value has no row in
    // their option table go on the invalid-cell list.
    virtual void FillRow(int row, int group) = 0;
    // Stores a List text into the group's slot by the list's own rules and tells what that did.
    virtual ZoneSlotStore StoreSlotText(int group, int slot, const std::string& text) = 0;
    // After a List text that was an entry went to the slot and the row shows it again; `text` as typed.
    virtual void AfterListStored(int /*row*/, const std::string& /*text*/) {}
    // Stores the text of a cell other than List; the row is a body row of a selected group.
    virtual void StoreCell(int /*row*/, int /*column*/) {}
    // Headers and hidden columns that depend on the display mode, after the common set-up.
    virtual void SetUpColumns() {}
    // Whether a cell is shown as editable (white) or greyed; it only colours the cell.
    virtual bool IsCellShownEditable(int /*row*/, int /*column*/) const { return true; }
    // Refusals of an in-place edit besides the column's kind.
    virtual bool CanEditCell(int /*row*/, int /*column*/) const { return true; }
    // The key filter of the edited columns other than List: the key, changed, or 0 to drop it.
    virtual int FilterTypedKey(int /*column*/, int key) { return key; }
    // Restriction code 2: the list decides; the base shows the column only on the displays with tags.
    virtual bool IsShownUnderCode2(int column) const;
    // A list's GridCellRules::StepCell is the step action on one row's cell (a channel field steps to its
    // next option, a check cell toggles); it reaches only rows whose key cell holds a number.
    // The channel information of the row's channel: the popup action.
    virtual void OpenChannelInformation(int /*row*/) {}
    // A single click on the grid (after the grid moved its current cell).
    virtual void OnGridClick() {}
    // Paste of the clipboard text into one cell of a selected row below the slot limit.
    virtual void PasteIntoCell(int row, int column, const std::string& text);
    // The rows past which Insert, InsertChannels, a drop and Paste do not write.
    virtual int SlotLimitRow() const { return LastRow() + 1; }
    // After Insert shifted the members down, before the inserted row is emptied.
    virtual void AfterInsertShift() {}
    // Delete of the row, before any member moves; then before the member of row + 1 moves up into row.
    virtual void BeforeDeleteRow(int /*row*/) {}
    virtual void BeforeMoveUp(int /*row*/) {}
    // After InsertChannels wrote its channels.
    virtual void AfterInsertChannels() {}
    // Whether Insert is offered (not in a group limited by its status).
    virtual bool OffersInsert() const;
    // Whether AppendChannel may write a channel.
    virtual bool AcceptsAppendedChannels() const { return true; }
    // The column whose number is the row's key (the List cell, or the slot number in the LTR lists).
    virtual int KeyColumn() const { return kListColumn; }

    // --- Helpers for the lists -----------------------------------------------------------------------------
    const GridColumn& ColumnOf(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    bool IsBodyRow(int row) const { return row >= FirstBodyRow() && row <= LastRow(); }
    int SlotOf(int row) const { return row - FirstBodyRow(); }
    // The number in the cell, minus 1 (the 0-based channel or record); -1 when the cell holds none.
    int CellNumber(int row, int column) const;
    // Shows a check cell: the option text of the value and the tick when the text is not the "off" row.
    void ShowCheckCell(int row, int column, int value);
    // Shows a check cell by its state: the column's second option row is the ticked one.
    void ShowTickCell(int row, int column, bool on);
    // Clears the row's cells from the List column on, and the pictures of its check cells.
    void ClearRowCells(int row);
    // Writes the List text of the row and stores it.
    void StoreListText(int row, const std::string& text);
    bool IsEditorOpen() const;
    // After a List commit ended with Enter: the next row becomes current (never past the last row).
    void AdvanceAfterEnter();
    // Adds a cell whose stored value has no option; it ends blank.
    void AddInvalidCell(int row, int column) { invalidCells_.push_back({row, column}); }
    // The selected body rows in the grid's order, wherever the current row is; none when none is selected.
    std::vector<int> SelectedBodyRows() const;
    // The first selected body row; the first body row when none is selected.
    int FirstSelectedRow() const;

    // The panes beside the list follow its edits, each only in the layout that shows it: the channel grid
    // (list layout) marks the members again, the channel detail pane (zone-list layout) reloads or shows
    // the channel.
    void RefreshZoneMarks() const;
    void NotifyChannelChanged(int channel) const;
    void NotifyShowChannel(int channel) const;

    // The printout is the grid as shown; each list class keeps its own cached copy.
    std::string& GetHtmlCache() override { return description_.printCache->html; }
    bool& GetHtmlCacheValid() override { return CacheValidFlag(description_.printCache->valid); }

    Byte* image_;
    PaneHost* host_;
    QPixmap tick_;

private:
    // --- The cells' rules, by grid row, for the grid controller ---
    // Text cells take the editor where the list lets them; other cells take their actions on rows whose
    // key cell holds a number.
    bool IsCellEditable(int row, int column) const final;
    // An edit starts with no key of its own yet: only an Enter typed into this editor moves on.
    int PrepareEdit(int row, int column, int maxLength) final;
    int FilterEditKey(int row, int column, int key) final;
    void CommitEdit(int row, int column) final { RefreshRow(row, column); }
    bool OpenPopup(int row, int column) final;
    std::string CopyText(int row, int column) final;
    void PasteText(int row, int column, const std::string& text) final;

    void BuildGrid();
    void LoadColumnWidths();
    void HideRestrictedColumns();
    void ConnectGridEvents();
    bool HandleGridKey(QKeyEvent& event);
    void ShowContextMenu(int x, int y);
    void FitWidthToColumns();
    void SelectOnly(int row);
    // The row after the last one that members may be written into: the slot limit, within the grid.
    int SlotEndRow() const;
    static int DraggedMemberCount(const ChannelDragState& state);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::string BuildHtml(const Byte* image) override;

    ZoneListDescription description_;
    std::span<const GridColumn> columns_;
    ControlPane* controls_;
    CVSFlexGrid* grid_;
    GridController* controller_;
    int group_;
    std::function<int()> groupSource_;
    ZoneListNeighbours neighbours_;
    std::vector<ST_CELL> invalidCells_;
    int lastEditKey_ = 0;
    bool restoring_ = false;
};

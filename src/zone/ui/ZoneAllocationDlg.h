#pragma once
// "Group Allocation": every conventional group of the radio side by side in one grid, each with its member
// slots (List: the channel number, TAG: the channel's TAG, SC: takes part in scan, P2: the group's Pri-2
// slot) under its group TAG. The grid's GridColumn rows and the grid controller run its editing, keys and
// clipboard over the allocation's cell rules. It edits a copy of the image; OK writes what the person
// changed. Printed, it is a run of tables of up to four groups in use.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "share/GridColumn.h"
#include "share/ui/GridCellHelper.h"
#include "share/ui/GridController.h"
#include "zone/ZoneAllocation.h"

#include <span>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVSFlexGrid;
class TableDialog;
struct PageTables;

enum ZoneAllocationControls : int {
    kIdcZoneAllocationGrid = 1013,
};

constexpr int kZoneAllocationFormId = 601;

// Paints the cells of the allocation grid: grey cells may not be edited, white ones may; check cells show
// the tick picture when on. (Which slots a group may fill is the model's to say.)
struct AllocationCellPainter : GridCellHelper {};

// The allocation grid's column rows: the slot labels, then each group's List, TAG, SC, P2 and a separator
// that stays 0 wide.
std::span<const GridColumn> ZoneAllocationColumns();

class CZoneAllocationDlg : public GridDialogOf<CZoneAllocationDlg>, private GridCellRules {
public:
    static constexpr int kDialogId = kZoneAllocationFormId;

    explicit CZoneAllocationDlg(Byte* image, QWidget* parent = nullptr);
    ~CZoneAllocationDlg() override;

    // The dialog's model of the allocation and the grid that shows it.
    class zone_allocation_grid {
    public:
        zone_allocation_grid(CVSFlexGrid& grid, const Byte* image);
        void LoadFromImage(const Byte* image);
        void SaveToImage(Byte* image) const { model.SaveToImage(image); }
        AllocationCell HitTest(int row, int col) const
        {
            return AllocationHitTest(row, col, model.GroupCount());
        }
        void AssignSlot(int group, int slot, int channel);
        void TogglePri2(int group, int slot);
        void SetScan(int group, int slot, bool on);
        void SetGroupTag(int group, const std::string& text);
        void SetChannelTag(int group, int slot, const std::string& text);
        void ShowSlot(int group, int slot);
        void ClearSlotCells(int group, int slot);

        ZoneAllocationModel model;
        AllocationCellPainter painter;

    private:
        void PaintGroup(int group);
        void ShowGroupTag(int group, const std::string& text);
        void ShowChecks(int group, int slot);
        CVSFlexGrid& grid_;
    };

    zone_allocation_grid& Allocation() { return *allocation_; }

    // Applies a text to a cell as an edit or paste would (a TAG holds what typing the text gives); false
    // when the cell takes none.
    bool ApplyCellText(int row, int col, const std::string& text, bool pasted);

    // Writes the grid anew from the model (also what a refresh of the whole grid costs).
    void RefreshGrid();

protected:
    const char* SettingsSection() const override { return "ZoneAllocation"; }
    void OnInitControls() override;
    void OnInitGrid() override;
    int GridHelpTopic() const override;
    void OnOK() override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;

private:
    // --- The cells' rules, by grid row: white cells take the editor, their step and a paste ---
    bool IsCellEditable(int row, int col) const override;
    int PrepareEdit(int row, int col, int maxLength) override;
    const GridCellEntry* CellEntry(int row, int col, const GridCellEntry* columnEntry) const override;
    int FilterEditKey(int row, int col, int key) override;
    void CommitEdit(int row, int col) override;
    bool StepCell(int row, int col) override;
    std::string CopyText(int row, int col) override;
    void PasteText(int row, int col, const std::string& text) override;

    void BuildGridLayout();
    void FitColumnWidths();
    std::string PrintGroups(std::span<const int> groups) const;

    Byte* image_;
    std::unique_ptr<zone_allocation_grid> allocation_;
    int printChunk_ = 0;
};

const PageTables& ZoneAllocationTables();
std::unique_ptr<TableDialog> CreateZoneAllocationDlg(std::uint8_t* image, QWidget* parent);

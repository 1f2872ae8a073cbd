#pragma once
// "Scan Setting (Expert)": every scan item group by group in one grid, one row per group and one for group
// scan. The rules of the rows (Vote, the Select CH cells that follow the revert choice, which cells are
// locked) are the window-free ScanGridModel's; the dialog gives it the grid, the hidden selection combos
// that carry the revert and group rules, and the person's edits, ticks, copies and pastes. It edits a copy
// of the image; OK writes what changed. Printed, the grid runs in pages of 40 rows.

#include "frame/ui/GridDialog.h"
#include "image/RadioImage.h"
#include "share/ui/FlexGridCellSurface.h"
#include "zone/ScanGridModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ScanHiddenCombos;
class TableDialog;
struct PageTables;

enum ScanSettingControls : int {
    kIdcScanSettingTypeLabel = 2001,
    kIdcScanSettingType = 2101,
    kIdcScanGrid = 1013,
};

constexpr int kScanSettingFormId = 600;

class CScanSettingDlg : public GridDialogOf<CScanSettingDlg>, private GridCellRules {
public:
    static constexpr int kDialogId = kScanSettingFormId;

    explicit CScanSettingDlg(Byte* image, QWidget* parent = nullptr);
    ~CScanSettingDlg() override;

    ScanGridModel& Model() { return *model_; }

protected:
    const char* SettingsSection() const override { return "ScanSetting"; }
    void InitEditMenu(QMenu* menu) override;
    void OnInitGrid() override;
    bool IgnoresTableKey(Qt::KeyboardModifiers modifiers, int key) const override;
    void OnOK() override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    // The cells' rules, by grid row: Copy and Paste take the current cell, or the selected rows from the
    // label column; a tick flips on every selected valid white cell.
    bool IsCellEditable(int row, int column) const override;
    int PrepareEdit(int row, int column, int maxLength) override;
    std::string EditList(int row, int column, const ST_DISPDATA* options) const override;
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override;
    bool StepCell(int row, int column) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;

    void SetUpGrid();
    void LocalizeTables();
    ScanGridLists BuildLists() const;

    Byte* image_;
    FlexGridCellSurface surface_;
    int groupCount_;
    std::vector<ST_DISPDATA> resumeTable_; // the grid's own copy
    std::unique_ptr<ScanHiddenCombos> combos_;
    std::unique_ptr<ScanGridModel> model_;
    std::string editStartText_;
    int printPage_ = 0;
};

const PageTables& ScanSettingTables();
std::unique_ptr<TableDialog> CreateScanSettingDlg(std::uint8_t* image, QWidget* parent);

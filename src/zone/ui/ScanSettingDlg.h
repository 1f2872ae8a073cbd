#pragma once
// "Scan Setting (Expert)": every scan item group by group in one grid, one row per group and one for group
// scan. The rules of the rows (Vote, the Select CH cells that follow the revert choice, which cells are
// locked) are the window-free ScanGridModel's; the dialog gives it the grid, the hidden selection combos
// that carry the revert and group rules, and the person's edits, ticks, copies and pastes. It edits a copy
// of the image; OK writes what changed. Printed, the grid runs in pages of 40 rows.

#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"
#include "share/PrintableScreen.h"
#include "share/ui/GridCellHelper.h"
#include "zone/ScanGridModel.h"
#include "zone/ui/FlexGridCellSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVSFlexGrid;
class QKeyEvent;
class QMenuBar;
class ScanHiddenCombos;
struct PageTables;

enum ScanSettingControls : int {
    kIdcScanSettingTypeLabel = 2001,
    kIdcScanSettingType = 2101,
    kIdcScanGrid = 1013,
};

constexpr int kScanSettingFormId = 600;

class CScanSettingDlg : public TableDialog, public PrintableScreen {
public:
    static constexpr int kDialogId = kScanSettingFormId;

    explicit CScanSettingDlg(Byte* image, QWidget* parent = nullptr);
    ~CScanSettingDlg() override;

    CVSFlexGrid& Grid() { return *grid_; }
    ScanGridModel& Model() { return *model_; }

    // Copy (57634) and Paste (57637): the current cell, or the selected rows from the label column.
    void OnEditCopy();
    void OnEditPaste();
    // Enter, Space or a double click on a tick column: the tick of every selected valid white cell flips.
    void OnTickAction();

    std::string GetSelectedRowsText() const;
    std::string GetCellCopyText(int row, int column) const;
    void PasteRowsText(const std::string& text);
    void PasteRowText(int row, const std::string& line);
    bool PasteCellText(const std::string& text, int column, int row);

    void CreateWindowForPrint() override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool PreTranslateMessage(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Printing.
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    void SetUpGrid();
    void LocalizeTables();
    ScanGridLists BuildLists() const;
    void ConnectGridEvents();
    void BuildMenuBar();
    bool TranslateAccelerator(QKeyEvent* event, bool gridHasFocus);
    std::vector<int> SelectedRows() const;
    void OnHelpInfo();

    Byte* image_;
    CVSFlexGrid* grid_;
    QMenuBar* menuBar_;
    FlexGridCellSurface surface_;
    int groupCount_;
    std::vector<ST_DISPDATA> resumeTable_; // the grid's own copy
    std::unique_ptr<ScanHiddenCombos> combos_;
    std::unique_ptr<ScanGridModel> model_;
    GridDialogFrame frame_;
    bool prepared_ = false;
    std::string editStartText_;
    int printPage_ = 0;
};

const PageTables& ScanSettingTables();
std::unique_ptr<TableDialog> CreateScanSettingDlg(std::uint8_t* image, QWidget* parent);

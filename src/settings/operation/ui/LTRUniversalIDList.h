#pragma once
// "LTR Universal ID List" (LTR > Universal ID List): the 32 universal ID records, two rows each, in one
// resizable grid with an Edit menu. Every edit goes into the image copy at once; OK stores every cell again
// from its shown value (so values without a choice become the column's first choice) and Cancel drops the
// copy. Printed, the 64 rows stand in two tables side by side.

#include "frame/ui/ChannelGridPainter.h"
#include "image/RadioImage.h"
#include "platform/ui/TableDialog.h"
#include "settings/operation/UniversalIdList.h"
#include "share/PrintableScreen.h"
#include "share/ui/GridCellHelper.h"

#include <cstdint>
#include <memory>

class CVSFlexGrid;
class QKeyEvent;
class QMenuBar;
struct PageTables;

constexpr int kIdcUnivIdGrid = 1013;

class LTRUniversalIDList : public TableDialog, public PrintableScreen {
public:
    static constexpr int kDialogId = kUnivIdFormId;

    explicit LTRUniversalIDList(Byte* image, QWidget* parent = nullptr);
    ~LTRUniversalIDList() override;

    CVSFlexGrid& Grid() { return *grid_; }
    UniversalIdGridModel& Model() { return *model_; }
    QMenuBar& MenuBar() { return *menuBar_; }

    // A key, click or double click's action on a body cell; true when it was handled.
    bool DoCellAction(int row, int column, int action);
    void OnCopy();  // 57634
    void OnPaste(); // 57637
    void RefreshGrid();
    void LoadGridRow(int row);

    void CreateWindowForPrint() override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int OnGetDefID() override { return 0; }
    bool PreTranslateMessage(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;
    std::string RenderTable(const PrintGridView& grid, int firstRow, int rowCount, bool withHeader) override;
    std::string RenderRow(const PrintGridView& grid, int row) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    void SetupGrid();
    void SetupHeaders();
    void ApplyColumnRestrictions();
    void ConnectGridEvents();
    void BuildMenuBar();
    bool AdvanceCell(int row, int column);
    void CommitCell(int row, int column, const std::string& text);
    void ShowCheckCell(int row, int column, const std::string& text);
    bool TranslateAccelerator(QKeyEvent* event);
    bool HandleGridKey(QKeyEvent* event);
    void OnHelpInfo() override;
    ChannelGridPainter& Painter();
    void EndEditAndTab();
    void ApplyStoredPlacement();

    Byte* image_;
    CVSFlexGrid* grid_;
    QMenuBar* menuBar_;
    std::unique_ptr<UniversalIdGridModel> model_;
    GridDialogFrame frame_;
    bool editing_ = false;
    bool prepared_ = false;
    bool placementPending_ = false;
};

// The painter of the universal ID grid: 64 rows of 8 columns, every cell editable.
ChannelGridPainter& UnivIdGridPainter();

const PageTables& UniversalIdListTables();
std::unique_ptr<TableDialog> CreateUniversalIdListDlg(std::uint8_t* image, QWidget* parent);

#pragma once
// The window of a signalling system editor grid pane: one CVSFlexGrid under the grid controller, with the
// view's cell model (frame/SystemCellModel.h, which also says how a view plugs in) behind its
// cell rules. The controller runs the editor, the keys, copy and paste (whole rows from the number column)
// and the print's tick texts and pages; the base keeps the context menu, the drags, column help, the
// grid's column widths and the printed header, and prints the grid in tables of the rows its pane row
// gives.
//
// A view derives from SystemGridViewOf<itself> (one print cache per class), builds its grid's initial form
// in BuildGridForm, localises its option tables in LocalizeOptionTables and hands its model to the base.
// The editor host creates it through a PaneViewFactory (frame/ui/HelpFrameWnd.h); print-all builds it on an
// image and asks for its HTML without showing it. UI thread only.

#include "frame/SystemCellModel.h"
#include "frame/ui/DialogDmy.h"
#include "share/PrintableScreen.h"
#include "share/ui/GridController.h"

#include <QPixmap>

#include <memory>
#include <string>

class CVSFlexGrid;
class QHBoxLayout;
class QMenu;

// A pane of a signalling system editor as its view declares it: its form and grid ids, its title, the
// data rows one printed table holds (a longer grid goes on in further tables), and the column whose cells
// of the selected rows drag them (GridRowDrag; -1 for a pane whose rows are not dragged).
struct SystemPane {
    int formId;
    int gridId;
    const char* title;
    int printRowsPerTable;
    int dragColumn = -1;
};

class SystemGridView : public DmyPaneView, public PrintableScreen, private GridCellRules {
public:
    ~SystemGridView() override;

    // One-time set-up: the image (the host's when none was given), the title, the grid's form and
    // localised texts, InitGrid and FillGrid. Runs once; later calls do nothing.
    void OnInitialUpdate();
    void InitGrid();
    // The saved or default width of every column.
    std::vector<int> LoadColumnWidths() const;
    void FillGrid() { model_->FillGrid(); }
    void RefreshGridRow(int gridRow) { model_->RefreshGridRow(gridRow); }

    // DmyPaneView: the host's OK, its grid and its Edit menu.
    void SaveToImage() override;
    CVSFlexGrid* Grid() override { return grid_; }
    // Copy and Paste, and the row commands, which act only while the number column is current.
    void OnEditCommand(int commandId) override;

    // The context menu at a screen point, or at the current cell for (-1, -1).
    void OnContextMenu(int x, int y);
    // The menu's two items: row-wise while the row-number column is current.
    void OnInitMenuPopup(QMenu* menu);
    void ShowFocusedColumnHelp();

    // PrintableScreen.
    std::string GetHtml(const Byte* image, bool* more, bool createWindow) override;
    void CreateWindowForPrint() override { OnInitialUpdate(); }

    SystemCellModel& Model() { return *model_; }
    const SystemCellModel& Model() const { return *model_; }
    int FormId() const { return formId_; }
    int GridId() const { return gridId_; }

protected:
    // The view's pane row; its model; the image it edits (null: the host's, taken at the initial update)
    // and its host (null when built for printing).
    SystemGridView(const SystemPane& pane, std::unique_ptr<SystemCellModel> model, Byte* image,
                   CDialogDmy* host);

    // --- What each view says of itself ---
    // The grid's initial form: counts, fixed rows and the header texts (line breaks as "\n").
    virtual void BuildGridForm(CVSFlexGrid& grid) = 0;
    // SaveOriginalTexts and LocalizeTable on the option tables the view shows.
    virtual void LocalizeOptionTables() {}
    // The settings section of the column widths ("Grid_Width").
    virtual std::string GridSection() const = 0;
    // Drags: the drag start may fill the view's drag record (allowedEffects 0 refuses it); a drop is
    // offered to the model; the drag end clears what the view keeps.
    virtual void OnGridStartDrag(int& allowedEffects);
    virtual void OnGridCompleteDrag() {}
    virtual void OnGridDragDrop(int& effect);
    // A popup column: runs the view's popup on a copy of the image; true when it ended with OK.
    virtual bool RunCellPopup(int /*dataRow*/, int /*column*/, Byte* /*imageCopy*/) { return false; }

    // Printing. A view may print its columns in several passes, each a run of tables holding the columns
    // the pass prints (hidden ones never print), every pass starting on a new page.
    virtual int FirstPrintPass() const { return 0; }
    virtual int PrintPassCount() const { return 1; }
    virtual bool PrintsInPass(int /*pass*/, int /*column*/) const { return true; }
    // Header cells printed without their border.
    virtual bool BorderlessHeaderCells() const { return false; }

    // A row of controls above the grid, made on the first call.
    QHBoxLayout& RowAboveGrid();

    void OnGridMouseDown();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // PrintableScreen: the fixed rows from the model's span table, hidden columns taken out.
    std::string RenderHeaderRow(const PrintGridView& grid) override;
    std::string PrintCaption() override;

    CVSFlexGrid* const grid_;

private:
    class Surface;
    void ConnectGridEvents();
    bool HandleKey(QKeyEvent& event);

    // GridCellRules: the model's rules of the cell.
    bool IsCellEditable(int row, int column) const override { return model_->IsCellEditable(row, column); }
    int PrepareEdit(int row, int column, int maxLength) override;
    std::string EditList(int row, int column, const ST_DISPDATA* options) const override;
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override { model_->CommitCell(row, column); }
    bool StepCell(int row, int column) override { return model_->StepCell(row, column); }
    bool OpenPopup(int row, int column) override { return model_->OpenCellPopup(row, column) != 0; }
    std::string CopyText(int row, int column) override { return model_->CopyCellText(row, column); }
    void PasteText(int row, int column, const std::string& text) override;
    bool PasteRowLine(int row, const std::string& line) override;

    std::unique_ptr<SystemCellModel> model_;
    std::unique_ptr<Surface> surface_;
    GridController* controller_ = nullptr; // a child of the grid
    CDialogDmy* host_;
    int formId_;
    int gridId_;
    std::string title_;
    int printRowsPerTable_;
    int dragColumn_;
    QPixmap checkPicture_;
    QHBoxLayout* rowAboveGrid_ = nullptr;
    int printPass_ = 0;
    int passPage_ = 0; // the page within the print pass
    bool initialised_ = false;
};

// A view class with one print cache for all its objects.
template <class View> class SystemGridViewOf : public SystemGridView {
protected:
    using SystemGridView::SystemGridView;

    std::string& GetHtmlCache() override
    {
        static std::string cache;
        return cache;
    }
    bool& GetHtmlCacheValid() override
    {
        static bool valid = false;
        return CacheValidFlag(valid);
    }
};

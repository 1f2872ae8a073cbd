#pragma once
// What the three grid panes of the 5-Tone System editor share: a grid of one row per record under three
// heading rows, filled from a window-free row model; Space, Enter and double clicks run each column's
// action (step, toggle, popup or the in-cell editor); every edit goes into the image at once, and OK stores
// every shown text once more. Cell copy and paste; the pane prints itself.

#include "app/ui/DialogDmy.h"
#include "share/PrintableScreen.h"
#include "signal/fivetone/FiveToneSystemColumns.h"

#include <QPixmap>

#include <span>
#include <string>
#include <vector>

class FlexGridPrintView;

class CVSFlexGrid;
class QVBoxLayout;

// How a cell is edited, and what Space, Enter and a double click do on it.
enum class FiveToneCellKind {
    kNone,  // the record number
    kPopup, // Space does nothing; Enter and double click open the picker
    kStep,  // every key steps to the next option
    kFlag,  // every key toggles
    kText,  // every key opens the text editor
    kList,  // every key opens the drop-down list
};

class FiveToneSystemPane : public DmyPaneView, public PrintableScreen {
public:
    FiveToneSystemPane(Byte* image, int formId, int gridId, const char* title,
                       std::span<const FiveToneColumnHeading> headings, int records,
                       QWidget* parent = nullptr);
    ~FiveToneSystemPane() override;

    CVSFlexGrid* Grid() override { return grid_; }
    Byte* Image() const { return image_; }
    void SaveToImage() override;
    void OnEditCommand(int commandId) override;

    void FillGrid();
    void RefreshGridRow(int gridRow);
    // Runs the key or click action of the column on every selected row (the current row when none is).
    bool RunCellAction(int gridRow, int column);
    void PasteCellText(int gridRow, int column, const std::string& text);
    std::string CopyCellText(int gridRow, int column) const;

    int FixedRows() const { return kHeadingRows; }
    static constexpr int kHeadingRows = 3;

protected:
    // ---- What each grid supplies ----
    virtual FiveToneCellKind CellKind(int column) const = 0;
    virtual std::string CellText(int column, int record, bool* unlisted) const = 0;
    // Stores a text; `userEdit` false for the save of every shown text on OK.
    virtual bool StoreText(int column, int record, const std::string& text, bool userEdit) = 0;
    virtual bool StepOption(int /*column*/, int /*record*/) { return false; }
    virtual bool ToggleFlag(int /*column*/, int /*record*/) { return false; }
    virtual bool OpenPopup(int /*column*/, int /*record*/) { return false; }
    virtual bool IsColumnShown(int /*column*/) const { return true; }
    virtual bool IsCellEditable(int /*column*/, int /*record*/) const { return true; }
    // The in-cell editor's start (text, limit, list); cancel refuses it.
    virtual void StartEdit(int gridRow, int column, bool& cancel) = 0;
    // A typed key: changed, passed or 0 (dropped).
    virtual int FilterEditKey(int column, int key) const;
    // A pasted text the pane refuses with a message; empty when it may be stored.
    virtual std::string RefusePaste(int /*column*/, const std::string& /*text*/) const { return {}; }
    // The clipboard and print form of a flag column's cells ("v" on, "-" off).
    virtual const ST_DISPDATA* FlagTable(int column) const = 0;
    virtual const ST_DISPDATA* FlagClipboardTable(int column) const = 0;

    void SetFlagPicture(int gridRow, int column);
    bool IsFlagColumn(int column) const { return CellKind(column) == FiveToneCellKind::kFlag; }
    QVBoxLayout* Layout() const { return layout_; }
    std::string PrintCaption() override { return title_; }

    // Printing: the grid as the renderers read it.
    const PrintGridView& PrintGrid() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(std::span<const FiveToneColumnHeading> headings, int records);
    void ConnectEvents();
    void CommitCell(int gridRow, int column, bool userEdit);
    bool HandleKey(int key);
    std::vector<int> ActionRows() const;

    Byte* image_;
    int formId_;
    std::string title_;
    CVSFlexGrid* grid_;
    QVBoxLayout* layout_;
    QPixmap tick_;
    std::unique_ptr<FlexGridPrintView> printView_;
};

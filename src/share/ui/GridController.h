#pragma once
// The one controller of a grid's cells: it lays the grid's columns out from their column rows (widths,
// header texts, tick pictures), runs the in-cell editor (which cells open it, its list or length, the
// keys it takes, the stored text), runs the column rows' Space / Enter / double-click / click actions on
// the current cell or on every selected row, copies and pastes cells (or whole rows from the number
// column), prepares the tick columns for print and cuts a printout into chunks of rows. What a cell shows
// and what an edit stores stay with the grid's window-free cell rules, which the window hands over behind
// GridCellRules; what differs between grids is data: the column rows and the GridFrame. UI thread only.

#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"

#include <QObject>

#include <functional>
#include <span>
#include <string>
#include <vector>

class CVSFlexGrid;
class GridController;
class QEvent;

// What a grid's window-free cell rules say of its cells. Rows and columns are grid rows and columns.
class GridCellRules {
public:
    GridCellRules() = default;
    GridCellRules(const GridCellRules&) = delete;
    GridCellRules& operator=(const GridCellRules&) = delete;
    // Detaches the grid's controller: a window's rules end before its widgets do, and an editor that closes
    // with them must store nothing.
    virtual ~GridCellRules();

    // Whether a data cell takes the editor, the actions and a paste.
    virtual bool IsCellEditable(int row, int column) const = 0;
    // The editor opens on the cell: its text may be set here; returns a text editor's length (the
    // column's by default).
    virtual int PrepareEdit(int /*row*/, int /*column*/, int maxLength) { return maxLength; }
    // What the data cell takes when typed into: its column's entry by default; a cell that holds another
    // kind of text than its column's other cells (a heading row's tag) gives its own.
    virtual const GridCellEntry* CellEntry(int /*row*/, int /*column*/,
                                           const GridCellEntry* columnEntry) const
    {
        return columnEntry;
    }
    // The drop-down list of a list cell; the column's options by default.
    virtual std::string EditList(int row, int column, const ST_DISPDATA* options) const;
    // A character typed into the editor: the one the cell takes, 0 to drop it.
    virtual int FilterEditKey(int /*row*/, int /*column*/, int key) { return key; }
    // The grid stored the editor's text in the cell.
    virtual void CommitEdit(int row, int column) = 0;
    // The step action on one row's cell (a tick toggles); false when the cell took nothing.
    virtual bool StepCell(int /*row*/, int /*column*/) { return false; }
    // The popup action on the cell; false when the cell has none.
    virtual bool OpenPopup(int /*row*/, int /*column*/) { return false; }
    // A plain key the column rows do not describe, on the current data cell; true when taken.
    virtual bool OnCellKey(int /*row*/, int /*column*/, int /*key*/) { return false; }
    // The clipboard form of the cell.
    virtual std::string CopyText(int row, int column) = 0;
    // A pasted text through the cell's rules.
    virtual void PasteText(int row, int column, const std::string& text) = 0;
    // The editor is about to store its text in the cell; false keeps the editor open.
    virtual bool ValidateEdit(int /*row*/, int /*column*/, const std::string& /*text*/) { return true; }
    // A line of a row paste for a data row: true when the rules pasted it whole themselves (their own
    // order of the cells, no message per cell); false to have its fields pasted cell by cell.
    virtual bool PasteRowLine(int /*row*/, const std::string& /*line*/) { return false; }
    // The choose action on a data row's cell: the person chose it (its record becomes the current one).
    virtual void ChooseCell(int /*row*/, int /*column*/) {}
    // Whether a click on a drag handle takes the frame's click action (GridRowDrag) on the cell now.
    virtual bool HandleClickActs(int /*row*/, int /*column*/) const { return true; }

private:
    friend class GridController;
    GridController* controller_ = nullptr;
};

// Which rows a step action or a paste into the selected rows acts on.
enum GridActedRows : int {
    kGridActOnSelection = 0, // the selected rows, wherever the current row is; none when none is selected
    kGridActOnCurrentRow,    // the current row alone: each cell is a setting of its own
};

// The drag handles of a grid's rows (CVSFlexGrid::SetDragHandles): a left press on this column of a selected
// data row drags the selected rows once the mouse has moved the drag distance with the button down. Released
// first, it is a click: the cell becomes current, its row the selection unless clickKeepsSelection; then the
// cell takes clickAction (a GridAction) where the rules let it (GridCellRules::HandleClickActs).
struct GridRowDrag {
    int column = -1; // -1: the grid drags no rows
    bool clickKeepsSelection = false;
    int clickAction = kGridActionPass;
};

// The grid-wide rules of one grid, as data.
struct GridFrame {
    int firstRow = 0; // the data rows, grid rows
    int lastRow = 0;
    // A cell paste goes into the cell of every selected row, not only the current cell.
    bool pasteIntoSelectedRows = false;
    // With the number column current, copy and paste take whole rows.
    bool rowClipboard = false;
    // Copy and paste act only while the grid has the focus and no editor is open.
    bool clipboardNeedsGridFocus = false;
    // Tab in the editor stores the edit and moves the focus to the next control.
    bool tabEndsEdit = false;
    // The rows a step or a paste into the selected rows acts on (GridActedRows).
    int actedRows = kGridActOnSelection;
    // Space, Enter and a double click on the grid end there, whatever the column's action did, so they never
    // reach the grid's own selection or editor.
    bool actionInputsAlwaysTaken = false;
    // The data rows run from firstRow to the grid's last row, however many rows it has now; lastRow is
    // unused.
    bool dataRowsToGridEnd = false;
    // The step and popup actions run only while the current cell is editable.
    bool actionsNeedEditableCell = false;
    // An edit action on a cell that takes no editor is taken all the same (nothing happens), so that
    // Space never reaches the grid's own handling there.
    bool editActionAlwaysTaken = false;
    // An action that is not passed on first makes its cell the current one and its row the only selected
    // data row, as a press on a button cell would.
    bool actionSelectsCell = false;
    // The click action runs as a mouse button goes down (Press), on the cell under the mouse and before
    // the grid moves its current cell; never as it comes up.
    bool clickOnPress = false;
    // The cells that drag the selected rows, and what a click on one does.
    GridRowDrag rowDrag = {};
};

class GridController : public QObject {
public:
    GridController(CVSFlexGrid& grid, std::span<const GridColumn> columns, GridFrame frame,
                   GridCellRules& rules);
    ~GridController() override;

    // The columns' widths, and their header texts in the header rows (row 0 the first text, the others
    // the second), each through `localise` when given; tick cells of the data rows centre their picture.
    using HeaderText = std::function<std::string(int headerRow, int column, const char* text)>;
    void LayOutColumns(int headerRows, const HeaderText& localise = {});

    const GridColumn* Column(int column) const { return FindGridColumn(columns_, column); }
    std::span<const GridColumn> Columns() const { return columns_; }
    // How the grid's window hides columns by radio type, access level and its own rule, so that whoever
    // describes the columns states it; null where every column shows.
    void SetColumnRules(const GridColumnRules* rules) { columnRules_ = rules; }
    const GridColumnRules* ColumnRules() const { return columnRules_; }
    int FirstDataRow() const { return frame_.firstRow; }
    // The drop-down list a list cell of the row offers ("a|b|c"), as its rules give it; "" once they are
    // gone.
    std::string CellList(int row, int column) const;
    // What the data cell takes when typed into (GridCellRules::CellEntry); null once the rules are gone.
    const GridCellEntry* CellEntry(int row, int column) const;
    // Whether the rules let the person edit the data cell now; false once they are gone.
    bool IsCellEditable(int row, int column) const;
    // The cell as a copy puts it on the clipboard (a tick "v" or "-"); "" once the rules are gone.
    std::string CellCopyText(int row, int column) const;
    bool IsDataRow(int row) const { return row >= frame_.firstRow && row <= LastDataRow(); }
    // A data row's cell of a column that is not the number column.
    bool IsDataCell(int row, int column) const;
    // The rows an action or paste acts on (GridFrame::actedRows): the selected data rows, or the current one.
    std::vector<int> ActedRows() const;

    // The first data row's first body cell becomes the current cell and its row the only selected one, in
    // view, and the grid takes the focus: a person sees one place and the commands act there.
    void MoveToFirstCell();

    // The column row's action on the current cell; true when taken.
    bool RunAction(int action, int row, int column);
    // A mouse button went down on the grid, before the grid acts on it: in a frame whose clicks act on the
    // press, a left press on a data cell that is no drag handle runs the column's click action there. True
    // when taken: the grid must then leave the press alone.
    bool Press(int button);
    void Copy();
    void Paste();

    // Before a print: the tick columns' cells read "v" or "-".
    void PrepareTicksForPrint();
    // The `chunk`-th (from 0) run of at most `rowsPerChunk` of `rowCount` body rows; `more` when rows follow.
    struct PrintChunk {
        int first;
        int count;
        bool more;
    };
    static PrintChunk NthPrintChunk(int chunk, int rowsPerChunk, int rowCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridCellRules;
    int LastDataRow() const;
    // The rules are gone: the grid's events and input no longer reach them.
    void DetachRules();
    // The grid is its window's focused control and no editor is open.
    bool GridHasFocus() const;
    void ConnectEditEvents();
    void StartEdit(int row, int column, bool& cancel);
    bool StepRows(int column);
    void SelectOnly(int row, int column);
    bool OnGridKey(int key);
    void EndEditAndTab();
    // A click on a drag handle, after the grid took it.
    void HandleClicked();

    CVSFlexGrid& grid_;
    std::span<const GridColumn> columns_;
    const GridColumnRules* columnRules_ = nullptr;
    GridFrame frame_;
    GridCellRules* rules_; // null once the rules are gone
    QWidget* viewport_;    // kept: the grid may be half destroyed when its viewport's last events arrive
    struct ShownCell {
        int row = -1;
        int column = -1;
        std::string text;        // as it showed before
        std::string editingForm; // as the rules set it for the editor
    } shownBeforeEdit_;          // the cell an editor opened on
};

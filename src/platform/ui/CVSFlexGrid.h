#pragma once
// The grid of every grid page: rows and columns of text cells, fixed (header) rows and columns that stay
// in place while the body scrolls, merged equal header texts, per-cell colours and pictures, hidden rows
// and columns, multi-row selection and an in-cell editor (a text box or a drop-down list) whose start, keys
// and end the page controls through events.
//
// Pages are written against the grid's numbered operations; each member's comment gives the number it
// stands for, so a page maps its calls one to one. Rows and columns count from 0, fixed ones first: body
// row r is grid row r + FixedRows(). Sizes are in twips (1440 per inch, converted with the screen's
// logical DPI). Colours are 0x00BBGGRR values. UI thread only.

#include "platform/ui/GridFixedCells.h"

#include <QClipboard>
#include <QPixmap>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GridCorner;
class GridHeaderBand;
class GridModel;
class QDropEvent;
class QLineEdit;
class QMimeData;
class QMouseEvent;

// Settings of the cell-range property (158).
enum GridCellSetting : int {
    kGridCellAlignment = 2,
    kGridCellPicture = 3,
    kGridCellPictureAlignment = 4,
    kGridCellBackColor = 6,
    kGridCellForeColor = 7,
};

// Alignment codes of cells, columns and pictures: horizontal third x 3 + vertical third.
enum GridAlignment : int {
    kGridAlignLeftTop = 0,
    kGridAlignLeftCenter = 1,
    kGridAlignLeftBottom = 2,
    kGridAlignCenterTop = 3,
    kGridAlignCenterCenter = 4,
    kGridAlignCenterBottom = 5,
    kGridAlignRightTop = 6,
    kGridAlignRightCenter = 7,
    kGridAlignRightBottom = 8,
    kGridAlignGeneral = 9, // numbers right, other texts left, vertically centred
};

// Merge modes (62), for the rows and columns flagged to merge (122, 123). Free: equal neighbouring texts form
// one cell, fixed and body cells alike (never a fixed with a body cell). A merged body range is one cell: its
// first cell's text shows across it, a click anywhere in it makes its first cell current and the editor
// covers it. Fixed only: fixed cells merge as in Free; body cells never merge.
constexpr int kGridMergeFree = 1;
constexpr int kGridMergeFixedOnly = 5;

// Key codes the editor's key event (25) gives for keys without a printable character.
enum GridEditKey : int { kGridKeyBackspace = 8, kGridKeyTab = 9, kGridKeyEnter = 13, kGridKeyEscape = 27 };

// Cells from (row1, col1) to (row2, col2), both included.
struct GridCellRange {
    int row1 = -1;
    int col1 = -1;
    int row2 = -1;
    int col2 = -1;
    bool operator==(const GridCellRange&) const = default;
};

// What the grid tells its page, by event number. Unset handlers are skipped.
struct GridEvents {
    std::function<void()> selChange;                                  // 1: the selection changed
    std::function<void()> rowColChange;                               // 9: the current cell changed
    std::function<void(int row, int col, bool& cancel)> beforeEdit;   // 21: an edit is asked for
    std::function<void(int row, int col, bool& cancel)> startEdit;    // 22: the editor is about to open
    std::function<void(int row, int col, bool& cancel)> validateEdit; // 23: the editor's text is about to
                                                                      //     be stored; cancel keeps it open
    std::function<void(int row, int col)> afterEdit;                  // 24: the text was stored
    std::function<void(int row, int col)> cancelEdit;                 // the editor closed storing nothing
    std::function<void(int row, int col, int& key)> keyPressEdit;     // 25: a character typed into the
                                                                      //     editor; change it, or 0 drops it
    // 5: a mouse button went down on the grid (MouseRow/MouseCol give the cell); cancel swallows the press.
    std::function<void(int button, int shift, bool& cancel)> beforeMouseDown;
    std::function<void(int& allowedEffects)> startDrag; // 37: a drag of the selected rows begins
    // 42: rows of one of the program's grids were dropped on this one (OLEDropMode 1); MouseRow/MouseCol give
    // the cell under the drop. The handler sets the effect it performed.
    std::function<void(int& effect)> dragDrop;
    std::function<void(int& effect)> completeDrag; // 40: the drag ended
    std::function<void()> click;                   // -600: a mouse button was released over a cell
};

// Which cells drag the selected rows (150, as the platform drags). A left press on the handle column of a
// selected body row, once the mouse-down event (5) leaves it to the grid, is held back: when the mouse has
// moved the platform's drag distance with the button down the selected rows are dragged (StartDragRows);
// released first, it is a click. The click makes the cell current; its row becomes the selection as any
// click makes it, or with clickKeepsSelection the selected rows stay selected. Then the click event (-600)
// and `clicked` follow. A press and release never drags, so it never drops the rows onto themselves.
struct GridDragHandles {
    int column = -1; // -1: no cell drags rows
    bool clickKeepsSelection = false;
    std::function<void()> clicked;
};

// Mouse buttons and shift states of the mouse events.
enum GridMouseButton : int { kGridButtonLeft = 1, kGridButtonRight = 2, kGridButtonMiddle = 4 };
enum GridShiftState : int { kGridShift = 1, kGridCtrl = 2, kGridAlt = 4 };

// The data type a drag of grid rows carries; a drop of anything else is not taken.
inline constexpr const char* kGridRowsMimeType = "application/x-rd482-grid-rows";

class CVSFlexGrid : public QTableView, private GridFixedCells {
public:
    explicit CVSFlexGrid(QWidget* parent = nullptr);
    ~CVSFlexGrid() override;
    CVSFlexGrid(const CVSFlexGrid&) = delete;
    CVSFlexGrid& operator=(const CVSFlexGrid&) = delete;

    GridEvents events;

    // --- Shape -----------------------------------------------------------------------------------------
    int Rows() const;            // 7
    void SetRows(int rows);      // 7
    int Cols() const;            // 8
    void SetCols(int cols);      // 8
    int FixedRows() const;       // 11
    void SetFixedRows(int rows); // 11
    int FixedCols() const;       // 12
    void SetFixedCols(int cols); // 12
    // --- Scrolling and the current cell -----------------------------------------------------------------
    // The current cell the program sets is also where Shift with an arrow key or a click extends the
    // selection from, as it is for a cell the person made current.
    int TopRow() const;               // 13
    void SetTopRow(int row);          // 13
    int LeftCol() const;              // 14
    void SetLeftCol(int col);         // 14
    int Row() const;                  // 17: the current row; -1 without body rows
    void SetRow(int row);             // 17: a row outside the body is ignored
    int Col() const;                  // 18
    void SetCol(int col);             // 18
    void ShowCell(int row, int col);  // 198: scrolls the cell into view
    bool RowIsVisible(int row) const; // 139: not hidden and (for a body row) inside the shown area
    bool ColIsVisible(int col) const; // 140
    int MouseRow() const;             // 33: the row under the mouse; -1 outside the cells
    int MouseCol() const;             // 34

    // --- Texts and looks --------------------------------------------------------------------------------
    std::string TextMatrix(int row, int col) const;                // 130: "" outside the grid
    void SetTextMatrix(int row, int col, const std::string& text); // 130
    int BackColorFixed() const { return backColorFixed_; }         // 20
    int ForeColorFixed() const { return foreColorFixed_; }         // 21
    int BackColor() const { return backColor_; }                   // the body's default back colour
    bool Redraw() const { return redraw_; }                        // 31
    void SetRedraw(bool on);                                       // 31: off while many cells change
    int ColAlignment(int col) const;                               // 138
    void SetColAlignment(int col, int alignment);                  // 138
    int FixedAlignment(int col) const;                             // 119
    void SetFixedAlignment(int col, int alignment);                // 119
    // 158 with settings 2, 4, 6 and 7 over the range; rows and columns are put in order and clipped.
    void SetCellRangeProperty(int setting, int row1, int col1, int row2, int col2, int value);
    // 158 with setting 3; a null picture removes it.
    void SetCellRangePicture(int row1, int col1, int row2, int col2, const QPixmap& picture);
    // 158 read: the setting's value in the range's first cell as the cell shows it (a colour or alignment
    // the page never set reads as the one in use); for setting 3, 1 when the cell has a picture.
    int CellRangeProperty(int setting, int row1, int col1, int row2, int col2) const;
    QPixmap CellRangePicture(int row1, int col1, int row2, int col2) const;
    // Off: selected cells keep their own colours, for a page that colours its selected rows itself; on (the
    // default): they show the system's selection colours.
    void SetHighLight(bool on);
    // The back and text colours the cell is painted in now, its selection's while it shows one.
    int ShownBackColor(int row, int col) const;
    int ShownForeColor(int row, int col) const;

    // --- Sizes ------------------------------------------------------------------------------------------
    int ColWidth(int col) const;          // 120: twips; what was set, or the shown width
    void SetColWidth(int col, int twips); // 120: a negative width restores the default
    int RowHeight(int row) const;         // 121: twips
    void AutoSizeColumns();               // 147: widths fitted to the texts
    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;

    // --- Hidden rows and columns, merging --------------------------------------------------------------
    bool RowHidden(int row) const;           // 171
    void SetRowHidden(int row, bool hidden); // 171
    bool ColHidden(int col) const;           // 172
    void SetColHidden(int col, bool hidden); // 172
    void SetMergeCells(int mode);            // 62; equal texts merge as they are, exactly
    void SetMergeRow(int row, bool merge);   // 122
    void SetMergeCol(int col, bool merge);   // 123
    // The cells shown as one with (row, col); the cell alone when it merges with nothing.
    GridCellRange GetMergedRange(int row, int col) const;

    // --- Selection --------------------------------------------------------------------------------------
    bool IsSelected(int row) const;             // 143
    void SetIsSelected(int row, bool selected); // 143: fixed rows are never selected
    int SelectedRows() const;                   // 167
    int SelectedRow(int n) const;               // 168: the n-th selected row, top to bottom; -1 past the end
    // 183: 1 takes drops of grid rows and raises the drop event (42); 0 takes none.
    void SetOLEDropMode(int mode);
    // 150, as the platform drags: the grid's drag handles. See GridDragHandles.
    void SetDragHandles(GridDragHandles handles);
    // The cell is a drag handle: a body cell of the handle column in a selected row.
    bool IsDragHandle(int row, int col) const;
    // Drags the selected rows now: raises the drag start (37); a drag its handler allows runs and the drag
    // end (40) follows. In test mode the drag runs through the test's drag runner, or ends at once with
    // nothing dropped.
    void StartDragRows();
    // Test mode only: what a person does with a running drag (the data, the actions allowed), returning
    // the action the drop performed. Returns the runner it replaces.
    using DragRunner = std::function<Qt::DropAction(CVSFlexGrid& source, QMimeData& data, Qt::DropActions)>;
    static DragRunner SetTestDragRunner(DragRunner runner);

    // --- In-cell editing --------------------------------------------------------------------------------
    int Editable() const { return editable_; }               // 71: 0 the person cannot start edits
    void SetEditable(int editable) { editable_ = editable; } // 71
    std::string ComboList() const { return comboList_; }     // 72
    // 72: the choices of the next editor joined by "|" ("" a text box; a leading "|" lets the person type
    // a text that is not among them too).
    void SetComboList(const std::string& list) { comboList_ = list; }
    std::string EditText() const;                        // 91
    void SetEditText(const std::string& text);           // 91
    int EditSelStart() const;                            // 113
    void SetEditSelStart(int start);                     // 113
    int EditSelLength() const;                           // 114
    void SetEditSelLength(int length);                   // 114
    int EditMaxLength() const { return editMaxLength_; } // 116
    void SetEditMaxLength(int length);                   // 116: 0 for no limit
    // 132: opens the editor on the current cell (also when the person may not start edits), through the
    // before-edit (21) and start-edit (22) events.
    void EditCell();
    // 200: nonzero while an editor is open, and during the after-edit event (24) of the edit it ended.
    int EditWindow() const;
    // 211: ends the open edit: stores its text through the validate (23) and after-edit (24) events, or
    // with cancel drops it. False when the validate event kept the editor open. Enter, and Up, Down, Page Up,
    // Page Down in a text box or a click on another cell, end an edit so before the last three move the
    // current cell; an edit kept open keeps the key or the click.
    bool FinishEditing(bool cancel = false);

    // For the bands that show the fixed cells.
    int FixedRowsHeight() const override;
    int FixedColsWidth() const override;
    void PaintFixedCells(QPainter& painter, GridRegion region, const QRect& area) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    class CellDelegate;
    friend class CellDelegate;
    class ListEditor;

    bool IsBodyRow(int row) const;
    bool IsBodyCol(int col) const;
    QModelIndex BodyIndex(int row, int col) const;
    void SetCurrentCell(int row, int col);
    int DefaultColPixels() const;
    int DefaultRowPixels() const;
    int ColPixels(int col) const;
    int RowPixels(int row) const;
    void ApplyBodyColumn(int col);
    void SyncSections();
    void FixedLayoutChanged();
    void CellStylesChanged(const GridCellRange& range);
    void UpdateCell(int row, int col);
    void ScrollToVisualIndex(Qt::Orientation orientation, int bodyIndex);

    // Merging and painting of fixed cells.
    GridCellRange RegionBounds(GridRegion region) const;
    GridCellRange BodyBounds() const;
    bool MergesBody() const;
    // The view's spans follow the merged body ranges.
    void UpdateBodySpans();
    GridCellRange MergedRangeIn(int row, int col, const GridCellRange& bounds) const;
    std::pair<int, int> Span(Qt::Orientation orientation, int first, int last) const;
    int LineStart(Qt::Orientation orientation, int index) const;
    int LineSize(Qt::Orientation orientation, int index) const;
    QRect RectOf(const GridCellRange& range) const;
    // The text is aligned in textRect, the part of the cell in view; an empty textRect means the whole cell.
    void PaintCell(QPainter& painter, const QRect& rect, int row, int col, bool selected,
                   const QRect& textRect = {}) const;
    // The cell's painted colours when it is selected or not.
    QColor CellBackColor(int row, int col, bool selected) const;
    QColor CellForeColor(int row, int col, bool selected) const;
    bool CellIsSelected(int row, int col) const;
    int FindVisible(Qt::Orientation orientation, int from, int step, int limit) const;

    // Mouse.
    struct GridCell {
        int row = -1;
        int col = -1;
    };
    GridCell CellAt(QPoint gridPoint) const;
    int FixedIndexAt(Qt::Orientation orientation, int offset) const;

    // Editing.
    bool OpenEditor(int row, int col);
    QWidget* PrepareEditor();
    void PlaceEditor();
    void CloseEditor();
    bool IsEditorPart(const QObject* object) const;
    bool FocusInOwnList() const;
    bool HandleEditorKey(QKeyEvent* event);
    bool LeaveTextEditorByRowKey(const QKeyEvent& event);
    void SendKeyToEditor(int key);
    bool HandleEditorPaste(QLineEdit& editor, QEvent& event);
    void PasteIntoEditor(QClipboard::Mode mode);
    QLineEdit* TextEditor() const;
    void ApplyEditorSelection();

    void ActivateCombo();
    bool TakesDrop(const QDropEvent& event) const;

    // Shift+F10 asks for the context menu as the menu key does, at the current cell.
    void RequestKeyboardContextMenu();

    // The press on a drag handle, held back until the mouse moves or comes up.
    struct ArmedDrag {
        QWidget* part = nullptr; // the part of the grid pressed
        QPoint start;            // in grid coordinates
        std::unique_ptr<QMouseEvent> press;
    };
    // Holds a left press on a drag handle; true when it did.
    bool ArmDrag(QWidget& part, const QMouseEvent& press);
    // The armed drag's answer to a mouse event on a part of the grid.
    enum class ArmedAnswer {
        NotArmed,    // the event is not the armed drag's
        Taken,       // used up
        ClickPassed, // a release the grid's click took; the grid's own handling still gets it
    };
    ArmedAnswer FollowArmedDrag(QWidget& part, QMouseEvent& event);
    void RaiseClick(const QWidget& part, const QMouseEvent& release);

    GridModel* model_;
    GridHeaderBand* topBand_ = nullptr;
    GridHeaderBand* leftBand_ = nullptr;
    GridCorner* corner_ = nullptr;
    bool redraw_ = true;
    bool applyingSections_ = false;
    int backColor_;
    bool highLight_ = true;
    int backColorFixed_;
    int foreColorFixed_;
    int mergeCells_ = 0;
    bool hasBodySpans_ = false;
    int editable_ = 2;
    int oleDropMode_ = 0;
    QPoint lastMouse_{-1, -1};
    GridDragHandles dragHandles_;
    ArmedDrag armedDrag_;
    bool replayingPress_ = false;
    bool settingCurrentCell_ = false;
    mutable std::vector<int> selectedRows_;
    mutable bool selectedRowsValid_ = false;

    // The editor: one text box and one drop-down list for the grid's life, shown over the edited cell.
    QLineEdit* lineEditor_ = nullptr;
    ListEditor* comboEditor_ = nullptr;
    QWidget* editor_ = nullptr;
    int editRow_ = -1;
    int editCol_ = -1;
    bool inAfterEdit_ = false;
    bool sendingKey_ = false;
    bool finishing_ = false;
    std::string comboList_;
    std::string pendingEditText_;
    bool hasPendingEditText_ = false;
    int editMaxLength_ = 0;
    int editSelStart_ = -1; // -1: the whole text is selected
    int editSelLength_ = -1;
};

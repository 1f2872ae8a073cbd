// The grid as a grid page drives it: a page with two header rows and a number column, editing cells
// through the edit events, merged headers, hidden lines, colours, pictures and multi-row selection.
#include "platform/ui/CVSFlexGrid.h"

#include "support/ActiveWindow.h"
#include "support/GridSweep.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 12; // two header rows and ten body rows
constexpr int kCols = 6;  // the number column and five body columns
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;

std::string CellName(int row, int col)
{
    return std::to_string(row) + "," + std::to_string(col);
}

void SendKey(QWidget* target, int qtKey, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

void Type(QWidget* target, const std::string& characters)
{
    for (const char c : characters)
        SendKey(target, QChar(c).toUpper().unicode(), QString(QChar(c)));
}

QColor PixelAt(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

int ToColorRef(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

class GridPage : public testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(700, 400);
        grid.SetCols(kCols);
        grid.SetRows(kRows);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col)
                grid.SetTextMatrix(row, col, CellName(row, col));
        grid.show();
    }

    QLineEdit* TextEditor() { return grid.findChild<QLineEdit*>(); }

    // Centre of a body cell in the grid's own coordinates.
    QPoint BodyCellCentre(int row, int col)
    {
        const QModelIndex index = grid.model()->index(row - grid.FixedRows(), col - grid.FixedCols());
        return grid.viewport()->mapTo(&grid, grid.visualRect(index).center());
    }

    CVSFlexGrid grid;
    std::vector<std::string> calls;
};

TEST_F(GridPage, ShapeChangesKeepTextsInsideTheNewSize)
{
    EXPECT_EQ(grid.model()->rowCount(), kRows - 2);
    EXPECT_EQ(grid.model()->columnCount(), kCols - 1);
    grid.SetCols(8);
    EXPECT_EQ(grid.TextMatrix(5, 5), "5,5");
    EXPECT_EQ(grid.TextMatrix(5, 7), "");
    grid.SetCols(3);
    grid.SetRows(4);
    EXPECT_EQ(grid.TextMatrix(3, 2), "3,2");
    EXPECT_EQ(grid.TextMatrix(3, 5), "");
    EXPECT_EQ(grid.TextMatrix(-1, 0), "");
    grid.SetTextMatrix(40, 1, "outside"); // ignored, no growth
    EXPECT_EQ(grid.Rows(), 4);
    // Fewer rows than header rows takes the header rows down with them.
    grid.SetRows(1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), -1);
}

TEST_F(GridPage, CurrentCellAndItsEvent)
{
    int changes = 0;
    grid.events.rowColChange = [&] { ++changes; };
    grid.SetRow(6);
    grid.SetCol(4);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_GE(changes, 2);
    grid.SetRow(1); // a header row cannot be current
    grid.SetCol(0);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 4);
}

TEST_F(GridPage, DropDownEditStoresTheChosenText)
{
    int openDuringAfterEdit = -1;
    grid.events.beforeEdit = [&](int, int, bool&) { grid.SetComboList(""); };
    grid.events.startEdit = [&](int, int col, bool&) {
        if (col == 3)
            grid.SetComboList("Off|Low|High");
    };
    grid.events.afterEdit = [&](int row, int col) {
        calls.push_back("after " + CellName(row, col));
        openDuringAfterEdit = grid.EditWindow();
    };
    grid.SetTextMatrix(4, 3, "Low");
    grid.SetRow(4);
    grid.SetCol(3);
    grid.EditCell();
    ASSERT_EQ(grid.EditWindow(), 1);
    auto* list = grid.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(grid.EditText(), "Low");
    SendKey(list, Qt::Key_Down); // the person steps to the next choice and takes it
    EXPECT_EQ(grid.EditWindow(), 1);
    SendKey(list, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(4, 3), "High");
    EXPECT_EQ(calls, std::vector<std::string>{"after 4,3"});
    EXPECT_EQ(openDuringAfterEdit, 1);
    EXPECT_EQ(grid.EditWindow(), 0);
    EXPECT_FALSE(list->isVisible());

    // The next cell's before-edit clears the list: a text box again.
    grid.SetCol(2);
    grid.EditCell();
    ASSERT_NE(TextEditor(), nullptr);
    EXPECT_TRUE(TextEditor()->isVisible());
    EXPECT_FALSE(list->isVisible());
    grid.SetEditText("typed");
    EXPECT_TRUE(grid.FinishEditing());
    EXPECT_EQ(grid.TextMatrix(4, 2), "typed");
}

// The hex view's byte cells: two characters, hex digits upper-cased, anything else dropped.
TEST_F(GridPage, KeyHandlerChangesAndDropsTypedKeys)
{
    std::vector<int> seen;
    grid.events.startEdit = [&](int, int, bool&) { grid.SetEditMaxLength(2); };
    grid.events.keyPressEdit = [&](int row, int col, int& key) {
        EXPECT_EQ(row, 5);
        EXPECT_EQ(col, 2);
        seen.push_back(key);
        if (key == kGridKeyBackspace || key == kGridKeyEnter || key == kGridKeyEscape)
            return;
        key = std::isxdigit(key) ? std::toupper(key) : 0;
    };
    int afterEdits = 0;
    grid.events.afterEdit = [&](int, int) { ++afterEdits; };
    grid.SetRow(5);
    grid.SetCol(2);
    Type(&grid, "a"); // typing on the cell opens the editor with that key replacing the text
    ASSERT_EQ(grid.EditWindow(), 1);
    QLineEdit* editor = TextEditor();
    EXPECT_EQ(editor->text(), "A");
    Type(editor, "x57");
    EXPECT_EQ(editor->text(), "A5"); // x dropped, 7 beyond the maximum length
    SendKey(editor, Qt::Key_Backspace);
    Type(editor, "f");
    EXPECT_EQ(grid.EditText(), "AF");
    SendKey(editor, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(5, 2), "AF");
    EXPECT_EQ(afterEdits, 1);
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', '5', '7', kGridKeyBackspace, 'f', kGridKeyEnter}));
}

TEST_F(GridPage, EditsThePageRefusesStoreNothing)
{
    struct Case {
        const char* name;
        bool cancelBefore;
        bool cancelStart;
        bool opens;
    };
    const Case cases[] = {
        {"before edit cancelled", true, false, false},
        {"start edit cancelled", false, true, false},
        {"both allowed", false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool startCalled = false;
        grid.events.beforeEdit = [&](int, int, bool& cancel) { cancel = test.cancelBefore; };
        grid.events.startEdit = [&](int, int, bool& cancel) {
            startCalled = true;
            cancel = test.cancelStart;
        };
        grid.SetRow(3);
        grid.SetCol(1);
        grid.EditCell();
        EXPECT_EQ(grid.EditWindow() != 0, test.opens);
        EXPECT_EQ(startCalled, !test.cancelBefore);
        grid.FinishEditing(true);
    }
}

TEST_F(GridPage, ValidateKeepsTheEditorOpenAndEscapeDropsTheText)
{
    bool refuse = true;
    int afterEdits = 0;
    grid.events.validateEdit = [&](int row, int col, bool& cancel) {
        EXPECT_EQ(grid.EditText(), "bad"); // the cell still holds the old text while the page checks
        EXPECT_EQ(grid.TextMatrix(row, col), "3,1");
        cancel = refuse;
    };
    grid.events.afterEdit = [&](int, int) { ++afterEdits; };
    grid.SetRow(3);
    grid.SetCol(1);
    grid.EditCell();
    grid.SetEditText("bad");
    SendKey(TextEditor(), Qt::Key_Return);
    EXPECT_EQ(grid.EditWindow(), 1);
    EXPECT_FALSE(grid.FinishEditing());
    EXPECT_EQ(grid.TextMatrix(3, 1), "3,1");
    EXPECT_EQ(afterEdits, 0);

    SendKey(TextEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid.EditWindow(), 0);
    EXPECT_EQ(grid.TextMatrix(3, 1), "3,1");
    EXPECT_EQ(afterEdits, 0);

    refuse = false;
    grid.EditCell();
    grid.SetEditText("bad");
    EXPECT_TRUE(grid.FinishEditing());
    EXPECT_EQ(grid.TextMatrix(3, 1), "bad");
    EXPECT_EQ(afterEdits, 1);
}

// In a shown, active window the editor has the focus while it is open; closing it hands the focus back to
// the grid and leaves the current cell where the edit was, in the last column too.
TEST_F(GridPage, ClosingTheEditorLeavesTheCurrentCellInAnActiveWindow)
{
    ASSERT_TRUE(ShowActive(grid));
    int afterEdits = 0;
    grid.events.afterEdit = [&](int, int) { ++afterEdits; };
    struct Case {
        const char* name;
        Qt::Key key;
        int col;
        bool stores;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, 3, false},
        {"Enter", Qt::Key_Return, 3, true},
        {"keypad Enter", Qt::Key_Enter, 2, true},
        {"Tab", Qt::Key_Tab, 3, true},
        {"Escape, last column", Qt::Key_Escape, kCols - 1, false},
        {"Enter, last column", Qt::Key_Return, kCols - 1, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        afterEdits = 0;
        grid.SetRow(5);
        grid.SetCol(test.col);
        grid.EditCell();
        ASSERT_EQ(grid.EditWindow(), 1);
        ASSERT_EQ(QApplication::focusWidget(), TextEditor());
        TypeOnFocus("new");
        PressKeyOnFocus(test.key);
        EXPECT_EQ(grid.EditWindow(), 0);
        EXPECT_EQ(grid.Row(), 5);
        EXPECT_EQ(grid.Col(), test.col);
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        EXPECT_EQ(afterEdits, test.stores ? 1 : 0);
        EXPECT_EQ(grid.TextMatrix(5, test.col), test.stores ? "new" : CellName(5, test.col));
        grid.SetTextMatrix(5, test.col, CellName(5, test.col));
    }
    // An edit started by typing on the cell closes the same way.
    grid.SetCol(2);
    TypeOnFocus("x");
    ASSERT_EQ(grid.EditWindow(), 1);
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.TextMatrix(5, 2), "x");
}

// Up, Down, Page Up and Page Down in a text editor, and a click on another cell, end the edit as Enter does
// and then move the current cell as they do on the grid; an edit the page refuses stays open on its cell,
// with the key or click taken, so no editor is ever left open on a cell that is no longer current.
TEST_F(GridPage, LeavingATextEditorToAnotherRowStoresTheEditFirst)
{
    grid.resize(700, 200); // fewer rows in view than the body has: a page is a few rows
    ASSERT_TRUE(ShowActive(grid));
    bool refuse = false;
    std::vector<std::string> stored;
    grid.events.validateEdit = [&](int, int, bool& keep) { keep = refuse; };
    grid.events.afterEdit = [&](int row, int col) {
        stored.push_back(CellName(row, col) + "=" + grid.TextMatrix(row, col));
    };
    const auto leave = [&](const std::function<void()>& how) {
        grid.SetRow(6);
        grid.SetCol(2);
        grid.SetTextMatrix(6, 2, CellName(6, 2));
        stored.clear();
        grid.EditCell();
        EXPECT_EQ(QApplication::focusWidget(), TextEditor());
        TypeOnFocus("new");
        how();
    };
    struct Case {
        const char* name;
        std::function<void()> how;
        bool downwards;
    };
    const Case cases[] = {
        {"Up", [] { PressKeyOnFocus(Qt::Key_Up); }, false},
        {"Down", [] { PressKeyOnFocus(Qt::Key_Down); }, true},
        {"Page Up", [] { PressKeyOnFocus(Qt::Key_PageUp); }, false},
        {"Page Down", [] { PressKeyOnFocus(Qt::Key_PageDown); }, true},
        {"a click on another row",
         [this] {
             grid_sweep::ClickCell(grid, {8, 4});
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        refuse = false;
        leave(test.how);
        EXPECT_EQ(grid.EditWindow(), 0) << "the editor stayed open";
        EXPECT_EQ(stored, std::vector<std::string>{"6,2=new"});
        EXPECT_EQ(test.downwards ? grid.Row() > 6 : grid.Row() < 6, true) << "now on row " << grid.Row();
        EXPECT_EQ(QApplication::focusWidget(), &grid);

        refuse = true;
        leave(test.how);
        EXPECT_EQ(grid.EditWindow(), 1) << "a refused edit closed";
        EXPECT_EQ(grid_sweep::CurrentCell(grid), (grid_sweep::Cell{6, 2}))
            << "the current cell left the editor";
        EXPECT_EQ(grid.EditText(), "new");
        EXPECT_TRUE(stored.empty());
        grid.FinishEditing(true);
    }
}

// Wherever the program puts the current cell, Shift with an arrow key or a click extends the selection from
// there, not from a cell the person clicked before.
TEST_F(GridPage, ShiftExtendsTheSelectionFromTheCellTheProgramMadeCurrent)
{
    ASSERT_TRUE(ShowActive(grid));
    const auto selected = [this] { return grid_sweep::SelectedRowsOf(grid); };
    const auto programMovesTo = [this](int row) {
        for (int other = grid.FixedRows(); other < grid.Rows(); ++other)
            grid.SetIsSelected(other, other == row);
        grid.SetRow(row);
        grid.SetCol(1);
    };
    grid_sweep::ClickCell(grid, {8, 1});
    ASSERT_EQ(selected(), std::vector<int>{8});
    programMovesTo(2);
    PressKeyOnFocus(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3}));

    grid_sweep::ClickCell(grid, {9, 1});
    programMovesTo(4);
    const QPoint at = grid_sweep::CellRect(grid, {6, 1}).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6}));
}

// The current cell's dotted frame stands out from the cell's ground however the page colours the cell:
// greyed text (a cell that takes no edit) on white, a dark ground, a selected row. Ctrl+Down moves the
// current cell out of the selected row, leaving the selection as it was.
TEST_F(GridPage, TheCurrentCellsFrameStandsOutOnAnyCellColours)
{
    ASSERT_TRUE(ShowActive(grid));
    constexpr int kGrey = 0xBEBEBE;
    constexpr int kNavy = 0x800000;
    struct Case {
        const char* name;
        int ground;
        bool selected;
    } const cases[] = {
        {"greyed text on white", 0xFFFFFF, false},
        {"greyed text on navy", kNavy, false},
        {"selected row", 0xFFFFFF, true},
    };
    const grid_sweep::Cell cell{4, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetCellRangeProperty(kGridCellBackColor, 4, 2, 4, 2, c.ground);
        grid.SetCellRangeProperty(kGridCellForeColor, 4, 2, 4, 2, kGrey);
        grid.clearSelection();
        grid.SetRow(3);
        grid.SetCol(2);
        grid.SetIsSelected(3, true);
        grid.SetIsSelected(4, c.selected);
        grid.setFocus();
        const QImage notCurrent = grid_sweep::DrawnCell(grid, cell);
        PressKeyOnFocus(Qt::Key_Down, Qt::ControlModifier);
        ASSERT_EQ(grid.Row(), 4);
        EXPECT_TRUE(grid.IsSelected(3));
        EXPECT_EQ(grid.IsSelected(4), c.selected);
        const QImage current = grid_sweep::DrawnCell(grid, cell);
        // A mark a person sees: at least a side's length of plainly different pixels.
        EXPECT_GE(grid_sweep::VisiblyDifferentPixels(current, notCurrent),
                  std::min(current.width(), current.height()));
    }
}

// A character typed where no editor opens (the cell's rules refuse it) moves nothing.
TEST_F(GridPage, TypingWhereNoEditorOpensLeavesTheCurrentCell)
{
    ASSERT_TRUE(ShowActive(grid));
    grid.events.startEdit = [](int, int, bool& cancel) { cancel = true; };
    grid.SetRow(3);
    grid.SetCol(2);
    TypeOnFocus(CellName(5, 2).substr(0, 1));
    EXPECT_EQ(grid.EditWindow(), 0);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

// Enter on a cell opens its editor, as F2 does, where the cell takes one; elsewhere it opens nothing and
// moves nothing.
TEST_F(GridPage, EnterOpensTheCellsEditorWhereItTakesOne)
{
    ASSERT_TRUE(ShowActive(grid));
    struct Case {
        const char* name;
        Qt::Key key;
        int editable;
        bool refused; // the cell's rules cancel its editor
        bool opens;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, 2, false, true},
        {"keypad Enter", Qt::Key_Enter, 2, false, true},
        {"Enter on a cell that takes no editor", Qt::Key_Return, 2, true, false},
        {"Enter in a grid the person cannot edit", Qt::Key_Return, 0, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        grid.SetEditable(test.editable);
        grid.events.startEdit = [&test](int, int, bool& cancel) { cancel = test.refused; };
        grid.setFocus();
        grid.SetRow(4);
        grid.SetCol(2);
        PressKeyOnFocus(test.key);
        EXPECT_EQ(grid.EditWindow(), test.opens ? 1 : 0);
        EXPECT_EQ(grid.Row(), 4);
        EXPECT_EQ(grid.Col(), 2);
        if (test.opens) {
            EXPECT_EQ(QApplication::focusWidget(), TextEditor());
            EXPECT_EQ(grid.EditText(), CellName(4, 2));
        }
        grid.FinishEditing(true);
    }
}

// Up and Down on an open in-cell list step its choice; Enter takes the choice it shows, Escape none.
TEST_F(GridPage, ListKeysStepTheChoiceAndEnterTakesItInAnActiveWindow)
{
    ASSERT_TRUE(ShowActive(grid));
    std::vector<std::string> stored;
    grid.events.startEdit = [&](int, int, bool&) { grid.SetComboList("Off|Low|Mid|High"); };
    grid.events.afterEdit = [&](int row, int col) { stored.push_back(grid.TextMatrix(row, col)); };
    grid.SetTextMatrix(4, 3, "Off");
    grid.SetRow(4);
    grid.SetCol(3);
    grid.EditCell();
    ASSERT_EQ(grid.EditWindow(), 1);
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Up);
    EXPECT_EQ(grid.EditWindow(), 1) << "stepping takes no choice";
    EXPECT_EQ(grid.EditText(), "Mid");
    EXPECT_TRUE(stored.empty());
    PressKeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(stored, std::vector<std::string>{"Mid"});
    EXPECT_EQ(grid.TextMatrix(4, 3), "Mid");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    grid.EditCell();
    PressKeyOnFocus(Qt::Key_Down);
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(grid.EditWindow(), 0);
    EXPECT_EQ(grid.TextMatrix(4, 3), "Mid");
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(GridPage, EditorSelectionAndLengthFollowTheStartEvent)
{
    grid.SetTextMatrix(4, 2, "12345");
    grid.events.startEdit = [&](int, int, bool&) {
        grid.SetEditMaxLength(8);
        grid.SetEditSelStart(1);
        grid.SetEditSelLength(3);
    };
    grid.SetRow(4);
    grid.SetCol(2);
    grid.EditCell();
    EXPECT_EQ(TextEditor()->maxLength(), 8);
    EXPECT_EQ(grid.EditSelStart(), 1);
    EXPECT_EQ(grid.EditSelLength(), 3);
    EXPECT_EQ(TextEditor()->selectedText(), "234");
    grid.FinishEditing(true);
}

TEST_F(GridPage, EqualHeaderTextsMergeAndArePaintedAsOne)
{
    const char* top[] = {"CH", "Freq", "Freq", "Tone", "Tone", "Name"};
    const char* second[] = {"CH", "RX", "TX", "RX", "TX", "Name"};
    for (int col = 0; col < kCols; ++col) {
        grid.SetTextMatrix(0, col, top[col]);
        grid.SetTextMatrix(1, col, second[col]);
        grid.SetMergeCol(col, true);
    }
    EXPECT_EQ(grid.GetMergedRange(0, 1), (GridCellRange{0, 1, 0, 1})); // merge mode not yet set
    grid.SetMergeCells(kGridMergeFixedOnly);
    grid.SetMergeRow(0, true);
    EXPECT_EQ(grid.GetMergedRange(0, 2), (GridCellRange{0, 1, 0, 2}));
    EXPECT_EQ(grid.GetMergedRange(0, 3), (GridCellRange{0, 3, 0, 4}));
    EXPECT_EQ(grid.GetMergedRange(1, 5), (GridCellRange{0, 5, 1, 5}));
    EXPECT_EQ(grid.GetMergedRange(1, 1), (GridCellRange{1, 1, 1, 1})); // row 1 merges only downwards
    EXPECT_EQ(grid.GetMergedRange(0, 0), (GridCellRange{0, 0, 1, 0}));
    grid.SetTextMatrix(4, 2, "Freq"); // body cells never merge
    EXPECT_EQ(grid.GetMergedRange(4, 2), (GridCellRange{4, 2, 4, 2}));

    // No cell line between the two "Freq" cells, one between "Freq" and "Tone".
    QHeaderView* band = grid.horizontalHeader();
    const auto edgeOf = [&](int col) {
        const int section = col - grid.FixedCols();
        return band->viewport()->mapTo(
            &grid, QPoint(band->sectionViewportPosition(section) + band->sectionSize(section) - 1, 1));
    };
    EXPECT_EQ(ToColorRef(PixelAt(grid, edgeOf(1))), grid.BackColorFixed());
    EXPECT_NE(ToColorRef(PixelAt(grid, edgeOf(2))), grid.BackColorFixed());
}

// In free merging a body row flagged to merge shows equal neighbouring texts as one cell, which follows its
// texts as they change; a cell of it made current makes its first cell current.
TEST_F(GridPage, FreeMergingShowsEqualBodyTextsOfAFlaggedRowAsOneCell)
{
    grid.SetMergeCells(kGridMergeFree);
    grid.SetMergeRow(3, true);
    for (int col = 1; col <= 4; ++col) {
        grid.SetTextMatrix(3, col, "ZONE");
        grid.SetTextMatrix(4, col, "ZONE"); // row 4 is not flagged
    }
    const auto shownAsOne = [&](int row, int col, int lastCol) {
        const QRect first =
            grid.visualRect(grid.model()->index(row - grid.FixedRows(), col - grid.FixedCols()));
        const int end = grid.columnViewportPosition(lastCol - grid.FixedCols()) +
                        grid.columnWidth(lastCol - grid.FixedCols());
        return first.right() >= end - 2;
    };
    EXPECT_EQ(grid.GetMergedRange(3, 2), (GridCellRange{3, 1, 3, 4}));
    EXPECT_TRUE(shownAsOne(3, 1, 4));
    EXPECT_EQ(grid.GetMergedRange(4, 2), (GridCellRange{4, 2, 4, 2}));
    EXPECT_FALSE(shownAsOne(4, 1, 2));
    grid.SetRow(3);
    grid.SetCol(3);
    EXPECT_EQ(grid.Col(), 1);

    grid.SetTextMatrix(3, 3, "EAST");
    EXPECT_EQ(grid.GetMergedRange(3, 1), (GridCellRange{3, 1, 3, 2}));
    EXPECT_TRUE(shownAsOne(3, 1, 2));
    EXPECT_FALSE(shownAsOne(3, 1, 3));
    grid.SetColHidden(3, true); // the neighbours across a hidden column merge
    EXPECT_EQ(grid.GetMergedRange(3, 4), (GridCellRange{3, 1, 3, 4}));
}

TEST_F(GridPage, HiddenColumnsAndRowsTakeNoRoom)
{
    grid.SetColHidden(2, true);
    grid.SetRowHidden(4, true);
    EXPECT_TRUE(grid.ColHidden(2));
    EXPECT_TRUE(grid.isColumnHidden(2 - grid.FixedCols()));
    EXPECT_FALSE(grid.ColIsVisible(2));
    EXPECT_TRUE(grid.ColIsVisible(3));
    EXPECT_TRUE(grid.RowHidden(4));
    EXPECT_FALSE(grid.RowIsVisible(4));
    EXPECT_TRUE(grid.RowIsVisible(5));
    EXPECT_GT(grid.ColWidth(2), 0); // the width is kept for when it shows again

    // Hiding the only fixed column leaves no band beside the body; hidden lines survive a reshape.
    grid.SetColHidden(0, true);
    EXPECT_EQ(grid.FixedColsWidth(), 0);
    grid.SetRows(kRows + 5);
    grid.SetFixedRows(1);
    EXPECT_TRUE(grid.isColumnHidden(2 - grid.FixedCols()));
    EXPECT_TRUE(grid.isRowHidden(4 - grid.FixedRows()));
    grid.SetColHidden(2, false);
    EXPECT_TRUE(grid.ColIsVisible(2));
    EXPECT_EQ(grid.columnWidth(2 - grid.FixedCols()), grid.TwipsToPixels(grid.ColWidth(2)));
}

TEST_F(GridPage, RangeColoursAlignmentsAndPictures)
{
    grid.SetCellRangeProperty(kGridCellBackColor, 5, 4, 3, 2, kRed); // corners in any order
    grid.SetCellRangeProperty(kGridCellForeColor, 3, 2, 3, 2, kGreen);
    grid.SetCellRangeProperty(kGridCellAlignment, 3, 1, 3, 1, kGridAlignRightCenter);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 4, 3, 4, 3), kRed);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 6, 3, 6, 3), grid.BackColor());
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 0, 3, 0, 3), grid.BackColorFixed());
    EXPECT_EQ(grid.CellRangeProperty(kGridCellForeColor, 3, 2, 3, 2), kGreen);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellAlignment, 3, 1, 3, 1), kGridAlignRightCenter);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellAlignment, 3, 2, 3, 2), kGridAlignGeneral);
    grid.SetColAlignment(2, kGridAlignCenterCenter);
    grid.SetFixedAlignment(2, kGridAlignLeftCenter);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellAlignment, 3, 2, 3, 2), kGridAlignCenterCenter);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellAlignment, 0, 2, 0, 2), kGridAlignLeftCenter);
    grid.SetCellRangeProperty(kGridCellBackColor, 0, 0, 40, 40, kRed); // clipped to the grid

    QPixmap tick(6, 6);
    tick.fill(Qt::green);
    grid.SetTextMatrix(4, 3, "");
    grid.SetCellRangePicture(4, 3, 4, 3, tick);
    grid.SetCellRangeProperty(kGridCellPictureAlignment, 4, 3, 4, 3, kGridAlignCenterCenter);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 4, 3, 4, 3), 1);
    const QPoint centre = BodyCellCentre(4, 3);
    EXPECT_EQ(PixelAt(grid, centre), QColor(Qt::green));
    EXPECT_EQ(PixelAt(grid, centre + QPoint(12, 0)), QColor(Qt::red));

    grid.SetCellRangePicture(4, 3, 4, 3, QPixmap());
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 4, 3, 4, 3), 0);
    EXPECT_EQ(PixelAt(grid, centre), QColor(Qt::red));
}

TEST_F(GridPage, SeveralRowsSelected)
{
    int selectionEvents = 0;
    grid.events.selChange = [&] { ++selectionEvents; };
    for (const int row : {7, 3, 5})
        grid.SetIsSelected(row, true);
    grid.SetIsSelected(1, true); // a header row is never selected
    EXPECT_EQ(selectionEvents, 3);
    ASSERT_EQ(grid.SelectedRows(), 3);
    EXPECT_EQ(grid.SelectedRow(0), 3);
    EXPECT_EQ(grid.SelectedRow(1), 5);
    EXPECT_EQ(grid.SelectedRow(2), 7);
    EXPECT_EQ(grid.SelectedRow(3), -1);
    EXPECT_TRUE(grid.IsSelected(5));
    EXPECT_FALSE(grid.IsSelected(1));
    grid.SetIsSelected(5, false);
    EXPECT_EQ(grid.SelectedRows(), 2);
    EXPECT_FALSE(grid.IsSelected(5));
    EXPECT_EQ(grid.SelectedRow(1), 7);
    // A click on a row's number cell selects that row.
    grid.selectRow(8 - grid.FixedRows());
    EXPECT_EQ(grid.SelectedRows(), 1);
    EXPECT_EQ(grid.SelectedRow(0), 8);
}

TEST_F(GridPage, DraggingRowsRaisesStartAndEnd)
{
    std::vector<std::string> order;
    grid.events.startDrag = [&](int& allowed) { order.push_back("start " + std::to_string(allowed)); };
    grid.events.completeDrag = [&](int& effect) { order.push_back("end " + std::to_string(effect)); };
    grid.SetIsSelected(4, true);
    grid.StartDragRows();
    EXPECT_EQ(order, (std::vector<std::string>{"start 3", "end 0"}));
}

// A press on a drag handle (column 2 of a selected row) released where it went down is one click: the click
// event comes once, then the handles' own; the cell becomes current and its row the selection, or the
// selection stays as it was. Moved on past the drag distance with the button down it drags the selection.
TEST_F(GridPage, AClickOnADragHandleIsOneClickOfTheGrid)
{
    ASSERT_TRUE(ShowActive(grid));
    const int distance = QApplication::startDragDistance();
    const struct {
        const char* name;
        bool keepsSelection;
        int moved;
        bool drags;
        std::vector<int> selected;
    } cases[] = {
        {"click", false, 0, false, {6}},
        {"click keeping the selection", true, 0, false, {4, 6}},
        {"drag", false, distance, true, {4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        int handleClicks = 0;
        int drags = 0;
        grid.events.click = [&] { ++clicks; };
        grid.events.startDrag = [&](int&) { ++drags; };
        grid.SetDragHandles({2, c.keepsSelection, [&] { ++handleClicks; }});
        grid.clearSelection();
        grid.SetIsSelected(4, true);
        grid.SetIsSelected(6, true);
        grid.SetRow(4);
        grid.SetCol(3);
        const QPoint at = grid.viewport()->mapFrom(&grid, BodyCellCentre(6, 2));
        QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (c.moved > 0)
            QTest::mouseMove(grid.viewport(), at + QPoint(c.moved, 0));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(c.moved, 0));
        EXPECT_EQ(drags, c.drags ? 1 : 0);
        EXPECT_EQ(handleClicks, c.drags ? 0 : 1);
        if (!c.drags) {
            EXPECT_EQ(clicks, 1);
            EXPECT_EQ(grid.Row(), 6);
            EXPECT_EQ(grid.Col(), 2);
        }
        EXPECT_EQ(grid_sweep::SelectedRowsOf(grid), c.selected);
    }
}

// Shift+F10 asks for the context menu as the menu key does: a keyboard request to the grid, at the current
// cell. Other F10 chords ask for nothing.
TEST_F(GridPage, ShiftF10AsksForTheContextMenuAtTheCurrentCell)
{
    struct MenuRequests : QObject {
        std::vector<QPoint> atKeyboard;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ContextMenu &&
                static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
                atKeyboard.push_back(static_cast<QContextMenuEvent*>(event)->pos());
            return event->type() == QEvent::ContextMenu;
        }
    } requests;
    grid.installEventFilter(&requests);
    ASSERT_TRUE(ShowActive(grid));
    grid.setFocus();
    grid.SetRow(4);
    grid.SetCol(2);
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool asks;
    } cases[] = {
        {Qt::ShiftModifier, true},
        {Qt::NoModifier, false},
        {Qt::ShiftModifier | Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers.toInt());
        requests.atKeyboard.clear();
        PressKeyOnFocus(Qt::Key_F10, c.modifiers);
        ASSERT_EQ(requests.atKeyboard.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(requests.atKeyboard.front(), BodyCellCentre(4, 2));
        }
    }
}

TEST_F(GridPage, ScrollingKeepsHeadersAndShowsTheAskedCell)
{
    grid.SetRows(300);
    grid.SetTopRow(100);
    EXPECT_EQ(grid.TopRow(), 100);
    EXPECT_TRUE(grid.RowIsVisible(100));
    EXPECT_FALSE(grid.RowIsVisible(5));
    EXPECT_TRUE(grid.RowIsVisible(0)); // header rows stay
    grid.ShowCell(250, 2);
    EXPECT_TRUE(grid.RowIsVisible(250));
    EXPECT_FALSE(grid.RowIsVisible(100));

    grid.SetCols(40);
    grid.SetLeftCol(20);
    EXPECT_EQ(grid.LeftCol(), 20);
    EXPECT_TRUE(grid.ColIsVisible(0));
    EXPECT_FALSE(grid.ColIsVisible(3));
}

TEST_F(GridPage, MouseCellCoversBodyAndHeaders)
{
    const auto moveTo = [&](QWidget* part, QPoint gridPoint) {
        const QPoint local = part->mapFrom(&grid, gridPoint);
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(part->mapToGlobal(local)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(part, &move);
    };
    moveTo(grid.viewport(), BodyCellCentre(4, 3));
    EXPECT_EQ(grid.MouseRow(), 4);
    EXPECT_EQ(grid.MouseCol(), 3);

    QHeaderView* band = grid.horizontalHeader();
    moveTo(band->viewport(), band->viewport()->mapTo(&grid, QPoint(band->sectionViewportPosition(1) + 3, 2)));
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 2);

    moveTo(grid.viewport(), grid.viewport()->mapTo(
                                &grid, QPoint(grid.viewport()->width() - 2, grid.viewport()->height() - 2)));
    EXPECT_EQ(grid.MouseRow(), -1);
    EXPECT_EQ(grid.MouseCol(), -1);
}

TEST_F(GridPage, WidthsAreTwipsAtTheScreensDpi)
{
    const int dpi = grid.logicalDpiX();
    grid.SetColWidth(2, 1440);
    grid.SetColWidth(0, 720);
    EXPECT_EQ(grid.ColWidth(2), 1440);
    EXPECT_EQ(grid.columnWidth(2 - grid.FixedCols()), dpi);
    EXPECT_EQ(grid.FixedColsWidth(), dpi / 2);
    // A width that is no whole number of pixels still reads back as set.
    grid.SetColWidth(3, 1000);
    EXPECT_EQ(grid.ColWidth(3), 1000);
    // A width the person drags is kept in twips.
    grid.horizontalHeader()->resizeSection(4 - grid.FixedCols(), dpi * 2);
    EXPECT_EQ(grid.ColWidth(4), 2880);
    grid.SetColWidth(4, -1);
    EXPECT_EQ(grid.columnWidth(4 - grid.FixedCols()), grid.TwipsToPixels(grid.ColWidth(4)));
    EXPECT_EQ(grid.RowHeight(5), grid.PixelsToTwips(grid.rowHeight(5 - grid.FixedRows())));
    EXPECT_EQ(grid.RowHeight(0), grid.RowHeight(5));
}

TEST_F(GridPage, RedrawOffHoldsPaintingUntilSwitchedOn)
{
    grid.SetRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.SetTextMatrix(4, 3, "while off");
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.TextMatrix(4, 3), "while off");
}

TEST_F(GridPage, ReadOnlyGridOpensNoEditorFromTheKeyboard)
{
    grid.SetEditable(0);
    grid.SetRow(4);
    grid.SetCol(2);
    Type(&grid, "a");
    EXPECT_EQ(grid.EditWindow(), 0);
    EXPECT_EQ(grid.TextMatrix(4, 2), "4,2");
    grid.EditCell(); // the page itself may still open one
    EXPECT_EQ(grid.EditWindow(), 1);
    grid.FinishEditing(true);
}

} // namespace

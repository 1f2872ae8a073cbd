// The grid controller that runs every grid, over a small grid of fake cell rules in a shown, active window
// with real key and mouse events: what each action kind does on Space, Enter and a click, what each
// GridFrame setting changes, which rows a step or a paste reaches, a press that drags rows or clicks, copy
// and paste of cells and whole rows, refused edits, and the keys that end an edit.

#include "share/ui/GridController.h"

#include "image/OptionTable.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace grid_controller_test {

enum FakeColumn : int { kNumber, kText, kList, kStep, kTick, kPopup, kIgnore, kPass, kColumnCount };

ST_DISPDATA kChoices[] = {{0, "A", ""}, {1, "B", ""}, {kOptionTableEnd, "", ""}};

const GridColumn kColumns[kColumnCount] = {
    GridNumberColumn("No.", "", 500),
    GridTextColumn("Text", "", 900, 4),
    GridListColumn("List", "", 900, kChoices),
    GridStepColumn("Step", "", 900, kChoices),
    GridTickColumn("Tick", "", 600),
    GridPopupColumn("Popup", "", 900, nullptr),
    {"Ignore", "", 600, nullptr, kGridCellPlain, 0, kGridActionIgnore, kGridActionNone, kGridActionPass},
    {"Pass", "", 600},
};

// The same grid with click actions, and a choose column in place of the ignore column.
constexpr int kChoose = kIgnore;
const GridColumn kClickColumns[kColumnCount] = {
    GridNumberColumn("No.", "", 500),
    {"Text", "", 900, nullptr, kGridCellText, 4, kGridActionEdit, kGridActionEdit, kGridActionEdit,
     kGridActionEdit},
    GridListColumn("List", "", 900, kChoices),
    {"Step", "", 900, kChoices, kGridCellList, 0, kGridActionStep, kGridActionStep, kGridActionStep,
     kGridActionStep},
    GridTickColumn("Tick", "", 600),
    {"Popup", "", 900, nullptr, kGridCellPlain, 0, kGridActionPopup, kGridActionPopup, kGridActionPopup,
     kGridActionPopup},
    {"Choose", "", 600, nullptr, kGridCellPlain, 0, kGridActionChoose, kGridActionChoose, kGridActionChoose,
     kGridActionChoose},
    {"Pass", "", 600},
};

constexpr int kFirstRow = 1; // one header row
constexpr int kLastRow = 6;

// Cell rules that write down what reached them: a step appends "+" to the cell, and "bad" is refused as an
// edit, "x" as a typed key.
class FakeCells : public GridCellRules {
public:
    explicit FakeCells(CVSFlexGrid& grid) : grid_(grid) {}

    std::set<std::pair<int, int>> refused; // cells that take no editor, action or paste
    std::vector<std::string> log;
    bool pastesLinesWhole = false;

    bool IsCellEditable(int row, int column) const override { return refused.count({row, column}) == 0; }
    int FilterEditKey(int, int, int key) override { return key == 'x' ? 0 : key; }
    bool ValidateEdit(int, int, const std::string& text) override { return text != "bad"; }
    void CommitEdit(int row, int column) override
    {
        Note("commit", row, column, grid_.TextMatrix(row, column));
    }
    bool StepCell(int row, int column) override
    {
        grid_.SetTextMatrix(row, column, grid_.TextMatrix(row, column) + "+");
        Note("step", row, column);
        return true;
    }
    bool OpenPopup(int row, int column) override
    {
        Note("popup", row, column);
        return true;
    }
    bool OnCellKey(int row, int column, int key) override
    {
        if (key != Qt::Key_F3)
            return false;
        Note("F3", row, column);
        return true;
    }
    std::string CopyText(int row, int column) override { return grid_.TextMatrix(row, column); }
    void PasteText(int row, int column, const std::string& text) override
    {
        grid_.SetTextMatrix(row, column, text);
    }
    bool PasteRowLine(int row, const std::string& line) override
    {
        if (pastesLinesWhole)
            Note("line", row, -1, line);
        return pastesLinesWhole;
    }
    void ChooseCell(int row, int column) override { Note("choose", row, column); }

private:
    void Note(const char* what, int row, int column, const std::string& text = "")
    {
        std::string entry = std::string(what) + " " + std::to_string(row);
        if (column >= 0)
            entry += "," + std::to_string(column);
        log.push_back(text.empty() ? entry : entry + " " + text);
    }
    CVSFlexGrid& grid_;
};

// Counts the key presses that the controller let through to the grid's own handling.
class PassedKeys : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
};

std::string CellName(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

constexpr GridFrame kPlainFrame{.firstRow = kFirstRow, .lastRow = kLastRow};

class GridControllerTest : public ::testing::Test {
protected:
    // A window of the grid and a button after it, shown and active, the grid focused on (row, column).
    void Open(GridFrame frame = kPlainFrame, int row = 2, int column = kText,
              std::span<const GridColumn> columns = kColumns)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new CVSFlexGrid(window.get());
        next = new QPushButton(QStringLiteral("Next"), window.get());
        layout->addWidget(grid);
        layout->addWidget(next);
        grid->SetCols(kColumnCount);
        grid->SetRows(kLastRow + 1);
        grid->SetFixedRows(kFirstRow);
        grid->SetFixedCols(0);
        for (int r = kFirstRow; r <= kLastRow; ++r)
            for (int c = 0; c < kColumnCount; ++c)
                grid->SetTextMatrix(r, c, CellName(r, c));
        grid->installEventFilter(&passed); // before the controller's: it sees what the controller passes
        rules = std::make_unique<FakeCells>(*grid);
        controller = new GridController(*grid, columns, frame, *rules);
        controller->LayOutColumns(1);
        window->resize(900, 400);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        Go(row, column);
    }
    // Runs the check in a window with the frame setting off, then in one with it on.
    void WithSettingOffAndOn(bool GridFrame::*setting, int row, int column,
                             const std::function<void(bool on)>& check)
    {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(on ? "setting on" : "setting off");
            GridFrame frame = kPlainFrame;
            frame.*setting = on;
            Open(frame, row, column);
            check(on);
        }
    }
    // A grid of the click columns whose presses reach the controller as a page hands them on, and whose
    // drags of rows are noted.
    void OpenForMouse(GridFrame frame, int row, int column)
    {
        Open(frame, row, column, kClickColumns);
        grid->events.beforeMouseDown = [this](int button, int, bool& cancel) {
            cancel = controller->Press(button);
        };
        grid->events.startDrag = [this](int&) { rules->log.push_back("drag"); };
    }
    QPoint CellCentre(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row - kFirstRow, column)).center();
    }
    // A left press on the cell, a move of `distance` pixels to the right with the button down (none for 0),
    // and the release where the mouse is then.
    void PressMoveRelease(int row, int column, int distance)
    {
        const QPoint at = CellCentre(row, column);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        const QPoint to = at + QPoint(distance, 0);
        if (distance > 0)
            QTest::mouseMove(grid->viewport(), to);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int n = 0; n < grid->SelectedRows(); ++n)
            rows.push_back(grid->SelectedRow(n));
        return rows;
    }
    void Go(int row, int column)
    {
        grid->SetRow(row);
        grid->SetCol(column);
    }
    void Select(const std::vector<int>& rows)
    {
        for (int r = kFirstRow; r < grid->Rows(); ++r)
            grid->SetIsSelected(r, false);
        for (int r : rows)
            grid->SetIsSelected(r, true);
    }
    // A key as the person presses it, on whatever has the focus.
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Presses the key on the grid; true when the controller took it.
    bool Taken(Qt::Key key)
    {
        const int before = passed.count;
        QTest::keyClick(grid, key);
        return passed.count == before;
    }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        for (int r = kFirstRow; r <= kLastRow; ++r)
            texts.push_back(grid->TextMatrix(r, column));
        return texts;
    }
    // The column's texts as opened, with the rows given stepped once.
    std::vector<std::string> Stepped(int column, const std::vector<int>& rows)
    {
        std::vector<std::string> texts;
        for (int r = kFirstRow; r <= kLastRow; ++r)
            texts.push_back(CellName(r, column) +
                            (std::find(rows.begin(), rows.end(), r) != rows.end() ? "+" : ""));
        return texts;
    }

    PassedKeys passed;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FakeCells> rules; // ends before the window, as a window's rules do
    CVSFlexGrid* grid = nullptr;
    QPushButton* next = nullptr;
    GridController* controller = nullptr;
};

// --- What each action kind does -----------------------------------------------------------------------

TEST_F(GridControllerTest, EachActionKindOnSpaceAndEnter)
{
    struct Case {
        int column;
        Qt::Key key;
        bool rowSelected;
        bool taken;
        bool editorOpens;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {kText, Qt::Key_Space, true, true, true, {}},
        {kText, Qt::Key_Return, false, true, true, {}},
        {kList, Qt::Key_Space, true, true, true, {}},
        {kStep, Qt::Key_Space, true, true, false, {"step 2,3"}},
        {kStep, Qt::Key_Return, true, true, false, {"step 2,3"}},
        {kTick, Qt::Key_Space, true, true, false, {"step 2,4"}},
        {kPopup, Qt::Key_Space, false, true, false, {"popup 2,5"}},
        {kPopup, Qt::Key_Return, false, true, false, {"popup 2,5"}},
        {kIgnore, Qt::Key_Space, false, true, false, {}}, // taken while no row is selected
        {kIgnore, Qt::Key_Space, true, false, false, {}},
        {kIgnore, Qt::Key_Return, true, true, false, {}}, // none: taken, nothing happens
        {kPass, Qt::Key_Space, true, false, false, {}},
        {kPass, Qt::Key_Return, true, false, false, {}},
        {kNumber, Qt::Key_Space, true, false, false, {}},
        {kPass, Qt::Key_F3, true, true, false, {"F3 2,7"}}, // a key the rows do not describe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " key " + std::to_string(c.key) +
                     (c.rowSelected ? " selected" : " unselected"));
        Open(kPlainFrame, 2, c.column);
        if (c.rowSelected)
            Select({2});
        else
            Select({});
        EXPECT_EQ(Taken(c.key), c.taken);
        EXPECT_EQ(grid->EditWindow() != 0, c.editorOpens);
        EXPECT_EQ(rules->log, c.log);
    }
}

TEST_F(GridControllerTest, ListEditorOffersTheColumnsChoicesAndTextEditorItsLength)
{
    Open(kPlainFrame, 2, kList);
    Press(Qt::Key_Space);
    EXPECT_EQ(grid->ComboList(), "A|B");
    grid->FinishEditing(true);

    Go(3, kText);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid->EditMaxLength(), 4);
    EXPECT_EQ(grid->EditSelStart(), 0);
    EXPECT_EQ(grid->EditSelLength(), 4);
}

// A cell the rules refuse opens no editor, steps nothing and takes no paste.
TEST_F(GridControllerTest, RefusedCellsTakeNothing)
{
    Open(kPlainFrame, 2, kText);
    rules->refused = {{2, kText}, {2, kStep}, {2, kPopup}};
    Select({2});
    Press(Qt::Key_Return);
    EXPECT_EQ(grid->EditWindow(), 0);
    Go(2, kStep);
    Press(Qt::Key_Space);
    ASSERT_TRUE(CopyTextToClipboard("pasted"));
    Go(2, kText);
    controller->Paste();
    EXPECT_EQ(grid->TextMatrix(2, kText), CellName(2, kText));
    EXPECT_EQ(Column(kStep), Stepped(kStep, {}));
    EXPECT_TRUE(rules->log.empty());
}

// --- Which rows a step reaches ------------------------------------------------------------------------

TEST_F(GridControllerTest, StepReachesTheSelectedRowsWhereverTheCurrentRowIs)
{
    struct Case {
        const char* name;
        int actedRows;
        std::vector<int> selected;
        int current;
        std::vector<int> stepped;
    };
    const Case cases[] = {
        {"no row selected: nothing steps", kGridActOnSelection, {}, 3, {}},
        {"current row among the selected", kGridActOnSelection, {2, 3, 5}, 3, {2, 3, 5}},
        {"current row outside the selection", kGridActOnSelection, {3, 5}, 4, {3, 5}},
        {"a refused row of the selection", kGridActOnSelection, {2, 6}, 2, {2}},
        {"current row alone, rows selected", kGridActOnCurrentRow, {3, 5}, 4, {4}},
        {"current row alone, none selected", kGridActOnCurrentRow, {}, 4, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFrame frame = kPlainFrame;
        frame.actedRows = c.actedRows;
        Open(frame, c.current, kStep);
        rules->refused = {{6, kStep}};
        Select(c.selected);
        EXPECT_TRUE(Taken(Qt::Key_Space));
        EXPECT_EQ(Column(kStep), Stepped(kStep, c.stepped));
    }
}

// With nothing set, a grid steps only its selected rows: the default no grid may lose unnoticed.
TEST_F(GridControllerTest, TheFrameDefaultActsOnTheSelectionAlone)
{
    const GridFrame frame{};
    EXPECT_EQ(frame.actedRows, kGridActOnSelection);
    EXPECT_FALSE(frame.pasteIntoSelectedRows || frame.rowClipboard || frame.clipboardNeedsGridFocus ||
                 frame.tabEndsEdit || frame.actionInputsAlwaysTaken || frame.dataRowsToGridEnd ||
                 frame.actionsNeedEditableCell || frame.editActionAlwaysTaken);
}

// --- The other GridFrame settings ---------------------------------------------------------------------

TEST_F(GridControllerTest, ActionInputsAlwaysTakenKeepsSpaceAndEnterFromTheGrid)
{
    WithSettingOffAndOn(&GridFrame::actionInputsAlwaysTaken, 2, kPass, [this](bool always) {
        Select({2});
        EXPECT_EQ(Taken(Qt::Key_Space), always);
        EXPECT_EQ(Taken(Qt::Key_Return), always);
        Go(2, kIgnore); // taken only while no row is selected
        EXPECT_EQ(Taken(Qt::Key_Space), always);
    });
}

TEST_F(GridControllerTest, EditActionAlwaysTakenTakesSpaceOnACellWithoutEditor)
{
    WithSettingOffAndOn(&GridFrame::editActionAlwaysTaken, 2, kText, [this](bool always) {
        rules->refused = {{2, kText}};
        Select({2});
        EXPECT_EQ(Taken(Qt::Key_Space), always);
        EXPECT_EQ(grid->EditWindow(), 0);
    });
}

// From a refused current cell nothing steps when the frame says so, not even the selected rows that would.
TEST_F(GridControllerTest, ActionsNeedEditableCellLooksAtTheCurrentCell)
{
    WithSettingOffAndOn(&GridFrame::actionsNeedEditableCell, 3, kStep, [this](bool needed) {
        rules->refused = {{3, kStep}, {3, kPopup}};
        Select({2, 3});
        Press(Qt::Key_Space);
        EXPECT_EQ(Column(kStep), needed ? Stepped(kStep, {}) : Stepped(kStep, {2}));
        Go(3, kPopup);
        Press(Qt::Key_Return);
        EXPECT_EQ(rules->log.size(), needed ? 0u : 2u); // the step of row 2 and the popup
    });
}

TEST_F(GridControllerTest, DataRowsToGridEndTakesRowsAddedLater)
{
    WithSettingOffAndOn(&GridFrame::dataRowsToGridEnd, 2, kStep, [this](bool toEnd) {
        grid->SetRows(kLastRow + 3);
        const int added = kLastRow + 2;
        grid->SetTextMatrix(added, kStep, "added");
        Go(added, kStep);
        Select({added});
        Press(Qt::Key_Space);
        EXPECT_EQ(grid->TextMatrix(added, kStep), toEnd ? "added+" : "added");
        EXPECT_EQ(controller->IsDataRow(added), toEnd);
    });
}

TEST_F(GridControllerTest, ChooseTellsTheRulesOfADataRowsCell)
{
    Open(kPlainFrame, 3, kChoose, kClickColumns);
    EXPECT_TRUE(Taken(Qt::Key_Space));
    EXPECT_TRUE(Taken(Qt::Key_Return));
    EXPECT_EQ(rules->log, (std::vector<std::string>{"choose 3,6", "choose 3,6"}));
    EXPECT_FALSE(controller->RunAction(kGridActionChoose, 0, kChoose)); // the header row is no data row
    EXPECT_EQ(rules->log.size(), 2u);
}

// An action that runs makes its row the one selected row, so a step reaches that row alone.
TEST_F(GridControllerTest, ActionSelectsCellMakesTheActedCellTheSelection)
{
    WithSettingOffAndOn(&GridFrame::actionSelectsCell, 3, kStep, [this](bool selects) {
        Select({2, 3, 5});
        Go(3, kStep);
        Press(Qt::Key_Space);
        EXPECT_EQ(Column(kStep), selects ? Stepped(kStep, {3}) : Stepped(kStep, {2, 3, 5}));
        EXPECT_EQ(SelectedRows(), (selects ? std::vector<int>{3} : std::vector<int>{2, 3, 5}));
    });
}

// A click action runs on the cell clicked: as the button comes up, after the grid made the cell current,
// or as it goes down, on the cell under the mouse, before the grid moves anything.
TEST_F(GridControllerTest, ClickOnPressRunsTheClickActionAsTheButtonGoesDown)
{
    struct Case {
        const char* name;
        bool clickOnPress;
        int column;
        std::vector<std::string> afterPress;
        std::vector<std::string> afterRelease;
    };
    const Case cases[] = {
        {"step on release", false, kStep, {}, {"step 4,3"}},
        {"step on press", true, kStep, {"step 4,3"}, {"step 4,3"}},
        {"popup on release", false, kPopup, {}, {"popup 4,5"}},
        {"popup on press", true, kPopup, {"popup 4,5"}, {"popup 4,5"}},
        {"choose on press", true, kChoose, {"choose 4,6"}, {"choose 4,6"}},
        {"a passed click does nothing", true, kPass, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFrame frame = kPlainFrame;
        frame.clickOnPress = c.clickOnPress;
        frame.actionSelectsCell = true;
        OpenForMouse(frame, 2, kText);
        Select({2});
        const QPoint at = CellCentre(4, c.column);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(rules->log, c.afterPress);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(rules->log, c.afterRelease);
        EXPECT_EQ(grid->Row(), 4);
        EXPECT_EQ(grid->Col(), c.column);
    }
}

// A press on the drag column of a selected row drags the selected rows only once the mouse has moved the
// platform's drag distance with the button down. Released before that it is a click by the frame's rule: the
// cell becomes current and its row the selection (or the selection stays), then the frame's click action
// runs on it. Elsewhere a press never drags.
TEST_F(GridControllerTest, DragColumnDragsOnlyAfterTheDragDistance)
{
    const int distance = QApplication::startDragDistance();
    struct Case {
        const char* name;
        int dragColumn;
        int pressedRow;
        int pressedColumn;
        int moved;
        bool drags;
        GridRowDrag rule = {};
        std::vector<std::string> log = {};
    };
    const Case cases[] = {
        {"press and release", kPass, 3, kPass, 0, false},
        {"a move short of the distance", kPass, 3, kPass, distance - 1, false},
        {"a move of the distance", kPass, 3, kPass, distance, true},
        {"an unselected row", kPass, 5, kPass, distance, false},
        {"another column", kPass, 3, kTick, distance, false},
        {"no drag column", -1, 3, kPass, distance, false},
        {"a click keeping the selection", kPass, 3, kPass, 0, false, {.clickKeepsSelection = true}},
        {"a click with an action",
         kPass,
         3,
         kPass,
         0,
         false,
         {.clickAction = kGridActionChoose},
         {"choose 3,7"}},
        {"a drag runs no click action", kPass, 3, kPass, distance, true, {.clickAction = kGridActionChoose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFrame frame = kPlainFrame;
        frame.clickOnPress = true;
        frame.rowDrag = c.rule;
        frame.rowDrag.column = c.dragColumn;
        OpenForMouse(frame, 2, kText);
        Select({2, 3, 4});
        PressMoveRelease(c.pressedRow, c.pressedColumn, c.moved);
        std::vector<std::string> log = c.log;
        if (c.drags)
            log.insert(log.begin(), "drag");
        EXPECT_EQ(rules->log, log);
        const bool keeps = c.drags || c.rule.clickKeepsSelection;
        EXPECT_EQ(SelectedRows(), (keeps ? std::vector<int>{2, 3, 4} : std::vector<int>{c.pressedRow}));
        EXPECT_EQ(grid->Row(), c.drags ? 2 : c.pressedRow);
        EXPECT_EQ(grid->Col(), c.drags ? kText : c.pressedColumn);
    }
}

// --- Copy and paste -----------------------------------------------------------------------------------

TEST_F(GridControllerTest, CellPasteGoesIntoTheCurrentCellOrEverySelectedRow)
{
    WithSettingOffAndOn(&GridFrame::pasteIntoSelectedRows, 3, kText, [this](bool intoSelected) {
        rules->refused = {{5, kText}};
        Select({2, 4, 5});
        ASSERT_TRUE(CopyTextToClipboard("P"));
        controller->Paste();
        const std::vector<std::string> expected =
            intoSelected ? std::vector<std::string>{"r1c1", "P", "r3c1", "P", "r5c1", "r6c1"}
                         : std::vector<std::string>{"r1c1", "r2c1", "P", "r4c1", "r5c1", "r6c1"};
        EXPECT_EQ(Column(kText), expected);
        Go(4, kTick);
        controller->Copy();
        EXPECT_EQ(GetClipboardText(), "r4c4");
    });
}

TEST_F(GridControllerTest, RowClipboardCopiesAndPastesWholeRowsFromTheNumberColumn)
{
    GridFrame frame = kPlainFrame;
    frame.rowClipboard = true;
    Open(frame, 2, kNumber);
    Select({2, 4});
    controller->Copy();
    const std::string row2 = "r2c0\tr2c1\tr2c2\tr2c3\tr2c4\tr2c5\tr2c6\tr2c7";
    const std::string row4 = "r4c0\tr4c1\tr4c2\tr4c3\tr4c4\tr4c5\tr4c6\tr4c7";
    EXPECT_EQ(GetClipboardText(), row2 + "\n" + row4);

    // Lines fill the rows from the current one on; an empty line keeps its row; the number column and the
    // refused cells keep their texts.
    rules->refused = {{6, kText}};
    ASSERT_TRUE(CopyTextToClipboard("0\ta\tb\tc\td\te\tf\tg\n\n0\th\ti\tj\tk\tl\tm\tn"));
    Go(4, kNumber);
    controller->Paste();
    EXPECT_EQ(grid->TextMatrix(4, kText), "a");
    EXPECT_EQ(grid->TextMatrix(4, kPass), "g");
    EXPECT_EQ(grid->TextMatrix(4, kNumber), "r4c0");
    EXPECT_EQ(grid->TextMatrix(5, kText), "r5c1");
    EXPECT_EQ(grid->TextMatrix(6, kText), "r6c1");
    EXPECT_EQ(grid->TextMatrix(6, kList), "i");

    // One line goes into every selected row; a line of another field count changes nothing.
    ASSERT_TRUE(CopyTextToClipboard("0\ts\tt\tu\tv\tw\tx\ty"));
    Select({1, 3});
    controller->Paste();
    EXPECT_EQ(grid->TextMatrix(1, kText), "s");
    EXPECT_EQ(grid->TextMatrix(3, kText), "s");
    EXPECT_EQ(grid->TextMatrix(2, kText), "r2c1");
    ASSERT_TRUE(CopyTextToClipboard("0\tshort"));
    controller->Paste();
    EXPECT_EQ(grid->TextMatrix(1, kText), "s");

    // Rules that paste a line whole take it as it stands.
    rules->pastesLinesWhole = true;
    ASSERT_TRUE(CopyTextToClipboard("whole"));
    Select({5});
    controller->Paste();
    EXPECT_EQ(rules->log, (std::vector<std::string>{"line 5 whole"}));

    // Off the number column the clipboard takes one cell.
    Go(2, kText);
    controller->Copy();
    EXPECT_EQ(GetClipboardText(), "r2c1");
}

TEST_F(GridControllerTest, WithoutRowClipboardTheNumberColumnCopiesItsCell)
{
    Open(kPlainFrame, 2, kNumber);
    Select({2, 4});
    controller->Copy();
    EXPECT_EQ(GetClipboardText(), "r2c0");
}

TEST_F(GridControllerTest, ClipboardNeedsGridFocusActsOnlyOnTheFocusedGrid)
{
    WithSettingOffAndOn(&GridFrame::clipboardNeedsGridFocus, 2, kText, [this](bool needsFocus) {
        ASSERT_TRUE(CopyTextToClipboard("before"));
        next->setFocus();
        controller->Copy();
        EXPECT_EQ(GetClipboardText(), needsFocus ? "before" : "r2c1");
        ASSERT_TRUE(CopyTextToClipboard("P"));
        controller->Paste();
        EXPECT_EQ(grid->TextMatrix(2, kText), needsFocus ? "r2c1" : "P");

        // An open editor keeps its clipboard keys too.
        grid->setFocus();
        Go(3, kText);
        Press(Qt::Key_Return);
        ASSERT_NE(grid->EditWindow(), 0);
        controller->Paste();
        grid->FinishEditing(true);
        EXPECT_EQ(grid->TextMatrix(3, kText), needsFocus ? "r3c1" : "P");
    });
}

// --- Keys while editing -------------------------------------------------------------------------------

// Typed keys go through the rules' filter and the column's length; a text the rules refuse keeps the editor.
TEST_F(GridControllerTest, TypedKeysAndRefusedTextsKeepTheEditorOpen)
{
    Open(kPlainFrame, 2, kText);
    Press(Qt::Key_Return);
    ASSERT_NE(grid->EditWindow(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "axbcde");
    EXPECT_EQ(grid->EditText(), "abcd");

    grid->SetEditText("bad");
    Press(Qt::Key_Return);
    EXPECT_NE(grid->EditWindow(), 0);
    EXPECT_TRUE(rules->log.empty());
    grid->FinishEditing(true);
}

class GridEditKeysTest : public GridControllerTest {
protected:
    // Opens the text cell of row 2 by Enter and types "ab".
    void TypeIntoTextCell(GridFrame frame)
    {
        Open(frame, 2, kText);
        Press(Qt::Key_Return);
        ASSERT_NE(grid->EditWindow(), 0);
        QTest::keyClicks(QApplication::focusWidget(), "ab");
    }
};

// Enter stores the text and Escape drops it, the grid keeping the focus; Tab stores it too and moves on
// where the frame says so (a grid whose Tab must not end an edit swallows the key in its rules). The current
// cell stays where it was.
TEST_F(GridEditKeysTest, KeysThatEndAnEditLeaveTheCurrentCellWhereItWas)
{
    struct Case {
        Qt::Key key;
        bool tabEndsEdit;
        const char* stored;
        bool focusMovesOn;
    };
    for (const Case& c :
         {Case{Qt::Key_Return, false, "ab", false}, Case{Qt::Key_Escape, false, "r2c1", false},
          Case{Qt::Key_Tab, false, "ab", false}, Case{Qt::Key_Tab, true, "ab", true}}) {
        SCOPED_TRACE(c.key);
        GridFrame frame = kPlainFrame;
        frame.tabEndsEdit = c.tabEndsEdit;
        TypeIntoTextCell(frame);
        Press(c.key);
        QApplication::processEvents(); // the move to the next control is queued
        EXPECT_EQ(grid->EditWindow(), 0);
        EXPECT_EQ(grid->TextMatrix(2, kText), c.stored);
        EXPECT_EQ(rules->log.size(), c.key == Qt::Key_Escape ? 0u : 1u);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), kText);
        EXPECT_EQ(QApplication::focusWidget(), c.focusMovesOn ? static_cast<QWidget*>(next) : grid);
    }
}

} // namespace grid_controller_test

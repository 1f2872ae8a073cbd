// Every grid of the three programs, in its shown and active window, driven with real keys and mouse against
// one table of expectations: what a person may count on in any grid (the defaults), and per grid only what
// that grid does otherwise, each with its reason. The grids are found in the window tour (tools/grab): a grid
// the tour shows without a row here fails, so a new grid joins the sweep with its row.

#include "WindowTour.h"

#include "help/HelpTopicTable.h"
#include "platform/ui/ContextHelp.h"
#include "share/TextIds.h"
#include "support/ActiveWindow.h"
#include "support/GridDrag.h"
#include "support/GridSweep.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace grid_sweep_test {

using grid_sweep::Cell;
using grid_sweep::CurrentCell;
using grid_sweep::FocusInGrid;
using grid_sweep::GoTo;
using grid_sweep::GridKey;

// What the sweep tries on every grid.
enum class Check {
    EnterOpensEditor,   // Enter on a cell that takes an editor opens it
    EscapeDropsEdit,    // Escape closes the editor and the cell keeps its text
    TabInEditor,        // Tab while editing does what the grid's Tab rule says
    ListEditorSteps,    // Up and Down in a list editor step the choice
    EditorsEndWhenLeft, // in every column that takes an editor, an edit left by a key or a click is stored
                        // as Enter stores it (or refused by the cell's rule), never left open elsewhere
    ListsOpenByKeys,    // Enter and a double click open every list editor of the row
    ShiftF10OpensMenu,  // Shift+F10 opens the grid's one context menu
    MenuKeyOpensMenu,   // the Menu key opens it too
    ClickStartsNoDrag,  // a press and release without moving starts no drag and makes the cell current
    DragTakesSelection, // a press on the drag cell moved on with the button down drags the selected rows
    F1OpensColumnTopic, // F1 on a cell opens its column's topic
    CurrentCellShown,   // the current cell can be told from its row's other cells
    CurrentCellShownOutsideSelection, // so can a current cell moved out of the selection (Ctrl+arrow)
};

const char* NameOf(Check check)
{
    switch (check) {
    case Check::EnterOpensEditor:
        return "EnterOpensEditor";
    case Check::EscapeDropsEdit:
        return "EscapeDropsEdit";
    case Check::TabInEditor:
        return "TabInEditor";
    case Check::ListEditorSteps:
        return "ListEditorSteps";
    case Check::EditorsEndWhenLeft:
        return "EditorsEndWhenLeft";
    case Check::ListsOpenByKeys:
        return "ListsOpenByKeys";
    case Check::ShiftF10OpensMenu:
        return "ShiftF10OpensMenu";
    case Check::MenuKeyOpensMenu:
        return "MenuKeyOpensMenu";
    case Check::ClickStartsNoDrag:
        return "ClickStartsNoDrag";
    case Check::DragTakesSelection:
        return "DragTakesSelection";
    case Check::F1OpensColumnTopic:
        return "F1OpensColumnTopic";
    case Check::CurrentCellShown:
        return "CurrentCellShown";
    case Check::CurrentCellShownOutsideSelection:
        return "CurrentCellShownOutsideSelection";
    }
    return "?";
}

// What Tab does while a cell editor is open.
enum class TabInEditor {
    Dropped,          // the editor stays open with what was typed; nothing is stored, the focus stays
    StoresAndStays,   // the typed text is stored; the grid keeps the focus and the current cell
    StoresAndMovesOn, // the typed text is stored and the focus goes on to the window's next control
};

// What every grid does unless its row says otherwise.
struct Expect {
    TabInEditor tab = TabInEditor::Dropped;
    bool contextMenu = true;
    bool cellLeavesSelection = true; // Ctrl+arrow moves the current cell out of the selected rows
    bool dragsRows = false; // the click cell is the drag handle of the selected rows (the grid's Part)
};

// Where F1 on a cell of the grid goes: the topic (group, form, control), the group being the cell's column
// unless `group` says otherwise; the form's topic (0, form, 0) when the help has no such topic.
struct ColumnTopics {
    int form = 0; // 0: the grid has no topics of its columns
    int control = 0;
    int (*group)(Cell cell) = nullptr;
};

struct SweptGrid {
    const char* name;
    const char* stop; // the tour stop that shows the grid
    GridKey key;
    Cell text;                 // a cell whose editor is a text box; none where no cell takes one
    Cell list;                 // a cell whose editor is a drop-down list; none where no cell takes one
    Cell click;                // a data cell of a selected row that a plain click goes to (the drag cell
                               // of a grid that drags rows)
    ColumnTopics topics = {};  // F1
    Expect expect = {};        // the defaults, overridden only where the grid's own rules differ
    const char* why = nullptr; // one line for each override
    const char* typed = "12";  // typed into the text cell's editor and stored as it stands
    Cell inUse = {};           // a cell whose Space takes the row into use first (rows not in use take
                               // no editor); none where every row takes one
    // The label of a button of the window clicked first, which shows the columns the cells above stand in.
    const char* shows = nullptr;
    // The message a column shows when it refuses the typed text; 0 where every column takes it.
    int refusal = 0;
};

void PrintTo(const SweptGrid& grid, std::ostream* out)
{
    *out << grid.name;
}

// Group Allocation's topics follow the part of a zone a cell edits, not its column: the group TAG row has
// one, and the List, TAG, SC and P2 cells of the channel rows one each (every group takes five columns).
int AllocationTopicGroup(Cell cell)
{
    if (cell.row == 1)
        return 1;
    const int part = (cell.column - 1) % 5;
    return part < 4 ? part + 2 : 0;
}

// The 5-Tone Table's topics are its rows' (one tone number each), whatever the column.
int RowTopicGroup(Cell cell)
{
    return cell.row;
}

// The System editors' panes answer F1 through their editor, which names the topics by its mode.
constexpr int kTwoToneEditor = 404;
constexpr int kFiveToneEditor = 406;

// The frequency columns' refusal of a frequency outside the radio's band.
constexpr int kOutOfFrequencyRange = 109;

const char* const kNoMenu = "offers no commands of its own, so it has no context menu";
const char* const kTabEnds = "Tab ends the edit, storing it; the grid is its pane's only control";
const Expect kDragsRows{.dragsRows = true};

// name, stop, {form, grid}, text cell, list cell, click cell, F1 topics, overrides, why, typed text, cell
// taking the row into use. The tour's document has no channel in use: Space on List No. takes one.
const std::vector<SweptGrid>& Grids()
{
    static const std::vector<SweptGrid> grids = {
        {"CH DATA",
         "MainWindow",
         {134, 1063},
         {2, 4},
         {2, 15},
         {2, 0},
         {134, 1063},
         kDragsRows,
         nullptr,
         "12",
         {2, 0},
         nullptr,
         kOutOfFrequencyRange},
        // No text cell: Enter edits only TAG, hidden on the tour's radio (it has no display); the IDs' Enter
        // opens their list.
        {"LTR Group DATA",
         "MainWindow",
         {172, 1063},
         {},
         {2, 19},
         {2, 0},
         {172, 1063},
         {.tab = TabInEditor::StoresAndStays, .dragsRows = true},
         kTabEnds},
        {"LTR RF DATA",
         "MainWindow",
         {173, 1063},
         {2, 2},
         {2, 4},
         {2, 0},
         {173, 1063},
         {.tab = TabInEditor::StoresAndStays, .dragsRows = true},
         kTabEnds,
         "137.00000",
         {2, 0}},
        {"Zone list", "MainWindow", {140, 1013}, {2, 1}, {}, {2, 1}, {140, 1013}, kDragsRows},
        {"LTR group zone list", "MainWindow", {174, 1013}, {2, 1}, {}, {2, 1}, {174, 1013}, kDragsRows},
        {"LTR RF zone list", "MainWindow", {175, 1013}, {2, 1}, {}, {2, 1}, {175, 1013}, kDragsRows},
        {"Related Items", "MainWindow", {133, 0}, {}, {}, {1, 1}, {}, {.contextMenu = false}, kNoMenu},
        {"Group Allocation",
         "ZoneAllocation",
         {601, 1013},
         {3, 1},
         {},
         {3, 1},
         {601, 1013, &AllocationTopicGroup}},
        {"Expert scan grid", "ScanSetting", {600, 1013}, {}, {2, 13}, {2, 13}, {600, 1013}},
        {"MDC1200 System", "MDC1200System", {614, 1013}, {3, 1}, {3, 27}, {3, 1}, {614, 1013}},
        {"MDC1200 Call", "MDC1200Call", {615, 1013}, {2, 2}, {2, 1}, {2, 2}, {615, 1013}},
        {"Selectable Tone", "SelectableTone", {413, 1013}, {2, 1}, {}, {2, 1}, {413, 1013}},
        {"2-Tone System", "TwoToneSystem", {167, 1013}, {3, 27}, {3, 1}, {3, 0}, {kTwoToneEditor, 1013}},
        {"2-Tone Encode",
         "TwoToneSystem",
         {168, 1014},
         {3, 1},
         {},
         {3, 0},
         {kTwoToneEditor, 1014},
         kDragsRows},
        {"2-Tone Decode",
         "TwoToneSystem",
         {169, 1015},
         {3, 1},
         {3, 10}, // Alert Beep: Alert Repeat takes no editor while the alert mode is "OFF"
         {3, 0},
         {kTwoToneEditor, 1015},
         kDragsRows},
        {"5-Tone System",
         "FiveToneSystem",
         {625, 1013},
         {3, 19},
         {3, 28},
         {3, 0},
         {kFiveToneEditor, 1013},
         {},
         nullptr,
         "12",
         {},
         "Advanced Setup Item"}, // its list cells are all in the columns the advanced setup shows
        {"5-Tone Encode",
         "FiveToneSystem",
         {626, 1014},
         {3, 1},
         {},
         {3, 0},
         {kFiveToneEditor, 1014},
         kDragsRows},
        {"5-Tone Decode",
         "FiveToneSystem",
         {627, 1015},
         {3, 1},
         {3, 19}, // Alert Beep: Alert Repeat takes no editor while the alert mode is "OFF"
         {3, 0},
         {kFiveToneEditor, 1015},
         kDragsRows},
        {"5-Tone Table", "FiveToneTable", {405, 1013}, {1, 1}, {}, {1, 1}, {405, 1013, &RowTopicGroup}},
        {"Custom Code", "Marketing", {370, 1013}, {}, {}, {0, 1}, {}, {.contextMenu = false}, kNoMenu},
        {"Universal ID list",
         "UniversalIdList",
         {640, 1013},
         {2, 2},
         {},
         {2, 2},
         {640, 1013},
         {.tab = TabInEditor::StoresAndMovesOn},
         "Tab ends the edit, storing it, and goes on to the next control"},
        {"Hex view", "FileData", {604, 1013}, {1, 1}, {}, {1, 1}, {}, {.contextMenu = false}, kNoMenu},
        {"Vocamint phrases",
         "Vocamint",
         {171, 1013},
         {},
         {},
         {1, 1},
         {},
         {.cellLeavesSelection = false, .dragsRows = true},
         "the selection is one range from the current cell: every key that moves the cell selects its row"},
    };
    return grids;
}

// Runs one check of the grid, named in its failures.
void RunCheck(const SweptGrid& grid, Check check, const std::function<void()>& body)
{
    SCOPED_TRACE(std::string(grid.name) + ": " + NameOf(check));
    body();
}

std::vector<std::string> Choices(const std::string& list)
{
    std::vector<std::string> choices;
    std::string::size_type start = list.starts_with("|") ? 1 : 0; // a leading "|" only lets other texts in
    while (start <= list.size()) {
        const auto end = std::min(list.find('|', start), list.size());
        choices.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return choices;
}

// The sweep of one grid in its shown, active window.
class Sweep {
public:
    Sweep(const SweptGrid& row, CVSFlexGrid& grid) : row_(row), grid_(grid) {}

    void Run()
    {
        ASSERT_TRUE(ShowActive(*grid_.window())) << row_.name;
        if (row_.shows != nullptr)
            ClickButton(row_.shows);
        for (const Cell cell : {row_.text, row_.list, row_.click, row_.inUse})
            ASSERT_FALSE(cell.Given() && grid_.ColHidden(cell.column))
                << grid_sweep::Describe(cell) << " is in a hidden column, which no person reaches";
        if (row_.inUse.Given()) {
            GoTo(grid_, row_.inUse);
            PressKeyOnFocus(Qt::Key_Space);
        }
        Try(Check::EnterOpensEditor, &Sweep::EnterOpensEditor);
        Try(Check::EscapeDropsEdit, &Sweep::EscapeDropsEdit);
        Try(Check::TabInEditor, &Sweep::TabInEditorCheck);
        Try(Check::ListEditorSteps, &Sweep::ListEditorSteps);
        Try(Check::EditorsEndWhenLeft, &Sweep::EditorsEndWhenLeft);
        Try(Check::ListsOpenByKeys, &Sweep::ListsOpenByKeys);
        Try(Check::ShiftF10OpensMenu, &Sweep::ShiftF10OpensMenu);
        Try(Check::MenuKeyOpensMenu, &Sweep::MenuKeyOpensMenu);
        Try(Check::ClickStartsNoDrag, &Sweep::ClickStartsNoDrag);
        Try(Check::DragTakesSelection, &Sweep::DragTakesSelection);
        Try(Check::F1OpensColumnTopic, &Sweep::F1OpensColumnTopic);
        Try(Check::CurrentCellShown, &Sweep::CurrentCellShown);
        Try(Check::CurrentCellShownOutsideSelection, &Sweep::CurrentCellShownOutsideSelection);
        CloseEditor();
    }

private:
    void ClickButton(const char* label)
    {
        QAbstractButton* button = nullptr;
        for (QAbstractButton* candidate : grid_.window()->findChildren<QAbstractButton*>())
            if (candidate->isVisible() && candidate->text() == QString::fromUtf8(label))
                button = candidate;
        ASSERT_NE(button, nullptr) << "no button " << label;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Each check starts with no editor open, whatever the one before left open.
    void Try(Check check, void (Sweep::*body)())
    {
        RunCheck(row_, check, [this, body] {
            CloseEditor();
            (this->*body)();
        });
    }

    void ShiftF10OpensMenu()
    {
        MenuOpens([] { PressKeyOnFocus(Qt::Key_F10, Qt::ShiftModifier); });
    }
    void MenuKeyOpensMenu() { MenuOpens(&grid_sweep::PressMenuKey); }

    // Any data cell of the grid.
    Cell SomeCell() const
    {
        return row_.text.Given() ? row_.text : row_.list.Given() ? row_.list : row_.click;
    }

    void CloseEditor()
    {
        if (grid_.EditWindow() != 0)
            grid_.FinishEditing(true);
    }

    // Enter on the cell: its editor is open and the cell stays current. False when no editor opened: the
    // keys meant for the editor would then act on the grid or its window (Escape closes a dialog).
    bool OpenWithEnter(Cell cell)
    {
        GoTo(grid_, cell);
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_NE(grid_.EditWindow(), 0) << "no editor opened on " << grid_sweep::Describe(cell);
        EXPECT_EQ(CurrentCell(grid_), cell);
        return grid_.EditWindow() != 0;
    }

    void EnterOpensEditor()
    {
        for (const Cell cell : {row_.text, row_.list})
            if (cell.Given()) {
                OpenWithEnter(cell);
                CloseEditor();
            }
    }

    void EscapeDropsEdit()
    {
        for (const Cell cell : {row_.text, row_.list}) {
            if (!cell.Given())
                continue;
            const std::string before = grid_.TextMatrix(cell.row, cell.column);
            if (!OpenWithEnter(cell))
                continue;
            if (cell == row_.text)
                TypeOnFocus(row_.typed);
            else
                PressKeyOnFocus(Qt::Key_Down);
            PressKeyOnFocus(Qt::Key_Escape);
            EXPECT_EQ(grid_.EditWindow(), 0) << "Escape left the editor open";
            EXPECT_EQ(grid_.TextMatrix(cell.row, cell.column), before);
            EXPECT_EQ(CurrentCell(grid_), cell);
            EXPECT_TRUE(FocusInGrid(grid_)) << "Escape took the focus from the grid";
            CloseEditor();
        }
    }

    void TabInEditorCheck()
    {
        const Cell cell = row_.text;
        if (!cell.Given())
            return;
        const std::string before = grid_.TextMatrix(cell.row, cell.column);
        if (!OpenWithEnter(cell))
            return;
        TypeOnFocus(row_.typed);
        const std::string typed = grid_.EditText();
        EXPECT_NE(typed, before) << "the editor took nothing of " << row_.typed;
        PressKeyOnFocus(Qt::Key_Tab);
        if (row_.expect.tab == TabInEditor::Dropped) {
            EXPECT_NE(grid_.EditWindow(), 0) << "Tab closed the editor";
            EXPECT_EQ(grid_.EditText(), typed);
            EXPECT_TRUE(FocusInGrid(grid_)) << "Tab took the focus from the grid";
            CloseEditor();
            EXPECT_EQ(grid_.TextMatrix(cell.row, cell.column), before) << "Tab stored the edit";
        } else {
            EXPECT_EQ(grid_.EditWindow(), 0) << "Tab left the editor open";
            EXPECT_EQ(grid_.TextMatrix(cell.row, cell.column), typed) << "Tab dropped the edit";
            const bool stays = row_.expect.tab == TabInEditor::StoresAndStays;
            EXPECT_EQ(QApplication::focusWidget() == &grid_, stays) << "the focus after Tab";
        }
        EXPECT_EQ(CurrentCell(grid_), cell);
    }

    // A stored value the list has no choice for shows as a blank cell: Down takes the first choice.
    void ListEditorSteps()
    {
        const Cell cell = row_.list;
        if (!cell.Given())
            return;
        const std::string before = grid_.TextMatrix(cell.row, cell.column);
        grid_.SetTextMatrix(cell.row, cell.column, "");
        if (OpenWithEnter(cell)) {
            const std::vector<std::string> choices = Choices(grid_.ComboList());
            PressKeyOnFocus(Qt::Key_Down);
            EXPECT_EQ(grid_.EditText(), choices.front()) << "Down from a blank cell";
            PressKeyOnFocus(Qt::Key_Escape);
        }
        grid_.SetTextMatrix(cell.row, cell.column, before);
        StepsFromMiddleChoice(cell, -1);
        StepsFromMiddleChoice(cell, 1);
    }

    // From a stored value that is neither the list's first choice nor its last, Up shows the choice before
    // it and Down the one after (step -1 or 1), and Enter stores it.
    void StepsFromMiddleChoice(Cell cell, int step)
    {
        const char* const key = step < 0 ? "Up" : "Down";
        if (!OpenWithEnter(cell))
            return;
        std::vector<std::string> choices = Choices(grid_.ComboList());
        ASSERT_GE(choices.size(), 3u) << "the list has no choice between its first and its last";
        const std::string middle = choices[choices.size() / 2];
        grid_.SetEditText(middle); // as a pick from the open list sets it
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_EQ(grid_.TextMatrix(cell.row, cell.column), middle) << "the picked choice was not stored";
        if (!OpenWithEnter(cell))
            return;
        EXPECT_EQ(grid_.EditText(), middle) << "the editor opened on another choice than the stored one";
        choices = Choices(grid_.ComboList());
        const auto at = std::find(choices.begin(), choices.end(), middle);
        ASSERT_TRUE(at != choices.end() && at != choices.begin() && at + 1 != choices.end())
            << middle << " is no middle choice of " << grid_.ComboList();
        const std::string expected = *(at + step);
        PressKeyOnFocus(step < 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(grid_.EditText(), expected) << key << " from " << middle;
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(grid_.EditWindow(), 0) << "Enter left the editor open";
        EXPECT_EQ(grid_.TextMatrix(cell.row, cell.column), expected) << "stored after Enter";
        EXPECT_EQ(CurrentCell(grid_), cell);
    }

    // --- Every editor of a row ---------------------------------------------------------------------------

    enum class Editor { None, Text, List };

    // The row whose cells the editor checks go through: the text or list cell's, else the click cell's.
    int EditedRow() const
    {
        return row_.text.Given() ? row_.text.row : row_.list.Given() ? row_.list.row : row_.click.row;
    }

    // The editor the cell takes, as the program's own edit command opens it.
    Editor EditorOf(Cell cell)
    {
        GoTo(grid_, cell);
        grid_.EditCell();
        const Editor editor = grid_.EditWindow() == 0     ? Editor::None
                              : grid_.ComboList().empty() ? Editor::Text
                                                          : Editor::List;
        CloseEditor();
        return editor;
    }

    // Runs `check` on each shown cell of the edited row that takes an editor, with its kind; on none in a
    // grid whose cells the person never edits. A cell is asked just before its check, since a value stored
    // in a cell before may take others out of use.
    void ForEachEditedCell(const std::function<void(Cell, Editor)>& check)
    {
        if (grid_.Editable() == 0)
            return;
        for (int column = grid_.FixedCols(); column < grid_.Cols(); ++column) {
            const Cell cell{EditedRow(), column};
            if (const Editor editor = grid_.ColHidden(column) ? Editor::None : EditorOf(cell);
                editor != Editor::None) {
                SCOPED_TRACE(grid_sweep::Describe(cell) + (editor == Editor::Text ? " (text)" : " (list)"));
                check(cell, editor);
            }
        }
    }

    enum class Leave { Return, Tab, Up, Down, PageUp, PageDown, Click };

    static const char* NameOf(Leave leave)
    {
        switch (leave) {
        case Leave::Return:
            return "Return";
        case Leave::Tab:
            return "Tab";
        case Leave::Up:
            return "Up";
        case Leave::Down:
            return "Down";
        case Leave::PageUp:
            return "Page Up";
        case Leave::PageDown:
            return "Page Down";
        case Leave::Click:
            return "a click on another row";
        }
        return "?";
    }

    static Qt::Key KeyOf(Leave leave)
    {
        switch (leave) {
        case Leave::Up:
            return Qt::Key_Up;
        case Leave::Down:
            return Qt::Key_Down;
        case Leave::PageUp:
            return Qt::Key_PageUp;
        case Leave::PageDown:
            return Qt::Key_PageDown;
        case Leave::Tab:
            return Qt::Key_Tab;
        default:
            return Qt::Key_Return;
        }
    }

    // The cell a click leaves the edited cell for: the click column's cell in the next row.
    Cell ClickedAway(Cell cell) const
    {
        return {cell.row + 1 < grid_.Rows() ? cell.row + 1 : cell.row - 1, row_.click.column};
    }

    // Where the key moves the current cell from the cell when no editor is open.
    Cell MovedByKey(Cell from, Qt::Key key)
    {
        GoTo(grid_, from);
        PressKeyOnFocus(key);
        const Cell to = CurrentCell(grid_);
        CloseEditor();
        return to;
    }

    // How an edit ended.
    struct Left {
        bool open = false;
        Cell current;
        bool stored = false;
        bool refused = false;
        std::string text;
        int messages = 0; // the row's refusal messages shown
    };

    // The cell's editor opened, the row's typed text typed into a text box or `choice` picked in a list,
    // and the editor left the way given.
    Left EditAndLeave(Cell cell, Editor editor, Leave leave, const std::string& choice)
    {
        GoTo(grid_, cell);
        grid_sweep::EditWatch edits(grid_);
        int messages = 0;
        std::optional<ScopedModalResponder> refusals;
        if (row_.refusal != 0)
            refusals.emplace(ModalKind::Message, row_.refusal, [&messages](const ModalRequest&) {
                ++messages;
                return kIdOk;
            });
        grid_.EditCell();
        if (grid_.EditWindow() == 0) {
            ADD_FAILURE() << "no editor opened again on " << grid_sweep::Describe(cell);
            return {};
        }
        if (editor == Editor::Text)
            TypeOnFocus(row_.typed);
        else
            grid_.SetEditText(choice); // as a pick from the open list sets it
        if (leave == Leave::Click)
            grid_sweep::ClickCell(grid_, ClickedAway(cell));
        else
            PressKeyOnFocus(KeyOf(leave));
        const auto has = [cell](const std::vector<Cell>& cells) {
            return std::find(cells.begin(), cells.end(), cell) != cells.end();
        };
        return {grid_.EditWindow() != 0,
                CurrentCell(grid_),
                has(edits.stored),
                has(edits.refused),
                grid_.TextMatrix(cell.row, cell.column),
                messages};
    }

    // The choice a list edit takes: the one the cell shows, so that storing it leaves the row's other cells
    // as they are (a choice may take them out of use); the first where the cell shows none.
    std::string ListChoice(Cell cell)
    {
        GoTo(grid_, cell);
        grid_.EditCell();
        const std::vector<std::string> choices = Choices(grid_.ComboList());
        CloseEditor();
        const std::string shown = grid_.TextMatrix(cell.row, cell.column);
        return std::find(choices.begin(), choices.end(), shown) != choices.end() ? shown : choices.front();
    }

    // Every editor of the row, left by Return first (what it stores, or its refusal, is what the other
    // ways must give), then by Tab, the keys that move to another row and a click on another row. A list
    // takes its choice by a pick and keeps Up and Down for stepping.
    void EditorsEndWhenLeft()
    {
        ForEachEditedCell([this](Cell cell, Editor editor) {
            const std::string choice = editor == Editor::List ? ListChoice(cell) : std::string();
            const Left byReturn = EditAndLeave(cell, editor, Leave::Return, choice);
            EXPECT_TRUE(byReturn.stored || byReturn.refused) << "Return neither stored nor refused the edit";
            EXPECT_TRUE(!byReturn.open || byReturn.refused) << "Return left the editor open";
            CloseEditor();
            for (const Leave leave :
                 {Leave::Tab, Leave::Up, Leave::Down, Leave::PageUp, Leave::PageDown, Leave::Click}) {
                if (editor == Editor::List && leave != Leave::Tab && leave != Leave::Click)
                    continue;
                SCOPED_TRACE(NameOf(leave));
                const Cell moved = leave == Leave::Click ? ClickedAway(cell)
                                   : leave == Leave::Tab ? cell
                                                         : MovedByKey(cell, KeyOf(leave));
                const Left left = EditAndLeave(cell, editor, leave, choice);
                if (leave == Leave::Tab && row_.expect.tab == TabInEditor::Dropped) {
                    EXPECT_TRUE(left.open) << "Tab closed the editor";
                    EXPECT_FALSE(left.stored) << "Tab stored the edit";
                    EXPECT_EQ(left.current, cell);
                } else if (byReturn.refused) {
                    EXPECT_TRUE(left.open && left.refused) << "an edit Return refuses was not refused";
                    EXPECT_EQ(left.messages, byReturn.messages) << "refusal messages, as Return shows them";
                    EXPECT_EQ(left.current, cell) << "the current cell left the refused edit";
                } else {
                    EXPECT_FALSE(left.open) << "the editor was left open";
                    EXPECT_TRUE(left.stored) << "the edit was not stored";
                    EXPECT_EQ(left.text, byReturn.text) << "stored otherwise than by Return";
                    EXPECT_EQ(left.messages, byReturn.messages) << "refusal messages, as Return shows them";
                    if (leave != Leave::Tab && moved.column >= grid_.FixedCols()) {
                        EXPECT_EQ(left.current, moved) << "the current cell after leaving";
                    }
                }
                CloseEditor();
            }
        });
    }

    // Enter and a double click open the list of every cell of the row whose editor is a list.
    void ListsOpenByKeys()
    {
        ForEachEditedCell([this](Cell cell, Editor editor) {
            if (editor != Editor::List)
                return;
            GoTo(grid_, cell);
            PressKeyOnFocus(Qt::Key_Return);
            EXPECT_NE(grid_.EditWindow(), 0) << "Enter opened no list";
            CloseEditor();
            GoTo(grid_, cell);
            grid_sweep::DoubleClickCell(grid_, cell);
            EXPECT_NE(grid_.EditWindow(), 0) << "a double click opened no list";
            EXPECT_EQ(CurrentCell(grid_), cell);
            CloseEditor();
        });
    }

    void MenuOpens(const std::function<void()>& press)
    {
        const Cell cell = SomeCell();
        GoTo(grid_, cell);
        grid_sweep::MenuRecorder menus;
        press();
        EXPECT_EQ(menus.opened.size(), row_.expect.contextMenu ? 1u : 0u) << "context menus opened";
        EXPECT_EQ(CurrentCell(grid_), cell);
        EXPECT_TRUE(FocusInGrid(grid_));
    }

    void ClickStartsNoDrag()
    {
        const Cell cell = row_.click;
        GoTo(grid_, cell);
        grid_sweep::DragWatch drags(grid_);
        grid_sweep::ClickCell(grid_, cell);
        EXPECT_FALSE(drags.started) << "a click started a drag";
        EXPECT_EQ(CurrentCell(grid_), cell);
        CloseEditor();
    }

    // The drag cell of a grid that drags rows, pressed in the first of two selected rows and moved the drag
    // distance with the button down, drags both rows.
    void DragTakesSelection()
    {
        if (!row_.expect.dragsRows)
            return;
        const Cell cell = row_.click;
        GoTo(grid_, cell);
        grid_.SetIsSelected(cell.row + 1, true);
        grid_sweep::DragWatch drags(grid_);
        ScopedGridDrop dropsNothing;
        DragFromCell(grid_, cell.row, cell.column);
        EXPECT_TRUE(drags.started) << "the drag cell of a selected row started no drag";
        EXPECT_EQ(drags.rows, (std::vector<int>{cell.row, cell.row + 1})) << "the rows the drag took";
        CloseEditor();
    }

    void F1OpensColumnTopic()
    {
        const ColumnTopics& topics = row_.topics;
        if (topics.form == 0)
            return;
        std::vector<int> opened;
        SetHelpHooks({.hasTopic = [](int topic) { return HasHelpTopic(topic); },
                      .showTopic = [&opened](QWidget*, int topic) { opened.push_back(topic); }});
        const int row = SomeCell().row;
        for (int column = grid_.FixedCols(); column < grid_.Cols(); ++column) {
            if (grid_.ColHidden(column))
                continue;
            const Cell cell{row, column};
            GoTo(grid_, cell);
            opened.clear();
            PressKeyOnFocus(Qt::Key_F1);
            const int group = topics.group != nullptr ? topics.group(cell) : column;
            const int own = MakeTextId(group, topics.form, topics.control);
            const int expected = HasHelpTopic(own) ? own : MakeTextId(0, topics.form, 0);
            EXPECT_EQ(opened, std::vector<int>{expected}) << "F1 on " << grid_sweep::Describe(cell);
            EXPECT_EQ(CurrentCell(grid_), cell);
        }
        SetHelpHooks({});
    }

    void CurrentCellShown()
    {
        const Cell cell = SomeCell();
        int other = -1;
        for (int column = grid_.FixedCols(); column < grid_.Cols() && other < 0; ++column)
            if (column != cell.column && !grid_.ColHidden(column))
                other = column;
        ASSERT_GE(other, 0);
        GoTo(grid_, cell);
        const QImage current = grid_sweep::DrawnCell(grid_, cell);
        grid_.SetCol(other); // the row stays selected
        QApplication::processEvents();
        const QImage notCurrent = grid_sweep::DrawnCell(grid_, cell);
        // A mark a person sees: at least a side's length of plainly different pixels.
        const int mark = std::min(current.width(), current.height());
        EXPECT_GE(grid_sweep::VisiblyDifferentPixels(current, notCurrent), mark)
            << "the current cell looks like any cell of its row";
        GoTo(grid_, cell);
    }

    // Ctrl+Down (Ctrl+Up from the last row) moves the current cell to the next row and leaves the selected
    // row as it was; the cell it moved to is marked there too.
    void CurrentCellShownOutsideSelection()
    {
        if (!row_.expect.cellLeavesSelection)
            return;
        const Cell cell = SomeCell();
        const bool last = cell.row + 1 >= grid_.Rows();
        const Cell next{last ? cell.row - 1 : cell.row + 1, cell.column};
        ASSERT_GE(next.row, grid_.FixedRows()) << "the grid has one row";
        GoTo(grid_, cell);
        const QImage notCurrent = grid_sweep::DrawnCell(grid_, next);
        PressKeyOnFocus(last ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
        ASSERT_EQ(CurrentCell(grid_), next) << "Ctrl+arrow did not move the current cell";
        EXPECT_TRUE(grid_.IsSelected(cell.row)) << "Ctrl+arrow dropped the selected row";
        EXPECT_FALSE(grid_.IsSelected(next.row)) << "Ctrl+arrow selected the row it moved to";
        const QImage current = grid_sweep::DrawnCell(grid_, next);
        const int mark = std::min(current.width(), current.height());
        EXPECT_GE(grid_sweep::VisiblyDifferentPixels(current, notCurrent), mark)
            << "the current cell outside the selection looks like any cell";
        GoTo(grid_, cell);
    }

    const SweptGrid& row_;
    CVSFlexGrid& grid_;
};

const TourStop* FindStop(const std::vector<TourStop>& stops, const std::string& name)
{
    for (const TourStop& stop : stops)
        if (stop.name == name)
            return &stop;
    return nullptr;
}

class GridSweep : public testing::TestWithParam<SweptGrid> {};

TEST_P(GridSweep, KeysAndMouseDoWhatThePersonExpects)
{
    const SweptGrid& row = GetParam();
    const std::vector<TourStop> stops = TourStops();
    const TourStop* stop = FindStop(stops, row.stop);
    ASSERT_NE(stop, nullptr) << row.stop << " is no stop of the tour";
    TourWorld world;
    bool swept = false;
    stop->run([&](const std::string&, QWidget& window) {
        for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window))
            if (!swept && grid_sweep::KeyOf(*grid) == row.key) {
                swept = true;
                Sweep(row, *grid).Run();
            }
    });
    EXPECT_TRUE(swept) << row.name << " (" << grid_sweep::Describe(row.key) << ") was not shown by "
                       << row.stop;
}

std::string GridName(const testing::TestParamInfo<SweptGrid>& info)
{
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Grids, GridSweep, testing::ValuesIn(Grids()), &GridName);

// Every grid a window of the tour shows has its row, and no two rows name one grid.
TEST(GridSweepTable, EveryGridOfTheToursWindowsHasARow)
{
    std::set<GridKey> known;
    for (const SweptGrid& row : Grids())
        EXPECT_TRUE(known.insert(row.key).second)
            << row.name << ": " << grid_sweep::Describe(row.key) << " twice";
    TourWorld world;
    std::set<GridKey> reported;
    for (const TourStop& stop : TourStops())
        stop.run([&](const std::string& name, QWidget& window) {
            for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window)) {
                const GridKey key = grid_sweep::KeyOf(*grid);
                if (known.count(key) == 0 && reported.insert(key).second)
                    ADD_FAILURE() << "the grid of " << grid_sweep::Describe(key) << " in " << name
                                  << " (stop " << stop.name << ") has no row in the sweep";
            }
        });
}

} // namespace grid_sweep_test
